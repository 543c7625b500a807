// The crushing wall: it finds its lane from the terrain about it, and once
// started it shakes, slides and crushes the soldier
// squeezed against the lane's end, waits, slides back as far as it went and is
// ready again; no other peer can start it.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "peer_group.hpp"
#include "terrain/crushing_wall.hpp"
#include "terrain/theme_templates.hpp"

namespace {
using namespace units_test;

// A wall with its lower-left cell at (c, r), in the grid as a level places it.
CrushingWall& MakeWall(engine::Engine& e, int c, int r) {
    game_layers::Register();
    auto& go = e.CreateObject("wall");
    go.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
    go.transform().SetPosition(Map::GetCenterPosition(c, r));
    theme_templates::Solid(go, "LargeObjects");  // without a collider it starts destroyed
    auto& wall = go.AddComponent<CrushingWall>();
    wall.groundType = GroundType::BigBlock;
    wall.health = 60;
    wall.collumn = c;
    wall.row = r;
    wall.OnSpawned();
    wall.FirstFrame();
    return wall;
}

class Walls : public CharacterTest {
  protected:
    void SetUp() override { FlatLevel(30, 12); }
    void Pillar(int c, int r0, int r1) {
        for (int r = r0; r <= r1; ++r) Put(engine_, c, r);
    }
    TestMarvadiAnim& Unit(float x, bool hero) {
        auto& go = engine_.CreateObject(hero ? "hero" : "soldier");
        go.transform().SetPosition({x, kFloor, 0.0f});
        auto& u = go.AddComponent<TestMarvadiAnim>();
        if (hero)
            u.SetUpHero(0, false);
        else
            u.SetPlayerNum(-1);
        RegisterDeterministic(go);
        return u;
    }
};

TEST_F(Walls, TheLaneIsTheFirstOpenSideCountedInFreeCellPairs) {
    struct Case {
        const char* setup;
        DirectionEnum direction;
        float distance;
    };
    const Case cases[] = {
        {"pillar three pairs to the left", DirectionEnum::Left, 48.0f},
        {"both sides open", DirectionEnum::Left, 9.0f * 16.0f},
        {"left shut", DirectionEnum::Right, 4.0f * 16.0f},
        {"left and right shut", DirectionEnum::Up, 8.0f * 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        FlatLevel(16, 12);
        const std::string s = c.setup;
        if (s.starts_with("pillar")) Pillar(6, 1, 2);
        if (s.starts_with("left")) Pillar(9, 1, 2);
        if (s == "left and right shut") Pillar(12, 1, 2);
        CrushingWall& wall = MakeWall(engine_, 10, 1);
        wall.FindDirection();
        EXPECT_EQ(wall.crushingDirection, c.direction);
        EXPECT_FLOAT_EQ(wall.crushDistance, c.distance);
        engine_.Destroy(wall.gameObject());
        Frames(1);
    }
}

TEST_F(Walls, StartedItCrushesTheSoldierAtTheLanesEndThenGoesBackAsFarAsItWent) {
    Pillar(6, 1, 2);
    CrushingWall& wall = MakeWall(engine_, 10, 1);
    TestMarvadiAnim& soldier = Unit(108.0f, false);
    engine::Ref<TestMarvadiAnim> body = &soldier;
    Frames(2);
    soldier.SetInvulnerable(false);
    EXPECT_FALSE(wall.crushing) << "nobody in the lane";
    wall.StartCrushing();  // as the host does when it sees a hero in the lane
    const float start = wall.x;
    // 0.4 s of shaking, then 48 units at 40 a second.
    Frames(24 + 75);
    EXPECT_FALSE(wall.crushing) << "stopped at the pillar";
    EXPECT_NEAR(wall.x, 112.0f, 1.0f);
    EXPECT_EQ(wall.collumn, 7) << "its cell follows it";
    EXPECT_TRUE(!body || body->health <= 0) << "crushed against the pillar";
    // 3 s, then back the way it came as far as it went, 3 s more and ready.
    Frames(3 * 60 + 24 + 75);
    EXPECT_NEAR(wall.x, start, 1.0f);
    EXPECT_FALSE(wall.canCrush);
    Frames(3 * 60 + 2);
    EXPECT_TRUE(wall.canCrush);
    EXPECT_EQ(wall.crushingDirection, DirectionEnum::Left);
}

TEST(WallPeers, OnlyTheHostStartsAWall) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    peers.Connect();
    std::vector<CrushingWall*> walls;
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            MakeLevel(30, 12);
            Fill(*peers.engines[i], 0, 29, 0, 0);
            walls.push_back(&MakeWall(*peers.engines[i], 10, 1));
            RegisterDeterministic(walls.back()->gameObject());
            return 0;
        });
    peers.Step(2);
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*walls[1], "StartCrushing"), false);
        return 0;
    });
    peers.Step(20);
    EXPECT_FALSE(walls[0]->crushing);
    EXPECT_FALSE(walls[1]->crushing) << "not even its own";
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*walls[0], "StartCrushing"), false);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(walls[0]->crushing || !walls[0]->canCrush);
    EXPECT_TRUE(walls[1]->crushing || !walls[1]->canCrush);
}

}  // namespace
