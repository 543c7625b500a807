/*
 * Handles what renderers have in common: their material, their place in the engine's registry and
 * the sorting data on their draw items. Enabling a renderer computes its creation key and lists
 * it, while disabling or destroying it takes it out again. The list it is in may have a grid,
 * which is told when the renderer's box changes or it leaves.
 */
#include "engine/render/render_component.hpp"

#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

KAVOX_REGISTER(RenderComponent) {}

namespace {
std::uint64_t ComputeKey(const RenderComponent& self);
}

RenderRegistry& RenderRegistry::Of(Engine& engine) {
    // The index is drawn once and reused for every engine, so each finds its own registry under
    // the same number.
    static const std::size_t index = detail::NextEngineLocalIndex();
    return engine.Local<RenderRegistry>(index);
}

// A shared material stays shared with the copy, but an own material is duplicated so that changing
// one renderer leaves the other alone. List membership and creation key are not carried over.
RenderComponent::RenderComponent(const RenderComponent& o)
    : Behaviour(o),
      sharedMaterial_(o.sharedMaterial_),
      ownMaterial_(o.ownMaterial_ ? std::make_shared<Material>(*o.ownMaterial_) : nullptr),
      sortingLayer_(o.sortingLayer_),
      sortingOrder_(o.sortingOrder_),
      fixedBox_(o.fixedBox_) {
    kind_ |= kRendererKind;  // a copy is a new object, which starts without kinds
}

RenderComponent::~RenderComponent() {
    Unlist();
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    // Drops the private copy, so the next material() call starts again from the new shared one.
    ownMaterial_.reset();
}

Material& RenderComponent::material() {
    // The copy is made on the first call only; "Material" becomes "Material (Instance)", and later
    // calls return the same object.
    if (!ownMaterial_) {
        ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                       : std::make_shared<Material>();
        ownMaterial_->SetName(ownMaterial_->name() + " (Instance)");
    }
    return *ownMaterial_;
}

void RenderComponent::OnEnable() {
    // Already listed, so a repeated enable does not add it twice.
    if (list_) return;
    auto& reg = RenderRegistry::Of(gameObject().engine());
    creationKey_ = ComputeKey(*this);
    (fixedBox_ ? reg.unplaced : reg.renderers).Add(*this);
}

void RenderComponent::OnDisable() {
    Unlist();
}

void RenderComponent::Unlist() {
    if (!list_) return;
    // The grid is reached through list_, so it is told before the renderer leaves the list.
    if (RenderGrid* grid = list_->grid()) grid->Forget(*this);
    list_->Remove(*this);
}

// A filed renderer stays in its cell until the renderer works its box out; one
// not yet filed (new, in the registry's `unplaced`) is worked out anyway.
void RenderComponent::BoxChanged() {
    if (!list_ || !fixedBox_) return;
    if (RenderGrid* grid = list_->grid()) grid->Moved(*this);
}

void RenderComponent::Place(RenderGrid& grid) {
    grid.Place(*this, UpdateWorldBox());
}

std::uint64_t RenderComponent::creationKey() const {
    return creationKey_;
}

namespace {
std::uint64_t ComputeKey(const RenderComponent& self) {
    const GameObject& go = self.gameObject();
    std::uint64_t index = 0;
    for (const auto& c : go.components()) {
        if (c.get() == &self) break;
        ++index;
    }
    // Object order sits above the component's index: order 5 and index 2 give 5 * 256 + 2 = 1282.
    // The mask keeps the index out of the object's bits.
    return (go.creationOrder() << 8) | (index & 0xFF);
}
}  // namespace

void RenderComponent::Stamp(DrawItem& item, float z) const {
    item.sortingLayer = sortingLayer_;
    item.sortingOrder = sortingOrder_;
    item.z = z;
    item.creationOrder = creationKey();
    item.objectLayer = gameObject().layer();
}

}  // namespace engine
