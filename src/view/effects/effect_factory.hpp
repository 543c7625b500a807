#pragma once
// The one road by which effects enter the scene. A template whose component
// implements the pooled-effect contract comes from its own pool; any other is
// copied anew and removes itself by its own means. A template is a component on
// a template object; the copy's matching component is what comes back.

#include "effects/pools/effects_controller_pool.hpp"
#include "engine/engine.hpp"

struct EffectFactory {
    // The new or recycled copy, or null for no template.
    template <class T>
    static T* InstantiateEffect(const T* original, engine::Vector3 position,
                                engine::Quaternion rotation = {}) {
        if (!original) return nullptr;
        return dynamic_cast<T*>(InstantiateComponent(*original, position, rotation));
    }
    template <class T>
    static T* InstantiateEffect(const engine::Ref<T>& original, engine::Vector3 position,
                                engine::Quaternion rotation = {}) {
        return InstantiateEffect(original.get(), position, rotation);
    }
    template <class T>
    static T* InstantiateEffect(const engine::Ref<T>& original) {
        return InstantiateEffect(original.get(), {}, {});
    }

    static engine::Component* InstantiateComponent(const engine::Component& original,
                                                   engine::Vector3 position,
                                                   engine::Quaternion rotation);
};
