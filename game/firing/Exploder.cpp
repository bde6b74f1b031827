/*
 * Gathers brick colliders during the flight and knocks their bricks out in one pass, guarded by a
 * flag that Reset clears. Reset leaves the object's parent and active state as they are.
 */
#include "game/firing/Exploder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/firing/Brick.h"
#include "game/words/Tags.h"

namespace game {

void Exploder::OnTriggerEnter(engine::Collider& other) {
    Collect(other);
}

void Exploder::OnTriggerStay(engine::Collider& other) {
    Collect(other);
}

void Exploder::Collect(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tag::Brick))
        return;
    // Stay reports the same collider again and again, so without this check the list would keep
    // growing throughout a contact.
    const bool known = std::any_of(_bricks.begin(), _bricks.end(),
                                   [&other](const auto& b) { return b.Get() == &other; });
    if (!known)
        _bricks.emplace_back(other);
}

void Exploder::Explode(float /*scale*/) {
    if (exploded)
        return;
    exploded = true;
    engine::Transform* parent = transform().Parent();
    transform().SetParent(parent ? parent->Parent() : nullptr, true);
    // Index walk: a brick's hit may spawn coins, but never touches this list.
    for (size_t i = 0; i < _bricks.size(); ++i) {
        engine::Collider* collider = _bricks[i].Get();
        if (!collider)
            continue;
        // The list holds colliders, so one brick may turn up twice; Brick::Hit ignores the second
        // call.
        if (Brick* brick = collider->gameObject().GetComponentInParent<Brick>())
            brick->Hit(false, false);
    }
    Disable();
}

void Exploder::Disable() {
    gameObject().SetActive(false);
}

void Exploder::Reset() {
    exploded = false;
    transform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    _bricks.clear();
}

}  // namespace game
