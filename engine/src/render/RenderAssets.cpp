/*
 * Turns named asset requests into sprites and materials. Each loader builds a file path from the
 * requested name, reads the file through the request, and returns an owned object, or null when
 * the file could not be read or was invalid. A material's texture is fetched by Sprite name from
 * the same store, so loading a material may involve a sprite lookup as well.
 */
#include "RenderAssets.h"

#include <span>
#include <string>

#include "engine/content/JsonText.h"
#include "engine/content/JsonValues.h"
#include "engine/render/SpriteDecoder.h"

// The material reader uses the content module's JSON helpers (caps, value reading and the
// wording of problems), so a material file reports errors exactly as a scene file does.
namespace engine {

std::unique_ptr<Sprite> LoadSpriteAsset(const AssetRequest& request) {
    std::string file = "sprites/" + std::string(request.Name()) + ".png";
    std::optional<std::string> bytes = request.ReadFile(file);
    if (!bytes)
        return nullptr;
    auto sprite = std::make_unique<Sprite>();
    std::string reason;
    // A view over the string's own storage, with no copy, so bytes must stay alive until decoding
    // is done.
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!DecodeSpritePng(data, *sprite, reason)) {
        request.Fail(file, reason);
        return nullptr;
    }
    sprite->name = std::string(request.Name());
    return sprite;
}

std::unique_ptr<Material> LoadMaterialAsset(const AssetRequest& request) {
    std::string file = "materials/" + std::string(request.Name()) + ".json";
    std::optional<std::string> text = request.ReadFile(file);
    if (!text)
        return nullptr;
    std::optional<nlohmann::json> json =
        content_detail::ParseContentJson(*text, file, request.Errors());
    if (!json)
        return nullptr;
    if (!json->is_object()) {
        request.Fail(file, "a material is an object, got " + content_detail::DescribeJson(*json));
        return nullptr;
    }

    auto material = std::make_unique<Material>();
    material->name = std::string(request.Name());
    bool ok = true;
    // Records a problem and lets the loop go on, so one load can report several bad fields at
    // once.
    auto fail = [&](const std::string& key, const std::string& problem) {
        request.Fail(file, key + ": " + problem);
        ok = false;
    };
    // Fields absent from the file keep the defaults the Material was built with.
    for (const auto& [key, value] : json->items()) {
        std::string problem;
        bool read = true;
        if (key == "color") {
            read = content_detail::ReadJson(value, material->color, problem);
        } else if (key == "emission") {
            read = content_detail::ReadJson(value, material->emission, problem);
        } else if (key == "transparent") {
            read = content_detail::ReadJson(value, material->transparent, problem);
        } else if (key == "unlit") {
            read = content_detail::ReadJson(value, material->unlit, problem);
        } else if (key == "texture") {
            std::string name;
            read = content_detail::ReadJson(value, name, problem);
            if (read) {
                AssetStore::Lookup found =
                    request.Store().Find(typeid(Sprite), name, request.Errors());
                if (!found.asset) {
                    problem = request.Store().Describe(typeid(Sprite), name, found.status);
                    read = false;
                }
                // The lookup asked for Sprite, which is what makes this cast right. After a failed
                // lookup it stores null, but the material is dropped anyway.
                material->texture = static_cast<const Sprite*>(found.asset);
            }
        } else {
            problem = "unknown field (a material has color, texture, transparent, emission, unlit)";
            read = false;
        }
        if (!read)
            fail(key, problem);
    }
    // One bad field is enough to discard the whole material, so no half-read one is returned.
    return ok ? std::move(material) : nullptr;
}

}  // namespace engine
