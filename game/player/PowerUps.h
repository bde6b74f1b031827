#pragma once

#include "engine/core/Ref.h"

namespace game {

class Player;
class PowerBox;

// Power boxes the vehicle drives into: each hops onto its back, bursts into its collect effects
// and shrinks away, and then its power-up starts. Speed halves the fire cycle and Fire makes
// every shot a fireball, each for 1.75 s, shown by a timer bar on screen that turns red in its
// last 0.15 s; Shield has no effect beyond the collect effects.
class PowerUps {
public:
    explicit PowerUps(Player& vehicle) : _vehicle(vehicle) {}

    void Collect(PowerBox& box);
    // The ends of the two timed power-ups (scheduled on the vehicle, so they go with it).
    void ResetFireball();
    void ResetSpeed();

    // Every shot is a fireball while this is on.
    bool Fireball() const { return _fireball; }

private:
    void ActivatePowerUp();

    Player& _vehicle;
    engine::Ref<PowerBox> _pBox;  // the box being collected
    bool _fireball = false;
};

}  // namespace game
