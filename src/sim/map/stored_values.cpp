#include "map/stored_values.hpp"

#include <cstdint>
#include <string>

#include "engine/console/console.hpp"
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
    WarnOfUnknownCells(record);
    WarnOfUnknownDoodads(record);
    if (record.forcedVeks)
        for (HeroType hero : *record.forcedVeks) CheckStoredHero(hero, "forced hero");
}

void CheckStoredValues(const TriggerInfo& trigger) {
    CheckRange(trigger.type, TriggerType::CheckEnemies, "trigger type");
}
