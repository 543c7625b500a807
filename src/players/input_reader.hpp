#pragma once
// The local devices as player controllers: controller 0 is the keyboard and
// controller 1 + n the n-th gamepad connected (in the order of the pads' ids).
// A player joins by pressing fire on a device no slot uses yet.
//
//   keyboard: arrows or A/D to run, W/Up and S/Down to look up and duck,
//             Space, Z or K to jump, X, J or Left Control to fire (and join)
//   gamepad:  left stick or d-pad, A to jump, X to fire (X or Start to join)

#include "units/unit_input_source.hpp"

class InputReader {
  public:
    static constexpr int kKeyboardController = 0;
    // The buttons of a controller this frame (none for an unknown one).
    static UnitButtons GetInput(int controllerNum);
    // A controller pressing the join button this frame that no local slot uses,
    // else -1.
    static int GetControllerPressingJoinGame();
};
