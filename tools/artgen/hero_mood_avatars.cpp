// The faces of a hero whose face follows his heart ("hero_mood_avatars"): the
// poisoned pistol hero tired (heavy lids, grey under the eyes, a drop of
// sweat) and frenzied (staring eyes, a flushed face, a gritted grin), four
// moods in a row each, laid out as "hero_avatars" (calm, angry, firing, dead).
// His own face there is the normal one.
#include "art.hpp"
#include "face_parts.hpp"

namespace artgen {

namespace {
using namespace face_parts;

constexpr Color32 kHair = Hex(0x3a2a1a), kShirt = Hex(0xe8e0d0);

// His ponytail at face size, as his own face wears it.
void Ponytail(Cell c, bool dead) {
    const Color32 hair = dead ? kDeadShade : kHair;
    c.Fill(7, 3, 18, 5, hair);
    c.Fill(3, 6, 5, 8, hair);
    c.Fill(1, 12, 4, 14, hair);
}

void Tired(Cell c, Mood mood) {
    const bool dead = mood == Mood::Dead;
    Head(c, mood);
    Features(c, mood, 18.0f);
    if (!dead) {
        // Lids half down over both eyes, dark rings under them.
        c.Fill(11, 13, 4, 2, kShade);
        c.Fill(17, 13, 4, 2, kShade);
        c.HLine(11, 14, 16, Hex(0x8a7a90));
        c.HLine(17, 20, 16, Hex(0x8a7a90));
        // A drop of sweat at the temple.
        c.Fill(22, 9, 2, 3, Hex(0x9ad0ff));
        c.Dot(22, 8, Hex(0xd0ecff));
    }
    c.Fill(6, 29, 20, 3, dead ? kDeadShade : kShirt);
    Ponytail(c, dead);
}

void Frenzy(Cell c, Mood mood) {
    const bool dead = mood == Mood::Dead;
    Head(c, mood);
    if (!dead) {
        // A flushed face.
        c.Fill(9, 17, 4, 3, Hex(0xe07060));
        c.Fill(19, 17, 4, 3, Hex(0xe07060));
    }
    Features(c, mood, 18.0f);
    if (!dead) {
        // Wide white eyes with small pupils, brows high.
        c.Fill(11, 12, 4, 4, Hex(0xffffff));
        c.Fill(17, 12, 4, 4, Hex(0xffffff));
        c.Dot(12, 13, kInk);
        c.Dot(18, 13, kInk);
        c.HLine(10, 14, 10, kInk);
        c.HLine(17, 21, 10, kInk);
        // A gritted grin.
        c.Fill(12, 21, 8, 3, Hex(0xffffff));
        c.HLine(12, 19, 22, kInk);
    }
    c.Fill(6, 29, 20, 3, dead ? kDeadShade : kShirt);
    Ponytail(c, dead);
}
}  // namespace

Sheet MakeHeroMoodAvatars() {
    Sheet s("hero_mood_avatars", kFireFrameLast + 1, 2, 32, 32);
    for (int m = 0; m < 4; ++m) {
        Tired(s.At(m, 0), static_cast<Mood>(m));
        Frenzy(s.At(m, 1), static_cast<Mood>(m));
    }
    for (int f = kFireFrameFirst; f <= kFireFrameLast; ++f) {
        Tired(s.At(f, 0), Mood::Fire);
        Frenzy(s.At(f, 1), Mood::Fire);
        MuzzleFlash(s.At(f, 0), f);
        MuzzleFlash(s.At(f, 1), f);
    }
    s.Name("avatar_tavrello_tired", 0, 0, 4);
    s.Name("avatar_tavrello_frenzy", 0, 1, 4);
    return s;
}

}  // namespace artgen
