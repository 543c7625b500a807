#pragma once
// How shots and melee moves meet grenades, satchel packs and other shots, and
// the nearest enemy soldier in front of or above a hero: a shot knocks a grenade
// away, a deflecting move turns enemy shots back at their owners, blasts and
// blows damage the shots that can be damaged, and specials collect what flies
// around them. A value is "within r" when its size is at most r.

#include <vector>

#include "units/damage_type.hpp"

namespace engine {
class Behaviour;
}
class Grenade;
class SachelPack;
class Projectile;
class Unit;

class MapProjectileQueries {
  public:
    // The first shootable grenade in reach is knocked by the shot `shot`
    // (thrown_objects::ShotKnock: in network play its owner decides it); its
    // position comes back.
    static bool HitGrenades(engine::Behaviour* shot, float range, float x, float y, float xI,
                            float yI, float& grenadeX, float& grenadeY);
    static std::vector<Grenade*> GetGrenadesInRange(int playerNum, float range, float x, float y);
    static Grenade* GetNearbyGrenade(float range, float x, float y);
    static SachelPack* GetNearbySachelPack(int playerNum, float range, float x, float y);
    // The nearest enemy unit with a soldier's kind on the side `direction` of the
    // point (horizontally, or vertically for the second form).
    static Unit* GetNearbyMook(float xRange, float yRange, float x, float y, int direction,
                               bool canBeDead);
    static Unit* GetNearbyMookVertical(float xRange, float yRange, float x, float y, int direction,
                                       bool canBeDead);
    static std::vector<Projectile*> GetProjectilesInRange(int playerNum, float range, float x,
                                                          float y);
    // Enemy shots in reach become the deflector's; those not already flying its
    // way turn back.
    static bool DeflectProjectiles(engine::Behaviour* newOwner, int playerNum, float range, float x,
                                   float y, float xI, bool giveDeflectAchievementOnMookKill);
    static bool HitProjectiles(int playerNum, int damage, DamageType damageType, float xRange,
                               float yRange, float x, float y, float xI, float yI, float delay);
    static bool HitProjectiles(int playerNum, int damage, DamageType damageType, float range,
                               float x, float y, float xI, float yI, float delay);
    static void DamageProjectile(Projectile* projectile, int damage, DamageType damageType,
                                 float xI, float yI, float delay, int newPlayerNum);
};
