// The motor column, the shipped level with every vehicle kind the game places:
// for each, a hero who comes up to it alone (the rest of the column switched
// off) is noticed, fired at (shells, bursts, drops, the drill, a crash, a
// stomp) and hurt; and on three peers its death comes once, leaving the same
// soldiers and riders under the same ids on every peer. The heavy kinds of
// the armoured column and the big guns die once on three peers the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../map/shipped_level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/drill_carrier.hpp"
#include "vehicles/massive_gun.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_weapons.hpp"
#include "vehicles/mook_artillery_truck.hpp"
#include "vehicles/mook_blimp.hpp"
#include "vehicles/mook_dump_truck.hpp"
#include "vehicles/mook_gunplacement.hpp"
#include "vehicles/mook_motor_bike.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/mookopter.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

constexpr const char* kColumn = "33_the_motor_column.bytes";

int Shots(const Tank& v) {
    return v.weapon ? v.weapon->shotsFired : 0;
}

// One kind of the column: the cell it stands on, whether the unit found there
// is of the kind, whether it has fired, and where the hero stands (across from
// its cell). A kind without a brain says how it notices the hero; one that
// hurts by its crash is shot down once it has fired.
struct VehicleKind {
    const char* name;
    int column;
    std::function<bool(Tank&)> is;
    std::function<bool(Tank&)> fired;
    float heroDx;
    std::function<bool(Tank&)> noticed = nullptr;
    bool shotDownAfterFiring = false;
    // Soldiers it lets go as it dies (riders, a gunner, the airship's crew).
    bool leavesSoldiers = false;
    // The shipped level it stands in.
    const char* level = kColumn;
};

template <class T>
T* As(Tank& v) {
    return dynamic_cast<T*>(&v);
}
template <class W>
bool Carries(Tank& v) {
    return v.weapon && dynamic_cast<W*>(v.weapon.get()) != nullptr && !As<MookTruck>(v);
}

const VehicleKind kKinds[] = {
    {"TroopTruck", 24,
     [](Tank& v) {
         return As<MookTruck>(v) && !As<MookDumpTruck>(v) && !As<MookArtilleryTruck>(v) &&
                !As<DrillCarrier>(v);
     },
     [](Tank& v) { return As<MookTruck>(v)->mookSpawnCount > 0; }, -120.0f},
    {"CannonTank", 48, Carries<TankCannon>, [](Tank& v) { return Shots(v) > 0; }, -120.0f},
    {"RocketTank", 72, Carries<TankrocketBattery>, [](Tank& v) { return Shots(v) > 0; }, -120.0f},
    {"SoldierLauncher", 96, Carries<TankMookLauncher>, [](Tank& v) { return Shots(v) > 0; },
     -120.0f},
    {"ArtilleryTruck", 120, [](Tank& v) { return As<MookArtilleryTruck>(v) != nullptr; },
     [](Tank& v) { return As<MookArtilleryTruck>(v)->shellsFired > 0; }, -200.0f},
    {"DumpTruck", 144, [](Tank& v) { return As<MookDumpTruck>(v) != nullptr; },
     // It drives on past a hero ahead and tips its load out at one behind it.
     [](Tank& v) { return As<MookTruck>(v)->mookSpawnCount > 0; }, 64.0f},
    {"DrillCarrier", 166, [](Tank& v) { return As<DrillCarrier>(v) != nullptr; },
     [](Tank& v) { return As<DrillCarrier>(v)->mookSpawnCount > 0; }, -100.0f,
     [](Tank& v) { return As<DrillCarrier>(v)->activated; }},
    {"MotorBike", 190,
     [](Tank& v) { return As<MookMotorBike>(v) && !As<MookMotorBike>(v)->nuclearBombSprite; },
     [](Tank& v) { return As<MookMotorBike>(v)->mookSpawned || v.isDead; }, -60.0f, nullptr, false,
     true},
    {"NuclearBike", 196,
     [](Tank& v) { return As<MookMotorBike>(v) && As<MookMotorBike>(v)->nuclearBombSprite; },
     [](Tank& v) { return As<MookMotorBike>(v)->hasExploded; }, -60.0f},
    {"GunPlacement", 218,
     [](Tank& v) {
         return As<MookGunplacement>(v) && !v.GetComponentInChildren<CamophlageHolder>();
     },
     [](Tank& v) { return Shots(v) > 0; }, -120.0f, nullptr, false, true},
    {"CamouflagedGun", 240,
     [](Tank& v) {
         return As<MookGunplacement>(v) && v.GetComponentInChildren<CamophlageHolder>();
     },
     [](Tank& v) { return Shots(v) > 0; }, -120.0f, nullptr, false, true},
    {"Helicopter", 262, [](Tank& v) { return As<Mookopter>(v) != nullptr; },
     [](Tank& v) { return Shots(v) > 0 || As<Mookopter>(v)->bombsDropped > 0; }, -40.0f},
    {"Airship", 286, [](Tank& v) { return As<MookBlimp>(v) != nullptr; },
     [](Tank& v) { return As<MookBlimp>(v)->spawnCount > 0; }, -8.0f, nullptr, true, true},
    {"WalkingMech", 308, [](Tank& v) { return As<Mech>(v) != nullptr; },
     [](Tank& v) {
         auto* m = As<Mech>(v);
         const bool guns = (m->chainGun1 && m->chainGun1->shotsFired > 0) ||
                           (m->chainGun2 && m->chainGun2->shotsFired > 0) ||
                           (m->grenadeHatch && m->grenadeHatch->shotsFired > 0);
         return Shots(v) > 0 || guns || m->stompCount > 0;
     },
     -160.0f},
    {"ChaingunTank", 60, Carries<TankChaingun>, [](Tank& v) { return Shots(v) > 0; }, -120.0f},
};

std::string KindName(const ::testing::TestParamInfo<VehicleKind>& info) {
    return info.param.name;
}
void PrintTo(const VehicleKind& kind, std::ostream* os) {
    *os << kind.name;
}

// Whether the vehicle is a part of another (a rider's bike in a carrier, say).
bool PartOfAnother(Tank& v) {
    for (engine::Transform* p = v.transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Tank>()) return true;
    return false;
}

// The vehicle standing on the kind's cell, once the level is loaded.
Tank* Find(const VehicleKind& kind) {
    Tank* best = nullptr;
    for (Tank* v : engine::Engine::Current().FindObjectsOfType<Tank>()) {
        if (std::abs(v->x - 16.0f * kind.column) > 12.0f) continue;
        if (!best && !PartOfAnother(*v)) best = v;
    }
    return best;
}

// Every other vehicle of the column switched off, alike on every peer.
void Alone(Tank& kept) {
    for (Tank* v : engine::Engine::Current().FindObjectsOfType<Tank>()) {
        if (v == &kept || PartOfAnother(*v)) continue;
        v->gameObject().SetActive(false);
    }
}

// ---- one peer: the brain notices the hero, fires and hurts him ----

class MotorColumn : public level_test::ShippedLevelFixture,
                    public ::testing::WithParamInterface<VehicleKind> {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        LoadShipped(kColumn, 2026);
    }
};

TEST_P(MotorColumn, ItsBrainNoticesAHeroFiresAndHurtsHim) {
    const VehicleKind& kind = GetParam();
    Tank* vehicle = Find(kind);
    ASSERT_NE(vehicle, nullptr) << "a vehicle stands on column " << kind.column;
    ASSERT_TRUE(kind.is(*vehicle)) << "of the kind";
    if (!kind.noticed) ASSERT_NE(vehicle->enemyAI, nullptr) << "with its brain";
    Alone(*vehicle);
    engine_.StepFrames(1);
    TestMarvadiAnim& hero = HeroAt(16.0f * kind.column + kind.heroDx, 72.0f);
    bool alerted = false, fired = false, hurt = false, shot = false;
    for (int f = 0; f < 60 * 40 && !(fired && hurt); ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
        alerted |= kind.noticed ? kind.noticed(*vehicle)
                                : vehicle->enemyAI && vehicle->enemyAI->IsAlerted();
        fired |= kind.fired(*vehicle);
        if (fired && kind.shotDownAfterFiring && !shot) {
            shot = true;
            vehicle->Damage(vehicle->health + 1, DamageType::Explosion, 0, 0, 1, nullptr,
                            vehicle->x, vehicle->y);
        }
        hurt |= hero.health < 1000;
        hero.health = 1000;
    }
    EXPECT_TRUE(alerted) << "it noticed the hero";
    EXPECT_TRUE(fired) << "it fired at him";
    EXPECT_TRUE(hurt) << "he was hurt";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MotorColumn, ::testing::ValuesIn(kKinds), KindName);

// Far from the view a vehicle sleeps with its brain; as the view comes to it
// both wake.
TEST_F(MotorColumn, AVehicleAndItsBrainSleepOffScreenAndWakeAsTheViewComes) {
    Tank* tank = Find(kKinds[1]);  // the cannon tank
    ASSERT_NE(tank, nullptr);
    Alone(*tank);
    ASSERT_NE(tank->enemyAI, nullptr);
    for (int f = 0; f < 30; ++f) {
        CameraFeedback::Get().SetFollowPos({16.0f * 4, 136.0f, 0.0f});
        engine_.Step();
    }
    EXPECT_FALSE(tank->enabled()) << "asleep 700 from the view";
    EXPECT_FALSE(tank->enemyAI->enabled()) << "its brain with it";
    // A hero walks up to it, the view with him.
    TestMarvadiAnim& hero = HeroAt(tank->x - 120.0f, 72.0f);
    for (int f = 0; f < 60 * 3 && !tank->enabled(); ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
    }
    EXPECT_TRUE(tank->enabled()) << "awake in view";
    EXPECT_TRUE(tank->enemyAI->enabled());
}

// Past the hidden gun the heroes call in a troop truck: it comes from beyond the
// view's right edge and drives in at them.
TEST_F(MotorColumn, WalkingOnPastTheHiddenGunCallsInATroopTruckFromOffScreen) {
    auto trucks = [&] {
        std::vector<MookTruck*> out;
        for (MookTruck* t : engine_.FindObjectsOfType<MookTruck>())
            if (!As<MookDumpTruck>(*t) && !As<MookArtilleryTruck>(*t) && !As<DrillCarrier>(*t))
                out.push_back(t);
        return out;
    };
    ASSERT_EQ(trucks().size(), 1u) << "the column's own";
    // The rest of the column switched off: the truck alone is watched.
    for (Tank* v : engine_.FindObjectsOfType<Tank>())
        if (!PartOfAnother(*v)) v->gameObject().SetActive(false);
    // The hero comes up to the trigger, the view with him, and steps in.
    TestMarvadiAnim& hero = HeroAt(16.0f * 246, 72.0f);
    for (int f = 0; f < 60; ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
    }
    ASSERT_TRUE(trucks().empty()) << "not called yet";
    hero.SetXY(16.0f * 253, 72.0f);
    hero.SetPosition();
    MookTruck* called = nullptr;
    for (int f = 0; f < 60 * 3 && !called; ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
        hero.health = 1000;
        if (!trucks().empty()) called = trucks().front();
    }
    ASSERT_NE(called, nullptr) << "a second troop truck";
    const float x0 = called->x;
    EXPECT_GT(x0, CameraFeedback::Get().MaxX()) << "made out of sight";
    for (int f = 0; f < 60 * 4; ++f) {
        CameraFeedback::Get().SetFollowPos({hero.x, hero.y + 64.0f, 0.0f});
        engine_.Step();
        hero.health = 1000;
    }
    EXPECT_LT(called->x, x0 - 32.0f) << "it drove in";
    EXPECT_NEAR(called->y, 72.0f, 1.0f) << "on the road";
}

// ---- three peers: the host's vehicle dies once, alike everywhere ----

struct ColumnPeers : PeerGroup {
    std::vector<Tank*> vehicles;
    void Make(const VehicleKind& kind) {
        for (int i = 0; i < 3; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [&kind](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(3357);
                LevelSelectionController::LoadFromMapData(level_test::ReadShippedLevel(kind.level));
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i)
            vehicles.push_back(On(i, [&] {
                Tank* v = Find(kind);
                if (v) Alone(*v);
                return v;
            }));
    }
    // Every peer's camera on the vehicle, as a hero beside it would hold it.
    void Watch(int frames) {
        for (int f = 0; f < frames; ++f) {
            for (std::size_t i = 0; i < engines.size(); ++i)
                On(i, [&] {
                    CameraFeedback::Get().SetFollowPos({16.0f * column, 136.0f, 0.0f});
                    return 0;
                });
            Step(1);
        }
    }
    int column = 0;
    template <class T>
    std::vector<std::vector<std::uint64_t>> Ids() {
        return Collect([] {
            std::vector<std::uint64_t> ids;
            for (T* u : engine::Engine::Current().FindObjectsOfType<T>())
                if (u->gameObject().activeInHierarchy())
                    ids.push_back(Registry::GetNID(u->gameObject()).GameObjectID());
            std::sort(ids.begin(), ids.end());
            return ids;
        });
    }
};

class MotorColumnPeers : public ::testing::TestWithParam<VehicleKind> {};

TEST_P(MotorColumnPeers, TheHostsVehicleDiesOnceWithTheSameSoldiersEverywhere) {
    const VehicleKind& kind = GetParam();
    ColumnPeers peers;
    peers.Make(kind);
    peers.column = kind.column;
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(peers.vehicles[i], nullptr) << "peer " << i;
        ASSERT_TRUE(peers.On(i, [&] { return kind.is(*peers.vehicles[i]); })) << "peer " << i;
    }
    std::vector<std::uint64_t> own;
    for (std::size_t i = 0; i < 3; ++i)
        own.push_back(peers.On(
            i, [&] { return Registry::GetNID(peers.vehicles[i]->gameObject()).GameObjectID(); }));
    EXPECT_EQ(own[1], own[0]) << "one vehicle under one id";
    EXPECT_EQ(own[2], own[0]);
    peers.Watch(30);
    // The host ends it.
    peers.On(0, [&] {
        Tank* v = peers.vehicles[0];
        v->Damage(v->health + 200, DamageType::Explosion, 0, 0, 1, nullptr, v->x, v->y);
        return 0;
    });
    peers.Watch(60 * 10);
    // Its death played on every peer (the owner's health alone, with no death
    // played, is not enough).
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(peers.vehicles[i]->isDead) << "peer " << i;
    const auto soldiers = peers.Ids<Mook>();
    if (kind.leavesSoldiers) EXPECT_FALSE(soldiers[0].empty()) << "its soldiers got out";
    EXPECT_EQ(soldiers[1], soldiers[0]) << "the same soldiers, no doubles, on peer 1";
    EXPECT_EQ(soldiers[2], soldiers[0]) << "on peer 2";
    const auto vehicles = peers.Ids<Tank>();
    EXPECT_EQ(vehicles[1], vehicles[0]) << "the same vehicles and riders on peer 1";
    EXPECT_EQ(vehicles[2], vehicles[0]) << "on peer 2";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MotorColumnPeers, ::testing::ValuesIn(kKinds), KindName);

// The heavy kinds stand in levels of their own: the big tank under each of the
// four turrets in the armoured column, the giant tank with its massive gun in
// the big guns. Their brains' fire is shown by those levels' tests; here each
// dies once on three peers. (The carrier's death on three peers is the
// carrier's own test's.)
bool BigTankWith(Tank& v, bool (*kind)(TankWeapon*)) {
    return dynamic_cast<TankBig*>(&v) && kind(v.weapon.get());
}
template <class W>
bool Is(TankWeapon* w) {
    return dynamic_cast<W*>(w) != nullptr;
}
bool NoFire(Tank&) {
    return false;
}
constexpr const char* kArmoured = "34_the_armoured_column.bytes";

const VehicleKind kHeavyKinds[] = {
    {.name = "BigCannonTank",
     .column = 64,
     .is = [](Tank& v) { return BigTankWith(v, Is<TankCannon>); },
     .fired = NoFire,
     .heroDx = 0.0f,
     .level = kArmoured},
    {.name = "BigRocketTank",
     .column = 96,
     .is = [](Tank& v) { return BigTankWith(v, Is<TankrocketBattery>); },
     .fired = NoFire,
     .heroDx = 0.0f,
     .level = kArmoured},
    {.name = "BigSoldierLauncher",
     .column = 128,
     .is = [](Tank& v) { return BigTankWith(v, Is<TankMookLauncher>); },
     .fired = NoFire,
     .heroDx = 0.0f,
     .level = kArmoured},
    {.name = "BigChaingunTank",
     .column = 160,
     .is = [](Tank& v) { return BigTankWith(v, Is<TankChaingun>); },
     .fired = NoFire,
     .heroDx = 0.0f,
     .level = kArmoured},
    {.name = "GiantTank",
     .column = 72,
     .is = [](Tank& v) { return BigTankWith(v, Is<TankMassiveGun>); },
     .fired = NoFire,
     .heroDx = 0.0f,
     .level = "26_the_big_guns.bytes"},
};

INSTANTIATE_TEST_SUITE_P(HeavyKinds, MotorColumnPeers, ::testing::ValuesIn(kHeavyKinds), KindName);

}  // namespace
