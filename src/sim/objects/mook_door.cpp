#include "objects/mook_door.hpp"

#include <algorithm>
#include <cmath>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/set_resolution_camera.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "players/player_queries.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_hits.hpp"

KAVOX_LEVEL_OBJECT("Jungle Mook Door", [](engine::Engine& e, const std::string& name) {
    // A scout alerted near the door runs to it and raises its soldiers.
    theme_templates::ObjectTemplate<MookDoor>(
        e, name, {"terrain", "steel", {1, 0.5f, 0.4f, 1}}, nullptr,
        [](MookDoor& door) { door.gameObject().AddComponent<ScoutMookInterestPoint>(); });
});

KAVOX_REGISTER(MookDoor) {
    // The host decides releases and collapses; every peer carries them out.
    AllowedRPC(t, "ReleaseMook", &MookDoor::ReleaseMook, RpcRule::HostOnly);
    AllowedRPC(t, "TriggerCollapse", &MookDoor::TriggerCollapse, RpcRule::HostOnly);
}

namespace {
std::int32_t CellSeed(int collumn, int row, std::uint32_t salt) {
    const std::uint32_t h = (static_cast<std::uint32_t>(collumn) * 73856093u) ^
                            (static_cast<std::uint32_t>(row) * 19349663u) ^ salt;
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}
float Value(engine::SeededStream& s) {
    return static_cast<float>(static_cast<double>(s.Next()) / engine::SeededStream::kMax);
}
}  // namespace

void MookDoor::OnDestroy() {
    if (isEmptyInDoor) Map::RemoveMookDoor(this);
    Doodad::OnDestroy();
}

void MookDoor::Start() {
    Doodad::Start();
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y, 0.0f});
    Map::RegisterMookDoor(this);
    if (closedAtStart) spawning = false;
    random_ = engine::SeededStream(CellSeed(collumn, row, 0x5eedu));
    hostRandom_ = engine::SeededStream(CellSeed(collumn, row, 0x4057u));
    if (const ThemeHolder* theme = Map::Instance() ? Map::Instance()->activeTheme.get() : nullptr) {
        if (mookPrefab.empty()) mookPrefab = theme->mook;
        if (mookSuicidePrefab.empty()) mookSuicidePrefab = theme->mookSuicide;
    }
}

float MookDoor::Draw() {
    return Value(random_);
}

void MookDoor::Update() {
    Doodad::Update();
    if (Map::State().isEditing) return;
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // Only the host looks for heroes near the door (their copies trail their
    // owners, so each peer would see them come close at a moment of its own),
    // and it says so once.
    if (collapseWhenNear && !isDestroyed && !collapseSent_ && !collapsing_.waiting &&
        Connect::IsHost())
        CheckNearness(t);
    CollapseWhenDue();
    if (!spawning) return;
    RunReleases(t);
    if (destroyedDelay > 0.0f) {
        // Giving way: up to eight out at a time, four times as fast.
        maxMookCount = maxMooksOnCollapse;
        destroyedDelay -= t;
        spawningCounter += 3.0f * t;
        if (destroyedDelay <= 0.0f) DestroyDoor();
    }
}

void MookDoor::CheckNearness(float t) {
    thinkCounter += t;
    if (thinkCounter < 0.1f) return;
    thinkCounter -= 0.1f;
    if (!CameraFeedback::Get().IsItSortOfVisible(x, y, 12.0f, 12.0f)) return;
    int player = -1;
    const engine::Vector3 p = PlayerQueries::GetNearestPlayerPos(x, y, player);
    if (player < 0) return;
    const float dx = std::abs(p.x - x), dy = std::abs(p.y - y);
    if (dx < 32.0f && dy < 32.0f)
        nearbyCounter += 0.25f;
    else if (dx < 48.0f && dy < 48.0f)
        nearbyCounter += 0.1f;
    else if (dx < 64.0f && dy < 64.0f)
        nearbyCounter += 0.05f;
    else
        nearbyCounter = std::clamp(nearbyCounter - 0.1f, 0.0f, 2.0f);
    if (nearbyCounter > 2.0f || (dx < 24.0f && dy < 24.0f)) {
        collapseSent_ = true;
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "TriggerCollapse"), true);
    }
}

void MookDoor::RunReleases(float t) {
    spawningCounter += t;
    if (spawningCounter < spawningRate || !Connect::IsHost()) return;
    const float r = Value(hostRandom_), r2 = Value(hostRandom_);
    const bool onScreen = SetResolutionCamera::IsItVisible(x, y);
    if (isDestroyed && maxMookCountAfterCollapse >= 1) {
        spawningCounter -= spawningRate * (0.9f + 0.2f * r);
        if (mookCount < maxMookCountAfterCollapse && onScreen) SpawnMook();
    } else if (destroyedDelay <= 0.0f && alarmedMookCount >= 1) {
        // An alarmed door sends its next soldiers out sooner, whatever is alive
        // or on screen.
        spawningCounter -= spawningRate * (0.3f + 0.5f * r);
        SpawnMook(true);
        --alarmedMookCount;
    } else if (destroyedDelay <= 0.0f) {
        spawningCounter -= spawningRate * (0.9f + 0.2f * r);
        if (mookCount < maxMookCount && onScreen) SpawnMook();
    } else {
        spawningCounter -= spawningRate * (0.9f + 0.2f * r + 0.5f * r2);
        if (mookCount < maxMookCount) SpawnMook();
        if (spawnEscapingUnitsOnFire) EffectFeedback::Get().EscapingDoorFlame(x, y);
    }
}

void MookDoor::SpawnMook(bool alarmed) {
    if (limitedNumberOfMooks >= 1 && numMooksSpawned >= limitedNumberOfMooks) return;
    const bool burning = destroyedDelay > 0.0f && spawnEscapingUnitsOnFire;
    const std::string& name =
        Value(hostRandom_) <= chanceToSpawnSuicideMook ? mookSuicidePrefab : mookPrefab;
    engine::Engine& e = engine::Engine::Current();
    if (name.empty() || !e.HasTemplate(name)) return;
    ++numMooksSpawned;
    // He burns once, as he is let out (not also as he is made). Every peer
    // lets him out on the host's frame: the release runs as it arrives, with
    // his spawn state, as he still waits to come to life (a call that waits
    // for the host's clock as read behind it came after his moment on a
    // slower line, and that copy stepped him out late).
    Mook* mook = MapController::SpawnMookAtOwnersMoment_Networked(
        e.Template(name), x, y, 0.0f, 0.0f, false, false, false, false, false);
    if (mook != nullptr)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ReleaseMook"), true,
                        static_cast<TestMarvadiAnim*>(mook), 0.0f, 0.0f, burning, alarmed);
}

void MookDoor::ReleaseMook(TestMarvadiAnim* newMook, float xI, float yI, bool onFire,
                           bool alarmed) {
    auto* mook = dynamic_cast<Mook*>(newMook);
    if (mook == nullptr) return;
    if (yI != 0.0f) {
        mook->xI = xI;
        mook->yI = yI;
        if (yI > 0.0f) mook->SetCanParachute(true);
    } else if (!alarmed) {
        ++mookCount;
        mook->RegisterOriginDoor(this);
    } else if (mook->enemyAI && !path.nodes.empty()) {
        mook->enemyAI->FollowPath(path);
    }
    if (onFire)
        MapUnitHits::KnockAndDamageUnit(this, mook, 3, DamageType::Fire, 0.0f, 0.0f, 0, false);
    if (mooksStartSuspicious && mook->enemyAI)
        mook->enemyAI->SetMentalState(MentalState::Suspicious);
}

void MookDoor::RemoveMook(Mook*) {
    mookCount = std::max(0, mookCount - 1);
}

void MookDoor::TriggerCollapse() {
    if (isDestroyed || collapsing_.waiting) return;
    // The host runs its call at once, a joiner a frame or more later: the
    // host's clock sets the moment (run straight, not as a call, it counts
    // from now; offline it is now).
    collapsing_.DecideFromCallOrNow();
    CollapseWhenDue();
}

void MookDoor::CollapseWhenDue() {
    if (!collapsing_.TakeDue()) return;
    spawning = true;
    Collapse();
}

void MookDoor::Collapse() {
    if (isDestroyed) return;
    destroyedDelay = 1.5f + 1.5f * Draw();
    isDestroyed = true;
    Registry::AddCollapsedDoodad(Nid());
    ShowLook(0.6f);
}

void MookDoor::DestroyDoor() {
    if (maxMookCountAfterCollapse < 1) spawning = false;
    isDestroyed = true;
    destroyedDelay = 0.0f;
    ShowLook(0.25f);
    if (!explodeAtEnd) return;
    // Smoke, fire and four blasts about the doorway.
    auto around = [&] {
        const engine::Vector2 d = EffectsRandom::insideUnitCircle();
        return engine::Vector2{x + d.x * 4.0f, y + d.y * 2.4f};
    };
    const ExplosionSize sizes[] = {ExplosionSize::Medium, ExplosionSize::Large,
                                   ExplosionSize::Medium, ExplosionSize::Large};
    float delay = 0.0f;
    for (ExplosionSize size : sizes) {
        const engine::Vector2 p = around();
        EffectFeedback::Get().ShaderExplosion(size, {p.x, p.y, 0.0f}, delay);
        delay += 0.1f;
    }
    EffectFeedback::Get().ExplodingDoorFlames(x, y);
    CameraFeedback::Get().Shake(0.5f, {x, y, 0.0f});
}

void MookDoor::ShowLook(float brightness) {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>()) {
        engine::Color c = sprite->color();
        c.r = c.g = c.b = brightness;
        sprite->SetColor(c);
    }
}

void MookDoor::AlarmMooks(GridPoint targetPoint) {
    alarmedMookCount = maxAlarmedMooksCount;
    PathAgentCapabilities caps;
    engine::Engine& e = engine::Engine::Current();
    if (!mookPrefab.empty() && e.HasTemplate(mookPrefab))
        if (auto* agent = e.Template(mookPrefab).GetComponent<PathAgent>())
            caps = agent->capabilities;
    path = GridPathFinder::FindPath(MapPathGrid(), GridPoint(collumn, row), targetPoint, caps);
}
