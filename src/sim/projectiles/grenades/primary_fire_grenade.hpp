#pragma once
// The grenade a launcher fires as its primary weapon. Fired point-blank into a
// wall it breaks the wall; flying fast it skims off the enemies it passes; it
// knocks enemy shots out of the air and bounces up off them; at the end of its
// fuse it explodes with a smaller upward push than a thrown grenade and without
// warning markers. The ground damage and the unit blast are the firing peer's;
// where heroes cannot hurt each other its blast belongs to no player.

#include "projectiles/grenades/grenade.hpp"

class SoundHolder;

namespace projectile_templates {
inline constexpr const char* kGrenadePrimaryFire = "Grenade Primary Fire";
}

class GrenadePrimaryFire : public Grenade {
    KAVOX_COMPONENT(GrenadePrimaryFire, Grenade)

  public:
    // The countdown between two shots knocked out.
    float hitProjectileDelay = 0.0f;
    // The beep of its last half second.
    engine::Ref<SoundHolder> greeting;
    // The player number of a blast that hurts no player.
    static constexpr int kNoPlayer = 15;

    void Start() override;
    using Grenade::Launch;
    void Launch(float x_, float y_, float xI_, float yI_) override;
    bool Step() override;
    virtual void HitProjectiles();
    bool CanBounceOnEnemies() const override;
    // Its flashes beep, each a little higher, in place of the markers.
    void CreateWarningEffect() override;
    void Death() override;
};
