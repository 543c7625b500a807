/*
 * Keeps one pool for each effect template and routes requests to it, building the pool when its
 * template is first asked for. The vector owns the pools and the map only points at them, so
 * teardown clears both together.
 */
#include "effects/pools/effects_controller_pool.hpp"

#include "effects/effects_feedback.hpp"

KAVOX_REGISTER(Effects::EffectsControllerPool) {}

namespace Effects {

EffectsControllerPool& EffectsControllerPool::GetOrCreate() {
    if (EffectsControllerPool* p = Instance()) return *p;
    auto& go = engine::Engine::Current().CreateObject("Effects Controller Pool");
    return go.AddComponent<EffectsControllerPool>();
}

void EffectsControllerPool::Awake() {
    // A duplicate leaves here, before it can be kept across loads or install the feedback.
    if (DestroyDuplicates()) return;
    gameObject().engine().DontDestroyOnLoad(gameObject());
    // The pools outlive the levels' effects controllers: the map hands its pooled
    // effects back through the effect feedback whenever there are pools.
    EffectFeedback::Install(&EffectsFeedback::Shared());
}

engine::Object* EffectsControllerPool::Request(const engine::Component& original,
                                               engine::Vector3 position,
                                               engine::Quaternion rotation) {
    EffectPool* pool = PoolOf(original);
    if (!pool) {
        pools_.push_back(std::make_unique<EffectPool>(bankParent.get(), original));
        pool = pools_.back().get();
        // Keyed by the template's address, so equal templates at different addresses get separate
        // pools. The raw pointer survives growth of the vector, which moves the unique_ptr but not
        // the pool.
        byTemplate_[&original] = pool;
    }
    IPoolableEffect* effect = pool->Request(original, position, rotation);
    // Casts across from the effect interface to the engine object; callers must expect null.
    return effect ? dynamic_cast<engine::Object*>(effect) : nullptr;
}

EffectPool* EffectsControllerPool::PoolOf(const engine::Component& original) const {
    auto it = byTemplate_.find(&original);
    return it == byTemplate_.end() ? nullptr : it->second;
}

void EffectsControllerPool::ReturnAllPooledObjects() {
    for (auto& pool : pools_) pool->ReturnAll();
}

void EffectsControllerPool::DestroyAllPooledObjects() {
    for (auto& pool : pools_) pool->DestroyAll();
}

void EffectsControllerPool::OnDestroy() {
    // Runs before the clears, while the pools can still be reached.
    DestroyAllPooledObjects();
    pools_.clear();
    byTemplate_.clear();
    SingletonMono<EffectsControllerPool>::OnDestroy();
}

}  // namespace Effects
