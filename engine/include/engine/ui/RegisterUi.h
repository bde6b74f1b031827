#pragma once

namespace engine {

class ComponentRegistry;

// Registers Canvas, RectTransform, Image, Text and Button for content.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
