/*
 * Turns the effect calls raised by the simulation into particles, puffs, gibs, bubbles, trails and
 * sounds. Many methods pass their arguments straight to a static creator of EffectsController;
 * others go to acid_looks, Sound, ReactionBubble or ColorShiftController. Methods that read the
 * controller's own fields fetch the instance first and do nothing when it is null. Objects arrive
 * as engine base types and are narrowed by dynamic_cast or a component lookup, so a wrong type
 * ends in a no-op or a null argument. The sink remembers nothing: for effects that live on, the
 * caller keeps the returned pointer and hands it back later.
 */
#include "effects/effects_feedback.hpp"

#include "core/random/effects_random.hpp"
#include "effects/acid_looks.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/effects_controller.hpp"
#include "effects/gibs/gib.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/small/doodad_piece.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "effects/trails/projectile_trail.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "hud/reaction_bubble.hpp"
#include "presentation/color_shift.hpp"
#include "units/character_controller.hpp"

// The local static is built on the first call and the same object is returned from then on. Its
// initialisation is thread-safe under the C++ rules, and the reference stays valid until static
// destruction at program exit.
EffectsFeedback& EffectsFeedback::Shared() {
    static EffectsFeedback sink;
    return sink;
}

// ---- raised by units, heroes, players, the map, terrain, triggers, ai and projectiles ----

void EffectsFeedback::SparkShower(float x, float y, int count, float offsetRadius, float force,
                                  float xI, float yI, float redM, float particlesFloatM) {
    EffectsController::CreateSparkShower(x, y, count, offsetRadius, force, xI, yI, redM,
                                         particlesFloatM);
}

void EffectsFeedback::SuddenSparkShower(float x, float y, int count, float offsetRadius,
                                        float force, float xI, float yI, float redM) {
    EffectsController::CreateSuddenSparkShower(x, y, count, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::GrindingSparkShower(float x, float y, int count, float offsetRadius,
                                          float force, float xI, float yI, float redM) {
    EffectsController::CreateGrindingSparkShower(x, y, count, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::SparkParticle(float x, float y, float z, float offsetRadius, float force,
                                    float xI, float yI, float redM) {
    EffectsController::CreateSparkParticle(x, y, z, offsetRadius, force, xI, yI, redM);
}

void EffectsFeedback::ProjectilePop(float x, float y) {
    EffectsController::CreateProjectilePopEffect(x, y);
}

void EffectsFeedback::ProjectilePopWhite(float x, float y) {
    EffectsController::CreateProjectilePopWhiteEffect(x, y);
}

void EffectsFeedback::ProjectileLargePop(float x, float y) {
    EffectsController::CreateProjectileLargePopEffect(x, y);
}

void EffectsFeedback::ProjectilePuff(float x, float y) {
    EffectsController::CreateProjectilePuff(x, y);
}

void EffectsFeedback::BulletPoof(float x, float y) {
    EffectsController::CreateBulletPoofEffect(x, y);
}

void EffectsFeedback::FootPoof(float x, float y, float delay, engine::Vector3 velocity,
                               BloodColor color) {
    EffectsController::CreateFootPoofEffect(x, y, delay, velocity, color);
}

void EffectsFeedback::JumpPoof(float x, float y, int direction, BloodColor color) {
    EffectsController::CreateJumpPoofEffect(x, y, direction, color);
}

void EffectsFeedback::LandPoof(float x, float y, int direction, BloodColor color) {
    EffectsController::CreateLandPoofEffect(x, y, direction, color);
}

void EffectsFeedback::DashPoof(float x, float y, int direction) {
    EffectsController::CreateDashPoofEffect_Local(x, y, direction);
}

void EffectsFeedback::AirDashPoof(float x, float y, engine::Vector3 velocity) {
    EffectsController::CreateAirDashPoofEffect(x, y, velocity);
}

void EffectsFeedback::MuzzleFlash(float x, float y, float z, float xI, float yI,
                                  engine::Transform* parent) {
    EffectsController::CreateMuzzleFlashEffect(x, y, z, xI, yI, parent);
}

void EffectsFeedback::BloodSplash(BloodColor color, float x, float y, float xI, float yI) {
    EffectsController::CreateBloodSplashEffect(color, x, y, xI, yI);
}

void EffectsFeedback::BloodGush(BloodColor color, float x, float y, float xI, float yI, bool dots,
                                bool slimes) {
    EffectsController::CreateBloodGushEffect(color, x, y, xI, yI, dots, slimes);
}

void EffectsFeedback::BloodArtery(BloodColor color, float x, float y, int direction) {
    EffectsController::CreateBloodArteryEffect(color, x, y, direction);
}

void EffectsFeedback::BloodParticles(BloodColor color, float x, float y, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    // This form has no z and the next one has. The creator has the same two forms, told apart by
    // the number of arguments, so dropping or adding one number here would silently pick the other
    // overload.
    EffectsController::CreateBloodParticles(color, x, y, count, offsetXRadius, offsetYRadius, force,
                                            xI, yI);
}

void EffectsFeedback::BloodParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    EffectsController::CreateBloodParticles(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                            force, xI, yI);
}

void EffectsFeedback::DustParticlesRow(BloodColor color, float x, float y, int count,
                                       float offsetRadius, float xForce, float yForce, float xI,
                                       float yI) {
    // Quicksand's dust takes the factory's quicksand tint; any other is plain.
    engine::Color tint = engine::Color::white();
    // The tint is a field of the controller, so it can be read only when an instance exists.
    // Without one the tint stays white, and the creator is still called. Quicksand is the only
    // colour tested, so blood colours of other kinds all give the same white dust.
    if (EffectsController* c = EffectsController::instance();
        c != nullptr && color == BloodColor::Quicksand)
        tint = c->QuicksandBloodColor;
    EffectsController::CreateDustParticlesRow(x, y, count, offsetRadius, xForce, yForce, xI, yI,
                                              tint);
}

void EffectsFeedback::FreezeDamage(float x, float y, engine::Transform* parent) {
    EffectsController::CreateFreezeDamageEffect(x, y, parent);
}

void EffectsFeedback::BloodParticlesSmall(BloodColor color, float x, float y, float z, int count,
                                          float offsetXRadius, float offsetYRadius, float force,
                                          float xI, float yI) {
    EffectsController::CreateBloodParticlesSmall(color, x, y, z, count, offsetXRadius,
                                                 offsetYRadius, force, xI, yI);
}

void EffectsFeedback::BloodParticlesBig(BloodColor color, float x, float y, float z, int count,
                                        float offsetXRadius, float offsetYRadius, float force,
                                        float xI, float yI) {
    EffectsController::CreateBloodParticlesBig(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                               force, xI, yI);
}

void EffectsFeedback::BloodParticlesBig(BloodColor color, float x, float y, int count,
                                        float offsetXRadius, float offsetYRadius, float force,
                                        float xI, float yI) {
    EffectsController::CreateBloodParticlesBig(color, x, y, count, offsetXRadius, offsetYRadius,
                                               force, xI, yI);
}

void EffectsFeedback::BloodParticlesDots(BloodColor color, float x, float y, float z, int count,
                                         float offsetXRadius, float offsetYRadius, float force,
                                         float xI, float yI, float scaleM) {
    EffectsController::CreateBloodParticlesDots(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                                force, xI, yI, scaleM);
}

void EffectsFeedback::SlimeParticles(BloodColor color, float x, float y, float z, int count,
                                     float offsetXRadius, float offsetYRadius, float force,
                                     float xI, float yI) {
    EffectsController::CreateSlimeParticles(color, x, y, z, count, offsetXRadius, offsetYRadius,
                                            force, xI, yI);
}

void EffectsFeedback::MeleeStrike(float x, float y, float xI, float yI) {
    EffectsController::CreateMeleeStrikeEffect(x, y, xI, yI);
}

void EffectsFeedback::ReviveZombie(float x, float y) {
    // The cast gives the null a definite pointer type. A bare nullptr has its own type, which can
    // make overload choice or template deduction fail or go elsewhere.
    EffectsController::CreateReviveZombieEffect(x, y, static_cast<engine::Transform*>(nullptr));
}

void EffectsFeedback::RevivedZombieAura(float x, float y, float z, engine::Transform& unit) {
    EffectsController::CreateRevivedZombiePassiveEffect(x, y, z, &unit);
}

void EffectsFeedback::RedWarning(float x, float y, engine::Transform* parent) {
    EffectsController::CreateRedWarningEffect(x, y, parent);
}

void EffectsFeedback::RedWarningDiamondHuge(float x, float y, engine::Transform* parent) {
    EffectsController::CreateRedWarningDiamondHuge(x, y, parent);
}

void EffectsFeedback::ShowExploded(float x, float y, float offsetXRadius, float offsetYRadius,
                                   float disturbRange, float delayM, float puffSpeed, float shakeM,
                                   float volume) {
    // ShowExplosion further down forwards the same nine values in the same order to the same
    // creator. A change to how one of them maps its arguments needs the same change in the other.
    EffectsController::CreateExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM,
                                       puffSpeed, shakeM, volume);
}

void EffectsFeedback::ExplosionRangePop(float x, float y, float z, float range) {
    EffectsController::CreateExplosionRangePop(x, y, z, range);
}

void EffectsFeedback::GibsThrown(const TestMarvadiAnim& unit,
                                 std::shared_ptr<engine::Material> material, float x, float y,
                                 float xForce, float yForce, float xI, float yI) {
    // The unit holds its gibs under a broader type, so they are narrowed here. The cast gives null
    // both for a unit without gibs and for a holder of another type, and that null is what
    // CreateGibs then receives. The material came in by value, so moving it on saves a second
    // reference count change.
    EffectsController::CreateGibs(dynamic_cast<GibHolder*>(unit.gibs.get()), std::move(material), x,
                                  y, xForce, yForce, xI, yI);
}

void EffectsFeedback::FrozenShatterDust(float x, float y, float z, int count, float xOffsetRadius,
                                        float yOffsetRadius, float force, float xI, float yI) {
    // The particle system comes from the controller's own field, hence the instance check before
    // the call. The two colours are a pale ice blue (0.6, 0.9, 1.0) and white, both fixed here, so
    // the caller has no say in the tint.
    if (EffectsController* fx = EffectsController::instance())
        EffectsController::CreateParticles(
            fx->dustParticles.get(), x, y, z, count, xOffsetRadius, yOffsetRadius, force, xI, yI,
            engine::Color{0.6f, 0.9f, 1.0f, 1.0f}, engine::Color::white(), 0.0f, 0.0f);
}

void EffectsFeedback::ElectricShock(float x, float y, float z, float delay,
                                    engine::Vector3 velocity, engine::Transform& unit) {
    Puff* puff = EffectsController::CreateElectricShock(x, y, z, delay, velocity);
    // The creator may return no puff, and everything below works on the puff's transform, so the
    // method has to stop here.
    if (puff == nullptr) return;
    engine::Transform& t = puff->transform();
    t.SetParent(&unit);
    // The scale is read after the puff has joined the unit, so it is the scale relative to that
    // parent. Taking the absolute value first makes the random sign alone decide the facing: with
    // s.x at -2, a draw of 0.3 gives -2 and a draw of 0.7 gives 2. The size is unchanged either
    // way.
    const engine::Vector3 s = t.localScale();
    const float sign = EffectsRandom::value() < 0.5f ? -1.0f : 1.0f;
    t.SetLocalScale({sign * std::abs(s.x), s.y, s.z});
    // Moves the puff to the "Units" layer by name, so a renamed layer must be changed here as
    // well.
    t.gameObject().SetLayer(engine::LayerMask::NameToLayer("Units"));
}

void EffectsFeedback::CoveredInAcid(TestMarvadiAnim& unit) {
    acid_looks::CoverInAcid(unit);
}

void EffectsFeedback::SkeletonMade(TestMarvadiAnim& unit, bool dead) {
    acid_looks::MakeSkeleton(unit, dead);
}

void EffectsFeedback::SkeletonBurst(TestMarvadiAnim& unit, float hitX, float hitY, float hitXI,
                                    float hitYI) {
    acid_looks::BurstSkeleton(unit, hitX, hitY, hitXI, hitYI);
}

void EffectsFeedback::Melting(TestMarvadiAnim& unit, bool dead) {
    acid_looks::MakeMelting(unit, dead);
}

bool EffectsFeedback::SkeletonFallenApart(const TestMarvadiAnim& unit) {
    return acid_looks::SkeletonFallenApart(unit);
}

void EffectsFeedback::Smoke(float x, float y, float delay, engine::Vector3 velocity) {
    EffectsController::CreateSmoke(x, y, delay, velocity);
}

void EffectsFeedback::WhiteFlashPop(float x, float y) {
    EffectsController::CreateWhiteFlashPop(x, y);
}

void EffectsFeedback::ShrapnelBlindStar(float x, float y, float radius, float force, float count,
                                        float xI, float yI, engine::Transform* unit) {
    EffectsController::CreateShrapnelBlindStar(x, y, radius, force, count, xI, yI, unit);
}

void EffectsFeedback::ShrapnelSpray(::Shrapnel* original, float x, float y, float radius,
                                    float force, float count, float xI, float yI) {
    EffectsController::CreateShrapnel(original, x, y, radius, force, count, xI, yI);
}

void EffectsFeedback::FreeLifeBubble(float x, float y) {
    EffectsController::CreateFreeLifeBubble(x, y);
}

void EffectsFeedback::BubbleRestarted(engine::Behaviour& bubble) {
    // The caller knows the bubble only as a Behaviour. The pointer form of dynamic_cast yields
    // null for another type, so such a call does nothing instead of throwing.
    if (auto* b = dynamic_cast<ReactionBubble*>(&bubble)) b->RestartBubble();
}

// Builds the bubble through the controller, hangs it on the hero and starts it. The result is null
// when no bubble was made, and the caller must test that before using the other KickBubble
// methods, which take a reference.
engine::GameObject* EffectsFeedback::KickBubbleMade(engine::Transform& hero, float x, float y) {
    ReactionBubble* b = EffectsController::CreateKickPlayerBubble(x, y);
    if (b == nullptr) return nullptr;
    b->transform().SetParent(&hero, true);
    // Comes after the reparenting and before the restart, so the bubble's start height is
    // refreshed once it already belongs to the hero. SaveMeBubble keeps the same order: place,
    // refresh, restart.
    b->RefreshYStart();
    b->RestartBubble();
    // Hands out the game object and not the component, which is why the KickBubble methods below
    // look the ReactionBubble up again on each call.
    return &b->gameObject();
}

void EffectsFeedback::KickBubbleShownAgain(engine::GameObject& bubble) {
    if (auto* b = bubble.GetComponent<ReactionBubble>()) b->RestartBubble();
}

void EffectsFeedback::KickBubbleGoesAway(engine::GameObject& bubble) {
    if (auto* b = bubble.GetComponent<ReactionBubble>()) b->GoAway();
}

void EffectsFeedback::KickBubbleLooks(engine::GameObject& bubble, KickBubbleLook look) {
    EffectsController* fx = EffectsController::instance();
    if (fx == nullptr) return;
    // Kicked and VoterBeside each have a material of their own, and any other look falls through
    // to the default one. A new KickBubbleLook value would therefore show the default until it
    // gets a branch here.
    const EffectsController::MaterialRef& m =
        look == KickBubbleLook::Kicked        ? fx->kickConfirmedMaterial
        : look == KickBubbleLook::VoterBeside ? fx->kickConfirmMaterial
                                              : fx->kickdDefaultMaterial;
    // An unset material leaves the bubble with the look it already has, rather than stripping it
    // of its material.
    if (!m) return;
    if (auto* r = bubble.GetComponentInChildren<engine::RenderComponent>(true))
        r->SetSharedMaterial(m);
}

void EffectsFeedback::FireworksForcedOn() {
    // Sets a flag on the current controller only. Nothing is remembered in the sink, so a call
    // made while no controller exists has no later effect.
    if (EffectsController* effects = EffectsController::instance())
        effects->forceFireworksOn = true;
}

void EffectsFeedback::LevelMapGone() {
    // Hands the pooled effects back to their pool when the map goes. Pointers to such objects
    // should not be used after this call, since the pool may give them out again.
    if (auto* pools = Effects::EffectsControllerPool::Instance()) pools->ReturnAllPooledObjects();
}

engine::ParticleSystem* EffectsFeedback::FireTrail(engine::Transform* parent,
                                                   engine::Vector3 localOffset) {
    return EffectsController::CreateFireTrail(parent, localOffset);
}

engine::ParticleSystem* EffectsFeedback::SmallFireTrail(engine::Transform* parent,
                                                        engine::Vector3 localOffset) {
    return EffectsController::CreateSmallFireTrail(parent, localOffset);
}

void EffectsFeedback::SmokeTrailPuff(bool firstKind, float x, float y, engine::Vector3 velocity) {
    EffectsController* fx = EffectsController::instance();
    if (!fx) return;
    // Picks one of two prefabs. The raw pointer is only borrowed, as the controller's field keeps
    // the ownership, and the typed null in the call below means the puff gets no parent.
    Puff* puff = firstKind ? fx->smokeSmall1Prefab.get() : fx->smokeSmall2Prefab.get();
    EffectsController::CreateEffect(puff, x, y, 0.0f, 0.0f, velocity,
                                    static_cast<engine::Transform*>(nullptr));
}

engine::Behaviour* EffectsFeedback::GrenadeTrailStarted(float x, float y, float z, float life,
                                                        engine::Color color) {
    return EffectsController::CreateGrenadeTrailEffect(x, y, z, life, color);
}

void EffectsFeedback::GrenadeTrailMoved(engine::Behaviour& trail, engine::Vector3 position,
                                        float life) {
    // Only this sink starts the trails, so the behaviour is always one of them.
    if (auto* t = dynamic_cast<Effects::ProjectileTrail*>(&trail)) t->UpdateTrail(position, life);
}

engine::Behaviour* EffectsFeedback::HeroTrailMade(engine::Transform& hero) {
    // Only where the level has its effects.
    if (!EffectsController::instance()) return nullptr;
    // A pale ribbon from the shins to the shoulders, behind the body, that
    // narrows to the ground and fades as it ages.
    engine::GameObject& go = hero.gameObject().CreateChild("Hero Trail");
    // The child sits 3 units above the hero's origin, and the positive z of 0.5 is what puts it
    // behind the body. Being a child, it follows the hero without any call from here.
    go.transform().SetLocalPosition({0.0f, 3.0f, 0.5f});
    auto& holder = go.AddComponent<engine::MeshRenderer>();
    // A fresh mesh for each trail. The renderer draws it and the line renderer gets the same
    // pointer further down, so both must go on sharing this one object; a mesh set on only one
    // side would leave the ribbon undrawn.
    holder.mesh = std::make_shared<engine::Mesh>();
    // The material is made per trail as well, so setting its colour cannot tint anything else.
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::FlatColor, "hero trail");
    material->SetColor("_Color", engine::Color::white());
    holder.SetSharedMaterial(std::move(material));
    auto& trail = go.AddComponent<CustomLineRenderer>();
    trail.height = 12.0f;
    trail.endHeight = 0.0f;
    // The length in seconds starts at zero and is filled in later by HeroTrailLength, while height
    // and colours stay as set here.
    trail.time = 0.0f;
    trail.startColor = {1.0f, 1.0f, 1.0f, 0.45f};
    trail.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    trail.mesh = holder.mesh;
    // The trail starts switched off, and the caller turns it on through HeroTrailShown. The
    // returned pointer is not owned by the caller: the component belongs to the child object made
    // above.
    trail.Disable();
    return &trail;
}

void EffectsFeedback::HeroTrailShown(engine::Behaviour& trail, bool shown) {
    // Only this sink makes the streaks, so the behaviour is always one of them.
    auto* t = dynamic_cast<CustomLineRenderer*>(&trail);
    if (t == nullptr) return;
    if (shown)
        t->Enable();
    else
        t->Disable();
}

void EffectsFeedback::HeroTrailLength(engine::Behaviour& trail, float seconds) {
    // Changes only the time span of the trail and leaves it shown or hidden as it was, so it may
    // be called before or after HeroTrailShown.
    if (auto* t = dynamic_cast<CustomLineRenderer*>(&trail)) t->time = seconds;
}

// ---- raised by enemies, objects and vehicles ----

namespace {
using EC = EffectsController;

// Joins the null check and the type check in one step, because dynamic_cast on a null pointer
// returns null. The methods below can thus take whatever object pointer the simulation holds and
// need a single test on the result.
template <class T>
T* As(engine::Object* o) {
    return dynamic_cast<T*>(o);
}

// Maps a sound set to the matching clip array inside the holder. The pointer refers to the
// holder's own field, so it is good only while the holder lives. Null means no SoundHolder or an
// unknown set; an array with no clips still comes back as a valid pointer, so callers must test
// for empty too.
const ClipArray* UnitClips(engine::Object* holder, EffectFeedback::UnitSound set) {
    const SoundHolder* h = As<SoundHolder>(holder);
    if (h == nullptr) return nullptr;
    using S = EffectFeedback::UnitSound;
    // The switch has no default, which lets a compiler warn when a new UnitSound value lacks a
    // case. A value outside the listed ones drops out of the switch and reaches the null return at
    // the end.
    switch (set) {
        case S::Attack:
            return &h->attackSounds;
        case S::Defend:
            return &h->defendSounds;
        case S::Hurt:
            return &h->hurtSounds;
        case S::Effort:
            return &h->effortSounds;
        case S::Greeting:
            return &h->greeting;
        case S::Confused:
            return &h->confused;
        case S::Attract:
            return &h->attractSounds;
        case S::Knocked:
            return &h->knockedSounds;
        case S::DeathGargle:
            return &h->deathGargleSounds;
        case S::Fall:
            return &h->fallSounds;
        case S::Special:
            return &h->specialSounds;
    }
    return nullptr;
}
}  // namespace

void EffectsFeedback::TankCannonMuzzleFlash(float x, float y, float z, float xI, float yI) {
    EC::CreateMuzzleFlashTankCannonEffect(x, y, z, xI, yI);
}
void EffectsFeedback::Plumes(float x, float y, int count, float radius, float force, float xI,
                             float yI) {
    EC::CreatePlumes(x, y, count, radius, force, xI, yI);
}
void EffectsFeedback::BlackPlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                         float lifeM, float sizeM) {
    EC::CreateBlackPlumeParticle(x, y, z, force, xI, yI, lifeM, sizeM);
}
void EffectsFeedback::PlumeParticle(float x, float y, float z, float force, float xI, float yI,
                                    float lifeM, float sizeM) {
    EC::CreatePlumeParticle(x, y, z, force, xI, yI, lifeM, sizeM);
}
void EffectsFeedback::PlumeParticle(float x, float y, float force, float xI, float yI, float lifeM,
                                    float sizeM) {
    EC::CreatePlumeParticle(x, y, force, xI, yI, lifeM, sizeM);
}
void EffectsFeedback::FireSparks(float x, float y, int count, float offsetRadius, float force,
                                 float xI, float yI, float redM) {
    EC::CreateFireSparks(x, y, count, offsetRadius, force, xI, yI, redM);
}
void EffectsFeedback::WallFlame(float x, float y, float z, float delay) {
    // The empty braces value-initialise the last argument, so a wall flame is asked for without
    // any motion chosen by the caller.
    EC::CreateFire(x, y, z, delay, {});
}
void EffectsFeedback::BurningBodyFlame(float x, float y, float z) {
    EC* fx = EC::instance();
    if (fx == nullptr) return;
    FlickerFader* flames[] = {fx->flame1Prefab.get(), fx->flame2Prefab.get(),
                              fx->flame3Prefab.get()};
    // The array has the indices 0 to 2, so this relies on Range leaving out its upper bound of 3.
    // The chosen prefab is tested before use, which means an unset one simply yields no flame for
    // that call.
    if (FlickerFader* f = flames[EffectsRandom::Range(0, 3)]) EC::CreateEffect(f, x, y, z);
}
void EffectsFeedback::BackgroundFlameParticle(float x, float y, float z) {
    EC::CreateBackgroundFlameParticle(x, y, z);
}
void EffectsFeedback::EscapingDoorFlame(float x, float y) {
    EC* fx = EC::instance();
    if (fx == nullptr) return;
    FlickerFader* flames[] = {fx->flame1Prefab.get(), fx->flame2Prefab.get(),
                              fx->flame3Prefab.get()};
    // One random point in the unit circle sets both the place and the motion, so the flame flies
    // away from the door's centre. With d at (0.5, -0.5) it starts at x + 2 and y - 1.2 and moves
    // at (12, -12). The vertical spread of 2.4 is smaller than the horizontal 4, which makes the
    // start area a flat ellipse.
    const engine::Vector2 d = EffectsRandom::insideUnitCircle();
    EC::CreateEffect(flames[EffectsRandom::Range(0, 3)], x + d.x * 4.0f, y + d.y * 2.4f, 10.0f,
                     0.6f + 0.2f * EffectsRandom::value(), {d.x * 24.0f, d.y * 24.0f, 0.0f});
}
void EffectsFeedback::ExplodingDoorFlames(float x, float y) {
    EC* fx = EC::instance();
    if (fx == nullptr) return;
    // Six flames are made, and k % 3 walks the three prefabs in turn, so each is used exactly
    // twice. The value 0.1 * k rises from 0 to 0.5 and gives each flame a different step instead
    // of one shared value.
    for (int k = 0; k < 6; ++k) {
        FlickerFader* flames[] = {fx->flame1Prefab.get(), fx->flame2Prefab.get(),
                                  fx->flame3Prefab.get()};
        const engine::Vector2 d = EffectsRandom::insideUnitCircle();
        // The velocity is taken from the scaled offset, plus 20 upwards. With d at (0.5, 0.5) the
        // flame starts at x + 2 and y + 1.2 and moves at (40, 44). A point at the very bottom, 2.4
        // below the centre, still heads down at -28, so the lift does not turn every flame
        // upwards.
        const engine::Vector2 p{x + d.x * 4.0f, y + d.y * 2.4f};
        EC::CreateEffect(flames[k % 3], p.x, p.y, 10.0f, 0.1f * static_cast<float>(k),
                         {(p.x - x) * 20.0f, (p.y - y) * 20.0f + 20.0f, 0.0f});
    }
}
void EffectsFeedback::ShowExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                    float disturbRange, float delayM, float puffSpeed, float shakeM,
                                    float volume) {
    EC::CreateExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed, shakeM,
                        volume);
}
void EffectsFeedback::GroundWavePoof(bool shock, float x, float y, float crop, bool inAir) {
    EC::CreateGroundWavePoof(shock, x, y, crop, inAir);
}
void EffectsFeedback::ShaderExplosion(ExplosionSize size, engine::Vector3 position, float delay) {
    EC::CreateShaderExplosion(size, position, delay);
}
// The leading colons are needed: inside the class the name Shrapnel means this method, which hides
// the global type of the same name. ShrapnelSpray forwards to the same creator with the same order
// of values.
void EffectsFeedback::Shrapnel(::Shrapnel* original, float x, float y, float radius, float force,
                               float count, float xI, float yI) {
    EC::CreateShrapnel(original, x, y, radius, force, count, xI, yI);
}
void EffectsFeedback::Gibs(engine::Object* holder, float x, float y, float xForce, float yForce,
                           float xI, float yI) {
    // The three Gibs overloads differ in their number of arguments: seven here, eight with a
    // material, nine with a separate hit point. In each, a holder that is null or of another type
    // reaches the creator as null.
    EC::CreateGibs(As<GibHolder>(holder), x, y, xForce, yForce, xI, yI);
}
void EffectsFeedback::Gibs(engine::Object* holder, std::shared_ptr<engine::Material> material,
                           float x, float y, float xForce, float yForce, float xI, float yI) {
    EC::CreateGibs(As<GibHolder>(holder), std::move(material), x, y, xForce, yForce, xI, yI);
}
void EffectsFeedback::LeafBurst(float x, float y, float z, int count, float range, float xI,
                                float yI, float force) {
    EC::CreateLeafBurst(x, y, z, count, range, xI, yI, force);
}
void EffectsFeedback::ExplodeGibHolder(engine::Object* holder, float xI, float yI, float rotM) {
    // Uses the holder's own position as the centre of the blast, whereas the circular form below
    // takes its centre from the caller. Neither goes through EffectsController, so both work
    // without one.
    if (auto* h = As<GibHolder>(holder))
        h->ExplodeFromPoint(h->transform().position(), xI, yI, rotM);
}
void EffectsFeedback::ExplodeGibHolderCircular(engine::Object* holder, float x, float y, float z,
                                               float xI, float yI, float force, float rotM) {
    if (auto* h = As<GibHolder>(holder))
        h->ExplodeFromPointCircular({x, y, z}, xI, yI, force, rotM);
}
void EffectsFeedback::NestedGibs(engine::Object* holder, float hitX, float hitY, float xForce,
                                 float yForce, float xI, float yI) {
    EC::CreateGibsFromNestedGibHolder(As<GibHolder>(holder), hitX, hitY, xForce, yForce, xI, yI);
}
void EffectsFeedback::Gibs(engine::Object* holder, float centerX, float centerY, float hitX,
                           float hitY, float xForce, float yForce, float xI, float yI) {
    EC::CreateGibs(As<GibHolder>(holder), centerX, centerY, hitX, hitY, xForce, yForce, xI, yI);
}
void EffectsFeedback::DoodadGib(engine::Object* sprite, int gibsType,
                                std::shared_ptr<engine::Material> material, float x, float y,
                                float xI, float yI, float) {
    // The gib kind travels as a plain int, so the caller need not know DoodadGibsType. The cast
    // does not check the range, so the caller must pass the number of a real enumerator. A null
    // object or one that is not a sprite makes no gib.
    if (auto* base = As<engine::SpriteSM>(sprite))
        DoodadPieces::CreateDoodadGib(*base, static_cast<DoodadGibsType>(gibsType),
                                      std::move(material), x, y, xI, yI);
}
void EffectsFeedback::ThrowGib(engine::Object* piece, std::shared_ptr<engine::Material> material,
                               float centerX, float centerY, float xForce, float yForce, float xI,
                               float yI, int flipDirection) {
    // The material is moved only once the piece has proved to be a Gib; otherwise it is simply
    // released when the method returns.
    if (auto* gib = As<Gib>(piece))
        EC::CreateGib(gib, std::move(material), centerX, centerY, xForce, yForce, xI, yI,
                      flipDirection);
}
void EffectsFeedback::FallPoof(float x, float y, int direction, BloodColor color) {
    EC::CreateFallPoofEffect(x, y, direction, color);
}
void EffectsFeedback::BoulderRollPoof(float x, float y, int direction) {
    EC::CreateBoulderRollPoof_Local(x, y, direction);
}
void EffectsFeedback::PuffDisappear(float x, float y, float xI, float yI) {
    EC::CreatePuffDisappearEffect(x, y, xI, yI);
}
void EffectsFeedback::SparkleDisappear(float x, float y, float xI, float yI) {
    EC::CreateSparkleDisappearEffect(x, y, xI, yI);
}
void EffectsFeedback::DistortionWobbleLargeRing(float x, float y, float delay) {
    EC::CreateDistortionWobbleLargeRingEffect(x, y, delay);
}
void EffectsFeedback::ShowGlassShards(float x, float y, int count, float offsetXRadius,
                                      float offsetYRadius, float force, float xI, float yI,
                                      float shakeM, float shakeSpeedM, float volume, float sizeM) {
    EC::CreateGlassShards(x, y, count, offsetXRadius, offsetYRadius, force, xI, yI, shakeM,
                          shakeSpeedM, volume, sizeM);
}
void EffectsFeedback::AmmoBubble(float x, float y) {
    EC::CreateAmmoBubble(x, y);
}
// Makes the bubble on the first call and reuses it afterwards. The caller passes null at first,
// stores the result and passes it in again; passing null twice would leave two bubbles on the
// prisoner. No EffectsController is needed.
engine::GameObject* EffectsFeedback::SaveMeBubble(engine::Transform& prisoner,
                                                  engine::GameObject* bubble, float life) {
    if (bubble == nullptr) {
        bubble = &prisoner.gameObject().CreateChild("Save me bubble");
        // Places the bubble 22 units above the prisoner's origin. The negative z is on the near
        // side, opposite to the hero trail's positive z, so the bubble is drawn in front of the
        // body.
        bubble->transform().SetLocalPosition({0.0f, 22.0f, -4.0f});
        EffectsArt::Get().AddSprite(*bubble, "bubbles", "save_me", 12.0f);
        // The start height is refreshed only after the local position is set; the other way round
        // it would be taken from the place the child was created at.
        bubble->AddComponent<ReactionBubble>().RefreshYStart();
    }
    // Runs for new and reused bubbles alike, so every call starts the display again with the given
    // life. An object without a ReactionBubble is returned untouched.
    if (auto* b = bubble->GetComponent<ReactionBubble>()) b->RestartBubble(life);
    return bubble;
}
void EffectsFeedback::ShowBubble(engine::Object* bubble) {
    if (auto* b = As<ReactionBubble>(bubble)) b->ShowBubble();
}
void EffectsFeedback::RestartBubbleIfHidden(engine::Object* bubble) {
    // Restarting only a hidden bubble lets the caller repeat this call freely: one that is still
    // showing is not thrown back to its beginning.
    if (auto* b = As<ReactionBubble>(bubble); b && b->IsHidden()) b->RestartBubble();
}
void EffectsFeedback::SendBubbleAway(engine::Object* bubble) {
    if (auto* b = As<ReactionBubble>(bubble)) b->GoAway();
}
void EffectsFeedback::StopBubble(engine::Object* bubble) {
    if (auto* b = As<ReactionBubble>(bubble)) b->StopBubble();
}
bool EffectsFeedback::IsBubbleAtRest(engine::Object* bubble) {
    auto* b = As<ReactionBubble>(bubble);
    // A null or foreign object counts as not at rest, so a false answer does not prove that a
    // bubble is still moving.
    return b != nullptr && b->IsAtRest();
}
engine::AudioSource* EffectsFeedback::PlayUnitSound(engine::Object* holder, UnitSound set,
                                                    float volume, engine::Vector3 at, float pitch,
                                                    bool bypassReverb, bool bypassEffects,
                                                    bool neverPool) {
    Sound* s = Sound::GetInstance();
    const ClipArray* clips = UnitClips(holder, set);
    // Three cases end in null: no Sound instance, no clips for this holder and set, or an empty
    // array. The empty test has to come before the play call, which is handed the whole array.
    if (s == nullptr || clips == nullptr || clips->empty()) return nullptr;
    return s->PlaySoundEffectAt(*clips, volume, at, pitch, bypassReverb, bypassEffects, neverPool);
}
bool EffectsFeedback::HasUnitSound(engine::Object* holder, UnitSound set) {
    const ClipArray* clips = UnitClips(holder, set);
    // Looks at the clips alone and not at the Sound instance. A true answer therefore does not
    // promise that PlayUnitSound will return a source.
    return clips != nullptr && !clips->empty();
}
void EffectsFeedback::PlaySound(const std::string& clip, float volume, engine::Vector3 at,
                                float pitch) {
    // The clip is looked up by name only if there is something to play it on. A name that yields
    // no clip is passed over silently, so a misspelt one shows up just as a missing sound.
    if (Sound* sound = Sound::GetInstance())
        if (auto c = effects_content::GeneratedClip(clip))
            sound->PlaySoundEffectAt(c, volume, at, pitch);
}
void EffectsFeedback::PlaySoundSpread(const std::string& clip, float volume, engine::Vector3 at,
                                      float pitch, float pitchSpread) {
    // The spread goes one way from the base pitch. With a pitch of 1.0, a spread of 0.2 and a draw
    // of 0.5 the sound plays at 1.1. A negative spread lowers the pitch instead, and zero gives
    // the same result as PlaySound.
    if (Sound* sound = Sound::GetInstance())
        if (auto c = effects_content::GeneratedClip(clip))
            sound->PlaySoundEffectAt(c, volume, at, pitch + pitchSpread * EffectsRandom::value());
}
std::shared_ptr<engine::AudioClip> EffectsFeedback::SoundClip(const std::string& name) {
    // Gives out the clip without playing it and without asking for a Sound instance, so it can be
    // used before any sound system exists. The result can be empty.
    return effects_content::GeneratedClip(name);
}
void EffectsFeedback::FadeOutMusic() {
    if (Sound* sound = Sound::GetInstance()) sound->FadeOutMusic();
}
bool EffectsFeedback::IsVictoryStingPlaying() {
    return Sound::IsVictoryStingPlaying();
}

// A drop of water (sweat, or from a ceiling): one pale drop of the water drips'
// own look. The blood dots have no frozen look of their own and drew it red.
void EffectsFeedback::WaterDrip(float x, float y, float xRadius, float yRadius, float xI,
                                float yI) {
    // The 1.0 and the white colour are fixed here, so callers control only the place, the spread
    // and the motion.
    EC::CreateWaterDrip(x, y, xRadius, yRadius, xI, yI, 1.0f, engine::Color::white());
}

void EffectsFeedback::SlowTimeEffect(float time) {
    ColorShiftController::SlowTimeEffect(time);
}

void EffectsFeedback::ShowHugeExplosion(float x, float y, float offsetXRadius, float offsetYRadius,
                                        float disturbRange, float delayM, float puffSpeed,
                                        float shakeM, float volume, int extra, int shrapnel,
                                        float shrapnelForce, float flashM,
                                        float lowPassFrequencyLossM) {
    // The last two values change places on the way: this method takes flashM before
    // lowPassFrequencyLossM, and the creator is given them the other way round. Both are floats,
    // so the compiler would not notice if the order were lost in an edit.
    EC::CreateHugeExplosion(x, y, offsetXRadius, offsetYRadius, disturbRange, delayM, puffSpeed,
                            shakeM, volume, extra, shrapnel, shrapnelForce, lowPassFrequencyLossM,
                            flashM);
}
