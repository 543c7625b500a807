#pragma once
// The pickups that crates and cages hold: each is made at a point, active, from
// its template ("Pickup <Kind>") when the engine has one, else as a bare pickup
// of that kind. What a pickup gives comes with the pickups' own work.

#include "objects/pickupable.hpp"

namespace PickupCreators {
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
Pickupable* CreateGoldenPrizePickupable(float x, float y, PickupType type);
Pickupable* CreateRevivePickupable(float x, float y);
Pickupable* CreateDamagePickupable(float x, float y);
void CreateCoinsSpray(float x, float y, int count);
void CreateCashSpray(float x, float y, int count);
// Unparents, shows and throws the pickup from (x, y).
void Launch(Pickupable& pickup, float x, float y, float xI, float yI);
// The template name of a kind ("Pickup Ammo").
const char* TemplateName(PickupType type);
}  // namespace PickupCreators
