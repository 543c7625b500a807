#include "ai/alarm_system.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/field/villager.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "projectiles/grid_blast_release.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(AlarmSystem) {
    // Only the alarm's owner switches it, for every peer.
    AllowedRPC(t, "SetAlarmOnRPC", &AlarmSystem::SetAlarmOnRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetAlarmOffRPC", &AlarmSystem::SetAlarmOffRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(AlarmTrap) {}
KAVOX_REGISTER(DeadManSwitchAlarmTrap) {}

namespace {
// The traps of the level, in the order they were first enabled: each engine
// (peer) its own, so one peer's alarm never sets off another's traps.
std::vector<engine::Ref<AlarmTrap>>& Traps() {
    static engine::EngineLocal<std::vector<engine::Ref<AlarmTrap>>> traps;
    return traps.get();
}
}  // namespace

void AlarmSystem::SetAlarmOnRPC(Unit* unit) {
    alarmOn = true;
    if (unit != nullptr) {
        activatedPlayerNum = unit->playerNum();
        if (activatedPlayerNum >= 0 && calledVillagers) paratrooperCounter = 100000.0f;
    }
}

void AlarmSystem::SetAlarmOffRPC(Unit* unit) {
    alarmCounter = 0.25f;
    // The first call after switching back on comes a third of the call interval
    // later (a third of the wail interval would bring the soldiers three times
    // as soon as they ever come).
    paratrooperCounter = paratrooperRate / 3.0f;
    alarmOn = false;
    if (unit != nullptr) activatedPlayerNum = unit->playerNum();
}

void AlarmSystem::SetAlarmOn(Unit* unit) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetAlarmOnRPC"), false,
                    static_cast<engine::Object*>(unit));
}

void AlarmSystem::SetAlarmOff(Unit* unit) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetAlarmOffRPC"), false,
                    static_cast<engine::Object*>(unit));
}

void AlarmSystem::Activate() {
    activatedPlayerNum = -1;
    SetAlarmOnRPC(nullptr);
}

void AlarmSystem::OnEnable() {
    NetworkObject::OnEnable();
    paratrooperCounter = paratrooperRate / 3.0f;
}

void AlarmSystem::Update() {
    if (Map::State().isEditing || !alarmOn) return;
    const float dt = engine::Time::deltaTime();
    const auto p = transform().position();
    alarmCounter -= dt;
    if (alarmCounter < 0.0f) {
        alarmCounter += alarmRate;
        ++wails;
        // The wail's flash floods out from just above the alarm on every peer
        // alike, seeded by the alarm's cell and its count of wails.
        if (!flashBangExplosion.empty()) {
            grid_blasts::Release(flashBangExplosion, p + engine::Vector3{0.0f, 1.0f, 0.0f}, -1,
                                 this,
                                 7919 * Map::GetCollumn(p.x) + 104729 * Map::GetRow(p.y) + wails);
            EffectFeedback::Get().PlaySound("alarm_wail", soundVolume, p,
                                            0.97f + 0.06f * static_cast<float>(wails % 7) / 7.0f);
        }
        if (--alarmCount <= 0) SetAlarmOff(nullptr);
    }
    if (!callInParatroopers) return;
    paratrooperCounter -= dt;
    if (paratrooperCounter <= 0.0f &&
        CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, 256.0f, 256.0f)) {
        paratrooperCounter += paratrooperRate;
        if (IsMine()) CallInReinforcements();
    }
}

bool AlarmSystem::UnderARoof() const {
    const auto p = transform().position();
    for (float dx : {0.0f, -16.0f, 16.0f})
        if (Map::Collision()
                .Raycast({p.x + dx, p.y, 0.0f}, {0.0f, 1.0f, 0.0f}, 256.0f,
                         Map::State().groundLayer)
                .has_value())
            return true;
    return false;
}

int AlarmSystem::ActiveMookCount() {
    int n = 0;
    auto& units = Map::State().units;
    if (!units.Exists()) return 0;
    for (std::size_t i = 0; i < units.Count(); ++i)
        if (Unit* u = units[i].get(); u != nullptr && u->IsMook() && u->health > 0) ++n;
    return n;
}

int AlarmSystem::DeadMookCount() {
    int n = 0;
    auto& units = Map::State().units;
    if (!units.Exists()) return 0;
    for (std::size_t i = 0; i < units.Count(); ++i)
        if (Unit* u = units[i].get(); u != nullptr && u->IsMook() && u->health <= 0) ++n;
    return n;
}

void AlarmSystem::CallInReinforcements() {
    const auto p = transform().position();
    if (!CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, 48.0f, 64.0f) || UnderARoof()) return;
    const float dropTop = CameraFeedback::Get().MaxY() + 16.0f;
    // An alarm a player raised calls the civilians instead, once.
    if (activatedPlayerNum >= 0) {
        CallInCivilians(dropTop);
        return;
    }
    if (ActiveMookCount() >= activeMookThreshold || DeadMookCount() >= deadMookThreshold) return;
    engine::GameObject* prefab = InstantiationController::GetPrefabFromResourceName(mookTemplate);
    if (prefab == nullptr) return;
    const float top = dropTop;
    for (int i = 0; i < 4; ++i) {
        const float x = p.x + (static_cast<float>(i) - 1.5f) * 32.0f;
        // The alarm's own stream: the owner alone draws, so the level's shared
        // stream stays in step on every peer.
        const float y = top + 8.0f * static_cast<float>(random_.NextDouble());
        const float xI = static_cast<float>(random_.Next(-1, 2));
        // Each arrives under his parachute on every peer: the spawn's set-up
        // call opens it everywhere.
        MapController::SpawnTestMarvadi_Networked(*prefab, x, y, xI, 0.0f, false, false, true,
                                                  false, false);
    }
}

void AlarmSystem::CallInCivilians(float top) {
    const auto p = transform().position();
    Map* map = Map::Instance();
    const ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
    if (theme != nullptr && !theme->villager1.empty()) {
        const int kinds = static_cast<int>(theme->villager1.size());
        for (int i = 0; i < 4; ++i) {
            // The alarm's own stream, drawn by the owner alone, as for the soldiers.
            const std::string& name = theme->villager1[random_.Next(kinds)];
            const float x = p.x + (static_cast<float>(i) - 1.5f) * 32.0f;
            const float y = top + 8.0f * static_cast<float>(random_.NextDouble());
            const float xI = static_cast<float>(random_.Next(-1, 2));
            engine::GameObject* prefab = InstantiationController::GetPrefabFromResourceName(name);
            if (prefab == nullptr || prefab->GetComponent<Villager>() == nullptr) continue;
            MapController::SpawnVillager_Networked(*prefab, x, y, xI, 0.0f, false, false, true,
                                                   false, false, -1);
        }
    }
    calledVillagers = true;
    paratrooperCounter = 100000.0f;
}

namespace {
// Whether the alarm sounds, who set it off and the paratroopers' count; a
// missing record reads as a silent alarm nobody set off.
struct AlarmState {
    bool alarmOn = false;
    std::int32_t activatedPlayerNum = -1;
    float paratrooperCounter = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("alarmOn", alarmOn);
        f("activatedPlayerNum", activatedPlayerNum);
        f("paratrooperCounter", paratrooperCounter);
    }
};
}  // namespace

VantorStream& AlarmSystem::PackState(VantorStream& stream) {
    PackStateFields(stream, AlarmState{alarmOn, activatedPlayerNum, paratrooperCounter});
    return NetworkObject::PackState(stream);
}

VantorStream& AlarmSystem::UnpackState(VantorStream& stream) {
    const AlarmState s =
        UnpackStateFields(stream, AlarmState{}, StateRead::KeepOnMismatch, "an alarm's");
    // The owner's word both ways: a silent alarm there is silent here too.
    if (s.alarmOn)
        SetAlarmOnRPC(nullptr);
    else
        alarmOn = false;
    activatedPlayerNum = s.activatedPlayerNum;
    paratrooperCounter = s.paratrooperCounter;
    return NetworkObject::UnpackState(stream);
}

// ---- traps ----

void AlarmTrap::OnEnable() {
    auto& traps = Traps();
    if (std::none_of(traps.begin(), traps.end(), [this](auto& r) { return r.get() == this; }))
        traps.push_back(engine::Ref<AlarmTrap>(this));
    alarmSystem = GetComponent<AlarmSystem>();
}

void AlarmTrap::Update() {
    if (!activated) return;
    OnDestroy();
    SetEnabled(false);
}

void AlarmTrap::OnDestroy() {
    auto& traps = Traps();
    traps.erase(std::remove_if(traps.begin(), traps.end(),
                               [this](auto& r) { return !r || r.get() == this; }),
                traps.end());
}

void AlarmTrap::Activate() {
    if (alarmSystem) {
        alarmSystem->activatedPlayerNum = -1;
        alarmSystem->SetAlarmOnRPC(nullptr);
    }
    activated = true;
}

void AlarmTrap::SetOffNearbyAlarms(float x, float y, float range) {
    const auto traps = Traps();
    for (const auto& t : traps) {
        if (!t) continue;
        const auto p = t->transform().position();
        if (std::abs(p.x - x) < range && std::abs(p.y - y) < range) t->Activate();
    }
}

// ---- the dead man's switch ----

void DeadManSwitchAlarmTrap::Update() {
    if (!unit) unit = GetComponent<Unit>();
    Unit* u = unit.get();
    if (u == nullptr || u->health > 0 || alarmDelay <= 0.0f) return;
    // A long frame counts as a thirtieth of a second, so the dying unit always
    // blinks a few times before the alarms go off.
    const float dt = std::min(engine::Time::deltaTime(), 0.0334f);
    alarmDelay -= dt;
    if (alarmDelay <= 0.0f) AlarmTrap::SetOffNearbyAlarms(u->x, u->y, 170.0f);
    warningCounter -= dt;
    if (warningCounter <= 0.0f) {
        warningCounter += 0.067f;
        EffectFeedback::Get().RedWarning(u->x, u->y + 10.0f, &transform());
    }
}
