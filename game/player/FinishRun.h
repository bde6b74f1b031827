#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/player/FinishMeter.h"

namespace game {

class Coin;
class Player;

// The finish: at the end of the track the cannon tilts back, one coin per coin collected (at
// least three) stacks up before it and is loaded, then the tap window opens on the meter. Its
// power when the window closes sets how far and how long the coins fly when the cannon shoots
// them down the end lane, and the multiplier of the reward. The steps chain through tween
// completions and named delayed calls, all scheduled on the vehicle, so a step still pending
// when the vehicle is cleaned up goes with it.
class FinishRun {
public:
    explicit FinishRun(Player& vehicle) : _vehicle(vehicle), _meter(vehicle) {}

    void CoinCollected() { ++_coinsCollected; }
    // The coins the cannon shoots down the end lane, and the meter's multiplier of them (1.1 to
    // 3.6; 0 until the tap window has closed).
    int FinishCoins() const { return _coinsCollected; }
    float Multiplier() const { return _multiplier; }

    FinishMeter& Meter() { return _meter; }

    // The steps, in order: the vehicle has stopped at the end of its track.
    void TiltCannon();
    void SpawnCoins();
    void CollectCoins();
    void PrepareForFire();
    void CanTap();
    void EndAnimFinished();
    void FireCoins();
    void Settled();

    // The stacked coins go back to their pool with the level.
    void CleanUp();

private:
    friend struct GameTestAccess;

    Player& _vehicle;
    FinishMeter _meter;
    int _coinsCollected = 0;
    float _coinAnimDuration = 0.0f;  // nothing reads it
    float _endM = 0.0f;              // landing distance of the first coin
    float _endD = 0.0f;              // duration of the shot, seconds
    float _endX = 0.0f;              // landing distance of the coin being fired
    float _multiplier = 0.0f;
    std::vector<engine::Ref<Coin>> _myCoins;  // the stacked coins, in spawn order
};

}  // namespace game
