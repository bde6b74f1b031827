#pragma once

namespace engine {

class AssetStore;
class ComponentRegistry;

// Registers AudioSource for content.
void RegisterAudioComponents(ComponentRegistry& registry);

// Registers the AudioClip asset kind: the clip "Click" is content/sounds/Click.wav.
void RegisterAudioAssets(AssetStore& store);

}  // namespace engine
