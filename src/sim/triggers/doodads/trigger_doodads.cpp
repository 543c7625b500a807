/*
 * Turns each placed marker into a trigger. OnEnable reads the doodad's cell, and the first Update
 * in play calls SetupTrigger, which asks the subclass for its action (MakeAction) and for the
 * trigger's type, name and rectangle (Shape), then registers the result. The subclasses differ
 * only in those hooks, apart from one that also shifts its row. At the end the templates are
 * registered that let the level create these doodads by name.
 */
#include "triggers/doodads/trigger_doodads.hpp"

#include "ai/alarm_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_kinds.hpp"
#include "map/map.hpp"
#include "projectiles/grid_blast_release.hpp"
#include "terrain/theme_templates.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

KAVOX_REGISTER(TriggerBuildingDoodad) {}
KAVOX_REGISTER(UndeadMooksDoodad) {}
KAVOX_REGISTER(ParadropDooadad) {}
KAVOX_REGISTER(AirdropTriggerDoodad) {}
KAVOX_REGISTER(AlienTriggerSpawnDoodad) {}
KAVOX_REGISTER(BombardmentDoodad) {}
KAVOX_REGISTER(CallSandwormDoodad) {}

// ---- the common life ----

int TriggerBuildingDoodad::RowOf(float y) const {
    return Map::GetRow(y);
}

// The cell must be known before SetupTrigger, because the target, the rectangle and the name are
// all worked out from it.
void TriggerBuildingDoodad::OnEnable() {
    const auto p = transform().position();
    collumn = Map::GetCollumn(p.x);
    row = RowOf(p.y);
}

void TriggerBuildingDoodad::Update() {
    // While the level is edited firstFrame stays true, so the trigger is built when play starts,
    // from the fields as they stand then.
    if (Map::State().isEditing || !firstFrame) return;
    SetupTrigger();
}

void TriggerBuildingDoodad::SetupTrigger() {
    firstFrame = false;
    auto action = MakeAction();
    triggerInfo = std::make_shared<TriggerInfo>();
    Shape(*triggerInfo);
    // The base MakeAction gives null; such a doodad still registers its trigger, with no action
    // added.
    if (action) triggerInfo->actions->push_back(action);
    TriggerManager::RegisterEntityTrigger(triggerInfo);
    // The doodad's work ends here; the trigger no longer needs its Update.
    gameObject().SetActive(false);
}

void TriggerBuildingDoodad::Rect(TriggerInfo& t, int c0, int r0, int c1, int r1) const {
    t.bottomLeft = GridPoint::New(c0, r0);
    t.upperRight = GridPoint::New(c1, r1);
}

// For example "Airdrop at " with column 12 and row 7 gives "Airdrop at 12, 7".
std::string TriggerBuildingDoodad::Named(const char* what) const {
    return std::string(what) + std::to_string(collumn) + ", " + std::to_string(row);
}

// ---- each doodad's trigger ----

std::shared_ptr<TriggerActionInfo> UndeadMooksDoodad::MakeAction() {
    auto a = std::make_shared<SpawnMooksActionInfo>();
    a->spawnUndead = true;
    a->spawnBoomer = spawnBoomer;
    a->spawnSatan = spawnSatan;
    a->mooksSuicideCount = suicideCount;
    a->mooksCount = trooperCount;
    a->targetPoint = GridPoint::New(collumn + collumnOffset, row);
    a->timeOffset = delay;
    a->xRange = 0;
    return a;
}

void UndeadMooksDoodad::Shape(TriggerInfo& t) const {
    const int ox = Map::lastXLoadOffset(), oy = Map::lastYLoadOffset();
    t.type = TriggerType::Area;
    t.name = Named("Switch at ");
    // The halves are whole numbers and both corners belong to the area. With the default 3 by 9, a
    // doodad at column 20, row 10 and no load offset covers columns 19 to 21 and rows 6 to 14,
    // which is exactly 3 by 9.
    Rect(t, collumn + ox - collumnSize / 2, row + oy - rowSize / 2, collumn + collumnSize / 2 + ox,
         row + rowSize / 2 + oy);
}

std::shared_ptr<TriggerActionInfo> ParadropDooadad::MakeAction() {
    auto a = std::make_shared<SpawnMooksActionInfo>();
    a->mooksCount = mooksCount;
    a->mooksSuicideCount = suicideMooksCount;
    // The two counts also carry the kind: 2 dogs become a suicide count of -2, 3 pigs a trooper
    // count of -3, and 4 strong mooks a trooper count of 104. Each line overwrites what was there,
    // so dogs replace suicide mooks, and strong mooks win over pigs and plain troopers.
    if (dogsMookCount > 0) a->mooksSuicideCount = -dogsMookCount;
    if (pigsCount > 0) a->mooksCount = -pigsCount;
    if (mooksStrongCount > 0) a->mooksCount = mooksStrongCount + 100;
    // Either parachute or alert is set here, and the trigger's vektality check depends on it: a
    // parachute drop needs level 1, an alert group on foot level 2.
    if (paradrop)
        a->parachute = true;
    else
        a->isAlert = true;
    a->xRange = 2 * spawnXRange;
    a->yRange = spawnYRange;
    // Dropped from above the top of the view as play begins.
    const int dropRow =
        paradrop
            ? Map::GetRow(CameraFeedback::Get().MaxY() + static_cast<float>(spawnYRange) + 17.0f)
            : row;
    // With the default spawnYRange of 16 the drop row is taken 33 units above the top of the view.
    // It is worked out once, when the trigger is built, and does not follow the camera afterwards.
    a->targetPoint = GridPoint::New(collumn + collumnOffset, dropRow);
    return a;
}

void ParadropDooadad::Shape(TriggerInfo& t) const {
    t.type = onScreenTrigger ? TriggerType::OnScreen : TriggerType::Area;
    t.name = Named("Switch at ");
    Rect(t, collumn - 2, row - 3, collumn + 2, row + 3);
}

std::shared_ptr<TriggerActionInfo> AirdropTriggerDoodad::MakeAction() {
    auto a = std::make_shared<SpawnBlockActionInfo>();
    a->disturbed = true;
    // ammoCrate is tested first and is on by default, so a cage needs it switched off. With both
    // off, the info keeps its own default ground type.
    if (ammoCrate)
        a->groundType = static_cast<std::int32_t>(GroundType::AmmoCrate);
    else if (cage)
        a->groundType = static_cast<std::int32_t>(GroundType::Cage);
    a->targetPoint = GridPoint::New(collumn + collumnOffset, row + rowOffset);
    return a;
}

void AirdropTriggerDoodad::Shape(TriggerInfo& t) const {
    t.type = TriggerType::Area;
    t.name = Named("Airdrop at ");
    // A cage widens the area by one column on the right. The default rowOffset of 12 puts the
    // block in the area's top row.
    Rect(t, collumn - 1, row - 4, collumn + 1 + (cage ? 1 : 0), row + 12);
}

// OnEnable calls this override, so the 4 units upward move the target, the rectangle and the name
// together; a doodad slightly below a row's edge counts in the row above.
int AlienTriggerSpawnDoodad::RowOf(float y) const {
    return Map::GetRow(y + 4.0f);
}

std::shared_ptr<TriggerActionInfo> AlienTriggerSpawnDoodad::MakeAction() {
    auto a = std::make_shared<AlienSpawnActionInfo>();
    a->targetPoint = GridPoint::New(collumn + collumnOffset, row);
    a->xenomorphs = xenomorphs;
    a->faceHuggers = faceHuggers;
    a->melters = melters;
    a->spawnCount = spawnCount;
    a->spawnRate = spawnRate;
    a->direction = direction;
    a->spawnOffScreen = spawnOffScreen;
    return a;
}

void AlienTriggerSpawnDoodad::Shape(TriggerInfo& t) const {
    // Only an attack from the left waits for the view to reach it; the other directions wait for a
    // hero to enter the rectangle.
    t.type = direction == DirectionEnum::Left ? TriggerType::OnScreen : TriggerType::Area;
    t.name = Named("Alien Spawn at ");
    // Even sizes come out one cell larger, since both ends count: the default 6 by 4 spans 7
    // columns and 5 rows.
    Rect(t, collumn - collumnWidth / 2, row - rowHeight / 2, collumn + collumnWidth / 2,
         row + rowHeight / 2);
}

std::shared_ptr<TriggerActionInfo> BombardmentDoodad::MakeAction() {
    auto a = std::make_shared<BombardmentActionInfo>();
    a->repeat = false;
    // The load offset goes into the target here and into the rectangle in Shape, so the two stay
    // in the same cell numbering.
    a->targetPoint = GridPoint::New(collumn + collumnOffset + Map::lastXLoadOffset(),
                                    row + Map::lastYLoadOffset());
    a->fireBall = fireballDiagonal;
    a->fireBallVertical = fireballVertical;
    return a;
}

void BombardmentDoodad::Shape(TriggerInfo& t) const {
    const int ox = Map::lastXLoadOffset(), oy = Map::lastYLoadOffset();
    t.type = TriggerType::Area;
    t.name = Named("Switch at ");
    Rect(t, collumn + ox - 2, row + oy - 3, collumn + ox + 2, row + oy + 3);
}

std::shared_ptr<TriggerActionInfo> CallSandwormDoodad::MakeAction() {
    auto a = std::make_shared<SandwormCallActionInfo>();
    a->targetGridPoint = GridPoint::New(collumn, row);
    a->direction = direction;
    return a;
}

void CallSandwormDoodad::Shape(TriggerInfo& t) const {
    t.type = TriggerType::Area;
    t.name = "Call Sandworm at " + std::to_string(collumn) + ", " + std::to_string(row);
    Rect(t, collumn - triggerCollumnWidth / 2, row - triggerRowHeight / 2,
         collumn + triggerCollumnWidth / 2, row + triggerRowHeight / 2);
}

namespace trigger_doodads {

// A name that already has a template is left alone, so reg adds nothing on a second call. The
// numbers below pair each name in kTemplates with its component by position; reordering that list
// means changing these lines with it.
void RegisterTemplates(engine::Engine& e) {
    const auto reg = [&](const char* name, auto add) {
        if (!e.HasTemplate(name)) e.RegisterTemplate(name, add);
    };
    reg(kTemplates[0], [](engine::GameObject& go) { go.AddComponent<ParadropDooadad>(); });
    reg(kTemplates[1], [](engine::GameObject& go) { go.AddComponent<AirdropTriggerDoodad>(); });
    reg(kTemplates[2], [](engine::GameObject& go) { go.AddComponent<BombardmentDoodad>(); });
    reg(kTemplates[3], [](engine::GameObject& go) { go.AddComponent<UndeadMooksDoodad>(); });
    reg(kTemplates[4], [](engine::GameObject& go) { go.AddComponent<AlienTriggerSpawnDoodad>(); });
    reg(kTemplates[5], [](engine::GameObject& go) { go.AddComponent<CallSandwormDoodad>(); });
    grid_blasts::RegisterTemplates(e);
    reg(kAlarm, [](engine::GameObject& go) {
        theme_templates::AddSprite(go, {"alarm", "on"});
        auto& alarm = go.AddComponent<AlarmSystem>();
        alarm.flashBangExplosion = grid_blasts::kAlarmFlash;
        go.AddComponent<AlarmTrap>();
    });
}

}  // namespace trigger_doodads
