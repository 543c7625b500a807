/*
 * Turns a stream of input events into per-frame state that the game polls. PushInputEvent only
 * queues; OnBeginFrame clears the previous frame's edges, then passes waiting and new events
 * through Apply, which updates keys, mouse, touches and pads. Opposite changes of one control that
 * arrive together are spread over frames through deferred_ and blocked_, so that a quick tap is
 * not lost to polling code. The queries read the resulting kHeld, kDown and kUp bits, either
 * directly or through player pad maps and named bindings, and so depend on OnBeginFrame having run
 * once for the frame.
 */
#include "engine/input/input_system.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// Events of one key, button or finger keep their order: once one of them waits
// for the next frame, the later ones wait too.
std::int64_t ChannelOf(const InputEvent& e) {
    // Each kind of control gets its own number range, so a key, a mouse button and a finger with
    // equal small ids do not block one another.
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return static_cast<int>(e.key);
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            return (1ll << 32) + e.button;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            return (2ll << 32) + e.id;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            // The factor 64 leaves room for every PadButton value of one pad. Pad 2 with button X
            // (value 2) gets offset 2 * 64 + 2 = 130, while pad 3 starts at 192.
            return (3ll << 32) + static_cast<std::int64_t>(e.id) * 64 +
                   static_cast<int>(e.padButton);
        default:
            // Moves, wheel, axis motion and pad arrival or removal have no channel and are not
            // held back behind other events.
            return -1;
    }
}
}  // namespace

// Registers the two stock axes, so GetAxis works for these names without any setup. A later
// DefineAxis with the same name replaces the whole binding.
InputSystem::InputSystem() {
    AxisBinding h;
    h.negativeKeys = {KeyCode::LeftArrow, KeyCode::A};
    h.positiveKeys = {KeyCode::RightArrow, KeyCode::D};
    h.negativeButtons = {PadButton::DpadLeft};
    h.positiveButtons = {PadButton::DpadRight};
    h.padAxis = PadAxis::LeftX;
    DefineAxis("Horizontal", h);
    AxisBinding v;
    v.negativeKeys = {KeyCode::DownArrow, KeyCode::S};
    v.positiveKeys = {KeyCode::UpArrow, KeyCode::W};
    v.negativeButtons = {PadButton::DpadDown};
    v.positiveButtons = {PadButton::DpadUp};
    v.padAxis = PadAxis::LeftY;
    v.invertPadAxis = true;
    DefineAxis("Vertical", v);
}

// ---- the frame ----

void InputSystem::OnBeginFrame() {
    // Keeping only kHeld drops the down and up edges, which is what limits them to a single frame.
    for (auto& k : keys_) k &= kHeld;
    for (auto& m : mouse_) m &= kHeld;
    scroll_ = {};
    for (auto& p : pads_) {
        for (auto& b : p.buttons) b &= kHeld;
        // Taken before this frame's events are applied, so that comparing axes with lastAxes shows
        // a threshold crossing exactly once.
        p.lastAxes = p.axes;
    }
    // Finished touches stay listed for the frame that reports their end and go here. This must
    // precede the loop below, which would turn Ended into Stationary and keep the touch alive.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Runs before queue_ is taken, so events the script pushes into this object are applied in
    // this same frame, behind those already queued.
    script_.Deliver(Engine::Current().time().frameCount, *this);
    // Waiting events go ahead of new ones. That keeps the order within a channel and lets the
    // index alone tell which events have already waited.
    std::vector<InputEvent> batch = std::move(deferred_);
    const std::size_t waited = batch.size();
    batch.insert(batch.end(), std::make_move_iterator(queue_.begin()),
                 std::make_move_iterator(queue_.end()));
    queue_.clear();
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    deferred_.clear();
    // An event that is held back counts in both frames, the one it arrived in and the one it is
    // applied in.
    eventsThisFrame_ = batch.size();
    std::vector<InputEvent> later;
    // Blocking lasts for one pass only; the events it held back are at the front of the next
    // batch.
    blocked_.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        forced_ = i < waited;  // an event waits one frame at most
        Apply(batch[i], later);
    }
    forced_ = false;
    deferred_ = std::move(later);
}

// Nothing changes until the next OnBeginFrame, so state stays constant while a frame's code polls
// it.
void InputSystem::PushInputEvent(const InputEvent& event) {
    queue_.push_back(event);
}

// Applies one phase change to the touch of a finger. Real fingers and the mouse acting as a finger
// both come through here. The event itself is passed along so that it can be queued again if it
// has to wait.
void InputSystem::TouchEvent(int finger, TouchPhase phase, Vector2 pos,
                             std::vector<InputEvent>& deferred, const InputEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == finger; });
    if (phase == TouchPhase::Began) {
        // A second begin without an end replaces the old touch, which keeps one entry per finger.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({finger, pos, {}, TouchPhase::Began});
        return;
    }
    // Moves and ends of a finger with no listed touch are dropped.
    if (it == touches_.end()) return;
    if (it->phase == TouchPhase::Began && phase != TouchPhase::Moved && !forced_) {
        deferred.push_back(e);  // let the frame see the touch begin first
        // Later events of this finger must now wait as well, or a new TouchDown could overtake
        // this end.
        blocked_.push_back(ChannelOf(e));
        return;
    }
    if (phase == TouchPhase::Moved) {
        // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 4 + 6 = 10.
        it->deltaPosition += pos - it->position;
        it->position = pos;
        // A touch that moves in its first frame still reports Began; only its position and delta
        // change.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        return;
    }
    it->deltaPosition += pos - it->position;
    it->position = pos;
    it->phase = phase;
}

// Applies one event to the stored state, or appends it to deferred when its channel is blocked or
// its control already changed the opposite way this frame.
void InputSystem::Apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    std::int64_t channel = ChannelOf(e);
    if (channel >= 0 && std::find(blocked_.begin(), blocked_.end(), channel) != blocked_.end()) {
        deferred.push_back(e);
        return;
    }
    // Blocking the channel along with deferring keeps everything that follows on the same control
    // in order.
    auto wait = [&] {
        deferred.push_back(e);
        if (channel >= 0) blocked_.push_back(channel);
    };
    // Each change gets a frame of its own: a press right after a release waits.
    // Events that already waited a frame share it rather than fall further behind.
    auto press = [&](std::uint8_t& s) {
        // Returns false only when the event was put off, so callers can skip their side effects
        // until it is really applied.
        if ((s & kUp) && !forced_) return wait(), false;
        // A repeated down on a held control changes nothing, so key repeat does not raise kDown
        // again. An up edge from earlier in the frame is kept, so a forced press can leave both
        // edges set.
        if (!(s & kHeld)) s = static_cast<std::uint8_t>(kHeld | kDown | (s & kUp));
        return true;
    };
    auto release = [&](std::uint8_t& s) {
        // With down and up in one batch, this frame shows held and down. The release waits, and
        // the next frame shows only up.
        if ((s & kDown) && !forced_) return wait(), false;
        // A release without a preceding press is ignored. When forced in the frame of its press,
        // the result is down and up without held, so both edges remain visible.
        if (s & kHeld) s = static_cast<std::uint8_t>(kUp | (s & kDown));
        return true;
    };
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            int k = static_cast<int>(e.key);
            // Code 0 counts as no key, here as well as in Bit and HeldKeys.
            if (k <= 0 || k >= kKeyCodeCount) return;
            auto& s = keys_[static_cast<std::size_t>(k)];
            if (e.type == InputEventType::KeyDown)
                press(s);
            else
                release(s);
            return;
        }
        case InputEventType::MouseMove:
            // Without the left button held there is no finger on the screen, so plain hovering
            // makes no touch.
            if (mouseActsAsTouch && (mouse_[0] & kHeld))
                TouchEvent(kMouseFingerId, TouchPhase::Moved, e.position, deferred, e);
            mousePosition_ = e.position;
            return;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            if (e.button < 0 || e.button > 2) return;
            auto& s = mouse_[static_cast<std::size_t>(e.button)];
            if (e.type == InputEventType::MouseButtonDown) {
                // Read before press changes the bits, because a repeated down must not restart the
                // touch.
                bool was = s & kHeld;
                // A press that waits leaves the mouse position alone too; both take effect
                // together a frame later.
                if (!press(s)) return;
                mousePosition_ = e.position;
                if (!was && e.button == 0 && mouseActsAsTouch)
                    TouchEvent(kMouseFingerId, TouchPhase::Began, e.position, deferred, e);
            } else if (release(s)) {
                mousePosition_ = e.position;
                if (e.button == 0 && mouseActsAsTouch) {
                    // By this point release has accepted the event, having held it back if the
                    // press was new. The touch therefore ends now, and the scratch list only
                    // satisfies the signature.
                    std::vector<InputEvent> ignored;
                    TouchEvent(kMouseFingerId, TouchPhase::Ended, e.position, ignored, e);
                }
            }
            return;
        }
        case InputEventType::MouseWheel:
            // Wheel steps add up over the frame; OnBeginFrame resets the sum.
            scroll_ += e.delta;
            return;
        case InputEventType::TouchDown:
            TouchEvent(e.id, TouchPhase::Began, e.position, deferred, e);
            return;
        case InputEventType::TouchMove:
            TouchEvent(e.id, TouchPhase::Moved, e.position, deferred, e);
            return;
        case InputEventType::TouchUp:
            TouchEvent(e.id, TouchPhase::Ended, e.position, deferred, e);
            return;
        case InputEventType::TouchCancel:
            TouchEvent(e.id, TouchPhase::Canceled, e.position, deferred, e);
            return;
        case InputEventType::PadAdded: {
            // A repeated announcement keeps the existing pad with its state, player and map.
            if (FindPad(e.id)) return;
            Pad p;
            p.id = e.id;
            p.name = e.name;
            // The pad takes the lowest player without a pad. With players 0 and 2 occupied it
            // becomes player 1, and a removed pad frees its place for the next one to arrive.
            for (int pl = 0; pl < kPadPlayers && p.player < 0; ++pl)
                if (PadsOfPlayer(pl).empty()) p.player = pl;
            pads_.push_back(std::move(p));
            return;
        }
        case InputEventType::PadRemoved:
            // Held buttons vanish with the pad and no up edge is reported for them.
            std::erase_if(pads_, [&](const Pad& p) { return p.id == e.id; });
            return;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp: {
            Pad* p = FindPad(e.id);
            int b = static_cast<int>(e.padButton);
            // Also covers an event that waited a frame while its pad was removed.
            if (!p || b < 0 || b >= kPadButtonCount) return;
            auto& s = p->buttons[static_cast<std::size_t>(b)];
            if (e.type == InputEventType::PadButtonDown)
                press(s);
            else
                release(s);
            return;
        }
        case InputEventType::PadAxisMotion: {
            Pad* p = FindPad(e.id);
            int a = static_cast<int>(e.padAxis);
            if (!p || a < 0 || a >= kPadAxisCount) return;
            // Only the latest value of a frame is kept. The range is limited here, so readers can
            // rely on -1 to 1.
            p->axes[static_cast<std::size_t>(a)] = std::clamp(e.value, -1.0f, 1.0f);
            return;
        }
    }
}

// ---- keyboard and mouse ----

bool InputSystem::Bit(KeyCode key, std::uint8_t bit) const {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && (keys_[static_cast<std::size_t>(k)] & bit);
}
// Lists held keys in ascending code order, not in the order they were pressed.
std::vector<KeyCode> InputSystem::HeldKeys() const {
    std::vector<KeyCode> out;
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (keys_[static_cast<std::size_t>(k)] & kHeld) out.push_back(static_cast<KeyCode>(k));
    return out;
}
bool InputSystem::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && (mouse_[static_cast<std::size_t>(b)] & kHeld);
}
bool InputSystem::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && (mouse_[static_cast<std::size_t>(b)] & kDown);
}
bool InputSystem::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && (mouse_[static_cast<std::size_t>(b)] & kUp);
}

// The index is a position in the current list, not a finger id, and can mean another touch after
// the next frame begins. Copy the touch to keep it longer.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touchCount()) + " touches");
    return touches_[static_cast<std::size_t>(index)];
}

// ---- pads ----

const InputSystem::Pad* InputSystem::FindPad(int id) const {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}
InputSystem::Pad* InputSystem::FindPad(int id) {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<PadInfo> InputSystem::pads() const {
    std::vector<PadInfo> out;
    for (auto& p : pads_) out.push_back({p.id, p.name});
    return out;
}

bool InputSystem::GetPadButton(int id, PadButton b) const {
    const Pad* p = FindPad(id);
    return p && static_cast<int>(b) < kPadButtonCount &&
           (p->buttons[static_cast<std::size_t>(b)] & kHeld);
}
bool InputSystem::GetPadButtonDown(int id, PadButton b) const {
    const Pad* p = FindPad(id);
    return p && static_cast<int>(b) < kPadButtonCount &&
           (p->buttons[static_cast<std::size_t>(b)] & kDown);
}
// Gives the stored value with no dead zone applied; an unknown pad reads as 0.
float InputSystem::GetPadAxis(int id, PadAxis a) const {
    const Pad* p = FindPad(id);
    return p && static_cast<int>(a) < kPadAxisCount ? p->axes[static_cast<std::size_t>(a)] : 0.0f;
}

// Names what is held, for example to let a player choose a binding. Triggers count as buttons
// above 0.5 and appear without a sign; the sticks are left out.
std::vector<std::string> InputSystem::PadElementsHeld(int id) const {
    std::vector<std::string> out;
    const Pad* p = FindPad(id);
    if (!p) return out;
    for (int b = 0; b < kPadButtonCount; ++b)
        if (p->buttons[static_cast<std::size_t>(b)] & kHeld)
            out.emplace_back(PadButtonName(static_cast<PadButton>(b)));
    for (PadAxis t : {PadAxis::LeftTrigger, PadAxis::RightTrigger})
        if (p->axes[static_cast<std::size_t>(t)] > 0.5f) out.emplace_back(PadAxisName(t));
    return out;
}

std::vector<std::string> InputSystem::PadElementsPressed(int id) const {
    std::vector<std::string> out;
    const Pad* p = FindPad(id);
    if (!p) return out;
    for (int b = 0; b < kPadButtonCount; ++b)
        if (p->buttons[static_cast<std::size_t>(b)] & kDown)
            out.emplace_back(PadButtonName(static_cast<PadButton>(b)));
    for (PadAxis t : {PadAxis::LeftTrigger, PadAxis::RightTrigger}) {
        auto i = static_cast<std::size_t>(t);
        // A trigger going from 0.4 to 0.6 is listed in that frame only, since the next one finds
        // 0.6 in lastAxes as well.
        if (p->axes[i] > 0.5f && p->lastAxes[i] <= 0.5f) out.emplace_back(PadAxisName(t));
    }
    return out;
}

void InputSystem::SetVibration(int padId, float low, float high, float seconds) {
    Pad* p = FindPad(padId);
    if (!p) return;
    // Stored before it is forwarded, so vibration() reports the request even when no vibrator_ is
    // set.
    p->vibration = {std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f)};
    if (vibrator_) vibrator_->Vibrate(padId, p->vibration.first, p->vibration.second, seconds);
}

std::pair<float, float> InputSystem::vibration(int padId) const {
    const Pad* p = FindPad(padId);
    return p ? p->vibration : std::pair<float, float>{0.0f, 0.0f};
}

// ---- pad players ----

std::vector<int> InputSystem::PadsOfPlayer(int player) const {
    std::vector<int> out;
    for (auto& p : pads_)
        if (p.player == player) out.push_back(p.id);
    return out;
}

// Overwrites the map of every player, including one changed earlier. Maps set on single pads stay
// and still take precedence.
void InputSystem::SetDefaultPadMap(PadMap map) {
    defaultMap_ = std::move(map);
    for (auto& pl : players_) pl.map = defaultMap_;
}

const PadMap& InputSystem::PlayerPadMap(int player) const {
    if (player < 0 || player >= kPadPlayers)
        throw std::out_of_range("no pad player " + std::to_string(player));
    return players_[static_cast<std::size_t>(player)].map;
}

// Leaves the player with an empty map, not the default one, and drops the maps of that player's
// pads. Their actions then read as false until a map is set again.
void InputSystem::ClearPlayerMaps(int player) {
    if (player < 0 || player >= kPadPlayers)
        throw std::out_of_range("no pad player " + std::to_string(player));
    players_[static_cast<std::size_t>(player)].map = {};
    for (auto& p : pads_)
        if (p.player == player) p.map.reset();
}

// Despite the player argument, the map is stored on the pad; the player serves as a check of
// ownership.
void InputSystem::AddPlayerMapFromText(int player, std::string_view text, int padId) {
    Pad* p = FindPad(padId);
    if (!p || p->player != player)
        throw std::invalid_argument("pad " + std::to_string(padId) +
                                    " does not belong to pad player " + std::to_string(player));
    // Parsing finishes before the assignment, so text that raises leaves the pad's earlier map in
    // place.
    p->map = PadMap::FromText(text);
}

// Looks for the pad's own map first, then its player's, and uses the default for a pad without a
// player. The result refers to stored data, so copy it before changing maps or pads.
const PadMap& InputSystem::PadMapOf(int padId) const {
    const Pad* p = FindPad(padId);
    if (!p) throw std::out_of_range("no pad " + std::to_string(padId));
    if (p->map) return *p->map;
    if (p->player < 0) return defaultMap_;
    return players_[static_cast<std::size_t>(p->player)].map;
}

// Passing nullopt removes the pad's own map and returns it to the shared one. An unknown pad is
// ignored.
void InputSystem::SetPadMap(int padId, std::optional<PadMap> map) {
    if (Pad* p = FindPad(padId)) p->map = std::move(map);
}

float InputSystem::GetPadAxisLastFrame(int id, PadAxis a) const {
    const Pad* p = FindPad(id);
    return p && static_cast<int>(a) < kPadAxisCount ? p->lastAxes[static_cast<std::size_t>(a)]
                                                    : 0.0f;
}

// Gives an axis half the same held, down and up answers as a button, computed from this frame's
// and last frame's values.
bool InputSystem::ElementState(const Pad& pad, const PadElement& el, std::uint8_t bit) const {
    if (el.kind == PadElement::Kind::Button)
        return pad.buttons[static_cast<std::size_t>(el.button)] & bit;
    auto i = static_cast<std::size_t>(el.axis);
    float sign = el.kind == PadElement::Kind::AxisPositive ? 1.0f : -1.0f;
    // Multiplying by the sign lets one test serve both halves: -0.8 counts for the negative half
    // as 0.8 > 0.5. Exactly 0.5 is not held.
    bool now = pad.axes[i] * sign > 0.5f, before = pad.lastAxes[i] * sign > 0.5f;
    if (bit == kHeld) return now;
    if (bit == kDown) return now && !before;
    return !now && before;
}

// True if any pad of the player has any entry for this action in the asked state. An action may
// thus be listed several times to give it several elements, and an unknown action or player is
// simply false.
bool InputSystem::PlayerActionState(int player, std::string_view action, std::uint8_t bit) const {
    if (player < 0 || player >= kPadPlayers) return false;
    for (auto& p : pads_) {
        if (p.player != player) continue;
        const PadMap& map = p.map ? *p.map : players_[static_cast<std::size_t>(player)].map;
        for (auto& e : map.entries)
            if (e.action == action && ElementState(p, e.element, bit)) return true;
    }
    return false;
}

bool InputSystem::GetPlayerAction(int player, std::string_view a) const {
    return PlayerActionState(player, a, kHeld);
}
bool InputSystem::GetPlayerActionDown(int player, std::string_view a) const {
    return PlayerActionState(player, a, kDown);
}

// ---- named buttons and axes ----

void InputSystem::DefineButton(std::string name, ActionBinding binding) {
    buttons_[std::move(name)] = std::move(binding);
}
void InputSystem::DefineAxis(std::string name, AxisBinding binding) {
    axes_[std::move(name)] = std::move(binding);
}

// Unlike a player action, an undefined name raises, so a misspelt button shows up at once. Sources
// are tested one by one, so with kDown a second bound key pressed while the first is held reports
// down again.
bool InputSystem::ButtonState(std::string_view name, std::uint8_t bit) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        throw std::invalid_argument("Input button " + std::string(name) + " is not defined");
    const ActionBinding& b = it->second;
    for (KeyCode k : b.keys)
        if (Bit(k, bit)) return true;
    for (int m : b.mouseButtons)
        if (m >= 0 && m < 3 && (mouse_[static_cast<std::size_t>(m)] & bit)) return true;
    // Named buttons listen to every pad, whichever player it belongs to.
    for (auto& p : pads_)
        for (auto& el : b.padElements)
            if (ElementState(p, el, bit)) return true;
    return false;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    return ButtonState(name, kDown);
}

// Returns the strongest deflection among the keyboard and all pads, rather than their sum.
float InputSystem::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end())
        throw std::invalid_argument("Input axis " + std::string(name) + " is not defined");
    const AxisBinding& a = it->second;
    float best = 0.0f;
    auto take = [&](float v) {
        // The strict comparison keeps the earlier source on a tie: keys at 1 win over a stick at
        // -1.
        if (std::abs(v) > std::abs(best)) best = v;
    };
    float keys = 0.0f;
    for (KeyCode k : a.positiveKeys)
        if (GetKey(k)) {
            keys += 1.0f;
            // Several keys for one end count once, so D and RightArrow together give 1, and adding
            // A brings the sum to 0.
            break;
        }
    for (KeyCode k : a.negativeKeys)
        if (GetKey(k)) {
            keys -= 1.0f;
            break;
        }
    take(keys);
    for (auto& p : pads_) {
        float buttons = 0.0f;
        for (PadButton b : a.positiveButtons)
            if (p.buttons[static_cast<std::size_t>(b)] & kHeld) buttons = 1.0f;
        // Opposite buttons on one pad cancel to 0, as opposite keys do.
        for (PadButton b : a.negativeButtons)
            if (p.buttons[static_cast<std::size_t>(b)] & kHeld) buttons -= 1.0f;
        take(buttons);
        if (a.padAxis) {
            float v =
                p.axes[static_cast<std::size_t>(*a.padAxis)] * (a.invertPadAxis ? -1.0f : 1.0f);
            // The dead zone cuts off without rescaling: with 0.19, a stick at 0.15 is ignored and
            // one at 0.2 passes as 0.2.
            if (std::abs(v) > a.deadZone) take(v);
        }
    }
    return std::clamp(best, -1.0f, 1.0f);
}

// Reduces the axis to its direction after the dead zone: 0.3 becomes 1, while a stick at 0.1 stays
// 0 with the default dead zone.
float InputSystem::GetAxisRaw(std::string_view name) const {
    float v = GetAxis(name);
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

}  // namespace engine
