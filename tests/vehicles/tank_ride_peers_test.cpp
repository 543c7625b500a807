// A hero riding a tank on two peers: the host's brain drives the tank, the
// hero is the client's, and on both peers he keeps his place on its roof as it
// goes (the characters' parenting, sent as an offset from the tank).

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/tank_poly_ai.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/tank.hpp"

namespace {

std::shared_ptr<MapData> Yard() {
    auto record = level_test::Draw({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "..X.....................................",
        "########################################",
        "########################################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = 8;  // the cannon tank
    d->position = GridPoint::New(28, 2);
    record->DoodadList().push_back(d);
    return record;
}

TEST(TankRidePeers, AHeroOnATankKeepsHisOffsetOnTwoPeers) {
    PeerGroup peers;
    for (int i = 0; i < 2; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& en) {
            level_test::SetUpLevelEngine(en);
            Networking::SetSeed(5733);
            LevelSelectionController::LoadFromMapData(Yard());
            en.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    std::vector<Tank*> tanks;
    for (std::size_t i = 0; i < 2; ++i)
        tanks.push_back(peers.On(i, [] {
            auto all = engine::Engine::Current().FindObjectsOfType<Tank>();
            return all.size() == 1 ? all.front() : nullptr;
        }));
    for (Tank* t : tanks) ASSERT_NE(t, nullptr);
    peers.Step(12);
    // The client's hero, 6 right of the middle of the roof (its top 27 over
    // the tank's base).
    const float dx = 6.0f;
    auto heroes = peers.CharacterOnEach<TestMarvadiAnim>(
        "rider", tanks[0]->x + dx, tanks[0]->y + 30.0f, PID(std::uint8_t{7}), 0, true);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            heroes[i]->EnableSyncing(true, true);
            if (i == 1) heroes[i]->player = std::make_shared<ScriptedUnitInput>();
            return 0;
        });
    peers.Step(60);
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_NEAR(heroes[i]->y, tanks[i]->y + 27.0f, 1.0f) << "on the roof on peer " << i;
    // The host drives the tank ten cells left.
    peers.On(0, [&] {
        TankPolyAI* brain = tanks[0]->tankAi.get();
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Move, GridPoint(18, 2));
        brain->AddAction(EnemyActionType::Wait, 5.0f);
        return 0;
    });
    const float x0 = tanks[0]->x;
    peers.Step(60 * 5);
    ASSERT_LT(tanks[0]->x, x0 - 100.0f) << "the tank drove";
    ASSERT_NEAR(tanks[1]->x, tanks[0]->x, 1.0f) << "the client shows the host's tank";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(heroes[i]->x - tanks[i]->x, dx, 1.0f) << "he rode along on peer " << i;
        EXPECT_NEAR(heroes[i]->y, tanks[i]->y + 27.0f, 1.0f) << "on its roof on peer " << i;
    }
    EXPECT_NEAR(heroes[0]->x - tanks[0]->x, heroes[1]->x - tanks[1]->x, 0.5f)
        << "the same place on the tank on both peers";
}

}  // namespace
