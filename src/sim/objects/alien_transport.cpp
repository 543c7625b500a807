/*
 * Mouths take objects in, and a carrier brings each one through the tube to the mouth at the far
 * end. A mouth's Update offers what is near it to TryConsumeObject, which sends shared objects
 * through ConsumeRPC and hands a peer's own copies straight to Swallow. Swallow makes the carrier,
 * whose Setup disables the object; its Update then steps along the blocks that GetNextBlock names
 * until none is left. ExitAssMouth puts the object back and tells the far mouth through Expel.
 * Setup must run before the carrier's first Update, which destroys a carrier that holds no object.
 */
#include "objects/alien_transport.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/flame_shots.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/satchel_pack.hpp"
#include "projectiles/grenades/turkey_satchel.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/falling_block.hpp"
#include "terrain/mouth_block.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {
constexpr const char* kSounds = "TubeMouth";
constexpr int kIdleCells = 7, kOpenCell = 7, kSwallowCell = 9;
// Radians a second of the wobble at frequency 1.
constexpr float kWobbleSpeed = 48.0f;

// Null for a null block, a block without a mouth, or one whose mouth object is gone, so callers
// can pass the result of a failed cast unchecked.
AssMouthOrifice* MouthOf(AssMouthBlock* b) {
    if (!b) return nullptr;
    engine::GameObject* go = b->orificeInstance.get();
    return go ? go->GetComponent<AssMouthOrifice>() : nullptr;
}
}  // namespace

// ---- the mouth ----

AssMouthOrifice::AssMouthOrifice() {
    // It stays where its tube holds it, shows its own frames and dies without
    // a blast: its cell's collapse is its death.
    canFall = false;
    attatchToTerrain = false;
    changeSpriteToShowDamage = false;
    willExplode = false;
    createGlassFragmentsOnDeath = false;
    destroyOnDeath = true;
    health = maxHealth = 10;
}

engine::Vector3 AssMouthOrifice::Up() const {
    return transform().up();
}

void AssMouthOrifice::Start() {
    DoodadDestroyable::Start();
    // The cell behind the mouth, against its outward direction (its tube sets
    // it as it makes the mouth).
    if (!root) {
        // The mouth stands one 16-unit cell outside its tube: at (160, 80) facing right it looks
        // up the block at (144, 80). Another kind of block there leaves `root` null, and
        // TryConsumeObject then refuses everything.
        const engine::Vector3 p = transform().position() - 16.0f * Up();
        root = dynamic_cast<AssMouthBlock*>(Map::GetBlock(engine::Vector2{p.x, p.y}));
    }
    // ShowFrame and RunWobble count from these starting values instead of adding to the current
    // ones, so the picture cannot drift. Without a sprite `haveFirstCell_` stays false and both
    // leave the picture alone.
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) {
        firstCell_ = s->lowerLeftPixel();
        restOffset_ = s->offset();
        haveFirstCell_ = true;
    }
}

bool AssMouthOrifice::RecentlyExpelled(const KavoxObject* o) const {
    for (const auto& [ref, when] : recentlyExpelledObjects)
        if (ref.get() == o) return true;
    return false;
}

bool AssMouthOrifice::IsFreeIdOf(const NID& nid, const PID& sender) {
    // An id that was used and destroyed counts as taken too, so a carrier never takes over the id
    // of an object that is gone.
    return Registry::IsInRangeOf(nid, sender) && !Registry::IsKeyInUse(nid) &&
           !Registry::IsDestroyed(nid);
}

AssMouthOrifice::Reach AssMouthOrifice::ReachOf(const KavoxObject* o, engine::Vector3 up) {
    // Tested in this order: a satchel is a shot too, and takes a shot's reach.
    if (dynamic_cast<const Projectile*>(o))
        return {10.0f + std::abs(10.0f * up.x), 10.0f + std::abs(10.0f * up.y), true};
    if (dynamic_cast<const FallingBlock*>(o)) return {15.0f, 15.0f, true};
    if (dynamic_cast<const SachelPackTurkey*>(o)) return {12.0f, 12.0f, true};
    if (dynamic_cast<const Grenade*>(o) || dynamic_cast<const Unit*>(o) ||
        dynamic_cast<const SachelPack*>(o))
        return {8.0f, 8.0f, true};
    // A kind that none of the tests names gets the defaults: a reach of 48 by 48, and it does not
    // open the mouth.
    return {};
}

// The cheap refusals come first, then place, then direction. For a shared object true means that
// the call went out; the carrier itself appears when ConsumeRPC runs.
bool AssMouthOrifice::TryConsumeObject(KavoxObject* object) {
    if (!object) return false;
    // This must come before the enabled() test: a swallowed object is already disabled, and a
    // second question about it in the same frame (a shot that also reports its hit) still has to
    // be answered with true.
    for (const auto& c : consumedThisFrame)
        if (c.get() == object) return true;
    // A shot each peer runs its own copy of has no id to name it by: every
    // peer's mouth swallows its own copy on the same frame. Anything shared is
    // the owner's to swallow.
    const bool shared = Registry::GetNID(object->gameObject()) != NID::NoID();
    if (!object->enabled() || (shared && !object->IsMine())) return false;
    // A mouth whose cell is gone leads nowhere.
    if (isDead || !root || root->destroyed) return false;
    // An object already asked for is not asked for again, or one object would get two carriers
    // under two ids.
    for (const auto& p : pending_)
        if (p.get() == object) return false;
    const engine::Vector3 up = Up();
    const Reach reach = ReachOf(object, up);
    // Set before the reach test, so the mouth also opens for an object that is still too far off
    // to be swallowed.
    if (reach.opens) open = true;
    // For a mouth at (100, 50) facing right this is (99, 50). A shot's reach is then 20 by 10, so
    // it is taken with x from 79 to 119 and y from 40 to 60.
    const engine::Vector3 q = transform().position() - up;
    if (std::abs(object->x - q.x) > reach.x || std::abs(object->y - q.y) > reach.y) return false;
    if (!object->gameObject().activeInHierarchy() || RecentlyExpelled(object)) return false;
    if (auto* fb = dynamic_cast<FallingBlock*>(object); fb && !fb->NotRolling()) return false;
    // Nothing leaving the mouth is swallowed.
    const float speed = std::sqrt(object->xI * object->xI + object->yI * object->yI);
    // The sign of the speed along `up` decides. Facing right, an object moving at (-3, 4) gives
    // -0.6 and is taken, one at (3, 4) gives 0.6 and is refused. An object at rest is taken, and
    // the first test keeps the division from zero.
    if (speed > 0.0f && (object->xI * up.x + object->yI * up.y) / speed > 0.0f) return false;
    if (!shared) {
        Swallow(object, PID::MyID(), nullptr);
        return true;
    }
    const NID id = Registry::AllocatePlayerUniqueID();
    if (id == NID::NoID()) return false;
    // Noted before the call goes out, so that a ConsumeRPC run here at once would find the entry
    // and erase it.
    pending_.emplace_back(object);
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ConsumeRPC"), false, object, id);
    return true;
}

void AssMouthOrifice::ConsumeRPC(KavoxObject* object, NID networkID) {
    // With no sender present the call was made on this peer, and it is judged as this peer's own.
    const PID sender =
        RPCController::LastSender().present() ? RPCController::LastSender() : PID::MyID();
    // Only the object's owner swallows it (the host for what the host owns),
    // and only under a free id of its own.
    const bool local = sender == PID::MyID();
    // A null object fails here. From another peer the object must belong to the sender, or to the
    // server when the sender is the host.
    const bool owns =
        object && (local ? object->IsMine()
                         : object->Owner() == sender || (object->Owner() == PID::TargetServer() &&
                                                         sender == Connect::HostID()));
    if (!owns) {
        Networking::RPCSecurity::LogRefusal(sender, "AssMouthOrifice.ConsumeRPC",
                                            "the sender does not own the object");
        return;
    }
    if (!IsFreeIdOf(networkID, sender)) {
        Networking::RPCSecurity::LogRefusal(sender, "AssMouthOrifice.ConsumeRPC",
                                            "the carrier's id is not a free one of its range");
        return;
    }
    std::erase_if(pending_, [object](const auto& r) { return r.get() == object || !r; });
    Swallow(object, sender, &networkID);
}

// Runs on every peer that accepts the call, each making its own carrier. The owner set here later
// decides which peer announces the arrival.
void AssMouthOrifice::Swallow(KavoxObject* object, const PID& owner, const NID* networkID) {
    playSwallowAnim = true;
    swallowFrame = 0;
    swallowFrameTimer = 0.0f;
    engine::GameObject& go = engine::Engine::Current().CreateObject("AssMouthTransportWrapper");
    auto& carrier = go.AddComponent<AssMouthTransportWrapper>();
    carrier.SetOwner(owner);
    carrier.Setup(object, root.get());
    // The shared id ties the carriers on all peers together, so the arrival call reaches the
    // matching one. Without an id the carrier is marked local and ends its trip without a call.
    if (networkID)
        Registry::RegisterGameObject(*networkID, go);
    else
        carrier.local = true;
    consumedThisFrame.emplace_back(object);
    open = true;
    BlockEffects::Sound(kSounds, "attack", transform().position().x, transform().position().y,
                        0.7f);
}

// The object is set down 4 units outside the mouth, 5 from the point reach is measured from and so
// within a unit's 8. The entry made here keeps it from being swallowed straight back if it stops
// or turns round.
void AssMouthOrifice::Expel(KavoxObject* object) {
    open = true;
    recentlyExpelledObjects.emplace_back(object, engine::Time::time());
    BlockEffects::Sound(kSounds, "special", transform().position().x, transform().position().y,
                        0.7f);
}

void AssMouthOrifice::Update() {
    // Cleared at the start and not at the end, so the marks also cover hits reported between this
    // Update and the next.
    consumedThisFrame.clear();
    if (Map::State().isEditing) return;
    const double now = engine::Time::time();
    std::erase_if(recentlyExpelledObjects,
                  [now](const auto& e) { return !e.first || now - e.second > 0.5; });
    // A disabled object is already in a carrier, so its request is settled.
    std::erase_if(pending_, [](const auto& r) { return !r || !r->enabled(); });
    const engine::Vector3 p = transform().position() + 8.0f * Up();
    for (Unit* u : MapUnitSearches::GetUnitsInRange(48, p.x, p.y - 8.0f - 6.0f, false))
        TryConsumeObject(u);
    if (gameObject().engine().FindService<MapCollision>()) {
        // What lies in the mouth: falling blocks and satchel charges.
        std::vector<engine::Ref<KavoxObject>> near;
        for (engine::GameObject* go : Map::Collision().OverlapSphere(p, 32.0f, ~0)) {
            if (auto* fb = go->GetComponent<FallingBlock>()) near.emplace_back(fb);
            if (auto* pack = go->GetComponent<SachelPack>()) near.emplace_back(pack);
        }
        // Offered only once the search is over, because a swallow creates a carrier and disables
        // the object. A Ref whose object has died gives null, which TryConsumeObject refuses.
        for (const auto& ref : near) TryConsumeObject(ref.get());
    }
    TryConsumeObject(MapProjectileQueries::GetNearbyGrenade(32.0f, p.x, p.y));
    const auto shots = Map::State().projectiles.Entries();
    for (const auto& ref : shots)
        if (Projectile* shot = ref.get()) TryConsumeObject(shot);
    const float dt = engine::Time::deltaTime();
    // Opening takes 0.2 s at 5 a second. At full width `open` drops, the mouth waits 0.25 s and
    // then closes in another 0.2 s. Whatever sets `open` again meanwhile starts the wait afresh.
    if (open) {
        closeTimer = 0.25f;
        openess += 5.0f * dt;
    } else if (closeTimer > 0.0f) {
        closeTimer -= dt;
    } else {
        openess -= 5.0f * dt;
    }
    if (openess >= 1.0f) open = false;
    openess = std::clamp(openess, 0.0f, 1.0f);
    // Before the wobble, because the open frames can switch its damping on for this same frame.
    RunAnimations(dt);
    RunWobble(dt);
    DoodadDestroyable::Update();
}

// ---- harm ----

bool AssMouthOrifice::ShotPassesOrIsSwallowed(const DamageObject& damage) {
    auto* shot = dynamic_cast<Projectile*>(damage.damageSender.get());
    if (!shot) return false;
    const engine::Vector3 up = Up();
    // The force of the hit stands for the shot's direction. With `up` (0, 1) a force of (6, 8)
    // gives 0.8 and counts as leaving, while (12, 5) gives about 0.38 and does not. A hit without
    // force counts as not leaving.
    const float f = std::sqrt(damage.xForce * damage.xForce + damage.yForce * damage.yForce);
    const float d = f > 0.0f ? (damage.xForce * up.x + damage.yForce * up.y) / f : 0.0f;
    // Fired from inside the tube, on its way out.
    if (d > 0.5f) return true;
    // A flame is not offered here, so its hit goes on to do harm.
    return !dynamic_cast<FlameBullet*>(shot) && TryConsumeObject(shot);
}

bool AssMouthOrifice::Damage(DamageObject damage) {
    if (ShotPassesOrIsSwallowed(damage)) return false;
    return DoodadDestroyable::Damage(damage);
}

bool AssMouthOrifice::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    if (ShotPassesOrIsSwallowed(damage)) return false;
    if (!root || !root->isCityAssMouth) Quiver();
    return DoodadDestroyable::DamageOptional(damage, showBulletHit);
}

void AssMouthOrifice::Death() {
    if (isDead) return;
    DoodadDestroyable::Death();
    // A cell that is already destroyed is not collapsed again, so the chain ends whichever of the
    // two went first.
    if (AssMouthBlock* cell = root.get(); cell && !cell->destroyed) cell->CollapseForced();
    BlockEffects::Sound(kSounds, "death", x, y, 0.75f);
}

void AssMouthOrifice::Quiver() {
    shake.amplitude = 1.0f;
    shake.frequency = 0.4f * kWobbleSpeed;
    shake.counter = 0.0f;
    shake.damping = 2.0f;
    shake.applyDamping = true;
}

// Undamped, so it goes on until RunAnimations shows the wide-open cell and turns damping on; the
// amplitude of 0.5 then fades in a quarter of a second.
void AssMouthOrifice::Quiver2() {
    shake.amplitude = 0.5f;
    shake.frequency = kWobbleSpeed;
    shake.counter = 0.0f;
    shake.applyDamping = false;
}

void AssMouthOrifice::RunWobble(float dt) {
    Wobble& w = shake;
    w.counter += dt * w.frequency;
    if (w.applyDamping) {
        w.frequency = std::max(0.0f, w.frequency - dt * w.damping);
        w.amplitude = std::max(0.0f, w.amplitude - dt * w.damping);
    }
    auto* s = gameObject().GetComponent<engine::SpriteSM>();
    if (!s || !haveFirstCell_) return;
    // Across the mouth, in its own frame.
    s->SetOffset(restOffset_ + engine::Vector3{std::sin(w.counter) * w.amplitude, 0.0f, 0.0f});
}

// Cells are 16 pixels wide: cell 9 starts 144 pixels to the right of the first.
void AssMouthOrifice::ShowFrame(int cell) {
    if (!haveFirstCell_) return;
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(firstCell_.x + 16.0f * static_cast<float>(cell), firstCell_.y);
}

// A swallow hides the open frames and those hide the idle ones. Timers give back 0.1 instead of
// going to zero, so the remainder of a frame is not lost.
void AssMouthOrifice::RunAnimations(float dt) {
    if (playSwallowAnim) {
        swallowFrameTimer += dt;
        if (swallowFrameTimer >= 0.1f) {
            swallowFrameTimer -= 0.1f;
            if (++swallowFrame > 3) {
                playSwallowAnim = false;
                swallowFrame = 0;
            }
        }
        ShowFrame(kSwallowCell + std::min(swallowFrame, 3));
    } else if (openess > 0.0f) {
        // Below half open this is 0, from half on 1; the cap keeps a fully open mouth (1.0 gives
        // 2) on the second open cell.
        const int n = std::min(1, static_cast<int>(std::floor(openess * 2.0f)));
        if (n > 0) shake.applyDamping = true;
        ShowFrame(kOpenCell + n);
    } else {
        idleFrameTimer += dt;
        if (idleFrameTimer >= 0.1f) {
            idleFrameTimer -= 0.1f;
            idleFrame = (idleFrame + 1) % kIdleCells;
        }
        ShowFrame(idleFrame);
    }
}

// ---- the carrier ----

void AssMouthTransportWrapper::Setup(KavoxObject* object, AssMouthBlock* entry) {
    transportedObject = object;
    // Disabling also marks the object as taken: TryConsumeObject refuses anything disabled, so no
    // other mouth can swallow it on the way.
    object->SetEnabled(false);
    const engine::Vector3 p = object->transform().position();
    // ExitAssMouth takes the same 20 off again, so the two numbers must change together.
    object->transform().SetPosition({p.x, p.y, p.z + 20.0f});
    // This does not set the pace in the tube, only the speed at the exit. A shot at (300, 400)
    // keeps 500; a grenade gets 80, which ExitSpeed raises to 350.
    digestSpeed = std::max(100.0f, std::sqrt(object->xI * object->xI + object->yI * object->yI));
    if (dynamic_cast<Unit*>(object) || dynamic_cast<FallingBlock*>(object) ||
        dynamic_cast<Grenade*>(object))
        digestSpeed = 80.0f;
    // Mended: a block taken from where it rests leaves its cell empty, not a
    // cell that names a block now inside the tube.
    if (auto* fb = dynamic_cast<FallingBlock*>(object)) fb->ClearBlock();
    startPos = {object->x, object->y};
    CurrentAssMouthBlock = entry;
    start = entry;
    isCityAssMouth = entry && entry->isCityAssMouth;
    assMouthmoverTimer = 0.0f;
    transform().SetPosition({startPos.x, startPos.y, p.z + 20.0f});
}

void AssMouthTransportWrapper::Update() {
    if (!transportedObject) {
        engine::Destroy(gameObject());
        return;
    }
    if (!exited) RunAssMouthMovement(engine::Time::deltaTime());
}

// Looks from the current block along the way without moving the carrier: 1 checks the current
// block alone, 7 that one and six more. Before the first step there is no previous block to give
// the direction, so it finds nothing. The entry block is skipped, or its own mouth would be found.
AssMouthOrifice* AssMouthTransportWrapper::CheckForUpComingOrifice(int checkDist) const {
    if (!PrevAssMouthBlock || checkDist <= 0) return nullptr;
    Block* prev = PrevAssMouthBlock.get();
    auto* cur = CurrentAssMouthBlock.get();
    for (int i = 0; i < checkDist && cur; ++i) {
        if (cur != start.get())
            if (AssMouthOrifice* m = MouthOf(cur)) return m;
        auto* next = dynamic_cast<AssMouthBlock*>(cur->GetNextBlock(prev));
        prev = cur;
        cur = next;
    }
    return nullptr;
}

void AssMouthTransportWrapper::RunAssMouthMovement(float dt) {
    timer += 6.0f * dt;
    // The pace swings between 1 and 17 blocks a second, once in about 1.05 s. The starting value
    // of `timer` begins it near 14.7 and falling.
    assMouthmoverTimer += dt * ((std::sin(timer) + 1.0f) * 8.0f + 1.0f);
    // A long frame can cross several blocks. When the next one is missing or not a tube block, the
    // current block becomes null, which is how the code below knows the far end.
    while (assMouthmoverTimer > 1.0f && CurrentAssMouthBlock) {
        assMouthmoverTimer -= 1.0f;
        AssMouthBlock* cur = CurrentAssMouthBlock.get();
        auto* next = dynamic_cast<AssMouthBlock*>(cur->GetNextBlock(PrevAssMouthBlock.get()));
        PrevAssMouthBlock = cur;
        CurrentAssMouthBlock = next;
        SoundFeedback::Get().TubeStepSound(isCityAssMouth);
    }
    if (AssMouthBlock* prev = PrevAssMouthBlock.get()) startPos = {prev->x, prev->y};
    KavoxObject* o = transportedObject.get();
    // Hidden inside the tube, seen at both ends.
    o->gameObject().SetActive(!PrevAssMouthBlock || !CurrentAssMouthBlock);
    if (AssMouthBlock* cur = CurrentAssMouthBlock.get()) {
        // The share of the way from the previous block to the current one: from x 32 to 48 with
        // 0.25 on the timer the carrier stands at 36.
        const float k = std::clamp(assMouthmoverTimer, 0.0f, 1.0f);
        const engine::Vector3 here = transform().position();
        const engine::Vector2 at{startPos.x + (cur->x - startPos.x) * k,
                                 startPos.y + (cur->y - startPos.y) * k};
        transform().SetPosition({at.x, at.y, here.z});
        if (!notified)
            if (AssMouthOrifice* far = CheckForUpComingOrifice(7)) {
                notified = true;
                if (!start || !start->isCityAssMouth) far->Quiver2();
            }
        if (AssMouthOrifice* next = CheckForUpComingOrifice(1)) next->open = true;
        // Units ride 8 units lower than the carrier, matching the lowering at a level mouth in
        // ExitAssMouth.
        const float ty = dynamic_cast<Unit*>(o) ? at.y - 8.0f : at.y;
        // The object closes part of its gap to the carrier each frame, two thirds at 60 frames a
        // second and all of it from 25 ms up.
        const float f = std::min(1.0f, 40.0f * dt);
        o->SetXY(o->x + (at.x - o->x) * f, o->y + (ty - o->y) * f);
        return;
    }
    // The far end. A carrier of this peer's own copy ends here and now.
    if (local) {
        ExitAssMouth(MouthOf(PrevAssMouthBlock.get()));
        return;
    }
    // The carrier's owner announces the arrival, once.
    // Mended: it is sent once, not every frame until it runs.
    if (exitSent || !IsMine()) return;
    exitSent = true;
    // Null when the far mouth is gone; the object is then let out where the carrier stands,
    // without speed.
    AssMouthOrifice* end = MouthOf(PrevAssMouthBlock.get());
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ExitAssMouth"), false, end);
}

// At least 350 whatever went in: facing up, 80 gives (0, 350) and 500 gives (0, 500).
engine::Vector2 AssMouthTransportWrapper::ExitSpeed(engine::Vector3 up, float digest) {
    const float s = std::max(digest, 350.0f);
    return {up.x * s, up.y * s};
}

void AssMouthTransportWrapper::ExitAssMouth(AssMouthOrifice* endPoint) {
    // A repeated call must not move the object or push it a second time.
    if (exited) return;
    exited = true;
    CurrentAssMouthBlock = nullptr;
    PrevAssMouthBlock = nullptr;
    engine::Vector2 speed{0, 0};
    engine::Vector3 at = transform().position();
    KavoxObject* o = transportedObject.get();
    if (endPoint) {
        const engine::Vector3 up = endPoint->Up();
        const engine::Vector3 m = endPoint->transform().position();
        at = {m.x + 4.0f * up.x, m.y + 4.0f * up.y, at.z};
        speed = ExitSpeed(up, digestSpeed);
        // Only for a mouth facing sideways. The small tolerance allows for rounding in the rotated
        // direction.
        if (o && dynamic_cast<Unit*>(o) && std::abs(up.y) < 0.00001f) at.y -= 8.0f;
    }
    if (o) {
        const engine::Vector3 p = o->transform().position();
        o->transform().SetPosition({at.x, at.y, p.z - 20.0f});
        o->SetXY(at.x, at.y);
        o->gameObject().SetActive(true);
        o->SetEnabled(true);
        o->SetSpeed(speed.x, speed.y);
        // Mended: a grenade's own speed setter does nothing, and it would
        // leave with the speed it went in with.
        o->xI = speed.x;
        o->yI = speed.y;
        if (endPoint) endPoint->Expel(o);
    }
    engine::Destroy(gameObject());
}

KAVOX_REGISTER(AssMouthOrifice) {
    // Checked in the call: the sender must own the object and name a free id of
    // its own range (the mouth itself belongs to no player).
    AllowedRPC(t, "ConsumeRPC", &AssMouthOrifice::ConsumeRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(AssMouthTransportWrapper) {
    // This rests on Swallow giving the carrier the same owner on every peer: the peer that
    // swallowed the object.
    AllowedRPC(t, "ExitAssMouth", &AssMouthTransportWrapper::ExitAssMouth, RpcRule::OwnerOnly);
}
