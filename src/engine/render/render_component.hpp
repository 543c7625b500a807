#pragma once
// The base of everything that draws: a material (shared until the component asks
// for its own), a sorting layer and order, and the geometry it adds to the frame.

#include <memory>

#include "engine/math/rect.hpp"

#include "engine/object/component.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"

namespace engine {

class RendererList;
class RenderGrid;

class RenderComponent : public Behaviour {
    KAVOX_TYPE(RenderComponent, Behaviour)

  public:
    ~RenderComponent() override;
    const TypeInfo& GetType() const override { return StaticType(); }

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: a copy of the shared one made on first use.
    Material& material();

    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Adds this frame's geometry. Called once a frame while enabled.
    virtual void Collect(DrawList& list) = 0;

    // The sort key that keeps equal items in the order their renderers were made
    // (worked out when the renderer is enabled).
    std::uint64_t creationKey() const;

    // The box moved or changed: it is worked out again before the next frame.
    void BoxChanged();

  protected:
    RenderComponent() { kind_ |= kRendererKind; }
    RenderComponent(const RenderComponent& o);
    // Kinds whose geometry changes only when their object moves or when they
    // call BoxChanged say so in their constructor; they are drawn only when a
    // camera sees their box.
    void SetFixedBox() { fixedBox_ = true; }
    // Works the world box out again, with whatever the kind keeps of its world
    // geometry; called before the frame after it was enabled, moved or changed.
    virtual Rect UpdateWorldBox() { return {}; }
    void OnEnable() override;
    void OnDisable() override;
    // The material Collect draws with (own if made, else shared; may be null).
    const Material* drawMaterial() const {
        return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
    }
    // Fills the sorting fields of an item this renderer added.
    void Stamp(DrawItem& item, float z) const;

  private:
    friend class Renderer;
    friend class RendererList;
    friend class RenderGrid;
    // Leaves the engine's lists of enabled renderers.
    void Unlist();
    // Works the box out and files it by place (from the renderer's frame).
    void Place(RenderGrid& grid);
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    RendererList* list_ = nullptr;  // the engine's list it is in while enabled
    std::uint32_t listedAt_ = 0;    // its place in that list
    // Its place among the grid's renderers to work out again, if it is there.
    static constexpr std::uint32_t kNotMoved = ~0u;
    std::uint32_t movedAt_ = kNotMoved;
    bool fixedBox_ = false;
    std::uint64_t creationKey_ = 0;
};

}  // namespace engine
