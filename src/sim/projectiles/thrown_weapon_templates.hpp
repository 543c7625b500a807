#pragma once
// The names of the thrown blades, the fire shots, the flare and the arrow, by
// which the scripted throws (and later their heroes) fire them. Each is
// registered in thrown_weapon_templates.cpp and made over the network.

namespace thrown_weapon_templates {

inline constexpr const char* kHaldornSword = "Haldorn Sword";
inline constexpr const char* kJeskanMachete = "Jeskan Machete";
inline constexpr const char* kFalvorenKnife = "Falvoren Special Knife";
inline constexpr const char* kXandruSpear = "Xandru Spear";
inline constexpr const char* kFlameBullet = "Flame Bullet";
inline constexpr const char* kFlameShotgun = "Flame Shotgun Projectile";
inline constexpr const char* kLusetteFlare = "Lusette Flare";
inline constexpr const char* kArrow = "Arrow";

}  // namespace thrown_weapon_templates
