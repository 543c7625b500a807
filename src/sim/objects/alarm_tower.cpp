#include "objects/alarm_tower.hpp"

#include <cmath>

#include "ai/alarm_system.hpp"
#include "engine/console/console.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/switches.hpp"
#include "projectiles/grid_blast_release.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(AlarmTower) {
    t.Method("Activate", &AlarmTower::ActivatedBy);
    // Any peer may ask, for a unit of its own at the lever; only the host
    // sounds the tower.
    AllowedRPC(t, "AskToSoundRPC", &AlarmTower::AskToSoundRPC, RpcRule::Anyone);
    AllowedRPC(t, "SoundRPC", &AlarmTower::SoundRPC, RpcRule::HostOnly);
}

void AlarmTower::Start() {
    Doodad::Start();
    if (!alarmSystem) alarmSystem = GetComponent<AlarmSystem>();
}

void AlarmTower::Activate() {
    if (sounding) return;
    if (Connect::IsOffline()) {
        SoundRPC();
        return;
    }
    if (!Connect::IsHost()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SoundRPC"), false);
}

void AlarmTower::ActivatedBy(Unit* unit) {
    if (sounding) return;
    if (Connect::IsOffline() || Connect::IsHost()) {
        Activate();
        return;
    }
    Networking::RPC(Connect::HostID(), RpcSignature(*this, "AskToSoundRPC"), false, unit);
}

void AlarmTower::AskToSoundRPC(Unit* unit) {
    if (!Connect::IsHost() && !Connect::IsOffline()) return;
    // The asker names a unit: it must be its own, standing at the lever.
    if (!unit || !Switch::SentForOwnUnit(gameObject(), unit, false, "an alarm")) return;
    const float reachX = mobileSwitch ? mobileSwitch->switchXRange : 20.0f;
    const float reachY = mobileSwitch ? mobileSwitch->switchYRange : 20.0f;
    const engine::Vector3 lever =
        mobileSwitch ? mobileSwitch->transform().position() : transform().position();
    // The host's copy of the unit may lag its owner's by a few frames.
    constexpr float kLag = 32.0f;
    if (std::abs(unit->x - lever.x) > reachX + kLag ||
        std::abs(unit->y - lever.y) > reachY + kLag) {
        engine::Console::LogWarning(gameObject().name() +
                                    ": an alarm asked for a unit away from the lever was refused");
        return;
    }
    Activate();
}

void AlarmTower::SoundRPC() {
    if (sounding) return;
    sounding = true;
    if (AlarmSystem* alarm = alarmSystem.get()) alarm->Activate();
    // The lever shows it was pulled on every peer (the puller's own copy
    // flipped when it was pulled) and is out of reach for good.
    if (MobileSwitchAlternate* lever = mobileSwitch.get()) {
        if (!lever->alternate) lever->Switch();
        lever->used = true;
        Map::RemoveSwitch(lever);
    }
}

void AlarmTower::Update() {
    const bool lit = alarmSystem && alarmSystem->alarmOn;
    if (lampOn && lampOn->activeSelf() != lit) lampOn->SetActive(lit);
    if (lampOff && lampOff->activeSelf() == lit) lampOff->SetActive(!lit);
}

namespace {

// The tower: a mast of two cells, the lamp on top and the lever at its foot;
// its alarm waits silent until the lever is pulled.
void AlarmTowerTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& tower = go.AddComponent<AlarmTower>();
        tower.attatchToTerrain = true;
        tower.height = 48.0f;
        tower.soundHolder = "Metal";
        auto& alarm = go.AddComponent<AlarmSystem>();
        alarm.alarmOn = false;
        alarm.flashBangExplosion = grid_blasts::kAlarmFlash;
        tower.alarmSystem = &alarm;
        for (int i = 0; i < 2; ++i) {
            auto& mast = go.CreateChild("Alarm Tower Mast");
            mast.transform().SetLocalPosition({0.0f, 16.0f * static_cast<float>(i), 0.2f});
            theme_templates::AddSprite(mast, {"alarm", "mast"});
        }
        auto& off = go.CreateChild("Alarm Tower Lamp");
        off.transform().SetLocalPosition({0.0f, 32.0f, 0.1f});
        theme_templates::AddSprite(off, {"alarm", "off"});
        auto& on = go.CreateChild("Alarm Tower Lamp Lit");
        on.transform().SetLocalPosition({0.0f, 32.0f, 0.1f});
        theme_templates::AddSprite(on, {"alarm", "on"});
        on.SetActive(false);
        tower.lampOff = &off;
        tower.lampOn = &on;
        auto& leverGo = go.CreateChild("Alarm Tower Lever");
        leverGo.transform().SetLocalPosition({10.0f, 0.0f, -0.1f});
        theme_templates::AddSprite(leverGo, {"alarm", "lever"});
        auto& lever = leverGo.AddComponent<MobileSwitchAlternate>();
        lever.affectedGameObject = &go;
        lever.methodName = "Activate";
        lever.soundEffect = "Metal";
        lever.shiftLowerLeftOnActivate = true;
        lever.shiftLowerLeftAmount = {16.0f, 0.0f};
        tower.mobileSwitch = &lever;
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("City Alarm Tower", AlarmTowerTemplate);
