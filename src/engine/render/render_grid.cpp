#include "engine/render/render_grid.hpp"

#include <cmath>

#include "engine/render/render_component.hpp"

namespace engine {

void RendererList::Add(RenderComponent& r, const Rect& box) {
    r.list_ = this;
    r.listedAt_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back({&r, box, r.creationKey_});
}

void RendererList::Remove(RenderComponent& r) {
    const ListedRenderer last = items_.back();
    items_[r.listedAt_] = last;
    last.renderer->listedAt_ = r.listedAt_;
    items_.pop_back();
    r.list_ = nullptr;
}

void RenderGrid::Place(RenderComponent& r, const Rect& box) {
    if (r.list_) r.list_->Remove(r);
    const bool fits = box.width <= kCellSize && box.height <= kCellSize && std::isfinite(box.x) &&
                      std::isfinite(box.y) && std::abs(box.x) < 1e9f && std::abs(box.y) < 1e9f;
    if (!fits) {
        large_.Add(r, box);
        return;
    }
    const auto x = static_cast<std::int32_t>(std::floor(box.x / kCellSize));
    const auto y = static_cast<std::int32_t>(std::floor(box.y / kCellSize));
    cells_[Key(x, y)].Add(r, box);
}

bool RenderGrid::CellRange(const Rect& view, std::int32_t& x0, std::int32_t& y0, std::int32_t& x1,
                           std::int32_t& y1) const {
    const double fx0 = std::floor((static_cast<double>(view.xMin()) - kCellSize) / kCellSize);
    const double fy0 = std::floor((static_cast<double>(view.yMin()) - kCellSize) / kCellSize);
    const double fx1 = std::floor(static_cast<double>(view.xMax()) / kCellSize);
    const double fy1 = std::floor(static_cast<double>(view.yMax()) / kCellSize);
    const double cells = (fx1 - fx0 + 1.0) * (fy1 - fy0 + 1.0);
    // Also false for a view that is not finite (the comparison fails).
    if (!(cells <= static_cast<double>(cells_.size()))) return false;
    x0 = static_cast<std::int32_t>(fx0);
    y0 = static_cast<std::int32_t>(fy0);
    x1 = static_cast<std::int32_t>(fx1);
    y1 = static_cast<std::int32_t>(fy1);
    return true;
}

}  // namespace engine
