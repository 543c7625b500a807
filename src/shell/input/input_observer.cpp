/*
 * Turns the current input into menu flags and press edges, keeping one frame of history in the
 * object itself so that each observer detects taps independently.
 */
#include "input/input_observer.hpp"

#include "players/input_reader.hpp"

KAVOX_REGISTER(InputObserver) {}

// Sets accept and decline themselves, not just their previous values, because Sample begins by
// copying them into those. A button held across the reset gives no tap; one sample released and
// then pressed again does.
void InputObserver::Reset() {
    up = down = right = left = false;
    accept = decline = true;
    upPrev = downPrev = rightPrev = leftPrev = acceptPrev = declinePrev = true;
    acceptTapped = declineTapped = false;
}

void InputObserver::Sample() {
    upPrev = up;
    downPrev = down;
    rightPrev = right;
    leftPrev = left;
    acceptPrev = accept;
    declinePrev = decline;
    if (controllerNum < 0) {
        // Both readings leave the flags as they were while input is blocked.
        MenuButtons m{up, down, left, right, accept, decline};
        InputReader::GetMenuInputCombined(m, 0);
        InputReader::GetMenuInputStandardKeysAdditive(m);
        up = m.up;
        down = m.down;
        left = m.left;
        right = m.right;
        accept = m.accept;
        decline = m.decline;
    } else {
        UnitButtons b;
        InputReader::GetInput(controllerNum, b, false, false);
        up = b.up;
        down = b.down;
        left = b.left;
        right = b.right;
        accept = b.fire;
        decline = b.special;
        sprint = b.sprint;
    }
    acceptTapped = accept && !acceptPrev;
    declineTapped = decline && !declinePrev;
}
