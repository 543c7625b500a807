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
};
