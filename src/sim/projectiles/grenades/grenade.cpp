#include "projectiles/grenades/grenade.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>
#include <utility>

#include "core/assets/generated_sounds.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/door_doodad.hpp"
#include "objects/mine.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/grenades/grenade_sounds.hpp"
#include "projectiles/level_clock.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// A bounce that leaves the grenade faster than this (both speeds summed)
// sounds, the loudest at the second.
constexpr float kMinVelocityBounceSound = 33.0f;
constexpr float kMaxVelocityBounceVolume = 210.0f;

// One clip of the set the grenade's template carries, at the grenade; a
// grenade whose template carries none makes no sound of its own.
void PlayHeld(const Grenade& g, ClipArray SoundHolder::*set, float volume) {
    const SoundHolder* sounds = g.GetComponent<SoundHolder>();
    if (sounds == nullptr) return;
    SoundFeedback::Get().PlaySoundEffectAt(sounds->*set, volume, {g.x, g.y, 0.0f}, 1.0f);
}
}  // namespace

namespace grenade_sounds {

SoundHolder& AddTo(engine::GameObject& go) {
    auto& sounds = go.AddComponent<SoundHolder>();
    const auto add = [](ClipArray& list, const char* name) {
        if (auto clip = generated_sounds::Clip(name)) list.push_back(std::move(clip));
    };
    add(sounds.deathSounds, "explosion");
    add(sounds.hitSounds, "bomb_bounce");
    return sounds;
}

}  // namespace grenade_sounds

Grenade::Grenade() {
    // A grenade keeps its size and its drawn angle whatever its life.
    shrink = false;
}

void Grenade::WakeStep() {
    Shrapnel::WakeStep();
    fragileLayer = engine::LayerMask::GetMask({"DirtyHippie"});
    if (!bounceOffEnemiesMultiple) alreadyBouncedOffUnits.clear();
}

void Grenade::SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_) {
    seed = newSeed;
    playerNum = pNum;
    random = std::make_shared<Randomf>(newSeed);
    firedBy = firedBy_;
    firedLocally_.reset();
}

void Grenade::Launch(float x_, float y_, float xI_, float yI_) {
    Shrapnel::Launch(x_, y_, xI_, yI_);
    launched_ = true;
    SetEnabled(true);
    MapUnitEffects::RegisterFetchObject(x, y, 112.0f, 48.0f, &transform());
    ResetTrail();
    trailDrawDelay = 2;
    // A copy of the word leaves no wall of its own: the owner's leaving, if
    // any, is told as a turn.
    if (!wordCopy && Map::InsideWall(x, y, size, false)) LeaveWallAtLaunch();
    SetPositionFromXY();
}

void Grenade::LeaveWallAtLaunch() {
    // Probes from the launch point, or from the free point 8 to the side, clip
    // a short step against the grid; the grenade is put where the probe ends, so
    // a grenade thrown from inside a wall comes out of it instead of blowing up.
    const auto probe = [this](float fromX, float fromY, float stepX, float stepY) {
        float xIT = stepX, yIT = stepY;
        bool bounceX = false, bounceY = false;
        if (Map::ConstrainToBlocks(this, fromX, fromY, size, xIT, yIT, bounceX, bounceY, false))
            Bounce(bounceX, bounceY);
        SetXY(fromX + xIT, fromY + yIT);
    };
    float h = xI;
    if (xI > 0.0f) {
        if (Map::InsideWall(x - 8.0f, y, size, false))
            probe(x, y, 0.03f * xI, 0.03f * yI);
        else
            probe(x - 8.0f, y, 8.0f, 0.0f);
        h = -0.6f * xI;
    }
    if (h < 0.0f && Map::InsideWall(x, y, size, false)) {
        if (Map::InsideWall(x + 8.0f, y, size, false))
            probe(x, y, 0.03f * h, 0.03f * yI);
        else
            probe(x + 8.0f, y, -8.0f, 0.0f);
    }
}

void Grenade::ReduceLife(float launchLifeM) {
    life *= launchLifeM;
    if (life <= 0.0f) life = 0.01f;
}

bool Grenade::FiredLocally() {
    if (!firedLocally_) {
        auto* net = dynamic_cast<NetworkObject*>(firedBy.get());
        firedLocally_ = net ? net->IsMine() : IsMine();
    }
    return *firedLocally_;
}

void Grenade::Start() {
    Shrapnel::Start();
    groundLayer = Map::State().groundLayer;
    RegisterGrenade();
    if (disabledAtStart) {
        SetXY(transform());
        r = 0.0f;
        life = (2.0f + random->value()) * lifeM;
        launched_ = true;
        SetEnabled(false);
    }
}

void Grenade::RegisterGrenade() {
    Map::RegisterGrenade(this);
    if (shootable) Map::RegisterShootableGrenade(this);
}

void Grenade::DestroyGrenade() {
    Map::RemoveGrenade(this);
    Map::RemoveShootableGrenade(this);
    engine::Engine::Current().Destroy(gameObject());
}

void Grenade::OnDestroy() {
    Map::RemoveGrenade(this);
    Map::RemoveShootableGrenade(this);
    Shrapnel::OnDestroy();
}

float Grenade::FrameStep() {
    return std::clamp(engine::Time::deltaTime(), 0.0f, 0.133f);
}

bool Grenade::Step() {
    // A copy made late takes the owner's frames it missed first (the kind's
    // own step), or skips the step of the frame it was made in.
    if (catchUpSteps < 0 && launched_) {
        ++catchUpSteps;
        return false;
    }
    for (int missed = std::exchange(catchUpSteps, 0); missed > 0 && launched_ && !isDead; --missed)
        Step();
    if (!launched_ || isDead) return false;
    ++wordSteps;
    // The owner's ended before this step's flight (a bottle shattered on a unit).
    if (!wordTurns.empty() && wordTurns.front().step <= wordSteps && wordTurns.front().ends) {
        const Turn turn = wordTurns.front();
        wordTurns.clear();
        ApplyTurn(turn);
        return false;
    }
    if (!Shrapnel::Step() || isDead) return false;
    if (life < 1.0f) RunWarnings();
    RunTrail();
    // The owner's was turned in this step: the copy goes on from where the
    // owner's went on.
    while (!wordTurns.empty() && wordTurns.front().step <= wordSteps && !isDead) {
        const Turn turn = wordTurns.front();
        wordTurns.erase(wordTurns.begin());
        ApplyTurn(turn);
    }
    return !isDead;
}

namespace {
// The last grenades of a hero's word that ended here, with the step each
// ended in.
constexpr std::size_t kKeptEnds = 64;
using WordEnd = std::tuple<std::uint64_t, std::uint32_t, int>;
std::deque<WordEnd>& WordEnds() {
    static engine::EngineLocal<std::deque<WordEnd>> ends;
    return ends.get();
}
}  // namespace

void Grenade::NoteWordEnd() {
    if (wordHero == 0) return;
    if (!wordCopy) ProjectileController::SendGrenadeTurn(*this, true);
    auto& ends = WordEnds();
    ends.emplace_back(wordHero, wordSerial, wordSteps);
    if (ends.size() > kKeptEnds) ends.pop_front();
}

std::optional<int> Grenade::WordEndStep(std::uint64_t hero, std::uint32_t serial) {
    const auto& ends = WordEnds();
    const auto at = std::find_if(ends.rbegin(), ends.rend(), [&](const WordEnd& e) {
        return std::get<0>(e) == hero && std::get<1>(e) == serial;
    });
    if (at == ends.rend()) return std::nullopt;
    return std::get<2>(*at);
}

void Grenade::BecomeWordCopy() {
    wordCopy = true;
    destroyInsideWalls = false;
    SetShouldKillIfNotVisible(false);
}

void Grenade::NoteTurned() {
    if (wordHero == 0 || wordCopy || turnToSend_) return;
    turnToSend_ = true;
    Invoke("SendTurnWord", 0.0f);
}

void Grenade::SendTurnWord() {
    if (!std::exchange(turnToSend_, false) || isDead) return;
    ProjectileController::SendGrenadeTurn(*this, false);
}

void Grenade::TakeOwnersTurn(const Turn& turn) {
    if (turn.step > wordSteps) {
        wordTurns.push_back(turn);
        return;
    }
    // Flown past it already: from the owner's place of that step, the steps
    // since are flown again.
    const int since = wordSteps - turn.step;
    wordSteps = turn.step;
    ApplyTurn(turn);
    for (int k = 0; k < since && !isDead; ++k) Step();
}

void Grenade::ApplyTurn(const Turn& turn) {
    SetXY(turn.x, turn.y);
    xI = turn.xI;
    yI = turn.yI;
    r = turn.r;
    rI = turn.rI;
    life = turn.life;
    SetPositionFromXY();
    if (turn.hold != Turn::Hold::None) TakeOwnersHold(turn);
    if (turn.ends) Death();
}

void Grenade::RunMovement() {
    HitFragile();
    if (bounceOffEnemies && MeetsUnitsHere()) BounceOffEnemies();
    Shrapnel::RunMovement();
}

void Grenade::HitFragile() {
    const float speed = std::sqrt(xI * xI + yI * yI);
    const float px = speed > 0.0f ? x + 2.0f * xI / speed : x;
    const float py = speed > 0.0f ? y + 2.0f * yI / speed : y;
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({px, py, 0.0f}, 2.0f, fragileLayer)) {
        EffectFeedback::Get().ProjectilePuff(x, y);
        if (go->GetComponent<DoorDoodad>())
            Bounce(true, false);
        else
            go->SendMessage("Damage", DamageObject(1, damageType, xI, yI, x, y, this));
    }
}

void Grenade::BounceOffEnemies() {
    if (!CanBounceOnEnemies()) return;
    const bool hit =
        bounceOffEnemiesMultiple
            ? MapUnitHits::HitAllLivingUnits(firedBy.get(), playerNum, 4, DamageType::Bounce, size,
                                             size, x, y + bounceYOffset, xI, 30.0f, false, true)
            : MapUnitHits::HitAllLivingUnits(firedBy.get(), playerNum, 4, DamageType::Bounce, size,
                                             size, x, y + bounceYOffset, xI, 30.0f, false, true,
                                             alreadyBouncedOffUnits);
    if (!hit) return;
    Bounce(false, false);
    yI = 90.0f / weight + 50.0f;
    if (!bounceOffEnemiesMultiple && !alreadyBouncedOffUnits.empty())
        yI /= static_cast<float>(alreadyBouncedOffUnits.size());
    xI = std::clamp(0.25f * xI, -100.0f, 100.0f);
    EffectFeedback::Get().BulletPoof(x, y - size / 2.0f);
    NoteTurned();
}

void Grenade::Bounce(bool bounceX, bool bounceY) {
    if (bounceX) {
        yI *= 0.8f;
        if (useAngularFriction) rI = angularFrictionM * yI * -Sign(xI);
        // A door in the way opens, and the grenade goes on through it.
        auto door = Map::Collision().Raycast({x, y + 5.0f, 0.0f}, {Sign(xI), 0.0f, 0.0f}, 12.0f,
                                             Map::State().fragileLayer);
        DoorDoodad* d = door && door->object ? door->object->GetComponent<DoorDoodad>() : nullptr;
        if (d)
            d->Open(static_cast<int>(Sign(xI)));
        else
            xI *= -0.6f;
    }
    if (bounceY) {
        if (yI < 0.0f) {
            xI *= 0.8f * frictionM;
            if (useAngularFriction) rI = -xI * angularFrictionM;
            // A hard landing steps on what is below: its owner's peer tells
            // the surface and clicks a mine planted in the block for everyone.
            if (yI < -40.0f && IsMine()) {
                auto hit = Map::Collision().Raycast({x, y + 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 12.0f,
                                                    groundLayer);
                if (hit && hit->object != nullptr) {
                    hit->object->SendMessage("StepOn", this);
                    Mine* mine = Mine::InBlock(hit->object->GetComponent<Block>());
                    if (mine && !mine->exploded && !mine->detonated)
                        Networking::RPC(PID::TargetAll(), RpcSignature(*mine, "Detonate"), false,
                                        false);
                }
            }
        } else {
            xI *= 0.8f;
            if (useAngularFriction) rI = xI * angularFrictionM;
        }
        yI *= -0.4f;
    }
    // Heard louder the faster, never while the level settles (its first 0.4 s).
    const float v = std::abs(xI) + std::abs(yI);
    if (v > kMinVelocityBounceSound && level_clock::SecondsSinceLevelLoad() > 0.4f) {
        const float loud = v / kMaxVelocityBounceVolume;
        PlayHeld(*this, &SoundHolder::hitSounds, std::clamp(loud * loud, 0.0f, 0.25f) + 0.05f);
    }
    if (deathOnBounce) Death();
}

void Grenade::Knock(float, float, float xI_, float yI_) {
    // A copy of the word takes its knocks from its owner's turns.
    if (!MeetsUnitsHere()) return;
    NoteTurned();
    SetEnabled(true);
    launched_ = launched_ || life > 0.0f;
    if (std::abs(xI_) > 150.0f) y += 2.0f;
    rI += -2.0f * xI_ / size;
    const float d = xI_ - xI;
    xI += d * d / 400.0f * Sign(d) * 0.05f / weight;
    yI += ((yI_ - yI) * 0.03f + 60.0f) / weight;
}

void Grenade::ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_) {
    SetEnabled(true);
    launched_ = true;
    transform().SetParent(nullptr);
    SetXY(newX, newY);
    xI = XI;
    yI = YI;
    transform().SetLocalScale({1, 1, 1});
    ResetTrail();
    Step();
    SetMinLife(0.7f);
    playerNum = playerNum_;
}

void Grenade::RunWarnings() {
    const auto flash = [this](float period) {
        flickerCounter += t;
        if (flickerCounter <= period) return;
        flickerCounter -= period;
        if (mainMaterialShowing) {
            ++pulseCount;
            if (pulseCount % 2 == 1) CreateWarningEffect();
        }
        mainMaterialShowing = !mainMaterialShowing;
    };
    if (life < 0.5f) {
        panicCounter -= t;
        if (panicCounter <= 0.0f) {
            panicCounter += 0.045f;
            MapUnitEffects::PanicUnits(x, y, 28.0f, 0.9f, false, true);
        }
        flash(0.0667f);
    } else {
        flash(0.133f);
    }
}

void Grenade::CreateWarningEffect() {
    ++warningMarkers;
    if (largeWarning)
        EffectFeedback::Get().RedWarningDiamondHuge(x, y, &transform());
    else
        EffectFeedback::Get().RedWarning(x, y, &transform());
}

void Grenade::RunTrail() {
    if (trailDrawDelay >= 1) {
        --trailDrawDelay;
        return;
    }
    float dx = x - lastTrailX, dy = y - lastTrailY;
    const float d2 = dx * dx + dy * dy;
    // A jump of more than 64 starts the trail again where the grenade is.
    if (d2 > 4096.0f) {
        ResetTrail();
        dx = dy = 0.0f;
    }
    if (trailType == TrailType::ColorTrail) {
        const float a = std::clamp(std::sqrt(xI * xI + yI * yI) / 200.0f, 0.0f, 1.0f);
        const engine::Vector3 p{std::nearbyint(x), std::nearbyint(y), 5.0f};
        if (createdTrail) {
            if (a > 0.05f)
                EffectFeedback::Get().GrenadeTrailMoved(*createdTrail, p, 0.29f * a);
            else
                createdTrail = {};
        } else if (a > 0.05f) {
            const engine::Color colour = playerNum >= 0 && playerNum <= 4
                                             ? HeroController::GetHeroColor(playerNum)
                                             : engine::Color{0, 0, 0, 1};
            createdTrail =
                EffectFeedback::Get().GrenadeTrailStarted(p.x, p.y, p.z, 0.29f * a, colour);
        }
    } else if (trailType == TrailType::FireTrail) {
        const int n = static_cast<int>(std::floor(std::sqrt(d2) / 3.0f));
        const float speed = std::sqrt(xI * xI + yI * yI);
        const float bx = speed > 0.0f ? 3.0f * xI / speed : 0.0f;
        const float by = speed > 0.0f ? 3.0f * yI / speed : 0.0f;
        for (int i = n - 1; i >= 0; --i) {
            lastTrailX = x - dx * static_cast<float>(i) / static_cast<float>(n);
            lastTrailY = y - dy * static_cast<float>(i) / static_cast<float>(n);
            ++trailSparks;
            EffectFeedback::Get().SparkParticle(lastTrailX - bx, lastTrailY - by, 1.0f, 0.01f,
                                                30.0f, 0.0f, 0.0f, UnseededValue());
        }
    }
}

void Grenade::Death() {
    if (isDead) return;
    NoteWordEnd();
    isDead = true;
    MapController::DamageGround(firedBy.get(), MapUnitHits::GetModifiedDamage(damage, playerNum),
                                damageType, range, x, y);
    EffectFeedback::Get().ExplosionRangePop(x, y, -1.0f, 2.0f * range);
    if (FiredLocally()) {
        if (friendlyFire) {
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, range, range, x, y,
                                        blastForce, 400.0f, -1, false, true, true);
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.5f * range,
                                        1.33f * range, x, y, blastForce, 400.0f, 5, false, true,
                                        true);
        } else {
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.3f * range, range, x,
                                        y, blastForce, 400.0f, playerNum, false, true, true);
        }
    }
    if (!dontMakeEffects) MakeEffects();
    DestroyGrenade();
}

void Grenade::MakeEffects() {
    auto& fx = EffectFeedback::Get();
    fx.ExplosionRangePop(x, y, -1.0f, 2.0f * range);
    if (hugeExplosion) {
        fx.HugeExplosion(x, y, range / 4.0f, range / 4.0f, 120.0f, 1.0f, 24.0f, 1.0f, 0.5f, 2, 140,
                         250.0f, 1.5f * range, 0.2f, hugeExplosionLowPassM);
    } else {
        // The explosion is shown silent: the grenade's own death clip is its sound.
        fx.Exploded(x, y, range / 4.0f, range / 4.0f, 120.0f, 1.0f, 1.5f * range, 1.0f, 0.0f, true);
    }
    PlayHeld(*this, &SoundHolder::deathSounds, 0.7f);
    // The doodads within its range take the blast on every peer.
    Map::DamageDoodads(damage, DamageType::Explosion, x, y, 0.0f, 0.0f, range, playerNum, nullptr);
}

// The heroes' special grenade: the default blast (5 damage, range 48).
KAVOX_PROJECTILE(
    projectile_templates::kGrenade, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& g = go.AddComponent<Grenade>();
            g.trailType = TrailType::ColorTrail;
            g.damageType = DamageType::Explosion;
            grenade_sounds::AddTo(go);
            auto& art = go.CreateChild("Sprite");
            art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
            theme_templates::AddSprite(art, {"effects", "bullet", {0.35f, 0.55f, 0.25f, 1.0f}});
        });
    });

KAVOX_REGISTER(Grenade) {
    // The thrower's peer owns the grenade and sets it up on every peer.
    AllowedRPC(t, "SetupGrenade", &Grenade::SetupGrenade, RpcRule::OwnerOnly);
    AllowedRPC(t, "Launch",
               static_cast<void (Grenade::*)(float, float, float, float)>(&Grenade::Launch),
               RpcRule::OwnerOnly);
    AllowedRPC(t, "ReduceLife", &Grenade::ReduceLife, RpcRule::OwnerOnly);
    // The owner's turn, told at the end of the frame that turned it.
    t.Method("SendTurnWord", &Grenade::SendTurnWord);
}
