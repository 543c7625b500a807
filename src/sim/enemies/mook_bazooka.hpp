#pragma once
// The bazooka soldier: a rifle soldier whose gun is a rocket launcher. On
// screen only (in network play the view every peer shares), one rocket every
// 1.4 s, made by his owner and, when his brain tracks a player, aimed 800
// ahead at that player; every copy of him fires with him, so every peer shows
// the launcher's smoke and the recoil and takes the wait on the same frame.
// In network play the rocket is his owner's word
// (ProjectileController::SpawnEnemyWeaponShot): each other peer makes it at
// the owner's moment and place; offline it is a networked instance, as it
// always was. The jet pack rocket soldier fires the same launcher
// (`rocket_launcher`).

#include "enemies/mook_trooper.hpp"

namespace rocket_launcher {
// The launcher's shot: nothing off screen; every copy fires, the owner with
// the brain's draw for the tilt; smoke blows back from the launcher.
void Use(Mook& m);
// One rocket from (x, y): a 1.4 s wait, the firing frame, on the owner the
// rocket made (counted in `fired`) and aimed at the tracked player, the attack
// sound, the recoil; with `flash`, a muzzle flash.
void Fire(Mook& m, engine::GameObject* rocket, int& fired, float x, float y, float xSpeed,
          float ySpeed, bool flash);
}  // namespace rocket_launcher

class MookBazooka : public MookTrooper {
    KAVOX_COMPONENT(MookBazooka, MookTrooper)

  public:
    engine::Ref<engine::GameObject> rocket;
    // Rockets this peer fired.
    int rocketsFired = 0;

    void UseFire() override { rocket_launcher::Use(*this); }
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override {
        rocket_launcher::Fire(*this, rocket.get(), rocketsFired, x_, y_, xSpeed, ySpeed, true);
    }
    // The launcher's report: the soldier's own attack clips, low and quiet.
    void PlayAttackSound() override;
};
