/*
 * Pairs each stored field of a camera move with its member through one template, and refuses a
 * record in which some further cell has no time of its own. The zooms need no such check, because
 * the move falls back on the last zoom when that list runs short.
 */
#include "triggers/actions/camera_action_info.hpp"

#include <string>

#include "map/level_record_error.hpp"
#include "map/record_fields.hpp"
#include "triggers/actions/action_fields.hpp"

template <class Self, class F>
void CameraActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("targetPoint", a.targetPoint, level::Cell{});
    f.Field("zoom", a.zoom);
    f.Field("time", a.time);
    f.Field("letterbox", a.letterbox);
    f.Field("letterboxAmount", a.letterboxAmount);
    f.Field("holdPlayersInCutscene", a.holdPlayersInCutscene);
    f.Field("killOffscreenPlayers", a.killOffscreenPlayers);
    f.Field("smootherCamMovement", a.smootherCamMovement);
    f.Field("lockCameraX", a.lockCameraX);
    f.Field("lockCameraY", a.lockCameraY);
    f.Field("lockZoomLevel", a.lockZoomLevel);
    f.Field("unlockMapExtentsClaming", a.unlockMapExtentsClaming);
    f.Field("holdLetterBox", a.holdLetterBox);
    f.Field("rail", a.rail);
    f.Field("allowBackwardsMovement", a.allowBackwardsMovement);
    f.Field("posList", a.posList, level::CellList{});
    f.Field("times", a.times, level::FloatList{});
    f.Field("zooms", a.zooms, level::FloatList{});
}

TRIGGER_ACTION_RECORD_IO(CameraActionInfo)

void CameraActionInfo::CheckRead() {
    // An absent list counts as empty, so a move with just its first target passes. Three cells
    // with two times are refused; two cells with three times are accepted.
    const std::size_t cells = posList ? posList->size() : 0;
    const std::size_t timed = times ? times->size() : 0;
    if (timed < cells)
        throw LevelRecordError("its camera move has " + std::to_string(cells) +
                               " further positions but only " + std::to_string(timed) +
                               " times for them");
}
