#pragma once
// The object that keeps every effect pool, one per template, for the life of the
// game: it survives scene loads, so banks carry over from level to level. When a
// level's map goes, every effect in use returns to its bank.

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/pools/effect_pool.hpp"
#include "core/singletons/singleton_mono.hpp"

namespace Effects {

class EffectsControllerPool : public SingletonMono<EffectsControllerPool> {
    KAVOX_COMPONENT(EffectsControllerPool, SingletonMono<EffectsControllerPool>)

  public:
    EffectsControllerPool() = default;
    EffectsControllerPool(const EffectsControllerPool& o)
        : SingletonMono<EffectsControllerPool>(o), bankParent(o.bankParent) {}

    // The parent of parked effects (none: every new effect survives scene loads).
    engine::Ref<engine::GameObject> bankParent;

    // The scene's pool object, made (and kept across scene loads) when there is none.
    static EffectsControllerPool& GetOrCreate();

    engine::Object* Request(const engine::Component& original, engine::Vector3 position,
                            engine::Quaternion rotation);
    void ReturnAllPooledObjects();
    void DestroyAllPooledObjects();
    // The pool of a template, or null before its first request.
    EffectPool* PoolOf(const engine::Component& original) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    // Pools in the order their templates were first asked for.
    std::vector<std::unique_ptr<EffectPool>> pools_;
    std::unordered_map<const engine::Component*, EffectPool*> byTemplate_;
};

}  // namespace Effects
