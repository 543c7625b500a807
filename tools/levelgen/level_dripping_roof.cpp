// The dripping roof: a low cave whose roof is hung with alien eggs. A hero who
// walks below one sets it pulsing, and each pulse lets a drop of slime fall
// and pop on the floor (or on him); a shot or a noise close by opens them.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheDrippingRoof() {
    return {"37_the_dripping_roof.bytes",
            "The dripping roof",
            LevelTheme::Jungle,
            {
                // clang-format off
                "................................................................",
                "################################################################",
                "################################################################",
                "#...........O.........O.........O..........O.........O.........#",
                "#..............................................................#",
                "#..............................................................#",
                "#..............................................................#",
                "#.XX.......................................................P.E.#",
                "################################################################",
                "################################################################",
                "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                // clang-format on
            }};
}

}  // namespace levelgen
