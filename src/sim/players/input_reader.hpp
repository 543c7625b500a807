#pragma once
// The one place where the game asks what a local device is doing. Every device
// has a controller id: 0 to 3 are the keyboard players (their keys are in the
// player options; 0 also carries the on-screen touch overlay), 4 to 7 the pad
// players 0 to 3 of the input service (pads are given to pad players as they
// connect). A reading is ten held flags.
//
//   keyboard player 1: arrows or A/D/W/S, Space/Z/K jump, X/J/Left Control fire,
//                      C/L/Right Shift special, V/H/Right Control melee, G flex,
//                      Left Shift dash
//   keyboard player 2: the number pad (8 5 4 6 to move, 0 jump, 1 fire, 3
//                      special, 2 melee, 9 flex, 7 dash)
//   pads:              stick or d-pad, A jump, X fire, B special, Y melee,
//                      right shoulder flex, left shoulder dash, Start menu

#include <array>
#include <string>

#include "units/unit_input_source.hpp"

// What a menu needs of the devices this frame.
struct MenuButtons {
    bool up = false, down = false, left = false, right = false, accept = false, decline = false;
};

class InputReader {
  public:
    static constexpr int KeyboardStartID = 0;
    static constexpr int GamepadStartID = 4;
    static constexpr int TOTAL_NUM_OF_CONTROL_IDS = 8;
    static constexpr int ActionNotTriggered = -1;
    static constexpr int InvalidControllerIndex = -1;
    static constexpr int kKeyboardController = KeyboardStartID;

    // The block switch (scene fades, messages, menu openings).
    static bool IsBlocked();
    static void SetIsBlocked(bool blocked);
    // The controller that gave input most recently.
    static int ActiveInputID();

    // The gated reading of one controller (nothing while blocked, or during a
    // cutscene unless allowed).
    static void GetInput(int controllerNum, UnitButtons& b, bool isInChat = false,
                         bool allowInCutscene = false);
    static UnitButtons GetInput(int controllerNum);
    // The ungated reading, or-ed into b.
    static void GetInputIgnoreBlock(int controllerNum, UnitButtons& b, bool isInChat);
    static void GetKeyboardInput(int keyboardID, UnitButtons& b);
    // Every controller's gated reading or-ed together, less the ids whose bit is
    // set in ignoreFlags (no dash flag).
    static void GetCombinedInput(UnitButtons& b, int ignoreFlags = 0, bool isInChat = false,
                                 bool allowInCutscene = false);
    static bool GetGamepadFullInputCombined(UnitButtons& b, int ignoreFlags, bool isInChat);
    static bool GetAnyKeyDown();
    // Whether one of this peer's playing slots uses the controller.
    static bool IsControllerInUse(int controllerNum);
    // Once a frame, before the game's step: notes the controller that gave input.
    static void Update();
    static void LoadKeys();
    static void SetRumble(int controllerNum, float rumbleIntensity);
    // The rumble a pad controller was last asked for (0 for the others).
    static float GetRumble(int controllerNum);
    static void StopAllRumble();

    // ---- button presses: the controller id that pressed, or -1 ----
    static int GetControllerPressingFire(bool ignoreBlock = false);
    static int GetControllerPressingJump(bool ignoreBlock = false);
    static int GetControllerPressingSpecial();
    static int GetControllerPressingHighFive();
    static int GetControllerHoldingFire();
    static int GetControllerPressingStart(bool isInChat = false, bool ignoreBlock = false);
    static int GetControllerPressingGesture();
    static int GetControllerHoldingDash();
    static int GetControllerHoldingJump();
    static int GetControllerHoldingMelee();
    static int GetControllerHoldingSpecial();
    static int GetControllerPressingJoinGame(bool ignoreBlock = false);
    static int GetControllerPressingConfirmation(bool allowStart, bool ignoreBlock);
    static int GetControllerPressingCancel();
    static bool SkipPressed();
    static bool TapPressed();
    static bool IsControllerPressingFire(int controllerNum);
    static bool IsControllerPressingJump(int controllerNum);
    static bool IsControllerPressingSpecial(int controllerNum);
    static bool IsControllerPressingStart(int controllerNum);
    static bool IsControllerPressingConfirmation(int controllerNum, bool allowStart);
    static bool IsControllerPressingCancel(int controllerNum);
    static bool GetDashStart(int controllerNum);

    // ---- menus ----
    // One controller's menu flags, or-ed into m.
    static bool GetMenuInput(int controller, MenuButtons& m);
    static bool GetMenuInputCombined(MenuButtons& m, int ignoreFlags);
    // The arrows, Return and Escape, the touch overlay's presses and every pad.
    static bool GetMenuInputStandardKeys(MenuButtons& m);
    static bool GetMenuInputStandardKeysAdditive(MenuButtons& m);
    static bool GetGamepadInputCombined(MenuButtons& m, bool isInChat);
    // Every pad's stick and d-pad as menu directions, or-ed in; whether any was set.
    static bool VantorPadStickOrDpad(bool& up, bool& down, bool& left, bool& right);

    // ---- pads ----
    // The raw pad button slots an element's name stands for.
    enum VantorPadButton {
        Fire = 0,
        Jump = 1,
        Special = 2,
        Melee = 3,
        Flex = 4,
        Sprint = 5,
        Start = 9,
        DpadUp = 12,
        DpadDown = 13,
        DpadLeft = 14,
        DpadRight = 15,
    };
    static constexpr int VantorPadButtonCount = 16;
    using PadMask = std::array<bool, VantorPadButtonCount>;

    // Controller id 4 to 7 read as its pad player, outside chat, or-ed into b.
    static void GetFullGamepadInput(int controllerNum, UnitButtons& b);
    // One pad player's reading, or-ed into b (no dash flag).
    static void GetXBoxControllerInput(int padPlayerID, UnitButtons& b, bool isInChat);
    // The raw reading of a pad player's first pad by its element names.
    static void GetVantorGamepadInput(int padPlayerID, UnitButtons& b);
    // The pad slot an element's name stands for (0 fire, 1 jump, 2 special,
    // 3 melee, 4 flex, 5 dash, 9 start, 12 to 15 the d-pad), or -1.
    static int ButtonSlotForElementName(const std::string& name);
    static int PadForPlayer(int padPlayerID);
    // Whether the pad player's first pad (or any pad) pressed an element of the
    // slot this frame; only pads read by their names (no actions mapped) count,
    // the others answer through their actions.
    static bool PadPressedDown(int padPlayerID, int slot);
    static bool AnyPadPressed(int slot);
    // The slots whose elements the pad holds now, by the elements' names.
    static PadMask PadHeldMask(int pad);
    static int CountPlayersWithGamepad();
};
