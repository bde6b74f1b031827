/*
 * Lists the game's component classes for the content registry, so that content can create them by
 * name. A new component class needs its header included above and its own line in the function
 * below; nothing here finds classes by itself.
 */
#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/audio/AudioController.h"
#include "game/audio/ClipEffect.h"
#include "game/audio/ParticleDestroyer.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/firing/Coin.h"
#include "game/firing/Exploder.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Projectile.h"
#include "game/firing/Structure.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Follow.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/player/PlayerEvents.h"
#include "game/player/PowerBox.h"
#include "game/player/SPoint.h"
#include "game/player/Spawner.h"
#include "game/player/SplineSetup.h"
#include "game/session/AnalyticsController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/ui/GamerTagLoader.h"
#include "game/words/GameWords.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // The words go in ahead of the classes, through the same registry, so a caller needs just this
    // one call for both.
    RegisterGameWords(registry);
    // One line per class, kept in alphabetical order with capitals before small letters, which is
    // why SPoint stands before Spawner. Keeping to it makes a missing or doubled class easy to
    // spot. Classes that the code spawns from pools, such as ClipEffect, are listed as well.
    registry.Register<AnalyticsController>();
    registry.Register<AudioController>();
    registry.Register<Brick>();
    registry.Register<CameraController>();
    registry.Register<Cannon>();
    registry.Register<ClipEffect>();
    registry.Register<Coin>();
    registry.Register<ETFXRotation>();
    registry.Register<Exploder>();
    registry.Register<Follow>();
    registry.Register<GameController>();
    registry.Register<GamerTagLoader>();
    registry.Register<Gate>();
    registry.Register<HeightCheck>();
    registry.Register<LauncherFPS>();
    registry.Register<Level>();
    registry.Register<ParticleDestroyer>();
    registry.Register<Player>();
    registry.Register<PlayerEvents>();
    registry.Register<PowerBox>();
    registry.Register<Projectile>();
    registry.Register<SPoint>();
    registry.Register<Spawner>();
    registry.Register<SplineSetup>();
    registry.Register<Structure>();
    registry.Register<TrajectoryPredictor>();
}

}  // namespace game
