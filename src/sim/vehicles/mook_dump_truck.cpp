/*
 * Runs the dump truck and its drill as two units that refer to each other. Changes in the truck's
 * steering start and stop the drill, whose own update then cuts ground and strikes units. Firing
 * keeps the count and pace of soldiers where Decides() holds; the soldiers are made where
 * MakesSoldiers() holds, and ReleaseMook gives each his walking target. Death passes both ways,
 * and each side checks that the other still has health before passing it on, so the exchange ends.
 */
#include "vehicles/mook_dump_truck.hpp"

#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(MookDumpTruck) {
    // The host made the soldier; every peer sends it on its way.
    AllowedRPC(t, "ReleaseMook", &MookDumpTruck::ReleaseMook, RpcRule::HostOnly);
}

KAVOX_REGISTER(MookVehicleDigger) {}

namespace {
constexpr float kStep = 0.0334f;
// Zero counts as positive, so a death blow with no sideways speed is passed on with direction 1.
int SignOf(float v) {
    return v < 0.0f ? -1 : 1;
}
}  // namespace

// ---- the drill ----

MookVehicleDigger::MookVehicleDigger() {
    health = 25;
}

void MookVehicleDigger::Start() {
    // The member starts out true; clearing it keeps the drill still until the truck's input sees a
    // direction pressed.
    isDrilling = false;
    width = 10.0f;
    height = 12.0f;
    x = transform().position().x;
    y = transform().position().y;
    Map::RegisterUnit(this, false);
}

void MookVehicleDigger::SetDrillFrame() {
    // Clean cells come first in the row, then as many bloody ones. With frameCount 4, drillFrame 6
    // shows cell 2 while clean and cell 6 once bloody.
    if (auto* s = GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(
            (drillFrame % frameCount + (isBloody ? frameCount : 0)) * s->pixelDimensions().x,
            s->lowerLeftPixel().y);
}

void MookVehicleDigger::SetDeathFrame() {
    isDrilling = false;
    // The wreck cell follows both runs: cell 8 when frameCount is 4.
    if (auto* s = GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(2.0f * frameCount * s->pixelDimensions().x, s->lowerLeftPixel().y);
}

void MookVehicleDigger::Update() {
    const float dt = engine::Time::deltaTime();
    x = transform().position().x;
    y = transform().position().y;
    if (isDrilling && health > 0 && !Map::State().isEditing && vehicle && vehicle->health > 0) {
        const float scaleX = vehicle->transform().localScale().x;
        const engine::Vector3 p = transform().TransformPoint(damageOffset);
        // The truck's x scale mirrors the two strikes. With the point at x 100 and a scale of 1,
        // the ground blow is centred on 92 and the unit blow on 108; a scale of -1 swaps them.
        if (damageGround)
            MapController::DamageGround(this, damage, damageType, static_cast<float>(damageRangeX),
                                        static_cast<float>(damageRangeY), p.x - 8.0f * scaleX, p.y,
                                        false);
        if (damageUnits) {
            // The unit blow is aimed at both sides, so the drill shields itself for the length of
            // the call. The old value is put back afterwards, which keeps a drill that was already
            // invulnerable that way.
            const bool was = Invulnerable;
            Invulnerable = true;
            const bool hit = MapUnitHits::HitUnits(
                this, vehicle.get(), -15, damage, damageType, static_cast<float>(damageRangeX),
                static_cast<float>(damageRangeY - 8), p.x + 8.0f * scaleX, p.y - 8.0f, -100.0f,
                100.0f, true, false, true, false);
            Invulnerable = was;
            if (hit && !isBloody) {
                isBloody = true;
                SetDrillFrame();
            }
        }
        frameCounter += dt;
        // A slow frame catches up: 0.1 s advances two cells and carries about 0.033 s over.
        while (frameCounter > kStep) {
            frameCounter -= kStep;
            ++drillFrame;
            SetDrillFrame();
        }
    }
    if (hurtTime > 0.0f) {
        hurtTime -= dt;
        if (hurtTime <= 0.0f) flash = false;
    }
}

void MookVehicleDigger::KillVehicle(float xI_, float yI_, engine::Behaviour* sender, float hitX,
                                    float hitY) {
    // Asks for 12 more than the truck has left, so 40 health is dealt 52. The health check stops a
    // dead truck from being killed again.
    if (vehicle && vehicle->health > 0)
        vehicle->Damage(vehicle->health + 12, DamageType::Explosion, xI_, yI_, SignOf(xI_), sender,
                        hitX, hitY);
}

void MookVehicleDigger::Damage(int amount, DamageType type, float xI_, float yI_, int direction,
                               engine::Behaviour* sender, float hitX, float hitY) {
    (void)direction;
    // Drills don't hurt each other, the drill's own truck can't hurt it, and a wreck takes no more
    // hits.
    if (type == DamageType::Drill || (vehicle && sender == vehicle.get()) || wrecked_) return;
    health -= amount;
    // Exactly zero is not yet a wreck: 25 damage to a fresh drill stops it digging, and the next
    // hit breaks it.
    if (health >= 0) {
        flash = true;
        hurtTime = 0.04f;
        if (health == 0) isDrilling = false;
        return;
    }
    // Set before the truck is killed, because the truck's Death can call back into this method.
    wrecked_ = true;
    EffectFeedback::Get().Explosion(x - 12.0f, y + 10.0f, 8.0f, 8.0f, 100.0f, 1.0f, 100.0f, 0.3f,
                                    0.6f, false);
    EffectFeedback::Get().Explosion(x + 12.0f, y + 10.0f, 8.0f, 8.0f, 100.0f, 1.0f, 100.0f, 0.0f,
                                    0.0f, false);
    SetDeathFrame();
    Map::RemoveUnit(this);
    KillVehicle(xI_, yI_, sender, hitX, hitY);
}

void MookVehicleDigger::Death(float xI_, float yI_, const DamageObject* record) {
    Unit::Death(xI_, yI_, record);
    wrecked_ = true;
    KillVehicle(xI_, yI_, record ? record->damageSender.get() : nullptr, record ? record->x : x,
                record ? record->y : y);
    SetDeathFrame();
}

// ---- the truck ----

MookDumpTruck::MookDumpTruck() {
    health = 40;
    mooksToSpawn = 9;
}

void MookDumpTruck::Start() {
    MookTruck::Start();
    width = 25.0f;
    height = 26.0f;
}

void MookDumpTruck::Update() {
    Tank::Update();
    if (actionState() == ActionState::Rolling || fire) openUpBackWhenStopped = true;
}

void MookDumpTruck::RunInput() {
    MookTruck::RunInput();
    if (!digger) return;
    // Only changes since the last frame count, so a held direction starts the drill once. The old
    // states must be saved after both tests.
    const bool pressed = (left && !wasLeft) || (right && !wasRight);
    const bool released = (!left && wasLeft) || (!right && wasRight);
    if (pressed) digger->StartDigging();
    if (released) digger->StopDigging();
    wasLeft = left;
    wasRight = right;
}

void MookDumpTruck::FireWeapon() {
    if (!Decides()) return;
    fireDelay -= t;
    // Nothing leaves until the delay drops below zero, and the bed is spent once nine soldiers
    // have been counted.
    if (fireDelay >= 0.0f || mookSpawnCount >= mooksToSpawn) return;
    if (!openUpBackWhenStopped) {
        openUpBackWhenStopped = true;
        launchFrame = 0;
        ShowCell(3);
    }
    ++mookSpawnCount;
    fireDelay = 0.22f;
    SoundFeedback::Get().PlayNamedClipAt("dump_truck_tip", 0.5f, transform().position());
    // The count, delay and sound come before this return, so a peer that decides without making
    // soldiers keeps the same pace.
    if (!MakesSoldiers()) return;
    // The count has already gone up: the first soldier is mookPrefab2, the second mookPrefab3, the
    // third mookTrooper, then round again.
    const int kind = mookSpawnCount % 3;
    const std::string& name = kind == 1 ? mookPrefab2 : kind == 2 ? mookPrefab3 : mookTrooper;
    const bool alert = enemyAI && enemyAI->mentalState == MentalState::Alerted;
    // Varies the throw so soldiers spread out: count 1 gives 85, count 5 gives 225 and count 6
    // drops back to 50.
    const float speed = 50.0f + 35.0f * static_cast<float>(mookSpawnCount % 6);
    Unit* soldier = SpawnSoldier(name, x + 28.0f, y + 24.0f, speed, 150.0f, true, alert);
    if (!soldier) return;
    ReleaseMook(&soldier->gameObject());
    if (!Connect::IsOffline())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ReleaseMook"), false,
                        static_cast<engine::Object*>(&soldier->gameObject()));
    if (stunTime > 0.0f) {
        if (soldier->enemyAI) soldier->enemyAI->FullyAlert(x, y, -1);
        soldier->Blind(8.0f);
    }
}

void MookDumpTruck::ReleaseMook(engine::Object* object) {
    auto* go = dynamic_cast<engine::GameObject*>(object);
    Mook* mook = go ? go->GetComponent<Mook>() : nullptr;
    if (!mook) return;
    mook->RegisterFakeDoorExit(x + 45.0f);
}

void MookDumpTruck::AnimateIdle() {
    if (!openUpBackWhenStopped || y > groundHeight + 0.5f) {
        Tank::AnimateIdle();
        return;
    }
    if (!fire || launchFrame >= launchFrames) return;
    launchCounter += engine::Time::deltaTime();
    // launchFrame runs on to 6 but the picture stops sooner: frame 1 shows cell 4, and frames 2 to
    // 6 show cell 5.
    while (launchCounter >= 0.033f && launchFrame < launchFrames) {
        launchCounter -= 0.033f;
        ++launchFrame;
        // The tipping cells follow the closed truck's three on its row.
        ShowCell(3 + std::min(launchFrame, 2));
    }
}

void MookDumpTruck::SetDeathFrame() {
    ShowCell(2);
    if (digger) digger->SetDeathFrame();
}

void MookDumpTruck::Death(float xI_, float yI_, const DamageObject* record) {
    MookTruck::Death(xI_, yI_, record);
    // If the drill's Damage started this, its health is already below zero and nothing goes back.
    // Otherwise the extra 12 takes it past the zero case: 25 health dealt 37 ends at -12.
    if (digger && digger->health > 0)
        digger->Damage(digger->health + 12, DamageType::Explosion, xI_, yI_, SignOf(xI_),
                       record ? record->damageSender.get() : nullptr, record ? record->x : x,
                       record ? record->y : y);
}
