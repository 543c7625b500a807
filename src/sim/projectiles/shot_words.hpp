#pragma once
// The count a shot of an owner's word carries on every peer (`wordSerial`): a
// hero's count as it stands; an enemy's (a unit other than a hero, firing one
// of its own guns) marked, with the kind of gun, so that what is said of one
// kind of word is never taken for the other and a copy knows whose it is.

#include <cstdint>

namespace shot_words {

inline constexpr std::uint32_t kEnemyMark = 0x40000000u;
inline constexpr int kKindShift = 28;
inline constexpr std::uint32_t kCountMask = (1u << kKindShift) - 1u;
// The guns a unit's word can name: 0, its `projectile`; 1, a promoted
// villager's better one.
inline constexpr int kEnemyGunKinds = 2;
// The unit's other weapons a word can name, past its guns: 2, a soldier's
// rocket launcher (the bazooka's, the jet pack rocket soldier's); 3, a hell
// dog's spat egg. Their word carries the weapon's aim as well.
inline constexpr int kEnemyLauncherKind = 2;
inline constexpr int kEnemyEggKind = 3;
inline constexpr int kEnemyWeaponKinds = 4;

inline std::uint32_t EnemySerial(std::uint32_t count, int kind) {
    return kEnemyMark | (static_cast<std::uint32_t>(kind) << kKindShift) | (count & kCountMask);
}
inline bool IsEnemys(std::uint32_t serial) {
    return (serial & kEnemyMark) != 0;
}
inline int KindOf(std::uint32_t serial) {
    return static_cast<int>((serial >> kKindShift) & 3u);
}
// The count as the owner's word says it.
inline std::uint32_t CountOf(std::uint32_t serial) {
    return IsEnemys(serial) ? serial & kCountMask : serial;
}

}  // namespace shot_words
