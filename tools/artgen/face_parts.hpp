#pragma once
// What every HUD face shares (avatars.cpp, hero_avatars.cpp): the skin, the
// four moods in a row of 32-pixel cells, the head and jaw, the eyes, the nose
// and the mouth of each mood, with the muzzle flash beside a firing face.
#include "art.hpp"

namespace artgen::face_parts {

inline constexpr Color32 kSkin = Hex(0xf0c090), kShade = Hex(0xc89060), kInk = Hex(0x141418);
inline constexpr Color32 kDeadSkin = Hex(0x9a9a90), kDeadShade = Hex(0x707068);

enum class Mood { Calm, Angry, Fire, Dead };

// Head and jaw, the shade on the far side.
inline void Head(Cell c, Mood mood) {
    const bool dead = mood == Mood::Dead;
    const Color32 skin = dead ? kDeadSkin : kSkin, shade = dead ? kDeadShade : kShade;
    c.Fill(8, 6, 16, 20, skin);
    c.Fill(20, 8, 4, 18, shade);
    c.Fill(10, 26, 12, 3, skin);
    c.HLine(10, 21, 29, kInk);
}

// Eyes and brows, nose and mouth; a firing face's flash stands at `flashY`.
inline void Features(Cell c, Mood mood, float flashY) {
    const Color32 shade = mood == Mood::Dead ? kDeadShade : kShade;
    switch (mood) {
        case Mood::Dead:
            for (int i = 0; i < 3; ++i) {
                c.Dot(11 + i, 13 + i, kInk);
                c.Dot(13 - i, 13 + i, kInk);
                c.Dot(17 + i, 13 + i, kInk);
                c.Dot(19 - i, 13 + i, kInk);
            }
            break;
        case Mood::Angry:
        case Mood::Fire:
            c.Line(10, 11, 14, 13, kInk);
            c.Line(21, 11, 17, 13, kInk);
            c.Fill(12, 14, 2, 2, kInk);
            c.Fill(18, 14, 2, 2, kInk);
            break;
        case Mood::Calm:
            c.HLine(10, 14, 12, kInk);
            c.HLine(17, 21, 12, kInk);
            c.Fill(12, 14, 2, 2, kInk);
            c.Fill(18, 14, 2, 2, kInk);
            break;
    }
    c.VLine(16, 16, 19, shade);
    switch (mood) {
        case Mood::Calm:
            c.HLine(13, 19, 23, kInk);
            break;
        case Mood::Angry:
            c.HLine(12, 20, 22, kInk);
            c.Fill(13, 23, 7, 1, Hex(0xffffff));
            c.HLine(12, 20, 24, kInk);
            break;
        case Mood::Fire:
            c.Fill(12, 21, 8, 5, kInk);
            c.Fill(13, 22, 6, 1, Hex(0xffffff));
            c.Fill(14, 24, 4, 1, Hex(0xc03030));
            c.Disc(28.0f, flashY, 3.5f, Hex(0xffd040));
            c.Disc(28.0f, flashY, 1.8f, Hex(0xfff8d0));
            break;
        case Mood::Dead:
            c.Line(13, 24, 19, 22, kInk);
            break;
    }
}

// The shouting face's three gunfire frames (columns 5 to 7 of a row of faces):
// a muzzle flash in the lower-right corner, bigger each frame.
inline constexpr int kFireFrameFirst = 5, kFireFrameLast = 7;
inline void MuzzleFlash(Cell c, int frame) {
    const int r = 2 + 2 * (frame - kFireFrameFirst);
    const int cx = 27, cy = 25;
    c.Fill(cx - r, cy - 1, 2 * r + 1, 3, Hex(0xffd040));
    c.Fill(cx - 1, cy - r, 3, 2 * r + 1, Hex(0xffd040));
    c.Fill(cx - r / 2, cy - r / 2, r + 1, r + 1, Hex(0xfff4c0));
}

}  // namespace artgen::face_parts
