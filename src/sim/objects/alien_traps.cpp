#include "objects/alien_traps.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/generic_assaults.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "players/player_queries.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(AlienMouthTrap) {}
KAVOX_REGISTER(AlienWindSack) {
    t.Method("Damage", &AlienWindSack::Damage);
}
KAVOX_REGISTER(AlienEarthquakeTrap) {
    t.Method("Damage", &AlienEarthquakeTrap::Damage);
    // The host sees who comes near and sets the quake off on every peer.
    AllowedRPC(t, "SetOff", &AlienEarthquakeTrap::SetOff, RpcRule::HostOnly);
}

namespace {
// A 32-pixel cell of a trap's sheet, 32 units on the object (no art without a
// renderer: the sprite still counts its frames).
engine::SpriteSM& TrapSprite(engine::GameObject& go, const char* sheet) {
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(32.0f, 32.0f, {0.0f, 32.0f}, {32.0f, 32.0f},
                 theme_templates::SheetMaterial(go.engine(), sheet));
    return sprite;
}
}  // namespace

// Each trap has a sheet of its own, its frames along the first row (the
// mouth's second row is its rest after a bite).
KAVOX_LEVEL_OBJECT("Alien Mouth Trap", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& trap = go.AddComponent<AlienMouthTrap>();
        trap.health = trap.maxHealth = 8;
        trap.changeSpriteToShowDamage = false;
        trap.canFall = false;
        trap.createGlassFragmentsOnDeath = false;
        trap.createBloodOnDeath = true;
        // Its mouth sits on the floor of its cell, the picture's middle
        // over the right of the three beams' span.
        TrapSprite(go, "alien_mouth_trap").SetOffset({8.0f, 8.0f, 0.0f});
    });
});

KAVOX_LEVEL_OBJECT("Alien Wind Sack", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& sack = go.AddComponent<AlienWindSack>();
        TrapSprite(go, "alien_wind_sack").SetOffset({0.0f, 8.0f, 0.0f});
        engine::GameObject& gun = go.CreateChild("Suction");
        auto& weapon = gun.AddComponent<GenericSuctionAssault>();
        // Its wave starts four cells to its right, over its row and the one
        // above (a hero's height), and blows back at it: the wind grid carries
        // it on along the row, so whoever stands beside the sack is drawn in.
        weapon.fireOffset = {64.0f, 0.0f, 0.0f};
        weapon.fireDirection = {-220.0f, 0.0f, 0.0f};
        weapon.extraRows = 2;
        sack.suctionWeapon = &weapon;
    });
});

KAVOX_LEVEL_OBJECT("Alien Earthquake Trap", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& trap = go.AddComponent<AlienEarthquakeTrap>();
        TrapSprite(go, "alien_quake_pod").SetOffset({0.0f, 8.0f, 0.0f});
        engine::GameObject& quake = go.CreateChild("Earthquake");
        trap.earthquakeWeapon = &quake.AddComponent<GenericEarthquakeAssault>();
    });
});

// ---- the mouth ----

void AlienMouthTrap::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    DoodadDestroyable::Start();
}

void AlienMouthTrap::Update() {
    DoodadDestroyable::Update();
    if (Map::State().isEditing || isDead) return;
    if (BeamCrossed()) StartCoroutine(BiteRoutine());
}

bool AlienMouthTrap::BeamCrossed() const {
    if (!gameObject().engine().FindService<MapCollision>()) return false;
    const engine::Transform& tr = transform();
    const engine::Vector3 up = tr.up(), right = tr.right();
    const engine::Vector3 o = tr.position() - up * 16.0f;
    // Units stand on their own layer here, not on the default one: the beam
    // sees both.
    const int mask = Map::State().defaultLayer | Map::State().unitLayer;
    for (float along : {0.0f, 8.0f, 16.0f})
        if (Map::Collision().Raycast(o + right * along, up, 64.0f, mask)) return true;
    return false;
}

void AlienMouthTrap::NextFrame() {
    if (sprite) sprite->StepCell(1);
}

engine::Routine AlienMouthTrap::BiteRoutine() {
    if (animating) co_return;
    animating = true;
    NextFrame();
    co_await engine::WaitForSeconds(0.3f);
    NextFrame();
    co_await engine::WaitForSeconds(0.1f);
    Bite();
    NextFrame();
    co_await engine::WaitForSeconds(0.4f);
    for (int i = 0; i < 3; ++i) {
        NextFrame();
        co_await engine::WaitForSeconds(0.05f);
    }
    if (sprite) sprite->SetLowerLeftPixel(0.0f, 64.0f);
    co_await engine::WaitForSeconds(1.5f);
    animating = false;
}

void AlienMouthTrap::Bite() {
    const engine::Transform& tr = transform();
    const engine::Vector3 p = tr.position() + tr.up() * 8.0f;
    SoundFeedback::Get().PlayNamedClipAt("alien_mouth_snap", 0.7f, p);
    for (Unit* u : MapUnitSearches::GetUnitsInRange(24.0f, 24.0f, p.x, p.y, true))
        u->Damage(20, DamageType::Bite, 0.0f, 0.0f, -1, this, x, y);
}

// ---- the wind sack ----

void AlienWindSack::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    ShowOpen(false);
}

void AlienWindSack::ShowOpen(bool open) {
    if (engine::GameObject* o = openCollider.get()) o->SetActive(open);
    if (engine::GameObject* c = closedCollider.get()) c->SetActive(!open);
}

namespace {
constexpr double kSackFirstOpening = 1.0, kSackFrameStep = 0.1, kSackOpenFor = 3.6,
                 kSackClosedFor = 2.1;
constexpr double kSackCycle = 2.0 * kSackFrameStep + kSackOpenFor + kSackClosedFor;
}  // namespace

int AlienWindSack::FrameAt(double seconds, int& wave, double& waveAt) {
    const double since = seconds - kSackFirstOpening;
    const double firstWave = kSackFirstOpening + 2.0 * kSackFrameStep;
    wave =
        seconds < firstWave ? -1 : static_cast<int>(std::floor((seconds - firstWave) / kSackCycle));
    waveAt = firstWave + kSackCycle * wave;
    if (since < 0.0) return 0;
    const double into = since - kSackCycle * std::floor(since / kSackCycle);
    if (into < kSackFrameStep) return 1;
    if (into < 2.0 * kSackFrameStep) return 2;
    if (into < 2.0 * kSackFrameStep + kSackOpenFor) return 3;
    return 0;
}

void AlienWindSack::Update() {
    if (Map::State().isEditing) return;
    if (!Connect::IsOffline()) {
        FollowLevelTimer();
        return;
    }
    counter += static_cast<float>(engine::Time::deltaTime());
    if (counter <= 1.0f) return;
    ++frame;
    counter -= 0.1f;
    if (frame > 3) {
        frame = 0;
        ShowOpen(false);
        counter -= 2.0f;
    }
    SetSpriteFrame(frame);
    if (frame == 3) {
        ShowOpen(true);
        if (GenericSuctionAssault* weapon = suctionWeapon.get()) weapon->FireWeapon(-1);
        counter -= 3.5f;
    }
}

// Each peer counting the cycle from its own level start opened its sack when
// it had been in the level long enough: peers that loaded the level apart
// sucked apart. The level timer reads the host's clock from the level's start
// on the host on every peer (a joiner takes it in the join sync and follows
// its estimate of the host's clock), so its moments fall on one frame
// everywhere, within half a frame as every decision's moment is read.
void AlienWindSack::FollowLevelTimer() {
    // A joiner that has not yet taken the host's level time keeps its sack shut.
    if (!Connect::IsHost() && StatisticsController::LevelTimeTaken().count == 0) return;
    const double now = static_cast<double>(StatisticsController::GetTime()) +
                       0.5 * static_cast<double>(engine::Time::unscaledDeltaTime());
    int wave = -1;
    double waveAt = 0.0;
    const int shown = FrameAt(now, wave, waveAt);
    if (shown != frame) {
        frame = shown;
        SetSpriteFrame(frame);
        ShowOpen(frame == 3);
    }
    if (wave <= lastWave_) return;
    lastWave_ = wave;
    // A wave long begun when this peer first looked (a late joiner) is not
    // fired again here.
    if (frame != 3 || now - waveAt >= kSackFrameStep) return;
    if (GenericSuctionAssault* weapon = suctionWeapon.get()) weapon->FireWeapon(-1);
}

void AlienWindSack::SetSpriteFrame(int f) {
    if (sprite) sprite->SetLowerLeftPixel(32.0f * static_cast<float>(f), 32.0f);
    if (engine::SpriteSM* back = backgroundSprite.get())
        back->SetLowerLeftPixel(32.0f * static_cast<float>(f), 32.0f);
}

// ---- the earthquake trap ----

void AlienEarthquakeTrap::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    if (engine::GameObject* o = openCollider.get()) o->SetActive(false);
    if (engine::GameObject* c = closedCollider.get()) c->SetActive(true);
}

void AlienEarthquakeTrap::Update() {
    if (Map::State().isEditing || hasFired) return;
    FireWhenDue();
    if (hasFired || setOffSent_ || firing_.waiting) return;
    // The heroes' copies trail their owners, so each peer would see them come
    // near at a moment of its own: the host alone looks.
    if (!Connect::IsHost() && !Connect::IsOffline()) return;
    const engine::Vector3 p = transform().position();
    if (!PlayerQueries::IsPlayerNearby(p.x, p.y, disturbXRange, disturbYRange)) return;
    setOffSent_ = true;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetOff"), true);
}

void AlienEarthquakeTrap::SetOff() {
    if (hasFired || firing_.waiting) return;
    // The host runs its call at once, a joiner a frame or more later: had each
    // started shaking on the frame it heard, every peer's ceiling would come
    // down on frames of its own. The host's clock sets the moment (run
    // straight, not as a call, it counts from now; offline it is now).
    firing_.DecideFromCallOrNow();
    FireWhenDue();
}

void AlienEarthquakeTrap::FireWhenDue() {
    if (!firing_.TakeDue()) return;
    hasFired = true;
    if (GenericEarthquakeAssault* weapon = earthquakeWeapon.get()) weapon->FireWeapon(-1);
}

void AlienEarthquakeTrap::SetSpriteFrame(int f) {
    if (sprite) sprite->SetLowerLeftPixel(32.0f * static_cast<float>(f), 32.0f);
}
