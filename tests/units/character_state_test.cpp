// A character's state for the other peers: the full record, its own cell, the
// map's spawn set-up, and riding a moving parent on two peers.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "core/game_layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {
using namespace units_test;

class RecordedCharacter : public TestMarvadiAnim {
    KAVOX_COMPONENT(RecordedCharacter, TestMarvadiAnim)

  public:
    int heroSetUps = 0, gunsHidden = 0;
    std::vector<DamageType> hits;
    void DeactivateGun() override { ++gunsHidden; }
    void Damage(int damage, DamageType type, float a, float b, int d, engine::Behaviour* s,
                float hx, float hy) override {
        hits.push_back(type);
        TestMarvadiAnim::Damage(damage, type, a, b, d, s, hx, hy);
    }
};
KAVOX_REGISTER(RecordedCharacter) {}

TEST(CharacterState, TheRecordRoundTripsAndADeadHeroIsNotSetUpAgain) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    MakeLevel(8, 8);
    auto& from = e.CreateObject("a").AddComponent<RecordedCharacter>();
    from.SetUpHero(2, static_cast<HeroType>(5), false);
    from.health = 0;
    from.SetActionState(ActionState::Dead);
    VantorStream out(Registry::Resolver());
    from.PackState(out);

    auto& to = e.CreateObject("b").AddComponent<RecordedCharacter>();
    to.isHero = true;
    VantorStream in(out.ByteArray(), Registry::Resolver());
    to.UnpackState(in);
    EXPECT_TRUE(in.Finished());
    EXPECT_EQ(to.health, 0);
    EXPECT_EQ(to.actionState(), ActionState::Dead);
    EXPECT_EQ(to.playerNum(), -1);  // a dead hero's record does not set it up
    EXPECT_EQ(to.gunsHidden, 1);

    from.health = 3;
    from.SetActionState(ActionState::Running);
    VantorStream out2(Registry::Resolver());
    from.PackState(out2);
    VantorStream in2(out2.ByteArray(), Registry::Resolver());
    to.UnpackState(in2);
    EXPECT_EQ(to.playerNum(), 2);
    EXPECT_EQ(to.heroType, static_cast<HeroType>(5));
    EXPECT_EQ(to.actionState(), ActionState::Running);
}

TEST(CharacterState, OwnCellTruncatesTowardsZero) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& u = e.CreateObject("a").AddComponent<TestMarvadiAnim>();
    struct {
        float x, y;
        int c, r;
    } cases[] = {{-4, -4, 0, 0}, {8, 0, 1, 1}, {7.9f, -16.5f, 0, 0}, {40, 31, 3, 2}};
    for (auto& k : cases) {
        u.SetXY(k.x, k.y);
        u.CalculateGridPosition();
        EXPECT_EQ(u.collumn, k.c) << k.x;
        EXPECT_EQ(u.row, k.r) << k.y;
    }
}

// The host spawns a soldier over the network: every peer has it under one id,
// set up by the immediate spawn state, and the spawn fire (3 from the map
// controller) hurts it once on every peer; its off-camera switch, off in the
// template, is on. A client cannot spawn one.
TEST(CharacterState, ANetworkedSpawnHappensOnceWithOneIdEverywhere) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7})
        peers.Add(id, [](engine::Engine&) {
            InstantiationController::SetSpawnables({{"Trooper", "trooper"}});
        });
    for (auto& e : peers.engines)
        e->RegisterTemplate("Trooper", [](engine::GameObject& root) {
            auto& u = root.AddComponent<RecordedCharacter>();
            u.health = 5;
            root.AddComponent<DisableWhenOffCamera>().SetEnabled(false);
        });
    peers.Connect();
    auto controllers = peers.OnEach<MapController>("Map");
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [] {
            MakeLevel(16, 8);
            return 0;
        });

    TestMarvadiAnim* spawned = peers.On(0, [] {
        auto& prefab = engine::Engine::Current().Template("Trooper");
        return MapController::SpawnTestMarvadi_Networked(prefab, 40.0f, 60.0f, 30.0f, 0.0f, false,
                                                         false, false, true);
    });
    ASSERT_NE(spawned, nullptr);
    TestMarvadiAnim* refused = peers.On(1, [] {
        auto& prefab = engine::Engine::Current().Template("Trooper");
        return MapController::SpawnTestMarvadi_Networked(prefab, 80.0f, 60.0f, 0.0f, 0.0f, false,
                                                         false, false, false);
    });
    EXPECT_EQ(refused, nullptr);
    peers.Step(20);
    const NID id = peers.On(0, [&] { return Registry::GetNID(*spawned); });
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        auto* copy =
            peers.On(i, [&] { return dynamic_cast<RecordedCharacter*>(Registry::GetObject(id)); });
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->hits, std::vector<DamageType>{DamageType::Fire});
        EXPECT_EQ(copy->health, 2);
        EXPECT_TRUE(copy->GetComponent<DisableWhenOffCamera>()->enabled());
        EXPECT_EQ(peers.On(i, [] { return Map::State().units.Count(); }), 1u);
    }
}

// A hero of peer 6 rides a lift that climbs and drifts: on peer 7, whose lift
// stands a little apart, the hero keeps the same place on the lift.
TEST(CharacterState, AHeroRidingAMovingPlatformKeepsHisOffsetOnTwoPeers) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            auto& e = *peers.engines[i];
            e.AddService(std::make_unique<GridMapCollision>());
            e.AddService(std::make_unique<engine::CollisionWorld>());
            game_layers::Register();
            MakeLevel(40, 20);
            return 0;
        });
    auto lifts = peers.OnEach<engine::BoxCollider>("lift");
    auto heroes = peers.OnEach<TestMarvadiAnim>("hero");
    // The lift's top at 40; peer 7's lift lags 3 units to the left and 1 below.
    auto liftAt = [&](std::size_t i, int frame) {
        const float lag = i == 1 ? 1.0f : 0.0f;
        return engine::Vector3{200.0f + 0.5f * frame - 3.0f * lag, 32.0f + 0.25f * frame - lag, 0};
    };
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            engine::GameObject& go = lifts[i]->gameObject();
            go.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
            lifts[i]->SetSize({64.0f, 16.0f, 16.0f});
            go.transform().SetPosition(liftAt(i, 0));
            TestMarvadiAnim& h = *heroes[i];
            h.SetOwner(PID(std::uint8_t{6}));
            h.SetUpHero(0, false);
            h.SetXY(210.0f, 41.0f);
            h.SetPosition();
            h.EnableSyncing(true, true);
            if (i == 0) h.player = std::make_shared<ScriptedUnitInput>();
            return 0;
        });
    peers.Step(10);
    for (int f = 1; f <= 120; ++f) {
        for (std::size_t i = 0; i < 2; ++i)
            peers.On(i, [&] {
                lifts[i]->transform().SetPosition(liftAt(i, f));
                return 0;
            });
        peers.Step(1);
    }
    peers.Step(20);  // the last states arrive
    float offsets[2], heights[2];
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Vector3 lift = lifts[i]->transform().position();
        offsets[i] = heroes[i]->x - lift.x;
        heights[i] = heroes[i]->y - (lift.y + 8.0f);
    }
    EXPECT_NEAR(offsets[0], 10.0f, 0.5f);  // it rode: stood 10 right of the middle
    EXPECT_NEAR(heights[0], 0.0f, 0.5f);   // on the top
    EXPECT_NEAR(offsets[1], offsets[0], 0.05f);
    EXPECT_NEAR(heights[1], heights[0], 0.05f);
}

}  // namespace
