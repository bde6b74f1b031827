#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"
#include "support/PhysicsScenarios.h"

namespace {

// The shared physics scenarios carry the game's numbers without including the game.
static_assert(testing_support::ScenarioLayers::kGround == game::GameLayers::kGround);
static_assert(testing_support::ScenarioLayers::kObstacle == game::GameLayers::kObstacle);
static_assert(testing_support::ScenarioLayers::kBrick == game::GameLayers::kBrick);
static_assert(testing_support::ScenarioLayers::kPlayer == game::GameLayers::kPlayer);
static_assert(testing_support::ScenarioLayers::kTrigger == game::GameLayers::kTrigger);
static_assert(testing_support::ScenarioLayers::kEffect == game::GameLayers::kEffect);
static_assert(testing_support::ScenarioTags::kBrick ==
              static_cast<engine::TagId>(game::Tag::Brick));

// Every name the game's content may write resolves to the number code compares, and back.
TEST(GameWordsTest, EveryTagAndLayerNameResolvesToItsNumberAndBack) {
    engine::ComponentRegistry registry;
    game::RegisterGameComponents(registry);
    for (const game::TagEntry& entry : game::kTagNames) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(registry.TagTable().FromName(entry.name), static_cast<engine::TagId>(entry.tag));
        EXPECT_EQ(game::TagName(entry.tag), entry.name);
    }
    for (const game::LayerEntry& entry : game::kLayerNames) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(registry.LayerTable().FromName(entry.name), entry.layer);
        EXPECT_EQ(game::LayerName(entry.layer), entry.name);
    }
    // The engine's own names stay beside the game's.
    EXPECT_EQ(registry.TagTable().FromName("MainCamera"), engine::Tags::kMainCamera);
    EXPECT_EQ(game::TagName(engine::Tags::kUntagged), "Untagged");
    EXPECT_EQ(game::LayerName(engine::Layers::kDefault), "Default");
    EXPECT_FALSE(registry.TagTable().FromName("brick"));  // names are case-sensitive
}

}  // namespace
