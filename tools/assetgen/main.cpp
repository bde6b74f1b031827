// bricktrack-assets: writes the game's generated sprites (content/sprites/*.png) and sounds
// (content/sounds/*.wav). Deterministic: the same build writes the same bytes, so the files
// are committed and regenerated only when a recipe changes.
//
//   bricktrack-assets CONTENT_DIR

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "SoundSet.h"
#include "SpriteSet.h"

namespace {

// Each sound's noise gets its own seed, taken from its name (FNV-1a), so variants differ.
uint32_t SeedOf(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bricktrack-assets CONTENT_DIR\n";
        return 1;
    }
    const std::filesystem::path content(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(content / "sprites", ec);
    std::filesystem::create_directories(content / "sounds", ec);

    int failures = 0;
    std::string error;
    for (const assetgen::SpriteRecipe& recipe : assetgen::GameSprites()) {
        assetgen::SpriteCanvas canvas(recipe.width, recipe.height);
        recipe.paint(canvas);
        if (!canvas.WritePng((content / "sprites" / (recipe.name + ".png")).string(), error)) {
            std::cerr << error << "\n";
            ++failures;
        }
    }
    for (const assetgen::SoundRecipe& recipe : assetgen::GameSounds()) {
        assetgen::ToneBuffer buffer(recipe.seconds, SeedOf(recipe.name));
        recipe.synthesise(buffer);
        if (!buffer.WriteWav((content / "sounds" / (recipe.name + ".wav")).string(), error)) {
            std::cerr << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
