// The alien ground: a stretch of alien earth, some of whose cells glow and burst
// in acid when they are brought down; a mass of alien flesh that grows back
// around whatever is shot into it, crushing a soldier who stands in the way;
// alien eggs that open when a hero steps on them, shoots them or makes a noise
// near them; and a stone wall with a tube through it: a hero who walks into its
// mouth is carried through and spat out at the soldier beyond.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing AlienGround() {
    LevelDrawing level{"15_alien_ground.bytes",
                       "The alien ground",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "................................................................",
                           "................................................................",
                           "................................................................",
                           "................................................................",
                           "............................................SSS.................",
                           "............................................SSS.................",
                           "..XX..........M.O........O..M....O....AAA...JJJ..M.......P..E...",
                           "########AAAAAAAAAAAALLLLLLLLLLAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                           "########AAAAAAAAAAAALLLLLLLLLLAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                           "########AAAAAAAAAAAALLLLLLLLLLAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    // The heroes start on plain earth; past it, about one alien earth cell in
    // six glows and bursts in acid.
    level.triggers = [](MapData& record) { record.alienExplosiveBlockSpawnProbability = 9.0f; };
    return level;
}

}  // namespace levelgen
