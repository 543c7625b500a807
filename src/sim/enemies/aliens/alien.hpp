#pragma once
// The common base of the aliens: a dog (MookDog) that plays for team -2, so it
// fights the soldiers as well as the heroes. Aliens jump quicker, never use
// ladders, pass the soldiers' barriers, cannot be taken by a face-hugger, climb
// walls while up or down is held, die when a flung landing is hard enough, and
// once alerted make the soldiers near them panic and run.

#include "enemies/mook_dog.hpp"

class Alien : public MookDog {
    KAVOX_COMPONENT(Alien, MookDog)

  public:
    // The team every alien plays for.
    static constexpr int kAlienTeam = -2;
    // How far the panic reaches and how often it is spread while alerted.
    static constexpr float kPanicRange = 36.0f, kPanicInterval = 0.2f;

    ActionState lastActionState = ActionState::Idle;
    bool lastWallDragging = false;
    bool lastWallClimbing = false;
    float panicSurroundingMooksDelay = 0.0f;
    // Set while a telepathy wave wakes it, so that waking spreads no wave of
    // its own (the markers pass it on).
    bool wakingByTelepathy = false;

    // A telepathy marker on its object woke it: its brain's owner alerts it
    // to the nearest living hero.
    void Activate(int chainCount);
    // It saw a hero: the aliens whose markers cover its cell wake in a wave.
    void DisturbAliensAround();

    VantorStream& UnpackState(VantorStream& stream) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    bool Inseminate(AlienFaceHugger*, float, float) override { return false; }
    void Start() override;
    void Update() override;
    void AnimateActualJumpingFrames() override;
    void NotPressingJump() override;
    bool IsOverLadder(float, float&) override { return false; }
    bool IsAboveLadder() override { return false; }
    bool IsNearbyLadder(float, float) override { return false; }
    void GetEnemyMovement() override;
    void FallDamage(float yI_) override;
    bool CanPassThroughBarriers() override { return true; }
};
