#pragma once
// The dog: a fast four-legged enemy without a gun. Its brain (DogAI) decides
// when to leap; while the leap holds fire the dog bites whatever stands in
// front of it. A dog that finds a corpse eats it, and the sixteenth bite of a
// meal turns it into a larger, tougher mega dog with a howl. A hit by a blade,
// a knife, a fist or a knock keeps its jaws shut for 0.3 s.

#include <string>

#include "enemies/mook.hpp"

class DogAI;

class MookDog : public Mook {
    KAVOX_COMPONENT(MookDog, Mook)

  public:
    // A leap is a low, quick jump: the bite meets a standing hero.
    MookDog() { attackJumpForce = 150.0f; }

    // The mega dog's sheet (48 by 48 cells in the same layout).
    std::string upgradedSheet = "dog_mega";
    float awareRunSpeed = 130.0f, awareMegaRunSpeed = 135.0f;
    float unawareRunSpeed = 120.0f, unawareMegaRunSpeed = 125.0f;
    engine::Ref<engine::Component> megaDogGibs;
    bool isMegaDog = false;
    float damagedDisableAttackTime = 0.0f;
    int fallCount = 0;
    int corpseEatingCount = 0, corpseEatingSatisfactionCount = 16;
    bool isHowling = false;
    // Bites that reached something (every peer counts its own).
    int bitesLanded = 0;

    // Turns the dog mega (nothing happens on a dog that is already mega).
    virtual void TransformIntoMegaDog();
    // The owner's word that its dog has eaten its fill, with the moment the
    // change falls on, on the owner's clock.
    void TransformIntoMegaDogRPC(double at);
    virtual void AnimateActualUnawareRunningFrames();
    void StartEatingCorpse() { corpseEatingCount = 0; }
    bool CanPassThroughBarriers();
    DogAI* Brain() const;

    void Start() override;
    void Update() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Dance(float time) override;
    void FetchObject(engine::Transform* object) override;
    void CreateGibEffects(DamageType damageType, float xI_, float yI_) override;
    void RegisterUnit() override;
    void PlayGreetingSound() override;
    void UseSpecial() override {}
    void AnimateSpecial() override;
    void AnimateImpaled() override;
    void AnimateActualIdleFrames() override;
    void AnimateActualIdleDuckingFrames() override;
    void AnimateRunning() override;
    void AnimateActualNewRunningFrames() override;
    void PlayJumpSound() override;
    void ChangeFrame() override;
    void RunFiring() override;
    void RunGun() override {}
    void CheckInput() override;
    void GetEnemyMovement() override;
    void PressSpecial() override { isHowling = false; }
    void FallDamage(float yI_) override;
    void CalculateZombieInput() override;
    void ConstrainToMookBarriers(float& xIT_, float radius) override;
    MookType GetMookType() override { return MookType::Dog; }

  protected:
    // The dog has eaten its fill (on its owner's peer): offline it changes at
    // once; in network play every peer, the owner too, changes it the decision
    // delay after the owner's moment. One change waits at a time.
    void EatenItsFill();

  private:
    void EatingBite();
    float templateJumpForce_ = 0.0f;
    bool changeWaits_ = false;
};
