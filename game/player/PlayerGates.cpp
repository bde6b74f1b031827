// Gates the vehicle drives through change its cannon for the rest of the level: its fire rate,
// its power or its range.

#include "engine/render/ParticleSystem.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"

namespace game {

namespace {

// Each rate or range gate multiplies or divides by this; power and range gates step by 1.
constexpr float kGateFactor = 1.5f;

void PlayParticle(const engine::Ref<engine::ParticleSystem>& particle) {
    if (engine::ParticleSystem* p = particle.Get())
        p->Play();
}

}  // namespace

// ---------------------------------------------------------------- gates

void Player::GatePass(Gate* g) {
    switch (g->type) {
        case Constants::GateType::GainFireRate:
            fireSpeed /= kGateFactor;
            PlayParticle(powerUpParticle);
            break;
        case Constants::GateType::LoseFireRate:
            fireSpeed *= kGateFactor;
            PlayParticle(powerDownParticle);
            break;
        case Constants::GateType::GainPower:
            ++_powerIndex;
            PlayParticle(powerUpParticle);
            break;
        case Constants::GateType::LosePower:
            --_powerIndex;
            PlayParticle(powerDownParticle);
            break;
        case Constants::GateType::GainRange:
            ++_rangeIndex;
            _launcher->force *= kGateFactor;
            PlayParticle(powerUpParticle);
            break;
        case Constants::GateType::LoseRange:
            --_rangeIndex;
            _launcher->force /= kGateFactor;
            PlayParticle(powerDownParticle);
            break;
        default:
            ThrowOutOfRange("GateType", static_cast<int32_t>(g->type));
    }
    SetupCannon();
    g->Deactivate(true);
}

}  // namespace game
