#pragma once
// The effects' side of the lightning heroes' looks (feedback/lightning_feedback.hpp),
// installed with the effects controller.

#include "feedback/lightning_feedback.hpp"

class LightningEffects final : public LightningFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static LightningEffects& Shared();

    void LightningBolt(engine::GameObject& attacker, engine::Vector3 start,
                       engine::Vector3 end) override;
    void LightningScreenFlash(float strength) override;
};
