#pragma once
// The elite big guy: alerted, he runs three times as fast, leaps at his target
// and crushes what he lands on, and his gun is a slow cannon. A hard landing
// leaves him crouched for four frames while his brain waits.

#include "enemies/mook_big_guy.hpp"

class MookBigGuyElite : public MookBigGuy {
    KAVOX_COMPONENT(MookBigGuyElite, MookBigGuy)

  public:
    MookBigGuyElite();

    float runSpeedMultiplier = 3.0f;
    // Frames left of the crouch after a landing.
    int getUpFrames = 0;
    // Set by his own jump, cleared by his next landing faster than 100.
    bool hasJumped = false;

    float GetSpeed() override;
    void Jump(bool wallJump) override;
    void AnimateJumping() override;
    void ChangeFrame() override;
    void FallDamage(float landingYI) override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;

  private:
    bool BrainAlerted() const;
    // The landing's crush: units thrown around him, a crouch and a wait.
    void LandingBlast(int damage, float force, float lift);
};
