#pragma once
// A scene singleton that is a network object (the helicopter, the hero select,
// the join screen, the statistics). Found lazily: the first live T, cached until
// it goes. Destroying it records nothing and tells no peer: a singleton goes with
// its scene, and each peer's scene has its own.
//
//   class StatisticsController : public SingletonNetObj<StatisticsController> {
//       KAVOX_COMPONENT(StatisticsController, SingletonNetObj<StatisticsController>)
//   };

#include "engine/engine.hpp"
#include "net/network_object.hpp"

template <class T>
class SingletonNetObj : public NetworkObject {
  public:
    // The type tables see the network object as the base.
    using Super = NetworkObject;
    static const engine::TypeInfo& StaticType() { return NetworkObject::StaticType(); }

    // Null when no live T is loaded.
    static T* Instance() {
        auto& slot = instance_.get();
        if (!slot) slot = engine::Engine::Current().template FindObjectOfType<T>();
        return slot.get();
    }

    // Destroys the scene object of every other live T at once, the last found
    // first; this one's own object, whose code is running, goes at the frame's end.
    void DestroyDuplicates() {
        auto& engine = engine::Engine::Current();
        T* keep = Instance();
        auto all = engine.template FindObjectsOfType<T>();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            engine::Ref<T> entry(*it);
            if (!entry || entry.get() == keep) continue;
            if (static_cast<NetworkObject*>(entry.get()) == this)
                engine.Destroy(entry->gameObject());
            else
                engine.DestroyImmediate(entry->gameObject());
        }
    }

    // Clears the instance; none of the network object's destruction sync.
    void OnDestroy() override {
        auto& slot = instance_.get();
        if (slot.get() != nullptr && static_cast<NetworkObject*>(slot.get()) == this)
            slot = nullptr;
    }

  protected:
    SingletonNetObj() = default;
    SingletonNetObj(const SingletonNetObj& o) : NetworkObject(o) {}

  private:
    static inline engine::EngineLocal<engine::Ref<T>> instance_;
};
