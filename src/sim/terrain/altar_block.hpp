#pragma once
// The altar: a big block that drinks blood. Every blood hit that lands on it
// fills it a little and runs a drip into it; a skull on the altar shows how full
// it is once the drips end. Full (40 hits), it rises through its animation with
// a small shake at each step, shakes the camera hard once and fires its own
// level trigger, then swings between its last four pictures for as long as it
// stands.
//
// Blood comes from each peer's own effects, so the peers would count different
// hits: the host counts and tells the others how full the altar is
// (`SetBloodAmount`); the others still mark the block with their own blood. The
// trigger's actions come with the altar's record in the level; the trigger is
// registered with the level's trigger runtime, which fires it on the host's word,
// and never written into the level's own trigger list.

#include <memory>
#include <string>
#include <vector>

#include "terrain/simple_blocks.hpp"

class Trigger;
class TriggerInfo;

class AltarBase : public BigBlock {
    KAVOX_COMPONENT(AltarBase, BigBlock)

  public:
    // The trigger record with its actions (from the altar's record in the level).
    std::shared_ptr<TriggerInfo> triggerInfo;
    // The live trigger once registered.
    std::shared_ptr<::Trigger> trigger;
    int bloodAmount = 0;
    int bloodAmountRequiredToTrigger = 40;
    bool hasResetTrigger = false;
    // The skull showing the fill: cells 0 to 13, 32 pixels apart in one row.
    engine::Ref<engine::SpriteSM> skullSprite;
    // How long a drip runs into the altar before it is gone.
    float dripDuration = 0.5f;
    // The drips still running, oldest first, each on its own clock: time left,
    // and the fill to show when each ends.
    std::vector<float> bloodAnimations;
    std::vector<float> bloodProgressAfterAnimation;
    bool haveTriggered = false;
    float animDelay = 0.0f;
    int baseFrame = 0, headFrame = 0;
    bool ping = false;
    // The picture of the drip, shown while one runs.
    engine::Ref<engine::GameObject> dripObject;
    std::string dripSound = "altar_drip", triggerSound = "altar_rise";

    float TriggerProgress() const;
    bool IsFull() const { return TriggerProgress() >= 1.0f; }

    void FirstFrame() override;
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void Bloody(DirectionEnum direction, BloodColor color, bool fully) override;
    using Block::Bloody;

    // From the host: the altar holds `amount` blood hits. Each new hit runs a
    // drip; fewer than this peer has, or more than fill it, change nothing
    // beyond the full altar.
    void SetBloodAmount(int amount);
    void Trigger();
    void SetProgressSprite(float headAmount);

  private:
    void AddBloodHit();
    void RegisterTrigger();
    void StepFullAnimation();
    void ShowBaseFrame(float x, float y);
};
