/*
 * Fixes the numbers of three level settings, each written out so that a new entry cannot shift the
 * others. NoChange is 12 for the camera but 1 for weather and rain.
 */
#pragma once
// Camera behaviour, weather and rain as a level record stores them.

enum class CameraFollowMode : int {
    Normal = 0,
    Vertical = 1,
    Horizontal = 2,
    Zoom = 3,
    ForcedVertical = 4,
    ForcedHorizontal = 5,
    SingleScreen = 6,
    PanUpward = 7,
    MapWidth = 8,
    DescendInStages = 9,
    ForcedDescent = 10,
    MapExtents = 11,
    NoChange = 12,
};

enum class WeatherType : int {
    None = 0,
    NoChange = 1,
    Day = 2,
    Night = 3,
    Burning = 4,
    Evil = 5,
    Overcast = 6,
    DampCave = 7,
};

enum class RainType : int { None = 0, NoChange = 1, Raining = 2, Drizzle = 3, Clear = 4 };
