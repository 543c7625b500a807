#pragma once
// The enemy soldier: a character on the shared controller, driven by the brain
// beside it (its `enemyAI`). It fires the same shots as a hero through the
// controller, and dies, gibs and is credited through the controller's damage.
// What the soldier adds: blindness, the brain's say over its buttons, and the
// voice hooks the brain calls (the voices come with the unit sounds).

#include "units/character_controller.hpp"

class Mook : public TestMarvadiAnim {
    KAVOX_COMPONENT(Mook, TestMarvadiAnim)

  public:
    float blindTime = 0.0f;
    bool canSpeak = true, canLaugh = true;

    bool IsBlind() override { return blindTime > 0.0f; }
    // The soldier asks its brain for its buttons, except while the editor edits
    // or while it lies fallen.
    void GetEnemyMovement() override;
    void Update() override;

    virtual bool UsingJetpack() const { return false; }
    bool CanSpeak() const { return canSpeak && health > 0; }
    // Voices.
    virtual void PlaySpecialSound(float) {}
    virtual void PlayPanicSound() {}
    virtual void PlayGreetingSound() {}
    virtual void PlayLaughterSound() {}
    virtual void PlayConfusedSound() {}
    virtual void PlayAttractedSound() {}
    virtual void PerformHearSoundAnimation() {}
};
