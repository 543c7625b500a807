/*
 * Prepares a checkpoint in its first frames, then takes it when a remote call says so.
 * ActivateInternal and ReactivateInternal either act at once or leave the word pending, and Update
 * polls what is pending and runs Take or TakeAgain when it falls due. Take is virtual: the
 * explosion run and super versions add their own effects and test activated before calling
 * CheckPoint::Take, because that call sets it. The flag is a child object kept inactive until
 * ShowFlag, which both Take and UnpackState use.
 */
#include "objects/check_point.hpp"

#include <algorithm>

#include "engine/physics/layers.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "map/transport_call_in.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"
#include "vehicles/helicopter_kinds.hpp"

KAVOX_REGISTER(FlagFlap) {}
KAVOX_LEVEL_OBJECT("Jungle Checkpoint", level_object_templates::CheckPointTemplate);
KAVOX_LEVEL_OBJECT("Jungle Super Checkpoint", level_object_templates::SuperCheckpointTemplate);

KAVOX_REGISTER(CheckPoint) {
    AllowedRPC(t, "ActivateInternal", &CheckPoint::ActivateInternal);
    AllowedRPC(t, "ReactivateInternal", &CheckPoint::ReactivateInternal);
}
KAVOX_REGISTER(SuperCheckpoint) {}
KAVOX_REGISTER(CheckPointExplosionRun) {}
KAVOX_LEVEL_OBJECT("Jungle Run Checkpoint Horizontal",
                   level_object_templates::RunCheckPointHorizontalTemplate);
KAVOX_LEVEL_OBJECT("Jungle Run Checkpoint Vertical",
                   level_object_templates::RunCheckPointVerticalTemplate);
KAVOX_LEVEL_OBJECT("Jungle Run Checkpoint Descent",
                   level_object_templates::RunCheckPointDescentTemplate);
KAVOX_LEVEL_OBJECT("Shared Airdrop Checkpoint High",
                   level_object_templates::AirdropCheckPointTemplate);
KAVOX_LEVEL_OBJECT("Shared Airdrop Checkpoint Low",
                   level_object_templates::AirdropCheckPointTemplate);

// ---- the flag ----

void FlagFlap::Awake() {
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
    // The height set in the template is the top of the rise. With a local y of 40 and a flagHeight
    // of 32 the flag starts at 8 and, at 130 units a second, is up in about a quarter of a second.
    yTarget = transform().localPosition().y;
    y = yTarget - flagHeight;
    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, y, p.z});
    if (!raiseOnlyOnScreen) isFlapping = true;
}

void FlagFlap::Update() {
    if (!isFlapping) {
        const engine::Vector3 p = transform().position();
        if (!raiseOnlyOnScreen ||
            !CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, -48.0f, -32.0f))
            return;
        isFlapping = true;
    }
    // The cap keeps a long frame from making the flag jump: it rises at most about 4.3 units in
    // one update.
    const float t = std::min(engine::Time::deltaTime(), 0.0334f);
    frameCounter += t;
    if (frameCounter > 0.027f) {
        // Subtracting instead of zeroing carries the rest over: a step of 0.0334 leaves 0.0064
        // towards the next cell. At most one cell is advanced in an update.
        frameCounter -= 0.027f;
        if (++frame >= frameCount) frame = 0;
        if (sprite) sprite->SetLowerLeftPixel(32.0f * frame, 32.0f);
    }
    if (y < yTarget) {
        y = std::min(y + 130.0f * t, yTarget);
        engine::Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, y, p.z});
    }
}

// ---- the checkpoint ----

void CheckPoint::Awake() {
    Map::RegisterCheckPoint(this);
    // Fills in x and y, which the ground rays, the unit search and the blocking test measure from.
    SetXY(transform());
    if (!flag) flag = gameObject().GetComponentInChildren<FlagFlap>(true);
}

void CheckPoint::FirstFrame() {
    FlagFlap* f = flag.get();
    if (!f) return;
    // While inactive the flag does not update, so its rise begins when the checkpoint is taken.
    // ShowFlag activates it for an invisible checkpoint too, which is why the renderer is switched
    // off as well.
    f->gameObject().SetActive(false);
    if (invisibleCheckPoint)
        if (auto* r = f->gameObject().GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
}

void CheckPoint::HardenGround(float dx, float dy, bool mark, bool sparesSandbags, int layerMask) {
    // Map::Collision() is reached only when the service exists; OnDestroy also comes through here,
    // so this covers a map that is being torn down.
    if (!gameObject().engine().FindService<MapCollision>()) return;
    auto hit = Map::Collision().Raycast({x + dx, y + dy, 0.0f}, {0, -1, 0}, 16.0f, layerMask);
    if (!hit || !hit->object) return;
    Block* b = hit->object->GetComponent<Block>();
    if (!b) return;
    // Clearing comes before the ground type tests, so it applies to whatever block the ray meets.
    // Only the flag is reset; the replacement type stays but counts for nothing without it.
    if (!mark) {
        b->replaceOnCollapse = false;
        return;
    }
    if (b->groundType == GroundType::Cage) return;
    if (sparesSandbags && b->groundType == GroundType::Sandbag) return;
    b->replaceOnCollapse = true;
    b->replacementBlockType = GroundType::Steel;
}

void CheckPoint::Update() {
    // Runs once, on the first update outside the editor. An invisible checkpoint skips the search,
    // so its blockingUnit stays empty and it is never blocked or final.
    if (!isSetup && !Map::State().isEditing) {
        isSetup = true;
        if (invisibleCheckPoint) {
            for (auto* r : gameObject().GetComponentsInChildren<engine::RenderComponent>(true))
                r->SetEnabled(false);
        } else {
            const int ground = engine::LayerMask::GetMask({"Ground"});
            // The block under the post is hardened even if it is a sandbag; the two beside it, 16
            // units to each side, are left alone if they are sandbags.
            HardenGround(0.0f, 2.0f, true, false, ground);
            HardenGround(-16.0f, 2.0f, true, true, ground);
            HardenGround(16.0f, 2.0f, true, true, ground);
            Unit* evil = MapUnitSearches::GetNearestEvilUnit(64, x, y);
            blockingUnit = evil;
            // Decided only here, so the checkpoint stays final after the unit dies or walks away.
            if (evil && evil->IsEvil()) isFinal = true;
        }
    }
    // Runs only while a delay set by DelayDeactivate is left, and clears activated once as it
    // reaches zero, after which the checkpoint can be taken again.
    if (deactivateDelay > 0.0f) {
        deactivateDelay -= engine::Time::deltaTime();
        if (deactivateDelay <= 0.0f) activated = false;
    }
    // If both words fall due in one frame, the first taking runs before the repeat.
    if (taking_.TakeDue()) Take();
    if (retaking_.TakeDue()) TakeAgain();
}

bool CheckPoint::IsBlockedByUnit() {
    Unit* u = blockingUnit.get();
    if (!u || !u->IsEvil() || u->health <= 0) return false;
    // A square rather than a circle: a unit 90 across and 90 up still blocks, though it is about
    // 127 away. Exactly 96 counts as inside.
    return std::abs(u->x - x) <= 96.0f && std::abs(u->y - y) <= 96.0f;
}

void CheckPoint::TellThePlayers() {
    const engine::Vector3 p = transform().position();
    // The respawn point lies 16 units, one block, above the checkpoint's own position.
    if (HeroController* players = HeroController::Instance())
        players->SetCheckPointInternal({p.x, p.y + 16.0f}, checkPointID);
}

void CheckPoint::ShowFlag() {
    if (FlagFlap* f = flag.get()) f->gameObject().SetActive(true);
}

// Mended: the host took the checkpoint as it sent its word, and each other peer
// as the word came (and moved the players' respawn point on a second word of
// the host's, later still), so for a frame or more the host alone had taken
// it. Every peer now holds the word to the host's moment.
void CheckPoint::ReactivateInternal() {
    if (!decision_time::Waits()) return TakeAgain();
    // A repeated word is dropped while one waits, so the first keeps its moment and
    // timesReactivated rises once.
    if (retaking_.waiting) return;
    retaking_.DecideFromCallOrNow();
}

void CheckPoint::ActivateInternal() {
    if (!decision_time::Waits()) return Take();
    // Take makes the activated test itself, but testing here also keeps a word for a checkpoint
    // already taken from being left pending.
    if (activated || taking_.waiting) return;
    taking_.DecideFromCallOrNow();
}

void CheckPoint::TakeAgain() {
    ++timesReactivated;
    TellThePlayers();
}

void CheckPoint::Take() {
    if (activated) return;
    StatisticsController::NotifyCaptureCheckPoint();
    activated = true;
    ShowFlag();
    TellThePlayers();
    if (isFinal) {
        const MapData* data = Map::GetMapData();
        const engine::Vector3 p = transform().position();
        // The portal branch has no ownership test, so each peer that runs Take makes its own
        // portal. In other themes a final checkpoint without a helicopter only does what an
        // ordinary one does.
        if (data && data->theme == LevelTheme::Hell) {
            Map::CreateExitPortal({p.x, p.y});
        } else if (Helicopter* heli = Map::State().newestHelicopter.get(); heli && IsMine()) {
            // The peer whose word took it (the host) calls the helicopter down
            // for everyone, once.
            Networking::RPC(PID::TargetAll(), RpcSignature(*heli, "Enter"), false,
                            engine::Vector2{p.x - 10.0f, p.y}, 0.0f);
        }
    }
    if (!flagRaiseSound.empty()) BlockEffects::Sound(flagRaiseSound, "effort", x, y, 0.6f);
}

namespace {
// Whether the checkpoint has been taken; a missing record keeps what it was.
struct CheckPointState {
    bool activated = false;
    template <class F>
    void Fields(F& f) {
        f("activated", activated);
    }
};
}  // namespace

VantorStream& CheckPoint::PackState(VantorStream& stream) {
    PackStateFields(stream, CheckPointState{activated});
    // Written between the checkpoint's own fields and the base state. UnpackState reads in the
    // same order under the same three conditions; if the two sides differed, the base class would
    // read from the wrong place.
    if (isFinal && activated && Registry::InJoinSyncStates())
        TransportCallIn::PackExtractionJoinState(stream);
    return KavoxObject::PackState(stream);
}

VantorStream& CheckPoint::UnpackState(VantorStream& stream) {
    activated = UnpackStateFields(stream, CheckPointState{activated}, StateRead::KeepOnMismatch,
                                  "a checkpoint's")
                    .activated;
    // Applied directly instead of through Take, so receiving the state raises the flag without
    // counting another capture or playing the sound.
    if (activated) {
        ShowFlag();
        Helicopter* heli = isFinal ? Map::State().newestHelicopter.get() : nullptr;
        if (heli != nullptr) heli->Enter({x, y}, 0.0f);
        // A peer that joins once the level's end is taken waits for the
        // players, holds the host's word or flies in as the host's helicopter
        // does.
        if (isFinal && Registry::InJoinSyncStates())
            TransportCallIn::UnpackExtractionJoinState(stream, heli);
    }
    return KavoxObject::UnpackState(stream);
}

void CheckPoint::OnDestroy() {
    const int ground = engine::LayerMask::GetMask({"Ground"});
    // Clears the marks in the three columns that the first Update hardened.
    for (float dx : {0.0f, -16.0f, 16.0f}) HardenGround(dx, 5.0f, false, false, ground);
    Map::RemoveCheckPoint(this);
    KavoxObject::OnDestroy();
}

// ---- the run's checkpoint ----

void CheckPointExplosionRun::FirstFrame() {
    CheckPoint::FirstFrame();
    // Filled in before registering, since the camera is handed a pointer to run and reads the
    // place from it.
    run.position = transform().position();
    if (registered_) return;
    registered_ = true;
    CameraFeedback::Get().RegisterExplosionRunCheckPoint(&run);
}

void CheckPointExplosionRun::Take() {
    // Tested before the base call, which sets activated, so a repeated word neither slows time nor
    // resets the camera speed again.
    if (!activated) {
        HeroController::SlowTimeDown(0.5f);
        CameraFeedback::Get().ResetSpeed();
    }
    CheckPoint::Take();
}

void CheckPointExplosionRun::OnDestroy() {
    // The camera holds the address of a member of this object, so it has to let go before the
    // object is destroyed.
    if (registered_) CameraFeedback::Get().UnregisterExplosionRunCheckPoint(&run);
    registered_ = false;
    CheckPoint::OnDestroy();
}

// ---- the super checkpoint ----

void SuperCheckpoint::FirstFrame() {
    CheckPoint::FirstFrame();
    if (!gameObject().engine().FindService<MapCollision>()) return;
    const int mask = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    // Adds the blocks two columns out on each side to the three the base hardens, making a strip
    // of five. These rays also hit indestructible ground and make no exception for cages or
    // sandbags.
    for (float dx : {-32.0f, 32.0f}) {
        auto hit = Map::Collision().Raycast({x + dx, y + 5.0f, 0.0f}, {0, -1, 0}, 16.0f, mask);
        if (!hit || !hit->object) continue;
        if (Block* b = hit->object->GetComponent<Block>()) {
            b->replaceOnCollapse = true;
            b->replacementBlockType = GroundType::Steel;
        }
    }
}

void SuperCheckpoint::Update() {
    CheckPoint::Update();
    if (!activated) return;
    lightblinkDelay -= engine::Time::deltaTime();
    if (lightblinkDelay >= 0.0f) return;
    // Set afresh rather than added to, so a blink lasts half a second plus whatever the last frame
    // ran over. The delay starts at 0, so the first change comes right after the taking.
    lightblinkDelay = 0.5f;
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(s->lowerLeftPixel().x != 0.0f ? 0.0f : 64.0f, 143.0f);
}

void SuperCheckpoint::Take() {
    // Needed besides the base's own test, because the lives are handed out before CheckPoint::Take
    // is called.
    if (activated) return;
    HeroController::GiveAllLifelessPlayersALife();
    CheckPoint::Take();
    MapState& s = Map::State();
    if (s.isEditing) return;
    const int col = Map::GetCollumn(x), row = Map::GetRow(y);
    // The load offset turns a column of the loaded map into one of the whole level: column 50 with
    // a last offset of 100 restarts from 144, six columns to the left. The start position below is
    // taken relative to the next offset instead: with 120 there it becomes 30.
    if (horizontal) Map::SetStartFromHorizontalSuperCheckPoint(col + s.lastXLoadOffset - 6);
    if (vertical) Map::SetStartFromVerticalSuperCheckPoint(row + s.lastYLoadOffset - 5);
    s.superCheckpointStartPos = GridPoint::New(col + s.lastXLoadOffset - s.nextXLoadOffset,
                                               row + s.lastYLoadOffset - s.nextYLoadOffset);
    // The figures so far outlive a restart from here.
    StatisticsController::CacheStats();
}
