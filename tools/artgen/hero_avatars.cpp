// The HUD's faces of the heroes ("hero_avatars"): one row a hero, named
// "avatar_vintrell" and so on, four moods in a row, each 32 pixels square:
// calm, angry, firing (shouting, a flash at the side) and dead (grey,
// crossed-out eyes), then after an empty column three gunfire frames. Each
// face wears its hero's headwear, so a player knows from the corner of the
// screen whom they play.
#include <string>

#include "art.hpp"
#include "face_parts.hpp"
#include "hero_kit.hpp"

namespace artgen {

namespace {
using namespace face_parts;

// The headwear at face size (four times the figure's).
void Headwear(Cell c, const HeroKit& kit, bool dead) {
    const Color32 hair = dead ? kDeadShade : kit.hair;
    switch (kit.headwear) {
        case Headwear::FlatTop:
            c.Fill(8, 0, 16, 9, hair);
            c.Fill(9, 12, 14, 3, kInk);
            break;
        case Headwear::CowboyHat:
            c.Fill(1, 6, 30, 3, hair);
            c.Fill(7, 0, 18, 7, hair);
            c.Fill(7, 4, 18, 2, dead ? kInk : Hex(0x3a2410));
            break;
        case Headwear::Goggles:
            c.Fill(7, 11, 18, 3, kInk);
            c.Fill(10, 10, 5, 5, dead ? kDeadShade : Hex(0xe0a020));
            c.Fill(17, 10, 5, 5, dead ? kDeadShade : Hex(0xe0a020));
            c.Fill(9, 24, 14, 7, hair);
            break;
        case Headwear::Ponytail:
            c.Fill(7, 3, 18, 5, hair);
            c.Fill(3, 6, 5, 8, hair);
            c.Fill(1, 12, 4, 14, hair);
            break;
        case Headwear::Mohawk:
            c.Fill(13, 0, 6, 7, hair);
            c.Fill(8, 6, 16, 1, dead ? kDeadShade : kShade);
            break;
        case Headwear::Beret:
            c.Fill(4, 2, 22, 6, hair);
            c.Fill(2, 5, 4, 4, hair);
            c.Fill(20, 3, 3, 3, dead ? kDeadShade : Hex(0xd0b030));
            if (!dead) {
                c.Fill(21, 25, 8, 2, Hex(0x7a4a22));
                c.Fill(29, 25, 2, 2, Hex(0xff6020));
            }
            break;
        case Headwear::Bandana:
            c.Fill(7, 2, 18, 7, hair);
            c.Fill(2, 5, 6, 3, hair);
            c.Fill(0, 8, 4, 3, hair);
            if (!dead) c.Fill(10, 24, 12, 3, kShade);
            break;
        case Headwear::FlightHelmet:
            c.Fill(5, 0, 22, 10, hair);
            c.Fill(3, 6, 3, 12, hair);
            c.Fill(12, 10, 14, 4, dead ? kDeadShade : Hex(0x40a0e0));
            break;
        case Headwear::WeldingMask:
            c.Fill(5, 0, 22, 8, hair);
            c.Fill(9, 2, 14, 4, kInk);
            c.Fill(10, 11, 13, 3, kInk);
            break;
        case Headwear::MedicCap:
        case Headwear::Visor:
            TimeHeroFaceHeadwear(c, kit, dead);
            break;
        case Headwear::HornedHelm:
            UlgarthFaceHeadwear(c, kit, dead);
            break;
        case Headwear::Headband:
        case Headwear::Topknot:
            FistHeroFaceHeadwear(c, kit, dead);
            break;
    }
}

void Face(Cell c, Mood mood, const HeroKit& kit) {
    const bool dead = mood == Mood::Dead;
    Head(c, mood);
    Features(c, mood, 18.0f);
    // The collar in the hero's shirt.
    c.Fill(6, 29, 20, 3, dead ? kDeadShade : kit.shirt);
    Headwear(c, kit, dead);
}
}  // namespace

Sheet MakeHeroAvatars() {
    const auto kits = HeroKits();
    Sheet s("hero_avatars", kFireFrameLast + 1, static_cast<int>(kits.size()), 32, 32);
    for (int row = 0; row < static_cast<int>(kits.size()); ++row) {
        const HeroKit& kit = kits[static_cast<std::size_t>(row)];
        for (int m = 0; m < 4; ++m) Face(s.At(m, row), static_cast<Mood>(m), kit);
        for (int f = kFireFrameFirst; f <= kFireFrameLast; ++f) {
            Face(s.At(f, row), Mood::Fire, kit);
            MuzzleFlash(s.At(f, row), f);
        }
        s.Name(std::string("avatar_") + kit.name, 0, row, 4);
    }
    return s;
}

}  // namespace artgen
