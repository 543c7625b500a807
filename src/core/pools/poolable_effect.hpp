#pragma once
// The contract of every recycled effect. An effect that implements it is taken
// from its template's pool (effect_pool.hpp) instead of being made anew, and goes
// back to the pool when it ends (EffectDie). Implementers derive from
// PoolableEffect, which keeps the three pieces of bookkeeping, and write the three
// operations:
//   EffectResurrect    resets the run state when the effect is taken from the bank
//   EffectDie          ends the effect: ReturnToPool, else destroy its own object
//   EffectFirstUpdate  one-time set-up on the first update of a pooled effect
// and begin their per-frame step with FirstUpdateFromPool.

namespace engine {
class GameObject;
}

namespace Effects {

class EffectPool;

class IPoolableEffect {
  public:
    virtual ~IPoolableEffect() = default;
    virtual bool DoneFirstUpdate() const = 0;
    virtual void SetDoneFirstUpdate(bool value) = 0;
    // The index in the pool's list of effects in use; -1 while banked.
    virtual int PoolIndex() const = 0;
    virtual void SetPoolIndex(int value) = 0;
    // The pool that made the effect (kept while banked); null when made plainly.
    virtual EffectPool* ParentPool() const = 0;
    virtual void SetParentPool(EffectPool* pool) = 0;
    virtual void EffectResurrect() = 0;
    virtual void EffectDie() = 0;
    virtual void EffectFirstUpdate() = 0;
};

class PoolableEffect : public IPoolableEffect {
  public:
    bool DoneFirstUpdate() const override { return doneFirstUpdate_; }
    void SetDoneFirstUpdate(bool value) override { doneFirstUpdate_ = value; }
    int PoolIndex() const override { return poolIndex_; }
    void SetPoolIndex(int value) override { poolIndex_ = value; }
    EffectPool* ParentPool() const override { return parentPool_; }
    void SetParentPool(EffectPool* pool) override { parentPool_ = pool; }

  private:
    bool doneFirstUpdate_ = false;
    int poolIndex_ = 0;
    EffectPool* parentPool_ = nullptr;
};

// Operations on the contract.
struct IPoolableEffectExtensions {
    static void ResurrectForPool(IPoolableEffect& effect, EffectPool* pool);
    static void FirstUpdateFromPool(IPoolableEffect& effect);
    // False when the effect has no pool: the caller then disposes of it itself.
    static bool ReturnToPool(IPoolableEffect& effect);
    // The effect's scene object; null when it is no engine component or its object is gone.
    static engine::GameObject* GetGameObject(IPoolableEffect& effect);
    // EffectDie's usual body: back to the pool, or the object destroyed.
    static void ReturnOrDestroy(IPoolableEffect& effect);
};

}  // namespace Effects
