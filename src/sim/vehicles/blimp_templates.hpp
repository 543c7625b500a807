#pragma once
// The airship, the fixed gun and the gun under its leaf cover (drawn from the
// generated "blimp", "blimp_bits" and "gun_placement" sheets).

#include "engine/engine.hpp"

namespace vehicle_templates {

inline constexpr const char* kMookBlimp = "Jungle Mook Blimp";
inline constexpr const char* kMookGunplacement = "Jungle Mook Gunplacement";
inline constexpr const char* kMookGunplacementCamouflaged = "Jungle Mook Gunplacement Camouflaged";
// The bits of torn balloon and of the leaf cover.
inline constexpr const char* kBlimpCloth1 = "Blimp Cloth 1";
inline constexpr const char* kBlimpCloth2 = "Blimp Cloth 2";
inline constexpr const char* kLeafBit1 = "Camouflage Leaf Bit 1";
inline constexpr const char* kLeafBit2 = "Camouflage Leaf Bit 2";

void RegisterBlimpAndGuns(engine::Engine& e);
// What a level's vehicle cell of variation `v` places of these: 7 the airship,
// 13 the gun, 14 the gun under its cover; null for the others.
const char* BlimpOrGunTemplate(int v);

}  // namespace vehicle_templates
