/*
 * Runs a pickup's life on each peer, from falling and settling to being taken and paid out. Awake
 * adds it to a list held per engine, Update moves it, and UsePickupables finds the ones within a
 * unit's reach. Online, a touch goes from RequestCollect on the hero's peer to CollectRequestRPC
 * on the pickup's owner, which sends Collect to every peer; offline, RequestCollect calls Collect
 * directly. Two flags divide the work: `collected` stops further requests, while `payouts` keeps
 * Collect from paying twice on one peer.
 */
#include "objects/pickupable.hpp"

#include <algorithm>
#include <cmath>

#include "effects/effects_controller.hpp"
#include "engine/console/console.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {
engine::EngineLocal<std::vector<engine::Ref<Pickupable>>> g_pickupables;
}

KAVOX_REGISTER(InGamePerkItem) {}

KAVOX_REGISTER(Pickupable) {
    // Open to anyone because the asking peer need not own the pickup; CollectRequestRPC checks the
    // sender against the hero instead. Collect carries the decision, so it is taken from the
    // pickup's owner alone.
    AllowedRPC(t, "CollectRequestRPC", &Pickupable::CollectRequestRPC, RpcRule::Anyone);
    AllowedRPC(t, "Collect", &Pickupable::Collect, RpcRule::OwnerOnly);
}

std::vector<engine::Ref<Pickupable>>& PickupableController::List() {
    return g_pickupables.get();
}

const std::vector<engine::Ref<Pickupable>>& PickupableController::Pickupables() {
    auto& list = List();
    // Drops references whose pickup is gone before handing out the live list itself, so a caller
    // that may add or destroy pickups while looping must copy it first.
    std::erase_if(list, [](const engine::Ref<Pickupable>& p) { return !p; });
    return list;
}

void Pickupable::Awake() {
    KavoxObject::Awake();
    SetXY(transform());
    PickupableController::List().push_back(this);
}

void Pickupable::Update() {
    const float frame = engine::Time::deltaTime();
    const float t = std::clamp(frame, 0.0f, 0.0334f);
    // The delay runs in real time under slow motion.
    const float scale = engine::Time::timeScale();
    // Frame time is already scaled, so dividing undoes it: at half speed a 0.01 s step takes 0.02
    // s off the delay. A scale of zero would divide by zero, so a paused game leaves the delay
    // alone.
    if (pickupDelay > 0.0f && scale > 0.0f) pickupDelay -= t / scale;
    // Every peer moves every pickup alike (no camera decides it).
    gravityTime -= t;
    // The default gravityTime is infinite and stays so after the subtraction, so only a pickup
    // given a finite time ever floats. Falling speed is capped at 400.
    if (gravityTime > 0.0f)
        yI = std::max(yI - 700.0f * t, -400.0f);
    else
        yI *= 1.0f - frame;
    RunMovement(t);
    life -= frame;
    if (!collected && (y < -16.0f || life <= 0.0f)) gameObject().SetActive(false);
}

void Pickupable::RunMovement(float t) {
    float xIT = xI * t, yIT = yI * t;
    bool bounceX = false, bounceY = false;
    if (settled) {
        // Update has already added this frame's gravity to yI, so while gravity lasts the step
        // probes downward (about 0.19 units at 60 frames a second). Contact clears the speed
        // again, which keeps it from building up at rest.
        if (Map::ConstrainToBlocks(this, x, y, radius, xIT, yIT, bounceX, bounceY, true)) {
            xI = yI = 0.0f;
        } else {
            // The ground went: a short shake, then it falls.
            settled = false;
            shakeTime = 0.23f;
        }
        transform().SetPosition({x, y, transform().position().z});
        return;
    }
    if (shakeTime > 0.0f) {
        // Shrinks faster while large: from 0.23 it starts at 1.09 a second and reaches zero after
        // about a third of a second. The sine shifts only the drawn position by up to one unit; x
        // itself stays put.
        shakeTime -= (3.0f * shakeTime + 0.4f) * t;
        xI = yI = 0.0f;
        transform().SetPosition({x + std::sin(120.0f * shakeTime), y, transform().position().z});
        return;
    }
    // The step was worked out before the bounce, so the new speeds first move the pickup on the
    // next frame.
    if (Map::ConstrainToBlocks(this, x, y, radius, xIT, yIT, bounceX, bounceY, true))
        Bounce(bounceX, bounceY);
    x += xIT;
    y += yIT;
    transform().SetPosition({x, y, transform().position().z});
}

// Walls reverse and damp the sideways speed; floors and ceilings do so to the vertical speed while
// it exceeds 30. Landing at -100 gives 40 up, landing at -40 gives 16, and landing at -16 settles
// it. A slow upward hit neither reverses nor settles, so a pickup cannot come to rest under a
// ceiling.
void Pickupable::Bounce(bool bounceX, bool bounceY) {
    if (bounceX) {
        xI *= -0.6f;
        yI *= 0.8f;
    }
    if (!bounceY) return;
    xI *= 0.8f;
    if (std::abs(yI) > 30.0f) {
        yI *= -0.4f;
    } else if (yI <= 0.0f) {
        xI = yI = 0.0f;
        settled = true;
    }
}

void Pickupable::OnDestroy() {
    std::erase(PickupableController::List(), engine::Ref<Pickupable>(this));
    KavoxObject::OnDestroy();
}

void Pickupable::Attract(TestMarvadiAnim* unit, float, float) {
    attractedBy = unit;
}

void Pickupable::RequestCollect(TestMarvadiAnim* unit) {
    if (collected || unit == nullptr) return;
    if (Connect::IsOffline() || Registry::IsExiting()) {
        Collect(unit);
        return;
    }
    // Only the hero's own peer asks; the others simulate the touch and wait.
    if (!unit->IsMine()) return;
    // Nothing is marked here, so a hero still touching the pickup may ask again before the answer
    // comes; the owner drops the repeats.
    if (IsMine()) {
        CollectRequestRPC(unit);
        return;
    }
    Networking::RPC(Owner(), RpcSignature(*this, "CollectRequestRPC"), true, unit);
}

void Pickupable::CollectRequestRPC(TestMarvadiAnim* unit) {
    if (!IsMine() || collected || unit == nullptr) return;
    // The request is the hero's owner's own.
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, unit))
        return;

    // Set before the call goes out, so a second hero's request arriving in between is refused.
    collected = true;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Collect"), true, unit);
}

void Pickupable::Collect(TestMarvadiAnim* unit) {
    // Tests `payouts` rather than `collected`, because the owner has already set `collected` when
    // granting the request and would otherwise skip its own payout.
    if (payouts > 0) return;
    collected = true;
    collectedBy = unit;
    ++payouts;
    // Without a unit nothing is paid, yet the pickup still counts as paid and disappears. Kinds
    // that reach the default case behave the same way.
    if (unit != nullptr) {
        switch (pickupType) {
            case PickupType::Ammo:
                unit->ResetSpecialAmmo();
                break;
            case PickupType::Airstrike:
                unit->PickupPockettableAmmo(2);
                break;
            case PickupType::TimeSlow:
                unit->PickupPockettableAmmo(3);
                break;
            case PickupType::RemotecontrolCar:
                unit->PickupPockettableAmmo(4);
                break;
            case PickupType::MechDrop:
                unit->PickupPockettableAmmo(5);
                break;
            case PickupType::AlienPheromones:
                unit->PickupPockettableAmmo(6);
                break;
            case PickupType::Steroids:
                unit->PickupPockettableAmmo(7);
                break;
            case PickupType::Perk:
                if (auto* item = GetComponent<InGamePerkItem>())
                    AddPerkToAllPlayers(item->PerkData);
                break;
            case PickupType::Dollars:
                AddDollars(kDollarsPerPickup);
                break;
            case PickupType::FlexAirJump:
            case PickupType::FlexInvulnerability:
            case PickupType::FlexGoldenLight:
            case PickupType::FlexTeleport:
            case PickupType::FlexAlluring:
                // A Lothmar hero shares the power with every playing player; other heroes keep it
                // to their own.
                AddFlexPower(unit, pickupType, unit->heroType == HeroType::Lothmar);
                engine::Console::Log("Player " + std::to_string(unit->playerNum() + 1) +
                                     " takes a flex power (" +
                                     std::to_string(static_cast<int>(pickupType)) + ").");
                break;
            default:
                break;
        }
    }
    // Gone on every peer: each puts its own copy away (it goes with the level).
    if (pickupType == PickupType::Dollars)
        EffectsController::CreateSparkleDisappearEffect(x, y + 2, 0, 0);
    else
        EffectsController::CreatePuffDisappearEffect(x, y + 2, 0, 0);
    gameObject().SetActive(false);
}

void Pickupable::AddPerkToAllPlayers(const BasePerk& perk) {
    for (int p = 0; p < PlayerInventory::kPlayers; ++p)
        if (HeroController::GetPlayer(p) != nullptr)
            PlayerInventory::items()[static_cast<std::size_t>(p)].AddItem(perk);
}

void Pickupable::AddDollars(int dollars) {
    if (LevelRules::Current().useProcGenRules) PlayerInventory::AddDollars(dollars);
}

void Pickupable::AddFlexPower(TestMarvadiAnim* hero, PickupType pickup, bool allPlayers) {
    if (!allPlayers) {
        if (Player* player = hero ? HeroController::GetPlayer(hero->playerNum()) : nullptr)
            player->AddFlexPower(pickup, true);
        return;
    }
    for (int p = 0; p < PlayerInventory::kPlayers; ++p) {
        Player* player =
            HeroController::IsPlayerPlaying(p) ? HeroController::GetPlayer(p) : nullptr;
        if (player == nullptr) continue;
        // With a living taker and a dead teammate, the taker gets the power now with `true`, while
        // the teammate only has it stored for the next spawn.
        if (player->IsAlive()) player->AddFlexPower(pickup, player->character.get() == hero);
        player->_forceFlexPowerupSpawn = pickup;
    }
}

void PickupableController::AttractPickupables(TestMarvadiAnim* unit, float range, float x,
                                              float y) {
    // Loops over the live list, so an Attract override must not create or destroy pickups.
    for (const engine::Ref<Pickupable>& ref : Pickupables()) {
        Pickupable* p = ref.get();
        if (p == nullptr || p->collected || !p->attractable || !p->Ready()) continue;
        if (!p->gameObject().activeInHierarchy()) continue;
        const float reach = range + p->extraAttractRange;
        if (std::abs(p->x - x) <= reach && std::abs(p->y - y) <= reach) p->Attract(unit, x, y);
    }
}

void PickupableController::UsePickupables(TestMarvadiAnim* unit, float range, float x, float y,
                                          bool onlyAmmo) {
    // A copy: collecting may destroy a pickup and change the list.
    const std::vector<engine::Ref<Pickupable>> list = Pickupables();
    for (const engine::Ref<Pickupable>& ref : list) {
        Pickupable* p = ref.get();
        if (p == nullptr || p->collected || !p->Ready() || (onlyAmmo && !p->isAmmo)) continue;
        // A pickup still held inside a crate is not there to be taken.
        if (!p->gameObject().activeInHierarchy()) continue;
        // Reach is a square, not a circle: range 10 with the default radius 8 takes a pickup 18
        // away on both axes at once.
        const float reach = range + p->collectionRadius;
        if (std::abs(p->x - x) <= reach && std::abs(p->y - y) <= reach) p->RequestCollect(unit);
    }
}
