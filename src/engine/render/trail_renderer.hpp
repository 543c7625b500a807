#pragma once
// A trail behind a moving object: it remembers where the object was (where it
// started, then a point each time it has moved `minVertexDistance` since the last
// one), forgets points older
// than `time` seconds, and draws a ribbon through them (and the object's current
// place) whose width and colour go from the start values at the newest end to
// the end values at the oldest.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

class TrailRenderer : public RenderComponent {
    KAVOX_COMPONENT(TrailRenderer, RenderComponent)

  public:
    TrailRenderer() = default;

    float time = 1.0f;  // seconds a point lasts
    float startWidth = 1.0f, endWidth = 0.0f;
    Color startColor = Color::white(), endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Points remembered now.
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).p; }
    // Forgets every point; the next one is taken where the object is then.
    void Clear();

    void Collect(DrawList& list) override;

  protected:
    void LateUpdate() override;

  private:
    struct Point {
        Vector3 p;
        double born;
    };
    std::vector<Point> points_;  // oldest first
    Vector3 lastSample_;
    bool sampled_ = false;
};

}  // namespace engine
