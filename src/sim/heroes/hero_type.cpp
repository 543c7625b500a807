/*
 * Gives a hero type its printable name and registers the enum for the wire. Values 0 to 52 index a
 * name table, a switch picks out the special values beyond it, and any other number comes back as
 * its decimal digits, so no value fails.
 */
#include "heroes/hero_type.hpp"

#include <array>
#include <string_view>

#include "net/wire_registration.hpp"

KAVOX_WIRE_ENUM(HeroType, "HeroType");

namespace {
// An entry's position is its number in the enum, so a hero added or moved there needs the same
// change here; the 53 names cover 0 to 51 and Final at 52.
constexpr std::array<std::string_view, 53> kRosterNames = {
    "Kordath",   "Velkis",   "Tarnuk",   "Hesparo",  "Quennix",  "Ostrelo", "Fildrak", "Zentaro",
    "Gulvane",   "Parrox",   "Wendrik",  "Coravel",  "Isskar",   "Lothmar", "Nyvette", "Kaltran",
    "Sarrowins", "Jeskan",   "Ulgarth",  "Mireth",   "Pellica",  "Daskove", "Hurlane", "Andrevo",
    "Gethwick",  "Falvoren", "Skelvin",  "Oxmara",   "Vintrell", "Rukhan",  "Galdric", "Sivane",
    "Tarkavi",   "Elvaro",   "Xandru",   "Merrovin", "Quistel",  "Haldorn", "Zephrin", "Gorrum",
    "Ivalde",    "Kestova",  "Shenvar",  "Dallomir", "Wystrel",  "Ayrenne", "Pyrrhan", "Lusette",
    "Ondrevo",   "Harvock",  "Tavrello", "Ruskar",   "Final"};
}  // namespace

std::string HeroTypeName(HeroType type) {
    const auto v = static_cast<std::int32_t>(type);
    if (v >= 0 && v <= static_cast<std::int32_t>(HeroType::Final))
        return std::string(kRosterNames[static_cast<std::size_t>(v)]);
    switch (type) {
        case HeroType::None:
            return "None";
        case HeroType::SuicideVek:
            return "SuicideVek";
        case HeroType::Random:
            return "Random";
        case HeroType::GorrumTank:
            return "GorrumTank";
        case HeroType::Cindrow:
            return "Cindrow";
        default:
            return std::to_string(v);
    }
}
