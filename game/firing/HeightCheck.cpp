/*
 * Tracks brick colliders by adding them on enter and erasing them on exit, searching the list by
 * address before each change. It holds colliders, not bricks, so a brick with two of them would
 * count twice.
 */
#include "game/firing/HeightCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/words/Tags.h"

namespace game {

namespace {
auto Find(std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider& c) {
    return std::find_if(list.begin(), list.end(), [&c](const auto& r) { return r.Get() == &c; });
}
}  // namespace

void HeightCheck::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tag::Brick))
        return;
    if (Find(myBricks, other) == myBricks.end())
        myBricks.emplace_back(other);
}

void HeightCheck::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tag::Brick))
        return;
    if (auto it = Find(myBricks, other); it != myBricks.end())
        myBricks.erase(it);
}

}  // namespace game
