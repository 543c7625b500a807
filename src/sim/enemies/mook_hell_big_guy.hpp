#pragma once
// The hell big guys. The demon big guy's gun is a wall of flame rolling along
// the ground: each press of his trigger sends one (in network play his owner
// tells every peer, and every peer, the owner too, makes its own copy on one
// frame, the decision delay after the press), then two seconds pass before the
// next; a heavy hit
// stuns him for three seconds; he falls harder than the big guy but is never
// stunned by a landing. The armoured one takes nothing from the front until
// enough fire or other damage has worn his armour through; a hit in the back,
// crushing or panic always gets through.

#include "enemies/mook_big_guy.hpp"
#include "objects/live_count.hpp"

class MookHellBigGuy : public MookBigGuy {
    KAVOX_COMPONENT(MookHellBigGuy, MookBigGuy)

  public:
    MookHellBigGuy() = default;

    // The flame wall he rolls (a template holding a FlameWallExplosion).
    engine::GameObject* flameWavePrefab = nullptr;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void StartFiring() override;
    void RunFiring() override {}
    // One flame wall, and two seconds before the next.
    void RollFlameWall();
    // The owner's word that he pressed the trigger, with the moment the wall
    // rolls on, on the owner's clock.
    void StartFiringRPC(double at);
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void BurnInternal(int damage, int direction) override;
    void FallDamage(float landingYI) override;

  private:
    // A wall waits for its moment (it rolls then if he still lives).
    bool wallWaits_ = false;
    // The bots look out for these demons among all units every frame: without
    // one alive, there is none to look for.
    LiveCount<MookHellBigGuy> live_;
};

class MookHellArmouredBigGuy : public MookHellBigGuy {
    KAVOX_COMPONENT(MookHellArmouredBigGuy, MookHellBigGuy)

  public:
    MookHellArmouredBigGuy() = default;

    // What the armour has taken so far (never reset).
    int fireAmount = 0, shieldDamage = 0, knockCount = 0;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void PlayDefendSound();
};
