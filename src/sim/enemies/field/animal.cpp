/*
 * Runs the farm animals, which are built on the soldiers' class but carry no working gun and flee
 * from noise. A rotten one has a fuse, rottenCounter: Death lights it, Update counts it down, and
 * Burst then blasts the surroundings, spills maggots and tears the body apart. hasDied and
 * hasBurst keep the fuse from being lit twice and the body from bursting twice. The dress
 * functions at the end turn the one class into a plain and a rotten cow.
 */
#include "enemies/field/animal.hpp"

#include <algorithm>
#include <cmath>

#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "ai/path_agent.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/field/fire_bank.hpp"
#include "enemies/field/villager.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/worms.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(Animal) {}

bool IsFarmAnimal(const Unit& u) {
    return dynamic_cast<const Animal*>(&u) != nullptr;
}

void Animal::Awake() {
    Mook::Awake();
    isHero = false;
}

// It stays on the soldiers' side (player -1): the heroes' noise startles it and
// their shots can hurt it, though a hero's minion never fires at it.
void Animal::Start() {
    // The base runs first so that the gun and player number set below have the last word.
    Mook::Start();
    DeactivateGun();
    firingPlayerNum = -1;
}

void Animal::Update() {
    Mook::Update();
    // The fuse stands still while the map is being edited, though the base update still runs.
    if (Map::State().isEditing) return;
    // Zero means no fuse is lit. The second test inside catches the one update in which the
    // counter crosses zero.
    if (rottenCounter > 0.0f && !hasBurst) {
        rottenCounter -= t;
        if (rottenCounter <= 0.0f) Burst();
    }
}

void Animal::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                    engine::Behaviour* damageSender, float hitX, float hitY) {
    // Stabbing or beating a rotten carcass holds the burst off: with 0.2 left the fuse goes back
    // up to 0.6, while 0.9 stays as it is. The killing blow itself doesn't count, since health is
    // still above zero here; Death gives that one a full 1.0.
    if (health <= 0 && isRotten && !hasBurst &&
        (damageType == DamageType::Knifed || damageType == DamageType::Melee))
        rottenCounter = std::max(rottenCounter, 0.6f);
    // True means the fire code has dealt with the hit; passing it on as well would land it twice.
    if (fire_bank::TakeFireHit(*this, damage, damageType, xI_, yI_, direction, damageSender, hitX,
                               hitY))
        return;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Animal::StopBurning() {
    fire_bank::StopBurning(*this);
}

void Animal::Death(float xI_, float yI_, const DamageObject* damage) {
    // Death can be called again on a body that is already dead; without this test each call would
    // set the fuse back to 1.0.
    if (!hasDied) {
        hasDied = true;
        if (isRotten) rottenCounter = 1.0f;
    }
    blindTime = scaredTime = 0.0f;
    // An animal's death is no enemy's.
    TestMarvadiAnim::Death(xI_, yI_, damage);
}

void Animal::Gib(DamageType type, float xI_, float yI_) {
    // Marking it dead and stopping the fuse means a body torn apart by something else neither
    // bursts later nor has its fuse lit by a later Death.
    hasDied = true;
    rottenCounter = 0.0f;
    Mook::Gib(type, xI_, yI_);
}

void Animal::FallDamage(float landingYI) {
    // Downward speed is negative, so a landing at -300 is shrugged off and one at -400 goes on to
    // the knock below.
    if (landingYI >= -350.0f) return;
    // A carcass is knocked about but takes no damage. The 5 for a living animal is one less than
    // the plain cow's 6 health and more than the rotten cow's 2.
    MapUnitHits::KnockAndDamageUnit(this, this, health <= 0 ? 0 : 5, DamageType::Fall, -1.0f,
                                    450.0f, 0, false);
}

void Animal::RunFalling() {
    Mook::RunFalling();
    if (!fatAnimal) return;
    // It lands its weight on whatever lives under it, and bounces off.
    const bool wasInvulnerable = invulnerable();
    // The blow is centred on the animal's own position, so it is shielded from it. Any return
    // added before the old state is put back would leave it invulnerable for good.
    SetInvulnerable(true);
    const bool hit = MapUnitHits::HitUnits(this, this, Villager::kNeutral, 3, DamageType::Crush,
                                           squashRange, squashRange, x, y + 2.0f,
                                           FacingSign() * 100.0f, 30.0f, false, true, true, true);
    if (hit) {
        PlaySpecialAttackSound(0.25f);
        // Replaces the falling speed instead of adding to it, so the bounce is the same after a
        // short drop or a long one.
        yI = 160.0f;
    }
    SetInvulnerable(wasInvulnerable);
}

void Animal::Alert(float alertX, float) {
    // Runs away from the noise: at x 100 with the noise at 80 the difference is 20, so it goes
    // right. A noise at exactly its own x also sends it right, and the height is ignored.
    Panic(x - alertX >= 0.0f ? 1 : -1, 0.9f, true);
}

void Animal::Burst() {
    // Set before the blasts, so that a hit coming back to this animal from them can't light the
    // fuse again.
    hasBurst = true;
    rottenCounter = 0.0f;
    MapController::DamageGround(this, 5, DamageType::Explosion, 28.0f, x, y + 3.0f);
    auto& fx = EffectFeedback::Get();
    fx.BloodParticles(BloodColor::Red, x, y + 9.0f, 24, 9.0f, 6.0f, 200.0f, xI, yI);
    MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, 24.0f, 24.0f, x, y, 300.0f, 200.0f,
                                -15, false, false, true);
    CameraFeedback::Get().Shake(0.5f);
    fx.PlaySound("carcass_burst", 0.6f, transform().position(), 1.0f);
    SpillMaggots();
    Gib(DamageType::Explosion, xI, yI + 160.0f);
}

void Animal::AnimateIdle() {
    SetSpriteOffset(0.0f, 0.0f);
    // Without a brain the slower 0.12 is used.
    frameRate = enemyAI && enemyAI->mentalState == MentalState::Idle ? 0.066f : 0.12f;
    // Adding 6 keeps the column in range for a negative frame, whose remainder is negative in C++:
    // frame -1 gives 5 and column 30, frame 7 gives 1 and column 26.
    SetCell(25 + ((frame() % 6) + 6) % 6, 1);
}

void Animal::SpillMaggots() {
    // Two maggots and four small ones out of the burst body, each thrown from
    // 13 above it along its own offset (every peer throws its own, as worms are).
    engine::Engine& e = engine::Engine::Current();
    auto spill = [&](const std::string& name, int n, float speedM) {
        // A plain cow has empty maggot names and so spills nothing; a name with no template is
        // passed over too.
        if (name.empty() || !e.HasTemplate(name)) return;
        for (int k = 0; k < n; ++k) {
            const float a = EffectsRandom::Range(0.0f, 6.2831855f);
            // The square root spreads the points evenly over the disc; using the raw value would
            // crowd them at the centre.
            const float r = std::sqrt(EffectsRandom::value());
            // Adding 1 lifts the disc so that vy runs from 0 to 12 and no maggot is thrown
            // downward; vx runs from -6 to 6.
            const float vx = r * std::cos(a) * 6.0f, vy = (r * std::sin(a) + 1.0f) * 6.0f;
            const float px = x + vx, py = y + 13.0f + vy;
            engine::GameObject& go =
                e.Instantiate(e.Template(name), {px, py, 0.0f}, engine::Quaternion::identity());
            // The offset also sets the throw, so they fan outward. One straight above at full
            // radius has vy 12 and leaves at 156 with the factor 13, or 180 with the small ones'
            // 15.
            if (auto* w = go.GetComponent<Worm>()) w->Launch(px, py, vx * speedM, vy * speedM);
        }
    };
    spill(maggotPrefab, 2, 13.0f);
    spill(maggotSmallPrefab, 4, 15.0f);
}

namespace {
void DressAnimal(engine::Engine& e, engine::GameObject& go, bool rotten) {
    if (auto* a = go.GetComponent<Animal>()) {
        // The big soldier's pieces serve for the cow; if that set is not registered, gibs keeps
        // its earlier value.
        if (e.HasTemplate(enemy_templates::kBigBodyGibs))
            a->gibs = template_dressing::FirstPart(e.Template(enemy_templates::kBigBodyGibs));
        a->speed = 40.0f;
        a->health = a->maxHealth = rotten ? 2 : 6;
        // This flag is what makes Death light the fuse; without it the maggot names below would go
        // unused.
        a->isRotten = rotten;
        // A rotten body is full of maggots.
        if (rotten) {
            a->maggotPrefab = hell_templates::kMaggot;
            a->maggotSmallPrefab = hell_templates::kMaggotSmall;
        }
        a->mookType = MookType::None;
        GiveCivilianVoice(*a, "scream_cow", "hurt_cow", "hurt_cow", "grunt_cow");
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.canUseLadders = false;
    auto& brain = go.AddComponent<AnimalAI>();
    brain.patrolBlocksRadius = 3;
}
void DressCow(engine::Engine& e, engine::GameObject& go) {
    DressAnimal(e, go, false);
}
void DressRottenCow(engine::Engine& e, engine::GameObject& go) {
    DressAnimal(e, go, true);
}
}  // namespace

// Both entries build the same Animal class; the sheet and the dress function alone make one plain
// and the other rotten.
KAVOX_ENEMY(Animal, "Jungle Cow", "Jungle", nullptr, {"cow", "idle"}, DressCow);
KAVOX_ENEMY(Animal, "Jungle Rotten Cow", "Jungle", nullptr, {"cow_rotten", "idle"}, DressRottenCow);
