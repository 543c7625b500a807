#pragma once
// The ring shown for a moment around an explosion to mark its reach: the ring of
// the sheet that matches the range, shown after a tiny delay, grown from nothing.

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"

class ExplosionRangePop : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(ExplosionRangePop, engine::Behaviour)

  public:
    ExplosionRangePop() = default;
    engine::Ref<engine::SpriteSM> sprite;
    float range = 24.0f;
    float delayBeforeDisappear = 0.025f;
    float delayBeforeAppear = 0.0233f;
    bool grow = true;
    float _curDisappearDelay = 0.0f, _curAppearDelay = 0.0f;
    float totalLife = 0.0f;

    void Setup(float range_) { range = range_; }

    void EffectResurrect() override { Reset(); }
    void EffectDie() override;
    void EffectFirstUpdate() override;

    void Awake() override { Reset(); }
    void Start() override { EffectFirstUpdate(); }
    void Update() override;

  private:
    void Reset();
};
