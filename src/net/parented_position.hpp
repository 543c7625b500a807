#pragma once
// A world position that can follow a parent transform through a local offset.

#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

struct ParentedPosition {
    float localX = 0.0f;
    float localY = 0.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;
    engine::Ref<engine::Transform> parent;

    ParentedPosition() = default;
    ParentedPosition(float localX_, float localY_, float worldX_, float worldY_,
                     engine::Transform* parent_)
        : localX(localX_), localY(localY_), worldX(worldX_), worldY(worldY_), parent(parent_) {}

    // A world position, kept as an offset from `parent_` when one is given.
    static ParentedPosition FromWorld(float worldX_, float worldY_, engine::Transform* parent_) {
        if (!parent_) return ParentedPosition(worldX_, worldY_, worldX_, worldY_, nullptr);
        engine::Vector3 p = parent_->position();
        return ParentedPosition(worldX_ - p.x, worldY_ - p.y, worldX_, worldY_, parent_);
    }
    float WorldX() const { return parent ? parent->position().x + localX : worldX; }
    float WorldY() const { return parent ? parent->position().y + localY : worldY; }
    // Blends the world positions; the parent is the nearer state's.
    static ParentedPosition Lerp(const ParentedPosition& from, const ParentedPosition& to,
                                 float t) {
        float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        float x = from.WorldX() + (to.WorldX() - from.WorldX()) * c;
        float y = from.WorldY() + (to.WorldY() - from.WorldY()) * c;
        return FromWorld(x, y, t > 0.5f ? to.parent.get() : from.parent.get());
    }
};
