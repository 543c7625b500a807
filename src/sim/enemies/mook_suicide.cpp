/*
 * Blows the soldier up when he fires, when his death count runs out, when a fire on him ends,
 * after a hard landing or a moment on his face, or when something else tears him apart. Those ways
 * meet in MakeEffects, which marks him exploded, shows the blast and gibs him. When network
 * decisions are delayed, ExplodeAs has the owner deal the hits at once and hold the rest for
 * BlastAt. The flags exploded, blastWaits_ and blastDealt_ keep the blast and its hits from being
 * repeated.
 */
#include "enemies/mook_suicide.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "units/owners_word.hpp"
#include "units/unit_blasts.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(MookSuicide) {
    // The soldier's owner sets his blast off; nobody else may.
    AllowedRPC(t, "ExplodeRPC", &MookSuicide::ExplodeRPC, RpcRule::OwnerOnly);
}
KAVOX_ENEMY(MookSuicide, "Jungle Suicide Mook", "Jungle", &ThemeHolder::mookSuicide,
            {"soldier_suicide", "idle"}, enemy_templates::DressSuicide);

namespace {
constexpr int kFriendlyBlast = 10;
}

void MookSuicide::Start() {
    Mook::Start();
    // Gives a count between 0.6 and 0.8, though a hit that leaves him dying sets it to 0.7 in
    // Damage.
    deathCounter = 0.6f + OwnRandomValue() * 0.2f;
    halfWidth = width * 0.5f;
    // In wind he also becomes bouncy, which is what Mook::Land tests before it throws a flung body
    // back up.
    if (WindController::PositionHasWind(collumn, row)) isWindDebris = isBouncy = true;
}

void MookSuicide::Update() {
    Mook::Update();
    if (Map::State().isEditing) return;
    // The running soldier's trail of sparks.
    if (hasCharged) {
        panicCounter += t;
        if (panicCounter > 0.0455f) {
            // Subtracting instead of zeroing keeps the time that ran over, so the sparks hold
            // their pace when updates are uneven.
            panicCounter -= 0.04445f;
            EffectFeedback::Get().FireSparks(x + 4.0f * FacingSign(), y + 10.0f, 1, 3.0f, 4.0f,
                                             xI * 0.1f, 16.0f, 0.6f);
        }
    }
    // A burning soldier goes off when the fire is out.
    if (burnTime > 0.0f) burning_ = true;
    // burning_ remembers the fire from an earlier update, so this catches the moment it ends.
    // Clearing it at once makes the branch run once per fire.
    if (burning_ && burnTime <= 0.0f && !exploded) {
        burning_ = false;
        if (enemyAI) enemyAI->StopPanicking();
        if (IsMine()) Explode();
    }
    // While he is dying and has not gone off, only the count and the warning run; the return keeps
    // him from charging or breaking walls.
    if (health < 1 && !exploded) {
        deathCounter -= t;
        RunWarning(engine::Time::deltaTime(), deathCounter);
        // The owner's count decides: the others get the owner's blast.
        if (deathCounter < 0.0f && IsMine()) {
            Explode();
            CheckDestroyed();
        }
        return;
    }
    // Headless he runs on a moment, then drops (and his count begins).
    if (decapitated) {
        if (health < 1) return;
        decapitationCounter -= t;
        if (decapitationCounter <= 0.0f) {
            y += 2.0f;
            // Fifteen more than his health, so the hit is larger than what he has left. It goes
            // through his own Damage, which starts the 0.7 count if he dies of it.
            Damage(health + 15, DamageType::Bullet, 0.0f, 12.0f, -static_cast<int>(FacingSign()),
                   this, x, y + 8.0f);
        }
    }
    if (health < 1 || !enemyAI || !enemyAI->IsAlerted()) return;
    if (runThroughWalls && IsOnGround()) {
        const float side = left ? -1.0f : (right ? 1.0f : 0.0f);
        // Running right at x 100 with a half width of 8, he probes the block at 110 and breaks the
        // ground around 108.
        const float hx = x + side * halfWidth;
        if (side != 0.0f && Map::IsBlockSolid(hx + side * 2.0f, y + 6.0f))
            MapController::DamageGround(this, 10, DamageType::Crush, 20.0f, hx, y + 14.0f);
    }
    RunFallingScream();
}

void MookSuicide::RunFallingScream() {
    const engine::AudioSource* scream = screamSource.get();
    // A scream counts for the first 60% of its clip: one of 2 seconds holds the falling scream
    // back for 1.2.
    const bool screaming = scream && scream->isPlaying() && scream->clip() &&
                           scream->time() < 0.6f * scream->clip()->length();
    if (IsOnGround() || yI >= 0.0f || screaming) {
        fallingTime = 0.0f;
        return;
    }
    // Time adds up only while he falls faster than 250. Once it has reached the limit this return
    // also stops the sound from repeating, until landing, rising or a playing scream resets it.
    if (yI > -250.0f || fallingTime >= fallingBabyScreamTime) return;
    fallingTime += t;
    if (fallingTime >= fallingBabyScreamTime && y > groundHeight + 16.0f) {
        StopScream();
        PlayFallSound(0.07f);
        canLedgeGrapple = false;
    }
}

void MookSuicide::StopScream() {
    engine::AudioSource* scream = screamSource.get();
    if (!scream) return;
    scream->Stop();
    engine::Destroy(scream->gameObject());
    screamSource = nullptr;
}

void MookSuicide::RunFiring() {
    if (health >= 1 && fire && !exploded) UseFire();
}

void MookSuicide::UseFire() {
    // A held blast leaves exploded false until it lands, so blastWaits_ is tested too; otherwise
    // each further call would play the attack sound again.
    if (exploded || blastWaits_) return;
    PlayAttackSound();
    Explode();
}

void MookSuicide::Explode() {
    ExplodeAs(playerNum());
}

void MookSuicide::ExplodeAs(int blastPlayerNum) {
    // With no decision delay, or for a soldier without a network id, there is nothing to wait for
    // and the blast happens within this call.
    if (!decision_time::Waits() || Nid() == NID::NoID()) {
        SetPlayerNum(blastPlayerNum);
        MakeEffects();
        return;
    }
    // In network play the owner decides. Exploding at once, the owner tore
    // him apart while the others' copies lived on until its word came, and
    // what was held to land on him meanwhile (his fizzle as his fire went
    // out) killed theirs: a corpse there that the owner no longer had. Now
    // his hits are dealt as the owner decides, to land the decision delay
    // later as every decided hit does, and the blast itself waits for that
    // moment on every peer, the owner's too, landing just behind them.
    if (!IsMine() || BlastHeldBack() || blastWaits_) return;
    // The place is copied because he may move before the held blast lands; it must go off where
    // its hits were dealt.
    const float bx = x, by = y;
    const int before = playerNum();
    // The hits are dealt under the blast's number, but he lives on until it lands, so his own is
    // put back. The number is read again after DealBlast because that may have changed it to 10.
    SetPlayerNum(blastPlayerNum);
    DealBlast();
    const int num = playerNum();
    SetPlayerNum(before);
    owners_word::DecideOn(
        *this, &MookSuicide::blastWaits_, "ExplodeRPC",
        [bx, by, num](MookSuicide& s) { s.BlastAt(bx, by, num); }, bx, by, num);
}

void MookSuicide::ExplodeRPC(float x_, float y_, int blastPlayerNum, double at) {
    // Coordinates that are infinite or not numbers are refused here, before they could reach SetXY
    // through BlastAt.
    if (!std::isfinite(x_) || !std::isfinite(y_)) {
        Networking::RPCSecurity::LogRefusal(
            RPCController::LastSender(), "a suicide soldier's blast", "its place is not a number.");
        return;
    }
    owners_word::TakeOn(
        *this, &MookSuicide::blastWaits_, at, "a suicide soldier's blast",
        [x_, y_, blastPlayerNum](MookSuicide& s) { s.BlastAt(x_, y_, blastPlayerNum); });
}

void MookSuicide::BlastAt(float x_, float y_, int blastPlayerNum) {
    if (BlastHeldBack()) return;
    // The copy is moved first because MakeEffects centres everything on x and y; a copy that had
    // drifted would otherwise show the blast in the wrong place.
    SetXY(x_, y_);
    SetPosition();
    SetPlayerNum(blastPlayerNum);
    MakeEffects();
}

void MookSuicide::ShowBlast() {
    MapController::BurnUnitsAround_NotNetworked(this, 5, 1, range + 30.0f, x, y, true, true);
    EffectFeedback::Get().Explosion(x, y, range * 0.25f, range * 0.25f, 120.0f, 1.0f, range * 1.5f,
                                    1.0f, 0.6f, false);
}

void MookSuicide::DealBlast() {
    // The change outlasts this method, and ExplodeAs relies on that when it reads the number to
    // send.
    if (dontDamageHeros) SetPlayerNum(kFriendlyBlast);
    const bool wasInvulnerable = Invulnerable;
    // The blast is centred on himself, so he is shielded from it while it is dealt. The earlier
    // value is restored, which keeps a soldier who was already invulnerable that way.
    Invulnerable = true;
    BlastGroundAndUnits();
    Invulnerable = wasInvulnerable;
    BlastDoodads();
    // Tells MakeEffects to leave out the ground, unit and doodad hits, which would otherwise land
    // twice on the owner's side.
    blastDealt_ = true;
}

void MookSuicide::BlastGroundAndUnits() {
    MapController::DamageGround(this, 10, DamageType::Explosion, range, x, y);
    MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, range, range, x, y,
                                blastForce * 40.0f, BlastLift(), playerNum(), false, false, true);
}

void MookSuicide::BlastDoodads() {
    Map::DamageDoodads(20, DamageType::Explosion, x, y, 0.0f, 0.0f, range, playerNum(), nullptr);
}

void MookSuicide::MakeEffects() {
    if (BlastHeldBack()) return;
    QuietBeforeBlast();
    if (dontDamageHeros) SetPlayerNum(kFriendlyBlast);
    const bool wasInvulnerable = Invulnerable;
    Invulnerable = true;
    // Must be set before the Gib call below: Gib starts a blast for a soldier who has not
    // exploded, so the two would call each other without end.
    exploded = true;
    EffectFeedback::Get().ExplosionRangePop(x, y, -1.0f, range * 2.0f);
    // The owner's held blast dealt its hits as it was decided.
    const bool dealt = blastDealt_;
    if (!dealt) BlastGroundAndUnits();
    Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
    ShowBlast();
    CameraFeedback::Get().Shake(1.0f);
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
    Invulnerable = wasInvulnerable;
    // Dying with fire held counts as suicide, anything else as being blown up. It is settled
    // before the notice is sent and before Gib.
    deathType = fire ? DeathType::Suicide : DeathType::Explode;
    NotifyDeathType();
    Gib(DamageType::Explosion, 0.0f, 100.0f);
    if (!dealt) BlastDoodads();
}

void MookSuicide::Gib(DamageType type, float xI_, float yI_) {
    if (exploded) {
        Mook::Gib(type, xI_, yI_);
        return;
    }
    // Torn apart before the blast: a blast that spares the heroes.
    SetPlayerNum(kFriendlyBlast);
    // MakeEffects comes back into Gib with exploded set, and that inner call does the actual
    // tearing apart. The number becomes -1 only afterwards, since the blast has to be dealt under
    // 10.
    MakeEffects();
    health = 0;
    SetPlayerNum(-1);
}

void MookSuicide::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Every hit on a dying soldier starts his count again.
    if (health < 1) deathCounter = 0.7f;
    usingSpecial2 = false;
    // Any hit cuts the scream short, even one he survives.
    StopScream();
}

void MookSuicide::Death(float xI_, float yI_, const DamageObject* damage) {
    Mook::Death(xI_, yI_, damage);
    StopScream();
}

void MookSuicide::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                           float xHit, float yHit, engine::Behaviour* sender) {
    // With no head left to lose, a further head shot is plain damage. Otherwise a beheading is
    // tried first, and the usual head shot follows only if that is refused.
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    BeheadingRule rule;
    rule.liftM = 0.5f * knockAmountM;
    if (!Behead(damage, type, xI_, yI_, direction, xHit, yHit, sender, rule, decapitatedMaterial))
        Mook::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
}

void MookSuicide::RunFallen() {
    // FallOnFace sets fallenTime to 1, and the base class counts it down here until it reaches
    // 0.9; from then on the blast below takes over.
    if (fallenTime > 0.9f || exploded) {
        Mook::RunFallen();
        return;
    }
    // On his face a tenth of a second: he goes off, sparing the heroes. His
    // owner decides; the others get the owner's blast.
    if (!IsMine()) return;
    // This can be reached on several updates while the blast is held; the blastWaits_ test in
    // ExplodeAs turns the repeats away.
    if (decision_time::Waits() && Nid() != NID::NoID()) return ExplodeAs(kFriendlyBlast);
    SetPlayerNum(kFriendlyBlast);
    MakeEffects();
    health = 0;
    SetPlayerNum(-1);
}

void MookSuicide::ReduceDeathTimer(int playerNum_, float newTime) {
    // Whoever shortens the count takes over the number, and Explode later passes that number to
    // the blast.
    SetPlayerNum(playerNum_);
    Mook::ReduceDeathTimer(playerNum_, newTime);
    deathCounter = newTime;
}

void MookSuicide::SetWarning(bool on) {
    warningOn = on;
    if (engine::SpriteSM* s = Sprite()) s->SetColor(on ? warningTint : defaultSpriteColor);
}

void MookSuicide::RunWarning(float t_, float explosionTime) {
    // The tint blinks faster as the end nears. Between 0.7 and 0.5 time only gathers; below 0.5
    // the dark gaps last 0.175 and below 0.175 they last 0.0667, as long as each flash.
    if (explosionTime >= 0.7f) return;
    warningCounter += t_;
    if (warningOn) {
        if (warningCounter > 0.0667f) {
            warningCounter -= 0.0667f;
            SetWarning(false);
        }
    } else if (explosionTime < 0.175f && warningCounter > 0.0667f) {
        warningCounter -= 0.0667f;
        SetWarning(true);
    } else if (explosionTime < 0.5f && warningCounter > 0.175f) {
        warningCounter -= 0.175f;
        SetWarning(true);
    }
}

void MookSuicide::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    const float oldX = xI, oldY = yI;
    Mook::Knock(damageType, xI_, yI_, forceTumble);
    // Scales just the change made by this knock, not the speed he already had: going from 20 to
    // 120 with a factor of 0.5 leaves 70.
    xI = oldX + (xI - oldX) * knockAmountM;
    yI = oldY + (yI - oldY) * knockAmountM;
    usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
}

void MookSuicide::FallDamage(float yI_) {
    // A landing faster than 220 replaces fall damage with the blast. On the other peers nothing
    // happens here, as the blast comes from his owner.
    if (explodeOnLand && yI_ < -220.0f) {
        if (IsMine()) Explode();
        return;
    }
    Mook::FallDamage(yI_);
}

void MookSuicide::PlaySpecialSound(float volume) {
    // The old scream is ended first because screamSource holds just one; overwritten, the earlier
    // sound could no longer be stopped from here.
    StopScream();
    if (soundHolder)
        screamSource = EffectFeedback::Get().PlayUnitSound(
            soundHolder.raw(), EffectFeedback::UnitSound::Special, volume, transform().position(),
            pitchShiftAmount + 1.0f, true, false, true);
    // Starts the trail of sparks in Update and lets him keep his running frames under a parachute.
    hasCharged = true;
    // The scream carries: those who hear it are alerted.
    Map::DisturbWildLife(x + 20.0f * FacingSign(), y, 70.0f, 5);
}

void MookSuicide::AnimateRunning() {
    speed = 90.0f;
    if (decapitated) return AnimateDecapitated();
    const bool alerted = enemyAI && enemyAI->IsAlerted();
    // Calm and not burning, he walks like any soldier at 90. Alerted he runs at 140, but on fire
    // he stays at 90 even when alerted, with frames slightly slower than the charge.
    if (burnTime <= 0.0f && !alerted) {
        Mook::AnimateRunning();
        return;
    }
    if (alerted && burnTime <= 0.0f) {
        speed = 140.0f;
        frameRate = 0.0334f;
    } else {
        frameRate = 0.04f;
    }
    DeactivateGun();
    SetLowerLeftPixel(static_cast<float>(spritePixelWidth * (21 + frame() % 8)), 32.0f);
}

void MookSuicide::AnimateSpecial2() {
    if (actionState() != ActionState::Idle) {
        usingSpecial2 = false;
        AnimateIdle();
        return;
    }
    DeactivateGun();
    // Frame 9 is held for a second.
    frameRate = frame() == 9 ? 1.0f : 0.045f;
    // The clamp keeps the last cell on screen when the count passes 16, the same pass that ends
    // the animation. The full run takes about 1.7 seconds: sixteen frames of 0.045 and the held
    // one.
    SetCell(std::clamp(frame(), 0, 16), 8);
    if (frame() > 16) {
        usingSpecial2 = false;
        AnimateIdle();
        if (enemyAI) enemyAI->SetMentalState(MentalState::Idle);
    }
}

engine::AudioSource* MookSuicide::PlayFallSound(float v) {
    if (!soundHolder) return nullptr;
    return EffectFeedback::Get().PlayUnitSound(soundHolder.raw(), EffectFeedback::UnitSound::Fall,
                                               v, transform().position(), pitchShiftAmount + 0.9f,
                                               true, false, false);
}

void MookSuicide::AnimateJumping() {
    if (decapitated) return AnimateDecapitated();
    if (IsParachuteActive() && hasCharged) return AnimateRunning();
    if (buttonJump) speed = 70.0f;
    Mook::AnimateJumping();
}

void MookSuicide::AnimateDeath() {
    // A finishing move past its eighth frame sets his charges off (his owner's).
    if ((disemboweled && disemboweledFrame > 8) || (assasinated && assasinatedFrame > 8)) {
        // From frame 9 on this may be called repeatedly, and UseFire ignores it once the blast is
        // waiting or done. Other peers return without drawing the usual death.
        if (IsMine()) UseFire();
        return;
    }
    Mook::AnimateDeath();
}
