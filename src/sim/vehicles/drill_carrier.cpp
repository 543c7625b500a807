/*
 * Takes a buried carrier through waiting, climbing, throwing its load, or being knocked loose.
 * Start finds the stop height and the buried starting place, the first Update sets the trigger
 * area, and Activate begins the climb, which RunStanding ends in either StopDrilling or Dislodge.
 * RunCarrierSteps then paces the hatch and the throws on timers of their own. The flags activated,
 * throwing, opening and dislodged, together with health, decide which steps run, so StopDrilling,
 * Dislodge and Death each clear activated.
 */
#include "vehicles/drill_carrier.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_components.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(DrillCarrier) {}

namespace {

constexpr float kDrillStep = 0.0334f;
constexpr float kClimbSpeed = 40.0f;

}  // namespace

DrillCarrier::DrillCarrier() {
    health = 40;
    mooksToSpawn = 8;
}

bool DrillCarrier::RayHits(float ox, float oy, float dx, float dy, float length,
                           engine::RaycastHit& hit) const {
    return engine::Physics::Raycast({ox, oy, 0.0f}, {dx, dy, 0.0f}, hit, length, groundLayer);
}

// ---- placement ----

void DrillCarrier::Start() {
    MookTruck::Start();
    width = 28.0f;
    height = 48.0f;
    // Up to the ground on either side, when that is higher.
    engine::RaycastHit hit;
    // The second side is measured from the y that the first may have raised. With y at 100, a hit
    // at 110 lifts it to 110 and the stop height becomes 98.
    for (float side : {-32.0f, 32.0f})
        if (RayHits(x + side, y + 24.0f, 0.0f, -1.0f, 48.0f, hit) && hit.point.y > y)
            y = hit.point.y;
    targetY = y - 12.0f;
    // Down to the lowest point that still has ground over it.
    float remembered = y;
    bool found = false;
    while (y > 0.0f) {
        // From 100 the first pass goes to 68 and looks up from 62 to 110. A hit in one of the
        // three columns is enough to go on down, and its height is kept. The first pass without a
        // hit puts y back at the last height kept, or at the starting y if there was none.
        y -= 32.0f;
        bool any = false;
        for (float side : {0.0f, -16.0f, 16.0f}) {
            if (RayHits(x + side, y - 6.0f, 0.0f, 1.0f, 48.0f, hit)) {
                remembered = hit.point.y;
                any = true;
                break;
            }
        }
        if (!any) {
            y = remembered;
            found = true;
            break;
        }
    }
    if (!found) y = -64.0f;
    StopAnimations();
    SetPosition(0.0f);
}

// Runs once, on the first Update outside the editor, when Start has settled x, y and targetY. The
// trigger area reaches 16 to each side and from the buried y up to the stop height.
void DrillCarrier::FirstFrameSetup() {
    setupActivate = true;
    auto* activator = GetComponent<ActivateUnitWhenOnScreen>();
    if (!activator) activator = &gameObject().AddComponent<ActivateUnitWhenOnScreen>();
    activator->SetExtents(x - 16.0f, y, x + 16.0f, targetY);
    forceXPos = x;
    SetPosition(0.0f);
    if (auto* off = GetComponent<DisableWhenOffCamera>()) off->canDisable = true;
}

void DrillCarrier::SetPosition(float xOffset) {
    // Puts x back on the column stored by FirstFrameSetup before the offset is handed on, so the
    // shake in Drill cannot carry the carrier sideways. During Start forceXPos is still 0 and x
    // stays as placed.
    if (forceXPos > 0.0f) x = forceXPos;
    Tank::SetPosition(xOffset);
}

bool DrillCarrier::Activate() {
    if (auto* off = GetComponent<DisableWhenOffCamera>()) {
        off->forceExtendDisableRangeToThisObject = true;
        // The climb has to go on when the camera looks away; StopDrilling gives the permission
        // back.
        off->canDisable = false;
        off->RunForceExtents();
        off->Enable();
    }
    SetEnabled(true);
    activated = true;
    if (drillSprite) drillSprite->Play();
    if (tracksSprite) tracksSprite->Play();
    if (engine::AudioSource* a = audio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip(drillLoop));
        a->SetLoop(true);
        a->SetPitch(0.85f + 0.1f * RandomValue());
        a->Play();
    }
    return true;
}

// ---- the frame ----

void DrillCarrier::Update() {
    if (!setupActivate && !Map::State().isEditing) FirstFrameSetup();
    Tank::Update();
    if (Map::State().isEditing) return;
    RunCarrierSteps();
}

void DrillCarrier::RunCarrierSteps() {
    // Dislodge sets health to -1 without clearing throwing or opening, so this test is what ends
    // the hatch and the throws after it.
    if (health < 1) return;
    // Elsewhere the owner's place shows where it stopped.
    if (!Decides() && activated && y >= targetY - 0.5f) StopDrilling();
    if (throwing) {
        throwTimer += t;
        if (throwTimer > 0.5f) {
            // One interval is taken off instead of zeroing, so the excess of a late frame counts
            // toward the next throw. The three hatch steps take about 0.1 s, so the hatch is open
            // before the first throw.
            throwTimer -= 0.5f;
            FireWeapon();
            spawnFrame = 5;
            ShowPixel(SpawnFramePixel(spawnFrame));
            if (health < 1) return;
        }
    }
    if (opening) {
        openingCounter += t;
        if (openingCounter >= kDrillStep) {
            openingCounter -= kDrillStep;
            // The cells go 0, 64, 128, 192. At the third step spawnFrame 2 takes over and counts
            // down through 256 to 320, where the sprite rests.
            ++openingFrame;
            if (openingFrame > 2) {
                openingFrame = 3;
                opening = false;
                spawnFrame = 2;
            }
        }
        ShowPixel(64 * openingFrame);
    } else if (spawnFrame >= 1) {
        spawnCouner += t;
        if (spawnCouner >= 0.0444f) {
            --spawnFrame;
            spawnCouner -= 0.044f;
            ShowPixel(SpawnFramePixel(spawnFrame));
        }
    }
}

// A throw sets frame 5 and RunCarrierSteps counts it down, so the cells go 256, then 192 for
// frames 4 to 2, then 256 and 320. The five steps take about 0.22 s, less than the 0.5 s between
// throws.
int DrillCarrier::SpawnFramePixel(int frame) {
    switch (frame) {
        case 0:
            return 320;
        case 1:
            return 256;
        case 5:
            return 256;
        default:
            return 192;
    }
}

// The climb goes through the up button: it is held here while y is below targetY, RunInput turns
// it into yI, and RunStanding adds yI to y and drills only while it is held.
void DrillCarrier::RunAI() {
    wasUp = up;
    up = left = right = false;
    if (health > 0 && activated && y < targetY) up = true;
}

void DrillCarrier::RunInput() {
    if (health > 0 && up) yI = kClimbSpeed;
}

// ---- rising, standing and coming loose ----

void DrillCarrier::RunStanding() {
    if (health < 1 || dislodged) {
        Tank::RunStanding();
        return;
    }
    if (!activated) {
        if (y > 16.0f) CheckComeLoose();
        return;
    }
    if (y > 16.0f) MeasureTargetAgain();
    y += yI * t;
    if (up) Drill();
    if (y >= targetY) {
        // Climbing 24 takes 0.6 s, so an overshoot this large comes from targetY dropping and not
        // from one ordinary frame. The ground beside it is gone by then, and it falls instead of
        // opening.
        if (y > targetY + 24.0f)
            Dislodge();
        else
            StopDrilling();
    }
}

// Can only lower targetY. A side with ground in the 32 above y + 24 is still covered and is
// skipped; otherwise the surface found below y + 48 counts. A surface at 60 brings a targetY of 88
// down to 48.
void DrillCarrier::MeasureTargetAgain() {
    engine::RaycastHit hit;
    for (float side : {-32.0f, 32.0f}) {
        if (RayHits(x + side, y + 24.0f, 0.0f, 1.0f, 32.0f, hit)) continue;
        if (RayHits(x + side, y + 48.0f, 0.0f, -1.0f, 80.0f, hit))
            targetY = std::min(targetY, hit.point.y - 12.0f);
    }
}

// Shaking and crushing happen on every call, digging only on its own step. At most one dig is made
// per call, and the time left over is kept.
void DrillCarrier::Drill() {
    shakeCounter += t;
    SetPosition(std::sin(60.0f * shakeCounter));
    if (MapUnitHits::HitUnits(this, 20, DamageType::Crush, 24.0f, 8.0f, x, y + 66.0f, 0.0f, yI,
                              true, false))
        BloodyDrill();
    drillCounter += t;
    if (drillCounter > kDrillStep) {
        drillCounter -= kDrillStep;
        const bool even = drillCount % 2 == 0;
        ++drillCount;
        if (even) {
            MapController::DamageGround(this, 10, DamageType::Drill, 4.0f, x, y + 72.0f);
        } else {
            MapController::DamageGround(this, 10, DamageType::Drill, 9.0f, x - 8.0f, y + 60.0f);
            MapController::DamageGround(this, 10, DamageType::Drill, 9.0f, x + 8.0f, y + 60.0f);
        }
    }
}

void DrillCarrier::BloodyDrill() {
    if (drillBloodied) return;
    drillBloodied = true;
    // The bloody drill is the strip's second row of cells.
    if (drillSprite) {
        if (auto* s = drillSprite->GetComponent<engine::SpriteSM>())
            drillSprite->Play(
                {s->lowerLeftPixel().x, s->lowerLeftPixel().y + s->pixelDimensions().y});
    }
}

// RunStanding, the place check in RunCarrierSteps and the synced count all lead here, and all
// three ask for activated first, so clearing it keeps the stop from running twice.
void DrillCarrier::StopDrilling() {
    throwing = true;
    opening = true;
    activated = false;
    // A small miss snaps to the target. One of 8 or more, left by a target that dropped, stays
    // where it is instead of jumping.
    if (std::abs(y - targetY) < 8.0f) y = targetY;
    SetPosition(0.0f);
    StopAnimations();
    if (engine::AudioSource* a = audio.get()) a->Stop();
    SoundFeedback::Get().PlayNamedClipAt(stopSound, 0.8f, transform().position());
    if (auto* off = GetComponent<DisableWhenOffCamera>()) {
        off->forceExtendDisableRangeToThisObject = false;
        off->canDisable = true;
    }
}

void DrillCarrier::CheckComeLoose() {
    engine::RaycastHit l, r;
    const bool hitL = RayHits(x - 32.0f, y + 16.0f, 0.0f, -1.0f, 32.0f, l);
    const bool hitR = RayHits(x + 32.0f, y + 16.0f, 0.0f, -1.0f, 32.0f, r);
    // It holds only with ground on both sides, at or above y on at least one. At y 100, surfaces
    // at 100 and 90 hold it; 90 and 90 do not, nor does a side with nothing down to 84.
    if (hitL && hitR && (l.point.y >= y || r.point.y >= y)) return;
    Dislodge();
}

// With health at -1 the climb and the throws end, and dislodged sends RunStanding to
// Tank::RunStanding from the next call on.
void DrillCarrier::Dislodge() {
    health = -1;
    dislodged = true;
    settled = false;
    activated = false;
    StopAnimations();
    if (engine::AudioSource* a = audio.get()) a->Stop();
}

void DrillCarrier::StopAnimations() {
    if (drillSprite) drillSprite->Stop();
    if (tracksSprite) tracksSprite->Stop();
}

// ---- ground ----

void DrillCarrier::GetGroundHeight() {
    groundHeight = -200.0f;
    middleGround = midLeftGround = midRightGround = false;
    leftGround = rightGround = false;
    const float cx = std::nearbyint(x) + 0.5f;
    RayDown(cx, raycastHitMiddle, middleGround);
    RayDown(cx - 8.0f, raycastHitMidLeft, midLeftGround);
    RayDown(cx + 8.0f, raycastHitMidRight, midRightGround);
    if (!Map::State().isEditing) CheckCrushGroundWhenStanding();
}

void DrillCarrier::CheckCrushGroundWhenStanding() {
    if (health > 0 && !dislodged) return;
    // Two empty probes mean that a single one still touches ground, and that ground is damaged to
    // let the wreck drop on. With all three empty DamageGroundBelow has nothing to hit.
    const int clear = !middleGround + !midLeftGround + !midRightGround;
    if (clear >= 2) DamageGroundBelow(true);
}

void DrillCarrier::DamageGroundBelow(bool forced) {
    (void)forced;
    if (delayDestroyTime > 0.0f) return;
    // Copies are taken first, so damage under one probe cannot change the hit used for the next.
    const engine::RaycastHit mid = raycastHitMiddle, l = raycastHitMidLeft, r = raycastHitMidRight;
    if (middleGround) {
        yI = 0.0f;
        DamageUnderProbe(mid);
        return;
    }
    if (midLeftGround || midRightGround) yI = 0.0f;
    if (midLeftGround) DamageUnderProbe(l);
    if (midRightGround) DamageUnderProbe(r);
}

// ---- the load ----

void DrillCarrier::FireWeapon() {
    // Raised before use, so the first throw is number 1 and goes right. Throws 1 to 5 get speeds
    // of 125, 150, 175, 200 and 100, and the eighth ends the throwing.
    ++mookSpawnCount;
    int side = 0;
    if (MakesSoldiers()) {
        side = mookSpawnCount % 2 == 1 ? 1 : -1;
        // It throws to the other side only when its own is walled in and the
        // other is open.
        engine::RaycastHit hit;
        if (RayHits(x - 8.0f * side, y + 24.0f, static_cast<float>(side), 0.0f, 64.0f, hit) &&
            !RayHits(x + 8.0f * side, y + 24.0f, static_cast<float>(-side), 0.0f, 64.0f, hit))
            side = -side;
    }
    SoundFeedback::Get().PlayNamedClipAt(throwSound, 0.7f, transform().position());
    if (side != 0) {
        const float speed =
            static_cast<float>(side) * (100.0f + 25.0f * static_cast<float>(mookSpawnCount % 5));
        SpawnSoldier(mookTrooper, x + 8.0f * side, transform().position().y + 32.0f, speed, 150.0f,
                     true, false);
    }
    if (mookSpawnCount >= mooksToSpawn) throwing = false;
}

void DrillCarrier::SetSyncedSpawnCount(int count) {
    // The count runs here too; the owner's count says only that it has
    // stopped and opened.
    if (Decides()) return;
    // A peer that has already stopped by itself has activated clear, so later counts do nothing.
    if (count > 0 && activated) StopDrilling();
}

// ---- looks, hurt and death ----

void DrillCarrier::SetDeathFrame() {
    ShowPixel(openingFrame < 2 ? 384 : 448);
}

void DrillCarrier::BounceOnDeath() {
    if (health < 1) {
        yI += 125.0f;
        settled = false;
    }
}

void DrillCarrier::Death(float xI_, float yI_, const DamageObject* damage) {
    StopAnimations();
    if (engine::AudioSource* a = audio.get()) a->Stop();
    activated = false;
    throwing = false;
    opening = false;
    MookTruck::Death(xI_, yI_, damage);
}
