/*
 * Drives a soldier who can stand, hang from a rope, ride on a hero's back or run headless, and the
 * brain that walks him at the heroes. Start settles whether he stands, hangs or is a corpse; after
 * that each Update runs the base soldier first, then the headless countdown, the blood trail and,
 * while he lives, the ride. A ride is a pair of links, one on him and one on the hero, made in
 * JumpOnBack and undone in GetOffBack, and both ends must change together. Damage and throws go
 * through StopAllHangingStuff, which frees him from rope and hero alike. Random draws that shape
 * play or twitching come from streams that run alike on every peer, so their number and order
 * matter.
 */
#include "enemies/hell/skinned_mook.hpp"

#include <cmath>

#include "ai/decision_time.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/xandru_rope.hpp"
#include "players/player_queries.hpp"
#include "terrain/block.hpp"
#include "units/owners_word.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(SkinnedMook) {
    // The rider's hero's peer decides the ride; the call checks it owns the hero.
    AllowedRPC(t, "JumpOnBack", &SkinnedMook::JumpOnBackFromPeer, RpcRule::Anyone);
}
KAVOX_REGISTER(SkinlessMookAI) {}
KAVOX_ENEMY(SkinnedMook, "Hell Skinned Mook", "Hell", &ThemeHolder::skinnedMook,
            {"soldier_skinned", "idle", {0.95f, 0.45f, 0.4f, 1.0f}},
            enemy_templates::DressSkinnedMook);

namespace {
// One who swings alive from a rope of his own, where a level puts him.
void DressHangingSkinnedMook(engine::Engine& e, engine::GameObject& go) {
    // He is dressed like the ordinary one; the flag alone makes Start skip the rope test and picks
    // his swinging frames.
    enemy_templates::DressSkinnedMook(e, go);
    if (auto* m = go.GetComponent<SkinnedMook>()) m->hanging = true;
}
}  // namespace
KAVOX_ENEMY(SkinnedMook, SkinnedMook::kHangingTemplate, "Hell", nullptr,
            {"soldier_skinned", "idle", {0.95f, 0.45f, 0.4f, 1.0f}}, DressHangingSkinnedMook);

namespace {
constexpr std::uint32_t kTwitchSalt = 0x7e17c4u;

// False as well when no map data is loaded, so he then counts as being outside hell.
bool InHell() {
    MapData* data = Map::GetMapData();
    return data != nullptr && data->theme == LevelTheme::Hell;
}

// A value in [0, 1) from `stream`.
float Value(engine::SeededStream& stream) {
    return static_cast<float>(stream.NextDouble());
}
}  // namespace

void SkinnedMook::Start() {
    ++startsRun;
    Mook::Start();
    twitchRandom = LooksStream(kTwitchSalt);
    if (!suspendFromRope) {
        // Open air two cells deep under him: he hangs on a rope from the
        // block above instead of standing.
        const int c = Map::GetCollumn(x);
        // The cells 16 and 32 units below him are probed: at a height of 100 those are the rows at
        // 84 and 68. A block in either one leaves him standing, and one who already swings from
        // his own rope is not strung up again.
        if (!hanging && Map::GetBlock(c, Map::GetRow(y - 16.0f)) == nullptr &&
            Map::GetBlock(c, Map::GetRow(y - 32.0f)) == nullptr) {
            suspendFromRope = true;
        } else if (!InHell()) {
            // Outside hell he is scenery: a corpse from the start.
            DieAsScenery();
            return;
        } else {
            return;
        }
    }
    strungUpX = x;
    strungUpY = y;
    XandruRope::SuspendFromRope(*this);
    ChangeFrame();
    // Outside hell a strung-up corpse.
    if (!InHell()) DieAsScenery();
}

// Health and state are set directly instead of through Death, so a body placed dead does not go
// through the steps of dying.
void SkinnedMook::DieAsScenery() {
    health = 0;
    SetActionState(ActionState::Dead);
    DeactivateGun();
}

// Null while he rides nobody; callers use that as the test for a ride.
TestMarvadiAnim* SkinnedMook::Ridden() const {
    return dynamic_cast<TestMarvadiAnim*>(onBackOf.get());
}

namespace {
// What a ride's word does at its moment: he rides the hero, if both are still
// here and he lives.
auto RideOn(TestMarvadiAnim* hero) {
    // The hero is held by reference because this runs later; if he is gone by then, JumpOnBack
    // gets null and does nothing.
    return [ridden = engine::Ref<TestMarvadiAnim>(hero)](SkinnedMook& mook) {
        mook.JumpOnBack(ridden.get());
    };
}
}  // namespace

void SkinnedMook::JumpOnBackFromPeer(engine::Object* hero, double at) {
    // The call is open to any peer, so ownership is tested here, on the hero rather than on the
    // mook. A call with no sender, or from this peer itself, skips the test.
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, hero)) {
        Networking::RPCSecurity::LogRefusal(sender, "a ride on a hero's back",
                                            gameObject().name() + ": it does not own the hero.");
        return;
    }
    // A hero that is not a TestMarvadiAnim casts to null, and the ride then comes to nothing at
    // its moment.
    owners_word::TakeOn(*this, &SkinnedMook::rideWaits_, at, "a skinned mook's ride",
                        RideOn(dynamic_cast<TestMarvadiAnim*>(hero)));
}

void SkinnedMook::JumpOnBack(TestMarvadiAnim* hero) {
    // Each hero carries one rider at most and each mook rides one hero; a second call for either
    // changes nothing, which matters because things may have changed since the ride was decided.
    if (hero == nullptr || health <= 0 || onBackOf || hero->skinnedMookOnMyBack) return;
    // Starting the clock here holds back the first murmur until more than 0.6 s into the ride.
    onBackMurmurTime = static_cast<float>(engine::Time::time());
    // The hero's footing is noted now so that the first frame of the ride is not mistaken for a
    // take-off or a landing.
    onBackOfOnGround = hero->IsOnGround();
    onBackOf = hero;
    hero->skinnedMookOnMyBack = this;
    // He carries this number for as long as he rides; GetOffBack sets it back to -1.
    SetPlayerNum(5);
    PlayAttackSound();
}

void SkinnedMook::GetOffBack() {
    if (TestMarvadiAnim* hero = Ridden()) {
        // The hero's link is cleared only if it still points at this mook, so another rider's link
        // is left alone.
        if (hero->skinnedMookOnMyBack.get() == this) hero->skinnedMookOnMyBack = nullptr;
        SetPlayerNum(-1);
    }
    onBackOf = nullptr;
}

void SkinnedMook::StopAllHangingStuff() {
    frameRate = 0.033f;
    // The rope animations pause by pushing the counter seconds below zero; without this reset he
    // would stay frozen for what is left of a pause.
    counter = 0.0f;
    rope = nullptr;
    strungUpBy = nullptr;
    // Clearing this lets RunMovement and Panic work on him again.
    hanging = false;
    if (onBackOf) {
        GetOffBack();
        SetPlayerNum(-1);
    }
    ChangeFrame();
}

void SkinnedMook::Update() {
    Mook::Update();
    if (Map::State().isEditing) return;
    // Headless with health left, he drops when his counter runs out.
    RunHeadlessCountdown(15);
    RunBloodTrail();
    if (health > 0) RunJumpOnBack();
}

void SkinnedMook::RunBloodTrail() {
    Block* under = blockCurrentlyStandingOn.get();
    // The delay runs down only while he moves faster than 5 over a block, and standing still
    // leaves no stain.
    if (under == nullptr || std::abs(xI) <= 5.0f) return;
    bloodDelay -= t;
    if (bloodDelay > 0.0f) return;
    // At most one stain every 0.1 s, however high the frame rate.
    bloodDelay = 0.1f;
    under->Bloody(DirectionEnum::Up, BloodColor::Red);
}

// Has two halves: with no hero under him he looks for one to mount, and with one he is placed on
// the hero's back anew every frame.
void SkinnedMook::RunJumpOnBack() {
    TestMarvadiAnim* hero = Ridden();
    if (hero == nullptr) {
        const bool walking =
            actionState() == ActionState::Idle || actionState() == ActionState::Running;
        if (!walking) return;
        const int facing = FacingSign() < 0.0f ? -1 : 1;
        auto* near = dynamic_cast<TestMarvadiAnim*>(
            MapUnitSearches::GetNearestHero(this, facing, 8, 16, x, y, false));
        // Face to face, with nobody on his back, and his peer's to decide.
        if (near == nullptr || !near->IsMine() || near->skinnedMookOnMyBack ||
            near->FacingSign() == FacingSign())
            return;
        // With no decision delay, or no network id to name him by, the ride starts at once;
        // otherwise it waits for the agreed moment.
        if (!decision_time::Waits() || Nid() == NID::NoID()) return JumpOnBack(near);
        // Every peer, this one too, starts the ride the decision delay after,
        // on one frame; till then the word waits and the next frames ask no
        // more.
        owners_word::DecideOnFor(*this, *near, &SkinnedMook::rideWaits_, "JumpOnBack", RideOn(near),
                                 static_cast<engine::Object*>(near));
        return;
    }
    if (hero->health <= 0) {
        // He takes over the dead hero's speed before letting go, so he falls along with the body
        // instead of dropping straight down.
        xI = hero->xI;
        yI = hero->yI;
        GetOffBack();
        return;
    }
    const float dir = hero->FacingSign();
    float ny = hero->y + 2.0f;
    // Whole-number division makes the bob 0 or 1: with an offset of 1, hero frames 0 to 3 raise
    // him by 0, 1, 1 and 0.
    if (hero->actionState() == ActionState::Running)
        ny += static_cast<float>(((hero->frame() + testOffset) % 4) / 2);
    if (hero->actionState() == ActionState::Jumping) {
        // He trails the hero's motion a little, one unit lower on a fast rise and one higher on a
        // fast fall.
        if (hero->yI > 50.0f) ny -= 1.0f;
        if (hero->yI < -50.0f) ny += 1.0f;
    }
    // He sits 5 units behind the hero: at 100 and facing right, that puts him at 95.
    SetXY(hero->x - 5.0f * dir, ny);
    SetPosition();
    // His own speed is zeroed each frame so that none builds up and carries him off the hero.
    xI = yI = 0.0f;
    auto s = transform().localScale();
    transform().SetLocalScale({dir, s.y, s.z});
    const bool onGround = hero->IsOnGround();
    if (onGround != onBackOfOnGround) {
        onBackOfOnGround = onGround;
        const float now = static_cast<float>(engine::Time::time());
        // He murmurs only when the hero leaves the ground rising, as in a jump and not a step off
        // a ledge, and not within 0.6 s of the last time.
        if (!onGround && hero->yI > 50.0f && now - onBackMurmurTime > 0.6f) {
            PlaySpecial4Sound(0.16f);
            onBackMurmurTime = now;
        }
    }
}

void SkinnedMook::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                         engine::Behaviour* damageSender, float hitX, float hitY) {
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Hurt on a hero's back, he falls off dead.
    if (onBackOf) {
        // He gets off first, which clears both links, so the hero is not left carrying a corpse.
        GetOffBack();
        Mook::Death();
    }
    // This runs for every hit, on a rope or off, so even a light one brings a hanging mook down.
    StopAllHangingStuff();
    StopScream();
}

void SkinnedMook::Death(float xI_, float yI_, const DamageObject* damage) {
    Mook::Death(xI_, yI_, damage);
    StopScream();
}

void SkinnedMook::StopScream() {
    if (engine::AudioSource* scream = screamSource.get()) {
        scream->Stop();
        // The whole sound object is destroyed, not just silenced; the reference is then cleared,
        // so calling this again does nothing.
        scream->gameObject().engine().Destroy(scream->gameObject());
    }
    screamSource = nullptr;
}

void SkinnedMook::HeadShot(int damage, DamageType type, float xI_, float yI_, int direction,
                           float xHit, float yHit, engine::Behaviour* sender) {
    // Damage takes the sender before the hit point and HeadShot takes it after, so the arguments
    // change places here. Once the head is off, further head shots are plain damage.
    if (decapitated) return Damage(damage, type, xI_, yI_, direction, sender, xHit, yHit);
    const bool beheads = type == DamageType::Bullet || type == DamageType::Melee ||
                         type == DamageType::Knifed || type == DamageType::SilencedBullet ||
                         type == DamageType::Blade;
    // The head comes off when three times the damage reaches his health: at health 10, a hit of 3
    // gives 9 and fails, while 4 gives 12 and beheads him.
    if (!beheads || health <= 0 || 3 * damage < health)
        return TestMarvadiAnim::HeadShot(damage, type, xI_, yI_, direction, xHit, yHit, sender);
    decapitated = true;
    assasinated = disemboweled = canBeAssasinated = false;
    ShowBeheading(40, xI_, yI_, direction, decapitatedMaterial, 0.5f);
    // One in four runs on headless a moment; every peer draws alike from his
    // own stream.
    if (OwnRandomValue() < 0.25f) {
        // One point of health keeps him alive until the headless countdown in Update finishes him.
        health = 1;
        if (OwnRandomValue() < 0.5f) {
            Panic(SignOf(xI_), 2.5f, true);
            // Half of the runners flee the way the shot went and last 0.4 to 0.8 s: a draw of 0.5
            // gives 0.6 s. The draws must stay in this order on every peer, or their streams drift
            // apart.
            decapitationCounter = 0.4f + 0.4f * OwnRandomValue();
        } else {
            decapitationCounter = 0.0f;
        }
    } else {
        // Damage equal to all his health makes the beheading fatal at once.
        Damage(health, type, xI_, yI_, direction, sender, xHit, yHit);
    }
    if (yI_ > 400.0f) {
        Knock(DamageType::Knock, xI_, yI_, false);
        // A hard upward shot throws the body at no less than half its own speed: 500 gives at
        // least 250.
        yI = std::max(yI, yI_ * 0.5f);
        BackSomersault(true);
    }
    TryAssignHeroThatKilledMe(sender);
}

void SkinnedMook::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    Mook::Knock(damageType, xI_, yI_, forceTumble);
    // A knock breaks off the specials he was using, so he does not carry on with them in the air.
    usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
}

// Hanging from his rope he does not panic, nor move.
void SkinnedMook::Panic(bool forgetPlayer) {
    if (!hanging) Mook::Panic(forgetPlayer);
}
void SkinnedMook::Panic(float time, bool forgetPlayer) {
    if (!hanging) Mook::Panic(time, forgetPlayer);
}
void SkinnedMook::Panic(int direction, float time, bool forgetPlayer) {
    if (!hanging) Mook::Panic(direction, time, forgetPlayer);
}
void SkinnedMook::RunMovement() {
    if (!hanging) Mook::RunMovement();
}

void SkinnedMook::FallDamage(float landingYI) {
    // Landing speeds are negative, so only a fall faster than 750 counts. It costs a living mook 5
    // and a corpse nothing, but both bounce up at 450.
    if (landingYI >= -750.0f) return;
    MapUnitHits::KnockAndDamageUnit(this, this, health <= 0 ? 0 : 5, DamageType::Fall, 0.0f, 450.0f,
                                    0, false);
}

void SkinnedMook::ReduceDeathTimer(int playerNum, float newTime) {
    SetPlayerNum(playerNum);
    Mook::ReduceDeathTimer(playerNum, newTime);
}

void SkinnedMook::ThrowMook(bool thrownByVelkis, int throwingPlayerNum) {
    Mook::ThrowMook(thrownByVelkis, throwingPlayerNum);
    // Rope and ride are dropped after the base throw, and his frames then start again from the
    // first.
    StopAllHangingStuff();
    counter = 0.0f;
    SetFrame(0);
    ChangeFrame();
}

// ---- his voice ----

void SkinnedMook::PlaySpecialSound(float volume) {
    // The scream: kept so that his death can cut it off; it stirs the
    // wildlife ahead of him.
    SoundFeedback& sound = SoundFeedback::Get();
    if (sound.HasPlayer() && soundHolder) {
        // The old scream is ended first because only one is remembered; otherwise it could no
        // longer be cut off.
        StopScream();
        screamSource = sound.PlaySoundEffectAt(soundHolder->specialSounds, 0.3f * volume,
                                               transform().position(), pitchShiftAmount + 1.0f,
                                               true, false, true);
    }
    // Outside the sound check, so the animals stir even where no sound can be played. The centre
    // lies 20 units ahead of him: at 100 and facing left, that is 80.
    Map::DisturbWildLife(x + 20.0f * FacingSign(), y, 70.0f, 5);
}

void SkinnedMook::PlaySpecialAttackSound(float volume) {
    Mook::PlaySpecialAttackSound(0.6f * volume);
}

void SkinnedMook::PlayGreetingSound() {
    SoundFeedback& sound = SoundFeedback::Get();
    // The pitch varies from about 0.93 to 1.07 and is drawn from the effects' random source, which
    // leaves his own stream untouched.
    if (sound.HasPlayer() && soundHolder)
        sound.PlaySoundEffectAt(soundHolder->greeting, 0.24f, transform().position(),
                                0.93f + 0.14f * EffectsRandom::value());
}

void SkinnedMook::PlayConfusedSound() {
    SoundFeedback& sound = SoundFeedback::Get();
    if (sound.HasPlayer() && soundHolder)
        sound.PlaySoundEffectAt(soundHolder->confused, 0.24f, transform().position(),
                                0.9f + 0.2f * EffectsRandom::value());
}

// ---- his frames ----

void SkinnedMook::AnimateIdle() {
    // A rope takes precedence over the ordinary frames, here and in AnimateDeath, so a corpse
    // strung up outside hell goes on hanging instead of lying down.
    if (strungUpBy) return AnimateStrungUpFrames();
    if (hanging) return AnimateHangingFromRope();
    Mook::AnimateIdle();
}

void SkinnedMook::AnimateDeath() {
    if (strungUpBy) return AnimateStrungUpFrames();
    if (hanging) return AnimateHangingFromRope();
    Mook::AnimateDeath();
}

void SkinnedMook::AnimateJumping() {
    if (decapitated) return AnimateDecapitated();
    if (IsParachuteActive()) return AnimateRunning();
    // With the jump button held he moves at 70, slower than the 90 of his plain run.
    if (buttonJump) speed = 70.0f;
    Mook::AnimateJumping();
}

void SkinnedMook::AnimateRunning() {
    speed = 90.0f;
    if (decapitated) return AnimateDecapitated();
    if (burnTime > 0.0f) {
        DeactivateGun();
        frameRate = 0.04f;
        // Four burning frames, 32 pixels apart, starting at 672: frame 3 is at 768 and frame 4 is
        // back at 672. The return comes before the alerted speed, so he burns at 90, not 140.
        SetLowerLeftPixel(672.0f + 32.0f * static_cast<float>(frame() % 4), 32.0f);
        return;
    }
    if (enemyAI && enemyAI->IsAlerted()) {
        speed = 140.0f;
        DeactivateGun();
    }
    Mook::AnimateRunning();
}

// On a rope in hell he twitches: four frames run five times over, then a
// pause of two to five seconds on the first. Elsewhere he hangs still. The
// pauses are drawn from his twitching stream, alike on every peer.
void SkinnedMook::AnimateStrungUpFrames() {
    if (Map::GetMapData() == nullptr) return;
    counter -= 0.005f;
    if (!InHell()) {
        SetFrame(0);
    } else if (frame() > 3) {
        // The count runs 1 to 5, each time going back to frame 1, and on the sixth wraps to 0 for
        // the rest.
        loopCount = (loopCount + 1) % 6;
        if (loopCount != 0) {
            SetFrame(1);
        } else {
            SetFrame(0);
            // A draw of 0.5 gives a pause of 3.5 s.
            counter -= 2.0f + 3.0f * Value(twitchRandom);
        }
    }
    SetLowerLeftPixel(480.0f + static_cast<float>(frame() * spritePixelWidth), 32.0f);
}

// Swinging from his own rope: frames 1 to 5 five times, then frame 6, then a
// long pause on frame 0.
void SkinnedMook::AnimateHangingFromRope() {
    counter -= 0.005f;
    if (frame() > 5) {
        SetFrame(0);
        counter -= 2.0f + 3.0f * Value(twitchRandom);
    }
    // On reaching frame 5 he goes back to 1 five times; the sixth time he moves to 6 and holds it
    // half a second longer, and the test above then sends him to 0.
    if (frame() == 5) {
        loopCount = (loopCount + 1) % 6;
        if (loopCount != 0) {
            SetFrame(1);
        } else {
            SetFrame(6);
            counter -= 0.5f;
        }
    }
    SetLowerLeftPixel(static_cast<float>(frame() * spritePixelWidth), 320.0f);
}

// ---- the brain ----

void SkinlessMookAI::DoAlertedThink() {
    if (!unit) return;
    if (seenEnemyNum >= 0) {
        int seen = -1;
        if (PlayerQueries::CanSeePlayer(unit->x, unit->y + 2.0f, static_cast<float>(sightRangeX),
                                        static_cast<float>(sightRangeY), seen)) {
            seenEnemyNum = seen;
            float px = 0.0f, py = 0.0f;
            // The direction changes only while a hero is in sight, so having lost him he keeps
            // walking the way he was last headed.
            if (PlayerPosition(seen, px, py)) walkDirection = px - unit->x < 0.0f ? -1 : 1;
            thoughtsSincePlayerSeen = 0;
        } else {
            ++thoughtsSincePlayerSeen;
        }
    } else if (RandomValue() < 0.2f) {
        // With nobody to go after, he turns about in roughly one thought out of five.
        walkDirection = -walkDirection;
    }
    // The goal is the next cell only, so each thought can correct his course: from column 12
    // heading left, it is 11.
    AddAction(EnemyActionType::Move,
              GridPoint(Map::GetCollumn(unit->x) + walkDirection, Map::GetRow(unit->y)));
}

void SkinlessMookAI::DoIdleThink() {
    MookTrooperAI::DoIdleThink();
    if (RandomValue() < 0.2f) AddAction(EnemyActionType::UseSpecial2, 1.5f);
}

void SkinlessMookAI::FullyAlert(float x, float y, int playerNum) {
    // Leaving early when he is already stirred up keeps a repeated alert from queuing another
    // scream.
    const MentalState s = GetThinkState();
    if (s == MentalState::Alerted || s == MentalState::Panicking || s == MentalState::Attracted)
        return;
    MookTrooperAI::FullyAlert(x, y, playerNum);
    AddAction(EnemyActionType::PlaySpecialSound);
}

void SkinlessMookAI::Blind() {
    MookTrooperAI::Blind();
    AddAction(EnemyActionType::PlaySpecialSound);
}

void SkinlessMookAI::ForgetPlayer() {
    // Once alerted he ignores this, as he does the death of a hero and new sounds below; before
    // that, the call goes directly to PolymorphicAI's version.
    if (!IsAlerted()) PolymorphicAI::ForgetPlayer();
}

void SkinlessMookAI::TryForgetPlayer(int deadPayerNum) {
    if (!IsAlerted()) PolymorphicAI::TryForgetPlayer(deadPayerNum);
}

void SkinlessMookAI::HearSound(float alertX, float alertY) {
    if (!IsAlerted()) PolymorphicAI::HearSound(alertX, alertY);
}
