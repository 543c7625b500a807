/*
 * Describes the running game as short lines of text and hashes them in named parts, so that peers'
 * states can be compared and a mismatch narrowed to one part, then to one line. Parts runs a
 * builder for each area, such as blocks, units or tallies; each builder formats its objects and
 * hands the lines to a PartBuilder, which hashes them. Combine folds the part hashes into one
 * number, and Of does both steps in one call. Values are rounded, and details that decide nothing
 * are left out, so harmless differences do not change a hash. The public item functions use the
 * same formatters as the builders, so text made through them matches.
 */
#include "rules/world_hash.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "enemies/aliens/alien_climber.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/ground_kinds.hpp"
#include "map/map.hpp"
#include "objects/doodad.hpp"
#include "objects/pickupable.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace {

// Start value of every part's hash and of the combined one. Peers can compare hashes only if they
// all start from the same value.
constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;

// A position in quarters of a cell (four pixels), rounded: small enough to see
// a unit take a step, large enough that the last bits of a sum do not show.
long Quarter(float v) {
    // Halves round away from zero: 5.9 gives 1, 6 gives 2 and -6 gives -2. A NaN or infinity
    // becomes 0, because lround has no defined result for it.
    return std::isfinite(v) ? std::lround(v / 4.0f) : 0;
}

// A time or counter to a hundredth.
long Hundredth(float v) {
    // 1.234 gives 123; a NaN or infinity gives 0, as in Quarter.
    return std::isfinite(v) ? std::lround(v * 100.0f) : 0;
}

// snprintf returns the length the whole text would have had, or a negative number on error. The
// clamp turns that into what the buffer really holds: longer text is cut to 255 characters, and an
// error gives an empty string.
std::string Format(const char* fmt, auto... args) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof buf) - 1)));
}

// The objects of a kind in the running scenes (never the dormant templates).
template <class T>
std::vector<T*> Live(const engine::Engine& e, bool includeInactive) {
    std::vector<T*> out = e.FindObjectsOfType<T>(includeInactive);
    // Templates are dropped here whatever includeInactive says, so passing true adds inactive
    // scene objects but no templates.
    std::erase_if(out, [](T* t) { return t->gameObject().isTemplate(); });
    return out;
}

std::string KindOf(const engine::Component& c) {
    return std::string(c.GetType().shortName());
}

// Gathers one part's lines and hashes them in Finish. The order of the lines counts, so they must
// either be added in an order all peers share or be sorted. Finish moves the contents out, so a
// builder is good for one call of it.
class PartBuilder {
  public:
    PartBuilder(std::string name, bool withItems) : withItems_(withItems) {
        part_.name = std::move(name);
    }
    void Add(std::string item) { items_.push_back(std::move(item)); }
    // Items with no place of their own are sorted first.
    WorldHashPart Finish(bool sort) {
        if (sort) std::sort(items_.begin(), items_.end());
        std::uint64_t h = WorldHash::HashText(part_.name, kFnvBasis);
        // The newline marks where a line ends, so "ab" then "c" hashes differently from "a" then
        // "bc". The name is hashed first, so even a part without lines has a hash of its own.
        for (const std::string& item : items_) h = WorldHash::HashText(item + "\n", h);
        part_.hash = h;
        // The lines are kept only on request. The hash is already taken by then, so it is the same
        // with and without them.
        if (withItems_) part_.items = std::move(items_);
        return std::move(part_);
    }

  private:
    bool withItems_;
    WorldHashPart part_;
    std::vector<std::string> items_;
};

std::string BlockItem(const Block& b, int c, int r) {
    const BlockExtras& x = b.extras();
    // A destroyed block shows nothing of its health or fire any more, and what
    // is left of them decides nothing (the peers' last hits on it may differ).
    if (b.destroyed)
        return Format("%d,%d %s destroyed%s", c, r, GroundTypeName(b.groundType).c_str(),
                      b.collapsed ? " collapsed" : "");
    // The burn time is in hundredths, before the slash; the burn damage follows it as it stands. A
    // burn time of 1.5 with damage 2 reads "fire 150/2".
    return Format("%d,%d %s hp %d%s fire %ld/%d", c, r, GroundTypeName(b.groundType).c_str(),
                  b.health, b.collapsed ? " collapsed" : "", Hundredth(x.burnTime), x.burnDamage);
}

WorldHashPart Grid(const char* name, const std::optional<BlockGrid>* grid, bool withItems) {
    PartBuilder part(name, withItems);
    // A null pointer (no map) and an optional without a grid both give a part with no lines, not a
    // missing part.
    if (!grid || !*grid) return part.Finish(false);
    const BlockGrid& g = **grid;
    // Column by column, row by row is the same order everywhere, so the lines need no sorting.
    // Empty cells add nothing; each line carries its own column and row, so a block that moves
    // still changes the hash.
    for (int c = 0; c < g.GetLength0(); ++c)
        for (int r = 0; r < g.GetLength1(); ++r)
            if (const Block* b = g(c, r).get()) part.Add(BlockItem(*b, c, r));
    return part.Finish(false);
}

WorldHashPart Doodads(const engine::Engine& e, bool withItems) {
    PartBuilder part("doodads", withItems);
    for (Doodad* d : Live<Doodad>(e, true)) {
        const engine::Transform& tr = d->transform();
        const engine::Vector3 p = tr.position();
        // A dead doodad's health decides nothing (the peers' last hits on it may differ).
        const std::string hp = d->isDead ? std::string(" dead") : Format(" hp %d", d->health);
        // Only the sign of the horizontal scale is kept: below zero reads -1, anything else, zero
        // included, reads 1.
        part.Add(Format("%s at %ld,%ld%s%s flip %d", d->gameObject().name().c_str(), Quarter(p.x),
                        Quarter(p.y), hp.c_str(), d->collapsed ? " collapsed" : "",
                        tr.localScale().x < 0.0f ? -1 : 1));
    }
    // Sorted, so the order in which the engine finds the doodads does not reach the hash.
    return part.Finish(true);
}

// What a unit shows of its animation: the step its counter is at. A climber
// hanging still shows its one still cell while its counter runs on unseen (and
// starts again only on some frames), so the hash says "still" instead.
std::string AnimationLook(Unit& u, int frame) {
    if (auto* c = dynamic_cast<AlienClimber*>(&u); c != nullptr &&
                                                   c->wallAttachDirection == DirectionEnum::Up &&
                                                   !c->Transitioning() && !c->left && !c->right)
        return "frame still";
    return Format("frame %d", frame);
}

// With `at`, the position and frame come from it instead of the unit; health, action, facing and
// the rest are still the unit's own. With null, all of it is read from the unit.
std::string ItemOf(Unit& u, const WorldHash::UnitAt* at) {
    std::string look = AnimationLook(u, at ? at->frame : u.frame());
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(&u))
        look += Format(" dance %ld,%ld", std::lround(c->dancingFramesSheetPosition.x),
                       std::lround(c->dancingFramesSheetPosition.y));
    if (auto* m = dynamic_cast<MookTrooper*>(&u)) look += Format(" voice %d", m->soundHolderIndex);
    return Format("%s p%d at %ld,%ld hp %d act %d face %d %s%s", KindOf(u).c_str(), u.playerNum(),
                  Quarter(at ? at->x : u.x), Quarter(at ? at->y : u.y), u.health,
                  static_cast<int>(u.actionState()), u.Direction(), look.c_str(),
                  u.destroyed ? " destroyed" : "");
}

WorldHashPart Units(const engine::Engine& e, bool withItems, const WorldHash::UnitLine& line) {
    PartBuilder part("units", withItems);
    for (Unit* u : Live<Unit>(e, true)) {
        // The callback has three answers: no value means the usual line, an empty string leaves
        // the unit out, and any other text stands in for its line. Without a callback every unit
        // gets the usual line.
        std::optional<std::string> given = line ? line(*u) : std::nullopt;
        if (!given) {
            part.Add(ItemOf(*u, nullptr));
        } else if (!given->empty()) {
            part.Add(std::move(*given));
        }
    }
    return part.Finish(true);
}

std::string ShotItemAt(const std::string& kind, int playerNum, float x, float y, int damage) {
    return Format("%s p%d at %ld,%ld damage %d", kind.c_str(), playerNum, Quarter(x), Quarter(y),
                  damage);
}

std::string GrenadeItemAt(const std::string& kind, int playerNum, float x, float y, float life) {
    return Format("%s p%d at %ld,%ld life %ld", kind.c_str(), playerNum, Quarter(x), Quarter(y),
                  Hundredth(life));
}

WorldHashPart Shots(const engine::Engine& e, bool withItems, const WorldHash::LeaveShot& leave) {
    PartBuilder part("projectiles", withItems);
    for (Projectile* p : Live<Projectile>(e, false))
        if (!leave || !leave(*p))
            part.Add(ShotItemAt(KindOf(*p), p->playerNum, p->x, p->y, p->damage));
    for (Grenade* g : Live<Grenade>(e, false)) {
        // The callback is asked about projectiles only. For grenades its mere presence matters:
        // those with a nonzero wordHero are then left out.
        if (leave && g->wordHero != 0) continue;
        // A coconut grown this frame is read as it will hang, as the copies
        // whose coconuts grew earlier show theirs.
        const auto* nut = dynamic_cast<const Coconut*>(g);
        // For anything but a coconut the cast gives null and `hang` stays empty, so the grenade's
        // present values are used.
        if (const auto hang = nut ? nut->BeforeItsStart() : std::nullopt)
            part.Add(GrenadeItemAt(KindOf(*g), hang->playerNum, hang->x, hang->y, hang->life));
        else
            part.Add(GrenadeItemAt(KindOf(*g), g->playerNum, g->x, g->y, g->life));
    }
    return part.Finish(true);
}

WorldHashPart Pickups(const engine::Engine& e, bool withItems) {
    PartBuilder part("pickups", withItems);
    for (Pickupable* p : Live<Pickupable>(e, false))
        part.Add(Format("%s kind %d at %ld,%ld", KindOf(*p).c_str(),
                        static_cast<int>(p->pickupType), Quarter(p->x), Quarter(p->y)));
    return part.Finish(true);
}

// Cages and prisoners share one part. Inactive ones are included, and the sort puts all cage lines
// before the prisoner lines.
WorldHashPart Cages(const engine::Engine& e, bool withItems) {
    PartBuilder part("cages", withItems);
    for (Cage* c : Live<Cage>(e, true))
        part.Add(Format("cage %d,%d hp %d%s%s", c->collumn, c->row, c->health,
                        c->destroyed ? " destroyed" : "", c->falling ? " falling" : ""));
    for (RescueVek* v : Live<RescueVek>(e, true))
        part.Add(Format("prisoner p%d at %ld,%ld%s%s", v->playerNum, Quarter(v->x), Quarter(v->y),
                        v->freed ? " freed" : "", v->gibbed ? " gibbed" : ""));
    return part.Finish(true);
}

WorldHashPart SlotTables(bool withItems) {
    PartBuilder part("slots", withItems);
    const PlayerSlots& s = Slots();
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        const Player* pl = s.players[p].get();
        // A slot without a player still gets its line, with -1 for lives and hero, so each slot
        // keeps its place in the unsorted list.
        part.Add(WorldHash::SlotItem(WorldHash::SlotHead(p), pl ? pl->lives : -1,
                                     pl ? static_cast<int>(pl->heroType) : -1));
    }
    part.Add(Format("checkpoint %d at %ld,%ld", s.currentCheckPointID, Quarter(s.checkPointStart.x),
                    Quarter(s.checkPointStart.y)));
    return part.Finish(false);
}

WorldHashPart Tallies(bool withItems, bool wholeSecondTimer) {
    PartBuilder part("tallies", withItems);
    static const LevelStats kNone;
    // Peeking makes no record where there is none, so taking a hash does not alter the statistics.
    // The default record then stands in and its figures are hashed.
    const LevelStats* peek = StatisticsController::PeekStats();
    const LevelStats& st = peek ? *peek : kNone;
    part.Add(Format("killed %d rescued %d destruction %d knifed %d unaware %d deaths %zu",
                    st.mooksKilled, st.rescues, st.destruction, st.mooksKnifed,
                    st.mooksKilledUnawares, st.deathList.size()));
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        part.Add(Format("wins %d %d", p, GameModeController::GetPlayerRoundWins(p)));
    // Whole seconds are rounded down: 61.9 reads "61s", against 6190 in hundredths. The two forms
    // differ as text, so hashes match only between callers that pass the same flag.
    if (wholeSecondTimer)
        part.Add(Format("timer %lds", std::isfinite(st.elapsedTime)
                                          ? static_cast<long>(std::floor(st.elapsedTime))
                                          : 0L));
    else
        part.Add(Format("timer %ld", Hundredth(st.elapsedTime)));
    return part.Finish(false);
}

WorldHashPart Mode(bool withItems, bool wholeSecondTimer) {
    PartBuilder part("mode", withItems);
    const GameModeController* c = GameModeController::Instance();
    part.Add(Format("mode %d finished %d result %d",
                    static_cast<int>(GameModeController::GetGameMode()),
                    int(GameModeController::IsLevelFinished()),
                    static_cast<int>(GameModeController::GetLevelResult())));
    // The start counter counts on below zero, where its value decides nothing.
    // It runs on the level's timer, so where the timer counts whole seconds
    // (peers cross a second on frames up to a frame apart) it counts the whole
    // seconds left to wait.
    if (c) {
        // Clamped to zero, then rounded up for whole seconds: 2.3 left reads "3s", or 230 in
        // hundredths, and anything at or below zero reads 0. The win timer stays in hundredths
        // either way.
        const float start = std::max(0.0f, c->levelStartCounter);
        part.Add(Format("started %d win %ld start %ld%s switching %d", int(c->levelHasStarted),
                        Hundredth(c->winTimer),
                        wholeSecondTimer ? static_cast<long>(std::ceil(start)) : Hundredth(start),
                        wholeSecondTimer ? "s" : "", int(c->switchingLevel)));
    }
    part.Add(Format("countdown %d", int(Slots().isCountdownFinished)));
    return part.Finish(false);
}

}  // namespace

// The slot's line up to lives and hero. It is apart from SlotItem so that a caller can join a head
// to lives and a hero taken from elsewhere. A slot with no peer shows -1.
std::string WorldHash::SlotHead(int slot) {
    const PlayerSlots& s = Slots();
    return Format("slot %d peer %d playing %d bot %d leader %d", slot,
                  s.PIDS[slot].present() ? int(s.PIDS[slot].AsByte()) : -1,
                  int(s.playersPlaying[slot]), int(s.UseBotBrain[slot]), s.BotBrainLeader[slot]);
}

std::string WorldHash::SlotItem(const std::string& head, int lives, int heroKind) {
    return head + Format(" lives %d hero %d", lives, heroKind);
}

// One FNV-1a step per byte: xor, then multiply, wrapping at 64 bits. Passing an earlier result as
// `h` continues that hash, which is how a part chains its name and lines. The unsigned char keeps
// bytes above 127 from being sign-extended.
std::uint64_t WorldHash::HashText(const std::string& text, std::uint64_t h) {
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    return h;
}

// Builds a part from ready lines through the same PartBuilder, so equal names and lines give the
// same hash as in Parts. `sort` must match too: there doodads, units, projectiles, pickups and
// cages are sorted, the others are not.
WorldHashPart WorldHash::MakePart(std::string name, std::vector<std::string> items, bool sort,
                                  bool withItems) {
    PartBuilder part(std::move(name), withItems);
    for (std::string& item : items) part.Add(std::move(item));
    return part.Finish(sort);
}

std::string WorldHash::UnitItem(Unit& u, const UnitAt* at) {
    return ItemOf(u, at);
}

std::string WorldHash::ShotItem(const std::string& kind, int playerNum, float x, float y,
                                int damage) {
    return ShotItemAt(kind, playerNum, x, y, damage);
}

std::string WorldHash::ShotKind(Projectile& shot) {
    return KindOf(shot);
}

std::string WorldHash::GrenadeItem(const std::string& kind, int playerNum, float x, float y,
                                   float life) {
    return GrenadeItemAt(kind, playerNum, x, y, life);
}

std::string WorldHash::GrenadeKind(Grenade& grenade) {
    return KindOf(grenade);
}

// The part of a unit's description without position, action, facing or animation.
std::string WorldHash::UnitHead(Unit& u) {
    // A hero's states carry its health, which the state's hash then covers.
    if (u.IsHero() && dynamic_cast<TestMarvadiAnim*>(&u) != nullptr)
        return Format("%s p%d%s", KindOf(u).c_str(), u.playerNum(),
                      u.destroyed ? " destroyed" : "");
    return Format("%s p%d hp %d%s", KindOf(u).c_str(), u.playerNum(), u.health,
                  u.destroyed ? " destroyed" : "");
}

std::vector<WorldHashPart> WorldHash::Parts(const engine::Engine& e, bool withItems,
                                            bool wholeSecondTimer, const UnitLine& unitLine,
                                            const LeaveShot& leaveShot) {
    std::vector<WorldHashPart> parts;
    // Map::State is read only when a map exists. Outside a level both block parts are still added,
    // empty, so the list has the same ten parts in the same order.
    const bool inLevel = Map::Instance() != nullptr;
    parts.push_back(Grid("blocks", inLevel ? &Map::State().blocks : nullptr, withItems));
    parts.push_back(
        Grid("background", inLevel ? &Map::State().backGroundBlocks : nullptr, withItems));
    parts.push_back(Doodads(e, withItems));
    parts.push_back(Units(e, withItems, unitLine));
    parts.push_back(Shots(e, withItems, leaveShot));
    parts.push_back(Pickups(e, withItems));
    parts.push_back(Cages(e, withItems));
    parts.push_back(SlotTables(withItems));
    parts.push_back(Tallies(withItems, wholeSecondTimer));
    parts.push_back(Mode(withItems, wholeSecondTimer));
    return parts;
}

// Folds in each part's hash from its lowest byte up, using shifts, so the result does not depend
// on the machine's byte order. It does depend on the order of the parts, which Parts keeps fixed.
std::uint64_t WorldHash::Combine(const std::vector<WorldHashPart>& parts) {
    std::uint64_t h = kFnvBasis;
    for (const WorldHashPart& p : parts)
        for (int i = 0; i < 8; ++i) h = (h ^ ((p.hash >> (8 * i)) & 0xffu)) * 1099511628211ull;
    return h;
}

// Asks for no lines, which saves keeping them and leaves the hash unchanged.
std::uint64_t WorldHash::Of(const engine::Engine& e) {
    return Combine(Parts(e, false));
}
