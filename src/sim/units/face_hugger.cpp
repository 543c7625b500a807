// Face huggers: the hugger's own side (the leap, clinging on, letting go) and the
// host's side of the affliction (attachment on every peer, the 2 s kill, the
// eggs' 1.5 s countdown and the chest burst decided by exactly one peer).

#include "units/face_hugger.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(AlienFaceHugger) {}

// ---- the hugger ----

void AlienFaceHugger::DisconnectFaceHugger() {
    inseminatedUnit = nullptr;
    faceHuggingFrame = -1;
    SetActionState(ActionState::Jumping);
}

void AlienFaceHugger::Update() {
    if (TestMarvadiAnim* host = inseminatedUnit.get()) {
        // Clinging to the face: it rides along and does nothing else.
        SetXY(host->x, host->y + host->headHeight);
        xI = yI = 0.0f;
        SetPosition();
        return;
    }
    TestMarvadiAnim::Update();
    // Every peer's copy leaps; a hero is taken only on its owner's peer, and a
    // second hold on the same face is ignored.
    if (health > 0 && !insemenationCompleted)
        MapUnitHits::InseminateUnits(this, playerNum(), leapRangeX, leapRangeY, x, y, xI, yI);
}

void AlienFaceHugger::Death(float xI_, float yI_, const DamageObject* damage) {
    // Killed before it was done: the host recovers.
    if (TestMarvadiAnim* host = inseminatedUnit.get(); host != nullptr && !insemenationCompleted)
        host->RecoverFromInsemination();
    TestMarvadiAnim::Death(xI_, yI_, damage);
}

// ---- the host ----

bool TestMarvadiAnim::CanInseminate(float, float) {
    return !inseminatorUnit && health >= 1 && health <= 999;
}

int TestMarvadiAnim::CalculateInseminationFrame() const {
    const int frame = static_cast<int>((0.45f - inseminatedCounter) * 22.222223f);
    return std::clamp(frame, -1, 7);
}

bool TestMarvadiAnim::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    if (IsNotReplicantHero())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "InseminateRPC"), false,
                        static_cast<TestMarvadiAnim*>(hugger), xForce, yForce);
    return true;
}

void TestMarvadiAnim::InseminateRPC(TestMarvadiAnim* unit, float, float) {
    dashing = false;
    auto* hugger = dynamic_cast<AlienFaceHugger*>(unit);
    if (inseminatorUnit || hugger == nullptr || !MayAnnounceMyEnd()) return;
    inseminatorUnit = hugger;
    inseminationCounter = 0.0f;
    inseminationFrame = 0;
    hugger->SetFaceHuggingFrame(0);
    hugger->inseminatedUnit = this;
    inseminatedByLocalUnit = hugger->IsMine();
}

void TestMarvadiAnim::RecoverFromInsemination() {
    if (IsNotReplicantHero())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "RecoverFromInseminatioRPC"), false);
}

void TestMarvadiAnim::RecoverFromInseminatioRPC() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    if (hugger == nullptr || !MayAnnounceMyEnd()) return;
    SetInvulnerable(0.4f, true, false);
    hugger->inseminatedUnit = nullptr;
    inseminationFrame = 0;
    inseminatorUnit = nullptr;
    inseminatedCounter = 0.0f;
    inseminationCounter = 0.0f;
}

void TestMarvadiAnim::DisConnectFaceHugger() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    if (hugger == nullptr) return;
    if (health <= 0) hugger->SetXY(x + 6.0f * transform().localScale().x, hugger->y);
    hugger->DisconnectFaceHugger();
    inseminatorUnit = nullptr;
}

void TestMarvadiAnim::RunFaceHugger() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    if (hugger != nullptr && !IsInseminated()) {
        inseminationCounter += t;
        if (inseminationCounter > 2.0f && !hugger->insemenationCompleted) {
            hugger->insemenationCompleted = true;
            if (!IsFlexing())
                Damage(health, DamageType::Normal, 2.0f * xI, 2.0f * yI, 0, hugger, x, y + 8.0f);
            if (hugger->layEggsInsideVeks)
                inseminatedCounter = 1.5f;
            else
                DisConnectFaceHugger();
        }
    }
    if (!IsInseminated()) return;
    inseminatedCounter -= t;
    if (health <= 0) {
        inseminationCounter += t;
        if (inseminationCounter >= 2.33f) DisConnectFaceHugger();
    }
    if (inseminatedCounter <= 0.0f) {
        inseminatedCounter = 0.0f;
        BurstChest();
    }
}

void TestMarvadiAnim::BurstChest() {
    DisConnectFaceHugger();
    std::string prefabName = alienBursterPrefab;
    if (prefabName.empty())
        if (Map* map = Map::Instance(); map != nullptr && map->activeTheme)
            prefabName = map->activeTheme->alienXenomorph;
    // Exactly one peer makes the alien: the host, which makes the level's
    // creatures (the hero's peer and the hugger's may both be others, or two).
    const bool decides = Connect::IsHost();
    auto& e = engine::Engine::Current();
    if (decides && !prefabName.empty() && e.HasTemplate(prefabName)) {
        TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
            e.Template(prefabName), x, y, 0.0f, 0.0f, false, false, false, false);
        if (alien != nullptr)
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ReleaseAlien"), true, alien,
                            0.0f, 0.0f, false, -1);
    }
    Gib(DamageType::Crush, 0.0f, 100.0f);
    PlayChestBurstSound(1.0f);
}

void TestMarvadiAnim::ReleaseAlien(TestMarvadiAnim* newAlien, float, float, bool onFire, int) {
    if (newAlien != nullptr && onFire)
        MapUnitHits::KnockAndDamageUnit(this, newAlien, 3, DamageType::Fire, 0.0f, 0.0f, 0, false);
}
