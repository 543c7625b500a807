/*
 * Builds pickups of a given kind at a point and throws sprays of money. The creators named after a
 * kind all end in Create, which finds the template through TemplateName and then sets kind and
 * place; the perk creators also fill in the perk, and a golden prize without a set kind gets one
 * from GoldenPrizeType first. Money takes another path: CreateMoneySpray instantiates over the
 * network and packs the throw into the instantiation data, which Pickupable::Awake unpacks.
 */
#include "objects/pickup_creators.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/instantiation_controller.hpp"
#include "players/saved_progress.hpp"

namespace PickupCreators {

// The five flex kinds share one template, so a name cannot be turned back into a kind.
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
        case PickupType::Dollars:
            return "Pickup Dollars";
        case PickupType::FlexAirJump:
        case PickupType::FlexInvulnerability:
        case PickupType::FlexGoldenLight:
        case PickupType::FlexTeleport:
        case PickupType::FlexAlluring:
            return "Pickup Golden Prize";
        default:
            return "Pickup";
    }
}

// Makes the object on this peer alone; no network call is sent from here.
Pickupable* Create(PickupType type, float x, float y) {
    engine::Engine& e = engine::Engine::Current();
    const char* name = TemplateName(type);
    engine::GameObject* original = e.FindTemplate(name);
    engine::GameObject& go =
        original ? e.Instantiate(*original, {x, y, 0}, engine::Quaternion::identity())
                 : e.CreateObject(name);
    // Instantiate has already placed a copy of a template; a bare object still needs its position.
    if (!original) go.transform().SetPosition({x, y, 0});
    Pickupable* p = go.GetComponent<Pickupable>();
    if (!p) p = &go.AddComponent<Pickupable>();
    // Needed even with a template: the golden prize's one template serves five kinds.
    p->pickupType = type;
    // The pickup keeps its own x and y, and Draw writes the transform from them, so both must
    // start at the same point.
    p->SetXY(x, y);
    // A template that brings its own bubble keeps it.
    if (type == PickupType::Ammo && !p->pickupFullBubble)
        template_dressing::Dress(kAmmoFullBubble, go, p);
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
Pickupable* CreateSpecificPerkPickupable(float x, float y, const BasePerk& perk) {
    Pickupable* p = Create(PickupType::Perk, x, y);
    // Collect reads the perk from this component and grants nothing without it, so a template that
    // lacks one is given it here.
    InGamePerkItem* item = p->GetComponent<InGamePerkItem>();
    if (!item) item = &p->gameObject().AddComponent<InGamePerkItem>();
    item->PerkData = perk;
    return p;
}

// Only the Default rule with something unlocked and the final default case draw from `random`; a
// fixed rule leaves the stream untouched.
PickupType GoldenPrizeType(Randomf& random) {
    using F = FlexPowerMapType;
    const MapData* data = Map::GetMapData();
    // Without map data the level counts as Default.
    switch (data ? data->flexPowerType : F::Default) {
        case F::Default: {
            // Among those unlocked in any save slot; none unlocked: the golden light.
            const std::vector<PickupType> unlocked = SavedProgress::GetUnlockedFlexPickups();
            // Must come before the draw, which would otherwise index an empty list.
            if (unlocked.empty()) return PickupType::FlexGoldenLight;
            return unlocked[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(unlocked.size())))];
        }
        case F::CratesContainsAllure:
            return PickupType::FlexAlluring;
        case F::CratesContainsGoldenLight:
            return PickupType::FlexGoldenLight;
        case F::CratesContainsInvincible:
            return PickupType::FlexInvulnerability;
        case F::CratesContainsAirFlex:
            return PickupType::FlexAirJump;
        case F::CratesContainsTeleport:
            return PickupType::FlexTeleport;
        default: {
            constexpr PickupType kFive[] = {
                PickupType::FlexGoldenLight, PickupType::FlexInvulnerability,
                PickupType::FlexAirJump, PickupType::FlexTeleport, PickupType::FlexAlluring};
            // Ignores what is unlocked. The upper bound is exclusive, so the 5 must match the
            // length of kFive.
            return kFive[random.Range(0, 5)];
        }
    }
}

Pickupable* CreateGoldenPrizePickupable(float x, float y, PickupType type, Randomf& random) {
    return Create(type != PickupType::None ? type : GoldenPrizeType(random), x, y);
}
Pickupable* CreateRevivePickupable(float x, float y) {
    return CreateSpecificPerkPickupable(x, y, BasePerk::Revive());
}
Pickupable* CreateDamagePickupable(float x, float y) {
    return CreateSpecificPerkPickupable(x, y, BasePerk::Damage());
}
void CreateMoneySpray(float x, float y, int count, const std::string& templateName, float xI,
                      float yI, float force, float randomForce, float angleVariance) {
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasTemplate(templateName)) return;
    // One draw for the whole spray: it shifts every angle by the same part of a step, keeping the
    // spacing even.
    const float r = EffectsRandom::value();
    // No run changes the amount of money yet: the count stands.
    const int n = count;
    if (n < 1) return;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < n; ++i) {
        // With n = 4, angleVariance = 0.14 and r = 0.5, the fan spans -25.2 to 25.2 degrees in
        // steps of 12.6, giving -18.9, -6.3, 6.3 and 18.9.
        const float a = -angleVariance * kPi + angleVariance * 2.0f * kPi *
                                                   (r + static_cast<float>(i)) /
                                                   static_cast<float>(n);
        // Angle 0 points straight up.
        const float dx = std::sin(a), dy = std::cos(a);
        // Each starts 4 units out along its own direction. Launch seeds its draws from the place,
        // so different starts also give different seeds.
        const float sx = x + 4.0f * dx, sy = y + 4.0f * dy;
        const float speed = force + randomForce;
        // Made on every peer under this peer's id, thrown alike everywhere: in
        // network play on one frame, the decision delay after now on this
        // peer's clock, which the call making it elsewhere has time to beat.
        // A peer joining later is given it too, where it lies then, with the
        // place it was thrown from (its draws are seeded from there).
        std::vector<WireValue> data{WireValue(speed * dx + xI), WireValue(speed * dy + yI)};
        // Awake tells the layouts apart by length and casts each entry by exact type: two floats
        // for the speed, then a double for the moment and two floats for the origin. Order and
        // types must match there.
        if (decision_time::Waits()) {
            data.emplace_back(decision_time::FromNow());
            data.emplace_back(sx);
            data.emplace_back(sy);
        }
        engine::GameObject* go = Networking::InstantiateBuffered(
            e.Template(templateName), {sx, sy, 0.0f}, engine::Quaternion::identity(), data);
        // One failed instantiation skips that pickup; the rest of the fan still goes out.
        if (go == nullptr) continue;
        go->SetActive(true);
        if (auto* p = go->GetComponent<Pickupable>()) p->pickupType = PickupType::Dollars;
    }
}

// A coin going straight up gets 90 + 70 + 50 = 210 upwards.
void CreateCoinsSpray(float x, float y, int count) {
    CreateMoneySpray(x, y, count, kCoinTemplate, 0.0f, 50.0f, 90.0f, 70.0f, 0.14f);
}
// The fan reaches 36 degrees to either side, at speed 50.
void CreateCashSpray(float x, float y, int count) {
    CreateMoneySpray(x, y, count, kCashTemplate, 0.0f, 0.0f, 50.0f, 0.0f, 0.2f);
}

// Each throw redraws the amount and scales a life below 100 by 0.8 to 1.2 again, so repeated
// throws compound.
void Launch(Pickupable& pickup, float x, float y, float xI, float yI) {
    pickup.Launch(x, y, xI, yI);
}

}  // namespace PickupCreators
