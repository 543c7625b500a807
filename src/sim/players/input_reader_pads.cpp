// Reading pads: the pad players' actions, and the raw buttons of a pad by its
// element names for a pad the actions do not cover.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "players/input_reader.hpp"

namespace {
engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

// Whether the name holds the word; a number must not run on into more digits,
// so "button 1" is not found in "button 12".
bool Has(const std::string& name, const std::string& word) {
    // A rejected match does not end the search; it goes on one character later, so a proper match
    // further along the name still counts.
    for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        // Only words ending in a digit need the check on the next character. The casts are needed
        // because isdigit is undefined for negative char values.
        const bool digitEnd = std::isdigit(static_cast<unsigned char>(word.back()));
        if (!digitEnd || end >= name.size() || !std::isdigit(static_cast<unsigned char>(name[end])))
            return true;
    }
    return false;
}

bool HasAny(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return Has(name, w); });
}

// Only sets flags, so it can add to a record that is already partly filled. Slots without a flag
// here, such as 5 and 9, are ignored.
void SetSlot(UnitButtons& b, int slot) {
    switch (slot) {
        case 0:
            b.fire = true;
            break;
        case 1:
            b.buttonJump = true;
            break;
        case 2:
            b.special = true;
            break;
        case 3:
            b.highFive = true;
            break;
        case 4:
            b.buttonGesture = true;
            break;
        case 12:
            b.up = true;
            break;
        case 13:
            b.down = true;
            break;
        case 14:
            b.left = true;
            break;
        case 15:
            b.right = true;
            break;
        default:
            break;
    }
}
}  // namespace

// The first matching line wins, so the order matters. The shoulder and trigger names must come
// before the bare directions: "Left Shoulder" gives 5 here, but would give 14 if "left" were tried
// first. "Button 10" matches nothing, as the 0 after "button 1" rules that word out, and gives -1.
int InputReader::ButtonSlotForElementName(const std::string& raw) {
    if (raw.empty()) return -1;
    std::string n = raw;
    // The words below are all lower case, so the name is lowered first to match in any spelling.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (HasAny(n, {"button 1", "cross", "button a"})) return 0;
    if (HasAny(n, {"button 2", "circle", "button b"})) return 1;
    if (HasAny(n, {"button 3", "square", "button x"})) return 2;
    if (HasAny(n, {"button 4", "triangle", "button y"})) return 3;
    if (HasAny(n, {"button 5", "r1", "right shoulder"})) return 4;
    if (HasAny(n, {"button 7", "r2", "right trigger"})) return 4;
    if (HasAny(n, {"button 6", "l1", "left shoulder", "button 8", "l2"})) return 5;
    if (HasAny(n, {"left trigger"})) return 5;
    if (HasAny(n, {"button 9", "options", "start"})) return 9;
    if (HasAny(n, {"d-pad up", "dpad up", "up"})) return 12;
    if (HasAny(n, {"d-pad down", "dpad down", "down"})) return 13;
    if (HasAny(n, {"d-pad left", "dpad left", "left"})) return 14;
    if (HasAny(n, {"d-pad right", "dpad right", "right"})) return 15;
    return -1;
}

int InputReader::PadForPlayer(int padPlayerID) {
    engine::InputSystem* in = Input();
    if (!in || padPlayerID < 0 || padPlayerID >= engine::InputSystem::kPadPlayers) return -1;
    const std::vector<int> pads = in->PadsOfPlayer(padPlayerID);
    // Only the first of a player's pads is used for reading by names; the mapped actions are asked
    // by player instead.
    return pads.empty() ? -1 : pads.front();
}

namespace {
// A pad is read by its elements' names only while no actions are mapped to it
// (its map cleared): otherwise its buttons would do what the map says and what
// their names say at once.
bool ReadByNames(const engine::InputSystem& in, int pad) {
    try {
        return in.PadMapOf(pad).entries.empty();
    } catch (const std::out_of_range&) {
        // A pad id the service does not know counts as not read by names, so callers get false
        // instead of an exception.
        return false;
    }
}

bool PressedOnPad(const engine::InputSystem& in, int pad, int slot) {
    if (!ReadByNames(in, pad)) return false;
    for (const std::string& name : in.PadElementsPressed(pad))
        if (InputReader::ButtonSlotForElementName(name) == slot) return true;
    return false;
}
}  // namespace

bool InputReader::PadPressedDown(int padPlayerID, int slot) {
    engine::InputSystem* in = Input();
    const int pad = PadForPlayer(padPlayerID);
    // The order of the tests matters: PressedOnPad gets a reference, so the service must be known
    // to exist before it is dereferenced.
    return in && pad >= 0 && PressedOnPad(*in, pad, slot);
}

bool InputReader::AnyPadPressed(int slot) {
    engine::InputSystem* in = Input();
    if (!in) return false;
    // Covers every connected pad, whether or not it belongs to a pad player.
    for (const engine::PadInfo& pad : in->pads())
        if (PressedOnPad(*in, pad.id, slot)) return true;
    return false;
}

InputReader::PadMask InputReader::PadHeldMask(int pad) {
    PadMask mask{};
    engine::InputSystem* in = Input();
    if (!in || pad < 0) return mask;
    for (const std::string& name : in->PadElementsHeld(pad)) {
        const int slot = ButtonSlotForElementName(name);
        // Names that stand for no slot give -1 and are dropped before indexing. Several elements
        // can share a slot: "R1" and "R2" both set slot 4, which stays set while either is held.
        if (slot >= 0 && slot < VantorPadButtonCount) mask[static_cast<std::size_t>(slot)] = true;
    }
    return mask;
}

void InputReader::GetFullGamepadInput(int controllerNum, UnitButtons& b) {
    LoadKeys();
    GetXBoxControllerInput(controllerNum - GamepadStartID, b, false);
}

// Adds to b and never clears a flag, so the caller starts from an empty record for a plain
// reading. Sprint is not touched.
void InputReader::GetXBoxControllerInput(int padPlayerID, UnitButtons& b, bool isInChat) {
    if (IsBlocked() && !isInChat) return;
    engine::InputSystem* in = Input();
    if (!in || padPlayerID < 0 || padPlayerID >= engine::InputSystem::kPadPlayers) return;
    LoadKeys();
    const int p = padPlayerID;
    // Chat swaps only these four buttons for the chat actions; the directions and flex below are
    // read the same way in both cases.
    if (!isInChat) {
        b.fire |= in->GetPlayerAction(p, "Fire");
        b.buttonJump |= in->GetPlayerAction(p, "Jump");
        b.highFive |= in->GetPlayerAction(p, "Melee");
        b.special |= in->GetPlayerAction(p, "Special");
    } else {
        b.fire |= in->GetPlayerAction(p, "ChatActionTopLeft");
        b.buttonJump |= in->GetPlayerAction(p, "ChatActionBottomLeft");
        b.highFive |= in->GetPlayerAction(p, "ChatActionTopRight");
        b.special |= in->GetPlayerAction(p, "ChatActionBottomRight");
    }
    b.up |= in->GetPlayerAction(p, "Up");
    b.down |= in->GetPlayerAction(p, "Down");
    b.left |= in->GetPlayerAction(p, "Left");
    b.right |= in->GetPlayerAction(p, "Right");
    b.buttonGesture |= in->GetPlayerAction(p, "Flex");
    // Adds something only when the player's first pad has an empty map, so a mapped button is not
    // also read by its name.
    GetVantorGamepadInput(padPlayerID, b);
}

// A pad player without any actions mapped (its map cleared) still plays: its
// first pad's sticks and buttons are read by their names.
void InputReader::GetVantorGamepadInput(int padPlayerID, UnitButtons& b) {
    engine::InputSystem* in = Input();
    const int pad = PadForPlayer(padPlayerID);
    if (!in || pad < 0 || !ReadByNames(*in, pad)) return;
    // The horizontal axis needs one axis on the pad and the vertical one needs two, so a pad with
    // fewer is not asked for an axis it lacks.
    if (in->PadAxisCount(pad) >= 1) {
        const float x = in->GetPadAxis(pad, engine::PadAxis::LeftX);
        // Stick positions from -0.35 to 0.35 count as centred: 0.3 sets nothing, 0.5 sets right.
        if (x < -0.35f) b.left = true;
        if (x > 0.35f) b.right = true;
    }
    if (in->PadAxisCount(pad) >= 2) {
        // The service reports stick down as positive.
        const float v = -in->GetPadAxis(pad, engine::PadAxis::LeftY);
        // With the sign turned, a raw reading of 0.8 becomes -0.8 and sets down.
        if (v > 0.35f) b.up = true;
        if (v < -0.35f) b.down = true;
    }
    // Held buttons add to the stick's directions, so the d-pad and the stick work side by side.
    const PadMask mask = PadHeldMask(pad);
    for (int slot = 0; slot < VantorPadButtonCount; ++slot)
        if (mask[static_cast<std::size_t>(slot)]) SetSlot(b, slot);
}

int InputReader::CountPlayersWithGamepad() {
    engine::InputSystem* in = Input();
    if (!in) return 0;
    int n = 0;
    // Counts players, not pads: two pads given to one pad player add 1.
    for (int p = 0; p < engine::InputSystem::kPadPlayers; ++p)
        if (!in->PadsOfPlayer(p).empty()) ++n;
    return n;
}
