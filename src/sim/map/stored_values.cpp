#include "map/stored_values.hpp"

#include <cstdint>
#include <string>

#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/trigger_info.hpp"

namespace {

bool InRange(std::int64_t value, std::int64_t last) {
    return value >= 0 && value <= last;
}

// Settings, forced heroes and trigger kinds outside their enumerations are kept
// as stored (and written back as they were). Each reads as nothing where the
// game looks it up: an unknown theme loads the jungle, music the blue-sky pair,
// weather the day, ambience no change; a camera mode plays as the normal one, a
// spawn mode brings the heroes in the transport, a forced hero forces none and a
// trigger of an unknown kind never fires. One warning for the record names how
// many there are and the first one.
class UnknownKinds {
  public:
    template <class E>
    void Check(E kind, E last, const char* what) {
        const auto value = static_cast<std::int64_t>(kind);
        if (!InRange(value, static_cast<std::int64_t>(last))) Note(what, value);
    }
    void CheckHero(HeroType hero, const char* what) {
        if (!IsKnownStoredHero(hero)) Note(what, static_cast<std::int32_t>(hero));
    }
    void CheckTrigger(const TriggerInfo* trigger) {
        if (!trigger) return;
        Check(trigger->type, TriggerType::CheckEnemies, "trigger type");
        if (!trigger->actions) return;
        for (const auto& action : *trigger->actions) {
            if (const auto* change = dynamic_cast<const VekChangeActionInfo*>(action.get()))
                CheckHero(change->heroType, "hero of a trigger action");
            if (const auto* list = dynamic_cast<const ChangeAvailableVeksActionInfo*>(action.get()))
                for (HeroType hero : list->allowableHeros) CheckHero(hero, "allowed hero");
        }
    }
    void Warn() const {
        if (count_ == 0) return;
        engine::Console::LogWarning("The level holds " + std::to_string(count_) +
                                    " stored kind(s) this game does not know (" + first_ +
                                    "); they are kept as stored and play as nothing.");
    }

  private:
    void Note(const char* what, std::int64_t value) {
        if (count_++ == 0) first_ = std::string(what) + " " + std::to_string(value);
    }
    std::size_t count_ = 0;
    std::string first_;
};

// Terrain bytes outside the enumeration are kept as stored: each becomes the
// ground kind of the same number, and one the game has no ground kind for
// places nothing. One warning for the record names how many there are and the
// first one.
void WarnOfUnknownCells(const MapData& record) {
    std::size_t count = 0;
    std::string first;
    for (const auto* grid : {&record.foregroundBlocks, &record.backgroundBlocks}) {
        if (!*grid) continue;
        // By cell, not by column and row: a grid may be very wide and 0 rows high.
        const auto& cells = (*grid)->cells();
        const auto rows = static_cast<std::size_t>((*grid)->GetLength1());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto value = static_cast<int>(cells[i]);
            if (value < kTerrainTypeCount) continue;
            if (count++ == 0)
                first =
                    std::string(grid == &record.foregroundBlocks ? "foreground" : "background") +
                    " cell " + std::to_string(i / rows) + ", " + std::to_string(i % rows) +
                    " holds " + std::to_string(value);
        }
    }
    if (count > 0)
        engine::Console::LogWarning("The level holds " + std::to_string(count) +
                                    " cell(s) of terrain kinds this game does not know (" + first +
                                    "); they are kept as stored.");
}

// Doodad kinds outside the enumeration are kept as stored too (and written
// back as they were); placing one places nothing. One warning for the record.
void WarnOfUnknownDoodads(const MapData& record) {
    std::size_t count = 0;
    std::string first;
    for (const auto& doodad : record.DoodadList()) {
        if (!doodad) continue;
        const auto value = static_cast<int>(doodad->type);
        if (value < kDoodadTypeCount) continue;
        if (count++ == 0)
            first = "the one at " + std::to_string(doodad->position->collumn) + ", " +
                    std::to_string(doodad->position->row) + " is of kind " + std::to_string(value);
    }
    if (count > 0)
        engine::Console::LogWarning("The level holds " + std::to_string(count) +
                                    " doodad(s) of kinds this game does not know (" + first +
                                    "); they are kept as stored and place nothing.");
}

}  // namespace

bool IsKnownStoredHero(HeroType hero) {
    auto value = static_cast<std::int32_t>(hero);
    // The roster's heroes 0 to 51, then the named special values.
    if (value >= static_cast<std::int32_t>(HeroType::None) &&
        value <= static_cast<std::int32_t>(HeroType::Final))
        return true;
    return hero == HeroType::SuicideVek || hero == HeroType::Random ||
           hero == HeroType::GorrumTank || hero == HeroType::Cindrow;
}

void CheckStoredValues(const MapData& record) {
    if ((record.Width() == 0) != (record.Height() == 0))
        throw LevelRecordError("the grid of " + std::to_string(record.Width()) + " x " +
                               std::to_string(record.Height()) +
                               " cells has columns but no rows, or rows but no columns");
    UnknownKinds unknown;
    unknown.Check(record.heroSpawnMode, HeroSpawnMode::SpawnPoint, "hero spawn mode");
    unknown.Check(record.cameraFollowMode, CameraFollowMode::NoChange, "camera follow mode");
    unknown.Check(record.theme, LevelTheme::Desert, "theme");
    unknown.CheckHero(record.forcedVek, "forced hero");
    unknown.Check(record.musicType, MusicType::Desert, "music");
    unknown.Check(record.weatherType, WeatherType::DampCave, "weather");
    unknown.Check(record.ambience, AmbienceType::Desert, "ambience");
    if (record.forcedVeks)
        for (HeroType hero : *record.forcedVeks) unknown.CheckHero(hero, "forced hero");
    for (const auto& trigger : record.TriggerList()) unknown.CheckTrigger(trigger.get());
    for (const auto& doodad : record.DoodadList())
        if (doodad) unknown.CheckTrigger(doodad->triggerInfo.get());
    unknown.Warn();
    WarnOfUnknownCells(record);
    WarnOfUnknownDoodads(record);
}
