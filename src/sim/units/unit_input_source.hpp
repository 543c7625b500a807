#pragma once
// Where a player's hero reads its buttons each frame: a keyboard or gamepad
// player, a replay or a test script. The character controller only asks.

#include <vector>

struct UnitButtons {
    bool up = false, down = false, left = false, right = false;
    bool fire = false, buttonJump = false, special = false, highFive = false;
    bool buttonGesture = false, sprint = false;
};

class UnitInputSource {
  public:
    virtual ~UnitInputSource() = default;
    virtual UnitButtons GetInput() = 0;
};

// Buttons that code holds: tests, bots and replays. `Set` holds them until the
// next `Set`; a queued script plays one entry a frame, then keeps the last.
class ScriptedUnitInput : public UnitInputSource {
  public:
    void Set(UnitButtons b) {
        held_ = b;
        script_.clear();
    }
    void Queue(UnitButtons b, int frames) {
        for (int i = 0; i < frames; ++i) script_.push_back(b);
    }
    UnitButtons GetInput() override {
        if (next_ < script_.size()) held_ = script_[next_++];
        return held_;
    }

  private:
    UnitButtons held_;
    std::vector<UnitButtons> script_;
    std::size_t next_ = 0;
};
