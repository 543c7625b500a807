#pragma once
// The level's fluid: found or made on demand (one per engine), set up by the
// first water source with the level's size. From then on it gathers level time
// from the frames and, at each frame where a tenth of a second has gathered,
// takes back the step its thread ran and hands it the next: the water steps ten
// times a second of level time, off the main thread, and every peer and every
// run steps it alike and shows the same picture on the same frame. Nothing in
// play is under water (the submersion query answers no).
//
// Everything the main thread changes goes to the thread as a queued edit; the
// walls and drains are read from the map here, on the main thread, every fifth
// step (twice a second). The looks read the picture of the last step taken
// back.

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

    // The steps handed to the thread so far.
    int StepsHandedOver() const { return handed_; }

  private:
    double gathered_ = 0.0;  // level time not yet stepped
    int handed_ = 0;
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
