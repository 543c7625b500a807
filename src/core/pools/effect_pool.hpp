#pragma once
// One pool per effect template: the effects in use and a bank of parked ones,
// taken last in, first out. An effect's PoolIndex is its place in the list in
// use, so giving one back costs a swap with the last. Neither list has a limit:
// a pool grows to the most of its effects that were alive at once.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"

namespace Effects {

class EffectPool {
  public:
    static constexpr int InitialListSize = 20;

    // `bankRoot`: the parent of parked effects, or null for none (then every new
    // effect survives scene loads). `original`: the template component.
    EffectPool(engine::GameObject* bankRoot, const engine::Component& original);

    // A new or recycled copy of the template at the pose.
    IPoolableEffect* Request(const engine::Component& original, engine::Vector3 position,
                             engine::Quaternion rotation);
    void Return(IPoolableEffect& effect);
    void ReturnAll();
    void DestroyAll();

    int AliveCount() const { return static_cast<int>(alive_.size()); }
    int AliveAndBankCount() const { return static_cast<int>(alive_.size() + bank_.size()); }
    int Count() const { return count_; }
    // The component of an effect in use, or of a banked one (null once gone).
    engine::Component* AliveAt(int index) const { return alive_.at(index).component.get(); }

  private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IPoolableEffect* effect = nullptr;
        IPoolableEffect* get() const { return component ? effect : nullptr; }
    };
    static void RemoveFromListAtIndex(std::vector<Entry>& list, int index);

    int originalLayer_ = 0;
    int count_ = 0;
    engine::Ref<engine::Transform> bankRoot_;
    std::vector<Entry> alive_;
    std::vector<Entry> bank_;
};

}  // namespace Effects
