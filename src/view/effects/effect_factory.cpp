#include "effects/effect_factory.hpp"

#include "core/pools/poolable_effect.hpp"

engine::Component* EffectFactory::InstantiateComponent(const engine::Component& original,
                                                       engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    if (dynamic_cast<const Effects::IPoolableEffect*>(&original)) {
        // The pool object is made when a scene has none, so a pooled template
        // always has its pool.
        auto& pools = Effects::EffectsControllerPool::GetOrCreate();
        return dynamic_cast<engine::Component*>(pools.Request(original, position, rotation));
    }
    return &engine::Instantiate(original, position, rotation);
}
