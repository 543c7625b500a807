#pragma once
// The thrown knife: it flies straight and strikes the first unit it meets, at
// once when it is thrown into one. The blow is the knife's full damage pushed
// along its flight; an enemy soldier that can be stabbed keeps the knife's hilt
// stuck in him for a few seconds (a look only: the hilt's template is dressed
// by the effects). Everything else (flight, walls, life, effects) is the shot's.
// Offline the peer throws it itself; a player's hero's knife in network play
// is its owner's word (ProjectileController), and so is the hilt it leaves:
// the owner's copy of the knife alone meets the soldier, and tells the others.

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"

namespace projectile_templates {
// The knife a hero's melee throws.
inline constexpr const char* kThrowingKnife = "Throwing Knife";
// The hilt left in a stabbed soldier, and the name its look is dressed under.
inline constexpr const char* kThrowingKnifeHilt = "Throwing Knife Hilt";
}  // namespace projectile_templates

class ThrowingKnife : public Projectile {
    KAVOX_COMPONENT(ThrowingKnife, Projectile)

  public:
    engine::Ref<engine::GameObject> hiltPrefab;

    // The knife's own unit test, not the base's wider one.
    void TryHitUnitsAtSpawn() override { HitUnits(); }
    void HitUnits() override;

    // The hilt of `hilt` stuck in `soldier`, turned as the knife was.
    static void EmbedHilt(engine::GameObject& hilt, engine::Transform& soldier, engine::Vector3 at,
                          engine::Quaternion turned);
};
