/*
 * Makes pickups of a given type at a point and sends existing ones flying. The named creators and
 * the two sprays all go through Create, which picks the object by the type's template name and
 * then sets the type's fields. Launch works on a pickup that already exists and leaves its type
 * alone.
 */
#include "objects/pickup_creators.hpp"

#include <string>

namespace PickupCreators {

// Types without a case of their own share the plain "Pickup" name. The names are literals, so the
// pointer stays valid.
const char* TemplateName(PickupType type) {
    switch (type) {
        case PickupType::Ammo:
            return "Pickup Ammo";
        case PickupType::Airstrike:
            return "Pickup Airstrike";
        case PickupType::TimeSlow:
            return "Pickup Time Slow";
        case PickupType::RemotecontrolCar:
            return "Pickup Remote Car";
        case PickupType::MechDrop:
            return "Pickup Mech Drop";
        case PickupType::AlienPheromones:
            return "Pickup Pheromones";
        case PickupType::Steroids:
            return "Pickup Steroids";
        case PickupType::Perk:
            return "Pickup Perk";
        case PickupType::Revive:
            return "Pickup Revive";
        case PickupType::Damage:
            return "Pickup Damage";
        case PickupType::Dollars:
            return "Pickup Dollars";
        default:
            return "Pickup";
    }
}

Pickupable* Create(PickupType type, float x, float y) {
    engine::Engine& e = engine::Engine::Current();
    const char* name = TemplateName(type);
    // Without a registered template the pickup is a bare object of that name, so a missing
    // template still gives a usable pickup.
    engine::GameObject& go = e.HasTemplate(name) ? e.Instantiate(e.Template(name), {x, y, 0},
                                                                 engine::Quaternion::identity())
                                                 : e.CreateObject(name);
    // Instantiate was already given the position; only the bare object still needs it.
    if (!e.HasTemplate(name)) go.transform().SetPosition({x, y, 0});
    Pickupable* p = go.GetComponent<Pickupable>();
    // A bare object has no Pickupable yet, and a template may lack one; adding it here means the
    // result is never null.
    if (!p) p = &go.AddComponent<Pickupable>();
    p->pickupType = type;
    // Ammo is whatever is not listed here: Steroids gives true, Perk false. A new type counts as
    // ammo until it is added to this list.
    p->isAmmo = type != PickupType::Revive && type != PickupType::Damage &&
                type != PickupType::Dollars && type != PickupType::Perk;
    p->SetXY(x, y);
    return p;
}

Pickupable* CreateAmmoBox(float x, float y) {
    return Create(PickupType::Ammo, x, y);
}
Pickupable* CreateChristmasAmmoBox(float x, float y) {
    return Create(PickupType::Ammo, x, y);
}
Pickupable* CreateAirstrikeAmmoBox(float x, float y) {
    return Create(PickupType::Airstrike, x, y);
}
Pickupable* CreateTimeSlowAmmoBox(float x, float y) {
    return Create(PickupType::TimeSlow, x, y);
}
Pickupable* CreateRCCarAmmoBox(float x, float y) {
    return Create(PickupType::RemotecontrolCar, x, y);
}
Pickupable* CreateMechDropAmmoBox(float x, float y) {
    return Create(PickupType::MechDrop, x, y);
}
Pickupable* CreateAlienPheromonesAmmoBox(float x, float y) {
    return Create(PickupType::AlienPheromones, x, y);
}
Pickupable* CreateSteroidsAmmoBox(float x, float y) {
    return Create(PickupType::Steroids, x, y);
}
Pickupable* CreatePerkPickupable(float x, float y) {
    return Create(PickupType::Perk, x, y);
}
// The type argument is ignored: the result is a Perk pickup.
Pickupable* CreateGoldenPrizePickupable(float x, float y, PickupType) {
    return Create(PickupType::Perk, x, y);
}
Pickupable* CreateRevivePickupable(float x, float y) {
    return Create(PickupType::Revive, x, y);
}
Pickupable* CreateDamagePickupable(float x, float y) {
    return Create(PickupType::Damage, x, y);
}
// A count of 3 makes three separate pickups on the same spot, with no speed set here; zero or less
// makes none.
void CreateCoinsSpray(float x, float y, int count) {
    for (int i = 0; i < count; ++i) Create(PickupType::Dollars, x, y);
}
void CreateCashSpray(float x, float y, int count) {
    for (int i = 0; i < count; ++i) Create(PickupType::Dollars, x, y);
}

// Detaches the pickup first, so its old parent no longer carries it along. Its depth is kept: one
// at z = 5 launched to (10, 20) ends at (10, 20, 5). The given speeds replace the old ones rather
// than adding to them.
void Launch(Pickupable& pickup, float x, float y, float xI, float yI) {
    pickup.transform().SetParent(nullptr, true);
    pickup.gameObject().SetActive(true);
    pickup.transform().SetPosition({x, y, pickup.transform().position().z});
    pickup.SetXY(x, y);
    pickup.xI = xI;
    pickup.yI = yI;
}

}  // namespace PickupCreators
