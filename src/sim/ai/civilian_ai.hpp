#pragma once
// The brains of the non-combatants. A villager's never notices or fights
// heroes; once a hero arms the villager, its follower gives the buttons. A
// town citizen's strolls, turns to look at heroes who come near and, when the
// citizen belongs to a player, raises its hand for a high five. A farm
// animal's wanders between its patrol cells, flees in panic and ignores sounds,
// lures and sightings.

#include "ai/polymorphic_ai.hpp"

class Animal;

class VillagerAI : public PolymorphicAI {
    KAVOX_COMPONENT(VillagerAI, PolymorphicAI)

  public:
    bool inMinionMode = false;

    void EnterMinionMode() { inMinionMode = true; }

    void DoPanicThink() override {}
    void LookForEnemy() override {}
    void HearSound(float, float) override {}
    void FullyAlert(float, float, int) override {}
    // A villager set alight or blown about runs as the plain brain's panic
    // makes it (gunfire and sightings reach it no other way).
    void GetInput(UnitBrainButtons& buttons) override;
};

class CitizenAI : public VillagerAI {
    KAVOX_COMPONENT(CitizenAI, VillagerAI)

  public:
    // The last idle think ended with a raised hand.
    bool raisedHand = false;
    float highFiveRange = 192.0f;
    bool canHighFive = true;

    void DoIdleThink() override;

  private:
    void FaceNearestHero();
};

class AnimalAI : public PolymorphicAI {
    KAVOX_COMPONENT(AnimalAI, PolymorphicAI)

  public:
    engine::Ref<Animal> animal;

    void Awake() override;
    void DoIdleThink() override;
    bool Panic(int direction, bool forgetPlayer) override;
    void LookForEnemy() override {}
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void FullyAlert(float, float, int) override {}
    void Blind() override;
};
