#include "objects/pickupable.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "ai/decision_delay.hpp"
#include "core/maths/math.hpp"
#include "engine/console/console.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "objects/pickup_creators.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/crate_block.hpp"
#include "units/character_controller.hpp"
#include "units/forwarded_hits.hpp"
#include "units/owners_word.hpp"

namespace {
engine::EngineLocal<std::vector<engine::Ref<Pickupable>>> g_pickupables;

// The pitch ladder of the taking sounds, per engine.
struct PitchLadder {
    int pitchCount = 0;
    double lastPickupTime = -1.0e9;
};
engine::EngineLocal<PitchLadder> g_ladder;

float TableSin(float a) {
    return Math::IsSetup() ? Math::Sin(a) : std::sin(a);
}

// A seed from a place, wrapping as unsigned.
int PlaceSeed(float x, float y, std::uint32_t salt) {
    std::uint32_t h = 2166136261u;
    for (std::uint32_t v : {std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y), salt})
        h = (h ^ v) * 16777619u;
    return static_cast<int>(h & 0x7fffffffu);
}
}  // namespace

KAVOX_REGISTER(InGamePerkItem) {}

// The money the sprays throw: the coin, and the bundle of cash beside it.
KAVOX_LEVEL_OBJECT(PickupCreators::kCoinTemplate, [](engine::Engine& e, const std::string&) {
    level_object_templates::MoneyTemplates(e);
});

KAVOX_REGISTER(Pickupable) {
    AllowedRPC(t, "CollectRequestRPC", &Pickupable::CollectRequestRPC, RpcRule::Anyone);
    AllowedRPC(t, "Collect", &Pickupable::CollectRPC, RpcRule::OwnerOnly);
    // The host decides where and when a crate's content drops.
    AllowedRPC(t, "DropFromCrateRPC", &Pickupable::DropFromCrateRPC, RpcRule::HostOnly);
    // A hero's pull comes from the hero's owner, its first argument.
    AllowedRPC(t, "PullRPC", &Pickupable::PullRPC, RpcRule::OwnerOnly);
}

std::vector<engine::Ref<Pickupable>>& PickupableController::List() {
    return g_pickupables.get();
}

const std::vector<engine::Ref<Pickupable>>& PickupableController::Pickupables() {
    auto& list = List();
    std::erase_if(list, [](const engine::Ref<Pickupable>& p) { return !p; });
    return list;
}

void Pickupable::Awake() {
    KavoxObject::Awake();
    SetXY(transform());
    random_ = Randomf(PlaceSeed(x, y, static_cast<std::uint32_t>(pickupType)));
    pickupStartDelay = pickupDelay;
    EffectFeedback::Get().StopBubble(pickupFullBubble.get());
    if (flutterMovement) flutterCounter = random_.value() * 12.0f;
    PickupableController::List().push_back(this);
    // Money a peer sprayed comes with its throw: every peer throws it alike,
    // in network play at the moment the sprayer gave, on its clock.
    const std::vector<WireValue>& data = InstantiationData();
    if (data.size() == 2 || data.size() == 3 || data.size() == 5) {
        const auto* vx = std::any_cast<float>(&data[0]);
        const auto* vy = std::any_cast<float>(&data[1]);
        const auto* at = data.size() >= 3 ? std::any_cast<double>(&data[2]) : nullptr;
        if (!vx || !vy || !std::isfinite(*vx) || !std::isfinite(*vy)) return;
        const float xI_ = std::clamp(*vx, -1000.0f, 1000.0f),
                    yI_ = std::clamp(*vy, -1000.0f, 1000.0f);
        // Made somewhere else than it was thrown from: a later joiner's copy of
        // a note its sprayer has thrown already. It takes the throw's draws
        // from where it was thrown and lies where the sprayer's lies now.
        const auto* fromX = data.size() == 5 ? std::any_cast<float>(&data[3]) : nullptr;
        const auto* fromY = data.size() == 5 ? std::any_cast<float>(&data[4]) : nullptr;
        if (fromX && fromY && std::isfinite(*fromX) && std::isfinite(*fromY) &&
            (*fromX != x || *fromY != y)) {
            const float nowX = x, nowY = y;
            Launch(*fromX, *fromY, 0.0f, 0.0f);
            // At rest there; in the air it shakes and falls, as one does whose
            // ground went.
            xI = yI = 0.0f;
            settled = true;
            SetXY(nowX, nowY);
            Draw(0.0f);
            return;
        }
        if (at && std::isfinite(*at) && decision_time::Waits()) {
            dropX_ = x;
            dropY_ = y;
            dropXI_ = xI_;
            dropYI_ = yI_;
            HoldOutOfCrate();
            drop_.waiting = true;
            drop_.at = *at;
            throwOnOwnersClock_ = true;
        } else {
            Launch(x, y, xI_, yI_);
        }
    }
}

void Pickupable::Launch(float newX, float newY, float xI_, float yI_) {
    transform().SetParent(nullptr, true);
    gameObject().SetActive(true);
    transform().SetRotation(engine::Quaternion::identity());
    SetXY(newX + xExtraOffset, newY);
    transform().SetPosition({x, y, transform().position().z});
    xI = xI_;
    yI = yI_ + extraLaunchForce;
    settled = false;
    shakeTime = 0.0f;
    // The throw's draws, the same on every peer for a pickup thrown from the
    // same place.
    random_ = Randomf(PlaceSeed(x, y, static_cast<std::uint32_t>(pickupType) + 1u));
    if (life < 100.0f) life *= 0.8f + 0.4f * random_.value();
    flutterFallingM *= 0.9f + 0.2f * random_.value();
    PlayClip(effortSound, 0.33f, 1.0f);
    const int span = std::max(0, pickupValue.maxAmount - pickupValue.minAmount);
    pickupValue.amount =
        span > 0
            ? pickupValue.minAmount +
                  std::min(span - 1, static_cast<int>(random_.value() * static_cast<float>(span)))
            : pickupValue.minAmount;
}

void Pickupable::CrateBroke(const NID& crate, float x, float y) {
    if (!decision_time::Waits()) {
        Launch(x, y, 0.0f, 200.0f);
        return;
    }
    fromCrate_ = crate;
    if (!heldFromCrate_ && !drop_.waiting) HoldOutOfCrate();
    if (Connect::IsHost())
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Pickupable>("DropFromCrateRPC"),
                        true, crate, x, y);
}

void Pickupable::DropFromCrateRPC(NID crate, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The pickup this peer took out of its broken crate, or the one still
    // inside a crate that has not broken here.
    Pickupable* pickup = nullptr;
    for (const auto& ref : PickupableController::Pickupables())
        if (ref && ref->heldFromCrate_ && ref->fromCrate_ == crate) pickup = ref.get();
    if (pickup == nullptr)
        if (auto* holder = dynamic_cast<CrateBlock*>(Registry::GetObject(crate))) {
            pickup = holder->pickup.get();
            holder->pickup = nullptr;
            if (pickup) {
                pickup->fromCrate_ = crate;
                pickup->HoldOutOfCrate();
            }
        }
    if (pickup == nullptr || pickup->drop_.waiting || !pickup->heldFromCrate_) return;
    pickup->dropX_ = x;
    pickup->dropY_ = y;
    // The host runs its call at once, a joiner a frame or more later: the
    // host's clock sets the moment (run straight, not as a call, it counts
    // from now).
    pickup->drop_.DecideFromCallOrNow();
    pickup->DropWhenDue();
}

namespace {
// A pickup out of its crate as the join sync finds it: where the crate threw
// it from, where it is and its speed (floats), whether it rests (a byte) and
// the life it has left (a float, infinite for one that lasts).
struct ThrownPickup {
    float fromX = 0.0f, fromY = 0.0f, x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    bool settled = false;
    float life = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("fromX", fromX);
        f("fromY", fromY);
        f("x", x);
        f("y", y);
        f("xI", xI);
        f("yI", yI);
        f("settled", settled);
        f("life", life);
    }
};

// A crate's pickup the host has said to throw, waiting for the moment (the
// decision delay after the host's word, on the host's clock): where it is
// thrown from (floats) and the moment (a double).
struct DropWaiting {
    float fromX = 0.0f, fromY = 0.0f;
    double at = 0.0;
    template <class F>
    void Fields(F& f) {
        f("fromX", fromX);
        f("fromY", fromY);
        f("at", at);
    }
};

// Which of the two a pickup's join state holds (a byte before it).
constexpr std::uint8_t kThrown = 1, kWaitingToDrop = 2;
struct JoinKind {
    std::uint8_t kind = 0;
    template <class F>
    void Fields(F& f) {
        f("kind", kind);
    }
};

// No pickup is thrown faster than this (pixels a second, either way).
constexpr float kFastestThrow = 1000.0f;
// A drop's moment lies no further than this past the sender's clock as it
// sends the join sync (seconds).
constexpr double kLatestDrop = 1.0;
}  // namespace

VantorStream& Pickupable::PackState(VantorStream& stream) {
    // Only a crate's pickup thrown into play, or one the host has said to
    // throw that waits for the moment: one still in its crate, held for the
    // host's word, taken or gone is as every copy's.
    if (Registry::InJoinSyncStates() && fromCrate_ != NID() && !collected &&
        gameObject().activeSelf()) {
        if (!heldFromCrate_) {
            PackStateFields(stream, JoinKind{kThrown});
            PackStateFields(stream, ThrownPickup{dropX_, dropY_, x, y, xI, yI, settled, life});
        } else if (drop_.waiting && !throwOnOwnersClock_) {
            PackStateFields(stream, JoinKind{kWaitingToDrop});
            PackStateFields(stream, DropWaiting{dropX_, dropY_, drop_.at});
        }
    }
    return KavoxObject::PackState(stream);
}

VantorStream& Pickupable::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates() || stream.Finished()) return KavoxObject::UnpackState(stream);
    const std::uint8_t kind =
        UnpackStateFields(stream, JoinKind{}, StateRead::Refuse, "a crate's pickup's").kind;
    auto inLevel = [](float px, float py) {
        return std::isfinite(px) && std::isfinite(py) &&
               Map::IsWithinBounds(Map::GetCollumn(px), Map::GetRow(py));
    };
    if (kind == kWaitingToDrop) {
        const DropWaiting drop =
            UnpackStateFields(stream, DropWaiting{}, StateRead::Refuse, "a waiting pickup's");
        // The sender's clock reads the moment, which lies its decision delay
        // past the sender's word at most, and so not far past when it sent the
        // join sync (a moment passed already throws it at once).
        const bool fromCall = RPCController::LastSender().present();
        const PID clock = fromCall ? RPCController::LastSender() : Owner();
        const double sent =
            fromCall ? RPCController::LastTimeStamp() : static_cast<double>(Connect::Timef());
        if (!inLevel(drop.fromX, drop.fromY) || !std::isfinite(drop.at) ||
            drop.at > sent + kLatestDrop)
            throw WireError("a waiting pickup's join state lies outside the level or the time");
        if (collected || (gameObject().activeSelf() && !heldFromCrate_) || drop_.waiting)
            return KavoxObject::UnpackState(stream);
        TakeOutOfItsCrate();
        HoldOutOfCrate();
        dropX_ = drop.fromX;
        dropY_ = drop.fromY;
        drop_.waiting = true;
        drop_.at = drop.at;
        drop_.clock = clock;
        return KavoxObject::UnpackState(stream);
    }
    if (kind != kThrown) throw WireError("a crate's pickup's join state is of no kind");
    const ThrownPickup at =
        UnpackStateFields(stream, ThrownPickup{}, StateRead::Refuse, "a thrown pickup's");
    if (!inLevel(at.fromX, at.fromY) || !inLevel(at.x, at.y) || !std::isfinite(at.xI) ||
        !std::isfinite(at.yI) || std::isnan(at.life))
        throw WireError("a thrown pickup's join state lies outside the level");
    // Taken here already, or thrown here by a crate that broke on this copy,
    // it is this peer's own.
    if (collected || (gameObject().activeSelf() && !heldFromCrate_))
        return KavoxObject::UnpackState(stream);
    TakeOutOfItsCrate();
    heldFromCrate_ = false;
    drop_.waiting = false;
    dropX_ = at.fromX;
    dropY_ = at.fromY;
    // The throw's draws (its life, its flutter, what it is worth) are those of
    // a throw from there; then it is where the sender's is, with what the
    // sender's has left of its life (which only runs down).
    Launch(at.fromX, at.fromY, 0.0f, 200.0f);
    SetXY(at.x, at.y);
    xI = std::clamp(at.xI, -kFastestThrow, kFastestThrow);
    yI = std::clamp(at.yI, -kFastestThrow, kFastestThrow);
    settled = at.settled;
    life = std::min(life, std::max(at.life, 0.0f));
    Draw(0.0f);
    return KavoxObject::UnpackState(stream);
}

void Pickupable::TakeOutOfItsCrate() {
    // (A crate whose object goes no longer holds it.)
    if (engine::Transform* parent = transform().parent())
        if (auto* crate = parent->gameObject().GetComponent<CrateBlock>();
            crate != nullptr && crate->pickup.get() == this)
            crate->pickup = nullptr;
}

void Pickupable::HoldOutOfCrate() {
    // Out of the crate, whose object may go, and held where it is.
    transform().SetParent(nullptr, true);
    gameObject().SetActive(true);
    SetXY(transform());
    xI = yI = 0.0f;
    heldFromCrate_ = true;
}

void Pickupable::DropWhenDue() {
    // A sprayed note's moment is read on its sprayer's clock (its owner is
    // known once it is made on this peer).
    if (throwOnOwnersClock_) drop_.clock = Owner();
    if (!drop_.TakeDue()) return;
    heldFromCrate_ = false;
    Launch(dropX_, dropY_, dropXI_, dropYI_);
    // Thrown on every peer on its first frame at or past the moment (within
    // a millisecond). A peer that heard of it whole frames later (its call
    // came after the moment) throws it those frames late: it makes them up
    // now, so that it flies on from where the others' stands (a second at
    // most).
    const double frame = engine::Time::unscaledDeltaTime();
    if (!decision_time::Waits() || !(frame > 0.0)) return;
    const double past = decision_time::PastMoment(drop_.at, drop_.clock);
    const double missed = std::min(decision_time::WholeFramesPast(past, frame), 1.0 / frame);
    for (int f = 0; f < static_cast<int>(missed) && gameObject().activeSelf(); ++f)
        Move(engine::Time::deltaTime());
}

void Pickupable::Update() {
    if (heldFromCrate_) {
        DropWhenDue();
        // Held: it neither moves nor counts down to being taken.
        if (heldFromCrate_ || !gameObject().activeSelf()) return;
    }
    Move(engine::Time::deltaTime());
}

void Pickupable::Move(float frame) {
    const float t = std::clamp(frame, 0.0f, 0.0334f);
    // The delay runs in real time under slow motion.
    const float scale = engine::Time::timeScale();
    if (pickupDelay > 0.0f && scale > 0.0f) pickupDelay -= t / scale;
    // Every peer moves every pickup alike, wherever its camera looks.
    attractedForcesM = std::min(1.0f, attractedForcesM + t);
    if (!flutterMovement || settled)
        Fall(t);
    else
        Flutter(t);
    RunMovement(t);
    life -= frame;
    if (!collected && (y < -16.0f || life <= 0.0f)) Death();
    if (!collected && hasBeenAttracted) extraAttractRange += extendExtraAttractRangeOverTime * t;
}

void Pickupable::Fall(float t) {
    gravityTime -= t;
    if (gravityTime > 0.0f) {
        const float m = yI < 100.0f ? attractedForcesM : 1.0f;
        yI = std::max(yI - 700.0f * t * m, -400.0f);
    } else {
        yI *= 1.0f - engine::Time::deltaTime();
    }
}

void Pickupable::Flutter(float t) {
    const float pull = 0.5f * attractedForcesM + 0.5f;
    yI += attractedForcesM * (-30.0f * t * flutterFallingM);
    const float s = std::sin(8.0f * flutterCounter) * 260.0f * t * flutterFallingM * pull;
    xI = (xI + s) * (1.0f - 1.5f * t);
    yI *= 1.0f - 3.2f * t;
    if (yI < 7.0f) yI += TableSin(16.0f * flutterCounter + 3.14159265f) * t * 200.0f * pull;
    flutterCounter += t;
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({66.0f * s + xI >= 0.0f ? -1.0f : 1.0f, scale.y, scale.z});
}

void Pickupable::RunMovement(float t) {
    xIT_ = xI * t;
    yIT_ = yI * t;
    float& xIT = xIT_;
    float& yIT = yIT_;
    bool bounceX = false, bounceY = false;
    if (settled) {
        if (Map::ConstrainToBlocks(this, x, y, radius, xIT, yIT, bounceX, bounceY, true)) {
            xI = yI = 0.0f;
        } else {
            // The ground went: a short shake, then it falls.
            settled = false;
            shakeTime = 0.23f;
        }
        Draw(0.0f);
        return;
    }
    if (shakeTime > 0.0f) {
        shakeTime -= (3.0f * shakeTime + 0.4f) * t;
        xI = yI = 0.0f;
        Draw(std::sin(120.0f * shakeTime));
        return;
    }
    if (Map::ConstrainToBlocks(this, x, y, radius, xIT, yIT, bounceX, bounceY, true))
        Bounce(bounceX, bounceY);
    x += xIT;
    y += yIT;
    Draw(0.0f);
}

void Pickupable::Draw(float xOffset) {
    transform().SetPosition({x + xOffset, y, transform().position().z});
}

void Pickupable::Bounce(bool bounceX, bool bounceY) {
    if (bounceX) {
        xI *= -0.6f;
        yI *= 0.8f;
    }
    if (!bounceY) return;
    xI *= 0.8f;
    if (std::abs(yI) > 30.0f) {
        if (std::abs(yI) > 130.0f)
            EffectFeedback::Get().LandPoof(x + xIT_, y + yIT_ - 4.0f, 0, BloodColor::None);
        yI *= -0.4f;
        PlayClip(hitSound, std::clamp(0.002f * std::abs(yI), 0.0f, 0.3f) + 0.02f, 1.0f);
    } else if (yI <= 0.0f) {
        xI = yI = 0.0f;
        settled = true;
    }
}

void Pickupable::PlayClip(const std::string& name, float volume, float pitch) const {
    if (name.empty()) return;
    EffectFeedback::Get().PlaySound(name, volume, {x, y, 0.0f}, pitch);
}

void Pickupable::OnDestroy() {
    std::erase(PickupableController::List(), engine::Ref<Pickupable>(this));
    KavoxObject::OnDestroy();
}

void Pickupable::Attract(float xForce, float yForce) {
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    settled = false;
    shakeTime = 0.0f;
    xI += t * xForce * attractedForce;
    yI += t * yForce * attractedForce * 1.3f;
    hasBeenAttracted = true;
    attractedForcesM = 0.3f;
}

void Pickupable::RequestCollect(TestMarvadiAnim* unit) {
    if (collected || unit == nullptr) return;
    if (pickupType == PickupType::Ammo &&
        GameModeController::GetGameMode() != GameMode::ExplosionRun && unit->IsAmmoFull()) {
        // The box stays and says so.
        EffectFeedback::Get().RestartBubbleIfHidden(pickupFullBubble.get());
        return;
    }
    if (Connect::IsOffline() || Registry::IsExiting()) {
        Collect(unit);
        return;
    }
    // Only the hero's own peer asks; the others simulate the touch and wait.
    if (!unit->IsMine()) return;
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

    // The pickup stays in play, pulled and falling alike on every peer, until
    // the moment it is collected on all of them.
    owners_word::DecideOn(*this, &Pickupable::collectWaits_, "Collect", CollectFor(unit), unit);
}

std::function<void(Pickupable&)> Pickupable::CollectFor(TestMarvadiAnim* unit) {
    return [hero = engine::Ref<TestMarvadiAnim>(unit)](Pickupable& p) { p.Collect(hero.get()); };
}

void Pickupable::CollectRPC(TestMarvadiAnim* unit, double at) {
    if (collected) return;
    owners_word::TakeOn(*this, &Pickupable::collectWaits_, at, "a pickup's collection",
                        CollectFor(unit));
}

void Pickupable::Collect(TestMarvadiAnim* unit) {
    if (payouts > 0) return;
    collected = true;
    collectedBy = unit;
    ++payouts;
    bool slowRunDown = false;
    if (unit != nullptr) {
        switch (pickupType) {
            case PickupType::Ammo:
                EffectFeedback::Get().AmmoBubble(x, y - 15.0f);
                if (LevelRules::Current().useProcGenRules)
                    unit->AddSpecialAmmo();
                else
                    unit->ResetSpecialAmmo();
                slowRunDown = GameModeController::GetGameMode() == GameMode::ExplosionRun;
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
    CollectAndDisappear();
    // Ammunition in the explosion run slows the world a moment and takes the
    // scroll back to the last checkpoint's speed.
    if (slowRunDown) {
        HeroController::SlowTimeDown(1.25f);
        CameraFeedback::Get().ResetSpeed();
    }
}

float Pickupable::CollectionPitch(double now) {
    PitchLadder& ladder = g_ladder.get();
    if (now - ladder.lastPickupTime < 0.25)
        ladder.pitchCount = std::min(ladder.pitchCount + 1, 15);
    else
        ladder.pitchCount = 0;
    ladder.lastPickupTime = now;
    return 0.8f + 0.05f * static_cast<float>(ladder.pitchCount);
}

void Pickupable::CollectAndDisappear() {
    if (!collectSound.empty())
        PlayClip(collectSound, 0.5f, unshiftedSound ? 1.0f : CollectionPitch(engine::Time::time()));
    collected = true;
    Death();
}

void Pickupable::Death() {
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    // Gone from play: a peer joining later is not given it (sprayed money).
    InstantiationController::Unbuffer(gameObject());
    if (pickupType == PickupType::Dollars)
        EffectFeedback::Get().SparkleDisappear(x, y + 2, 0, 0);
    else
        EffectFeedback::Get().PuffDisappear(x, y + 2, 0, 0);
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
        if (player->IsAlive()) player->AddFlexPower(pickup, player->character.get() == hero);
        player->_forceFlexPowerupSpawn = pickup;
    }
}

bool PickupableController::WallBetween(engine::Vector3 from, engine::Vector3 direction,
                                       float distance, float radius) {
    if (distance <= 0.0f) return false;
    if (!engine::Engine::Current().FindService<MapCollision>()) return false;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (len <= 0.0f) return false;
    const engine::Vector3 d{direction.x / len, direction.y / len, 0.0f};
    // A body's sweep: its middle and both its sides.
    const engine::Vector3 side{-d.y * radius, d.x * radius, 0.0f};
    const int mask = Map::State().groundLayer;
    for (float k : {0.0f, 1.0f, -1.0f}) {
        const engine::Vector3 o{from.x + side.x * k, from.y + side.y * k, 0.0f};
        if (Map::Collision().Raycast(o, d, distance, mask)) return true;
    }
    return false;
}

namespace {
// A hero's pull waiting for its moment, on the level's clock (the host's, as
// this peer reads it; none: this peer's own, on the host).
struct HeldPull {
    NID hero;
    float range = 0.0f, x = 0.0f, y = 0.0f;
    double at = 0.0;
    PID clock;
};
struct PullHold {
    // In the order they were decided or arrived.
    std::vector<HeldPull> pulls;
    bool draining = false;
    // Pulls the due ones each frame while any wait. (A member: a free
    // coroutine does not build with the fuzzing build's sanitizers.)
    engine::Routine Drain();
};
engine::EngineLocal<PullHold> g_pulls;

// The heroes this peer decides pulls for, with the time it first did.
struct Puller {
    engine::Ref<TestMarvadiAnim> hero;
    double since = 0.0;
};
engine::EngineLocal<std::vector<Puller>> g_pullers;

// The others make their copy of a new hero up to their interpolation delay
// (at most 0.75 s) and a batch's way after its owner: a pull of its first
// second would find no hero there to take it from.
constexpr double kNewHero = 1.0;
// A pickup this much beyond a pull's reach may come within it by the pull's
// moment (a fall of 400 a second for the delay, and to spare).
constexpr float kNearPull = 64.0f;
// A moment read on a float clock carries some error; one this close is reached.
constexpr double kClockGrain = 1e-3;
// The latest a pull from another peer is held to, past this peer's reading of
// the level's clock.
constexpr double kLatestPull = 1.0;

PID LevelClock() {
    const PID host = Connect::HostID();
    return PingController::FindSampler(host) != nullptr ? host : PID();
}

std::size_t HeldOf(const NID& hero) {
    const std::vector<HeldPull>& pulls = g_pulls->pulls;
    return static_cast<std::size_t>(std::count_if(
        pulls.begin(), pulls.end(), [&](const HeldPull& p) { return p.hero == hero; }));
}

// Each hero's earliest waiting pull that is due, one a frame for each hero
// (a peer whose frame spans two of the decider's pulls the next), those of
// one frame in the order of their moments and then of the heroes' ids, so
// that two pulls on one pickup add up alike everywhere.
void PullDue() {
    std::vector<HeldPull>& pulls = g_pulls->pulls;
    std::vector<HeldPull> due;
    std::vector<NID> looked;
    for (auto it = pulls.begin(); it != pulls.end();) {
        if (std::find(looked.begin(), looked.end(), it->hero) != looked.end()) {
            ++it;
            continue;
        }
        looked.push_back(it->hero);
        if (decision_time::PastMoment(it->at, it->clock) < -kClockGrain) {
            ++it;
            continue;
        }
        due.push_back(*it);
        it = pulls.erase(it);
    }
    std::sort(due.begin(), due.end(), [](const HeldPull& a, const HeldPull& b) {
        if (a.at != b.at) return a.at < b.at;
        return Registry::KeyOf(a.hero) < Registry::KeyOf(b.hero);
    });
    for (const HeldPull& p : due) PickupableController::Pull(p.range, p.x, p.y);
}

// Pulls wait in the routine step, after the frame's objects have run: a pull
// changes the speeds, and every pickup moves by them on the next frame alike.
engine::Routine PullHold::Drain() {
    do {
        co_await engine::NextFrame();
        PullDue();
    } while (!pulls.empty());
    draining = false;
}

void HoldPull(HeldPull pull) {
    g_pulls->pulls.push_back(std::move(pull));
    if (g_pulls->draining) return;
    g_pulls->draining = true;
    engine::Engine::Current().routines().Start(g_pulls->Drain(), nullptr);
}

// Whether this peer's `hero` has been in play long enough to pull.
bool PullsYet(TestMarvadiAnim& hero) {
    std::vector<Puller>& list = *g_pullers;
    std::erase_if(list, [](const Puller& p) { return p.hero.get() == nullptr; });
    const engine::Ref<TestMarvadiAnim> ref(&hero);
    const double now = static_cast<double>(Connect::Timef());
    for (const Puller& p : list)
        if (p.hero == ref) return now - p.since > kNewHero;
    list.push_back(Puller{ref, now});
    return false;
}

// Whether a pickup in play lies near enough to (x, y) that a pull from there
// may reach it by its moment.
bool AnyNear(float range, float x, float y) {
    for (const engine::Ref<Pickupable>& ref : PickupableController::Pickupables()) {
        const Pickupable* p = ref.get();
        if (p == nullptr || p->collected || !p->gameObject().activeInHierarchy()) continue;
        const float reach = range + p->extraAttractRange + kNearPull;
        if (std::abs(p->x - x) < reach && std::abs(p->y + p->yOffset - y) < reach) return true;
    }
    return false;
}
}  // namespace

std::size_t PickupableController::HeldPulls() {
    return g_pulls->pulls.size();
}

void PickupableController::AttractPickupables(TestMarvadiAnim* unit, float range, float x,
                                              float y) {
    if (unit == nullptr || !decision_time::Waits()) return Pull(range, x, y);
    // Another peer's hero pulls by its owner's word alone.
    if (!unit->IsMine() || !PullsYet(*unit)) return;
    range = std::min(range, kLongestPull);
    if (!AnyNear(range, x, y)) return;
    const NID hero = unit->Nid();
    if (HeldOf(hero) >= kMostHeldPulls) return;
    const PID clock = LevelClock();
    const double at = static_cast<double>(PingController::HostTime()) + decision_time::Delay();
    HoldPull(HeldPull{hero, range, x, y, at, clock});
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Pickupable>("PullRPC"), true, unit,
                    range, x, y, at);
}

void Pickupable::PullRPC(TestMarvadiAnim* hero, float range, float x, float y, double at) {
    const PID from = RPCController::LastSender();
    const auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's pull", why);
    };
    // Its sender owns the hero (the call's rule); a hero gone here has no owner to ask.
    if (hero == nullptr) return refuse("the hero is gone here.");
    if (!hero->IsHero()) return refuse("only a hero pulls.");
    if (!std::isfinite(range) || range <= 0.0f || range > PickupableController::kLongestPull ||
        !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(at))
        return refuse("the pull is out of bounds.");
    // The hero pulls from about its middle; this peer's copy of it stands
    // behind its owner by the call's way and this peer's delay at most.
    const float slack = from.present() ? ForwardedHits::Slack(from) : 0.0f;
    if (std::abs(x - hero->x) > slack || std::abs(y - (hero->y + 10.0f)) > slack)
        return refuse("the pull is out of the hero's reach.");
    const NID id = hero->Nid();
    if (HeldOf(id) >= PickupableController::kMostHeldPulls)
        return refuse("too many of the hero's pulls wait.");
    const PID clock = LevelClock();
    const double past = decision_time::PastMoment(at, clock);
    if (past < -kLatestPull) at += past + kLatestPull;
    HoldPull(HeldPull{id, range, x, y, at, clock});
}

void PickupableController::Pull(float range, float x, float y) {
    const std::vector<engine::Ref<Pickupable>>& list = Pickupables();
    for (std::size_t i = list.size(); i-- > 0;) {
        Pickupable* p = list[i].get();
        if (p == nullptr || !p->CanBeAttracted() || p->collected) continue;
        if (!p->gameObject().activeInHierarchy()) continue;
        const float dx = p->x - x, dy = p->y + p->yOffset - y;
        const float reach = p->extraAttractRange + range;
        if (!(std::abs(dx) < reach && std::abs(dy) < reach)) continue;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= 16.0f && WallBetween({p->x, p->y, 0.0f}, {-dx, -dy, 0.0f}, d - p->radius - 1.0f,
                                      p->radius - 1.0f))
            continue;
        const float m = std::clamp(1.0f - (d - p->extraAttractRange) / range, 0.0f, 1.0f);
        if (m > 0.0f) p->Attract(-dx * m, -dy * m);
    }
}

void PickupableController::UsePickupables(TestMarvadiAnim* unit, float range, float x, float y,
                                          bool onlyAmmo) {
    // A copy: collecting may destroy a pickup and change the list.
    const std::vector<engine::Ref<Pickupable>> list = Pickupables();
    for (std::size_t i = list.size(); i-- > 0;) {
        Pickupable* p = list[i].get();
        if (p == nullptr || (onlyAmmo && p->pickupType != PickupType::Ammo)) continue;
        if (p->collected || !p->Ready()) continue;
        // A pickup still held inside a crate is not there to be taken.
        if (!p->gameObject().activeInHierarchy()) continue;
        if (std::abs(p->x - x) - range < p->collectionRadius &&
            std::abs(p->y + p->yOffset - y) - range < p->collectionRadius)
            p->RequestCollect(unit);
    }
}

Pickupable* PickupableController::CollectPickupables(TestMarvadiAnim*, float range, float x,
                                                     float y) {
    for (const engine::Ref<Pickupable>& ref : Pickupables()) {
        Pickupable* p = ref.get();
        if (p == nullptr || !p->gameObject().activeInHierarchy() || !p->Ready()) continue;
        if (std::abs(p->x - x) - range < p->radius &&
            std::abs(p->y + p->yOffset + p->radius - y) - range < p->radius)
            return p;
    }
    return nullptr;
}
