#pragma once
// A scene singleton found lazily: the first active T in the loaded scenes, cached
// until that component is destroyed. Access never creates a component.
//
//   class Registry : public SingletonMono<Registry> {
//       KAVOX_COMPONENT(Registry, SingletonMono<Registry>)
//   };
//
// The template itself is not in the type tables: a manager's base there is the
// behaviour. A subclass that overrides OnDestroy calls SingletonMono::OnDestroy.

#include "engine/engine.hpp"

template <class T>
class SingletonMono : public engine::Behaviour {
  public:
    using Super = engine::Behaviour;
    static const engine::TypeInfo& StaticType() { return engine::Behaviour::StaticType(); }

    // Null when the loaded scenes hold no active T.
    static T* Instance() {
        auto& slot = instance_.get();
        if (!slot) InitializeSingleton();
        return slot.get();
    }

    // Destroys the objects of every other active T, the last found first. True
    // when this component was one of them.
    bool DestroyDuplicates() {
        auto& engine = this->gameObject().engine();
        auto all = engine.template FindObjectsOfType<T>();
        bool destroyedSelf = false;
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            engine::Ref<T> entry(*it);
            if (!entry || entry.get() == Instance()) continue;
            if (static_cast<engine::Behaviour*>(entry.get()) == this) destroyedSelf = true;
            engine.Destroy(entry->gameObject());
        }
        return destroyedSelf;
    }

    void OnDestroy() override {
        auto& slot = instance_.get();
        if (slot.get() != nullptr && static_cast<engine::Behaviour*>(slot.get()) == this)
            slot = nullptr;
    }

  protected:
    SingletonMono() = default;
    SingletonMono(const SingletonMono& o) : engine::Behaviour(o) {}

  private:
    static void InitializeSingleton() {
        instance_.get() = engine::Engine::Current().template FindObjectOfType<T>();
    }
    static inline engine::EngineLocal<engine::Ref<T>> instance_;
};
