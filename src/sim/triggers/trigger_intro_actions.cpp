// The sequences the trigger runtime schedules without a trigger: the start
// countdown of the modes whose heroes spawn first, a player's intro and a run's
// opening swoop. Each is made of ordinary records turned into actions, so they
// count down and run like any fired trigger's.

#include "engine/engine.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/trigger_factory.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

namespace {

// The stored cell of a world point: camera records take cells of the level as
// stored, before its load offset.
GridPointPtr CellOf(float x, float y) {
    return GridPoint::New(Map::GetCollumn(x) + Map::lastXLoadOffset(),
                          Map::GetRow(y) + Map::lastYLoadOffset());
}

std::shared_ptr<CameraActionInfo> CameraRecord(float offset, float time, float zoom,
                                               GridPointPtr target) {
    auto r = std::make_shared<CameraActionInfo>();
    r->timeOffset = offset;
    r->time = time;
    r->zoom = zoom;
    r->targetPoint = std::move(target);
    return r;
}

std::shared_ptr<SystemActionInfo> SystemRecord(float offset, SystemActionType kind) {
    auto r = std::make_shared<SystemActionInfo>();
    r->timeOffset = offset;
    r->systemType = kind;
    return r;
}

void Schedule(TriggerManager& m, std::shared_ptr<TriggerActionInfo> record) {
    m.activeActions.push_back(TriggerFactory::CreateAction(std::move(record)));
}

}  // namespace

void TriggerManager::AddCountdownAction(float offset) {
    TriggerManager* m = Instance();
    if (!m) {
        HeroController::StartCountdown();
        return;
    }
    Schedule(*m, SystemRecord(offset, SystemActionType::StartCountdown));
}

void TriggerManager::AddPlayerIntroAction(const Player& player, float timeOffset) {
    const TestMarvadiAnim* hero = player.character.get();
    if (!hero) return;
    const float o = static_cast<float>(player.playerNum + 1) + timeOffset;
    GridPointPtr cell = CellOf(hero->x, hero->y);
    cell->row += 1;
    Schedule(*this, CameraRecord(o, 0.2f, 0.6f, GridPoint::New(cell->collumn, cell->row)));
    Schedule(*this, CameraRecord(o, 0.8f, 0.6f, GridPoint::New(cell->collumn, cell->row)));
    auto highlight = SystemRecord(o, SystemActionType::HighlightPlayer);
    highlight->playernum = player.playerNum;
    Schedule(*this, highlight);
    // The hero's own kind: in network play the slot's record names a new
    // hero only a second after its making, the same moment on every peer.
    auto name = SystemRecord(o, SystemActionType::InfoBarText);
    name->text = HeroController::GetHeroName(hero->heroType);
    Schedule(*this, name);
}

void TriggerManager::AddExplosionRunSwoopAction() {
    // A run without checkpoints has nowhere to cut to: only the swoop back.
    if (CheckPoint* first = MapUnitSearches::GetNearestCheckPoint(10000000, 0, 0)) {
        const engine::Vector3 at = first->transform().position();
        Schedule(*this, CameraRecord(0.000001f, 0.000001f, 1, CellOf(at.x, at.y)));
    }
    const engine::Vector3 start = CameraFeedback::Get().StartPosition();
    GridPointPtr back = CellOf(start.x, start.y);
    back->collumn += 1;
    Schedule(*this, CameraRecord(1, 3, 1, std::move(back)));
}
