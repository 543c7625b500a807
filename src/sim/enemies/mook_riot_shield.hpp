#pragma once
// The riot shield soldier: a shield instead of a gun. Hits from the front are
// blocked and only shove him; hits from behind, crushing, heavy fire and hits
// while he panics get through. Explosions, melee, knives or enough absorbed
// damage knock the shield away; then he is an unarmed soldier who runs from
// alerts. He never fires.

#include <memory>

#include "enemies/mook.hpp"

class Shrapnel;
namespace engine {
class Material;
}

class MookRiotShield : public Mook {
    KAVOX_COMPONENT(MookRiotShield, Mook)

  public:
    int fireAmount = 0;
    int shieldDamage = 0;
    bool hasShield = true;
    // After the shield is lost: the grace during which frontal hits still
    // glance off.
    float shieldTime = 0.2f;
    engine::Ref<Shrapnel> shieldShrapnel;
    // The body without the shield.
    std::shared_ptr<engine::Material> unarmedMaterial;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void BurnInternal(int damage, int direction) override;
    bool PanicAI(int direction, bool forgetPlayer) override;
    using Mook::PanicAI;
    void Alert(float alertX, float alertY) override;
    void HearSound(float alertX, float alertY) override;
    void Update() override;
    void ConstrainToMookBarriers(float& xIT_, float radius) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    using Mook::Death;
    void Gib(DamageType type, float xI_, float yI_) override;
    void FireWeapon(float, float, float, float) override {}
    void BackSomersault(bool forceTumble) override;
    void ActivateGun() override;
    // The shield flies off; the soldier is unarmed from now on.
    void DisarmShield(float xForce);
};
