/*
 * Reads and checks a text's settings and keeps it in RenderWorld's roster while enabled.
 * CollectSpritesAndTexts leaves out a text that is empty or whose colour has no alpha, so such a
 * component can stay enabled without being drawn.
 */
#include "engine/render/TextMesh.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TextMesh::Reflect(Reflector& r) {
    r.Value("text", text);
    r.Value("color", color);
    r.Value("fontSize", fontSize);
    r.Value("characterSize", characterSize);
    r.Value("lineSpacing", lineSpacing);
    r.Enum("anchor", anchor);
    r.Enum("alignment", alignment);
    r.Require(fontSize > 0, "fontSize", "must be positive");
    r.Require(characterSize > 0.0f, "characterSize", "must be positive");
}

void TextMesh::OnEnable() {
    scene().System<RenderWorld>().texts.Add(this, _rosterSlot);
}

void TextMesh::OnDisable() {
    scene().System<RenderWorld>().texts.Remove(_rosterSlot);
}

}  // namespace engine
