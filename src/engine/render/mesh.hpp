#pragma once
// Meshes built in code: vertices, colours, texture coordinates and triangles, and
// the component that draws one with a material. A line renderer builds its strip
// of quads the same way.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;  // white when shorter than vertices
    std::vector<Vector2> uv;      // (0, 0) when shorter; v counts down from the image's top
    std::vector<int> triangles;   // three vertex indices each

    void Clear() {
        vertices.clear();
        colors.clear();
        uv.clear();
        triangles.clear();
    }
    // Raises std::out_of_range when a triangle names a vertex that is not there.
    void Validate() const;
};

class MeshRenderer : public RenderComponent {
    KAVOX_COMPONENT(MeshRenderer, RenderComponent)

  public:
    MeshRenderer() = default;
    // Meshes are shared between copies, as templates share theirs.
    std::shared_ptr<Mesh> mesh;
    void Collect(DrawList& list) override;
};

class LineRenderer : public RenderComponent {
    KAVOX_COMPONENT(LineRenderer, RenderComponent)

  public:
    LineRenderer() = default;

    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    // In world space, or in the object's space when false.
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // The strip as a mesh in world space: two vertices per point, widths and
    // colours blended along the line's length.
    Mesh BuildMesh() const;
    void Collect(DrawList& list) override;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
