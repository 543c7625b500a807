#include "engine/render/render_component.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

KAVOX_REGISTER(RenderComponent) {}

namespace {
std::uint64_t ComputeKey(const RenderComponent& self);
}

RenderRegistry& RenderRegistry::Of(Engine& engine) {
    static const std::size_t index = detail::NextEngineLocalIndex();
    return engine.Local<RenderRegistry>(index);
}

RenderComponent::RenderComponent(const RenderComponent& o)
    : Behaviour(o),
      sharedMaterial_(o.sharedMaterial_),
      ownMaterial_(o.ownMaterial_ ? std::make_shared<Material>(*o.ownMaterial_) : nullptr),
      sortingLayer_(o.sortingLayer_),
      sortingOrder_(o.sortingOrder_) {}

RenderComponent::~RenderComponent() {
    if (registered_) std::erase(RenderRegistry::Of(gameObject().engine()).renderers, this);
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownMaterial_.reset();
}

Material& RenderComponent::material() {
    if (!ownMaterial_) {
        ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                       : std::make_shared<Material>();
        ownMaterial_->SetName(ownMaterial_->name() + " (Instance)");
    }
    return *ownMaterial_;
}

void RenderComponent::OnEnable() {
    if (registered_) return;
    RenderRegistry::Of(gameObject().engine()).renderers.push_back(this);
    registered_ = true;
    creationKey_ = ComputeKey(*this);
}

void RenderComponent::OnDisable() {
    if (!registered_) return;
    auto& list = RenderRegistry::Of(gameObject().engine()).renderers;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    registered_ = false;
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
