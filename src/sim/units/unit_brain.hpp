#pragma once
// A unit's brain as the character controller asks it: each frame it fills the
// unit's buttons. The enemy AI's brains implement it (on the unit's object, as
// the unit's `enemyAI` or as an older vehicle brain); brains write the specials in
// use, not the special button.

struct UnitBrainButtons {
    bool& left;
    bool& right;
    bool& up;
    bool& down;
    bool& buttonJump;
    bool& fire;
    bool& usingSpecial;
    bool& usingSpecial2;
    bool& usingSpecial3;
    bool& usingSpecial4;
    bool& climbButton;
};

class UnitBrain {
  public:
    virtual ~UnitBrain() = default;
    virtual void GetInput(UnitBrainButtons& buttons) = 0;
    // Forgets its planned actions (and tells the other peers when asked).
    virtual void ClearActionQueue(bool) {}
};
