#include "app/hash_log.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ai/decision_time.hpp"
#include "app/world_check.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "map/level_scene.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/state.hpp"
#include "net/sync_controller.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"
#include "units/unit.hpp"

namespace app {

namespace {

// The level the game state plays: the file a host named, or the campaign and
// the level's number in it.
std::string LevelName() {
    const GameState& gs = GameState::Current();
    if (!gs.customLevelID.empty()) return gs.customLevelID;
    return gs.campaignName + "#" + std::to_string(gs.levelNumber);
}

std::string Lines(long second, const std::vector<WorldHashPart>& list, bool parts) {
    std::string out;
    char buf[128];
    std::snprintf(buf, sizeof buf, "world second %ld hash %016" PRIx64 "\n", second,
                  WorldHash::Combine(list));
    out += buf;
    if (parts) {
        for (const WorldHashPart& p : list) {
            std::snprintf(buf, sizeof buf, "  part %s %016" PRIx64 " items %zu\n", p.name.c_str(),
                          p.hash, p.items.size());
            out += buf;
            for (const std::string& item : p.items) out += "    " + item + "\n";
        }
    }
    return out;
}

// How long a peer keeps each object's states (a second and a half of lines
// may wait, at twelve states a second).
constexpr std::size_t kKeptStates = 48;
constexpr float kLongestWait = 1.5f;
constexpr std::size_t kKeptAgain = 8;

std::optional<std::uint64_t> KeyOfUnit(Unit& u) {
    const std::uint64_t key = Registry::KeyOf(u.Nid());
    if (key == Registry::KeyOf(NID::NoID())) return std::nullopt;
    return key;
}

// The units of the running scenes (never the dormant templates).
std::vector<Unit*> LiveUnits(engine::Engine& e) {
    std::vector<Unit*> out = e.FindObjectsOfType<Unit>(true);
    std::erase_if(out, [](Unit* u) { return u->gameObject().isTemplate(); });
    return out;
}

// This peer's view of an owner's clock: its own clock for itself, else its
// reading of the owner's (0 while it has none).
float ViewOf(std::uint8_t owner) {
    if (owner == PID::MyID().AsByte()) return Connect::Timef();
    return static_cast<float>(Connect::GetInterpTime(PID(owner)));
}

// How far past an owner's moment of a second this peer's view of that owner
// must be before its shots at that moment are known here: the owner tells of
// a shot at the end of the frame it fired in.
constexpr float kShotWordWait = 0.05f;
// How long a gone shot is remembered after this peer's view passed it.
constexpr float kShotKept = 3.0f;
// How far past its last frame here a shot gone before its owner's end is
// carried on along its speed (a copy ends on a frame of its own, a few frames
// off the owner's end).
constexpr float kShotCarriedOn = 0.1f;

// What the memories of the shots and the grenades of an owner's word share:
// each such `Thing` of this frame noted as it stands, with the moment on the
// owner's clock its place stands for (the moment it was made for here: the
// moment of firing, on its owner; the reading of the owner's clock the word
// ran at, elsewhere; and from then on that and each frame's `step` it took,
// since the view itself moves on as the reading of the owner's clock is put
// right, within a frame too); `skip` leaves one out, `note` adds its place.
// What is gone here and past its keeping on the owner's view is forgotten.
// A thing whose word passed to another owner (its firer changed hands) has
// its moments moved onto the new owner's clock by the two owners' `zeros`,
// when both are known.
template <class Thing, class Seen, class Skip, class Note>
void RememberWordThings(engine::Engine& e,
                        std::map<std::pair<std::uint64_t, std::uint32_t>, Seen>& things, float step,
                        const std::map<std::uint8_t, float>& zeros, Skip skip, Note note) {
    for (auto& [key, seen] : things) seen.gone = true;
    for (Thing* t : e.FindObjectsOfType<Thing>(false)) {
        if (t->gameObject().isTemplate() || t->wordHero == 0 || skip(*t)) continue;
        Seen& seen = things[{t->wordHero, t->wordSerial}];
        if (seen.at.empty()) {
            seen.owner = t->wordOwner;
            seen.firedAt = t->firedAt;
        } else if (seen.owner != t->wordOwner) {
            const auto from = zeros.find(seen.owner), to = zeros.find(t->wordOwner);
            if (from != zeros.end() && to != zeros.end()) {
                const float shift = to->second - from->second;
                for (auto& a : seen.at) a.moment += shift;
                seen.firedAt += shift;
                seen.owner = t->wordOwner;
            }
        }
        seen.playerNum = t->playerNum;
        seen.gone = false;
        note(seen, *t, seen.at.empty() ? t->madeFor : seen.at.back().moment + step);
    }
    std::erase_if(things, [](const auto& entry) {
        const Seen& s = entry.second;
        return s.gone && (s.at.empty() || ViewOf(s.owner) - s.at.back().moment > kShotKept);
    });
}

// How far a unit's own moment may stand from the level's time and still be
// read at it (further, the unit is read at the level's time).
constexpr float kLongestUnitShift = 0.5f;

// A unit's own moment at the level's time `levelTime`. A character on its
// brain's orders plays them shifted from the level's time by the part of a
// frame this peer's frame that started them came past their moment (and what
// the timer has moved since beyond its frames): where it stands and how are
// where the orders put it at the level's time less that shift, which is the
// same moment on every copy. Any other unit's moment is the level's time.
float UnitMoment(Unit& u, float levelTime) {
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(&u)) {
        const float shift = c->OrdersShift();
        if (std::isfinite(shift) && std::abs(shift) <= kLongestUnitShift) return levelTime - shift;
    }
    return levelTime;
}

// Whether the hash log reads `u` as it stands here (else from its owner's
// states). Its sync flag says, which every peer holds alike: a hero has it on
// from its start on every peer, another unit that sends states from its
// owner's call to every peer, and what turns it off or on again (a death, the
// exit portal, a revival) runs on every peer.
bool ReadsAsItStands(Unit& u) {
    return !u.Syncronize() || !u.HasSyncData();
}

}  // namespace

std::string LevelHashLog::UnitItemAt(Unit& u, const Stood& before, float moment, float second) {
    // Its place between its last frame's and this one's at the second, by
    // its own moments.
    const float w =
        moment > before.moment
            ? std::clamp((second - before.moment) / (moment - before.moment), 0.0f, 1.0f)
            : 1.0f;
    WorldHash::UnitAt at{before.x + (u.x - before.x) * w, before.y + (u.y - before.y) * w,
                         u.frame()};
    // A character's counter counts its moments: what is left of it since its
    // last step says when the step came. (A unit that steps before the level
    // timer in the frame reads the timer a frame behind; the second is then a
    // frame earlier for it.)
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(&u); c != nullptr && u.frame() != before.frame &&
                                                      c->animationCountedTo >= 0.0f &&
                                                      moment - c->counter > second)
        at.frame = before.frame;
    return WorldHash::UnitItem(u, &at);
}

void LevelHashLog::RememberShots() {
    for (Projectile* p : engine_.FindObjectsOfType<Projectile>(false))
        if (p->wordHero != 0) zeros_.emplace(p->wordOwner, std::nanf(""));
    for (auto& [owner, zero] : zeros_)
        if (const std::optional<float> known = WorldCheck::LevelZeroOf(owner)) zero = *known;
    std::erase_if(zeros_, [](const auto& z) { return std::isnan(z.second); });
    RememberWordThings<Projectile>(
        engine_, shots_, Projectile::ClampedFrameTime(), zeros_, [](Projectile&) { return false; },
        [](ShotSeen& seen, Projectile& p, float moment) {
            if (seen.at.empty()) {
                seen.kind = WorldHash::ShotKind(p);
                seen.carried = kShotCarriedOn;
            }
            seen.damage = p.damage;
            seen.at.push_back(ShotAt{moment, p.x, p.y, p.xI, p.yI});
        });
    // A copy that ended within the frame it was made in (a wall up to a
    // frame's flight past the owner's place, which the owner's reaches a
    // frame later) stood at the owner's place at the moment of firing, and
    // flew on along its speed to this peer's view of the owner then.
    for (auto& [key, made] : madeShots_)
        if (!shots_.contains(key)) shots_.emplace(key, std::move(made));
    madeShots_.clear();
}

void LevelHashLog::NoteShotCopy(Projectile& copy) {
    if (copy.wordHero == 0) return;
    ShotSeen seen;
    seen.owner = copy.wordOwner;
    seen.firedAt = copy.firedAt;
    seen.kind = WorldHash::ShotKind(copy);
    seen.playerNum = copy.playerNum;
    seen.damage = copy.damage;
    seen.at.push_back(ShotAt{copy.firedAt, copy.x, copy.y, copy.xI, copy.yI});
    seen.gone = true;
    seen.carried = kShotCarriedOn + std::max(0.0f, copy.madeFor - copy.firedAt);
    madeShots_[{copy.wordHero, copy.wordSerial}] = std::move(seen);
}

void LevelHashLog::RememberGrenades() {
    RememberWordThings<Grenade>(
        engine_, grenades_, Grenade::FrameStep(), zeros_, [](Grenade& g) { return g.isDead; },
        [](GrenadeSeen& seen, Grenade& g, float moment) {
            if (seen.at.empty()) seen.kind = WorldHash::GrenadeKind(g);
            seen.at.push_back(GrenadeAt{moment, g.x, g.y, g.xI, g.yI, g.life, g.wordSteps});
        });
    // A copy may fly on past the owner's end until the owner's word reaches
    // it: what it flew from the owner's step of the end on never stood on the
    // owner.
    for (auto& [key, seen] : grenades_) {
        if (!seen.gone) continue;
        if (const std::optional<int> end = Grenade::WordEndStep(key.first, key.second))
            std::erase_if(seen.at, [end](const GrenadeAt& a) { return a.steps >= *end; });
    }
}

std::vector<std::string> LevelHashLog::GrenadeItems(const Pending& p) {
    std::vector<std::string> items;
    for (const auto& [key, seen] : grenades_) {
        const auto moment = p.shotMoments.find(seen.owner);
        if (moment == p.shotMoments.end() || !moment->second) continue;
        const float m = *moment->second;
        if (seen.firedAt > m) continue;
        const auto after = std::find_if(seen.at.begin(), seen.at.end(),
                                        [m](const GrenadeAt& a) { return a.moment >= m; });
        if (after == seen.at.end()) continue;
        GrenadeAt at = *after;
        if (after == seen.at.begin() || after->moment == m) {
            const float back = after->moment - m;
            at.x -= after->xI * back;
            at.y -= after->yI * back;
            at.life += back;
        } else {
            const GrenadeAt& before = *(after - 1);
            const float span = after->moment - before.moment;
            const float w = span > 0.0f ? (m - before.moment) / span : 1.0f;
            at.x = before.x + (after->x - before.x) * w;
            at.y = before.y + (after->y - before.y) * w;
            at.life = before.life + (after->life - before.life) * w;
        }
        items.push_back(WorldHash::GrenadeItem(seen.kind, seen.playerNum, at.x, at.y, at.life));
    }
    return items;
}

std::optional<std::vector<std::string>> LevelHashLog::ShotItems(const Pending& p, bool force) {
    for (const auto& [owner, moment] : p.shotMoments)
        if (!force && (!moment || ViewOf(owner) < *moment + kShotWordWait)) return std::nullopt;
    std::vector<std::string> items;
    for (const auto& [key, seen] : shots_) {
        const auto moment = p.shotMoments.find(seen.owner);
        if (moment == p.shotMoments.end() || !moment->second) continue;
        const float m = *moment->second;
        if (seen.firedAt > m || seen.at.empty()) continue;
        // The owner's end decides whether the shot was there at the moment:
        // this peer's copy may have ended a little earlier or later.
        const std::optional<float> ended = ProjectileController::WordShotEnd(key.first, key.second);
        if (ended && *ended <= m) continue;
        // The first frame whose view came at or after the moment.
        const auto after = std::find_if(seen.at.begin(), seen.at.end(),
                                        [m](const ShotAt& a) { return a.moment >= m; });
        float x = 0.0f, y = 0.0f;
        if (after == seen.at.end()) {
            // Gone here before the moment while the owner's flew on: on along
            // its speed from its last frame, a little way at most.
            const ShotAt& last = seen.at.back();
            if (!seen.gone || m - last.moment > seen.carried) continue;
            x = last.x + last.xI * (m - last.moment);
            y = last.y + last.yI * (m - last.moment);
        } else if (after == seen.at.begin() || after->moment == m) {
            x = after->x - after->xI * (after->moment - m);
            y = after->y - after->yI * (after->moment - m);
        } else {
            const ShotAt& before = *(after - 1);
            const float span = after->moment - before.moment;
            const float w = span > 0.0f ? (m - before.moment) / span : 1.0f;
            x = before.x + (after->x - before.x) * w;
            y = before.y + (after->y - before.y) * w;
        }
        items.push_back(WorldHash::ShotItem(seen.kind, seen.playerNum, x, y, seen.damage));
    }
    return items;
}

void LevelHashLog::RememberUnits(float levelTime) {
    const std::map<std::uint64_t, Stood> last = std::move(stood_);
    stood_.clear();
    for (Unit* u : LiveUnits(engine_)) {
        const std::optional<std::uint64_t> key = KeyOfUnit(*u);
        if (!key) continue;
        const float moment = UnitMoment(*u, levelTime);
        // A unit whose own moment passed a whole second in this frame is read
        // at it now (the first time it passes it: a shift taken back may
        // bring its moment back over the second).
        if (const auto b = last.find(*key); b != last.end() && ReadsAsItStands(*u)) {
            const float second = std::floor(moment);
            if (second >= 1.0f && b->second.moment < second)
                unitsRead_[static_cast<long>(second)].try_emplace(
                    *key, UnitItemAt(*u, b->second, moment, second));
        }
        stood_[*key] = Stood{u->x, u->y, u->frame(), moment};
    }
    stoodAt_ = levelTime;
    // What no line to come reads is done with.
    long keep = next_ ? *next_ : 0;
    if (!pending_.empty()) keep = std::min(keep, pending_.front().second);
    std::erase_if(unitsRead_, [keep](const auto& entry) { return entry.first < keep; });
}

std::optional<std::vector<std::string>> LevelHashLog::WaitingItems(const Pending& p, bool force) {
    std::vector<std::string> items;
    const auto read = unitsRead_.find(p.second);
    for (const Waiting& w : p.waiting) {
        if (read != unitsRead_.end())
            if (const auto it = read->second.find(w.key); it != read->second.end()) {
                items.push_back(it->second);
                continue;
            }
        // One still here may yet come to its moment.
        if (!force && stood_.contains(w.key)) return std::nullopt;
        items.push_back(w.fallback);
    }
    return items;
}

void PrintWorldHash(engine::Engine& e, long second, bool parts, bool wholeSecondTimer) {
    engine::Engine::Scope scope(e);
    const std::vector<WorldHashPart> list = WorldHash::Parts(e, parts, wholeSecondTimer);
    std::fputs(Lines(second, list, parts).c_str(), stdout);
    std::fflush(stdout);
}

LevelHashLog::LevelHashLog(engine::Engine& e, bool parts, Output output)
    : engine_(e), parts_(parts), output_(std::move(output)) {
    e.sceneLoaded.Add(this, 0, [this](engine::SceneInfo scene, engine::LoadSceneMode) {
        if (scene.name != LevelSceneLayout::kName) return;
        levelLoaded_ = true;
        next_.reset();
    });
    engine::Engine::Scope scope(e);
    MapController::WatchHeldHits([this](double past) { BeforeHeldHit(past); });
    ProjectileController::WatchWordShotCopies([this](Projectile& copy) { NoteShotCopy(copy); });
    WorldCheck::WatchStates(this, [this](const State& s, bool sent) { NoteState(s, sent); });
}

void LevelHashLog::NoteState(const State& s, bool sent) {
    const bool again = !sent && SyncController::TakingStatesAgain();
    if (again) {
        const PID sender = RPCController::LastSender();
        if (sender.present()) {
            std::deque<float>& stamps = sentAgain_[sender.AsByte()];
            if (stamps.empty() || stamps.back() != s.timeStamp) stamps.push_back(s.timeStamp);
            if (stamps.size() > kKeptAgain) stamps.pop_front();
        }
    }
    Seen& seen = states_[Registry::KeyOf(s.key)];
    seen.lastSeen = Connect::Timef();
    const auto at =
        std::lower_bound(seen.states.begin(), seen.states.end(), s.timeStamp,
                         [](const SeenState& a, float stamp) { return a.stamp < stamp; });
    if (at != seen.states.end() && at->stamp == s.timeStamp) {
        at->sure = at->sure || sent || again;
    } else {
        seen.states.insert(at, SeenState{s.timeStamp, WorldCheck::HashState(s), sent || again});
        if (seen.states.size() > kKeptStates) seen.states.pop_front();
    }
    if (!sent || Connect::IsOffline()) return;
    // The batch before the first state past one of this peer's whole seconds
    // stands for that second on every peer: it goes again, reliably, so that
    // a lost datagram keeps it from none.
    const std::optional<float> zero = WorldCheck::LevelZeroOf(PID::MyID().AsByte());
    const std::optional<float> before = lastSent_;
    lastSent_ = s.timeStamp;
    if (!zero || !before || !(*before < s.timeStamp)) return;
    auto n = static_cast<long>(std::floor(s.timeStamp - *zero));
    while (n > 0 && !(*zero + static_cast<float>(n) < s.timeStamp)) --n;
    if (n >= 1 && *before <= *zero + static_cast<float>(n)) SyncController::SendLastBatchAgain();
}

LevelHashLog::~LevelHashLog() {
    engine_.sceneLoaded.RemoveAll(this);
    engine::Engine::Scope scope(engine_);
    MapController::WatchHeldHits({});
    ProjectileController::WatchWordShotCopies({});
    WorldCheck::StopWatchingStates(this);
}

void LevelHashLog::BeforeHeldHit(double past) {
    if (Connect::IsOffline() || !next_ || !stoodAt_) return;
    // The level timer moves by the frame's time: only a frame that may cross
    // the next second to print needs the world before its hits.
    const float dt = engine::Time::unscaledDeltaTime();
    const float second = static_cast<float>(*next_);
    if (*stoodAt_ >= second || *stoodAt_ + 1.5f * dt < second) return;
    if (!beforeHits_.empty() && beforeHits_.back().past == past) return;  // the same moment
    beforeHits_.push_back(BeforeHit{past, WorldHash::Parts(engine_, true, true)});
}

void LevelHashLog::TakeWorldBeforeLaterHits(const std::vector<BeforeHit>& hits,
                                            std::vector<WorldHashPart>& parts, long second,
                                            float now) {
    const BeforeHit* before = nullptr;
    for (const BeforeHit& b : hits)
        if (static_cast<double>(now) - b.past > static_cast<double>(second)) {
            before = &b;
            break;
        }
    if (!before) return;
    static const char* const kHit[] = {"blocks",  "background", "doodads",
                                       "pickups", "cages",      "tallies"};
    for (WorldHashPart& part : parts) {
        if (std::find(std::begin(kHit), std::end(kHit), part.name) == std::end(kHit)) continue;
        const auto was = std::find_if(before->parts.begin(), before->parts.end(),
                                      [&](const WorldHashPart& b) { return b.name == part.name; });
        if (was == before->parts.end()) continue;
        std::vector<std::string> items = was->items;
        // The timer is this frame's, whichever ran first in it.
        if (part.name == "tallies")
            for (std::string& item : items)
                if (item.rfind("timer ", 0) == 0)
                    for (const std::string& timer : part.items)
                        if (timer.rfind("timer ", 0) == 0) item = timer;
        part = WorldHash::MakePart(part.name, std::move(items), false, true);
    }
}

void LevelHashLog::Emit(const std::string& lines) {
    if (output_) {
        output_(lines);
        return;
    }
    std::fputs(lines.c_str(), stdout);
    std::fflush(stdout);
}

bool LevelHashLog::SentAgainFor(std::uint8_t owner, float at) const {
    const auto it = sentAgain_.find(owner);
    if (it == sentAgain_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [at](float stamp) { return stamp <= at && stamp > at - 1.0f; });
}

std::optional<std::vector<std::string>> LevelHashLog::SampleItems(const Pending& p, bool force) {
    std::vector<std::string> items;
    for (const Sample& u : p.samples) {
        const std::optional<float> zero = WorldCheck::LevelZeroOf(u.owner);
        if (!zero) {
            if (!force) return std::nullopt;
            if (u.late) continue;
            items.push_back(u.head + " owner's clock unknown");
            continue;
        }
        const float at = *zero + static_cast<float>(p.second);
        const SeenState* last = nullptr;
        bool later = false;
        if (auto it = states_.find(u.key); it != states_.end())
            for (const SeenState& state : it->second.states) {
                if (state.stamp <= at)
                    last = &state;
                else
                    later = true;
            }
        if (!later && !force) return std::nullopt;
        // A unit whose owner's first state came after the second was not there
        // yet; nor was one that came late with none at or before it.
        if (!last && (later || u.late)) continue;
        // A later state says nothing of one lost on its way: the line waits
        // for the batch the owner sent again for the second (the last it sent
        // at or before it), unless it holds that state already. A unit that
        // batch left out had sent none since its last here.
        if (last && !last->sure && !force && !SentAgainFor(u.owner, at)) return std::nullopt;
        char buf[96];
        if (last)
            std::snprintf(buf, sizeof buf, " state %a %016" PRIx64,
                          static_cast<double>(last->stamp), last->hash);
        else
            std::snprintf(buf, sizeof buf, " no state");
        items.push_back(u.head + buf);
    }
    return items;
}

bool LevelHashLog::TakeLateUnits(Pending& p, bool force) {
    // A unit another peer made shortly before one of its seconds reaches this
    // peer a call's way later, maybe after this peer's own frame passed that
    // second, and its owner hashed it from its state for the second all the
    // same. What an owner made before the batch that stands for its second
    // came before that batch sent again (calls keep their order), and within
    // the level's decision delay of this peer's view of the owner's clock (an
    // owner that sends no states sends no batch again).
    if (Connect::IsOffline()) return true;
    if (!force) {
        std::set<std::uint8_t> owners;
        for (const auto& [owner, zero] : WorldCheck::LevelZeros()) owners.insert(owner);
        const PlayerSlots& slots = Slots();
        for (int s = 0; s < PlayerSlots::kSlots; ++s)
            if (slots.playersPlaying[s] && slots.PIDS[s].present())
                owners.insert(slots.PIDS[s].AsByte());
        for (std::uint8_t owner : owners) {
            if (owner == PID::MyID().AsByte()) continue;
            const std::optional<float> zero = WorldCheck::LevelZeroOf(owner);
            // A peer that loaded the level after this one has not told its
            // zero yet: its second is still to come.
            if (!zero) return false;
            const float at = *zero + static_cast<float>(p.second);
            if (!SentAgainFor(owner, at) && ViewOf(owner) < at + decision_time::Delay())
                return false;
        }
    }
    for (Unit* u : LiveUnits(engine_)) {
        if (ReadsAsItStands(*u)) continue;
        const std::optional<std::uint64_t> key = KeyOfUnit(*u);
        if (!key || p.present.contains(*key)) continue;
        const PID owner = u->Owner() == PID::TargetServer() ? PID::ServerID() : u->Owner();
        // Its states say whether it stood on its owner at the second.
        p.samples.push_back(Sample{*key, owner.AsByte(), WorldHash::UnitHead(*u), true});
        p.present.insert(*key);
    }
    return true;
}

std::vector<std::string> LevelHashLog::SlotItems(const Pending& p) const {
    std::vector<std::string> items;
    for (int s = 0; s < static_cast<int>(p.slots.size()); ++s) {
        const Pending::SlotAt& at = p.slots[static_cast<std::size_t>(s)];
        int lives = at.lives, kind = at.kind;
        Player* player = at.hadPlayer ? at.player.get() : nullptr;
        if (!at.hadPlayer && at.playing) {
            player = Slots().players[s].get();
            if (player) lives = player->lives;
        }
        if (player) {
            const PID owner =
                player->Owner() == PID::TargetServer() ? PID::ServerID() : player->Owner();
            if (const std::optional<float> zero = WorldCheck::LevelZeroOf(owner.AsByte()))
                kind = static_cast<int>(
                    player->HeroKindAt(static_cast<double>(*zero) + static_cast<double>(p.second)));
            else
                kind = static_cast<int>(player->heroType);
        }
        items.push_back(WorldHash::SlotItem(at.head, lives, kind));
    }
    return items;
}

void LevelHashLog::PrintSettled(bool force) {
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        const bool due = force || Connect::Timef() >= p.giveUpAt;
        if (!TakeLateUnits(p, due)) return;
        std::optional<std::vector<std::string>> sampled = SampleItems(p, due);
        if (!sampled) return;
        std::optional<std::vector<std::string>> waited = WaitingItems(p, due);
        if (!waited) return;
        sampled->insert(sampled->end(), waited->begin(), waited->end());
        // An owner's zero is told at its first second, so the others learn
        // it after they made that second's line: it counts once it has come.
        for (auto& [owner, moment] : p.shotMoments)
            if (!moment)
                if (const std::optional<float> zero = WorldCheck::LevelZeroOf(owner))
                    moment = *zero + static_cast<float>(p.second);
        std::optional<std::vector<std::string>> shots = ShotItems(p, due);
        if (!shots) return;
        const std::vector<std::string> grenades = GrenadeItems(p);
        shots->insert(shots->end(), grenades.begin(), grenades.end());
        for (WorldHashPart& part : p.parts) {
            if (part.name == "slots" && !p.slots.empty()) {
                // The slots' items come first, the checkpoint's after them.
                std::vector<std::string> items = SlotItems(p);
                for (std::size_t i = p.slots.size(); i < part.items.size(); ++i)
                    items.push_back(std::move(part.items[i]));
                part = WorldHash::MakePart(part.name, std::move(items), false, true);
                continue;
            }
            const std::vector<std::string>* more = part.name == "units"         ? &*sampled
                                                   : part.name == "projectiles" ? &*shots
                                                                                : nullptr;
            if (!more) continue;
            std::vector<std::string> items = std::move(part.items);
            items.insert(items.end(), more->begin(), more->end());
            part = WorldHash::MakePart(part.name, std::move(items), true, true);
        }
        if (!parts_)
            for (WorldHashPart& part : p.parts) part.items.clear();
        Emit(Lines(p.second, p.parts, parts_));
        pending_.pop_front();
    }
}

bool LevelHashLog::WaitsForHostsJoinSync() {
    if (Connect::IsOffline() || Connect::IsHost()) return false;
    ConnectionLayer* layer = Connect::Layer();
    IDWrapper* host = layer ? layer->FindPeer(Connect::HostID()) : nullptr;
    return host && host->ReceivingSyncStateFromPlayer();
}

void LevelHashLog::AfterFrame() {
    engine::Engine::Scope scope(engine_);
    // The world before this frame's held hits serves this frame only.
    const std::vector<BeforeHit> beforeHits = std::move(beforeHits_);
    beforeHits_.clear();
    if (engine_.ActiveScene().name != LevelSceneLayout::kName) {
        PrintSettled(true);
        stood_.clear();
        unitsRead_.clear();
        stoodAt_.reset();
        return;
    }
    if (!Connect::IsOffline()) {
        RememberShots();
        RememberGrenades();
    }
    PrintSettled(false);
    const LevelStats* stats = StatisticsController::PeekStats();
    if (!stats || !StatisticsController::Instance() || !std::isfinite(stats->elapsedTime)) return;
    if (levelLoaded_) {
        levelLoaded_ = false;
        zeros_.clear();
        sentAgain_.clear();
        lastSent_.reset();
        zeroAnnounced_ = false;
        stood_.clear();
        unitsRead_.clear();
        stoodAt_.reset();
        timesTaken_.reset();
        PrintSettled(true);  // the last level's lines come before the new one's
        Emit("world level " + LevelName() + "\n");
    }
    const float now = stats->elapsedTime;
    const long second = static_cast<long>(std::floor(now));
    // A joiner that took the running level's time begins at the first whole
    // second after the time it took: that one passed on the host before this
    // peer's level had its first frame (its loading frame shows the level as
    // loaded). A timer set back (a retry of the level) prints nothing twice.
    // (A log begun after the time was taken has nothing to skip.)
    const int taken = StatisticsController::LevelTimeTaken().count;
    if (timesTaken_ && taken != *timesTaken_ && taken > 0)
        next_ = std::max(next_.value_or(1L), second + 1);
    timesTaken_ = taken;
    if (!next_) next_ = std::max(1L, second);
    // A joiner of the running level takes the host's states, its level time
    // among them, some frames before the rest of the host's join sync: its
    // held level is let go as the time comes, and the calls after the states
    // (the lists of the objects gone and of the dead and collapsed doodads,
    // the completion call) run once the level's objects have started. A
    // second that passes in between shows the world half taken, so the first
    // second printed is the first whole one after the host's completion call.
    if (WaitsForHostsJoinSync()) next_ = std::max(*next_, second + 1);
    if (second < *next_) {
        if (!Connect::IsOffline()) RememberUnits(now);
        return;
    }
    // The others read this peer's units at its own seconds: its clock when its
    // timer stood at zero, told once a level, when its first second comes (a
    // joiner of a running level has its timer from the host by then).
    if (!zeroAnnounced_ && !Connect::IsOffline()) {
        zeroAnnounced_ = true;
        WorldCheck::AnnounceLevelZero(Connect::Timef() - stats->elapsedTime);
    }
    Pending p;
    p.second = second;
    p.giveUpAt = Connect::Timef() + kLongestWait;
    const bool sample = !Connect::IsOffline();
    // Units this peer shows as they stand are read as they stood at their
    // own moment of the second (see UnitMoment), between the frame before it
    // and the one at or after it: this frame, an earlier one for a unit
    // ahead of the level's time (read then), a later one for a unit behind.
    const auto readAt = unitsRead_.find(second);
    const bool lastFrameKnown =
        stoodAt_ && *stoodAt_ < static_cast<float>(second) && *stoodAt_ < now;
    p.parts = WorldHash::Parts(
        engine_, true, true,
        [&](Unit& u) -> std::optional<std::string> {
            p.present.insert(Registry::KeyOf(u.Nid()));
            if (!sample) return std::nullopt;
            if (ReadsAsItStands(u)) {
                const std::optional<std::uint64_t> key = KeyOfUnit(u);
                if (!key) return std::nullopt;
                if (readAt != unitsRead_.end())
                    if (const auto read = readAt->second.find(*key); read != readAt->second.end())
                        return read->second;
                const auto before = stood_.find(*key);
                if (!lastFrameKnown || before == stood_.end()) return std::nullopt;
                const float moment = UnitMoment(u, now);
                const auto s = static_cast<float>(second);
                if (moment < s) {
                    p.waiting.push_back(Waiting{*key, WorldHash::UnitItem(u)});
                    return std::string();
                }
                if (before->second.moment >= s) return std::nullopt;
                return UnitItemAt(u, before->second, moment, s);
            }
            // What the host's group owns, the host sends.
            const PID owner = u.Owner() == PID::TargetServer() ? PID::ServerID() : u.Owner();
            p.samples.push_back(
                Sample{Registry::KeyOf(u.Nid()), owner.AsByte(), WorldHash::UnitHead(u)});
            return std::string();
        },
        [&](Projectile& shot) { return sample && shot.wordHero != 0; });
    if (sample) {
        // Each hero's owner's moment of the second, for its shots.
        for (Unit* u : LiveUnits(engine_)) {
            if (!u->IsHero() || !KeyOfUnit(*u)) continue;
            const PID owner = u->Owner() == PID::TargetServer() ? PID::ServerID() : u->Owner();
            const std::optional<float> zero = WorldCheck::LevelZeroOf(owner.AsByte());
            p.shotMoments[owner.AsByte()] =
                zero ? std::optional<float>(*zero + static_cast<float>(second)) : std::nullopt;
        }
        for (const auto& [key, seen] : shots_)
            if (!p.shotMoments.contains(seen.owner)) {
                const std::optional<float> zero = WorldCheck::LevelZeroOf(seen.owner);
                p.shotMoments[seen.owner] =
                    zero ? std::optional<float>(*zero + static_cast<float>(second)) : std::nullopt;
            }
        for (const auto& [key, seen] : grenades_)
            if (!p.shotMoments.contains(seen.owner)) {
                const std::optional<float> zero = WorldCheck::LevelZeroOf(seen.owner);
                p.shotMoments[seen.owner] =
                    zero ? std::optional<float>(*zero + static_cast<float>(second)) : std::nullopt;
            }
    }
    if (sample)
        for (int s = 0; s < PlayerSlots::kSlots; ++s) {
            Player* player = Slots().players[s].get();
            p.slots.push_back(Pending::SlotAt{WorldHash::SlotHead(s), player ? player->lives : -1,
                                              player ? static_cast<int>(player->heroType) : -1,
                                              bool(Slots().playersPlaying[s]), player != nullptr,
                                              engine::Ref<Player>(player)});
        }
    if (sample) TakeWorldBeforeLaterHits(beforeHits, p.parts, second, now);
    pending_.push_back(std::move(p));
    next_ = second + 1;
    RememberUnits(now);
    // What has sent nothing for longer than any line waits is gone.
    std::erase_if(states_, [](const auto& entry) {
        return Connect::Timef() - entry.second.lastSeen > 2.0f * kLongestWait;
    });
    PrintSettled(false);
}

}  // namespace app
