/*
 * Sets a barrel off, runs its fuse and plays its blast. Hits and fire either collapse the block at
 * once or start explosionCounter, which Update runs down through RunExploding until the block
 * collapses. The collapse's effect hooks call MakeEffects, which sends the Explode call to the
 * peers, and `exploded` lets the blast through once on each. The acid barrel replaces Explode and
 * the alien barrel replaces RunExploding; the rest of the path is shared. ResetBlock clears the
 * flags and counters of the fuse and blast.
 */
#include "terrain/barrel_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/slime_cover.hpp"
#include "units/damage_policy.hpp"
#include "units/unit_blasts.hpp"

namespace {
// How much brighter than its own picture the blinking barrel is drawn.
constexpr engine::Color kWarningGlow{3.0f, 3.0f, 3.0f, 1.0f};
}  // namespace

BarrelBlock::BarrelBlock() {
    flamable = true;
}

void BarrelBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    FallingBlock::FirstFrame();
    SetXY(transform());
    if (auto* s = sprite.get()) {
        normalTint = s->color();
        setupMaterial_ = s->sharedMaterial();
    }
    // A material given by the template is kept. Otherwise the sprite's material is copied before
    // it is changed, since other sprites may share it and would glow too. With no sprite there is
    // nothing to copy and the barrel does not blink.
    if (!warningMaterial && setupMaterial_) {
        warningMaterial = std::make_shared<engine::Material>(*setupMaterial_);
        warningMaterial->SetName("Barrel warning");
        warningMaterial->SetShader(engine::ShaderKind::UnlitTinted);
        warningMaterial->SetColor("_TintColor", kWarningGlow);
    }
    targetableObject = GetComponent<TargetableObject>();
    shakeTime = 0.5f;
}

void BarrelBlock::StopBeingATarget() {
    if (auto* t = targetableObject.get()) t->DisableTargetableObject();
}

void BarrelBlock::Update() {
    // Runs at the first Update and again after a reset, as ResetBlock raises the flag. The ray
    // starts at the barrel's centre, so its 24 units reach 16 past the barrel's own lower edge,
    // the height of one cell. std::any keeps the exact type, so the receiver has to take out an
    // engine::Object pointer.
    if (firstFrame) {
        firstFrame = false;
        if (auto hit = Ray({x, y, 0}, {0, -1, 0}, 24.0f))
            hit->object->SendMessage("AttachAboveBlock",
                                     std::any(static_cast<engine::Object*>(this)));
    }
    BlockUpdate();
    FallingUpdate();
    // The updates above can already have collapsed the barrel, and a destroyed one must not go on
    // burning its fuse.
    if (!destroyed) RunExploding();
    DoEnabling();
}

void BarrelBlock::ResetBlock() {
    FallingBlock::ResetBlock();
    exploded = false;
    explosionCounter = warningCounter = 0.0f;
    ShowWarning(false);
    if (auto* t = targetableObject.get()) t->EnableTargetableObject();
    firstFrame = true;
}

// ---- setting off ----

bool BarrelBlock::HitCounts() const {
    // A forwarded hit: the deciding peer's collapse or fuse reaches this peer.
    const PID sender = RPCController::LastSender();
    // The hitter's peer has decided already. Were its forwarded hit judged again here, this peer's
    // own camera could give another answer.
    if (sender.present() && !(sender == PID::MyID())) return false;
    const auto& last = extras().lastDamageObject;
    engine::Behaviour* from = last ? last->damageSender.get() : nullptr;
    switch (DamagePolicy::GetPolicyType(from)) {
        case PolicyType::Hero_Local:
        case PolicyType::Hero_Replicant:
        case PolicyType::Light_Local_Unit:
        case PolicyType::Light_Remote_Unit:
        case PolicyType::Heavy_Local_Unit:
        case PolicyType::Heavy_ReplicantUnit:
            // A unit's hit, decided on this peer alone: its camera is asked.
            return forceExplosions || SetResolutionCamera::IsItVisible(x, y);
        default:
            // Blasts, blocks and the level run alike on every peer.
            return true;
    }
}

// A fuse that already runs is left alone, so further shots neither shorten nor restart it.
void BarrelBlock::SetOff() {
    if (delayExplosionTime <= 0.0f)
        CollapseNow(30.0f);
    else if (explosionCounter <= 0.0f)
        StartExplosionTimer();
}

// The size of the hit does not matter: one that counts sets the barrel off, however weak.
void BarrelBlock::DamageInternal(int, float, float) {
    if (destroyed || !HitCounts()) return;
    SetOff();
}

void BarrelBlock::Burn(DamageObject d) {
    if (destroyed) return;
    if (!flamable && !isOily) {
        DamageInternal(d.damage, d.xForce, d.yForce);
        return;
    }
    // Unlike a shot, fire refills a running fuse: with a delay of 2 s and 0.5 s left, another burn
    // puts it back to 2 s. Fire does not ask HitCounts either.
    if (delayExplosionTime > 0.0f) {
        explosionCounter = delayExplosionTime;
        BlockExtras& f = Extras();
        // Has to be read before burnTime is set, or it would be true for a barrel that has only
        // just caught fire.
        const bool wasBurning = f.burnTime > 0.0f;
        f.burnTime = delayExplosionTime + 1.0f;
        f.burnDamage += d.damage;
        // The first call overwrites burnCounter with a value from the burn stream, so it has to
        // come before the next line. A draw of 0.5 sets -0.15, which is then raised to 0.2.
        TakeBurnStart();
        f.burnCounter = std::max(f.burnCounter, 0.2f);
        KeepFireMoment(wasBurning);
    } else {
        CollapseNow(30.0f);
    }
}

void BarrelBlock::ForceBurn() {
    if (destroyed) return;
    if (delayExplosionTime > 0.0f)
        explosionCounter = delayExplosionTime;
    else
        CollapseNow(30.0f);
}

// Replaces the falling block's landing instead of adding to it: the barrel collapses where it
// comes down. Its row and column are taken from its position first, so that the collapse works on
// the cell it reached and not the one it left.
void BarrelBlock::Land() {
    row = Map::GetRow(y);
    collumn = Map::GetCollumn(x);
    disturbed = false;
    health = collapseHealthPoint;
    SetCollapseChance(2.0f);
    Collapse(0, 30, 1);
}

void BarrelBlock::StartExplosionTimerRPC() {
    // Several peers may send this call for the same blast; the check on the counter keeps a late
    // one from restarting the fuse.
    if (delayExplosionTime > 0.0f && explosionCounter <= 0.0f)
        explosionCounter = delayExplosionTime;
}

void BarrelBlock::StartExplosionTimer() {
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StartExplosionTimerRPC"), false);
}

// ---- the fuse ----

void BarrelBlock::RunExploding() {
    if (explosionCounter <= 0.0f) return;
    BlockExtras& f = Extras();
    f.flameCounter += t;
    // Shows about 15 flames a second, at most one per Update, and none in the last 0.3 s. Taking
    // off 0.0667 rather than zeroing the counter carries the remainder over, which keeps the rate
    // even.
    if (f.flameCounter > 0.0f && explosionCounter > 0.3f && (flamable || isOily)) {
        f.flameCounter -= 0.0667f;
        const engine::Vector2 v = BlockRandom().insideUnitCircle();
        const std::string* fires[3] = {&fire1, &fire2, &fire3};
        BlockEffect e{BlockEffect::Kind::Flicker};
        e.name = *fires[std::clamp(BlockRandom().Range(0, 3), 0, 2)];
        e.x = x + 6.0f * v.x;
        e.y = y + 9.0f * v.y - 2.0f;
        e.delay = 0.0434f * BlockRandom().value();
        BlockEffects::Show(e);
    }
    RunWarning(t, explosionCounter);
    explosionCounter -= t;
    if (explosionCounter <= 0.0f) CollapseNow(50.0f);
    // CollapseNow on the line above may have destroyed the barrel, which then must not be moved.
    // At 60 radians a second the sine makes about nine and a half swings a second.
    if (shakeWhileBurning && !destroyed) {
        shakeCounter += 60.0f * t;
        SetPosition(std::sin(shakeCounter));
    }
}

void BarrelBlock::ShowWarning(bool on) {
    // Noted even without a sprite or material, because RunWarning times its next switch by this
    // flag.
    warningOn = on;
    auto* s = sprite.get();
    const auto& look = on ? warningMaterial : setupMaterial_;
    if (s && look) s->SetSharedMaterial(look);
}

// Blinks faster as the blast nears. Between 0.7 and 0.5 s left the counter only fills, to about
// 0.2, so the first flash comes just below 0.5 s. A flash ends once the counter passes 0.0667; the
// next waits for 0.175, or for 0.0667 in the last 0.175 s.
void BarrelBlock::RunWarning(float t_, float explosionTime) {
    if (explosionTime >= 0.7f) return;
    warningCounter += t_;
    auto show = [this](bool on) { ShowWarning(on); };
    if (warningCounter > 0.0667f && warningOn) {
        show(false);
        warningCounter -= 0.0667f;
        // After a long frame the counter may still be above 0.0667; returning here keeps the glow
        // from going off and on again in one call.
        return;
    }
    if (explosionTime < 0.175f && warningCounter > 0.0667f) {
        show(true);
        warningCounter -= 0.0667f;
    } else if (explosionTime < 0.5f && warningCounter > 0.175f) {
        show(true);
        warningCounter -= 0.175f;
    }
}

// ---- the blast ----

void BarrelBlock::MakeEffects() {
    // A collapse and a destruction can both get here, so a barrel that has already exploded sends
    // nothing more.
    if (exploded) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Explode"), false);
}

void BarrelBlock::EffectsCollapse(float, float) {
    MakeEffects();
}

void BarrelBlock::EffectsDestroyed(float, float, float) {
    MakeEffects();
}

void BarrelBlock::SetCollapsedVisuals() {
    FallingBlock::SetCollapsedVisuals();
    gameObject().SetActive(false);
}

void BarrelBlock::Explode() {
    StopBeingATarget();
    if (exploded) return;
    // Set before any damage is dealt: the blast can set off a neighbour whose own blast comes back
    // to this barrel within the same call.
    exploded = true;
    using K = BlockEffect::Kind;
    BlockEffect pop{K::RangePop};
    pop.x = x;
    pop.y = y;
    pop.z = -1;
    pop.radius = 2 * range;
    BlockEffects::Show(pop);
    BlockEffect sparks{K::SparkShower};
    sparks.x = x;
    sparks.y = y;
    sparks.count = fullExplosion ? 70 : 45;
    sparks.radius = 3;
    sparks.force = 200;
    sparks.yI = 250;
    BlockEffects::Show(sparks);
    BlockEffect plumes{K::Plumes};
    plumes.x = x;
    plumes.y = y;
    plumes.count = 3;
    plumes.radius = 8;
    plumes.force = fullExplosion ? 315.0f : 270.0f;
    BlockEffects::Show(plumes);
    // The fireballs' places come from the block's own stream, in this order.
    (void)BlockRandom().insideUnitCircle();
    auto fireball = [this](int size, engine::Vector2 p, float delay) {
        BlockEffect e{BlockEffect::Kind::ShaderExplosion};
        e.size = size;
        e.x = x + 0.25f * range * p.x;
        e.y = y + 0.25f * range * p.y;
        e.delay = delay;
        BlockEffects::Show(e);
    };
    if (fullExplosion) {
        const engine::Vector2 p = BlockRandom().insideUnitCircle();
        // The place is drawn in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; drawn inside the call, place and delay could swap their draws
        // between builds.
        fireball(1, p, 0.5f * BlockRandom().value());
        (void)BlockRandom().insideUnitCircle();
        const engine::Vector2 q = BlockRandom().insideUnitCircle();
        fireball(1, q, 0.0f);
    }
    (void)BlockRandom().insideUnitCircle();
    fireball(2, {0, 0}, 0.0f);
    BlockEffects::Shake(1.0f, x, y);
    PlayDeathSound();
    // The blast sends the animals about it off and alerts the units that hear it.
    Map::DisturbWildLife(x, y, 120.0f, 5);
    // The barrel's own box is left out: it is going already.
    const std::vector<engine::GameObject*> self{&gameObject()};
    MapController::DamageGround(this, 12, damageType, range, x, y, self, false);
    // The trees about it bend away, shedding leaves and coconuts.
    Map::ShakeTrees(x, y, 256.0f, 64.0f, 128.0f);
    if (!fullExplosion)
        MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 2 * range, x, y, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, damageType, 1.2f * range, range, x, y - 6, 200, 300, 15,
                                false, false, true);
    MapUnitBlasts::ExplodeUnits(this, 1, damageType, range, range, x, y - 6, 200, 300, -1, false,
                                false, true);
    gameObject().SetActive(false);
}

// ---- the acid barrel ----

void BarrelAcidBlock::Explode() {
    // Keeps the order of the plain barrel's blast but deals acid damage whatever damageType says,
    // and draws nothing from the block's random stream. The slime cover reaches one 16-unit cell
    // beyond the blast: 76 at the default range of 60.
    StopBeingATarget();
    if (exploded) return;
    exploded = true;
    BlockEffect blast{BlockEffect::Kind::Explosion};
    blast.x = x;
    blast.y = y + 8;
    blast.radius = 12;
    blast.force = 80;
    BlockEffects::Show(blast);
    BlockEffect slime{BlockEffect::Kind::SlimeParticles};
    slime.bloodColor = BloodColor::Green;
    slime.x = x;
    slime.y = y + 6;
    slime.count = 300;
    slime.radius = 100;
    slime.force = 400;
    slime.yI = 250;
    BlockEffects::Show(slime);
    BlockEffect pop{BlockEffect::Kind::RangePop};
    pop.x = x;
    pop.y = y;
    pop.z = -1;
    pop.radius = 2 * range;
    BlockEffects::Show(pop);
    const std::vector<engine::GameObject*> self{&gameObject()};
    MapController::DamageGround(this, 12, DamageType::Acid, range, x, y, self, false);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Acid, 1.2f * range, range, x, y + 8, 200, 300,
                                15, false, false, true);
    MapUnitBlasts::ExplodeUnits(this, 1, DamageType::Acid, range, range, x, y + 8, 200, 300, -1,
                                false, false, true);
    if (auto* s = sprite.get()) s->StepCell(1);
    gameObject().SetActive(false);
    // The acid coats the faces of the blocks around and eats into them.
    SlimeCovers::CreateSlimeCover(15, x, y, range + 16.0f, false);
}

// ---- the alien barrel ----

void ExplodingAlienBarrel::Activate(int) {
    // Only has to be above zero: the alien barrel's RunExploding tests this counter but never runs
    // it down, and the frames set the time.
    explosionCounter = 1.0f;
}

void ExplodingAlienBarrel::RunExploding() {
    if (explosionCounter <= 0.0f) return;
    warningCounter += t;
    // One frame per 0.045 s, at most one per Update. Frames 0 to 5 are shown, and the step to 6
    // collapses the barrel after about 0.27 s.
    if (warningCounter > 0.045f) {
        warningCounter -= 0.045f;
        ++explodingFrame;
    }
    if (explodingFrame <= 5) {
        if (auto* s = sprite.get())
            s->SetLowerLeftPixel(16.0f * static_cast<float>(explodingFrame) + 32.0f, 32.0f);
    } else {
        CollapseNow(50.0f);
    }
}

KAVOX_REGISTER(BarrelBlock) {
    // Every peer that runs a barrel's collapse asks all to explode; the flag
    // plays it once. A fuse started by a hit reaches every peer from the hitter.
    AllowedRPC(t, "Explode", &BarrelBlock::Explode, RpcRule::Anyone);
    // The name has to match the one StartExplosionTimer puts in its RpcSignature.
    AllowedRPC(t, "StartExplosionTimerRPC", &BarrelBlock::StartExplosionTimerRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(BarrelAcidBlock) {}
KAVOX_REGISTER(ExplodingAlienBarrel) {
    t.Method("Activate", &ExplodingAlienBarrel::Activate);
}
