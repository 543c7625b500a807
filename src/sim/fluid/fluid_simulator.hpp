#pragma once
// A layer of fluid over a grid of cells one block in size. Each cell holds a
// standing pressure (how full it is) and a falling pressure (fluid pouring
// through it), both 0 to 1. A step feeds the sources, lets falling fluid run
// down until something holds it up, spreads what is held sideways, levels each
// row's connected runs, drains them where the level has no wall behind, and
// puts empty regions to sleep. After a step the layer publishes, per cell, what
// must be drawn; a published picture is never written again, so the drawing
// side reads it whole while the next step runs.
//
// The layer itself is plain and single-threaded: the fluid controller steps it
// on its own thread and hands it the main thread's edits between steps.

#include <memory>
#include <vector>

class FluidSimulator;

// What one cell shows: standing water to `stillHeight`, its surface line, water
// pouring through to `fallingHeight` (hanging from the top when it pours in).
struct DrawInfo {
    bool still = false, surface = false, falling = false, offsetFalling = false;
    bool HasChanged = false;
    float stillHeight = 0.0f, fallingHeight = 0.0f;
    // Equal when they show the same; whether they changed is not compared.
    bool operator==(const DrawInfo& o) const {
        return still == o.still && surface == o.surface && falling == o.falling &&
               offsetFalling == o.offsetFalling && stillHeight == o.stillHeight &&
               fallingHeight == o.fallingHeight;
    }
};

class FluidCell {
  public:
    FluidCell(FluidSimulator& grid, int x, int y) : Grid(&grid), X(x), Y(y) {}

    bool hasSource = false, isBeingDragged = false, isFalling = false, FallExpansion = false;
    bool adjacentGreaterThanEqualViscosityAndSupported = false;
    bool BelowIsFull = false, BelowIsSolid = false;
    bool isSolid = false, isDrain = false;
    bool DrainDown = false, AtDrainLevel = false;
    bool IsFull = false, IsEmpty = true, PressureIsGreaterTheEqualViscosity = false;
    bool IsSupported = false, partOfCompleteSurface = false, Asleep = false, IsEdge = false;
    FluidSimulator* Grid;
    int X, Y;
    float FallingPressure = 0.0f, Pressure = 0.0f, AverageSurfacePressure = 0.0f;
    // A registered water source sits in this cell.
    bool HasSource = false;
    bool dragFluidDown = false, drainFluidDown = false;

    FluidCell* Above();
    FluidCell* Below();
    FluidCell* Left();
    FluidCell* Right();
    bool IsSolid() const { return isSolid; }
    bool IsDrain() const { return isDrain; }
    bool IsOil() const;
    bool IsOpenAndUnderPressure() const { return !isSolid && !IsFull; }
    // Wakes the cell and its neighbours.
    void Poke();

    void RunSource();
    void UpdateIndepenedentStates();
    void UpdateDependentStates();
    void UpdateFalling(float dt);
    void Update(float dt);
    DrawInfo GetDrawInfo();

  private:
    FluidCell* Neighbour(int dx, int dy, FluidCell*& cache, bool& looked);
    FluidCell *above_ = nullptr, *below_ = nullptr, *left_ = nullptr, *right_ = nullptr;
    bool aboveLooked_ = false, belowLooked_ = false, leftLooked_ = false, rightLooked_ = false;
};

class FluidSimulator {
  public:
    enum class FluidType { Water = 0, Oil = 1, Acid = 2, Lava = 3, Semen = 4 };
    using Picture = std::vector<DrawInfo>;

    FluidSimulator(FluidType type, int depth, float viscosity, float flowRate, float fallRate,
                   int width, int height);
    FluidSimulator(const FluidSimulator&) = delete;
    FluidSimulator& operator=(const FluidSimulator&) = delete;

    FluidType type;
    float Viscosity = 0.2f, FlowRate = 3.3f, FallRate = 6.0f;
    int Width = 0, Height = 0, Depth = 0;
    // The water layer under an oil layer (none for water).
    FluidSimulator* waterLayer = nullptr;

    FluidCell* GetCell(int x, int y);
    const FluidCell* GetCell(int x, int y) const {
        return const_cast<FluidSimulator*>(this)->GetCell(x, y);
    }
    // The cell holding a world point: each coordinate over 16, rounded to the
    // nearest whole cell (halves to the even one).
    FluidCell* GetCell(float x, float y);
    void AddFluid(int x, int y);
    void RemoveFluid(int x, int y);
    void ClearAllFluid();
    // One step `dt` seconds after the last.
    void Update(float dt);
    // Builds the picture of this step and publishes it.
    void UpdateDrawInfo();
    // The picture last published (shared: it is never written again).
    std::shared_ptr<const Picture> Published() const;
    const DrawInfo& DrawInfoAt(const Picture& p, int x, int y) const {
        return p[static_cast<std::size_t>(y) * Width + x];
    }
    static bool AppoximatelyEqual(float a, float b);

  private:
    void CalculateSurfaces(int y);
    void CalculateContigious(int y);
    void CalculateAboveComplete(int y);
    std::vector<FluidCell> cells_;  // row by row, from the bottom
    std::shared_ptr<const Picture> drawInfos_;
};
