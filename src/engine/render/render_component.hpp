#pragma once
// The base of everything that draws: a material (shared until the component asks
// for its own), a sorting layer and order, and the geometry it adds to the frame.

#include <memory>

#include "engine/object/component.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"

namespace engine {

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

  protected:
    RenderComponent() = default;
    RenderComponent(const RenderComponent& o);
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
    // Leaves the engine's list of enabled renderers.
    void Unlist();
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool registered_ = false;
    std::uint32_t listedAt_ = 0;  // place in the list while registered
    std::uint64_t creationKey_ = 0;
};

}  // namespace engine
