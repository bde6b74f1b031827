/*
 * Makes audio known to the content system: the AudioSource component, and a loader that turns an
 * asset name into a decoded clip. A clip named "tap" is read from sounds/tap.wav.
 */
#include "engine/audio/RegisterAudio.h"

#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavDecoder.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>();
}

void RegisterAudioAssets(AssetStore& store) {
    store.RegisterKind<AudioClip>(
        "AudioClip", [](const AssetRequest& request) -> std::unique_ptr<AudioClip> {
            std::string file = "sounds/" + std::string(request.Name()) + ".wav";
            std::optional<std::string> bytes = request.ReadFile(file);
            if (!bytes)
                return nullptr;
            auto clip = std::make_unique<AudioClip>();
            // Set before decoding, because DecodeWavBytes carries the name over into the clip it
            // hands back.
            clip->name = std::string(request.Name());
            std::span<const uint8_t> raw(reinterpret_cast<const uint8_t*>(bytes->data()),
                                         bytes->size());
            if (auto problem = DecodeWavBytes(raw, *clip)) {
                // Bytes that do not decode are reported with the decoder's own sentence, and the
                // half-made clip is dropped.
                request.Fail(file, *problem);
                return nullptr;
            }
            return clip;
        });
}

}  // namespace engine
