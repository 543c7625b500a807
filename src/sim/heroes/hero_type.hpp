#pragma once
// The heroes: fifty-two playable heroes 0 to 51, and a few special values. A
// hero type is stored and sent as a 32-bit integer.

#include <cstdint>
#include <string>

enum class HeroType : std::int32_t {
    None = -1,
    Kordath = 0,
    Velkis,
    Tarnuk,
    Hesparo,
    Quennix,
    Ostrelo,
    Fildrak,
    Zentaro,
    Gulvane,
    Parrox,
    Wendrik,
    Coravel,
    Isskar,
    Lothmar,
    Nyvette,
    Kaltran,
    Sarrowins,
    Jeskan,
    Ulgarth,
    Mireth,
    Pellica,
    Daskove,
    Hurlane,
    Andrevo,
    Gethwick,
    Falvoren,
    Skelvin,
    Oxmara,
    Vintrell,
    Rukhan,
    Galdric,
    Sivane,
    Tarkavi,
    Elvaro,
    Xandru,
    Merrovin,
    Quistel,
    Haldorn,
    Zephrin,
    Gorrum,
    Ivalde,
    Kestova,
    Shenvar,
    Dallomir,
    Wystrel,
    Ayrenne,
    Pyrrhan,
    Lusette,
    Ondrevo,
    Harvock,
    Tavrello,
    Ruskar,
    Final = 52,
    SuicideVek = 500,
    Random = 1000,
    GorrumTank = 1500,
    // A playable hero outside the numbered roster: no rescue unlocks him and no
    // draw picks him; he is played by choice ("--hero Cindrow").
    Cindrow = 1600,
};

// The hero's display name: its member name; the decimal digits of any other value.
std::string HeroTypeName(HeroType type);
// One of the numbered heroes 0 to 51.
inline bool IsRosterHero(HeroType type) {
    return static_cast<std::int32_t>(type) >= 0 && type < HeroType::Final;
}
