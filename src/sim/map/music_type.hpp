#pragma once
// The level music a record asks for.

enum class MusicType : int {
    Default = 0,
    Bossfight = 1,
    IntensityTest = 2,
    JungleBlueSky = 3,
    JungleRedSky = 4,
    Factory = 5,
    Alien = 6,
    KavoxDrums = 7,
    Hell = 8,
    Silence = 9,
    Desert = 10,
};
