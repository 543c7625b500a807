#pragma once
// The xenomorph: the large climbing alien. It runs on floors, walls and
// ceilings, claws what is in front of it, cannot be picked up and thrown, and
// may carry a brain box that keeps it on the soldiers' side (-1); when a level
// trigger makes it drop the box it turns wild (-2), hostile to everyone. It can
// also grow out of a chest.

#include "enemies/aliens/alien_climber.hpp"

class Shrapnel;

// The box a xenomorph throws off as it goes wild: a piece each peer makes of
// its own.
inline constexpr const char* kBrainBoxShrapnel = "Alien Brain Box";

class AlienXenomorph : public AlienClimber {
    KAVOX_COMPONENT(AlienXenomorph, AlienClimber)

  public:
    static constexpr int kClawDamage = 6;

    int growingFrames = 0;
    bool hasBrainBox = false;
    // The box thrown off when it drops (none: nothing is thrown).
    engine::Ref<Shrapnel> brainBoxShrapnelPrefab;
    // The sheet without the box.
    std::string noBrainBoxSheet = "xenomorph_wild";
    // Claws that reached something (every peer counts its own).
    int clawsLanded = 0;

    // A trigger's command: the box is thrown up off its head and it goes wild
    // (once).
    void DropBrainBox();
    // Every peer, from the alien's owner (the host that made it): it grows
    // out of the chest it burst from, a fixed delay after the owner sent it,
    // on the owner's clock (offline at once), so its brain's queue changes
    // on one frame on every peer.
    void GrowFromChestBurster();
    // Whether a growth is asked for and waits for its moment.
    bool GrowthWaits() const { return growth_.waiting; }

    void Death(float xI_, float yI_, const DamageObject* damage) override;
    bool CanBeThrown() override { return false; }
    void Start() override;
    void Update() override;
    void PlaySpecialSound(float volume) override;
    void PlayPanicSound() override;
    void PlayGreetingSound() override;
    void PlayConfusedSound() override;
    void AnimateIdle() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualIdleDuckingFrames() override;
    void AnimateActualNewRunningFrames() override;
    void AnimateActualUnawareRunningFrames() override;
    void PlayJumpSound() override;
    void IncreaseFrame() override;
    void RunFiring() override;
    void PlayHitSound(float v) override;
    void SetBackFlyingFrame(float xF, float yF) override;
    MookType GetMookType() override { return MookType::Dog; }

  private:
    void StartDueGrowth();
    decision_time::Pending growth_;
};
