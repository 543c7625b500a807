#pragma once
// Singletons that register themselves when they wake. A second one logs a warning
// and destroys its own object; the first stays registered.
//
//   class LanguageManager : public Corvane::Singleton<LanguageManager> {
//       KAVOX_COMPONENT(LanguageManager, Corvane::Singleton<LanguageManager>)
//   };
//
// Subclasses that override Awake or OnDestroy call the base step.

#include <string>

#include "engine/engine.hpp"

namespace Corvane {

template <class T>
class Singleton : public engine::Behaviour {
  public:
    using Super = engine::Behaviour;
    static const engine::TypeInfo& StaticType() { return engine::Behaviour::StaticType(); }

    // Null until a T has woken; never searches the scene.
    static T* Instance() { return instance_.get().get(); }
    static bool InstanceExists() { return Instance() != nullptr; }
    static bool TryGetInstance(T*& result) {
        result = Instance();
        return result != nullptr;
    }

  protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::Behaviour(o) {}

    static void SetInstance(T* value) { instance_.get() = value; }

    void Awake() override {
        if (InstanceExists()) {
            engine::Console::LogWarning("Trying to create a second instance of " +
                                        T::StaticType().name());
            gameObject().engine().Destroy(gameObject());
            return;
        }
        SetInstance(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (Instance() != nullptr && static_cast<engine::Behaviour*>(Instance()) == this)
            SetInstance(nullptr);
    }

  private:
    static inline engine::EngineLocal<engine::Ref<T>> instance_;
};

// A Singleton whose object survives scene loads.
template <class T>
class PersistentSingleton : public Singleton<T> {
  public:
    using Super = engine::Behaviour;
    static const engine::TypeInfo& StaticType() { return engine::Behaviour::StaticType(); }

  protected:
    PersistentSingleton() = default;
    PersistentSingleton(const PersistentSingleton& o) : Singleton<T>(o) {}

    void Awake() override {
        Singleton<T>::Awake();
        // A duplicate is marked too; its destruction at the end of the frame stands.
        this->gameObject().engine().DontDestroyOnLoad(
            this->gameObject().transform().root().gameObject());
    }
};

}  // namespace Corvane

namespace ZombieDetecter {

// Marks its object to survive scene loads when it starts.
class PersistentObject : public engine::Behaviour {
    KAVOX_COMPONENT(PersistentObject, engine::Behaviour)

  public:
    void Start() override;
};

}  // namespace ZombieDetecter
