#include "game/firing/Structure.h"

#include <vector>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "game/firing/Brick.h"

namespace game {

void Structure::StructureHit() {
    std::vector<Brick*> bricks;
    gameObject().GetComponentsInChildren(bricks);
    for (Brick* brick : bricks)
        brick->Fall();
}

void Structure::Collapse() {
    if (_collapsed)
        return;
    _collapsed = true;
    std::vector<Brick*> bricks;
    gameObject().GetComponentsInChildren(bricks);
    for (Brick* brick : bricks)
        brick->Hit(true, true);
}

void Structure::Reflect(engine::Reflector& r) {
    r.Enum("facingDir", facingDir);
}

}  // namespace game
