#pragma once
// Where an engine's renderers wait for the frame. Renderers whose box in the
// world changes only when their object moves or when they say so are kept by
// place in a grid of square cells, so a frame looks only at the cells its
// cameras see and a sprite far off screen costs it nothing. The others are asked
// every frame.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.hpp"

namespace engine {

class RenderComponent;

// A renderer as a list keeps it: with its world box and creation key beside it,
// so culling and ordering read no renderer.
struct ListedRenderer {
    RenderComponent* renderer;
    Rect box;
    std::uint64_t creationKey;
};

class RenderGrid;

// Renderers that each know their place in the list, so leaving takes no search.
// The list has no order: the last one takes the place of one that leaves.
class RendererList {
  public:
    RendererList() = default;
    RendererList(const RendererList&) = delete;
    RendererList& operator=(const RendererList&) = delete;

    void Add(RenderComponent& r, const Rect& box = {});
    // `r` must be in this list.
    void Remove(RenderComponent& r);
    // The grid this list is a cell of (or its list of large boxes), else null.
    RenderGrid* grid() const { return grid_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    RenderComponent& back() const { return *items_.back().renderer; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    friend class RenderGrid;
    std::vector<ListedRenderer> items_;
    RenderGrid* grid_ = nullptr;
    bool cell_ = false;  // a cell of the grid, at `x_`, `y_`
    std::int32_t x_ = 0, y_ = 0;
};

class RenderGrid {
  public:
    // World units a side; a level block is 16.
    static constexpr float kCellSize = 256.0f;

    RenderGrid() { large_.grid_ = this; }
    RenderGrid(const RenderGrid&) = delete;
    RenderGrid& operator=(const RenderGrid&) = delete;

    // Files a renderer (taken from the list it is in) by its world box. One
    // already filed whose box stays in its cell keeps its place there.
    void Place(RenderComponent& r, const Rect& box);
    // A filed renderer's box must be worked out again before the next frame: it
    // stays where it is filed until then.
    void Moved(RenderComponent& r);
    // Leaves the renderers to work out again (one that is disabled or destroyed).
    void Forget(RenderComponent& r);
    // Works out the boxes of the renderers that moved and files them.
    void PlaceMoved();

    // Calls f with every filed renderer whose box may touch `view`: those of the
    // cells around it, and those too large for a cell.
    template <class F>
    void ForEachNear(const Rect& view, F&& f) const {
        std::int32_t x0, y0, x1, y1;
        if (!CellRange(view, x0, y0, x1, y1)) return ForEach(f);
        for (const ListedRenderer& r : large_) f(r);
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                if (auto it = cells_.find(Key(x, y)); it != cells_.end())
                    for (const ListedRenderer& r : it->second) f(r);
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const ListedRenderer& r : large_) f(r);
        for (const auto& [key, cell] : cells_)
            for (const ListedRenderer& r : cell) f(r);
    }

  private:
    static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    // The cells whose renderers may touch `view` (a box is filed by its lower-left
    // corner and is at most a cell wide), or false when that is more cells than
    // the grid has.
    bool CellRange(const Rect& view, std::int32_t& x0, std::int32_t& y0, std::int32_t& x1,
                   std::int32_t& y1) const;
    // Node-based, so a cell's list keeps its address while others come and go.
    std::unordered_map<std::uint64_t, RendererList> cells_;
    RendererList large_;
    // Filed renderers whose box is to be worked out again, each knowing its place.
    std::vector<RenderComponent*> moved_;
};

}  // namespace engine
