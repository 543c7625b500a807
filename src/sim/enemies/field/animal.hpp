#pragma once
// The farm animals that wander a level: a character without a weapon, driven
// by the animal brain. It panics and flees when startled, burns and spreads
// fire, can be blinded and stunned. A fat animal crushes whatever it falls on;
// a rotten one bursts in a spray of gore a second after it dies.

#include <string>

#include "enemies/mook.hpp"

class Animal : public Mook {
    KAVOX_COMPONENT(Animal, Mook)

  public:
    bool fatAnimal = true;
    float squashRange = 7.0f;
    bool isRotten = false;
    float rottenCounter = 0.0f;
    // Set once the rotten body has burst (the burst happens once).
    bool hasBurst = false;
    std::string maggotPrefab, maggotSmallPrefab;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void FallDamage(float landingYI) override;
    void RunFalling() override;
    void Alert(float alertX, float alertY) override;
    void UseFire() override {}
    void StopBurning() override;
    bool IsEvil() override { return false; }
    // At rest it grazes: cells 25 to 30 of row 1, quicker while its brain idles.
    void AnimateIdle() override;

  private:
    void Burst();
    void SpillMaggots();
};
