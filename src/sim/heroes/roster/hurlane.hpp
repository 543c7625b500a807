#pragma once
// Hurlane: the roundhouse kicker with a grenade launcher. Holding fire cooks
// the grenade (the gun glows and hisses): the longer it cooks, the shorter its
// fuse once fired; held for the whole cooking time it fires by itself, and the
// recoil throws him into a jump and a forward somersault. The special fires his
// special grenade from the same launcher without cooking.
//
// The cooking runs on every peer from the owner's fire button; only the owner
// fires the grenade (over the network) and tells the others to stop cooking.

#include <memory>

#include "heroes/roster/kick_heroes.hpp"

namespace engine {
class AudioSource;
class Material;
}  // namespace engine

class Hurlane : public TolvernVek {
    KAVOX_COMPONENT(Hurlane, TolvernVek)

  public:
    // The launcher's grenade.
    engine::Ref<engine::GameObject> primaryGrenade;
    float shootGrenadeSpeedX = 250.0f, shootGrenadeSpeedY = 60.0f;
    bool isCookingGrenade = false;
    float cookGrenadeTime = 0.0f;
    float cookGrenadeMaxTime = 1.5f;
    engine::Ref<engine::AudioSource> cookingSource;
    // The gun's look while cooking (its own is the unit's gunMaterial).
    std::shared_ptr<engine::Material> gunCookingMaterial;
    // The warning sound of the last half second was started.
    bool cookingRumble = false;

    // The fuse's factor for a grenade cooked `cooked` seconds of `maxTime`:
    // whole for a short press, none at the end, never below none.
    static float CookedFuseFactor(float cooked, float maxTime);

    bool FiresOnRelease() const override { return true; }
    void Awake() override;
    void StartFiring() override;
    void RunFiring() override;
    void ReleaseFire() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    // The owner fired the cooked grenade: the cooking stops here too.
    void StopCookingGrenadeRPC();
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void PressSpecial() override;
    void AnimateSpecial() override;
    void UseSpecial() override;
    // Every fart jump throws the hero into a forward somersault.
    void Fart(int level) override;
    void AnimateActualJumpingFrames() override;
    void Land() override;

  private:
    void TakeGunLooks();
    void SetGunLook(const std::shared_ptr<engine::Material>& m);
    // The launch point and speed of a grenade: a short lob when ducking with
    // down held, else the full shot; the hero's own speed is added.
    void LaunchValues(float& px, float& py, float& xs, float& ys, float standingY) const;
};
