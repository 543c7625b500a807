#pragma once
// Malvorn, a hell character the level places among the evil ones by its end
// (the second of their three). He is an ordinary soldier of the hell in every
// way but his special move: where a soldier would shoot, his brain presses his
// special, and he plays his own seven poses through once, each a thirtieth of
// a second, the sixth held a fifth of a second. He has no gun shown while he
// does.

#include "enemies/mook.hpp"

class Malvorn : public Mook {
    KAVOX_COMPONENT(Malvorn, Mook)

  public:
    // The special move's cells: columns 4 to 10 of the eighth row.
    static constexpr int kSpecialRow = 7, kSpecialFirstColumn = 4, kSpecialPoses = 7;

    // Poses of the special still to show (a press shows the seven).
    int posesLeft = 0;

    void UseFire() override {}
    void PressSpecial() override {}
    void UseSpecial() override {}
    void Update() override;
    void ChangeFrame() override;
    void AnimateSpecial() override;

  private:
    bool wasUsingSpecial_ = false;
};
