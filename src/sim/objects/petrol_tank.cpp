/*
 * Runs a tanker as a chassis that moves and a row of compartments that take the hits. A hit on a
 * compartment with an open side launches it, and the launch is passed up to the chassis, which
 * shakes, drives off and, when its timer runs out, kills the compartments one after another. The
 * chassis owns the speed and copies it to the compartments each Update; they use it to crush
 * ground and units. The row is kept sorted from left to right, and both the neighbour search and
 * the blast order depend on that.
 */
#include "objects/petrol_tank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/theme_templates.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {

constexpr float kBlastGap = 0.15f;  // seconds between two compartments' blasts

// The chassis and the compartments as objects the ground damage skips.
std::vector<engine::GameObject*> TankerObjects(DoodadPetrolTank& tank) {
    std::vector<engine::GameObject*> objects{&tank.gameObject()};
    for (PetrolTankCompartment* c : tank.tanks) objects.push_back(&c->gameObject());
    return objects;
}

}  // namespace

// ---- the chassis ----

DoodadPetrolTank::DoodadPetrolTank() {
    // Hits land on the compartments; the chassis only carries them.
    isDamageable = false;
    attatchToTerrain = false;
    takeDamageOnFall = false;
    collapseOnLanding = false;
    willExplode = false;
}

void DoodadPetrolTank::Start() {
    DoodadDestroyable::Start();
    tanks.clear();
    for (auto* c : gameObject().GetComponentsInChildren<PetrolTankCompartment>(true))
        if (&c->gameObject() != &gameObject()) tanks.push_back(c);
    // Index has to mean place from the left: Beside takes i - 1 as the left neighbour, and the
    // blasts count in from the ends.
    std::sort(tanks.begin(), tanks.end(), [](const auto* a, const auto* b) {
        return a->transform().localPosition().x < b->transform().localPosition().x;
    });
    for (PetrolTankCompartment* c : tanks) c->tankBase = this;
    // One block for each compartment; CrushAhead finds the tanker's right face from this.
    widthInBlocks = std::max(1, static_cast<int>(tanks.size()));
}

// Side is 1 for the right neighbour and -1 for the left. A dead neighbour gives null just as the
// end of the row does, so a death in the middle opens a new end on both sides of it. The index is
// signed so that 0 - 1 fails the range check instead of wrapping round.
PetrolTankCompartment* DoodadPetrolTank::Beside(const PetrolTankCompartment* c, int side) const {
    const auto it = std::find(tanks.begin(), tanks.end(), c);
    if (it == tanks.end()) return nullptr;
    const auto i = static_cast<std::ptrdiff_t>(it - tanks.begin()) + side;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(tanks.size())) return nullptr;
    PetrolTankCompartment* n = tanks[static_cast<std::size_t>(i)];
    return n->isDead ? nullptr : n;
}

void DoodadPetrolTank::Launch(engine::Vector2 direction) {
    if (!hasLaunched()) {
        // It shakes for half a second before it moves.
        shakeTime = 0.5f;
        shakeBeforeFalling = false;
    }
    // A later launch from the other end adds its direction without clearing the first. With both
    // set, the two pushes in Update cancel out.
    if (direction.x < 0.0f) launchedLeft = true;
    if (direction.x > 0.0f) launchedRight = true;
}

void DoodadPetrolTank::BeginExplode() {
    // Update calls this every frame once the timer is out; without this check the clock and the
    // count would start again each time and the sequence would never get past its first blast.
    if (exploding) return;
    exploding = true;
    explodeClock = 0.0f;
    blasts = 0;
}

void DoodadPetrolTank::Update() {
    const float dt = engine::Time::deltaTime();
    DoodadDestroyable::Update();
    if (hasLaunched()) {
        // The timer already runs during the shake, so the shake uses up part of the driving time.
        timer -= dt;
        if (timer <= 0.0f) BeginExplode();
    }
    if (exploding) RunExplodeSequence(dt);
    if (shakeTime <= 0.0f && hasLaunched()) {
        if (settled) {
            if (launchedLeft) xI -= acceleration * dt;
            if (launchedRight) xI += acceleration * dt;
        } else {
            // Off the ground there is no push and the speed fades: with a 0.02 s frame, 50 becomes
            // 49.
            xI *= 1.0f - dt;
        }
        for (PetrolTankCompartment* c : tanks) c->SetMovementVolume(std::abs(xI) / maxSpeed);
        xyDirty = true;
    }
    xI = std::clamp(xI, -maxSpeed, maxSpeed);
    // Copied after the clamp but before CrushAhead, so a bounce set there reaches the compartments
    // in the next Update.
    for (PetrolTankCompartment* c : tanks) c->xI = xI;
    CrushAhead();
}

void DoodadPetrolTank::CrushAhead() {
    // Rounding makes any speed up to 0.5 either way count as standing still.
    const float b = std::nearbyint(xI);
    if (std::abs(b) <= 0.5f || heightBlocks <= 0) return;
    const bool right = b > 0.0f;
    // With three compartments the rays start at x + 34 going right and at x + 6 going left, inside
    // the tanker, so that something already touching its face is still met.
    const float o = right ? 16.0f * widthInBlocks - 14.0f : 6.0f;
    const int layers = GridProbe::kGroundLayers | GridProbe::Platform;
    for (int i = 0; i < heightBlocks; ++i) {
        auto hit =
            GridProbe::Ray({x + o, y + 16.0f * i}, {right ? 1.0f : -1.0f, 0.0f}, 64.0f, layers);
        if (!hit) continue;
        const engine::Vector2 h = hit->point;
        // The rays reach 64 units, much further than contact, so distant hits are dropped here.
        // With three compartments a hit counts below x + 40 going right and above x - 8 going
        // left, half a cell beyond the outer compartments' places.
        const bool against = right ? x + 16.0f * widthInBlocks > h.x + 8.0f : x < h.x + 8.0f;
        if (!against) continue;
        if (!settled) {
            // A small bounce back off what it flew into.
            xI = right ? -4.0f : 4.0f;
        } else if (hit->object) {
            // Sent for each row that touches, so one tall object can be damaged several times in a
            // frame. The tanker's speed is left as it is.
            hit->object->SendMessage("Damage",
                                     DamageObject(5, DamageType::Crush, 0, 0, h.x, h.y, nullptr));
        }
    }
}

void DoodadPetrolTank::RunExplodeSequence(float dt) {
    const int n = static_cast<int>(tanks.size());
    // Compartment i goes 0.15 s after compartment i - 1, from the end it was
    // pushed from (both ends toward the middle when pushed both ways).
    while (blasts < n && explodeClock >= kBlastGap * blasts) {
        if (launchedRight) tanks[static_cast<std::size_t>(blasts)]->Death();
        if (launchedLeft) tanks[static_cast<std::size_t>(n - 1 - blasts)]->Death();
        ++blasts;
    }
    explodeClock += dt;
    if (blasts >= n && explodeClock >= kBlastGap * n) gameObject().SetActive(false);
}

// ---- a compartment ----

PetrolTankCompartment::PetrolTankCompartment() {
    attatchToTerrain = false;
    canFall = false;
    destroyOnDeath = true;
    changeSpriteToShowDamage = false;
    createGlassFragmentsOnDeath = false;
    health = 10;
    damageDelay = 0.0f;
}

void PetrolTankCompartment::Start() {
    DoodadDestroyable::Start();
    // The chassis's Start sets this too; the search covers a compartment that starts first.
    if (!tankBase) tankBase = gameObject().GetComponentInParent<DoodadPetrolTank>(true);
    const engine::Vector3 p = transform().position();
    const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
    const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
    // The added constant gives a different seed from an oil spawner's in the same cell. Update
    // draws the flames from this stream.
    random = Randomf(static_cast<int>(c * 7919u + r * 104729u + 0x7A4Bu +
                                      static_cast<std::uint32_t>(Networking::RandomSeed())));
}

bool PetrolTankCompartment::Damage(DamageObject d) {
    DoodadDestroyable::Damage(d);
    // Comes after the damage, so a hit that leaves the compartment dead does not launch it.
    TryLaunch();
    return false;
}

// On a whole tanker of three, the left compartment launches to the right, the right one to the
// left, and the middle one not at all until a neighbour is dead. The chassis's Start must have
// filled the row first: Beside finds nobody in an empty row, and both sides would count as open.
void PetrolTankCompartment::TryLaunch() {
    if (Launched || !tankBase || isDead) return;
    // An open right end bursts to the left; an open left end to the right,
    // which wins when both ends are open.
    bool found = false;
    engine::Vector2 direction{0, 0};
    if (!tankBase->Beside(this, 1)) {
        direction = {-1.0f, 0.0f};
        found = true;
    }
    if (!tankBase->Beside(this, -1)) {
        direction = {1.0f, 0.0f};
        found = true;
    }
    if (found) Launch(direction);
}

void PetrolTankCompartment::Launch(engine::Vector2 direction) {
    Launched = true;
    if (tankBase) tankBase->Launch(direction);
    // The flame points against the push, out of the open end.
    flameDirection = {-direction.x, -direction.y, 0.0f};
    if (blastSound) return;
    auto& audio = gameObject().AddComponent<engine::AudioSource>();
    audio.SetPlayOnAwake(false);
    audio.SetLoop(true);
    audio.SetVolume(0.1f);
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMinDistance(14.0f);
    audio.SetMaxDistance(200.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetDopplerLevel(0.12f);
    audio.SetPitch(0.4f);
    audio.SetClip(EffectFeedback::Get().SoundClip("propane_thrust"));
    audio.Play();
    blastSound = &audio;
}

void PetrolTankCompartment::SetMovementVolume(float m) {
    if (!blastSound) return;
    blastSound->SetVolume(0.1f + 0.3f * m);
    blastSound->SetPitch(0.4f + 0.4f * m);
}

void PetrolTankCompartment::Update() {
    // The chassis carries this object along, so the place is read back from the transform before
    // anything below measures from it.
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    if (isDead) return;
    const float dt = engine::Time::deltaTime();
    // The pause between two counted hits runs here: the doodad's own step,
    // which would run it, is not this one's.
    if (damageDelay > 0.0f) damageDelay -= dt;
    if (Launched) {
        flameCounter += dt;
        if (flameCounter > 0.033f) {
            // Subtracting keeps the remainder, which holds the rate near thirty flames a second;
            // slower frames give at most one each.
            flameCounter -= 0.0334f;
            const engine::Vector2 c = random.insideUnitCircle();
            BlockEffect flame{BlockEffect::Kind::Flame};
            // Scattered over an ellipse 6 units to each side and 9 up and down, its middle 12
            // units out along the flame's direction.
            flame.x = x + 6.0f * c.x + 12.0f * flameDirection.x;
            flame.y = y + 9.0f * c.y + 12.0f * flameDirection.y + flameOffsetY - 2.0f;
            flame.delay = random.value() * 0.0434f;
            flame.xI = 100.0f * flameDirection.x;
            flame.yI = 100.0f * flameDirection.y;
            BlockEffects::Show(flame);
            ++flames;
        }
    }
    if (xI != 0.0f && tankBase) {
        // Without this list a moving tanker would crush its own chassis and compartments.
        const auto skip = TankerObjects(*tankBase);
        MapController::DamageGround(this, 15, DamageType::Crush, 16.0f, 48.0f, centerX(), centerY(),
                                    false, skip);
    }
    CrushTerain();
}

void PetrolTankCompartment::CrushTerain() {
    const float xr = width / 4.0f, yr = height / 4.0f;
    // The chassis's speeds are used because it hands down only xI, never yI.
    const float tx = tankBase ? tankBase->xI : xI, ty = tankBase ? tankBase->yI : yI;
    // The second call, with other arguments, is made only when the first reports no hit.
    if (!MapUnitHits::HitUnits(this, this, 15, 18, DamageType::Crush, xr, yr, centerX(), centerY(),
                               tx, ty, true, false, true, true))
        MapUnitHits::HitUnits(this, this, -1, 24, DamageType::Crush, xr, yr, centerX(), centerY(),
                              tx, ty, true, false, true, true);
}

// The compartment must already be marked dead here: the neighbours' TryLaunch at the end asks
// Beside about this one, and would find no open side if it still counted as alive.
void PetrolTankCompartment::CreateExplosion() {
    if (blastSound) blastSound->Stop();
    const float px = x, py = y - 16.0f;
    BlockEffect blast{BlockEffect::Kind::ExplosionRectangle};
    blast.x = px;
    blast.y = py;
    blast.count = 3;
    blast.size = heightInBlocks + 1;
    blast.radius = 4.0f;
    blast.force = 1.0f;
    blast.xI = xI;
    blast.yI = yI;
    blast.volume = 0.5f;
    BlockEffects::Show(blast);
    if (tankBase) {
        // The other compartments are spared this ground damage; the blast reaches them through
        // TryLaunch instead.
        const auto skip = TankerObjects(*tankBase);
        MapController::DamageGround(this, 19, DamageType::Crush, 32.0f, 64.0f, px, py + 24.0f,
                                    false, skip);
    }
    MapController::BurnGround_Local(48.0f, centerX(), centerY(), Map::State().groundLayer);
    MapUnitBlasts::ExplodeUnits(this, 15, DamageType::Explosion, 32.0f, 48.0f, px, py + 16.0f,
                                200.0f, 300.0f, -15, true, false, true);
    // The blast may burst the compartments beside it.
    if (tankBase)
        for (int side : {1, -1})
            if (PetrolTankCompartment* n = tankBase->Beside(this, side)) n->TryLaunch();
}

// ---- templates ----

void DoodadPetrolTank::RegisterTemplates(engine::Engine& e) {
    e.RegisterTemplate(kPetrolTankerTemplate, [](engine::GameObject& go) {
        auto& tank = go.AddComponent<DoodadPetrolTank>();
        tank.widthInBlocks = 3;
        for (int i = 0; i < 3; ++i) {
            auto& body = go.CreateChild("Petrol Tank Compartment");
            // The chassis's origin is the leftmost compartment's place, with the others at 16 and
            // 32, as CrushAhead's sums expect.
            body.transform().SetLocalPosition({16.0f * i, 0.0f, 0.0f});
            body.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
            auto& c = body.AddComponent<PetrolTankCompartment>();
            c.health = 10;
            // Three cells high, standing on its own cell: its middle is a
            // cell up.
            c.width = 16.0f;
            c.height = 48.0f;
            c.offsetY = 16.0f;
            c.heightInBlocks = 3;
            theme_templates::AddSprite(
                body, {"petrol_tanker", i == 1 ? "middle" : "end", engine::Color::white(), 48},
                true);
            if (auto* sprite = body.GetComponent<engine::SpriteSM>()) sprite->SetOffset({0, -8, 0});
            // The right end is the left end's picture turned round.
            if (i == 2) body.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
            // Its wheel is a look of its own, so it can turn.
            template_dressing::Dress(kPetrolTankWheelLook, body, &c);
        }
    });
}

KAVOX_REGISTER(DoodadPetrolTank) {}
KAVOX_REGISTER(PetrolTankCompartment) {}
