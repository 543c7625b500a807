#pragma once
// The mission screens of the built-in campaign: before certain of its levels a
// short scene shows the next operation under its weather, then the campaign
// goes on. The level outcome picks the screen; the shell registers the scenes
// by these names.

#include "map/environment_types.hpp"

struct MissionScreen {
    // The level number the campaign has reached when the screen comes first.
    int levelNumber;
    const char* scene;
    WeatherType weather;
};

inline constexpr MissionScreen kMissionScreens[] = {
    {11, "MissionScreenCity", WeatherType::Day},
    {16, "MissionScreenBurningJungle", WeatherType::Burning},
    {19, "MissionScreenVietnam", WeatherType::Day},
    {23, "MissionScreenForest", WeatherType::Burning},
    {30, "MissionScreenVietnam", WeatherType::Day},
    {50, "MissionScreenHell", WeatherType::Overcast},
};

// The screen shown before the level with this number, or null.
constexpr const MissionScreen* MissionScreenBefore(int levelNumber) {
    for (const MissionScreen& m : kMissionScreens)
        if (m.levelNumber == levelNumber) return &m;
    return nullptr;
}
