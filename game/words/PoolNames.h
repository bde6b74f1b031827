#pragma once

#include <string_view>

namespace game {

// The object pools the game spawns from and the objects each one holds. The scene's pool set-up
// names the same pools and objects; spawners set in a level name their own.
struct PoolNames {
    PoolNames() = delete;

    // Dust clouds and sparkles, given back by ParticleDestroyer when they have played.
    static constexpr std::string_view kParticles = "Particles";
    static constexpr std::string_view kDust = "Dust";
    static constexpr std::string_view kDustBig = "DustBig";
    static constexpr std::string_view kCoinSparkle = "CoinSparkle";

    // Coins and the crack decals a ball leaves on the ground.
    static constexpr std::string_view kGeneric = "Generic";
    static constexpr std::string_view kCoin = "Coin";
    static constexpr std::string_view kCrack = "Crack";

    // One-shot sound players.
    static constexpr std::string_view kAudio = "Audio";
    static constexpr std::string_view kClipEffect = "ClipEffect";
};

}  // namespace game
