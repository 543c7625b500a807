/*
 * Turns frame time into fixed fluid steps and carries changes from the scene to the simulator as
 * queued closures. A water source that is enabled finds or makes the controller, sets it up from
 * the map's size if that is still to be done, and then queues its cell as a feeding one. The
 * controller is found through a record kept per engine, which Awake and OnDestroy keep up to date.
 * Until Setup has made the job, edits and frames do nothing.
 */
#include "fluid/fluid_controller.hpp"

#include <cmath>

#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "net/instantiation_controller.hpp"

KAVOX_REGISTER(FluidController) {}
KAVOX_REGISTER(WaterSource) {}

namespace {
// Each engine (each peer of a test, the game) has its own controller.
struct FluidState {
    engine::Ref<FluidController> instance;
    // The controllers that woke and are not destroyed yet: an active
    // controller has woken, so while there is none no search can find one
    // (the water's looks ask every frame of a level without water).
    int awake = 0;
};
engine::EngineLocal<FluidState> g_fluid;
// Every fifth step (twice a second) the walls and drains are read afresh.
constexpr int kRefreshSteps = 5;
}  // namespace

FluidController* FluidController::InstanceIfAny() {
    if (engine::Engine::CurrentOrNull() == nullptr) return nullptr;
    FluidState& s = g_fluid.get();
    if (s.instance.get() == nullptr && s.awake > 0)
        s.instance = engine::Engine::Current().FindObjectOfType<FluidController>();
    return s.instance.get();
}

FluidController* FluidController::Instance() {
    if (FluidController* c = InstanceIfAny()) return c;
    auto& go = engine::GameObject::Create("Fluid Controller");
    FluidController* c = &go.AddComponent<FluidController>();
    g_fluid.get().instance = c;
    return c;
}

void FluidController::Awake() {
    FluidState& s = g_fluid.get();
    ++s.awake;
    if (s.instance.get() == nullptr) s.instance = this;
}

void FluidController::OnDestroy() {
    FluidState& s = g_fluid.get();
    --s.awake;
    if (myJob) myJob->Exit();
    // Only the controller on record clears it, so destroying a spare one leaves the current one in
    // place.
    if (s.instance.get() == this) s.instance = nullptr;
}

void FluidController::Setup(int width, int height) {
    Width = width;
    Height = height;
    gathered_ = 0.0;
    handed_ = 0;
    myJob = std::make_unique<FluidThread>();
    myJob->SetPaused(paused);
    RefreshSimCellStatus();
    myJob->Setup(width, height);
}

void FluidController::RefreshSimCellStatus() {
    if (!myJob) return;
    std::vector<char> solid(static_cast<std::size_t>(Width) * Height);
    std::vector<char> drain(solid.size());
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * Width + x;
            drain[i] = Map::GetBackgroundGroundType(x, y, GroundType::Empty) == GroundType::Empty;
            solid[i] = Map::IsBlockSolidToWater(x, y);
        }
    // The arrays move into the closure, so the edit needs no map when it runs. They are sized from
    // the controller's Width and Height but indexed with the simulator's, so the two must agree:
    // with a width of 30, cell (4, 2) is entry 64 on both sides.
    myJob->Queue([solid = std::move(solid), drain = std::move(drain)](FluidSimulator& s) {
        for (int y = 0; y < s.Height; ++y)
            for (int x = 0; x < s.Width; ++x) {
                FluidCell* c = s.GetCell(x, y);
                const std::size_t i = static_cast<std::size_t>(y) * s.Width + x;
                // Only a changed cell is poked, so the cells beside a wall that has gone wake
                // while unchanged regions may stay asleep.
                if (c->isSolid != (solid[i] != 0) || c->isDrain != (drain[i] != 0)) c->Poke();
                c->isSolid = solid[i] != 0;
                c->isDrain = drain[i] != 0;
            }
    });
}

void FluidController::Update() {
    if (!myJob) return;
    gathered_ += engine::Time::deltaTime();
    // A slow frame hands over several steps and carries the rest on: with a step of 0.1, a
    // gathered 0.25 gives two steps and leaves about 0.05.
    while (gathered_ >= FluidThread::kStep) {
        gathered_ -= FluidThread::kStep;
        // The count stands still while the job is paused, because the increment is then not
        // reached. The refresh is queued ahead of the step it is meant for.
        if (!myJob->Paused() && ++handed_ % kRefreshSteps == 0) RefreshSimCellStatus();
        myJob->Step();
    }
}

void FluidController::AddFluid(int x, int y) {
    if (myJob) myJob->Queue([x, y](FluidSimulator& s) { s.AddFluid(x, y); });
}

void FluidController::RemoveFluid(int x, int y) {
    if (myJob) myJob->Queue([x, y](FluidSimulator& s) { s.RemoveFluid(x, y); });
}

void FluidController::RegisterWaterSource(const WaterSource& source) {
    FluidController* c = InstanceIfAny();
    if (c == nullptr || !c->myJob) return;
    // The cell's position is copied, so the closure does not need the source to outlive it; a
    // position off the grid gives null and is ignored.
    c->myJob->Queue([x = source.col, y = source.row](FluidSimulator& s) {
        if (FluidCell* cell = s.GetCell(x, y)) cell->HasSource = true;
    });
}

void FluidController::DeregisterWaterSource(const WaterSource& source) {
    FluidController* c = InstanceIfAny();
    if (c == nullptr || !c->myJob) return;
    c->myJob->Queue([x = source.col, y = source.row](FluidSimulator& s) {
        if (FluidCell* cell = s.GetCell(x, y)) cell->HasSource = false;
    });
}

bool FluidController::Paused() {
    FluidController* c = InstanceIfAny();
    return c != nullptr && c->paused;
}

void FluidController::Pause() {
    // Instance makes a controller when there is none, so a pause asked for before any water exists
    // is remembered, and Setup passes it to the new job.
    if (FluidController* c = Instance()) {
        c->paused = true;
        if (c->myJob) c->myJob->SetPaused(true);
    }
}

void FluidController::Unpause() {
    if (FluidController* c = Instance()) {
        c->paused = false;
        if (c->myJob) c->myJob->SetPaused(false);
    }
}

void WaterSource::OnEnable() {
    // The same rounding the fluid's cells use, so the source feeds the cell it
    // sits in.
    const auto p = transform().position();
    col = static_cast<int>(std::nearbyint(p.x / 16.0f));
    row = static_cast<int>(std::nearbyint(p.y / 16.0f));
    FluidController* c = FluidController::Instance();
    // Setup has to come before the registration, which is dropped while there is no job.
    if (!c->IsSetUp() && Map::Width() > 0) c->Setup(Map::Width(), Map::Height());
    FluidController::RegisterWaterSource(*this);
}

void WaterSource::OnDisable() {
    // Uses the cell stored by OnEnable, so the flag is cleared where it was set even if the source
    // has moved since.
    FluidController::DeregisterWaterSource(*this);
}

void WaterSource::RegisterSpawnable() {
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasTemplate(kWaterSourceTemplate))
        e.RegisterTemplate(kWaterSourceTemplate,
                           [](engine::GameObject& go) { go.AddComponent<WaterSource>(); });
    InstantiationController::AddSpawnable({kWaterSourceTemplate, kWaterSourceTemplate});
}
