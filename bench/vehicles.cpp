// Ground vehicles: 40 tanks (cannon, chaingun, rocket and soldier-launcher
// tanks in turn) placed along the motor pool, the shipped vehicle level, each
// driving back and forth and firing its weapon, and a walking mech at the far
// end walking back and forth with its rockets, chain guns and grenade hatch
// at work, one frame of everything per iteration. Before reporting it checks
// that the tanks and the mech are alive and that every kind fired (the mech's
// rockets and chain guns among them). The reference, in the same run, is a
// frame of the level as it is loaded.
//
// The trucks' case: 40 trucks (troop trucks, carriers and artillery trucks in
// turn) along the same road, driving back and forth and holding fire, so the
// troop trucks and carriers let their soldiers out and the artillery trucks
// fire volleys; it checks that the trucks are alive, that soldiers came out
// and that the guns fired.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/mook_truck_poly_ai.hpp"
#include "ai/mookopter_poly_ai.hpp"
#include "ai/tank_poly_ai.hpp"
#include "core/game_layers.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/world_map_collision.hpp"
#include "support/check.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_templates.hpp"
#include "vehicles/mech_weapons.hpp"
#include "vehicles/mook_artillery_truck.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/mookopter.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

// Whether the benchmark's brains hold the special too (the helicopters' bombs).
struct BenchKopterBombs {
    static inline bool on = false;
};

// Presses a tank's buttons for the benchmark: one way for a second, then the
// other, firing throughout.
class BenchTankBrain : public TankPolyAI {
    KAVOX_COMPONENT(BenchTankBrain, TankPolyAI)

  public:
    static inline int frame = 0;
    void GetInput(UnitBrainButtons& b) override {
        const bool right = (frame / 60) % 2 == 1;
        b.left = !right;
        b.right = right;
        b.fire = true;
        b.usingSpecial = BenchKopterBombs::on;
    }
};
KAVOX_REGISTER(BenchTankBrain) {}

// The mech's: it walks a second each way as the tanks do, fires its rockets
// and spins its chain guns throughout, and opens its hatch every other second.
class BenchMechBrain : public TankPolyAI {
    KAVOX_COMPONENT(BenchMechBrain, TankPolyAI)

  public:
    void GetInput(UnitBrainButtons& b) override {
        const int frame = BenchTankBrain::frame;
        const bool right = (frame / 60) % 2 == 1;
        b.left = !right;
        b.right = right;
        b.fire = true;
        b.usingSpecial3 = true;
        b.usingSpecial2 = (frame / 60) % 2 == 0;
    }
};
KAVOX_REGISTER(BenchMechBrain) {}

// The same for a truck: it drives a second one way and a second the other,
// stopping for half a second at each end with fire held.
class BenchTruckBrain : public MookTruckPolyAI {
    KAVOX_COMPONENT(BenchTruckBrain, MookTruckPolyAI)

  public:
    static inline int frame = 0;
    void GetInput(UnitBrainButtons& b) override {
        const int phase = frame % 180;
        b.left = phase < 60;
        b.right = phase >= 90 && phase < 150;
        b.fire = true;
    }
};
KAVOX_REGISTER(BenchTruckBrain) {}

namespace {

void LoadMotorPool(engine::Engine& e) {
    e.console().SetEcho(false);
    e.AddService(std::make_unique<engine::CollisionWorld>());
    e.AddService(std::make_unique<WorldMapCollision>());
    game_layers::Register();
    RegisterLevelScene(e);
    LevelSelectionController::LoadFromFile(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                           "content/levels/16_motor_pool.bytes");
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
}

void BM_VehiclesFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadMotorPool(e);
    const char* kinds[] = {vehicle_templates::kTankCannon, vehicle_templates::kTankChaingun,
                           vehicle_templates::kTankRockets, vehicle_templates::kTankMookLauncher};
    std::vector<engine::Ref<Tank>> tanks;
    for (int i = 0; i < 40; ++i) {
        auto& go = e.Instantiate(e.Template(kinds[i % 4]), {96.0f + 40.0f * i, 48.0f, 0.0f},
                                 engine::Quaternion::identity());
        Tank* tank = go.GetComponent<Tank>();
        tank->delayDestroyTime = 1e9f;  // the road stays under them
        tank->health = tank->maxHealth = 100000;
        if (tank->weapon) tank->weapon->health = tank->weapon->maxHealth = 100000;
        if (auto* own = go.GetComponent<TankPolyAI>()) own->SetEnabled(false);
        tank->tankAi = &go.AddComponent<BenchTankBrain>();
        tank->tankAi->SetEnabled(false);  // it only answers the vehicle's question
        tanks.emplace_back(tank);
    }
    // The mech, past the last tank.
    auto& mechObject =
        e.Instantiate(e.Template(vehicle_templates::kWalkingMech),
                      {96.0f + 40.0f * 40 + 48.0f, 48.0f, 0.0f}, engine::Quaternion::identity());
    engine::Ref<Mech> mech(mechObject.GetComponent<Mech>());
    mech->delayDestroyTime = 1e9f;
    mech->health = mech->maxHealth = 100000;
    for (Unit* part :
         {static_cast<Unit*>(mech->weapon.get()), static_cast<Unit*>(mech->grenadeHatch.get()),
          static_cast<Unit*>(mech->chainGun1.get()), static_cast<Unit*>(mech->chainGun2.get())})
        if (part) part->health = part->maxHealth = 100000;
    if (auto* own = mechObject.GetComponent<TankPolyAI>()) own->SetEnabled(false);
    mech->tankAi = &mechObject.AddComponent<BenchMechBrain>();
    mech->tankAi->SetEnabled(false);
    mech->enemyAI = mech->tankAi.get();
    // Two and a half drive cycles before the timing, so that by the check every
    // weapon has had time to fire (the mech's rockets leave 1.1 s after the
    // order) however few frames are timed.
    int frame = 0;
    for (; frame < 150; ++frame) {
        BenchTankBrain::frame = frame;
        e.Step();
    }
    for (auto _ : state) {
        BenchTankBrain::frame = frame;
        e.Step();
        ++frame;
    }
    int alive = 0;
    int fired[4] = {};
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        if (!tanks[i] || tanks[i]->health <= 0) continue;
        ++alive;
        if (tanks[i]->weapon && tanks[i]->weapon->shotsFired > 0) ++fired[i % 4];
    }
    // Nearly all: one may fall through ground the others' shells broke.
    if (!bench::CheckAtLeast(state, alive, 36, "tanks alive")) return;
    for (int k = 0; k < 4; ++k)
        if (!bench::CheckAtLeast(state, fired[k], 1, (std::string(kinds[k]) + " fired").c_str()))
            return;
    if (!bench::CheckAtLeast(state, mech && mech->health > 0 ? 1 : 0, 1, "mech alive")) return;
    if (!bench::CheckAtLeast(state, mech->weapon->shotsFired, 1, "mech rockets fired")) return;
    if (!bench::CheckAtLeast(state, mech->chainGun1->shotsFired, 1, "mech chain gun fired")) return;
    if (!bench::CheckAtLeast(state, mech->grenadeHatch->shotsFired, 1, "mech grenades thrown"))
        return;
    state.counters["vehicles"] = alive + 1;
}
// A fixed count of timed frames: the tanks' shells break the ground under
// some of them as the frames go on, so with as many frames as the clock
// allowed a loaded machine's run timed more and found fewer tanks standing.
BENCHMARK(BM_VehiclesFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_TrucksFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadMotorPool(e);
    const char* kinds[] = {vehicle_templates::kMookTruck, vehicle_templates::kMookAPC,
                           vehicle_templates::kMookArtilleryTruck};
    std::vector<engine::Ref<MookTruck>> trucks;
    for (int i = 0; i < 40; ++i) {
        auto& go = e.Instantiate(e.Template(kinds[i % 3]), {96.0f + 40.0f * i, 48.0f, 0.0f},
                                 engine::Quaternion::identity());
        auto* truck = go.GetComponent<MookTruck>();
        truck->delayDestroyTime = 1e9f;
        truck->health = truck->maxHealth = 100000;
        if (auto* own = go.GetComponent<PolymorphicAI>()) own->SetEnabled(false);
        auto& brain = go.AddComponent<BenchTruckBrain>();
        brain.SetEnabled(false);  // it only answers the vehicle's question
        truck->enemyAI = &brain;
        trucks.emplace_back(truck);
    }
    // Two whole drive cycles before the timing, so that by the check every kind
    // has had its turn (soldiers out, shells away) however few frames are timed.
    int frame = 0;
    for (; frame < 2 * 180; ++frame) {
        BenchTruckBrain::frame = frame;
        e.Step();
    }
    for (auto _ : state) {
        BenchTruckBrain::frame = frame;
        e.Step();
        ++frame;
    }
    int alive = 0, released = 0, shells = 0;
    for (auto& t : trucks) {
        if (!t || t->health <= 0) continue;
        ++alive;
        released += t->mookSpawnCount;
        if (auto* a = dynamic_cast<MookArtilleryTruck*>(t.get())) shells += a->shellsFired;
    }
    if (!bench::CheckAtLeast(state, alive, 36, "trucks alive")) return;
    if (!bench::CheckAtLeast(state, released, 1, "soldiers let out")) return;
    if (!bench::CheckAtLeast(state, shells, 1, "artillery shells fired")) return;
    state.counters["vehicles"] = alive;
}
BENCHMARK(BM_TrucksFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_VehiclesReference(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadMotorPool(e);
    for (int i = 0; i < 30; ++i) e.Step();
    for (auto _ : state) e.Step();
    state.counters["vehicles"] = 0;
}
BENCHMARK(BM_VehiclesReference)->Unit(benchmark::kMicrosecond);

// Helicopters: 20 troop helicopters over the motor pool, each flying one way
// for a second and then the other, bombing and dropping soldiers throughout,
// one frame of everything per iteration. It checks that they fly, that bombs
// fell and that soldiers dropped; the reference is BM_VehiclesReference.
void BM_KoptersFrame(benchmark::State& state) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadMotorPool(e);
    std::vector<engine::Ref<Mookopter>> kopters;
    for (int i = 0; i < 20; ++i) {
        auto& go = e.Instantiate(e.Template(vehicle_templates::kMookopter),
                                 {96.0f + 80.0f * i, 120.0f, 0.0f}, engine::Quaternion::identity());
        Mookopter* k = go.GetComponent<Mookopter>();
        k->health = k->maxHealth = 100000;
        if (k->weapon) k->weapon->health = k->weapon->maxHealth = 100000;
        if (auto* own = go.GetComponent<MookopterPolyAI>()) own->SetEnabled(false);
        auto& brain = go.AddComponent<BenchTankBrain>();
        brain.SetEnabled(false);  // it only answers the vehicle's question
        k->enemyAI = &brain;
        k->tankAi = &brain;
        kopters.emplace_back(k);
    }
    BenchKopterBombs::on = true;
    for (int i = 0; i < 30; ++i) e.Step();
    int frame = 0;
    for (auto _ : state) {
        BenchTankBrain::frame = frame;
        e.Step();
        ++frame;
    }
    BenchKopterBombs::on = false;
    int flying = 0, bombs = 0, drops = 0;
    for (const auto& k : kopters) {
        if (!k || k->health <= 0) continue;
        ++flying;
        bombs += k->bombsDropped;
        if (k->weapon) drops += k->weapon->shotsFired;
    }
    if (!bench::CheckAtLeast(state, flying, 20, "helicopters flying")) return;
    if (frame > 120) {
        if (!bench::CheckAtLeast(state, bombs, 1, "bombs dropped")) return;
        if (!bench::CheckAtLeast(state, drops, 1, "soldiers dropped")) return;
    }
    state.counters["vehicles"] = flying;
}
BENCHMARK(BM_KoptersFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
