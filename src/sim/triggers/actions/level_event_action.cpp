/*
 * Carries out one scripted level event when its trigger action starts. Start settles the action's
 * state, turns clients away from events that decide the level's outcome, and then hands the event
 * to the game mode, the map, the trigger manager or a feedback interface. The record's few general
 * fields are shared by many events, so what value1, triggerName or transitionInstantly means
 * depends on the case that reads it. Continuous text is the exception: it stays busy, and Update
 * rebuilds it with the current variable value.
 */
#include "triggers/actions/level_event_action.hpp"

#include <cmath>
#include <cstdio>

#include "core/maths/math.hpp"

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/weather_feedback.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "objects/explosion_chaser.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

using E = LevelEventActionType;

// The load offsets are already taken into account in the result. A null point gives a default
// GridPoint instead of failing, so a caller that must tell "no point" from a real cell has to test
// the pointer itself.
GridPoint Cell(const GridPointPtr& p) {
    return p ? GridPoint(p->CollumnAdjusted(), p->RowAdjusted()) : GridPoint();
}

// The status is kept in two places, GameState and Map, and both are cleared together. Only the two
// silent level changes call this; the plain success and fail endings leave the checkpoints alone.
void ClearSuperCheckpoints() {
    GameState::ClearSuperCheckPointStatus();
    Map::ClearSuperCheckpointStatus();
}

// The centre of the event's cell, as a point on the level's plane.
engine::Vector2 Centre(const GridPointPtr& p) {
    const GridPoint c = Cell(p);
    return Map::GetBlockCenter(c.collumn, c.row);
}

// Every placed doodad carrying the tag (without regard to case) takes the
// damage: a unit as a bullet where it stands, anything else through its
// "Damage" handler. Each peer hurts its own copy, as the level's own blasts do.
// False when no doodad carries the tag.
bool DamageDoodadsByTag(const std::string& tag, int damage) {
    const MapData* record = Map::GetMapData();
    // An empty tag matches nothing, so it counts as not found instead of hitting every untagged
    // doodad.
    if (tag.empty() || record == nullptr) return false;
    const std::string key = Map::UpperTag(tag);
    bool found = false;
    for (const auto& d : record->DoodadList()) {
        if (!d || !d->tag || Map::UpperTag(*d->tag) != key) continue;
        // Set before the entity is looked at: a tagged doodad whose object is already gone still
        // counts as found, so the caller shows no "could not find" title for it.
        found = true;
        engine::GameObject* go = d->entity.get();
        if (go == nullptr) continue;
        const engine::Vector3 at = go->transform().position();
        if (Unit* unit = go->GetComponent<Unit>())
            unit->Damage(damage, DamageType::Bullet, 0, 0, 0, nullptr, at.x, at.y);
        else
            go->SendMessage("Damage",
                            DamageObject(damage, DamageType::Bullet, 0, 0, at.x, at.y, nullptr));
    }
    return found;
}

// Null when there is no such helicopter; callers test the result before using it.
Helicopter* Newest() {
    return Map::State().newestHelicopter.get();
}

// The heroes stand side by side from the point, one column apart, with their
// input cleared, and the camera jumps there.
void TeleportVeks(const GridPoint& cell) {
    // The slot number, not a count of living heroes, picks the column, so an empty slot leaves a
    // gap.
    for (int p = 0; p < HeroController::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
        if (!HeroController::IsPlaying(p) || hero == nullptr) continue;
        // For a cell at column 10 and row 5, slot 0 goes to x = 16 * 10 - 8 = 152, slot 2 to x =
        // 16 * 12 - 8 = 184, and both to y = 72.
        const float x = 16.0f * static_cast<float>(cell.collumn + p) - 8.0f;
        const float y = 16.0f * static_cast<float>(cell.row) - 8.0f;
        hero->SetXY(x, y);
        hero->ClearAllInput();
        // The gunmen who come with the hero go with him, and forget the
        // moves they were copying.
        if (auto* pair = dynamic_cast<Sarrowin*>(hero))
            for (Sarrowin* partner : pair->Partners()) {
                if (partner == nullptr) continue;
                partner->SetXY(x, y);
                partner->ClearAllInput();
                partner->ClearInputs();
            }
    }
    // Outside the loop, so the camera jumps to the cell even when no slot had a hero to move.
    CameraFeedback::Get().ForcePosition(Map::GetBlockCenter(cell));
}

}  // namespace

// The level's beam from the origin's cell: at the helicopter, made over the
// network by the host alone (so the level fires one beam, not one a peer),
// else straight at the target cell, made by every peer alike.
void LevelEventAction::CallLaserBeam() {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* prefab = e.FindTemplate(laser_beam::kTemplate);
    if (prefab == nullptr || !info->pos) return;
    const engine::Vector2 origin = Centre(info->pos);
    if (info->targetHelicopter) {
        if (!Connect::IsHost()) return;
        // The fake helicopter is preferred and the newest one is the fallback; with neither, no
        // beam is fired at all.
        Helicopter* heli = Map::State().helicopterFake.get();
        if (heli == nullptr) heli = Newest();
        if (heli == nullptr) return;
        ProjectileController::SpawnLaserBeamOverNetwork(*prefab, nullptr, origin.x, origin.y, 0.0f,
                                                        1.0f, heli, true, -15, false);
        return;
    }
    // Only this local beam reads the second point. A missing one makes the target equal to the
    // origin, so the angle is then taken from a difference of (0, 0).
    const engine::Vector2 target = info->pos2 ? Centre(info->pos2) : origin;
    const float angle = Math::GetAngle(target.x - origin.x, target.y - origin.y);
    ProjectileController::SpawnLaserBeamLocally(*prefab, nullptr, origin.x, origin.y, 0.0f, angle,
                                                1.0f, 0.0f, -15);
}

// Start uses this to stop clients before its switch. A new event that calls LevelFinish or changes
// CurrentLevelNum must be added here too, or each peer would decide the outcome for itself.
bool LevelEventAction::EndsOrChangesLevel(LevelEventActionType type) {
    return type == E::LevelEndSuccess || type == E::LevelEndFail || type == E::GoToLevelSilent ||
           type == E::LevelEndSuccessSilent;
}

std::string LevelEventAction::GetVariableValue(const std::string& name, bool displayDecimals) {
    if (!TriggerManager::HasVariable(name)) return "";
    const float v = TriggerManager::GetVariableValue(name);
    // Large enough for any finite float with one decimal: a sign, 39 digits, the point, the
    // decimal and the terminator take 43 bytes.
    char text[48];
    // Both branches round halves away from zero before printing. 12.25 becomes 122.5, then 123,
    // and shows as "12.3", where "%.1f" alone may give "12.2"; without decimals 12.5 shows as
    // "13".
    if (displayDecimals)
        std::snprintf(text, sizeof text, "%.1f", std::round(v * 10.0) / 10.0);
    else
        std::snprintf(text, sizeof text, "%ld", std::lround(v));
    return text;
}

std::string LevelEventAction::FormatString(const std::string& str, bool displayDecimals,
                                           bool isLocalised) {
    // For "%timer seconds left!" s is 0, the space is at 6 and e is 5, the last letter of the
    // name. Only a space ends a name, so "%timer!" looks up "timer!".
    const std::size_t s = str.find('%');
    if (s == std::string::npos) return str;
    const std::size_t space = str.find(' ', s);
    const std::size_t e = space == std::string::npos ? str.size() - 1 : space - 1;
    // A '%' at the very end or right before a space leaves e equal to s. The name is then empty,
    // and the sign itself is dropped from the result.
    const std::string name = e >= s + 1 ? str.substr(s + 1, e - s) : "";
    const std::string head = str.substr(0, s) + GetVariableValue(name, displayDecimals);
    // Nothing follows a name that runs to the end of the text. For a localised text, whatever
    // follows the name is left out; the calls in Start and Update pass false and keep it.
    if (e == str.size() - 1 || isLocalised) return head;
    return head + str.substr(e + 1);
}

void LevelEventAction::Start() {
    const E event = info->levelActionType;
    // Set before the host test below, so a client that returns early still has its action marked
    // as done. Only continuous text stays busy.
    state = event == E::TextDisplayContinuous ? TriggerActionState::Busy : TriggerActionState::Done;
    // The host decides how the level ends and where the players go next; the
    // finish it announces reaches every peer.
    if (EndsOrChangesLevel(event) && !Connect::IsHost()) return;
    // One stored string serves several events: a trigger's name, a doodad's tag or the text to
    // show.
    const std::string text = info->triggerName.value_or("");
    switch (event) {
        case E::LevelEndSuccess:
        case E::LevelEndFail:
            GameModeController::SetLevelFinished(false);
            GameModeController::LevelFinish(event == E::LevelEndSuccess ? LevelResult::Success
                                                                        : LevelResult::ForcedFail);
            break;
        case E::ActivateTrigger:
            TriggerManager::ActivateTrigger(text);
            break;
        case E::DeactivateTrigger:
            TriggerManager::DeactivateTrigger(text);
            break;
        case E::GoToLevelSilent:
            ClearSuperCheckpoints();
            // The level's end then leads on to that level; finishing at once goes now.
            LevelSelectionController::Current().CurrentLevelNum = info->cutsceneNumber - 1;
            // Without this flag the level keeps running: only the level number has changed, and a
            // later finish makes use of it. A stored number of 5 sets CurrentLevelNum to 4.
            if (info->transitionInstantly) {
                GameModeController::SetLevelFinished(false);
                // The silent switch is set before LevelFinish and the finish is made instant after
                // it; LevelEndSuccessSilent keeps the same order.
                GameModeController::SetSwitchSilently(true);
                GameModeController::LevelFinish(LevelResult::Success);
                GameModeController::MakeFinishInstant();
            }
            break;
        case E::LevelEndSuccessSilent:
            ClearSuperCheckpoints();
            GameModeController::SetLevelFinished(false);
            GameModeController::SetSwitchSilently(true);
            GameModeController::LevelFinish(LevelResult::Success);
            // Unlike GoToLevelSilent, this event finishes the level in either case; the flag only
            // decides whether the finish is instant.
            if (info->transitionInstantly) GameModeController::MakeFinishInstant();
            break;
        case E::SwitchToBossMusic:
            SoundFeedback::Get().BossFightMusic(info->integerValue1);
            break;
        case E::SwitchToOminousMusic:
            SoundFeedback::Get().BossPulse(info->integerValue1, info->fadeInMusic);
            break;
        case E::FadeInMusic:
            if (info->fadeInMusic)
                SoundFeedback::Get().FadeInLevelMusic();
            else
                SoundFeedback::Get().FadeInMusic();
            break;
        case E::FadeOutMusic:
            SoundFeedback::Get().FadeOutMusic();
            break;
        case E::CallHelicopter:
            if (Helicopter* heli = Newest(); heli && info->pos) heli->Enter(Centre(info->pos), 0);
            break;
        case E::CallFakeHelicopter:
            if (info->pos) Map::CallFakeHelicopter(Centre(info->pos), 0);
            break;
        case E::RetreatHelicopter:
            if (Helicopter* heli = Newest()) heli->Leave();
            break;
        case E::TeleportHelicopter: {
            // The flag works the other way round from the laser beam's: here targetHelicopter
            // picks the newest helicopter, and without it the fake one is moved, with the newest
            // as fallback.
            Helicopter* heli = Map::State().helicopterFake.get();
            if (info->targetHelicopter || heli == nullptr) heli = Newest();
            if (heli == nullptr || !info->pos) break;
            const GridPoint c = Cell(info->pos);
            heli->x = 16.0f * static_cast<float>(c.collumn) - 8.0f;
            heli->y = 16.0f * static_cast<float>(c.row) - 8.0f;
            heli->SetPosition();
            break;
        }
        case E::CallHellPortal:
            if (info->pos) Map::CreateExitPortal(Centre(info->pos));
            break;
        case E::TextDisplayCenter:
            HudFeedback::Get().InfoBarText(1.0f, FormatString(text, info->displayDecimals, false),
                                           engine::Color{0, 0, 0, 1}, 1.0f);
            break;
        case E::ShowHealthBar:
            // The boss bar follows the tagged unit.
            if (engine::GameObject* go = Map::GetDoodadByTag(text); go && go->GetComponent<Unit>())
                HudFeedback::Get().BindBossHealthBar(go->GetComponent<Unit>());
            else
                HudFeedback::Get().ShowTitle("COULD NOT FIND UNIT FOR HEALTH BAR", 0, false);
            break;
        case E::DamageUnit:
            if (!DamageDoodadsByTag(text, info->integerValue1))
                HudFeedback::Get().ShowTitle("COULD NOT FIND UNIT TO DAMAGE", 0, false);
            break;
        case E::StartFireworks:
            EffectFeedback::Get().FireworksForcedOn();
            break;
        case E::TeleportVeks:
            // The point as stored: the heroes go where the level's author put them.
            if (info->pos) TeleportVeks(*info->pos);
            break;
        case E::SatanLaugh:
            SoundFeedback::Get().SatanLaugh(0.8f, 1.0f, 0.0f);
            break;
        case E::TimeSlowdown:
            // value2 is passed before value1, as for SetCameraZoom, while CameraShake and the
            // bloom pass value1 first. Swapping them would change what stored levels do.
            LevelFlowFeedback::Get().StopTime(info->value2, info->value1, 1, true, false, true);
            break;
        case E::TextDisplaySubtitle:
            HudFeedback::Get().ShowTitle(FormatString(text, info->displayDecimals, false), 0,
                                         false);
            break;
        case E::StopTriggerAction:
            TriggerManager::StopTriggerAction(text);
            break;
        case E::SetCameraZoom:
            CameraFeedback::Get().ForceSlowSnapBackZoom(info->value2, info->value1);
            break;
        case E::FadeFromBlack:
            LevelFlowFeedback::Get().FadeFromBlack(info->value1);
            break;
        case E::FadeToBlack:
            LevelFlowFeedback::Get().FadeToBlack(info->value1);
            break;
        case E::RestartLevelOnHardcoreMode:
            // transitionInstantly is borrowed as the setting itself: true turns the restart on,
            // false turns it off again.
            if (MapData* data = Map::GetMapData())
                data->restartOnDeathInHardcore = info->transitionInstantly;
            break;
        case E::CollapseToSteel: {
            // Cell accepts a null point, and the block is looked up only when there is one. The
            // event merely marks the block with its replacement; it does no damage, so the
            // collapse has to come from something else.
            const GridPoint c = Cell(info->pos);
            if (Block* block = info->pos ? Map::GetBlock(c.collumn, c.row) : nullptr) {
                block->replaceOnCollapse = true;
                block->replacementBlockType = GroundType::Steel;
            }
            break;
        }
        case E::ReleaseCamera:
            CameraFeedback::Get().ReturnToNormal(info->value1);
            break;
        case E::CameraShake:
            CameraFeedback::Get().Shake(info->value1, info->value2);
            break;
        case E::CallExplosionChaser:
            // It comes in from the view's left edge, at the height of its bottom.
            if (ExplosionChaser::Instance() == nullptr) {
                // Made only while no chaser exists, so repeating the event does not add a second
                // one. The position is set before the component is added, so the component finds
                // its object already in place.
                auto& go = engine::GameObject::Create("Explosion Chaser");
                go.transform().SetPosition(
                    {CameraFeedback::Get().MinX(), CameraFeedback::Get().MinY(), 0.0f});
                go.AddComponent<ExplosionChaser>();
            }
            break;
        case E::CallLaserBeam:
            CallLaserBeam();
            break;
        case E::ChangeImageEffectsIntensity:
            WeatherFeedback::Get().SetBloom(info->value1, info->value2);
            break;
        // Continuous text ends up here as well: Start shows nothing for it and leaves the text to
        // Update.
        default:
            // The game has no cut-scenes, boss health bars or world-map
            // campaigns for a level event to reach yet.
            break;
    }
}

// The text is formatted anew on each call, so a changing variable shows its current value. Nothing
// here sets the state to done, so the text goes on until the action is stopped from elsewhere.
void LevelEventAction::Update() {
    if (info->levelActionType != E::TextDisplayContinuous) return;
    HudFeedback::Get().SetTopText(
        FormatString(info->triggerName.value_or(""), info->displayDecimals, false));
}
