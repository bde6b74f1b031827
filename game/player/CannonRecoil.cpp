#include "game/player/CannonRecoil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
// The recoil's far pose, reached at half the fire cycle and left again.
constexpr glm::vec3 kRecoilScale{0.95f, 1.0f, 1.0f};
constexpr glm::vec3 kRecoilPosition{0.05f, -0.05f, 0.0f};
}  // namespace

engine::Tween CannonRecoil::Play(engine::Transform& recoilPart, float fireSpeed) {
    auto& tweens = recoilPart.gameObject().scene().System<engine::Tweens>();
    const float half = fireSpeed * 0.5f;
    tweens.Scale(recoilPart, kRecoilScale, half).SetLoops(2, engine::LoopType::Yoyo);
    return tweens.LocalMove(recoilPart, kRecoilPosition, half).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
