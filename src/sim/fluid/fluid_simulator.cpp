/*
 * Steps a grid of fluid cells in passes over the whole layer, each leaving flags that the next
 * ones read. Cells first work out their own state and then what depends on their neighbours; row
 * passes find walled-in surfaces, connected runs and rows that may rise; only then do the falling
 * and standing pressures change. Sleeping cells skip the cell passes, so whatever alters a cell
 * from outside has to wake it. UpdateDrawInfo then turns the finished step into a new picture and
 * swaps it in for the readers.
 */
#include "fluid/fluid_simulator.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

// ---- cells ----

FluidCell* FluidCell::Neighbour(int dx, int dy, FluidCell*& cache, bool& looked) {
    // The flag is kept apart from the pointer so that a null at the grid's edge is remembered too
    // and not looked up again.
    if (!looked) {
        cache = Grid->GetCell(X + dx, Y + dy);
        looked = true;
    }
    return cache;
}

FluidCell* FluidCell::Above() {
    return Neighbour(0, 1, above_, aboveLooked_);
}
FluidCell* FluidCell::Below() {
    return Neighbour(0, -1, below_, belowLooked_);
}
FluidCell* FluidCell::Left() {
    return Neighbour(-1, 0, left_, leftLooked_);
}
FluidCell* FluidCell::Right() {
    return Neighbour(1, 0, right_, rightLooked_);
}

bool FluidCell::IsOil() const {
    return Grid->Depth == 1;
}

void FluidCell::Poke() {
    Asleep = false;
    for (FluidCell* n : {Above(), Below(), Left(), Right()})
        if (n) n->Asleep = false;
}

void FluidCell::RunSource() {
    if (!HasSource) return;
    // Half the full pressure is added per step whatever its length, so a source in a dry cell
    // pours fully after two steps if nothing else changes it.
    FallingPressure = std::min(FallingPressure + 0.5f, 1.0f);
    Asleep = false;
}

// Cells run row by row from the bottom, left to right, so the cells below and to the left, when
// awake, already hold this step's flags, while those above and to the right still hold the last
// step's.
void FluidCell::UpdateIndepenedentStates() {
    const float V = Grid->Viscosity;
    if (IsOil() && Grid->waterLayer) {
        // Oil floats: what does not fit over the water here rises to the cell above.
        const FluidCell* water = Grid->waterLayer->GetCell(X, Y);
        const float W = water ? water->Pressure : 0.0f;
        // The excess rises only if it brings the cell above to at least the viscosity, or if
        // nothing can stay here. With viscosity 0.2, oil at 0.8 over water at 0.5 keeps 0.5 and
        // sends up 0.3. In the top row the excess is dropped.
        const float m = std::min(Pressure, 1.0f - W);
        FluidCell* up = Above();
        if (up == nullptr) {
            Pressure = m;
        } else {
            const float e = Pressure - m;
            if (m == 0.0f || e + up->Pressure >= V) {
                Pressure = m;
                up->Pressure = std::min(1.0f, up->Pressure + e);
            }
        }
    }
    adjacentGreaterThanEqualViscosityAndSupported = false;
    IsSupported = false;
    isFalling = false;
    FluidCell* down = Below();
    IsSupported = down == nullptr ||
                  (!down->isFalling && !down->FallExpansion && (down->isSolid || down->IsFull));
    for (FluidCell* side : {Left(), Right()})
        if (side && side->Pressure >= V && side->IsSupported)
            adjacentGreaterThanEqualViscosityAndSupported = true;
    FluidCell* up = Above();
    // Marks the tail of a fall: fluid still pouring here with nothing left above to feed it.
    // UpdateFalling then lets it run out.
    isFalling = FallingPressure != 0.0f && !FallExpansion &&
                (up == nullptr || up->isSolid || (up->FallingPressure == 0.0f && up->IsEmpty));
    // IsFull is still the last step's value here, as it is worked out again two lines down.
    if (IsFull) FallingPressure = 0.0f;
    IsEmpty = Pressure == 0.0f;
    IsFull = Pressure >= 1.0f;
    if (IsOil() && Grid->waterLayer) {
        const FluidCell* water = Grid->waterLayer->GetCell(X, Y);
        IsFull = Pressure + (water ? water->Pressure : 0.0f) >= 1.0f;
    }
    BelowIsFull = down != nullptr && down->IsFull;
    BelowIsSolid = down != nullptr && down->isSolid;
    PressureIsGreaterTheEqualViscosity = Pressure >= V;
}

void FluidCell::UpdateDependentStates() {
    const float V = Grid->Viscosity;
    if (Pressure > 0.0f || FallingPressure > 0.0f) {
        Poke();
    } else {
        bool busy = false;
        for (FluidCell* n : {Above(), Below(), Left(), Right()})
            if (n && !n->IsEmpty) busy = true;
        // A dry cell among empty neighbours sleeps. If the cell above is pouring, its own turn
        // comes later in this pass and its Poke wakes this one again.
        if (!busy) Asleep = true;
    }
    FluidCell* up = Above();
    // Pouring in stops once the cell is filled or nothing can come from above, and starts when the
    // cell above holds or pours enough. When neither test holds, the flag keeps its former value.
    if (up == nullptr || up->isSolid || FallingPressure == 1.0f || IsFull) {
        FallExpansion = false;
    } else if (!isSolid && !IsFull &&
               (up->isFalling || !up->IsEmpty || up->FallingPressure == 1.0f) &&
               (up->Pressure >= V || up->FallingPressure > 0.0f) && FallingPressure < 1.0f) {
        FallExpansion = true;
    }
    FluidCell* down = Below();
    bool sideHolds = false;
    for (FluidCell* side : {Left(), Right()})
        if (side && side->BelowIsSolid && side->PressureIsGreaterTheEqualViscosity)
            sideHolds = true;
    // A lip: fluid hanging past the end of solid ground, held by a neighbour that stands on it.
    // Update lets the cell under a lip drop as if nothing lay above it.
    IsEdge = down != nullptr && !down->isSolid && Pressure > 0.0f && sideHolds;
}

void FluidCell::UpdateFalling(float dt) {
    const float a = dt * Grid->FallRate;
    if (FallExpansion)
        FallingPressure += a;
    else if (isFalling)
        FallingPressure -= a;
    FallingPressure = std::clamp(FallingPressure, 0.0f, 1.0f);
}

// Reads only flags of the neighbours and writes only this cell's own pressures and drag flags, so
// the order of cells in this pass does not matter. No amount is passed from cell to cell; each
// raises or lowers its own pressure.
void FluidCell::Update(float dt) {
    if (isSolid) {
        Pressure = 0.0f;
        FallingPressure = 0.0f;
        return;
    }
    const float V = Grid->Viscosity;
    const float a = dt * Grid->FlowRate;
    dragFluidDown = false;
    drainFluidDown = false;
    FluidCell* up = Above();
    FluidCell* down = Below();
    // Only a cell with nothing standing above it, or just a lip, is lowered, so a column empties
    // from its top.
    if (up == nullptr || up->IsEmpty || up->IsEdge) {
        dragFluidDown =
            isBeingDragged && (!hasSource || Pressure > V ||
                               (!adjacentGreaterThanEqualViscosityAndSupported && !BelowIsSolid));
        drainFluidDown = DrainDown && (Pressure > V || (!AtDrainLevel && (!IsEdge || !hasSource)));
    }
    if (!dragFluidDown && !drainFluidDown) {
        const float A = AverageSurfacePressure;
        if (Pressure < A)
            Pressure = std::min(A, Pressure + a);
        else if (Pressure > A && (up == nullptr || up->IsEmpty))
            Pressure = std::max(A, Pressure - a);
    }
    if (dragFluidDown || drainFluidDown) {
        Pressure = std::max(0.0f, Pressure - a);
    } else if (Pressure < V) {
        // This is how water spreads: a dry cell beside a supported one that is thick enough fills
        // up to the viscosity, and passes it on once it is supported itself. A fed cell with
        // nothing to stand on keeps its pressure, and an unfed film outside a walled-in surface
        // dries at half speed.
        if (adjacentGreaterThanEqualViscosityAndSupported ||
            (hasSource && (down == nullptr || down->isSolid || down->IsFull)))
            Pressure = std::min(V, Pressure + a);
        else if (hasSource) {
        } else if (!partOfCompleteSurface)
            Pressure = std::max(0.0f, Pressure - a / 2.0f);
    } else if (Pressure < 1.0f && partOfCompleteSurface && hasSource && !isBeingDragged &&
               !DrainDown) {
        Pressure = std::min(1.0f, Pressure + a);
    }
    Pressure = std::clamp(Pressure, 0.0f, 1.0f);
}

DrawInfo FluidCell::GetDrawInfo() {
    DrawInfo d;
    FluidCell* up = Above();
    d.still = Pressure > 0.0f;
    // A full cell right under a solid one shows no surface line.
    d.surface = Pressure > 0.0f && (up == nullptr || (up->IsEmpty && !(up->isSolid && IsFull)));
    d.falling = FallingPressure > 0.0f;
    d.offsetFalling = FallExpansion;
    d.stillHeight = Pressure;
    d.fallingHeight = FallingPressure;
    return d;
}

// ---- the layer ----

FluidSimulator::FluidSimulator(FluidType type_, int depth, float viscosity, float flowRate,
                               float fallRate, int width, int height)
    : type(type_),
      Viscosity(viscosity),
      FlowRate(flowRate),
      FallRate(fallRate),
      Width(std::max(0, width)),
      Height(std::max(0, height)),
      Depth(depth) {
    cells_.reserve(static_cast<std::size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) cells_.emplace_back(*this, x, y);
    // A blank picture is in place from the start, so the first UpdateDrawInfo has something to
    // compare with.
    drawInfos_ = std::make_shared<const Picture>(cells_.size());
}

FluidCell* FluidSimulator::GetCell(int x, int y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
    return &cells_[static_cast<std::size_t>(y) * Width + x];
}

FluidCell* FluidSimulator::GetCell(float x, float y) {
    return GetCell(static_cast<int>(std::nearbyint(x / 16.0f)),
                   static_cast<int>(std::nearbyint(y / 16.0f)));
}

void FluidSimulator::AddFluid(int x, int y) {
    if (FluidCell* c = GetCell(x, y)) {
        c->FallingPressure = 1.0f;
        c->Poke();
    }
}

void FluidSimulator::RemoveFluid(int x, int y) {
    if (FluidCell* c = GetCell(x, y)) {
        // Only the standing pressure goes; fluid pouring through the cell is left.
        c->Pressure = 0.0f;
        c->Poke();
    }
}

void FluidSimulator::ClearAllFluid() {
    for (FluidCell& c : cells_) c.Pressure = c.FallingPressure = 0.0f;
}

bool FluidSimulator::AppoximatelyEqual(float a, float b) {
    const float d = a - b;
    // The plain comparison also covers equal infinities, whose difference is not a number.
    return a == b || (d > -0.0001f && d < 0.0001f);
}

// Marks runs of thick enough cells closed at both ends by a wall or the grid's edge. With walls at
// 0 and 4 and cells 1 to 3 thick, the run starts at 1 and is marked at 3; if 0 were open and not
// solid, no cell of it would be marked.
void FluidSimulator::CalculateSurfaces(int y) {
    for (int x = 0; x < Width; ++x) GetCell(x, y)->partOfCompleteSurface = false;
    int start = -1;
    for (int x = 0; x < Width; ++x) {
        FluidCell* c = GetCell(x, y);
        if (!c->PressureIsGreaterTheEqualViscosity) {
            start = -1;
            continue;
        }
        if (start < 0) {
            FluidCell* l = c->Left();
            if (l != nullptr && !l->isSolid) continue;  // open on the left: no wall to start at
            start = x;
        }
        FluidCell* r = c->Right();
        if (r == nullptr || r->isSolid) {
            for (int k = start; k <= x; ++k) GetCell(k, y)->partOfCompleteSurface = true;
            start = -1;
        }
    }
}

// Rows must be handled from the bottom up: drag and drain are read from the row below, so one pass
// carries them up a whole column. What holds for one cell of a connected run is then given to all
// of it.
void FluidSimulator::CalculateContigious(int y) {
    for (int x = 0; x < Width; ++x) {
        FluidCell* c = GetCell(x, y);
        c->isBeingDragged = c->hasSource = c->DrainDown = c->AtDrainLevel = false;
        c->AverageSurfacePressure = c->Pressure;
    }
    int x = 0;
    while (x < Width) {
        if (GetCell(x, y)->IsEmpty) {
            ++x;
            continue;
        }
        const int start = x;
        bool dragged = false, drains = false, drainLevel = false, fed = false;
        float lowest = 1e9f, highest = -1e9f;
        for (;;) {
            FluidCell* c = GetCell(x, y);
            FluidCell* down = c->Below();
            FluidCell* up = c->Above();
            if (down && ((!down->IsFull && down->FallingPressure != 0.0f) || down->isBeingDragged))
                dragged = true;
            if ((down && down->DrainDown) || c->isDrain) drains = true;
            // A drain with no draining cell below it is the lowest of its column, where fed water
            // is kept from draining away entirely.
            if (c->isDrain && (down == nullptr || !down->DrainDown)) drainLevel = true;
            if (c->FallingPressure > 0.0f || (up && up->FallingPressure > 0.0f)) fed = true;
            lowest = std::min(lowest, c->Pressure);
            highest = std::max(highest, c->Pressure);
            FluidCell* r = c->Right();
            if (r == nullptr || r->isSolid || r->IsEmpty) break;
            ++x;
        }
        for (int k = start; k <= x; ++k) {
            FluidCell* c = GetCell(k, y);
            FluidCell* down = c->Below();
            c->DrainDown = drains;
            c->AtDrainLevel = drainLevel && !(down && down->DrainDown);
            c->isBeingDragged = dragged;
            c->hasSource = fed;
            // The midpoint of the extremes, not the mean: pressures 0.2, 0.3 and 1.0 level towards
            // 0.6. Thinner cells keep their own pressure as the target.
            if (c->Pressure >= Viscosity)
                c->AverageSurfacePressure = lowest + (highest - lowest) / 2;
        }
        ++x;
    }
}

// Lets a row start to rise as a whole. Cells standing on a full, walled-in surface count as fed if
// one of their run is poured into or has a thick neighbour on solid ground. It has to follow
// CalculateContigious, which resets hasSource.
void FluidSimulator::CalculateAboveComplete(int y) {
    for (int x = 0; x < Width; ++x)
        if (GetCell(x, y)->FallingPressure > 0.0f) GetCell(x, y)->hasSource = true;
    const auto standsOnSurface = [](FluidCell* c) {
        FluidCell* down = c->Below();
        return c->BelowIsFull && down && down->partOfCompleteSurface && !c->isSolid;
    };
    int x = 0;
    while (x < Width) {
        if (!standsOnSurface(GetCell(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        bool flagged = false;
        for (;;) {
            FluidCell* c = GetCell(x, y);
            if (c->FallingPressure > 0.0f) flagged = true;
            for (FluidCell* side : {c->Left(), c->Right()})
                if (side && side->Pressure >= Viscosity && side->Below() && side->Below()->isSolid)
                    flagged = true;
            FluidCell* r = c->Right();
            FluidCell* down = c->Below();
            if (r == nullptr || !standsOnSurface(r) || !(down && down->IsFull)) break;
            ++x;
        }
        if (flagged)
            for (int k = start; k <= x; ++k)
                if (!GetCell(k, y)->partOfCompleteSurface) GetCell(k, y)->hasSource = true;
        ++x;
    }
}

void FluidSimulator::Update(float dt) {
    // Sources run for sleeping cells too, since this is what wakes them for the passes below.
    for (FluidCell& c : cells_) c.RunSource();
    for (FluidCell& c : cells_)
        if (!c.Asleep) c.UpdateIndepenedentStates();
    for (FluidCell& c : cells_)
        if (!c.Asleep) c.UpdateDependentStates();
    for (int y = 0; y < Height; ++y) CalculateSurfaces(y);
    for (int y = 0; y < Height; ++y) CalculateContigious(y);
    for (int y = 0; y < Height; ++y) CalculateAboveComplete(y);
    for (FluidCell& c : cells_)
        if (!c.Asleep) c.UpdateFalling(dt);
    for (FluidCell& c : cells_)
        if (!c.Asleep) c.Update(dt);
}

void FluidSimulator::UpdateDrawInfo() {
    const std::shared_ptr<const Picture> last = Published();
    auto next = std::make_shared<Picture>(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // A sleeping cell repeats its last picture, which also makes HasChanged false for it.
        DrawInfo d = cells_[i].Asleep ? (*last)[i] : cells_[i].GetDrawInfo();
        d.HasChanged = !(d == (*last)[i]);
        (*next)[i] = d;
    }
    // The swap is atomic and readers share ownership, so a picture still being drawn lives on
    // after it is replaced.
    std::atomic_store(&drawInfos_, std::shared_ptr<const Picture>(std::move(next)));
}

std::shared_ptr<const FluidSimulator::Picture> FluidSimulator::Published() const {
    return std::atomic_load(&drawInfos_);
}
