#include "map/stored_values.hpp"

#include <cstdint>
#include <string>

#include "map/doodad_info.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "triggers/trigger_info.hpp"

namespace {

// Refuses `kind` unless it lies between the enumeration's first kind (0) and `last`.
template <class E>
void CheckRange(E kind, E last, const char* what) {
    auto value = static_cast<std::int64_t>(kind);
    const int count = static_cast<int>(last) + 1;
    if (value < 0 || value >= count)
        throw LevelRecordError(std::string(what) + " " + std::to_string(value) +
                               " is not a known " + what + " (0 to " + std::to_string(count - 1) +
                               ")");
}

bool IsKnownHero(HeroType hero) {
    auto value = static_cast<std::int32_t>(hero);
    // The roster's heroes 0 to 51, then the named special values.
    if (value >= static_cast<std::int32_t>(HeroType::None) &&
        value <= static_cast<std::int32_t>(HeroType::Final))
        return true;
    return hero == HeroType::SuicideVek || hero == HeroType::Random ||
           hero == HeroType::GorrumTank || hero == HeroType::Cindrow;
}

void CheckCells(const std::optional<TerrainGrid>& grid, const char* which) {
    if (!grid) return;
    // By cell, not by column and row: a grid may be very wide and 0 rows high.
    const auto& cells = grid->cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto value = static_cast<int>(cells[i]);
        if (value < kTerrainTypeCount) continue;
        auto rows = static_cast<std::size_t>(grid->GetLength1());
        throw LevelRecordError("cell " + std::to_string(i / rows) + ", " +
                               std::to_string(i % rows) + " holds the unknown " + which +
                               " terrain kind " + std::to_string(value));
    }
}

}  // namespace

void CheckStoredHero(HeroType hero, const char* what) {
    if (!IsKnownHero(hero))
        throw LevelRecordError(std::string(what) + " " +
                               std::to_string(static_cast<std::int32_t>(hero)) +
                               " is not a known hero");
}

void CheckStoredValues(const MapData& record) {
    if ((record.Width() == 0) != (record.Height() == 0))
        throw LevelRecordError("the grid of " + std::to_string(record.Width()) + " x " +
                               std::to_string(record.Height()) +
                               " cells has columns but no rows, or rows but no columns");
    CheckRange(record.heroSpawnMode, HeroSpawnMode::SpawnPoint, "hero spawn mode");
    CheckRange(record.cameraFollowMode, CameraFollowMode::NoChange, "camera follow mode");
    CheckRange(record.theme, LevelTheme::Desert, "theme");
    CheckStoredHero(record.forcedVek, "forced hero");
    CheckRange(record.musicType, MusicType::Desert, "music");
    CheckRange(record.weatherType, WeatherType::DampCave, "weather");
    CheckRange(record.ambience, AmbienceType::Desert, "ambience");
    CheckCells(record.foregroundBlocks, "foreground");
    CheckCells(record.backgroundBlocks, "background");
    if (record.forcedVeks)
        for (HeroType hero : *record.forcedVeks) CheckStoredHero(hero, "forced hero");
}

void CheckStoredValues(const DoodadInfo& doodad) {
    auto value = static_cast<int>(doodad.type);
    if (value >= kDoodadTypeCount)
        throw LevelRecordError("the doodad at " + std::to_string(doodad.position->collumn) + ", " +
                               std::to_string(doodad.position->row) + " has the unknown kind " +
                               std::to_string(value));
}

void CheckStoredValues(const TriggerInfo& trigger) {
    CheckRange(trigger.type, TriggerType::CheckEnemies, "trigger type");
}
