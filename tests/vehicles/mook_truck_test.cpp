// The troop truck and the carrier: the truck drives at 80 without turning,
// lets a soldier out every 0.6 s while fire is held (70, 85, 100, 55 units a
// second), hops when destroyed and lies on its wreck cell, counted as a
// truck's death; its brain drives to the last drivable column and unloads
// there. The carrier lets its suicide soldiers out 0.5 s apart and throws
// three out when destroyed full. On three peers a truck drives in, drops its
// soldiers and is destroyed alike; a client's fire order makes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../map/level_fixture.hpp"
#include "ai/mook_truck_poly_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_suicide.hpp"
#include "hash_diff.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"
#include "vehicles/mook_dump_truck.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using level_test::Draw;

// Row 0 is the top of the picture and the last two rows are the ground. Row 5 is therefore the
// lowest open row, the one a block must sit in to stand in a truck's way.
const std::vector<std::string> kRoad = {
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "########################################", "########################################",
};

// The soldiers standing or flying in the level (the enemies' units).
std::vector<TestMarvadiAnim*> Soldiers() {
    // The list keeps the order in which FindObjectsOfType returns the units. The release tests
    // rely on that order when they read back() as the newest soldier.
    std::vector<TestMarvadiAnim*> out;
    for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0 && u->health > 0) out.push_back(u);
    return out;
}

class TruckRoad : public level_test::LevelFixture {
  protected:
    // The seed is fixed before the level loads, so a random draw made from the run seeds during
    // the load repeats from run to run.
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(57);
        Load(Draw(kRoad));
        engine_.StepFrames(12);
    }
    // c is a column, 16 units wide, so 20 puts the truck at x = 320. With brain false the template
    // must carry a MookTruckPolyAI, because the result of GetComponent is used unchecked. The
    // brain is disabled and the truck's pointer to it cleared before the two frames are stepped,
    // so it cannot start a drive in them. The returned truck belongs to the engine's object.
    template <class T = MookTruck>
    T& Place(const char* name, int c, bool brain) {
        auto& go = engine_.Instantiate(engine_.Template(name), {16.0f * c, 24.0f, 0.0f},
                                       engine::Quaternion::identity());
        if (!brain) go.GetComponent<MookTruckPolyAI>()->SetEnabled(false);
        T* truck = go.GetComponent<T>();
        if (!brain) truck->enemyAI = nullptr;
        engine_.StepFrames(2);
        return *truck;
    }
    // One frame of 1/60 s of the truck's own steps with these buttons.
    static void Drive(MookTruck& truck, bool left, bool right) {
        // Input, animations and movement run by hand in this order, with t standing for the frame
        // time. Callers disable the truck first, otherwise a stepped engine could move it a second
        // time.
        truck.left = left;
        truck.right = right;
        truck.t = 1.0f / 60.0f;
        truck.RunInput();
        truck.RunAnimations();
        truck.RunMovement();
    }
};

TEST_F(TruckRoad, ATruckDrivesAtEightyWithoutTurningAndKeepsItsSpeedWithBothWaysPressed) {
    MookTruck& truck = Place(vehicle_templates::kMookTruck, 20, false);
    truck.SetEnabled(false);
    Drive(truck, false, true);
    // The full 80 is there after a single step, so the truck has no run-up to its speed.
    EXPECT_EQ(truck.xI, 80.0f) << "no turn first";
    EXPECT_EQ(truck.actionState(), ActionState::Rolling);
    // The sign of the scale follows the way it drives: -1 to the right and 1 to the left. Code
    // that needs the driving direction cannot read it from facingDirection, which stays -1 here.
    EXPECT_EQ(truck.transform().localScale().x, -1.0f);
    EXPECT_EQ(truck.facingDirection, -1) << "its facing does not change";
    // Right was the last way driven, so with both held the speed must stay at +80. A result of 0
    // or -80 would mean that one button wins or that the two cancel out.
    Drive(truck, true, true);
    EXPECT_EQ(truck.xI, 80.0f) << "both ways: it keeps rolling";
    Drive(truck, true, false);
    EXPECT_EQ(truck.xI, -80.0f);
    EXPECT_EQ(truck.transform().localScale().x, 1.0f);
    // In the air a pressed way stops it.
    truck.y = truck.groundHeight + 20.0f;
    Drive(truck, true, false);
    EXPECT_EQ(truck.xI, 0.0f);
    EXPECT_EQ(truck.actionState(), ActionState::Idle);
}

TEST_F(TruckRoad, HeldFireLetsASoldierOutEverySixTenthsUntilItIsEmpty) {
    MookTruck& truck = Place(vehicle_templates::kMookTruck, 20, false);
    // With the truck disabled, the FireWeapon call in the loop is what moves its release timer on,
    // once a frame.
    truck.SetEnabled(false);
    ASSERT_EQ(truck.mooksToSpawn, 6);
    std::vector<int> releaseFrames;
    std::vector<float> speeds;
    // 360 frames leave room to spare: six releases 37 frames apart end near frame 222, and the
    // other 138 frames would show a seventh soldier if one came out.
    for (int f = 1; f <= 60 * 6; ++f) {
        const std::size_t before = Soldiers().size();
        truck.t = 1.0f / 60.0f;
        truck.FireWeapon();
        engine_.StepFrames(1);
        const auto now = Soldiers();
        if (now.size() > before) {
            releaseFrames.push_back(f);
            // The newest soldier: the one furthest right of the truck's back.
            speeds.push_back(now.back()->xI);
        }
    }
    // This must stop the test on a wrong count, since the lines below index releaseFrames[0] and
    // read expected[] by the size of speeds. Both vectors grow together, so six releases keep
    // every index inside the table.
    ASSERT_EQ(releaseFrames.size(), 6u) << "six soldiers and no more";
    EXPECT_EQ(truck.mookSpawnCount, 6);
    // The first after 0.6 s (36 frames), then every 0.6 s.
    EXPECT_NEAR(releaseFrames[0], 37, 1);
    // A gap of 0.6 s is 36 frames, and the tolerance of 1 around 37 accepts 36 to 38.
    for (std::size_t i = 1; i < releaseFrames.size(); ++i)
        EXPECT_NEAR(releaseFrames[i] - releaseFrames[i - 1], 37, 1) << i;
    // The speeds run in a cycle of four, so the fifth and sixth soldiers start it again with 70
    // and 85.
    const float expected[] = {70.0f, 85.0f, 100.0f, 55.0f, 70.0f, 85.0f};
    for (std::size_t i = 0; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i], expected[i], 1.0f) << "soldier " << i;
}

TEST_F(TruckRoad, ADestroyedTruckHopsLiesOnItsWreckAndCountsAsATruck) {
    MookTruck& truck = Place(vehicle_templates::kMookTruck, 20, false);
    // The total runs on across deaths, so the test compares the difference and not the value
    // itself.
    const float before = StatisticsController::Stats().totalVektality;
    truck.Damage(truck.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, truck.x, truck.y);
    EXPECT_TRUE(truck.isDead);
    // Read before another frame is stepped, while the upward speed is still the exact value the
    // death set.
    EXPECT_EQ(truck.yI, 250.0f) << "the hop";
    EXPECT_EQ(truck.CellShown(), 2) << "the wreck";
    EXPECT_EQ(truck.colliders->localPosition().y, -2.0f);
    EXPECT_FLOAT_EQ(StatisticsController::Stats().totalVektality - before, 5.0f)
        << "a truck's death, not a tank's";
    // The truck was left enabled in this test, so these two seconds of engine frames carry it
    // through the hop and back down.
    engine_.StepFrames(120);
    EXPECT_NEAR(truck.y, truck.groundHeight, 1.0f) << "it falls back";
}

TEST_F(TruckRoad, TheBrainDrivesToTheLastDrivableColumnAndUnloadsThere) {
    // Each start is column 20, x = 320. A block in column 15 gives a reach of 48, so xMin is 272,
    // which is column 17; a block in column 17 gives 304, column 19. The truck thus stops two
    // columns to the right of the block. On the open road it goes on to x = 80, column 5.
    struct Case {
        int bankColumn;  // a block on the road at this column, or -1
        float reach;     // how far left of its start it drives
    } cases[] = {{-1, 240.0f}, {15, 48.0f}, {17, 16.0f}};
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's block is not still standing in the next.
        auto rows = kRoad;
        if (c.bankColumn >= 0) rows[5][static_cast<std::size_t>(c.bankColumn)] = '#';
        Load(Draw(rows));
        engine_.StepFrames(3);
        MookTruck& truck = Place(vehicle_templates::kMookTruck, 20, true);
        auto* brain = truck.GetComponent<MookTruckPolyAI>();
        EXPECT_FLOAT_EQ(brain->xMin, 320.0f - c.reach) << "bank at " << c.bankColumn;
        // Twelve seconds is an upper limit. The longest drive, 240 units at 80 a second, takes 3
        // s, and the first soldier needs about 0.6 s more.
        for (int f = 0; f < 60 * 12 && truck.mookSpawnCount == 0; ++f) engine_.StepFrames(1);
        ASSERT_GT(truck.mookSpawnCount, 0) << "bank at " << c.bankColumn;
        EXPECT_EQ(truck.collumn, Map::GetCollumn(brain->xMin)) << "it unloads where it stopped";
    }
}

TEST_F(TruckRoad, ACarrierReleasesItsSuicideSoldiersAndThrowsThreeOutWhenDestroyedFull) {
    // A carrier without bikes: its soldiers come first (the bikes'
    // turn is in carrier_bikes_peers_test.cpp).
    auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookAPC),
                                   {16.0f * 20, 24.0f, 0.0f}, engine::Quaternion::identity());
    // The steps of Place are written out here because the bike list has to be emptied before the
    // first frames run, and Place steps two frames before it returns.
    go.GetComponent<MookTruckPolyAI>()->SetEnabled(false);
    MookAPC& apc = *go.GetComponent<MookAPC>();
    apc.enemyAI = nullptr;
    apc.motorBikeDummy.clear();
    engine_.StepFrames(2);
    apc.SetEnabled(false);
    ASSERT_FALSE(apc.inFrontPanel->activeSelf());
    // 40 frames are about 0.67 s: past the first release at 0.6 s but short of the second at 1.1
    // s, so exactly one soldier must be out.
    for (int f = 0; f < 40; ++f) {
        apc.t = 1.0f / 60.0f;
        apc.FireWeapon();
    }
    engine_.StepFrames(1);
    EXPECT_EQ(apc.mookSpawnCount, 1) << "the first after 0.6 s, the next 0.5 s later";
    EXPECT_TRUE(apc.inFrontPanel->activeSelf()) << "the door is open";
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicide>().size(), 1u);
    apc.Damage(apc.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, apc.x, apc.y);
    engine_.StepFrames(1);
    // One soldier was already out through the door, and the three thrown ones make four.
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicide>().size(), 4u) << "three jump out";

    // One that has let everyone out throws none.
    MookAPC& empty = Place<MookAPC>(vehicle_templates::kMookAPC, 10, false);
    // Setting the count to the full load marks the carrier as empty without firing it.
    empty.mookSpawnCount = empty.mooksToSpawn;
    // Soldiers of the first carrier may still be in the level, so the check is that the number
    // does not change, not that it is zero.
    const std::size_t n = engine_.FindObjectsOfType<MookSuicide>().size();
    empty.Damage(empty.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, empty.x, empty.y);
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.FindObjectsOfType<MookSuicide>().size(), n);
}

TEST_F(TruckRoad, ADumpTruckTipsOutThreeKindsFasterAndEachWalksOffPastItsBack) {
    MookDumpTruck& truck = Place<MookDumpTruck>(vehicle_templates::kMookDumpTruck, 20, false);
    truck.SetEnabled(false);
    std::vector<int> frames;
    std::vector<std::string> kinds;
    std::vector<float> speeds;
    // 80 frames are 1.33 s. With the first release near frame 37 and a gap of 13 to 14 frames, the
    // fourth comes by about frame 79 and a fifth would need about 10 frames more.
    for (int f = 1; f <= 80; ++f) {
        const std::size_t before = Soldiers().size();
        truck.t = 1.0f / 60.0f;
        truck.FireWeapon();
        engine_.StepFrames(1);
        const auto now = Soldiers();
        if (now.size() > before) {
            frames.push_back(f);
            kinds.push_back(now.back()->gameObject().name());
            speeds.push_back(now.back()->xI);
        }
    }
    // The first after 0.6 s, then every 0.22 s.
    EXPECT_EQ(truck.mookSpawnCount, 4);
    // Guards the reads of index 0 and 1 below, which would run past the end if too few soldiers
    // had appeared.
    ASSERT_GE(frames.size(), 3u) << truck.mookSpawnCount;
    EXPECT_NEAR(frames[0], 37, 1);
    EXPECT_NEAR(frames[1] - frames[0], 14, 1);
    EXPECT_NE(kinds[0].find("Suicide"), std::string::npos) << kinds[0];
    EXPECT_NE(kinds[1].find("Bazooka"), std::string::npos) << kinds[1];
    EXPECT_NEAR(speeds[0], 85.0f, 1.0f);
    EXPECT_NEAR(speeds[1], 120.0f, 1.0f);
    // Each walks toward the truck's back as if through a door.
    for (auto* m : engine_.FindObjectsOfType<Mook>())
        if (m->health > 0) EXPECT_GT(m->exitDoorX, truck.x) << m->gameObject().name();
}

TEST_F(TruckRoad, TheDumpTrucksDrillAndTheTruckDieTogether) {
    MookDumpTruck& a = Place<MookDumpTruck>(vehicle_templates::kMookDumpTruck, 12, false);
    ASSERT_TRUE(a.digger);
    a.digger->Damage(a.digger->health + 1, DamageType::Explosion, 0, 0, 1, nullptr, a.x, a.y);
    // No frame is stepped between the hit and this check, so the drill has to end the truck within
    // its own Damage call.
    EXPECT_TRUE(a.isDead) << "the drill's end ends the truck";
    MookDumpTruck& b = Place<MookDumpTruck>(vehicle_templates::kMookDumpTruck, 28, false);
    b.Damage(b.health + 1, DamageType::Explosion, 0, 0, 1, nullptr, b.x, b.y);
    EXPECT_LT(b.digger->health, 0) << "the truck's end ends the drill";
    // A drill brought to exactly 0 stops but stands.
    MookDumpTruck& c = Place<MookDumpTruck>(vehicle_templates::kMookDumpTruck, 36, false);
    c.digger->isDrilling = true;
    // The hit is one point smaller than the killing hits above, which marks the border: the drill
    // and the truck die below 0, not at 0.
    c.digger->Damage(c.digger->health, DamageType::Bullet, 0, 0, 1, nullptr, c.x, c.y);
    EXPECT_FALSE(c.digger->isDrilling);
    EXPECT_FALSE(c.isDead);
}

// ---- three peers ----

std::shared_ptr<MapData> Convoy(int variation) {
    auto record = Draw(kRoad);
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = variation;  // 2 the troop truck, 11 the dump truck
    // Rows count from the bottom here, unlike in kRoad: 0 and 1 are the ground and 2 is the first
    // open row. Column 34 leaves a long road to the left to drive in on.
    d->position = GridPoint::New(34, 2);
    record->DoodadList().push_back(d);
    // The dump truck's level also gets one plain soldier, which gives the test that sends
    // ReleaseMook a unit to name. That test expects to find exactly one.
    if (variation == 11)
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(10, 2), DoodadType::Mook, 0));
    return record;
}

struct ConvoyPeers : PeerGroup {
    // Entry i is peer i's own copy, owned by that peer's engine. It is null when the peer does not
    // hold exactly one truck, so tests check it before use.
    std::vector<MookTruck*> trucks;
    // The order matters: all peers are added first, then each shakes hands, and the trucks are
    // looked up last. Every peer gets the same seed and the same map, so differences found later
    // come from play and not from the setup.
    void Make(int count, int variation = 2) {
        for (int i = 0; i < count; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [variation](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(1757);
                LevelSelectionController::LoadFromMapData(Convoy(variation));
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i)
            trucks.push_back(On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<MookTruck>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
    }
    std::vector<std::vector<NID>> SoldierIds() {
        return Collect([] {
            std::vector<NID> ids;
            for (auto* s : Soldiers()) ids.push_back(Registry::GetNID(s->gameObject()));
            // Sorted by object ID, because peers may list the same soldiers in a different order
            // and the lists are compared element by element.
            std::sort(ids.begin(), ids.end(), [](const NID& a, const NID& b) {
                return a.GameObjectID() < b.GameObjectID();
            });
            return ids;
        });
    }
};

TEST(MookTruckPeers, ATruckDrivesInDropsItsSoldiersAndIsDestroyedAlikeOnThreePeers) {
    ConvoyPeers peers;
    peers.Make(3);
    for (auto* t : peers.trucks) ASSERT_NE(t, nullptr);
    const float x0 = peers.trucks[0]->x;
    ASSERT_TRUE(peers.StepUntil([&] { return peers.trucks[0]->mookSpawnCount >= 6; }, 60 * 12))
        << "the host's truck unloads";
    EXPECT_LT(peers.trucks[0]->x, x0 - 100.0f) << "it drove in first";
    // Two more seconds let the last soldiers and the truck's count reach the clients before the
    // peers are compared.
    peers.Step(60 * 2);
    const auto ids = peers.SoldierIds();
    EXPECT_EQ(ids[0].size(), 6u) << "six soldiers, made once, by the host";
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(peers.trucks[i]->mookSpawnCount, 6) << "peer " << i << " shows the load";
        EXPECT_NEAR(peers.trucks[i]->x, peers.trucks[0]->x, 1.0f) << i;
    }
    // The hit is dealt on the host alone, so the deaths checked on the other two peers must have
    // come to them over the network.
    peers.On(0, [&] {
        MookTruck* t = peers.trucks[0];
        t->Damage(t->health + 1, DamageType::Explosion, 0, 0, 1, nullptr, t->x, t->y);
        return 0;
    });
    peers.Step(60 * 8);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(peers.trucks[i]->isDead) << "peer " << i;
        EXPECT_EQ(peers.trucks[i]->CellShown(), 2) << i;
    }
    EXPECT_TRUE(SameWorldButSoldierSteps(peers));
}

TEST(MookTruckPeers, AClientsFireOrdersMakeNoSoldier) {
    ConvoyPeers peers;
    peers.Make(2);
    peers.On(0, [&] {
        // The host's truck waits: its brain does not drive or fire.
        peers.trucks[0]->enemyAI->SetEnabled(false);
        peers.trucks[0]->enemyAI = nullptr;
        return 0;
    });
    // 90 frames are 1.5 s of held fire, enough for two releases at 0.6 s each if the host obeyed
    // the orders. A shorter run could pass merely because the timer had not run out.
    for (int i = 0; i < 90; ++i) {
        peers.On(1, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*peers.trucks[1], "FireWeapon"), true);
            return 0;
        });
        peers.Step(1);
    }
    // Gives the last orders time to arrive before the host is checked.
    peers.Step(20);
    EXPECT_EQ(peers.trucks[0]->mookSpawnCount, 0) << "no release on the client's word";
    EXPECT_EQ(peers.On(0, [] { return Soldiers().size(); }), 0u);
}

TEST(MookTruckPeers, AClientCannotSendASoldierOffAsIfTippedOut) {
    ConvoyPeers peers;
    peers.Make(2, 11);
    // Finds the one soldier on the given peer, so hosts and clients below are two copies of the
    // same unit.
    auto mookOn = [&](std::size_t i) {
        return peers.On(i, [] {
            auto all = engine::Engine::Current().FindObjectsOfType<Mook>();
            return all.size() == 1 ? all.front() : nullptr;
        });
    };
    Mook* hosts = mookOn(0);
    Mook* clients = mookOn(1);
    ASSERT_NE(hosts, nullptr);
    ASSERT_NE(clients, nullptr);
    peers.On(1, [&] {
        // The client passes its own copy of the soldier. An object sent in a call stands for the
        // receiver's copy, as the last check shows: the host names its soldier and the client's
        // one changes.
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.trucks[1], "ReleaseMook"), true,
                        static_cast<engine::Object*>(&clients->gameObject()));
        return 0;
    });
    peers.Step(20);
    EXPECT_FALSE(hosts->exitingDoor) << "the client's word sends no soldier off on the host";
    // The host's word does, on the client.
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*peers.trucks[0], "ReleaseMook"), true,
                        static_cast<engine::Object*>(&hosts->gameObject()));
        return 0;
    });
    // The same 20 frames as after the client's call. That the host's order lands within them shows
    // the earlier wait was long enough for a refusal to mean something.
    peers.Step(20);
    // The exit lies 45 units to the right of the truck's x, the side of its back, measured from
    // the client's own truck.
    EXPECT_EQ(clients->exitDoorX, peers.trucks[1]->x + 45.0f);
}

}  // namespace
