/*
 * Spawns short-lived visual effects from templates held by the EffectsController singleton. A
 * named creator that draws locally fetches the controller, gives up quietly when there is none,
 * chooses a template and passes it to a CreateEffect overload. That overload instantiates the
 * effect and then applies velocity, delay, tint, scale or parent to the new instance, so a failed
 * instantiation has to be caught before those steps. Facing is applied last, through Mirror,
 * because it overwrites the whole local scale. The dash poof can also go out as a remote call,
 * which names its handler by string.
 */
#include "effects/creators/puff_creators.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/puffs/puff.hpp"
#include "effects/puffs/puff_two_layer.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/sprites/fader_sprite.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "net/networking.hpp"
#include "presentation/animated_texture.hpp"

namespace {

using V3 = engine::Vector3;
using EC = EffectsController;

// How each creator tints: the two-layer creator colours only red and green; the
// creator with scale also quicksand, oil and frozen; the one with delay and
// velocity turns sewerage, none and frozen white.
enum class TintTable { TwoLayer, WithScale, WithDelay };

// An empty result means "leave the effect's colour alone", which differs from returning white,
// since white is written over whatever colour the effect has. Frozen shows all three tables:
// TwoLayer gives nothing, WithDelay gives white and WithScale gives FrozenBloodColor. Without a
// controller there are no colours to read, so the result is empty too.
std::optional<engine::Color> Tint(TintTable table, BloodColor color) {
    EC* c = EC::instance();
    if (!c) return std::nullopt;
    switch (color) {
        case BloodColor::Red:
            return c->RedBloodColor;
        case BloodColor::Green:
            return c->GreenBloodColor;
        case BloodColor::Quicksand:
            if (table == TintTable::TwoLayer) return std::nullopt;
            return c->QuicksandBloodColor;
        case BloodColor::Oil:
            if (table == TintTable::TwoLayer) return std::nullopt;
            return c->OilBloodColor;
        case BloodColor::Frozen:
            if (table == TintTable::TwoLayer) return std::nullopt;
            if (table == TintTable::WithDelay) return engine::Color::white();
            return c->FrozenBloodColor;
        case BloodColor::Sewerage:
        case BloodColor::None:
            if (table == TintTable::WithDelay) return engine::Color::white();
            return std::nullopt;
    }
    // Reached only by a BloodColor value without a case above; the effect then keeps its own
    // colour.
    return std::nullopt;
}

// A recycled effect never keeps the facing of its previous use.
void Mirror(engine::Component* effect, float direction) {
    // Accepts null so that callers can pass on the result of a creator without testing it first.
    if (!effect) return;
    // Only the sign of the direction counts: -3.5 gives an x scale of -1, while 0 and 4 both give
    // 1. All three axes are written, so any scale set earlier is lost; a caller that wants both
    // has to scale after this call, with the sign included.
    effect->transform().SetLocalScale({direction < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f});
}

// Returns one of the listed pointers at random. The list must not be empty, and a null entry can
// be drawn like any other, so the receiver has to cope with null. All entries need the same
// pointer type for T to be deduced.
template <class T>
T* Pick(std::initializer_list<T*> options) {
    // Relies on Range leaving out its upper bound: three options must give an index of 0, 1 or 2.
    const int i = EffectsRandom::Range(0, static_cast<int>(options.size()));
    return *(options.begin() + i);
}

}  // namespace

// ---- generic creators ----

Puff* PuffCreators::CreateEffect(Puff* original, float x, float y, float z, float delay,
                                 V3 velocity, engine::Transform* parent) {
    // The position is given at creation, before any parent is set, so x, y and z are world
    // coordinates even for a puff that ends up attached to something.
    Puff* puff = EC::InstantiateEffect(original, {x, y, z});
    if (!puff) return nullptr;
    // A zero vector means "no velocity given", so SetVelocity is skipped. The test covers all
    // three components while only two are used: (0, 0, 5) passes it and sets an explicit zero
    // velocity.
    if (velocity != V3{}) puff->SetVelocity({velocity.x, velocity.y, 0.0f});
    // Zero and negative delays both mean an immediate start, and Delay is not called for them.
    if (delay > 0.0f) puff->Delay(delay);
    if (parent) puff->transform().SetParent(parent, true);
    return puff;
}

// With this table every listed blood colour yields a tint while a controller exists, so even None
// recolours the puff, to white. Use the overload with scale when the template's own colours must
// survive None.
Puff* PuffCreators::CreateEffect(Puff* original, float x, float y, float z, float delay,
                                 V3 velocity, BloodColor color) {
    Puff* puff = CreateEffect(original, x, y, z, delay, velocity, nullptr);
    if (puff)
        if (auto tint = Tint(TintTable::WithDelay, color)) puff->SetColor(*tint);
    return puff;
}

// Takes neither velocity nor delay. The scales are whole numbers; a negative one flips the puff on
// that axis, so (-1, 1) mirrors it left to right.
Puff* PuffCreators::CreateEffect(Puff* original, float x, float y, float z, int xScale, int yScale,
                                 BloodColor color) {
    Puff* puff = EC::InstantiateEffect(original, {x, y, z});
    if (!puff) return nullptr;
    if (auto tint = Tint(TintTable::WithScale, color)) puff->SetColor(*tint);
    puff->transform().SetLocalScale({static_cast<float>(xScale), static_cast<float>(yScale), 1.0f});
    return puff;
}

// Returns nothing, so whatever the puff needs must go through the arguments. A negative xScale
// mirrors it, as no later step resets the scale.
void PuffCreators::CreateEffect(Puff* original, float x, float y, float, float delay, float xScale,
                                float yScale, V3 velocity) {
    if (Puff* puff = CreateEffect(original, x, y, 0.0f, delay, velocity, nullptr))
        puff->transform().SetLocalScale({xScale, yScale, 1.0f});
}

// The float after y is the delay here, not a depth as in the Puff overloads; the depth is fixed at
// 0. Colours other than red and green leave both the tint and the template's look as they are.
PuffTwoLayer* PuffCreators::CreateEffect(PuffTwoLayer* original, float x, float y, float delay,
                                         V3 velocity, BloodColor color) {
    PuffTwoLayer* puff = EC::InstantiateEffect(original, {x, y, 0.0f});
    if (!puff) return nullptr;
    if (velocity != V3{}) puff->SetVelocity({velocity.x, velocity.y, 0.0f});
    if (delay > 0.0f) puff->Delay(delay);
    if (auto tint = Tint(TintTable::TwoLayer, color)) puff->SetColor(*tint);
    return puff;
}

// Runs the Puff core and casts the result back. The downcast holds only while InstantiateEffect
// returns an object of the same class as its template; a null result stays null through the cast.
PuffLaserBurn* PuffCreators::CreateEffect(PuffLaserBurn* original, float x, float y, float z,
                                          float delay, V3 velocity) {
    return static_cast<PuffLaserBurn*>(CreateEffect(static_cast<Puff*>(original), x, y, z, delay,
                                                    velocity,
                                                    static_cast<engine::Transform*>(nullptr)));
}

void PuffCreators::CreateEffect(FlickerFader* original, float x, float y) {
    EC::InstantiateEffect(original, {x, y, 0.0f});
}

FlickerFader* PuffCreators::CreateEffect(FlickerFader* original, float x, float y, float z) {
    return EC::InstantiateEffect(original, {x, y, z});
}

// Follows the Puff core's rules for velocity and delay, but has no parent and no tint.
FlickerFader* PuffCreators::CreateEffect(FlickerFader* original, float x, float y, float z,
                                         float delay, V3 velocity) {
    FlickerFader* f = EC::InstantiateEffect(original, {x, y, z});
    if (!f) return nullptr;
    if (velocity != V3{}) f->SetVelocity({velocity.x, velocity.y, 0.0f});
    if (delay > 0.0f) f->Delay(delay);
    return f;
}

// Differs from the overload above only by one missing float, so dropping an argument by mistake
// still compiles and turns the depth into a delay.
FlickerFader* PuffCreators::CreateEffect(FlickerFader* original, float x, float y, float delay,
                                         V3 velocity) {
    return CreateEffect(original, x, y, 0.0f, delay, velocity);
}

void PuffCreators::CreateEffect(FlickerFader* original, float x, float y, float, float delay,
                                float xScale, float yScale, V3 velocity) {
    if (FlickerFader* f = CreateEffect(original, x, y, 0.0f, delay, velocity))
        f->transform().SetLocalScale({xScale, yScale, 1.0f});
}

// Mind the order of the last two arguments: delay comes before z, the reverse of the puff
// overloads.
DistortionGrow* PuffCreators::CreateEffect(DistortionGrow* original, float x, float y, float delay,
                                           float z) {
    DistortionGrow* ring = EC::InstantiateEffect(original, {x, y, z});
    // Writes the field directly, and only for a positive delay; otherwise the ring keeps the value
    // it came with.
    if (ring && delay > 0.0f) ring->delay = delay;
    return ring;
}

FaderSprite* PuffCreators::CreateEffect(FaderSprite* original, float x, float y, float z) {
    return EC::InstantiateEffect(original, {x, y, z});
}

// ---- named creators ----

namespace {
// Spawns two independent effects at the same point, the flicker sprite and a small glow ring, so
// one still appears if the other cannot be made. The flag is written to both, even when false, so
// that sprite and ring run on the same clock.
void ProjectilePop(FlickerFader* flick, float x, float y, bool realTime) {
    EC* c = EC::instance();
    if (!c) return;
    if (FlickerFader* f = PuffCreators::CreateEffect(flick, x, y, 0.0f))
        f->ignoreTimeScale = realTime;
    if (DistortionGrow* ring =
            PuffCreators::CreateEffect(c->muzzleFlashSmallGlowPrefab.get(), x, y, 0.0f, 0.0f))
        ring->ignoreTimeScale = realTime;
}
}  // namespace

void PuffCreators::CreateProjectilePopEffect(float x, float y) {
    if (EC* c = EC::instance()) ProjectilePop(c->projectileFlickPuff.get(), x, y, false);
}
void PuffCreators::CreateProjectileLargePopEffect(float x, float y) {
    if (EC* c = EC::instance()) ProjectilePop(c->projectileLargeFlickPuff.get(), x, y, false);
}
void PuffCreators::CreateProjectilePopWhiteEffect(float x, float y) {
    if (EC* c = EC::instance()) ProjectilePop(c->projectileWhiteFlickPuff.get(), x, y, false);
}
// Uses the same template as the white pop, but ignores the time scale, so it plays at normal speed
// while the game is slowed.
void PuffCreators::CreateProjectileDaskovePopEffect(float x, float y) {
    if (EC* c = EC::instance()) ProjectilePop(c->projectileWhiteFlickPuff.get(), x, y, true);
}

void PuffCreators::CreateEggPopEffect(float x, float y, float z) {
    EC* c = EC::instance();
    // The template is dereferenced below rather than handed on as a pointer, so it has to be
    // tested here.
    if (!c || !c->AlienEggPop) return;
    engine::Instantiate(*c->AlienEggPop, {x, y, z}, {});
}

// Cycles through the three star templates by a counter shared through a reference with
// ShrapnelCreators::CreateShrapnelBlindStar. The delay and velocity arguments are ignored: the
// stars start at once and get no velocity.
void PuffCreators::CreateBlindedEffect(float x, float y, float, V3) {
    EC* c = EC::instance();
    if (!c) return;
    int& count = EC::stunnedStarsCount();
    count += 1;
    PuffTwoLayer* stars[] = {c->stunnedStars1Prefab.get(), c->stunnedStars2Prefab.get(),
                             c->stunnedStars3Prefab.get()};
    // The double modulo keeps the index within 0 to 2 even for a negative counter: -1 % 3 is -1 in
    // C++, plus 3 is 2. None leaves a two-layer puff untinted.
    CreateEffect(stars[((count % 3) + 3) % 3], x, y, 0.0f, V3{}, BloodColor::None);
}

void PuffCreators::CreateSmoke(float x, float y, float delay, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* t =
        Pick({c->smokeSmall1Prefab.get(), c->smokeSmall2Prefab.get(), c->smokeSmall3Prefab.get()});
    CreateEffect(t, x, y, 0.0f, delay, velocity, static_cast<engine::Transform*>(nullptr));
}

namespace {
// Passes a zero velocity and no delay, so the puff starts at once and any motion comes from the
// template itself.
void StillPuff(Puff* original, float x, float y) {
    PuffCreators::CreateEffect(original, x, y, 0.0f, 0.0f, V3{},
                               static_cast<engine::Transform*>(nullptr));
}
}  // namespace

void PuffCreators::CreateWhiteFlashPop(float x, float y) {
    if (EC* c = EC::instance()) StillPuff(c->whiteFlashPopPrefab.get(), x, y);
}
void PuffCreators::CreateWhiteFlashPopSmall(float x, float y) {
    if (EC* c = EC::instance()) StillPuff(c->whiteFlashPopSmallPrefab.get(), x, y);
}
void PuffCreators::CreateXandruPlasmaPop(float x, float y) {
    if (EC* c = EC::instance()) StillPuff(c->xandruPlasmaPop.get(), x, y);
}

void PuffCreators::CreatePunchPopEffect(float x, float y, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* p = CreateEffect(c->whitePunchPopPrefab.get(), x, y, 0.0f, 0.0f, velocity,
                           static_cast<engine::Transform*>(nullptr));
    // The puff faces the way it moves; a purely vertical punch has velocity.x of 0 and gives the
    // unmirrored form.
    Mirror(p, velocity.x);
}

void PuffCreators::CreateDistortionWobbleSmallRingEffect(float x, float y, float delay) {
    if (EC* c = EC::instance())
        CreateEffect(c->distortionWobbleSmallGrowPrefab.get(), x, y, delay, 0.0f);
}
void PuffCreators::CreateDistortionWobbleRingEffect(float x, float y, float delay) {
    if (EC* c = EC::instance())
        CreateEffect(c->distortionWobbleGrowPrefab.get(), x, y, delay, 0.0f);
}
void PuffCreators::CreateDistortionWobbleLargeRingEffect(float x, float y, float delay) {
    if (EC* c = EC::instance())
        CreateEffect(c->distortionWobbleLargeGrowPrefab.get(), x, y, delay, 0.0f);
}
void PuffCreators::CreateDistortionWobblePinchEffect(float x, float y, float delay) {
    if (EC* c = EC::instance()) CreateEffect(c->distortionPinchGrowPrefab.get(), x, y, delay, 0.0f);
}
// Starts from the same template as the large ring and turns it into the full screen version by
// overriding three values.
void PuffCreators::CreateDistortionWobbleLargeRingFullScreenEffect(float x, float y, float delay) {
    EC* c = EC::instance();
    if (!c) return;
    if (DistortionGrow* r =
            CreateEffect(c->distortionWobbleLargeGrowPrefab.get(), x, y, delay, 0.0f)) {
        // These are set on the spawned ring, not on the template, which the plain large ring also
        // uses.
        r->alpha = 9.0f;
        r->growRate = 1355.0f;
        r->growRateLerpDecrease = 0.1f;
    }
}

// The ring is returned so that the caller can keep hold of it; null means no controller or no
// instance.
DistortionGrow* PuffCreators::CreateDistortionHeatWaveEffect(float x, float y, float z) {
    EC* c = EC::instance();
    return c ? CreateEffect(c->distortionHeatWavePrefab.get(), x, y, 0.0f, z) : nullptr;
}

void PuffCreators::CreateAirDashPoofEffect(float x, float y, V3 velocity) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* p = CreateEffect(c->airDashPoofPrefab.get(), x, y, 0.0f, 0.0f, velocity,
                           static_cast<engine::Transform*>(nullptr));
    if (!p) return;
    Mirror(p, velocity.x);
    // Any vertical speed, up or down, turns the puff a quarter, so even (3, 0.1) counts as
    // vertical. The unrotated case is written out as well, so a reused puff does not keep an
    // earlier turn.
    p->transform().SetRotation(velocity.y != 0.0f ? engine::Quaternion::Euler(0, 0, 90)
                                                  : engine::Quaternion());
}

void PuffCreators::CreateFootPoofEffect(float x, float y, float delay, V3 velocity,
                                        BloodColor color) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* t = Pick({c->footPoof1Prefab.get(), c->footPoof2Prefab.get(), c->footPoof3Prefab.get()});
    CreateEffect(t, x, y, 0.0f, delay, velocity, color);
}

namespace {
// Shared by the jump, fall, land and splash effects. It goes through the tinting overload, so None
// and Sewerage come out white, and then mirrors for a negative direction.
void DirectedPoof(Puff* t, float x, float y, int direction, BloodColor color) {
    if (!t) return;
    Mirror(PuffCreators::CreateEffect(t, x, y, 0.0f, 0.0f, V3{}, color),
           static_cast<float>(direction));
}
}  // namespace

void PuffCreators::CreateJumpPoofEffect(float x, float y, int direction, BloodColor color) {
    if (EC* c = EC::instance())
        DirectedPoof(Pick({c->jumpPoof1Prefab.get(), c->jumpPoof2Prefab.get()}), x, y, direction,
                     color);
}
void PuffCreators::CreateFallPoofEffect(float x, float y, int direction, BloodColor color) {
    if (EC* c = EC::instance())
        DirectedPoof(Pick({c->fallPoof1Prefab.get(), c->fallPoof2Prefab.get()}), x, y, direction,
                     color);
}
void PuffCreators::CreateLandPoofEffect(float x, float y, int direction, BloodColor color) {
    if (EC* c = EC::instance())
        DirectedPoof(Pick({c->landPoof1Prefab.get(), c->landPoof2Prefab.get()}), x, y, direction,
                     color);
}
void PuffCreators::CreateLandSplashEffect(float x, float y, int direction, BloodColor color) {
    if (EC* c = EC::instance())
        DirectedPoof(Pick({c->landSplash1Prefab.get(), c->landSplash2Prefab.get()}), x, y,
                     direction, color);
}

// The poof is not tinted, and the direction matters only by its sign.
void PuffCreators::CreateDashPoofEffect_Local(float x, float y, int direction) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* p = CreateEffect(c->dashPoof1Prefab.get(), x, y, 0.0f, 0.0f, V3{},
                           static_cast<engine::Transform*>(nullptr));
    Mirror(p, static_cast<float>(direction));
}

// The handler is looked up by this name under EffectsController, not under PuffCreators. Renaming
// it, or changing the order or types of x, y and direction, has to be done on both sides together.
void PuffCreators::CreateDashPoofEffect_Networked(float x, float y, int direction) {
    Networking::RPC(PID::TargetAll(),
                    RpcSignature::Static<EffectsController>("CreateDashPoofEffect_Local"), false, x,
                    y, direction);
}

void PuffCreators::CreateBoulderRollPoof_Local(float x, float y, int direction) {
    EC* c = EC::instance();
    if (!c) return;
    Puff* p = CreateEffect(c->BoulderRollPoof().get(), x, y, 0.0f, 0.0f, V3{},
                           static_cast<engine::Transform*>(nullptr));
    Mirror(p, static_cast<float>(direction));
}

void PuffCreators::CreateGroundExplodePoofEffect(float x, float y, int direction) {
    if (EC* c = EC::instance())
        CreateGroundExplodePoofEffect(c->groundExplodePoofPrefab.get(), x, y, direction);
}

// Lets a caller supply its own template; the overload above passes the default one and drops the
// result.
Puff* PuffCreators::CreateGroundExplodePoofEffect(Puff* original, float x, float y, int direction) {
    Puff* p =
        CreateEffect(original, x, y, 0.0f, 0.0f, V3{}, static_cast<engine::Transform*>(nullptr));
    Mirror(p, static_cast<float>(direction));
    return p;
}

// Parented with its world position kept, so x and y are world coordinates and the effect then
// moves along with the parent. A null parent leaves it free.
void PuffCreators::CreateFreezeDamageEffect(float x, float y, engine::Transform* parent) {
    if (EC* c = EC::instance())
        CreateEffect(c->freezeDamageEffect.get(), x, y, -10.0f, 0.0f, V3{}, parent);
}

void PuffCreators::CreateBulletPoofEffect(float x, float y) {
    // These six arguments fit only the FlickerFader and PuffLaserBurn overloads, so the declared
    // type of the template decides which one runs.
    if (EC* c = EC::instance()) CreateEffect(c->bulletPoofPrefab.get(), x, y, 0.0f, 0.0f, V3{});
}

void PuffCreators::CreateLaserParticle(float x, float y, engine::GameObject* attached) {
    EC* c = EC::instance();
    if (!c) return;
    // The object is stored on the burn rather than made its parent. It is written even when null,
    // which clears any object left from an earlier use.
    if (PuffLaserBurn* p = CreateEffect(c->laserBurnSprite.get(), x, y, 0.0f, 0.0f, V3{}))
        p->attachedGameObject = attached;
}
