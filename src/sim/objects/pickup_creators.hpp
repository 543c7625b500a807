#pragma once
// The pickups that crates and cages hold: each is made at a point, active, from
// its template ("Pickup <Kind>") when the engine has one, else as a bare pickup
// of that kind. The revive and damage pickups are perk pickups holding those
// perks; the golden prize holds a flex power.

#include <string>

#include "objects/pickupable.hpp"

class Randomf;

namespace PickupCreators {
// The look an ammunition box is dressed in when made (see
// feedback/template_dressing.hpp; the part is its Pickupable): the sign over it
// for a hero whose ammunition is full, which it keeps as `pickupFullBubble`.
inline constexpr const char* kAmmoFullBubble = "Ammo Full Bubble";
Pickupable* Create(PickupType type, float x, float y);
Pickupable* CreateAmmoBox(float x, float y);
Pickupable* CreateChristmasAmmoBox(float x, float y);
Pickupable* CreateAirstrikeAmmoBox(float x, float y);
Pickupable* CreateTimeSlowAmmoBox(float x, float y);
Pickupable* CreateRCCarAmmoBox(float x, float y);
Pickupable* CreateMechDropAmmoBox(float x, float y);
Pickupable* CreateAlienPheromonesAmmoBox(float x, float y);
Pickupable* CreateSteroidsAmmoBox(float x, float y);
Pickupable* CreatePerkPickupable(float x, float y);
Pickupable* CreateSpecificPerkPickupable(float x, float y, const BasePerk& perk);
// A flex power: `type` when it is not None, else the level's rule for its
// crates picks one, drawing from `random` (a stream every peer shares).
Pickupable* CreateGoldenPrizePickupable(float x, float y, PickupType type, Randomf& random);
// The flex power a golden prize of this level holds, by its rule.
PickupType GoldenPrizeType(Randomf& random);
Pickupable* CreateRevivePickupable(float x, float y);
Pickupable* CreateDamagePickupable(float x, float y);
// Money thrown from (x, y): `count` pickups of the template in an even fan of
// 2 x angleVariance x pi about straight up at a random turn, each at speed
// force + randomForce plus (xI, yI). Made by this peer for every peer (they are
// this peer's), and thrown alike on each.
void CreateMoneySpray(float x, float y, int count, const std::string& templateName, float xI,
                      float yI, float force, float randomForce, float angleVariance);
inline constexpr const char* kCoinTemplate = "Pickup Coin";
inline constexpr const char* kCashTemplate = "Pickup Cash";
// Coins fly up in a narrow fan (160 a second, 50 more upwards); cash goes out
// slower and wider.
void CreateCoinsSpray(float x, float y, int count);
void CreateCashSpray(float x, float y, int count);
// Unparents, shows and throws the pickup from (x, y).
void Launch(Pickupable& pickup, float x, float y, float xI, float yI);
// The template name of a kind ("Pickup Ammo").
const char* TemplateName(PickupType type);
}  // namespace PickupCreators
