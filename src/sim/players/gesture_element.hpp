#pragma once
// The gestures a hero can make.

struct GestureElement {
    enum class Gestures : int {
        None = 0,
        Salute = 1,
        Wave = 2,
        Point = 3,
        Flex = 4,
        Thrust = 5,
        KneeDrop = 6,
        Shhh = 7,
        HighFive = 8,
    };
};
