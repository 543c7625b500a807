// The projectile controller in a scene that has none: the return-zone registry
// does nothing, no zone is found, and the template getters answer none instead
// of reaching through a missing controller.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/return_zone.hpp"

TEST(ProjectileController, WithoutOneInTheSceneNothingIsFoundAndNothingBreaks) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& zone = e.CreateObject("zone").AddComponent<ProjectileReturnZone>();
    ProjectileController::RegisterReturnZone(&zone);
    int side = 0;
    ProjectileReturnZone* found = nullptr;
    engine::Behaviour* firer = nullptr;
    EXPECT_FALSE(ProjectileController::CheckReturnZone(0.0f, 0.0f, side, found, firer));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(ProjectileController::GetAirstrikeGrenadePrefab(), nullptr);
    EXPECT_EQ(ProjectileController::GetMechDropGrenadePrefab(), nullptr);
    EXPECT_EQ(ProjectileController::GetAlienPheromoneGrenadePrefab(), nullptr);
    ProjectileController::RemoveReturnZone(&zone);

    // With a controller but no templates set: still none.
    e.CreateObject("controller").AddComponent<ProjectileController>();
    EXPECT_EQ(ProjectileController::GetAirstrikeGrenadePrefab(), nullptr);
}
