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
    RendererList* at = r.list_;
    // Most boxes that are worked out again are still in the cell they are filed
    // in, which says so without the cell's number being worked out.
    if (at && at->grid_ == this && at->cell_) {
        const float x0 = static_cast<float>(at->x_) * kCellSize;
        const float y0 = static_cast<float>(at->y_) * kCellSize;
        if (box.width <= kCellSize && box.height <= kCellSize && box.x >= x0 &&
            box.x < x0 + kCellSize && box.y >= y0 && box.y < y0 + kCellSize &&
            std::abs(box.x) < 1e9f && std::abs(box.y) < 1e9f) {
            at->items_[r.listedAt_].box = box;
            return;
        }
    }
    const bool fits = box.width <= kCellSize && box.height <= kCellSize && std::isfinite(box.x) &&
                      std::isfinite(box.y) && std::abs(box.x) < 1e9f && std::abs(box.y) < 1e9f;
    RendererList* into = &large_;
    std::int32_t x = 0, y = 0;
    if (fits) {
        x = static_cast<std::int32_t>(std::floor(box.x / kCellSize));
        y = static_cast<std::int32_t>(std::floor(box.y / kCellSize));
        into = nullptr;
    }
    // A renderer that stays in its cell (or among the large ones) only has its
    // box written again.
    if (at && at->grid_ == this && (into ? !at->cell_ : at->cell_ && at->x_ == x && at->y_ == y)) {
        at->items_[r.listedAt_].box = box;
        return;
    }
    if (at) at->Remove(r);
    if (!into) {
        auto [it, made] = cells_.try_emplace(Key(x, y));
        into = &it->second;
        if (made) {
            into->grid_ = this;
            into->cell_ = true;
            into->x_ = x;
            into->y_ = y;
        }
    }
    into->Add(r, box);
}

void RenderGrid::Moved(RenderComponent& r) {
    if (r.movedAt_ != RenderComponent::kNotMoved) return;
    r.movedAt_ = static_cast<std::uint32_t>(moved_.size());
    moved_.push_back(&r);
}

void RenderGrid::Forget(RenderComponent& r) {
    if (r.movedAt_ == RenderComponent::kNotMoved) return;
    RenderComponent* last = moved_.back();
    moved_[r.movedAt_] = last;
    last->movedAt_ = r.movedAt_;
    moved_.pop_back();
    r.movedAt_ = RenderComponent::kNotMoved;
}

void RenderGrid::PlaceMoved() {
    while (!moved_.empty()) {
        RenderComponent& r = *moved_.back();
        // Still listed as moved while its box is worked out, so a change it
        // makes to itself on the way adds nothing.
        const Rect box = r.UpdateWorldBox();
        Forget(r);
        Place(r, box);
    }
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
