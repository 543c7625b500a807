#pragma once
// The names of the heroes' special bullets and of the mini-gun's bullet, by
// which the guns, the flex powers and the scripted spawns fire them. Each is
// registered beside the others in bullet_templates.cpp and made over the
// network.

namespace bullet_templates {

inline constexpr const char* kPiercing = "Bullet Coravel";
inline constexpr const char* kShoulderCannon = "Bullet Xandru Shoulder Cannon";
inline constexpr const char* kShockWave = "Bullet Shock Wave";
inline constexpr const char* kGuided = "Bullet Guided Zentaro";
inline constexpr const char* kRicochet = "Bullet Gulvane";
inline constexpr const char* kSeeking = "Bullet Seeking";
inline constexpr const char* kRemote = "Remote Bullet";
inline constexpr const char* kTeleportTarget = "Remote Teleport Target";
inline constexpr const char* kImpaling = "Bullet Andrevo Impaling";
inline constexpr const char* kParrox = "Bullet Parrox";
inline constexpr const char* kOndrevo = "Bullet Ondrevo";
inline constexpr const char* kAndrevo = "Bullet Andrevo";
inline constexpr const char* kMookMiniGun = "Bullet Mook Mini Gun";

}  // namespace bullet_templates
