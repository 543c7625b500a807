#include "objects/alien_spawner.hpp"

#include <algorithm>
#include <utility>

#include "ai/decision_time.hpp"
#include "engine/render/render_component.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/level_object_registry.hpp"
#include "players/player_queries.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/owners_word.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(AlienSpawner) {
    // The host decides every release; the others only ready what it made.
    AllowedRPC(t, "ReleaseAlien", &AlienSpawner::ReleaseAlien, RpcRule::HostOnly);
    t.Method("Activate", static_cast<void (AlienSpawner::*)(int)>(&AlienSpawner::Activate));
}

namespace {
// A nest marker seen only in the editor: the game hides it every frame.
void SpawnerTemplate(engine::Engine& e, const std::string& name, bool huggers, bool snakes) {
    theme_templates::ObjectTemplate<AlienSpawner>(
        e, name, {"alien_spawner", "nest"}, nullptr, [huggers, snakes](AlienSpawner& s) {
            s.spawnFaceHHuggers = huggers;
            s.spawnSnakes = snakes;
            s.attatchToTerrain = false;
            // The aliens' wave reaching the nest
            // sets how many it lets out in all.
            s.gameObject().AddComponent<AlienTelepathyTrigger>();
        });
}
}  // namespace

KAVOX_LEVEL_OBJECT("Alien Spawner Face Huggers", [](engine::Engine& e, const std::string& name) {
    SpawnerTemplate(e, name, true, false);
});
KAVOX_LEVEL_OBJECT("Alien Spawner Snakes", [](engine::Engine& e, const std::string& name) {
    SpawnerTemplate(e, name, false, true);
});
KAVOX_LEVEL_OBJECT("Alien Spawner Climbers", [](engine::Engine& e, const std::string& name) {
    SpawnerTemplate(e, name, false, false);
});

void AlienSpawner::Update() {
    if (Map::State().isEditing) return;
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
    const float t = std::clamp(static_cast<float>(engine::Time::deltaTime()), 0.0f, 0.0334f);
    if (isDestroyed || aliensSpawnedCount >= maxAliensSpawned) return;
    // Only just off screen: inside the view grown by 80 across and 32 up and
    // down, but not inside the view grown by 8. In network play the host
    // alone counts and releases, judging by its own view and the views about
    // every player's hero (each peer's camera frames its own): a joiner counts
    // the releases the host sends it.
    if (!DisableWhenOffCamera::SpawnerCounts(x, y)) return;
    spawningCounter += t;
    if (spawningCounter > spawningRate) {
        spawningCounter -= spawningRate;
        ++aliensSpawnedCount;
        if (Connect::IsHost()) SpawnAlien();
    }
}

std::string AlienSpawner::AlienTemplate() const {
    const Map* map = Map::Instance();
    const ThemeHolder* theme = map ? map->activeTheme.get() : nullptr;
    if (!theme) return {};
    if (spawnFaceHHuggers) return theme->alienFaceHugger;
    if (spawnSnakes) return theme->snake;
    return theme->alienClimber;
}

void AlienSpawner::SpawnAlien() {
    // No hero near, or a release still waiting for its moment: the release is
    // counted all the same, and nothing comes out.
    if (releaseWaits) return;
    const int seen = PlayerQueries::GetNearestPlayer(x, y, 400.0f, 200.0f);
    if (seen < 0) return;
    const std::string name = AlienTemplate();
    engine::Engine& e = gameObject().engine();
    if (name.empty() || !e.HasTemplate(name)) return;
    TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
        e.Template(name), x, y + 6.0f, 0.0f, 0.0f, false, false, false, false, false);
    if (alien == nullptr) return;
    if (!decision_time::Waits()) return ReadyAlien(alien, false, seen);
    // The alien's brain is the host's: it turns alert as it is made, and its
    // orders carry that to the copies, starting on one frame everywhere (alerted
    // the decision delay later, its first steps parted from the copies').
    alien->FullyAlert(x, y, seen);
    // Readied on each peer as the word came, the host's alien turned on the
    // host a frame or more before the others'. The host holds it the decision
    // delay and tells the others its moment.
    if (owners_word::DecideOnTelling(
            *this, &AlienSpawner::releaseWaits, &AlienSpawner::releaseTold, "ReleaseAlien",
            [a = engine::Ref<TestMarvadiAnim>(alien), seen](AlienSpawner& s) {
                s.ReadyAlien(a.get(), false, seen);
            },
            alien, 0.0f, 0.0f, false, seen)) {
        releasedAlien = alien;
        releaseSeenPlayer = seen;
    }
}

void AlienSpawner::ReleaseAlien(TestMarvadiAnim* newAlien, float, float, bool onFire,
                                int seenPlayer, double at) {
    // The host counted this release as it made it.
    if (!Connect::IsHost()) ++aliensSpawnedCount;
    owners_word::TakeOn(*this, &AlienSpawner::releaseWaits, at, "a nest's release",
                        [a = engine::Ref<TestMarvadiAnim>(newAlien), onFire, seenPlayer](
                            AlienSpawner& s) { s.ReadyAlien(a.get(), onFire, seenPlayer); });
}

namespace {
// A release the host holds for its moment, in a joiner's join sync: the alien
// (an object reference), whether it burns (a byte), the number of the player
// whose hero the host saw (an int) and the moment on the host's clock (a
// double).
struct HeldRelease {
    engine::Object* alien = nullptr;
    bool onFire = false;
    std::int32_t seenPlayer = 0;
    double at = 0.0;
    template <class F>
    void Fields(F& f) {
        f.Object("alien", alien);
        f("onFire", onFire);
        f("seenPlayer", seenPlayer);
        f("at", at);
    }
};
// The players a nest's release can have seen.
constexpr std::int32_t kPlayers = 4;
}  // namespace

VantorStream& AlienSpawner::PackState(VantorStream& stream) {
    if (Registry::InJoinSyncStates() &&
        releaseTold.UntoldTo(releaseWaits, Registry::JoinSyncRequestee()))
        PackStateFields(stream,
                        HeldRelease{releasedAlien.get(), false, releaseSeenPlayer, releaseTold.at});
    return Doodad::PackState(stream);
}

VantorStream& AlienSpawner::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates() || stream.Finished()) return Doodad::UnpackState(stream);
    const HeldRelease held =
        UnpackStateFields(stream, HeldRelease{}, StateRead::Refuse, "a nest's held release's");
    auto* alien = dynamic_cast<TestMarvadiAnim*>(held.alien);
    // (None: the alien has gone meanwhile.)
    if (held.alien != nullptr && alien == nullptr)
        throw WireError("a nest's join state holds a release of something that is no alien");
    if (held.seenPlayer < 0 || held.seenPlayer >= kPlayers)
        throw WireError("a nest's join state holds a release seen by no player");
    if (!owners_word::JoinedMomentStands(held.at))
        throw WireError("a nest's join state holds a release at no moment the host holds one");
    // A copy that heard the host's word after all keeps its own wait, and has
    // counted the release already.
    auto ready = [a = engine::Ref<TestMarvadiAnim>(alien), onFire = held.onFire,
                  seen = static_cast<int>(held.seenPlayer)](AlienSpawner& s) {
        s.ReadyAlien(a.get(), onFire, seen);
    };
    const bool taken =
        owners_word::TakeJoinedOn(*this, &AlienSpawner::releaseWaits, held.at, std::move(ready));
    if (taken && !Connect::IsHost()) ++aliensSpawnedCount;
    return Doodad::UnpackState(stream);
}

void AlienSpawner::ReadyAlien(TestMarvadiAnim* newAlien, bool onFire, int seenPlayer) {
    if (newAlien == nullptr) return;
    if (!decision_time::Waits()) newAlien->FullyAlert(x, y, seenPlayer);
    SoundFeedback::Get().PlayNamedClipAt("alien_spawner_release", 0.5f, {x, y, 0.0f});
    if (onFire)
        MapUnitHits::KnockAndDamageUnit(this, newAlien, 3, DamageType::Fire, 0.0f, 0.0f, 0, false);
}

void AlienSpawner::Collapse() {
    isDestroyed = true;
    Registry::AddCollapsedDoodad(Nid());
}
