#include "projectiles/projectile_controller.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/maths/math.hpp"
#include "core/random/randomf.hpp"
#include "enemies/field/villager.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_jetpack.hpp"
#include "engine/time/time.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "heroes/roster/hurlane.hpp"
#include "heroes/roster/throwing_knife_vek.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state.hpp"
#include "players/hero_controller.hpp"
#include "players/player_inventory.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/grenades/sticky_grenade.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/level_clock.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/return_zone.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shot_words.hpp"
#include "projectiles/thrown_knife.hpp"
#include "units/character_controller.hpp"
#include "vehicles/massive_gun.hpp"
#include "vehicles/mookopter.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {
engine::Ref<ProjectileController>& Kept() {
    static engine::EngineLocal<engine::Ref<ProjectileController>> inst;  // each world its own
    return inst.get();
}

// Each hero's gunfire told by word, by the hero's network key: on its owner the
// count of shots told, on the others the last count taken and the shots of
// the word still in flight here. The count is the hero's own: a new hero under
// a key another had (a peer that left and came back, its ids counted from the
// start of its range again) starts it afresh.
struct HeroWords {
    engine::Ref<Unit> hero;
    std::uint32_t told = 0;
    std::int64_t taken = -1;
    std::vector<engine::Ref<Projectile>> inFlight;
};
std::map<std::uint64_t, HeroWords>& Words() {
    static engine::EngineLocal<std::map<std::uint64_t, HeroWords>> words;  // each world its own
    return words.get();
}

// The ends of the heroes' shots of the word (the moment on the owner's clock),
// the newest last: the owner's own, and those its word told here.
struct ShotEnd {
    std::uint64_t hero = 0;
    std::uint32_t serial = 0;
    float at = 0.0f;
};
constexpr std::size_t kKeptShotEnds = 1024;
std::deque<ShotEnd>& Ends() {
    static engine::EngineLocal<std::deque<ShotEnd>> ends;  // each world its own
    return ends.get();
}

void NoteShotEnd(std::uint64_t hero, std::uint32_t serial, float at) {
    std::deque<ShotEnd>& ends = Ends();
    ends.push_back(ShotEnd{hero, serial, at});
    if (ends.size() > kKeptShotEnds) ends.pop_front();
}

std::uint64_t HeroKey(Unit& hero) {
    return Registry::KeyOf(hero.Nid());
}

HeroWords& WordsOf(Unit& hero) {
    const std::uint64_t key = HeroKey(hero);
    HeroWords& words = Words()[key];
    if (words.hero.get() != &hero) {
        words = HeroWords{};
        words.hero = &hero;
        std::erase_if(Ends(), [key](const ShotEnd& e) { return e.hero == key; });
    }
    return words;
}

// The shot template of `kind` among the hero's own that its owner tells of by
// word; null when the hero has no such shot.
engine::GameObject* HerosShot(TestMarvadiAnim& hero, int kind) {
    using Kind = ProjectileController::WordShotKind;
    Projectile* shot = nullptr;
    switch (static_cast<Kind>(kind)) {
        case Kind::Gun:
            shot = hero.projectile.get();
            break;
        case Kind::ThrownKnife:
            if (auto* thrower = dynamic_cast<ThrowingKnifeVek*>(&hero))
                shot = thrower->throwingKnife.get();
            break;
        case Kind::Barrage:
            if (auto* velkis = dynamic_cast<Velkis*>(&hero)) shot = velkis->barageProjectile.get();
            break;
    }
    return shot ? &shot->gameObject() : nullptr;
}

// The hero whose own shot of `kind` is `prefab`, when the shot is its owner's
// word in network play; none for every other shot, and always offline.
TestMarvadiAnim* WordHero(engine::Behaviour* firedBy, const engine::GameObject& prefab, int& kind) {
    if (Connect::IsOffline()) return nullptr;
    auto* hero = dynamic_cast<TestMarvadiAnim*>(firedBy);
    if (!hero || !hero->IsHero() || hero->Nid() == NID::NoID()) return nullptr;
    for (kind = 0; kind < ProjectileController::kWordShotKinds; ++kind)
        if (HerosShot(*hero, kind) == &prefab) return hero;
    return nullptr;
}

// A unit's own gun of `kind` (shot_words::kEnemyGunKinds), none past its guns.
Projectile* GunOfKind(TestMarvadiAnim& unit, int kind) {
    if (kind == 0) return unit.projectile.get();
    if (auto* villager = dynamic_cast<Villager*>(&unit); villager && kind == 1)
        return villager->upgradedProjectile;
    return nullptr;
}

// A unit's own weapon of `kind` past its guns (up to shot_words::kEnemyWeaponKinds),
// none that it does not carry.
engine::GameObject* WeaponOfKind(TestMarvadiAnim& unit, int kind) {
    if (kind == shot_words::kEnemyEggKind) {
        auto* dog = dynamic_cast<HellDog*>(&unit);
        engine::Engine& e = engine::Engine::Current();
        return dog && !dog->babyPrefab.empty() && e.HasTemplate(dog->babyPrefab)
                   ? &e.Template(dog->babyPrefab)
                   : nullptr;
    }
    if (kind != shot_words::kEnemyLauncherKind) return nullptr;
    if (auto* bazooka = dynamic_cast<MookBazooka*>(&unit)) return bazooka->rocket.get();
    if (auto* jetpack = dynamic_cast<MookJetpackBazooka*>(&unit)) return jetpack->rocket.get();
    return nullptr;
}

// The unit other than a hero whose own gun (of `kind`) fires `prefab`, when the
// shot is its owner's word in network play; none for every other shot, and
// always offline.
TestMarvadiAnim* EnemyWordUnit(engine::Behaviour* firedBy, const engine::GameObject& prefab,
                               int& kind) {
    if (Connect::IsOffline()) return nullptr;
    auto* unit = dynamic_cast<TestMarvadiAnim*>(firedBy);
    if (!unit || unit->IsHero() || unit->Nid() == NID::NoID()) return nullptr;
    for (kind = 0; kind < shot_words::kEnemyGunKinds; ++kind)
        if (Projectile* gun = GunOfKind(*unit, kind); gun && &gun->gameObject() == &prefab)
            return unit;
    return nullptr;
}

engine::EngineLocal<ProjectileController::WordShotWatch> g_copyWatch;  // each world its own

bool Finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Instantiate, seed, Fire: the shot on this peer alone. A shot of a hero's word
// knows whose word it is before it fires, for its checks at the spawn point.
struct WordOf {
    std::uint64_t hero = 0;
    std::uint32_t serial = 0;
    std::uint8_t owner = 0;
    std::uint8_t kind = 0;
    float firedAt = 0.0f, madeFor = 0.0f;
    bool toSend = false;  // on the owner
    // The unit whose word it is, when that is not the shot's firer (a
    // vehicle's, for the gun mounted on it).
    engine::Behaviour* of = nullptr;
};
Projectile* MakeShot(engine::GameObject& prefab, engine::Behaviour* firedBy, float x, float y,
                     float xI, float yI, int playerNum, float zOffset, std::optional<int> seed,
                     const WordOf& word = {}) {
    auto& go =
        engine::Engine::Current().Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    auto* shot = go.GetComponent<Projectile>();
    if (!shot) return nullptr;
    if (seed) shot->SetSeed(*seed);
    shot->wordHero = word.hero;
    shot->wordSerial = word.serial;
    shot->wordOwner = word.owner;
    shot->wordKind = word.kind;
    if (word.hero != 0) {
        shot->wordFirer = word.of ? word.of : firedBy;
        shot->firedAt = word.firedAt;
        shot->madeFor = word.madeFor;
        shot->wordToSend = word.toSend;
        shot->wordFiredX = x;
        shot->wordFiredY = y;
        shot->wordFiredXI = xI;
        shot->wordFiredYI = yI;
    }
    shot->Fire(x, y, xI, yI, zOffset, playerNum, firedBy);
    return shot;
}

// Each hero's grenades told by word, by the hero's network key, as its shots
// are: on its owner the count told, on the others the last count taken and
// the grenades of the word still in flight here.
struct HeroGrenadeWords {
    std::uint32_t told = 0;
    std::int64_t taken = -1;
    std::vector<engine::Ref<Grenade>> inFlight;
};
std::map<std::uint64_t, HeroGrenadeWords>& GrenadeWords() {
    // Each world its own.
    static engine::EngineLocal<std::map<std::uint64_t, HeroGrenadeWords>> words;
    return words.get();
}
// A grenade's count of the word stands apart from the hero's shots' counts
// wherever the two are kept side by side (the hash log's memory of both).
constexpr std::uint32_t kGrenadeSerialMark = 0x80000000u;

// The grenade template of `kind` among the hero's own that its owner tells of
// by word; null when the hero has no such grenade.
engine::GameObject* HerosGrenade(TestMarvadiAnim& hero, int kind) {
    using Kind = ProjectileController::WordGrenadeKind;
    switch (static_cast<Kind>(kind)) {
        case Kind::Special:
            return hero.specialGrenade.get();
        case Kind::Launcher:
            if (auto* hurlane = dynamic_cast<Hurlane*>(&hero)) return hurlane->primaryGrenade.get();
            return nullptr;
        // A pocketed special's grenade, which any hero may pick up and throw.
        case Kind::Airstrike:
            return ProjectileController::GetAirstrikeGrenadePrefab();
        case Kind::MechDrop:
            return ProjectileController::GetMechDropGrenadePrefab();
        case Kind::AlienPheromone:
            return ProjectileController::GetAlienPheromoneGrenadePrefab();
        // The flames its molotov throws where it shatters.
        case Kind::MolotovFlame: {
            engine::GameObject* special = hero.specialGrenade.get();
            auto* molotov = special ? special->GetComponent<GrenadeMolotov>() : nullptr;
            return molotov ? molotov->smallGrenadePrefab.get() : nullptr;
        }
    }
    return nullptr;
}

// The hero that throws its own grenade `prefab` by its owner's word (in
// network play, from its owner's peer); none for every other grenade.
TestMarvadiAnim* GrenadeWordHero(engine::Behaviour* firedBy, const engine::GameObject& prefab,
                                 int& kind) {
    if (Connect::IsOffline()) return nullptr;
    auto* hero = dynamic_cast<TestMarvadiAnim*>(firedBy);
    if (!hero || !hero->IsHero() || !hero->IsMine() || hero->Nid() == NID::NoID()) return nullptr;
    for (kind = 0; kind < ProjectileController::kWordGrenadeKinds; ++kind)
        if (HerosGrenade(*hero, kind) == &prefab) return hero;
    return nullptr;
}

// How far this peer's reading of the owner's clock stands past a moment of
// the owner's word, kept to 0 to the word's latest.
float LateBy(const PID& owner, float moment) {
    const double late = Connect::GetInterpTime(owner) - static_cast<double>(moment);
    if (!std::isfinite(late)) return 0.0f;
    return static_cast<float>(
        std::clamp(late, 0.0, double(ProjectileController::kMaxWordShotLate)));
}

// The run a copy of the owner's shot, made `late` seconds past the owner's
// moment of firing, takes at once to stand where the owner's does. Received
// calls run as the frame begins, so the copy's own step of this frame still
// comes: the run is that step short, and below zero (less than a frame late)
// the copy leaves from that far behind the owner's place.
float CatchUpRun(float late) {
    return late - Projectile::ClampedFrameTime();
}

// Whether a word's moment lies from the call's stamp back to the word's latest.
bool NearItsStamp(float moment) {
    const double stamp = RPCController::LastTimeStamp();
    return moment <= stamp + 1e-3 && moment >= stamp - ProjectileController::kMaxWordShotLate;
}

// Instantiate, set up, launch: the grenade on this peer alone.
Grenade* MakeGrenade(engine::GameObject& prefab, engine::Behaviour* firedBy, float x, float y,
                     float xI, float yI, int playerNum, int seed, float lifeM, const PID& owner) {
    auto& go = engine::Engine::Current().Instantiate(prefab);
    auto* grenade = go.GetComponent<Grenade>();
    if (!grenade) return nullptr;
    grenade->SetupGrenade(seed, playerNum, firedBy);
    grenade->Launch(x, y, xI, yI);
    if (lifeM < 1.0f) grenade->ReduceLife(lifeM);
    grenade->NetworkSetup(owner);
    return grenade;
}

// What every owner's word on a shot is refused for, logged under its name.
using Refuse = std::function<void(const std::string&)>;

// Where the owner's states held here put `unit` at `at` on the owner's clock:
// the place of the one stamped nearest it, within the words' latest of it
// (none without one).
std::optional<engine::Vector2> OwnersPlaceAt(Unit& unit, float at) {
    const std::vector<State>& states = unit.States();
    if (states.empty()) return std::nullopt;
    const std::vector<const engine::PropertyInfo*>& props = unit.Props();
    const auto xy = std::find_if(props.begin(), props.end(),
                                 [](const engine::PropertyInfo* p) { return p->name == "XY"; });
    if (xy == props.end()) return std::nullopt;
    const auto index = static_cast<std::size_t>(xy - props.begin());
    std::optional<engine::Vector2> place;
    float nearest = ProjectileController::kMaxWordShotLate;
    for (const State& s : states) {
        const float off = std::abs(s.timeStamp - at);
        if (index >= s.values.size() || !(off <= nearest)) continue;
        if (const auto* v = std::any_cast<engine::Vector2>(&s.values[index])) {
            place = *v;
            nearest = off;
        }
    }
    return place;
}

// Whether the word on a shot of `unit` lies within the words' bounds: a moment
// near the call's stamp, a speed no shot flies faster than, a place near the
// unit. The copy here shows the unit behind the owner's clock by this peer's
// view of it, so a unit on the move stands elsewhere on the owner as it fires;
// its owner's states held here say where it stood then, and a place near
// either is near the unit.
bool WordShotInBounds(Unit& unit, float firedAt, float x, float y, float xI, float yI,
                      float zOffset, const Refuse& refuse) {
    auto near = [&](float ux, float uy) {
        return std::hypot(x - ux, y - uy) <= ProjectileController::kMaxWordShotReach;
    };
    const char* why = nullptr;
    if (!Finite({firedAt, x, y, xI, yI, zOffset})) {
        why = "not a number";
    } else if (!NearItsStamp(firedAt)) {
        why = "a moment away from its stamp";
    } else if (std::hypot(xI, yI) > ProjectileController::kMaxWordShotSpeed) {
        why = "too fast";
    } else if (!near(unit.x, unit.y)) {
        const std::optional<engine::Vector2> then = OwnersPlaceAt(unit, firedAt);
        if (!then || !near(then->x, then->y)) why = "far from its firer";
    }
    if (why) refuse(why);
    return why == nullptr;
}

// Makes the shot an owner's word tells of, once the word is in bounds: a new
// `count` of the unit's (kept on the shot as `serial`), a shot of the word's
// `kind` made from `prefab`, while it has fewer than the most shots of the
// word in flight here, where the owner's stands by now on this peer's reading
// of its clock. `setUp` gives the shot what the word carries beyond its
// template.
Projectile* TakeWordShot(Unit& unit, engine::GameObject& prefab, const PID& from,
                         std::int64_t count, std::uint32_t serial, std::uint8_t kind, float firedAt,
                         float x, float y, float xI, float yI, float zOffset, int seed,
                         const std::function<void(Projectile&)>& setUp, const Refuse& refuse,
                         engine::Behaviour* firer = nullptr) {
    HeroWords& words = WordsOf(unit);
    if (count <= words.taken) {
        refuse("a shot told before");
        return nullptr;
    }
    std::erase_if(words.inFlight, [](const engine::Ref<Projectile>& p) {
        return !p || p->gameObject().IsDestroyRequested();
    });
    if (static_cast<int>(words.inFlight.size()) >= ProjectileController::kMaxWordShotsInFlight) {
        refuse("too many shots in flight");
        return nullptr;
    }
    words.taken = count;
    // Where the owner's shot stands by now on this peer's reading of its clock.
    const float ahead = CatchUpRun(LateBy(from, firedAt));
    WordOf word{HeroKey(unit), serial,  from.AsByte(),
                kind,          firedAt, firedAt + ahead + Projectile::ClampedFrameTime(),
                false};
    if (firer) word.of = &unit;
    // It fires where the owner's fired, so that what it meets at its spawn
    // point (a wall, a doodad) is what the owner's met there.
    Projectile* shot = MakeShot(prefab, firer ? firer : &unit, x, y, xI, yI, unit.playerNum(),
                                zOffset, seed, word);
    if (!shot) return nullptr;
    if (setUp) setUp(*shot);
    words.inFlight.emplace_back(shot);
    if (const ProjectileController::WordShotWatch& watch = *g_copyWatch) watch(*shot);
    if (ahead > 0.0f) {
        shot->Advance(ahead);
    } else if (!shot->gameObject().IsDestroyRequested()) {
        // Less than a frame late, it then leaves from a little behind the
        // owner's place, along the speed its spawn left it with.
        shot->SetXY(shot->x + shot->xI * ahead, shot->y + shot->yI * ahead);
        shot->SetPosition();
    }
    return shot;
}

// Ends this peer's copy of the shot an owner's word tells ended (its `count`,
// kept on the shot as `serial`), at the owner's place and moment: a count
// taken here whose end was not told, near the call's stamp and near the copy.
void TakeWordShotEnd(Unit& unit, std::int64_t count, std::uint32_t serial, float at, float x,
                     float y, const Refuse& refuse) {
    if (!Finite({at, x, y})) return refuse("not a number");
    if (!NearItsStamp(at)) return refuse("a moment away from its stamp");
    HeroWords& words = WordsOf(unit);
    if (count < 1 || count > words.taken) return refuse("no shot told");
    const std::uint64_t key = HeroKey(unit);
    for (const ShotEnd& e : Ends())
        if (e.hero == key && e.serial == serial) return refuse("a shot ended before");
    Projectile* shot = nullptr;
    for (const engine::Ref<Projectile>& p : words.inFlight)
        if (p && p->wordSerial == serial) shot = p.get();
    if (shot && !shot->gameObject().IsDestroyRequested() &&
        std::hypot(x - shot->x, y - shot->y) >
            ProjectileController::kMaxWordShotSpeed * ProjectileController::kMaxWordShotLate)
        return refuse("far from the shot");
    NoteShotEnd(key, serial, at);
    if (shot) shot->EndFromOwnersWord(x, y);
}

// The owner's word for the unit's next shot of `kind`, fired now. One count
// serves all the unit's words; a unit that changed hands (its owner left)
// counts on past every count its last owner's words may have reached the
// others with.
WordOf NextEnemyWord(Unit& unit, int kind) {
    HeroWords& words = WordsOf(unit);
    if (words.taken >= static_cast<std::int64_t>(words.told))
        words.told = static_cast<std::uint32_t>(words.taken) +
                     static_cast<std::uint32_t>(ProjectileController::kMaxWordShotsInFlight);
    const float now = Connect::Timef();
    return WordOf{HeroKey(unit),
                  shot_words::EnemySerial(++words.told, kind),
                  PID::MyID().AsByte(),
                  0,
                  now,
                  now,
                  true};
}

// Another unit's gunfire in network play (an enemy's: a shot of one of its own
// guns) is its owner's word as a hero's is. The owner makes the shot, numbers
// it (a count per unit, marked as an enemy's with the gun's kind) and tells the
// others at the end of the firing frame; a copy of the unit on another peer
// makes none (null). Its end is told as a hero's shot's is.
Projectile* SpawnEnemyShot(TestMarvadiAnim& unit, int kind, float x, float y, float xI, float yI,
                           int playerNum, float zOffset, std::optional<int> seed) {
    if (!unit.IsMine()) return nullptr;
    Projectile* gun = GunOfKind(unit, kind);
    if (!gun) return nullptr;
    Projectile* shot = MakeShot(gun->gameObject(), &unit, x, y, xI, yI, playerNum, zOffset, seed,
                                NextEnemyWord(unit, kind));
    if (shot && shot->wordToSend) shot->Invoke("SendShotWord", 0.0f);
    return shot;
}

// Remote call from the unit's owner alone: the marked count (its gun's kind in
// it), the moment on the owner's clock, the place, speed, depth and seed the
// shot left with; its damage and life are its gun's. One call a shot, as a
// hero's. Each other peer makes the shot as it makes a hero's. Refused (and
// logged): a hero, a unit of this peer's, a count without the enemy's mark or
// of a gun the unit does not carry, and what a hero's shot is refused for.
void EnemyShotFromOwnerRPC(TestMarvadiAnim* unit, int serial, float firedAt, float x, float y,
                           float xI, float yI, float zOffset, int seed) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "an enemy's shot", why);
    };
    if (!unit || unit->IsHero() || unit->IsMine()) return refuse("no unit of another peer's");
    const auto kept = static_cast<std::uint32_t>(serial);
    Projectile* gun = serial > 0 && shot_words::IsEnemys(kept)
                          ? GunOfKind(*unit, shot_words::KindOf(kept))
                          : nullptr;
    if (!gun) return refuse("a gun the unit does not carry");
    if (!WordShotInBounds(*unit, firedAt, x, y, xI, yI, zOffset, refuse)) return;
    TakeWordShot(*unit, gun->gameObject(), from, shot_words::CountOf(kept), kept, 0, firedAt, x, y,
                 xI, yI, zOffset, seed, {}, refuse);
}

// The owner's word on an enemy's weapon other than its guns, at the end of
// the firing frame: as its gunfire's, and the aim the shot has by then (a
// seeking rocket's target point or followed player; none for any other).
void SendEnemyWeaponWord(Projectile& shot, TestMarvadiAnim& unit) {
    float aimX = 0.0f, aimY = 0.0f;
    int aimPlayer = ProjectileController::kNoAim;
    if (auto* seeking = dynamic_cast<RocketSeeking*>(&shot); seeking && seeking->hasTarget) {
        aimX = seeking->targetX;
        aimY = seeking->targetY;
        aimPlayer = seeking->targettingPlayerNum;
    }
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("EnemyWeaponShotFromOwnerRPC"),
                    false, &unit, static_cast<int>(shot.wordSerial), shot.firedAt, shot.wordFiredX,
                    shot.wordFiredY, shot.wordFiredXI, shot.wordFiredYI, shot.zOffset, shot.seed,
                    aimX, aimY, aimPlayer);
}

// Remote call from the unit's owner alone: where and when its shot (the
// marked count) ended, taken and refused as a hero's shot's end is.
void EnemyShotEndFromOwnerRPC(TestMarvadiAnim* unit, int serial, float at, float x, float y) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "an enemy's shot's end", why);
    };
    if (!unit || unit->IsHero() || unit->IsMine()) return refuse("no unit of another peer's");
    const auto kept = static_cast<std::uint32_t>(serial);
    if (serial <= 0 || !shot_words::IsEnemys(kept)) return refuse("no shot told");
    TakeWordShotEnd(*unit, shot_words::CountOf(kept), kept, at, x, y, refuse);
}
}  // namespace

// ---- a vehicle's guns of its owner's word ----
namespace {
// The guns a vehicle's word can name, in the order every peer's copy of it
// holds them (its kind is its place here): the shot of each weapon mounted on
// it, a massive gun's two bullets, a helicopter's two bombs. Each comes with
// the unit that fires it (the weapon, or the vehicle itself).
struct VehicleGun {
    engine::GameObject* prefab = nullptr;
    engine::Behaviour* firer = nullptr;
};
std::vector<VehicleGun> VehicleGuns(Unit& vehicle) {
    std::vector<VehicleGun> guns;
    engine::Engine& e = engine::Engine::Current();
    auto add = [&](const std::string& name, engine::Behaviour* firer) {
        if (!name.empty()) guns.push_back({e.FindTemplate(name), firer});
    };
    if (auto* kopter = dynamic_cast<Mookopter*>(&vehicle)) {
        add(kopter->bombProjectile, kopter);
        add(kopter->bombProjectileBackground, kopter);
    }
    for (TankWeapon* weapon : vehicle.gameObject().GetComponentsInChildren<TankWeapon>(true)) {
        if (auto* massive = dynamic_cast<TankMassiveGun*>(weapon)) {
            add(massive->bigBullet, weapon);
            add(massive->bigBulletBackground, weapon);
        }
        guns.push_back({weapon->ShotPrefab(), weapon});
    }
    if (guns.size() > static_cast<std::size_t>(shot_words::kEnemyWeaponKinds))
        guns.resize(static_cast<std::size_t>(shot_words::kEnemyWeaponKinds));
    return guns;
}

// A vehicle whose gun fires `prefab` by its owner's word (in network play, a
// vehicle with a network id), and the gun's kind; none for any other shot.
Unit* VehicleWordOf(Unit* vehicle, const engine::GameObject& prefab, int& kind) {
    if (Connect::IsOffline() || !vehicle || vehicle->Nid() == NID::NoID()) return nullptr;
    const std::vector<VehicleGun> guns = VehicleGuns(*vehicle);
    for (kind = 0; kind < static_cast<int>(guns.size()); ++kind)
        if (guns[static_cast<std::size_t>(kind)].prefab == &prefab) return vehicle;
    return nullptr;
}

// The vehicle whose word a shot is: a unit other than a character.
Unit* WordVehicle(const Projectile& shot) {
    auto* unit = dynamic_cast<Unit*>(shot.wordFirer.get());
    return unit && !dynamic_cast<TestMarvadiAnim*>(unit) ? unit : nullptr;
}

// What a vehicle's word is refused for, logged under `what`.
Refuse VehicleWordRefusal(const PID& from, const char* what) {
    return [from, what](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, what, why);
    };
}

// Whether a vehicle's word names a vehicle another peer owns here.
bool IsAnothersVehicle(Unit* vehicle, const Refuse& refuse) {
    if (vehicle && !dynamic_cast<TestMarvadiAnim*>(vehicle) && !vehicle->IsMine()) return true;
    refuse("no vehicle of another peer's");
    return false;
}

void SendVehicleShotWord(Projectile& shot, Unit& vehicle) {
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("VehicleShotFromOwnerRPC"), false,
                    &vehicle, static_cast<int>(shot.wordSerial), shot.firedAt, shot.wordFiredX,
                    shot.wordFiredY, shot.wordFiredXI, shot.wordFiredYI, shot.zOffset, shot.seed);
}
}  // namespace

Projectile* ProjectileController::SpawnVehicleShot(Unit* vehicle, engine::GameObject& prefab,
                                                   engine::Behaviour* firedBy, float x, float y,
                                                   float xI, float yI, int playerNum,
                                                   float zOffset) {
    int kind = 0;
    Unit* owner = VehicleWordOf(vehicle, prefab, kind);
    if (!owner) return MakeShot(prefab, firedBy, x, y, xI, yI, playerNum, zOffset, std::nullopt);
    // A copy of the vehicle fires nothing: its owner's word makes the shot.
    if (!owner->IsMine()) return nullptr;
    WordOf word = NextEnemyWord(*owner, kind);
    word.of = owner;
    // The owner's own draw, told with the shot.
    const int seed = NonDeterministicRandom::Range(-10000, 10000);
    Projectile* shot = MakeShot(prefab, firedBy, x, y, xI, yI, playerNum, zOffset, seed, word);
    if (shot && shot->wordToSend) shot->Invoke("SendShotWord", 0.0f);
    return shot;
}

void ProjectileController::VehicleShotFromOwnerRPC(Unit* vehicle, int serial, float firedAt,
                                                   float x, float y, float xI, float yI,
                                                   float zOffset, int seed) {
    const PID from = RPCController::LastSender();
    const Refuse refuse = VehicleWordRefusal(from, "a vehicle's shot");
    if (!IsAnothersVehicle(vehicle, refuse)) return;
    const auto kept = static_cast<std::uint32_t>(serial);
    const std::vector<VehicleGun> guns = VehicleGuns(*vehicle);
    const int kind = shot_words::KindOf(kept);
    if (serial <= 0 || !shot_words::IsEnemys(kept) || kind >= static_cast<int>(guns.size()) ||
        !guns[static_cast<std::size_t>(kind)].prefab)
        return refuse("a gun the vehicle does not carry");
    if (!WordShotInBounds(*vehicle, firedAt, x, y, xI, yI, zOffset, refuse)) return;
    const VehicleGun& gun = guns[static_cast<std::size_t>(kind)];
    TakeWordShot(*vehicle, *gun.prefab, from, shot_words::CountOf(kept), kept, 0, firedAt, x, y, xI,
                 yI, zOffset, seed, {}, refuse, gun.firer);
}

void ProjectileController::VehicleShotEndFromOwnerRPC(Unit* vehicle, int serial, float at, float x,
                                                      float y) {
    const Refuse refuse = VehicleWordRefusal(RPCController::LastSender(), "a vehicle's shot's end");
    if (!IsAnothersVehicle(vehicle, refuse)) return;
    const auto kept = static_cast<std::uint32_t>(serial);
    if (serial <= 0 || !shot_words::IsEnemys(kept)) return refuse("no shot told");
    TakeWordShotEnd(*vehicle, shot_words::CountOf(kept), kept, at, x, y, refuse);
}

ProjectileController* ProjectileController::instance() {
    auto& kept = Kept();
    if (!kept) kept = engine::Engine::Current().FindObjectOfType<ProjectileController>();
    return kept.get();
}

void ProjectileController::Awake() {
    Math::SetupLookupTables();
    level_clock::MarkLevelLoaded();
    // The pocketed specials' grenades, where the game has them: the airstrike
    // marker and the alien lure's pheromone grenade.
    engine::Engine& e = gameObject().engine();
    if (!airstrikeGrenade && e.HasTemplate(airstrike_grenade::kTemplate))
        airstrikeGrenade = &e.Template(airstrike_grenade::kTemplate);
    if (!mechDropGrenade && e.HasTemplate(airstrike_grenade::kMechDropTemplate))
        mechDropGrenade = &e.Template(airstrike_grenade::kMechDropTemplate);
    if (!alienPheromoneGrenade && e.HasTemplate(projectile_templates::kAlienPheromoneGrenade))
        alienPheromoneGrenade = &e.Template(projectile_templates::kAlienPheromoneGrenade);
}

namespace level_clock {

namespace {
// The engine time its level's controller woke, one per engine; none, no level.
engine::EngineLocal<std::optional<double>> g_loadedAt;
}  // namespace

void MarkLevelLoaded() {
    g_loadedAt.get() = engine::Time::time();
}

float SecondsSinceLevelLoad() {
    const std::optional<double>& at = g_loadedAt.get();
    if (!at || !ProjectileController::instance()) return 1.0e6f;
    return static_cast<float>(engine::Time::time() - *at);
}

}  // namespace level_clock

void ProjectileController::RegisterReturnZone(ProjectileReturnZone* zone) {
    if (auto* c = instance()) c->returnZones.emplace_back(zone);
}

void ProjectileController::RemoveReturnZone(ProjectileReturnZone* zone) {
    auto* c = instance();
    if (!c) return;
    std::erase_if(c->returnZones, [zone](const auto& z) { return z.get() == zone; });
}

bool ProjectileController::CheckReturnZone(float x, float y, int& playerNum,
                                           ProjectileReturnZone*& returnZone,
                                           engine::Behaviour*& zoneFiredBy) {
    auto* c = instance();
    if (!c) return false;
    for (const auto& ref : c->returnZones) {
        ProjectileReturnZone* z = ref.get();
        if (!z || z->playerNum == playerNum) continue;
        if (std::abs(z->x - x) >= z->radius || std::abs(z->y - y) >= z->radius) continue;
        playerNum = z->playerNum;
        if (z->firedBy) zoneFiredBy = z->firedBy.get();
        returnZone = z;
        return true;
    }
    return false;
}

engine::GameObject* ProjectileController::GetAirstrikeGrenadePrefab() {
    auto* c = instance();
    return c ? c->airstrikeGrenade.get() : nullptr;
}
engine::GameObject* ProjectileController::GetMechDropGrenadePrefab() {
    auto* c = instance();
    return c ? c->mechDropGrenade.get() : nullptr;
}
engine::GameObject* ProjectileController::GetAlienPheromoneGrenadePrefab() {
    auto* c = instance();
    return c ? c->alienPheromoneGrenade.get() : nullptr;
}

Projectile* ProjectileController::SpawnProjectileLocally(engine::GameObject& prefab,
                                                         engine::Behaviour* firedBy, float x,
                                                         float y, float xI, float yI, int playerNum,
                                                         float zOffset, std::optional<int> seed) {
    int kind = 0;
    TestMarvadiAnim* hero = WordHero(firedBy, prefab, kind);
    // Another peer's hero fires nothing from its copy: its owner's word makes it.
    if (hero && !hero->IsMine()) return nullptr;
    if (!hero) {
        int kind = 0;
        if (TestMarvadiAnim* unit = EnemyWordUnit(firedBy, prefab, kind))
            return SpawnEnemyShot(*unit, kind, x, y, xI, yI, playerNum, zOffset, seed);
        return MakeShot(prefab, firedBy, x, y, xI, yI, playerNum, zOffset, seed);
    }
    // The word leaves at the end of the firing frame, so that it carries what
    // the firing made of the shot (or as the shot ends, when that comes first:
    // a shot fired into a wall ends in Fire itself).
    const float now = Connect::Timef();
    const WordOf word{HeroKey(*hero),
                      ++WordsOf(*hero).told,
                      PID::MyID().AsByte(),
                      static_cast<std::uint8_t>(kind),
                      now,
                      now,
                      true};
    Projectile* shot = MakeShot(prefab, firedBy, x, y, xI, yI, playerNum, zOffset, seed, word);
    if (shot && shot->wordToSend) shot->Invoke("SendShotWord", 0.0f);
    return shot;
}

void ProjectileController::SendShotWord(Projectile& shot) {
    if (Unit* vehicle = WordVehicle(shot)) {
        if (vehicle->IsMine() && shot.wordHero == HeroKey(*vehicle))
            SendVehicleShotWord(shot, *vehicle);
        return;
    }
    auto* hero = dynamic_cast<TestMarvadiAnim*>(shot.wordFirer.get());
    if (!hero || !hero->IsMine() || shot.wordHero != HeroKey(*hero)) return;
    if (shot_words::IsEnemys(shot.wordSerial) &&
        shot_words::KindOf(shot.wordSerial) >= shot_words::kEnemyGunKinds)
        return SendEnemyWeaponWord(shot, *hero);
    if (shot_words::IsEnemys(shot.wordSerial)) {
        // An enemy's word: the marked count says the gun; its damage and life
        // are the gun's.
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("EnemyShotFromOwnerRPC"), false,
                        hero, static_cast<int>(shot.wordSerial), shot.firedAt, shot.wordFiredX,
                        shot.wordFiredY, shot.wordFiredXI, shot.wordFiredYI, shot.zOffset,
                        shot.seed);
        return;
    }
    // The place and speed the shot left with: what Fire was given.
    Networking::RPC(
        PID::TargetOthers(), RpcSignature::Static<ProjectileController>("ShotFromOwnerRPC"), false,
        hero, static_cast<int>(shot.wordKind), static_cast<int>(shot.wordSerial), shot.firedAt,
        shot.wordFiredX, shot.wordFiredY, shot.wordFiredXI, shot.wordFiredYI, shot.zOffset,
        shot.seed, shot.damage, shot.damageInternal, shot.fullDamage, shot.life, shot.fullLife);
}

Projectile* ProjectileController::SpawnEnemyWeaponShot(TestMarvadiAnim& unit, int kind,
                                                       engine::GameObject& prefab, float x, float y,
                                                       float xI, float yI,
                                                       std::optional<int> seed) {
    if (Connect::IsOffline() || unit.IsHero() || unit.Nid() == NID::NoID() || !unit.IsMine())
        return nullptr;
    if (WeaponOfKind(unit, kind) != &prefab) return nullptr;
    // The owner's own draw, as the weapon's shot made over the network drew
    // it, unless the unit drew one.
    if (!seed) seed = NonDeterministicRandom::Range(-10000, 10000);
    Projectile* shot = MakeShot(prefab, &unit, x, y, xI, yI, unit.playerNum(), 0.0f, seed,
                                NextEnemyWord(unit, kind));
    if (shot && shot->wordToSend) shot->Invoke("SendShotWord", 0.0f);
    return shot;
}

void ProjectileController::EnemyWeaponShotFromOwnerRPC(TestMarvadiAnim* unit, int serial,
                                                       float firedAt, float x, float y, float xI,
                                                       float yI, float zOffset, int seed,
                                                       float aimX, float aimY, int aimPlayer) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "an enemy's weapon's shot", why);
    };
    if (!unit || unit->IsHero() || unit->IsMine()) return refuse("no unit of another peer's");
    const auto kept = static_cast<std::uint32_t>(serial);
    engine::GameObject* weapon = serial > 0 && shot_words::IsEnemys(kept)
                                     ? WeaponOfKind(*unit, shot_words::KindOf(kept))
                                     : nullptr;
    if (!weapon) return refuse("a weapon the unit does not carry");
    if (!WordShotInBounds(*unit, firedAt, x, y, xI, yI, zOffset, refuse)) return;
    if (aimPlayer < kNoAim || aimPlayer >= PlayerInventory::kPlayers)
        return refuse("an aim at no player");
    if (!Finite({aimX, aimY})) return refuse("not a number");
    if (aimPlayer != kNoAim && std::hypot(aimX - unit->x, aimY - unit->y) > kMaxWordAimReach)
        return refuse("an aim far from its firer");
    TakeWordShot(
        *unit, *weapon, from, shot_words::CountOf(kept), kept, 0, firedAt, x, y, xI, yI, zOffset,
        seed,
        [&](Projectile& shot) {
            if (aimPlayer != kNoAim) shot.Target(aimX, aimY, aimPlayer);
        },
        refuse);
}

void ProjectileController::ShotFromOwnerRPC(TestMarvadiAnim* hero, int kind, int serial,
                                            float firedAt, float x, float y, float xI, float yI,
                                            float zOffset, int seed, int damage, int damageInternal,
                                            int fullDamage, float life, float fullLife) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's shot", why);
    };
    if (!hero || !hero->IsHero() || hero->IsMine()) return refuse("no hero of another peer's");
    engine::GameObject* prefab = HerosShot(*hero, kind);
    if (!prefab) return refuse("a shot the hero does not fire");
    if (!WordShotInBounds(*hero, firedAt, x, y, xI, yI, zOffset, refuse)) return;
    if (!Finite({life, fullLife})) return refuse("not a number");
    auto inRange = [](int v) { return v >= 0 && v <= 1000; };
    if (!inRange(damage) || !inRange(damageInternal) || !inRange(fullDamage))
        return refuse("damage out of range");
    if (life <= 0.0f || life > 10.0f || fullLife <= 0.0f || fullLife > 10.0f)
        return refuse("life out of range");
    TakeWordShot(
        *hero, *prefab, from, serial, static_cast<std::uint32_t>(serial),
        static_cast<std::uint8_t>(kind), firedAt, x, y, xI, yI, zOffset, seed,
        [&](Projectile& shot) {
            shot.damage = damage;
            shot.damageInternal = damageInternal;
            shot.fullDamage = fullDamage;
            shot.life = life;
            shot.fullLife = fullLife;
        },
        refuse);
}

void ProjectileController::SendShotEnd(Projectile& shot) {
    const float at = Connect::Timef();
    NoteShotEnd(shot.wordHero, shot.wordSerial, at);
    if (Unit* vehicle = WordVehicle(shot)) {
        if (!vehicle->IsMine() || shot.wordHero != HeroKey(*vehicle)) return;
        if (shot.wordToSend) shot.SendShotWord();
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("VehicleShotEndFromOwnerRPC"),
                        false, vehicle, static_cast<int>(shot.wordSerial), at, shot.x, shot.y);
        return;
    }
    auto* hero = dynamic_cast<TestMarvadiAnim*>(shot.wordFirer.get());
    if (!hero || !hero->IsMine() || shot.wordHero != HeroKey(*hero)) return;
    // The shot itself is told first, when it ends in the frame it was fired in.
    if (shot.wordToSend) shot.SendShotWord();
    const char* call =
        shot_words::IsEnemys(shot.wordSerial) ? "EnemyShotEndFromOwnerRPC" : "ShotEndFromOwnerRPC";
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<ProjectileController>(call), false,
                    hero, static_cast<int>(shot.wordSerial), at, shot.x, shot.y);
}

void ProjectileController::ShotEndFromOwnerRPC(TestMarvadiAnim* hero, int serial, float at, float x,
                                               float y) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's shot's end", why);
    };
    if (!hero || !hero->IsHero() || hero->IsMine()) return refuse("no hero of another peer's");
    TakeWordShotEnd(*hero, serial, static_cast<std::uint32_t>(serial), at, x, y, refuse);
}

void ProjectileController::WatchWordShotCopies(WordShotWatch watch) {
    *g_copyWatch = std::move(watch);
}

std::optional<float> ProjectileController::WordShotEnd(std::uint64_t hero, std::uint32_t serial) {
    const std::deque<ShotEnd>& ends = Ends();
    for (auto e = ends.rbegin(); e != ends.rend(); ++e)
        if (e->hero == hero && e->serial == serial) return e->at;
    return std::nullopt;
}

Projectile* ProjectileController::SpawnProjectileOverNetwork(
    engine::GameObject& prefab, engine::Behaviour* firedBy, float x, float y, float xI, float yI,
    bool synced, int playerNum, bool addTemporaryPlayerTarget, bool executeImmediately,
    float zOffset) {
    // The seed only has to be the same on every peer, which SetSeed sees to.
    const int seed = NonDeterministicRandom::Range(-10000, 10000);
    engine::GameObject* go = Networking::Instantiate(
        prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, executeImmediately);
    if (!go) return nullptr;
    auto* shot = go->GetComponent<Projectile>();
    if (!shot) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*shot, "Fire"), executeImmediately, x, y, xI, yI,
                    zOffset, playerNum, firedBy);
    Networking::RPC(PID::TargetAll(), RpcSignature(*shot, "SetSeed"), executeImmediately, seed);
    if (synced) shot->EnableSyncing(true, executeImmediately);
    if (addTemporaryPlayerTarget)
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<HeroController>("AddTemporaryPlayerTarget"),
                        executeImmediately, playerNum, shot);
    return shot;
}

void ProjectileController::ArrivalCatchUp::Take() {
    late_ = 0.0f;
    const PID owner = RPCController::LastSender();
    if (Connect::IsOffline() || !owner.present() || owner == PID::MyID() ||
        !RPCController::LastRanOnArrival())
        return;
    const float now = PingController::GetLocalTime(owner);
    if (!(now > 0.0f)) return;  // no reading of the owner's clock yet
    const double late = static_cast<double>(now) - RPCController::LastTimeStamp();
    if (std::isfinite(late) && late > 0.0 && late <= kMaxWordShotLate)
        late_ = static_cast<float>(late);
}

void ProjectileController::ArrivalCatchUp::Run(Projectile& shot) {
    const float late = std::exchange(late_, 0.0f);
    // A shot of an owner's word makes its own lateness up as it is made.
    if (late <= 0.0f || shot.Syncronize() || shot.IsMine() || shot.wordHero != 0) return;
    float run = CatchUpRun(late);
    if (run <= 0.0f) {
        shot.SetXY(shot.x + shot.xI * run, shot.y + shot.yI * run);
        shot.SetPosition();
        return;
    }
    // A frame at a time, as the owner's flew: a shell's braking and fall go by
    // the length of its steps, and steps of two frames left a copy a unit off
    // the owner's within a second.
    const float frame = Projectile::ClampedFrameTime();
    while (run > 1e-4f && !shot.gameObject().IsDestroyRequested()) {
        const float step = frame > 0.0f ? std::min(run, frame) : run;
        shot.Advance(step);
        run -= step;
    }
}

// ---- an enemy's grenades of its owner's word ----
namespace {
// A unit's own grenade template of `kind` (ProjectileController::EnemyGrenadeKind),
// none that it does not throw.
engine::GameObject* EnemysGrenade(TestMarvadiAnim& unit, int kind) {
    using Kind = ProjectileController::EnemyGrenadeKind;
    switch (static_cast<Kind>(kind)) {
        case Kind::Special:
            return unit.specialGrenade.get();
        case Kind::LongFuse:
            if (auto* grenadier = dynamic_cast<MookGrenadier*>(&unit))
                return grenadier->longFuseGrenade.get();
            return nullptr;
    }
    return nullptr;
}

// The unit other than a hero that throws its own grenade `prefab` by its
// owner's word (in network play, from its owner's peer); none for every other.
TestMarvadiAnim* EnemyGrenadeWordUnit(engine::Behaviour* firedBy, const engine::GameObject& prefab,
                                      int& kind) {
    if (Connect::IsOffline()) return nullptr;
    auto* unit = dynamic_cast<TestMarvadiAnim*>(firedBy);
    if (!unit || unit->IsHero() || !unit->IsMine() || unit->Nid() == NID::NoID()) return nullptr;
    for (kind = 0; kind < ProjectileController::kEnemyGrenadeKinds; ++kind)
        if (EnemysGrenade(*unit, kind) == &prefab) return unit;
    return nullptr;
}

// This peer's copy of the owner's grenade `serial` thrown at `firedAt`, made
// where the owner's stands by now on this peer's reading of its clock, on the
// owner's own frames: the grenade flies the owner's steps one by one, so every
// copy holds the owner's very places. The call runs as the frame begins,
// before the grenade's own step of this frame; it takes as many steps more as
// whole frames of the owner's have passed since the moment, and one step less
// than that when none has (it stands at the owner's place this frame, less
// than a frame behind the reading).
// The thrower is the unit named by `key`, none when it has gone here already
// (playing as `playerNum`).
void CopyOwnersGrenade(engine::GameObject& prefab, TestMarvadiAnim* thrower, std::uint64_t key,
                       int playerNum, const PID& from, int serial, float firedAt, float x, float y,
                       float xI, float yI, int seed, float lifeM, HeroGrenadeWords& words) {
    words.taken = serial;
    const float frame = Grenade::FrameStep();
    const int passed =
        frame > 0.0f ? static_cast<int>(std::floor(LateBy(from, firedAt) / frame + 1e-3f)) : 0;
    Grenade* grenade = MakeGrenade(prefab, thrower, x, y, xI, yI, playerNum, seed, lifeM, from);
    if (!grenade) return;
    grenade->catchUpSteps = passed - 1;
    grenade->madeFor = firedAt + static_cast<float>(passed) * frame;
    grenade->wordHero = key;
    grenade->wordSerial = static_cast<std::uint32_t>(serial) | kGrenadeSerialMark;
    grenade->wordOwner = from.AsByte();
    grenade->firedAt = firedAt;
    grenade->BecomeWordCopy();
    words.inFlight.emplace_back(grenade);
}

// The owner's throw: the grenade made here, counted (a unit that changed hands
// counts on past what its last owner's words may have reached the others
// with) and told to the others at once.
Grenade* ThrowEnemyGrenade(TestMarvadiAnim& unit, int kind, engine::GameObject& prefab, float x,
                           float y, float xI, float yI, int playerNum, int seed, float lifeM) {
    Grenade* grenade =
        MakeGrenade(prefab, &unit, x, y, xI, yI, playerNum, seed, lifeM, PID::MyID());
    if (!grenade) return nullptr;
    grenade->wordHero = HeroKey(unit);
    HeroGrenadeWords& words = GrenadeWords()[grenade->wordHero];
    if (words.taken >= static_cast<std::int64_t>(words.told))
        words.told = static_cast<std::uint32_t>(words.taken) +
                     static_cast<std::uint32_t>(ProjectileController::kMaxWordGrenadesInFlight);
    grenade->wordSerial = ++words.told | kGrenadeSerialMark;
    grenade->wordOwner = PID::MyID().AsByte();
    grenade->firedAt = grenade->madeFor = Connect::Timef();
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("EnemyGrenadeFromOwnerRPC"), false,
                    &unit, kind, static_cast<int>(grenade->wordSerial & ~kGrenadeSerialMark),
                    grenade->firedAt, x, y, xI, yI, seed, lifeM, unit.Nid());
    return grenade;
}

// A copy of another peer's thrower that went here, kept a while for the word
// of a grenade it dropped as it went.
struct GoneThrower {
    std::uint64_t key = 0;
    float x = 0.0f, y = 0.0f;
    int playerNum = -1;
    PID owner;  // the peer that owned the copy as it went
    engine::Ref<engine::GameObject> grenades[ProjectileController::kEnemyGrenadeKinds];
    float goneAt = 0.0f;  // this peer's clock
};
std::deque<GoneThrower>& GoneThrowers() {
    static engine::EngineLocal<std::deque<GoneThrower>> gone;  // each world its own
    return gone.get();
}

// The thrower `id` that went here lately.
const GoneThrower* GoneThrowerOf(const NID& id) {
    auto& gone = GoneThrowers();
    const float now = Connect::Timef();
    std::erase_if(gone, [&](const GoneThrower& g) {
        return now - g.goneAt > ProjectileController::kGoneThrowerKept || now < g.goneAt;
    });
    if (id == NID::NoID()) return nullptr;
    const std::uint64_t key = Registry::KeyOf(id);
    const auto at = std::find_if(gone.rbegin(), gone.rend(),
                                 [&](const GoneThrower& g) { return g.key == key; });
    return at == gone.rend() ? nullptr : &*at;
}
}  // namespace

void ProjectileController::NoteThrowerGone(TestMarvadiAnim& unit) {
    if (Connect::IsOffline() || unit.IsHero() || unit.IsMine() || unit.Nid() == NID::NoID()) return;
    GoneThrower g;
    g.key = HeroKey(unit);
    g.x = unit.x;
    g.y = unit.y;
    g.playerNum = unit.playerNum();
    g.owner = unit.Owner();
    for (int kind = 0; kind < kEnemyGrenadeKinds; ++kind)
        g.grenades[kind] = EnemysGrenade(unit, kind);
    g.goneAt = Connect::Timef();
    auto& gone = GoneThrowers();
    gone.push_back(std::move(g));
    while (gone.size() > kMostGoneThrowers) gone.pop_front();
}

void ProjectileController::EnemyGrenadeFromOwnerRPC(TestMarvadiAnim* unit, int kind, int serial,
                                                    float firedAt, float x, float y, float xI,
                                                    float yI, int seed, float lifeM, NID thrower) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "an enemy's grenade", why);
    };
    // A unit here is the thrower; one gone here is known by its id alone.
    const GoneThrower* gone = unit ? nullptr : GoneThrowerOf(thrower);
    if (unit ? unit->IsHero() || unit->IsMine() : !gone) return refuse("no unit of another peer's");
    // Only the unit's owner tells of its grenades: for one gone here, the peer
    // that owned this peer's copy as it went (the host, for the host's units).
    const bool owners =
        unit ? Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, unit)
             : from.present() && (gone->owner == PID::TargetServer()
                                      ? Connect::HostID().present() && from == Connect::HostID()
                                      : from == gone->owner);
    if (!owners) return refuse("not the unit's owner");
    engine::GameObject* prefab =
        unit ? EnemysGrenade(*unit, kind)
             : (kind >= 0 && kind < kEnemyGrenadeKinds ? gone->grenades[kind].get() : nullptr);
    if (!prefab) return refuse("a grenade the unit does not throw");
    if (!Finite({firedAt, x, y, xI, yI, lifeM})) return refuse("not a number");
    if (!NearItsStamp(firedAt)) return refuse("a moment away from its stamp");
    if (std::hypot(xI, yI) > kMaxWordGrenadeSpeed) return refuse("too fast");
    const float fromX = unit ? unit->x : gone->x, fromY = unit ? unit->y : gone->y;
    if (std::hypot(x - fromX, y - fromY) > kMaxWordShotReach) return refuse("far from its thrower");
    if (lifeM < 0.0f || lifeM > 1.0f) return refuse("a fuse out of range");
    const std::uint64_t key = unit ? HeroKey(*unit) : gone->key;
    HeroGrenadeWords& words = GrenadeWords()[key];
    if (serial <= words.taken) return refuse("a grenade told before");
    std::erase_if(words.inFlight, [](const engine::Ref<Grenade>& g) {
        return !g || g->isDead || g->gameObject().IsDestroyRequested();
    });
    if (static_cast<int>(words.inFlight.size()) >= kMaxWordGrenadesInFlight)
        return refuse("too many grenades in flight");
    // On the owner's frames, as a hero's grenade of the word.
    CopyOwnersGrenade(*prefab, unit, key, unit ? unit->playerNum() : gone->playerNum, from, serial,
                      firedAt, x, y, xI, yI, seed, lifeM, words);
}
// ---- end of an enemy's grenades ----

Grenade* ProjectileController::SpawnGrenadeOverNetwork(engine::GameObject& prefab,
                                                       engine::Behaviour* firedBy, float x, float y,
                                                       float, float, float xI, float yI,
                                                       int playerNum, float lifeM) {
    const int seed = NonDeterministicRandom::Range(0, 10000);
    int kind = 0;
    if (TestMarvadiAnim* unit = EnemyGrenadeWordUnit(firedBy, prefab, kind))
        return ThrowEnemyGrenade(*unit, kind, prefab, x, y, xI, yI, playerNum, seed, lifeM);
    if (TestMarvadiAnim* hero = GrenadeWordHero(firedBy, prefab, kind)) {
        Grenade* grenade =
            MakeGrenade(prefab, hero, x, y, xI, yI, playerNum, seed, lifeM, PID::MyID());
        if (!grenade) return nullptr;
        grenade->wordHero = HeroKey(*hero);
        grenade->wordSerial = ++GrenadeWords()[grenade->wordHero].told | kGrenadeSerialMark;
        grenade->wordOwner = PID::MyID().AsByte();
        grenade->firedAt = grenade->madeFor = Connect::Timef();
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("GrenadeFromOwnerRPC"), false,
                        hero, kind, static_cast<int>(grenade->wordSerial & ~kGrenadeSerialMark),
                        grenade->firedAt, x, y, xI, yI, seed, lifeM);
        return grenade;
    }
    engine::GameObject* go =
        Networking::Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    if (!go) return nullptr;
    auto* grenade = go->GetComponent<Grenade>();
    if (!grenade) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "SetupGrenade"), false, seed,
                    playerNum, firedBy);
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "Launch"), false, x, y, xI, yI);
    if (lifeM < 1.0f)
        Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "ReduceLife"), false, lifeM);
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "NetworkSetup"), false, PID::MyID());
    return grenade;
}

void ProjectileController::GrenadeFromOwnerRPC(TestMarvadiAnim* hero, int kind, int serial,
                                               float firedAt, float x, float y, float xI, float yI,
                                               int seed, float lifeM) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's grenade", why);
    };
    if (!hero || !hero->IsHero() || hero->IsMine()) return refuse("no hero of another peer's");
    engine::GameObject* prefab = HerosGrenade(*hero, kind);
    if (!prefab) return refuse("a grenade the hero does not throw");
    if (!Finite({firedAt, x, y, xI, yI, lifeM})) return refuse("not a number");
    if (!NearItsStamp(firedAt)) return refuse("a moment away from its stamp");
    if (std::hypot(xI, yI) > kMaxWordGrenadeSpeed) return refuse("too fast");
    HeroGrenadeWords& words = GrenadeWords()[HeroKey(*hero)];
    if (kind == static_cast<int>(WordGrenadeKind::MolotovFlame)) {
        // A molotov's flames leave where it shatters, wherever it was thrown:
        // near the hero's molotov of the word here, which shatters in this
        // frame (its step comes after the calls of the frame's start).
        const bool nearItsMolotov =
            std::any_of(words.inFlight.begin(), words.inFlight.end(), [&](const auto& g) {
                return g && dynamic_cast<GrenadeMolotov*>(g.get()) &&
                       std::hypot(x - g->x, y - g->y) <= kMaxWordShotReach;
            });
        if (!nearItsMolotov) return refuse("far from the hero's molotov");
    } else if (std::hypot(x - hero->x, y - hero->y) > kMaxWordShotReach) {
        return refuse("far from the hero");
    }
    // A launcher's grenade cooked through leaves with no fuse at all.
    if (lifeM < 0.0f || lifeM > 1.0f) return refuse("a fuse out of range");
    if (serial <= words.taken) return refuse("a grenade told before");
    std::erase_if(words.inFlight, [](const engine::Ref<Grenade>& g) {
        return !g || g->isDead || g->gameObject().IsDestroyRequested();
    });
    // A cluster's small grenades come with it and are not counted.
    if (std::count_if(words.inFlight.begin(), words.inFlight.end(),
                      [](const auto& g) { return !IsBomblet(*g); }) >= kMaxWordGrenadesInFlight)
        return refuse("too many grenades in flight");
    CopyOwnersGrenade(*prefab, hero, HeroKey(*hero), hero->playerNum(), from, serial, firedAt, x, y,
                      xI, yI, seed, lifeM, words);
}

void ProjectileController::SendGrenadeTurn(Grenade& grenade, bool ends) {
    auto* hero = dynamic_cast<TestMarvadiAnim*>(grenade.firedBy.get());
    if (grenade.wordHero == 0 || grenade.wordCopy || !hero || !hero->IsMine() ||
        grenade.wordHero != HeroKey(*hero))
        return;
    Networking::RPC(
        PID::TargetOthers(), RpcSignature::Static<ProjectileController>("GrenadeTurnFromOwnerRPC"),
        false, hero, static_cast<int>(grenade.wordSerial & ~kGrenadeSerialMark), grenade.wordSteps,
        grenade.x, grenade.y, grenade.xI, grenade.yI, grenade.r, grenade.rI, grenade.life, ends);
}

// ---- a hero's grenade's turns and holds, on the owner's word ----

namespace {
// A cluster's small grenades of the word are numbered by the cluster's count
// with their place among its small grenades above it.
constexpr int kBombletShift = 24;
constexpr int kBombletCountMask = (1 << kBombletShift) - 1;
constexpr int kMostBomblets = 127;
// The copy here of the hero's grenade `serial` that the owner's turn at `step`
// names, when the turn lies within the turns' bounds: a grenade told here, a
// step after the last turn kept (or at it, `sameStep`) and at most 64 past the
// copy's, no faster than any grenade flies, within half a second's flight of
// the copy, a fuse at most half a second longer. Null when the copy is gone
// here already (its fuse ran out on the owner's frame too), nullopt when the
// turn is refused.
// The owner's turns of a cluster's small grenades told before this peer's
// copy of the cluster burst, kept until it throws them (64 a hero at most).
using EarlyTurns = std::vector<std::pair<std::uint32_t, Grenade::Turn>>;
EarlyTurns& EarlyBombletTurns(std::uint64_t hero) {
    static engine::EngineLocal<std::map<std::uint64_t, EarlyTurns>> early;
    return early.get()[hero];
}
constexpr std::size_t kMostEarlyTurns = 64;

bool IsBombletSerial(std::uint32_t serial) {
    return ((serial & ~kGrenadeSerialMark) >> kBombletShift) != 0;
}

// The copy here of the hero's grenade `serial` that the owner's turn at `step`
// names, when the turn lies within the turns' bounds: a grenade told here, a
// step after the last turn kept (or at it, `sameStep`) and at most 64 past the
// copy's, no faster than any grenade flies, within half a second's flight of
// the copy, a fuse at most half a second longer. Null when the copy is gone
// here already (its fuse ran out on the owner's frame too), nullopt when the
// turn is refused. A cluster's small grenade this peer's copy of the cluster
// has not thrown yet is looked for by the cluster (`early`; its fuse is its
// own).
std::optional<Grenade*> WordGrenadeToTurn(TestMarvadiAnim* hero, int serial, int step,
                                          bool sameStep, float x, float y, float xI, float yI,
                                          float life, const Refuse& refuse, bool& early) {
    auto no = [&](const char* why) -> std::optional<Grenade*> {
        refuse(why);
        return std::nullopt;
    };
    early = false;
    // The grenades of an enemy's word turn as a hero's: only the count of the
    // unit named (whose owner alone may send the word) is looked at.
    if (!hero || hero->IsMine()) return no("no unit of another peer's");
    if (!Finite({x, y, xI, yI, life})) return no("not a number");
    HeroGrenadeWords& words = GrenadeWords()[HeroKey(*hero)];
    if (serial < 1 || (serial & kBombletCountMask) > words.taken) return no("no grenade told");
    const std::uint32_t kept = static_cast<std::uint32_t>(serial) | kGrenadeSerialMark;
    const auto find = [&](std::uint32_t wanted) -> Grenade* {
        for (const engine::Ref<Grenade>& g : words.inFlight)
            if (g && g->wordSerial == wanted && !g->isDead && !g->gameObject().IsDestroyRequested())
                return g.get();
        return nullptr;
    };
    Grenade* grenade = find(kept);
    if (!grenade && IsBombletSerial(kept)) {
        grenade = find((kept & static_cast<std::uint32_t>(kBombletCountMask)) | kGrenadeSerialMark);
        early = grenade != nullptr;
    }
    if (!grenade) return nullptr;
    const int last = early ? 0 : grenade->LastTurnKept();
    if (step < 0 || step < last || (step == last && last > 0 && !sameStep) ||
        step > grenade->wordSteps + Grenade::kMaxWordTurnsAhead)
        return no("a step out of order");
    if (static_cast<int>(grenade->wordTurns.size()) >= Grenade::kMaxWordTurnsAhead)
        return no("too many turns kept");
    if (std::hypot(xI, yI) > ProjectileController::kMaxWordGrenadeSpeed) return no("too fast");
    if (std::hypot(x - grenade->x, y - grenade->y) >
        ProjectileController::kMaxWordGrenadeSpeed * ProjectileController::kMaxWordShotLate)
        return no("far from the grenade");
    if (!early && life > grenade->life + ProjectileController::kMaxWordShotLate)
        return no("a longer fuse");
    return grenade;
}
}  // namespace

void ProjectileController::GrenadeTurnFromOwnerRPC(TestMarvadiAnim* hero, int serial, int step,
                                                   float x, float y, float xI, float yI, float r,
                                                   float rI, float life, bool ends) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's grenade's turn", why);
    };
    if (!Finite({r, rI})) return refuse("not a number");
    bool early = false;
    const std::optional<Grenade*> grenade =
        WordGrenadeToTurn(hero, serial, step, false, x, y, xI, yI, life, refuse, early);
    if (!grenade || !*grenade) return;
    const Grenade::Turn turn{step, x, y, xI, yI, r, rI, life, ends};
    if (!early) return (*grenade)->TakeOwnersTurn(turn);
    EarlyTurns& kept = EarlyBombletTurns(HeroKey(*hero));
    if (kept.size() >= kMostEarlyTurns) return refuse("too many turns kept");
    kept.emplace_back(static_cast<std::uint32_t>(serial) | kGrenadeSerialMark, turn);
}

void ProjectileController::SendGrenadeHold(Grenade& grenade, Unit& unit, engine::Vector3 local,
                                           bool takes) {
    auto* hero = dynamic_cast<TestMarvadiAnim*>(grenade.firedBy.get());
    if (grenade.wordHero == 0 || grenade.wordCopy || !hero || !hero->IsMine() ||
        grenade.wordHero != HeroKey(*hero))
        return;
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("GrenadeHoldFromOwnerRPC"), false,
                    hero, static_cast<int>(grenade.wordSerial & ~kGrenadeSerialMark),
                    grenade.wordSteps, &unit, takes, local, grenade.x, grenade.y, grenade.xI,
                    grenade.yI, grenade.r, grenade.rI, grenade.life);
}

void ProjectileController::GrenadeHoldFromOwnerRPC(TestMarvadiAnim* hero, int serial, int step,
                                                   Unit* unit, bool takes, engine::Vector3 local,
                                                   float x, float y, float xI, float yI, float r,
                                                   float rI, float life) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's sticky grenade's hold", why);
    };
    if (!unit) return refuse("no unit");
    if (!Finite({r, rI, local.x, local.y, local.z})) return refuse("not a number");
    if (std::hypot(local.x, local.y) > kMaxWordHoldReach) return refuse("a hold off the unit");
    // A hold may come in the step of a turn the same frame told.
    bool early = false;
    const std::optional<Grenade*> grenade =
        WordGrenadeToTurn(hero, serial, step, true, x, y, xI, yI, life, refuse, early);
    if (!grenade || !*grenade) return;
    auto* sticky = early ? nullptr : dynamic_cast<GrenadeSticky*>(*grenade);
    if (!sticky) return refuse("no sticky grenade");
    // One hold, then one letting go of that unit: what the word can make grow.
    using Hold = Grenade::Turn::Hold;
    const auto told = [&](Hold hold) {
        return std::any_of(sticky->wordTurns.begin(), sticky->wordTurns.end(),
                           [&](const Grenade::Turn& t) { return t.hold == hold; });
    };
    if (takes && (sticky->stuckToUnit || !sticky->stickyToUnits || told(Hold::Takes)))
        return refuse("a hold on a held grenade");
    const bool holdsIt =
        sticky->stuckToUnit.get() == unit ||
        std::any_of(sticky->wordTurns.begin(), sticky->wordTurns.end(),
                    [&](const auto& t) { return t.hold == Hold::Takes && t.unit.get() == unit; });
    if (!takes && (!holdsIt || told(Hold::LetsGo))) return refuse("no hold on that unit");
    Grenade::Turn turn{step, x, y, xI, yI, r, rI, life, false};
    turn.hold = takes ? Hold::Takes : Hold::LetsGo;
    turn.unit = unit;
    turn.local = local;
    sticky->TakeOwnersTurn(turn);
}

Grenade* ProjectileController::SpawnBomblet(const Grenade& cluster, engine::GameObject& prefab,
                                            float x, float y, float xI, float yI, int seed,
                                            int index) {
    if (cluster.wordHero == 0 || index < 1 || index > kMostBomblets)
        return SpawnGrenadeLocally(prefab, cluster.firedBy.get(), x, y, 0.0f, 0.0f, xI, yI,
                                   cluster.playerNum, seed);
    auto& go = engine::Engine::Current().Instantiate(prefab);
    auto* bomblet = go.GetComponent<Grenade>();
    if (!bomblet) return nullptr;
    bomblet->SetupGrenade(seed, cluster.playerNum, cluster.firedBy.get());
    bomblet->wordHero = cluster.wordHero;
    bomblet->wordSerial = cluster.wordSerial | (static_cast<std::uint32_t>(index) << kBombletShift);
    bomblet->wordOwner = cluster.wordOwner;
    // The cluster's place after its step s stands for the moment s frames of
    // the owner's after its throw, on every peer; the small grenade leaves
    // from there and first steps in the next frame. It was thrown then, not
    // with the cluster: a second before the burst holds none of it, on the
    // owner too, whose line for that second may still wait as it bursts.
    bomblet->madeFor =
        cluster.firedAt + static_cast<float>(cluster.wordSteps) * Grenade::FrameStep();
    bomblet->firedAt = bomblet->madeFor;
    if (cluster.wordCopy) bomblet->BecomeWordCopy();
    bomblet->Launch(x, y, xI, yI);
    bomblet->NetworkSetup(PID::MyID());
    if (!cluster.wordCopy) return bomblet;
    GrenadeWords()[cluster.wordHero].inFlight.emplace_back(bomblet);
    // The owner's turns of it told before this copy of the cluster burst.
    EarlyTurns& early = EarlyBombletTurns(cluster.wordHero);
    EarlyTurns mine;
    std::erase_if(early, [&](const auto& entry) {
        if (entry.first != bomblet->wordSerial) return false;
        mine.push_back(entry);
        return true;
    });
    for (const auto& [serial, turn] : mine)
        if (!bomblet->isDead) bomblet->TakeOwnersTurn(turn);
    return bomblet;
}

bool ProjectileController::IsBomblet(const Grenade& grenade) {
    return grenade.wordHero != 0 && IsBombletSerial(grenade.wordSerial);
}

// ---- end of a hero's grenade's turns and holds ----

namespace {
// The knives of each hero whose hilts were told here (the newest last), so
// that one knife leaves one hilt.
constexpr std::size_t kKeptHilts = 64;
std::map<std::uint64_t, std::deque<std::uint32_t>>& HiltsTold() {
    static engine::EngineLocal<std::map<std::uint64_t, std::deque<std::uint32_t>>> hilts;
    return hilts.get();
}
}  // namespace

void ProjectileController::SendKnifeHilt(Projectile& knife, Unit& soldier) {
    auto* hero = dynamic_cast<TestMarvadiAnim*>(knife.wordFirer.get());
    if (!hero || !hero->IsMine() || knife.wordHero != HeroKey(*hero) ||
        knife.wordOwner != PID::MyID().AsByte())
        return;
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<ProjectileController>("KnifeHiltFromOwnerRPC"), false,
                    hero, static_cast<int>(knife.wordSerial), &soldier,
                    knife.transform().rotation().eulerAngles().z);
}

void ProjectileController::KnifeHiltFromOwnerRPC(TestMarvadiAnim* hero, int serial, Unit* soldier,
                                                 float angle) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const std::string& why) {
        Networking::RPCSecurity::LogRefusal(from, "a hero's knife's hilt", why);
    };
    if (!hero || !hero->IsHero() || hero->IsMine()) return refuse("no hero of another peer's");
    engine::GameObject* knife = HerosShot(*hero, static_cast<int>(WordShotKind::ThrownKnife));
    auto* thrown = knife ? knife->GetComponent<ThrowingKnife>() : nullptr;
    if (!thrown || !thrown->hiltPrefab) return refuse("a knife the hero does not throw");
    if (!std::isfinite(angle)) return refuse("not a number");
    const std::uint64_t key = HeroKey(*hero);
    const auto kept = static_cast<std::uint32_t>(serial);
    if (serial < 1 || !WordShotEnd(key, kept)) return refuse("no knife's end told");
    std::deque<std::uint32_t>& told = HiltsTold()[key];
    if (std::find(told.begin(), told.end(), kept) != told.end())
        return refuse("a hilt told before");
    auto* mook = dynamic_cast<Mook*>(soldier);
    if (!mook || !mook->canBeAssasinated) return refuse("no soldier that takes a hilt");
    told.push_back(kept);
    if (told.size() > kKeptHilts) told.pop_front();
    ThrowingKnife::EmbedHilt(*thrown->hiltPrefab, mook->transform(), mook->transform().position(),
                             engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

Grenade* ProjectileController::SpawnGrenadeLocally(engine::GameObject& prefab,
                                                   engine::Behaviour* firedBy, float x, float y,
                                                   float, float, float xI, float yI, int playerNum,
                                                   int seed) {
    auto& go = engine::Engine::Current().Instantiate(prefab);
    auto* grenade = go.GetComponent<Grenade>();
    if (!grenade) return nullptr;
    grenade->SetupGrenade(seed, playerNum, firedBy);
    grenade->Launch(x, y, xI, yI);
    grenade->NetworkSetup(PID::MyID());
    return grenade;
}

KAVOX_REGISTER(ProjectileController) {
    // A hero's gunfire: only the hero's owner tells of it (the first object
    // argument of the static call is the hero).
    AllowedRPC(t, "ShotFromOwnerRPC", &ProjectileController::ShotFromOwnerRPC, RpcRule::OwnerOnly);
    // Where and when such a shot ended: its hero's owner alone tells it.
    AllowedRPC(t, "ShotEndFromOwnerRPC", &ProjectileController::ShotEndFromOwnerRPC,
               RpcRule::OwnerOnly);
    // A hero's own grenade: only the hero's owner tells of it.
    AllowedRPC(t, "GrenadeFromOwnerRPC", &ProjectileController::GrenadeFromOwnerRPC,
               RpcRule::OwnerOnly);
    // The hilt a hero's knife left in a soldier: only the hero's owner tells it.
    AllowedRPC(t, "KnifeHiltFromOwnerRPC", &ProjectileController::KnifeHiltFromOwnerRPC,
               RpcRule::OwnerOnly);
    // What turned it on the way: only the hero's owner tells it.
    AllowedRPC(t, "GrenadeTurnFromOwnerRPC", &ProjectileController::GrenadeTurnFromOwnerRPC,
               RpcRule::OwnerOnly);
    // Whom a hero's sticky grenade rides on, and its letting go: only the
    // hero's owner tells it.
    AllowedRPC(t, "GrenadeHoldFromOwnerRPC", &ProjectileController::GrenadeHoldFromOwnerRPC,
               RpcRule::OwnerOnly);
    // An enemy's gunfire and where it ended: only the unit's owner tells of
    // them (the host, for what the host's group owns).
    AllowedRPC(t, "EnemyShotFromOwnerRPC", &EnemyShotFromOwnerRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "EnemyShotEndFromOwnerRPC", &EnemyShotEndFromOwnerRPC, RpcRule::OwnerOnly);
    // An enemy's other weapons (a soldier's rocket launcher): only the unit's
    // owner tells of their shots; their ends go as its gunfire's.
    AllowedRPC(t, "EnemyWeaponShotFromOwnerRPC", &ProjectileController::EnemyWeaponShotFromOwnerRPC,
               RpcRule::OwnerOnly);
    // An enemy's own grenade: only the unit's owner tells of it, checked in
    // the call (a unit gone here names no object, and its owner is the one
    // its copy had as it went); its turns go as a hero's grenade's.
    AllowedRPC(t, "EnemyGrenadeFromOwnerRPC", &ProjectileController::EnemyGrenadeFromOwnerRPC,
               RpcRule::Anyone);
    // A vehicle's gunfire and where it ended: only the vehicle's owner tells
    // of them (its driver's peer, or the host for the level's vehicles).
    AllowedRPC(t, "VehicleShotFromOwnerRPC", &ProjectileController::VehicleShotFromOwnerRPC,
               RpcRule::OwnerOnly);
    AllowedRPC(t, "VehicleShotEndFromOwnerRPC", &ProjectileController::VehicleShotEndFromOwnerRPC,
               RpcRule::OwnerOnly);
}

LaserBeam* ProjectileController::SpawnLaserBeamOverNetwork(engine::GameObject& prefab,
                                                           engine::Behaviour* firedBy, float x,
                                                           float y, float z, float duration,
                                                           engine::Behaviour* target, bool synced,
                                                           int playerNum, bool executeImmediately) {
    engine::GameObject* go = Networking::Instantiate(
        prefab, {x, y, z}, engine::Quaternion::identity(), {}, executeImmediately);
    if (!go) return nullptr;
    auto* beam = go->GetComponent<LaserBeam>();
    if (!beam) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*beam, "Fire"), executeImmediately,
                    engine::Vector3{x, y, z}, target, duration, firedBy, playerNum);
    if (synced) beam->EnableSyncing(true, executeImmediately);
    return beam;
}

LaserBeam* ProjectileController::SpawnLaserBeamLocally(engine::GameObject& prefab,
                                                       engine::Behaviour* firedBy, float x, float y,
                                                       float z, float angle, float duration,
                                                       float rotateSpeed, int playerNum) {
    auto& go = engine::Engine::Current().Instantiate(prefab);
    go.transform().SetPosition({x, y, z});
    auto* beam = go.GetComponent<LaserBeam>();
    if (!beam) return nullptr;
    beam->Fire({x, y, z}, angle, duration, rotateSpeed, firedBy, playerNum);
    return beam;
}
