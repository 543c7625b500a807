#include "objects/alien_transport.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/mouth_block.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

namespace {
constexpr const char* kSounds = "TubeMouth";
constexpr int kIdleCells = 7, kOpenCell = 7, kSwallowCell = 9;

AssMouthOrifice* MouthOf(AssMouthBlock* b) {
    if (!b) return nullptr;
    engine::GameObject* go = b->orificeInstance.get();
    return go ? go->GetComponent<AssMouthOrifice>() : nullptr;
}
}  // namespace

// ---- the mouth ----

engine::Vector3 AssMouthOrifice::Up() const {
    return transform().up();
}

void AssMouthOrifice::Start() {
    // The cell behind the mouth, against its outward direction.
    const engine::Vector3 p = transform().position() - 16.0f * Up();
    root = dynamic_cast<AssMouthBlock*>(Map::GetBlock(engine::Vector2{p.x, p.y}));
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) {
        firstCell_ = s->lowerLeftPixel();
        haveFirstCell_ = true;
    }
}

bool AssMouthOrifice::RecentlyExpelled(const KavoxObject* o) const {
    for (const auto& [ref, when] : recentlyExpelledObjects)
        if (ref.get() == o) return true;
    return false;
}

bool AssMouthOrifice::IsFreeIdOf(const NID& nid, const PID& sender) {
    return Registry::IsInRangeOf(nid, sender) && !Registry::IsKeyInUse(nid) &&
           !Registry::IsDestroyed(nid);
}

bool AssMouthOrifice::TryConsumeObject(KavoxObject* object) {
    if (!object) return false;
    for (const auto& c : consumedThisFrame)
        if (c.get() == object) return true;
    if (!object->enabled() || !object->IsMine()) return false;
    for (const auto& p : pending_)
        if (p.get() == object) return false;
    const engine::Vector3 up = Up();
    float rx = 48.0f, ry = 48.0f;
    if (dynamic_cast<Projectile*>(object)) {
        rx = 10.0f + std::abs(10.0f * up.x);
        ry = 10.0f + std::abs(10.0f * up.y);
        open = true;
    } else if (dynamic_cast<Unit*>(object)) {
        rx = ry = 8.0f;
        open = true;
    }
    const engine::Vector3 q = transform().position() - up;
    if (std::abs(object->x - q.x) > rx || std::abs(object->y - q.y) > ry) return false;
    if (!object->gameObject().activeInHierarchy() || RecentlyExpelled(object)) return false;
    // Nothing leaving the mouth is swallowed.
    const float speed = std::sqrt(object->xI * object->xI + object->yI * object->yI);
    if (speed > 0.0f && (object->xI * up.x + object->yI * up.y) / speed > 0.0f) return false;
    const NID id = Registry::AllocatePlayerUniqueID();
    if (id == NID::NoID()) return false;
    pending_.emplace_back(object);
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ConsumeRPC"), false, object, id);
    return true;
}

void AssMouthOrifice::ConsumeRPC(KavoxObject* object, NID networkID) {
    const PID sender =
        RPCController::LastSender().present() ? RPCController::LastSender() : PID::MyID();
    // Only the object's owner swallows it (the host for what the host owns),
    // and only under a free id of its own.
    const bool local = sender == PID::MyID();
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
    playSwallowAnim = true;
    swallowFrame = 0;
    swallowFrameTimer = 0.0f;
    engine::GameObject& go = engine::Engine::Current().CreateObject("AssMouthTransportWrapper");
    auto& carrier = go.AddComponent<AssMouthTransportWrapper>();
    carrier.SetOwner(sender);
    carrier.Setup(object, root.get());
    Registry::RegisterGameObject(networkID, go);
    consumedThisFrame.emplace_back(object);
    open = true;
    BlockEffects::Sound(kSounds, "attack", transform().position().x, transform().position().y,
                        0.7f);
}

void AssMouthOrifice::Expel(KavoxObject* object) {
    open = true;
    recentlyExpelledObjects.emplace_back(object, engine::Time::time());
    BlockEffects::Sound(kSounds, "special", transform().position().x, transform().position().y,
                        0.7f);
}

void AssMouthOrifice::Update() {
    consumedThisFrame.clear();
    if (Map::State().isEditing) return;
    const double now = engine::Time::time();
    std::erase_if(recentlyExpelledObjects,
                  [now](const auto& e) { return !e.first || now - e.second > 0.5; });
    std::erase_if(pending_, [](const auto& r) { return !r || !r->enabled(); });
    const engine::Vector3 p = transform().position() + 8.0f * Up();
    for (Unit* u : MapUnitSearches::GetUnitsInRange(48, p.x, p.y - 8.0f - 6.0f, false))
        TryConsumeObject(u);
    for (const auto& ref : Map::State().projectiles.Entries())
        if (Projectile* shot = ref.get()) TryConsumeObject(shot);
    const float dt = engine::Time::deltaTime();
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
    RunAnimations(dt);
}

void AssMouthOrifice::ShowFrame(int cell) {
    if (!haveFirstCell_) return;
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(firstCell_.x + 16.0f * static_cast<float>(cell), firstCell_.y);
}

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
        ShowFrame(kOpenCell + std::min(1, static_cast<int>(std::floor(openess * 2.0f))));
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
    object->SetEnabled(false);
    const engine::Vector3 p = object->transform().position();
    object->transform().SetPosition({p.x, p.y, p.z + 20.0f});
    digestSpeed = std::max(100.0f, std::sqrt(object->xI * object->xI + object->yI * object->yI));
    if (dynamic_cast<Unit*>(object)) digestSpeed = 80.0f;
    startPos = {object->x, object->y};
    CurrentAssMouthBlock = entry;
    start = entry;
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
    assMouthmoverTimer += dt * ((std::sin(timer) + 1.0f) * 8.0f + 1.0f);
    while (assMouthmoverTimer > 1.0f && CurrentAssMouthBlock) {
        assMouthmoverTimer -= 1.0f;
        AssMouthBlock* cur = CurrentAssMouthBlock.get();
        auto* next = dynamic_cast<AssMouthBlock*>(cur->GetNextBlock(PrevAssMouthBlock.get()));
        PrevAssMouthBlock = cur;
        CurrentAssMouthBlock = next;
    }
    if (AssMouthBlock* prev = PrevAssMouthBlock.get()) startPos = {prev->x, prev->y};
    KavoxObject* o = transportedObject.get();
    // Hidden inside the tube, seen at both ends.
    o->gameObject().SetActive(!PrevAssMouthBlock || !CurrentAssMouthBlock);
    if (AssMouthBlock* cur = CurrentAssMouthBlock.get()) {
        const float k = std::clamp(assMouthmoverTimer, 0.0f, 1.0f);
        const engine::Vector3 here = transform().position();
        const engine::Vector2 at{startPos.x + (cur->x - startPos.x) * k,
                                 startPos.y + (cur->y - startPos.y) * k};
        transform().SetPosition({at.x, at.y, here.z});
        if (!notified)
            if (AssMouthOrifice* far = CheckForUpComingOrifice(7)) {
                notified = true;
                (void)far;
            }
        if (AssMouthOrifice* next = CheckForUpComingOrifice(1)) next->open = true;
        const float ty = dynamic_cast<Unit*>(o) ? at.y - 8.0f : at.y;
        const float f = std::min(1.0f, 40.0f * dt);
        o->SetXY(o->x + (at.x - o->x) * f, o->y + (ty - o->y) * f);
        return;
    }
    // The far end: the carrier's owner announces the arrival, once.
    // Mended: it is sent once, not every frame until it runs.
    if (exitSent || !IsMine()) return;
    exitSent = true;
    AssMouthOrifice* end = MouthOf(PrevAssMouthBlock.get());
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ExitAssMouth"), false, end);
}

engine::Vector2 AssMouthTransportWrapper::ExitSpeed(engine::Vector3 up, float digest) {
    const float s = std::max(digest, 350.0f);
    return {up.x * s, up.y * s};
}

void AssMouthTransportWrapper::ExitAssMouth(AssMouthOrifice* endPoint) {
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
        if (o && dynamic_cast<Unit*>(o) && std::abs(up.y) < 0.00001f) at.y -= 8.0f;
    }
    if (o) {
        const engine::Vector3 p = o->transform().position();
        o->transform().SetPosition({at.x, at.y, p.z - 20.0f});
        o->SetXY(at.x, at.y);
        o->gameObject().SetActive(true);
        o->SetEnabled(true);
        o->SetSpeed(speed.x, speed.y);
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
    AllowedRPC(t, "ExitAssMouth", &AssMouthTransportWrapper::ExitAssMouth, RpcRule::OwnerOnly);
}
