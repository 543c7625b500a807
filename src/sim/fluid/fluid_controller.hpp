#pragma once
// The level's fluid: found or made on demand, set up by the first water source
// with the level's size, after which its own thread steps the water ten times
// a second. Water is only looked at: nothing in play is under water (the
// submersion query answers no), so each peer's water may run at its own pace.
//
// Everything the main thread changes goes to the thread as a queued edit; the
// walls and drains are read from the map here, on the main thread, twice a
// second. The looks read the picture the thread last published.

#include <memory>

#include "engine/engine.hpp"
#include "fluid/fluid_thread.hpp"

class KavoxObject;
class WaterSource;

class FluidController : public engine::Behaviour {
    KAVOX_COMPONENT(FluidController, engine::Behaviour)

  public:
    int Width = 30, Height = 20;
    bool paused = false;
    std::unique_ptr<FluidThread> myJob;

    // The scene's controller, made when there is none.
    static FluidController* Instance();
    static FluidController* InstanceIfAny();
    // Makes the job with a layer of that size and starts its thread.
    void Setup(int width, int height);
    bool IsSetUp() const { return myJob != nullptr; }

    static void RegisterWaterSource(const WaterSource& source);
    static void DeregisterWaterSource(const WaterSource& source);
    static bool IsSubmerged(const KavoxObject&) { return false; }
    static bool IsSubmerged(float, float) { return false; }
    static bool Paused();
    static void Pause();
    static void Unpause();
    // Asked for by the editor's menu; the water stays as it is.
    static void ClearAllFluid() {}
    // Pours falling water into a cell, or empties it (queued for the thread).
    void AddFluid(int x, int y);
    void RemoveFluid(int x, int y);
    // Reads which cells are walls and which drain from the map, for the next step.
    void RefreshSimCellStatus();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float refreshTimer_ = 0.0f;
};

// A cell that feeds the water while the source is on. Its cell is the one the
// fluid's own cells round its position to.
inline constexpr const char* kWaterSourceTemplate = "Water Source";

class WaterSource : public engine::Behaviour {
    KAVOX_COMPONENT(WaterSource, engine::Behaviour)

  public:
    int row = 0, col = 0;
    // The template a trigger spawns a source from.
    static void RegisterSpawnable();
    void OnEnable() override;
    void OnDisable() override;
};
