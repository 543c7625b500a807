#pragma once
// The hash of what a player can see and what decides the game: the block grids
// (kind, health, fire), the background blocks, the doodads with their looks,
// every unit (kind, position to a quarter of a cell, health, action, facing,
// look), projectiles and grenades in flight, pickups, cages and their
// prisoners, the slot tables, the lives, the level's tallies, its timer and the
// game mode's state. Peers that show the same world print the same hash.
//
// The hash is made of parts, each the hash of its items' texts; a part's items
// that have no place of their own (units, shots, pickups) are sorted by their
// text, so the order objects happen to lie in on a peer changes nothing. A
// mismatch between two peers is found by printing the parts and their items
// and comparing them: the first line that differs names the object.
//
// Computing the hash only reads the world: it draws nothing, makes nothing and
// changes no counter.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class Unit;
class Projectile;
class Grenade;

struct WorldHashPart {
    std::string name;
    std::uint64_t hash = 0;
    std::vector<std::string> items;  // filled only when asked for
};

class WorldHash {
  public:
    // The parts of the running engine's world, in a fixed order. With
    // `wholeSecondTimer` the level timer counts whole seconds: peers that step
    // their own frames cross a second of the level on frames a fraction of a
    // frame apart, and compare their worlds at that second.
    //
    // `unitLine`, when given, may name a unit's item instead of the one its own
    // copy here shows (an empty item leaves the unit out of the part).
    // `leaveShot`, when given, may leave a shot out of the projectiles part,
    // for the caller to hash it as it stood at another moment (ShotItem); a
    // hero's grenade of its owner's word is then left out too (GrenadeItem).
    using UnitLine = std::function<std::optional<std::string>(Unit& unit)>;
    using LeaveShot = std::function<bool(Projectile& shot)>;
    static std::vector<WorldHashPart> Parts(const engine::Engine& engine, bool withItems,
                                            bool wholeSecondTimer = false,
                                            const UnitLine& unitLine = {},
                                            const LeaveShot& leaveShot = {});
    // A shot's item: its kind (ShotKind), player, place and damage.
    static std::string ShotItem(const std::string& kind, int playerNum, float x, float y,
                                int damage);
    static std::string ShotKind(Projectile& shot);
    // A grenade's item: its kind (GrenadeKind), player, place and fuse.
    static std::string GrenadeItem(const std::string& kind, int playerNum, float x, float y,
                                   float life);
    static std::string GrenadeKind(Grenade& grenade);
    // A part of these items (sorted first when `sort`), its items kept when
    // `withItems`.
    static WorldHashPart MakePart(std::string name, std::vector<std::string> items, bool sort,
                                  bool withItems);
    // A unit's item; with `at`, its place and animation frame those of another
    // moment (the rest as the unit stands now).
    struct UnitAt {
        float x = 0.0f, y = 0.0f;
        int frame = 0;
    };
    static std::string UnitItem(Unit& unit, const UnitAt* at = nullptr);
    // What a unit's item says of it that no state of its owner carries: its
    // kind, player number and (but for a hero's, which its states carry)
    // health, and whether it is destroyed.
    static std::string UnitHead(Unit& unit);
    // A slot's item in the slot tables: its head (the slot, its peer and
    // flags as this peer's tables have them now), then its player's lives and
    // hero kind (-1 without a player).
    static std::string SlotHead(int slot);
    static std::string SlotItem(const std::string& head, int lives, int heroKind);
    // The whole hash: the parts' hashes mixed in their order.
    static std::uint64_t Of(const engine::Engine& engine);
    static std::uint64_t Combine(const std::vector<WorldHashPart>& parts);
    // The 64-bit FNV-1a hash of a text.
    static std::uint64_t HashText(const std::string& text, std::uint64_t seed);
};
