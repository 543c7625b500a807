// The character's sounds: every voice, action, footstep and ground sound takes a
// clip set from the unit's voice holder (`soundHolder`) or footstep holder
// (`soundHolderFootSteps`) and plays it through the sound player at the unit.
// A missing player, holder or set plays nothing.

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/set_resolution_camera.hpp"
#include "objects/doodad.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/unit_sound_times.hpp"

// ---- the common path ----

namespace {
// The sound feedback while the level has a sound player to hear it, or null.
SoundFeedback* Player() {
    SoundFeedback& sound = SoundFeedback::Get();
    return sound.HasPlayer() ? &sound : nullptr;
}
}  // namespace

// The unit's `soundHolder` and `transform()` are picked up at the point of use, so this works only
// inside the unit's own methods. Volume and pitch are evaluated after both checks pass, so a
// random pitch draws from the effects' stream only when a sound is really requested. The do-while
// shell makes it one statement, which lets it stand unbraced in an if and else.
#define UNIT_SOUND(set, volume, pitch)                                                         \
    do {                                                                                       \
        SoundFeedback* s = Player();                                                           \
        if (s != nullptr && soundHolder)                                                       \
            s->PlaySoundEffectAt(soundHolder->set, (volume), transform().position(), (pitch)); \
    } while (false)

namespace {
// Turns the unit's shift into a playback pitch: a shift of 0.1 gives 1.1, and 0 leaves the pitch
// at 1.
float UnitPitch(float shift) {
    return 1.0f + shift;
}
// A value in [lo, hi) from the effects' stream: sounds are local to each peer.
float Between(float lo, float hi) {
    return EffectsRandom::Range(lo, hi);
}
}  // namespace

void TestMarvadiAnim::PlayAttackSound() {
    PlayAttackSound(0.3f);
}
void TestMarvadiAnim::PlayAttackSound(float v) {
    UNIT_SOUND(attackSounds, v, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayAttack2Sound(float volume) {
    UNIT_SOUND(attack2Sounds, volume, UnitPitch(pitchShiftAmount));
}
// The base pitch is 0.9 here, so a unit with a shift of 0.1 plays this set at 1.0.
void TestMarvadiAnim::PlayAttack3Sound(float volume) {
    UNIT_SOUND(attack3Sounds, volume, 0.9f + pitchShiftAmount);
}
void TestMarvadiAnim::PlayAttack4Sound(float volume, float pitch) {
    UNIT_SOUND(attack4Sounds, volume, pitch + pitchShiftAmount);
}
// Goes to the overload that takes a pitch, so the unit's own shift is not added; the overload with
// a volume alone does add it.
void TestMarvadiAnim::PlaySpecialSound() {
    PlaySpecialSound(0.8f, 1.0f);
}
void TestMarvadiAnim::PlaySpecialSound(float volume) {
    UNIT_SOUND(specialSounds, volume, UnitPitch(pitchShiftAmount));
}
// The pitch is final: a caller who wants the unit's shift must add it first.
void TestMarvadiAnim::PlaySpecialSound(float volume, float pitch) {
    UNIT_SOUND(specialSounds, volume, pitch);
}
// Written out in full because the macro has no place for arguments after the pitch.
void TestMarvadiAnim::PlaySpecialSound(float volume, float pitch, bool bypassReverb) {
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->specialSounds, volume, transform().position(), pitch,
                             bypassReverb);
}
// The volume is 0.5 whatever the caller passes; the overload with a pitch honours its volume.
void TestMarvadiAnim::PlaySpecial2Sound(float) {
    UNIT_SOUND(special2Sounds, 0.5f, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlaySpecial2Sound(float volume, float pitch) {
    UNIT_SOUND(special2Sounds, volume, pitch);
}
engine::AudioSource* TestMarvadiAnim::PlaySpecial3Sound(float v) {
    return PlaySpecial3Sound(v, 1.0f);
}
// Hands back the playing source so the caller can go on controlling it. The result is null without
// a sound player or a voice holder, so callers must test it. The shift is added here, once, also
// for calls that come through the shorter overload.
engine::AudioSource* TestMarvadiAnim::PlaySpecial3Sound(float v, float pitch) {
    SoundFeedback* s = Player();
    if (s == nullptr || !soundHolder) return nullptr;
    return s->PlaySoundEffectAt(soundHolder->special3Sounds, v, transform().position(),
                                pitch + pitchShiftAmount);
}
void TestMarvadiAnim::PlaySpecial4Sound(float v) {
    UNIT_SOUND(special4Sounds, v, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlaySpecialAttackSound(float v) {
    UNIT_SOUND(specialAttackSounds, v, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayThrowLightSound(float v) {
    UNIT_SOUND(throwSounds, v, UnitPitch(pitchShiftAmount));
}
// Light and heavy throws draw from the same set; only the volume given by the caller can tell them
// apart.
void TestMarvadiAnim::PlayThrowHeavySound(float v) {
    UNIT_SOUND(throwSounds, v, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayDashSound(float volume) {
    UNIT_SOUND(dashSounds, volume, 1.0f);
}
void TestMarvadiAnim::PlayChimneyFlipSound(float volume) {
    PlayDashSound(volume);
}
void TestMarvadiAnim::PlayPowerUpSound(float volume) {
    PlayPowerUpSound(volume, 1.0f);
}
void TestMarvadiAnim::PlayPowerUpSound(float volume, float pitch) {
    UNIT_SOUND(powerUp, volume, pitch);
}
void TestMarvadiAnim::PlayYeahSound(float volume) {
    PlayYeahSound(volume, 1.0f, false);
}
// Cheers come from the power-up set, and the last argument has no effect.
void TestMarvadiAnim::PlayYeahSound(float volume, float pitch, bool) {
    PlayPowerUpSound(volume, pitch);
}
void TestMarvadiAnim::PlayPanicSound() {
    UNIT_SOUND(panic, 0.65f, Between(1.0f, 1.175f) + pitchShiftAmount);
}
// The pitch spreads widely, from 0.7 up to 1.175 before the unit's shift, so units frozen together
// do not scream in unison. The call is written out because it sets options beyond the pitch.
void TestMarvadiAnim::PlayFreezeScreamSound() {
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->freezeScreamSounds, 0.5f, transform().position(),
                             Between(0.7f, 1.175f) + pitchShiftAmount, true, false, false, 0.4f);
}
void TestMarvadiAnim::PlayStunnedSound() {
    PlayDizzieSound(0.33f, 1.0f);
}
// Strays up to 0.05 either side of the given pitch before the shift is added: a pitch of 1 lands
// between 0.95 and 1.05. Returns null when there is no player or holder.
engine::AudioSource* TestMarvadiAnim::PlayDizzieSound(float volume, float pitch) {
    SoundFeedback* s = Player();
    if (s == nullptr || !soundHolder) return nullptr;
    return s->PlaySoundEffectAt(soundHolder->dizzieSounds, volume, transform().position(),
                                Between(pitch - 0.05f, pitch + 0.05f) + pitchShiftAmount);
}
void TestMarvadiAnim::PlayMuffledScreamsSound() {
    UNIT_SOUND(muffledScreams, 0.2f, Between(0.9f, 1.15f) + pitchShiftAmount);
}
void TestMarvadiAnim::PlayChestBurstSound(float) {
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->alienBurst, 0.5f, transform().position(), 1.0f, true);
}
void TestMarvadiAnim::PlayGreetingSound() {
    UNIT_SOUND(greeting, 0.4f, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayConfusedSound() {
    UNIT_SOUND(confused, 0.31f, UnitPitch(pitchShiftAmount));
}
// A draw of 0.5 gives a pitch of 0.8 + 0.1 = 0.9, and the unit's shift comes on top.
void TestMarvadiAnim::PlayChokeSound() {
    UNIT_SOUND(chokeSounds, 0.24f, 0.8f + 0.2f * EffectsRandom::value() + pitchShiftAmount);
}
void TestMarvadiAnim::PlayAttractedSound() {
    if (soundHolder && !soundHolder->attractSounds.empty())
        UNIT_SOUND(attractSounds, 0.86f, 0.9f + pitchShiftAmount);
}
// Tells only whether the voice has laugh clips. It looks neither at the sound player nor at the
// two-second pause in PlayLaughterSound, so a laugh may still stay silent after a true answer.
bool TestMarvadiAnim::CanLaugh() {
    return soundHolder && !soundHolder->laughSounds.empty();
}
// One laugh per two seconds: after a laugh at 10.0, calls up to and including 12.0 do nothing. The
// time is stamped before the sound is tried, so the pause runs even when nothing could be heard.
void TestMarvadiAnim::PlayLaughterSound() {
    if (Now() - lastLaughterSoundTime <= 2.0) return;
    lastLaughterSoundTime = Now();
    UNIT_SOUND(laughSounds, 0.6f, UnitPitch(pitchShiftAmount));
}
// Keeps the same two-second pause as laughter but on its own clock, so neither sound holds the
// other back.
void TestMarvadiAnim::PlayResurrectionSound(float volume) {
    if (Now() - lastResurectionSoundTime <= 2.0) return;
    lastResurectionSoundTime = Now();
    UNIT_SOUND(resurrectSounds, volume, UnitPitch(pitchShiftAmount));
}
// The unit's shift is left out; a draw of 0.5 gives a pitch of 0.6 + 0.2 = 0.8.
void TestMarvadiAnim::PlayBurnSound(float v) {
    UNIT_SOUND(burnSounds, v, 0.6f + 0.4f * EffectsRandom::value());
}
void TestMarvadiAnim::PlayFizzleSound(float v) {
    UNIT_SOUND(fizzleSounds, v, 0.95f + 0.1f * EffectsRandom::value());
}
void TestMarvadiAnim::PlayZappedSound(float v) {
    UNIT_SOUND(zappedSounds, v, 0.95f + 0.1f * EffectsRandom::value());
}
void TestMarvadiAnim::PlayHurtSound(float v) {
    lastHitSoundTime = Now();
    UNIT_SOUND(hurtSounds, v, UnitPitch(pitchShiftAmount));
}
// A living unit with hurt clips cries out at 0.37 of the volume, at most once in 0.1 seconds. All
// other cases, a dead unit, a voice without hurt clips or a hit too soon, fall through to the
// effort set at full volume and plain pitch. After a cry at 5.0, a hit at 5.05 plays effort and
// leaves the stamp alone, so a hit at 5.2 cries again.
void TestMarvadiAnim::PlayHitSound(float v) {
    if (health > 0 && soundHolder && !soundHolder->hurtSounds.empty() &&
        Now() - lastHitSoundTime > 0.1) {
        lastHitSoundTime = Now();
        UNIT_SOUND(hurtSounds, 0.37f * v, UnitPitch(pitchShiftAmount));
        return;
    }
    UNIT_SOUND(effortSounds, v, 1.0f);
}
void TestMarvadiAnim::PlayFallDamageSound() {
    PlayFallDamageSound(0.4f);
}
void TestMarvadiAnim::PlayFallDamageSound(float v) {
    UNIT_SOUND(fallHitSound, v, 1.0f);
}
engine::AudioSource* TestMarvadiAnim::PlayFallSound(float v) {
    SoundFeedback* s = Player();
    if (s == nullptr || !soundHolder) return nullptr;
    return s->PlaySoundEffectAt(soundHolder->fallSounds, v, transform().position(),
                                UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayDecapitateSound() {
    UNIT_SOUND(dismemberSounds, 0.5f, 1.0f);
}
void TestMarvadiAnim::PlayDeathGargleSound() {
    UNIT_SOUND(deathGargleSounds, 0.45f, UnitPitch(pitchShiftAmount));
}
void TestMarvadiAnim::PlayBleedSound() {
    UNIT_SOUND(bleedSounds, 0.45f, 1.0f);
}
// Reads `frozenTime` to choose the set, so it must run before the unit is thawed, or a frozen unit
// would burst with the ordinary sound.
void TestMarvadiAnim::PlayGibSound() {
    if (frozenTime > 0.0f)
        UNIT_SOUND(frozenGibSounds, 0.4f, 1.0f);
    else
        UNIT_SOUND(deathSounds, 0.4f, 1.0f);
}
// Takes the set named for hits; the one named for deaths belongs to PlayGibSound.
void TestMarvadiAnim::PlayDeathSound() {
    UNIT_SOUND(hitSounds, deathSoundVolume, 1.0f);
}

// ---- high fives and the bass drop: shared by every unit of this peer's world ----

namespace {
// Starting at -10 lets the first sound through even when the clock still reads 0, since 0 - (-10)
// is well over the 0.3 pause.
struct SoundTimes {
    double highFive = -10.0, bassDrop = -10.0;
};
// Kept per engine rather than as a plain static, which would let a greeting in one world silence
// another world of the same process.
engine::EngineLocal<SoundTimes> g_soundTimes;
}  // namespace

double& unit_sound_times::LastHighFive() {
    return g_soundTimes->highFive;
}
double& unit_sound_times::LastBassDrop() {
    return g_soundTimes->bassDrop;
}

// When two heroes meet and both call this, the second call falls within 0.3 seconds of the shared
// stamp and is dropped, so one greeting is heard. The stamp is set even if this unit had no voice
// to play.
void TestMarvadiAnim::PlayHighFiveSound() {
    double& last = unit_sound_times::LastHighFive();
    if (Now() - last <= 0.3) return;
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder) s->PlaySoundEffectSpecial(soundHolder->greeting, 0.9f);
    last = Now();
}
void TestMarvadiAnim::PlayBassDropSoundSound() {
    double& last = unit_sound_times::LastBassDrop();
    if (Now() - last <= 0.3) return;
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder) s->PlayAnnouncer(soundHolder->bassDrop, 0.9f, 1.0f, 0.0f);
    last = Now();
}
// Tests the shared time but does not stamp it: a recent full drop silences the short one, while a
// short one holds back neither a full drop nor another short one.
void TestMarvadiAnim::PlayBassDropShortSound() {
    if (Now() - unit_sound_times::LastBassDrop() <= 0.3) return;
    SoundFeedback* s = Player();
    if (s != nullptr && soundHolder) s->PlayAnnouncer(soundHolder->bassDrop, 1.2f, 1.0f, 0.0f);
}

// ---- footsteps and the ground ----

namespace {
// One ground's clip sets, held as pointers to members, so a row fits whichever footstep holder a
// unit carries. `stepVolumeM` scales steps alone; landing and jumping ignore it.
struct GroundSets {
    const char* tag;
    ClipArray SoundHolderFootstep::*step;
    ClipArray SoundHolderFootstep::*land;
    ClipArray SoundHolderFootstep::*jump;
    float stepVolumeM;
};
using F = SoundHolderFootstep;
// A new ground needs a row here. Tags are compared exactly, case included, and slime steps are
// softened: the default 0.4 becomes 0.28.
const GroundSets kGrounds[] = {
    {"Dirt", &F::footStepDirtSounds, &F::landDirtSounds, &F::jumpDirtSounds, 1.0f},
    {"Stone", &F::footStepConcreteSounds, &F::landConcreteSounds, &F::jumpConcreteSounds, 1.0f},
    {"Metal", &F::footStepMetalSounds, &F::landMetalSounds, &F::jumpMetalSounds, 1.0f},
    {"Wood", &F::footStepBridgeSounds, &F::landBridgeSounds, &F::jumpBridgeSounds, 1.0f},
    {"Grass", &F::footStepGrassSounds, &F::landGrassSounds, &F::jumpGrassSounds, 1.0f},
    {"Slime", &F::footStepGunkSounds, &F::landGunkSounds, &F::jumpGunkSounds, 0.7f},
};
// An unknown tag gives null, which the callers take as a ground without sound.
const GroundSets* GroundOf(std::string_view tag) {
    for (const GroundSets& g : kGrounds)
        if (tag == g.tag) return &g;
    return nullptr;
}
}  // namespace

// Steps, landings and jumps all end here, so the footstep delay and the rule for enemies hold for
// each of them.
void TestMarvadiAnim::PlayFootStepSound(const ClipArray& clips, float v, float p) {
    SoundFeedback* s = Player();
    if (s == nullptr || footstepDelay > 0.0f) return;
    if (playerNum() < 0) {
        // Enemies are heard only on screen, and softly.
        if (!SetResolutionCamera::IsItVisible(x, y)) return;
        v *= 0.5f;
    }
    s->PlaySoundEffectAt(clips, v, transform().position(), p);
}

void TestMarvadiAnim::PlayFootStepSound() {
    PlayFootStepSound(0.4f, 1.0f);
}

void TestMarvadiAnim::PlayFootStepSound(float v, float p) {
    if (!soundHolderFootSteps) return;
    const SoundHolderFootstep& h = *soundHolderFootSteps;
    const ClipArray* clips = nullptr;
    // The order decides: quicksand wins over a ladder, and a ladder over the ground's tag. A tag
    // shorter than two characters counts as no ground, and then no step is played.
    if (isInQuicksand) {
        clips = &h.shiftGunkSounds;
        p *= 0.84f;
    } else if (actionState() == ActionState::ClimbingLadder) {
        clips = &h.ladderSounds;
        v *= 0.5f;
    } else if (const GroundSets* g = currentFootStepGroundType.size() >= 2
                                         ? GroundOf(currentFootStepGroundType)
                                         : nullptr) {
        clips = &(h.*(g->step));
        v *= g->stepVolumeM;
    }
    if (clips != nullptr) PlayFootStepSound(*clips, v, p);
    // Runs even when no step clip was chosen, and has its own timer instead of the footstep delay.
    PlayLongGrassSound(true);
}

// An enemy on screen lands at 0.3, half the 0.6 given here, because the shared overload halves it.
void TestMarvadiAnim::PlayLandSound() {
    if (!soundHolderFootSteps || currentFootStepGroundType.size() <= 1) return;
    if (const GroundSets* g = GroundOf(currentFootStepGroundType))
        PlayFootStepSound((*soundHolderFootSteps).*(g->land), 0.6f, 1.0f);
}

void TestMarvadiAnim::PlayJumpSound() {
    if (!soundHolderFootSteps || currentFootStepGroundType.size() <= 1) return;
    if (const GroundSets* g = GroundOf(currentFootStepGroundType))
        PlayFootStepSound((*soundHolderFootSteps).*(g->jump), 0.65f, 1.0f);
}

void TestMarvadiAnim::PlayExitLadderSound() {
    PlayJumpSound();
}
// Climbing has no set of its own: it borrows the jump sound of the current ground, and is silent
// when the tag is unknown.
void TestMarvadiAnim::PlayClimbSound() {
    PlayJumpSound();
}

bool TestMarvadiAnim::PlayLongGrassSound(bool checkTimer) {
    // The grass and the bloody heaps growing on the block underfoot rustle; the
    // first of them decides which.
    Block* block = blockCurrentlyStandingOn.get();
    if (block == nullptr || !soundHolderFootSteps) return false;
    const Doodad* first = nullptr;
    // References to doodads that are gone come back null and are passed over; the search stops at
    // the first live one.
    for (const auto& ref : block->extras().jiggleDoodads)
        if ((first = ref.get()) != nullptr) break;
    if (first == nullptr) return false;
    const bool blood = first->isBlood;
    const ClipArray& clips =
        blood ? soundHolderFootSteps->bloodSounds : soundHolderFootSteps->longGrassSounds;
    if (checkTimer && longGrassDelayTimer > 0.0f) return false;
    // The timer restarts before the clips and the player are checked, so a silent attempt also
    // uses up the delay. Calls that skip the timer test restart it too.
    longGrassDelayTimer = longGrassDelay;
    if (clips.empty()) return false;
    SoundFeedback* s = Player();
    if (s == nullptr) return false;
    s->PlaySoundEffectAt(clips, blood ? 0.02f : 0.1f, transform().position(), Between(0.9f, 1.1f));
    return true;
}

void TestMarvadiAnim::PlayKnifeClimbSound() {
    // Counted before the checks, so silent climbs move the turn on as well.
    ++knifeSoundCount;
    // The clips play in turn; an empty list plays nothing.
    SoundFeedback* s = Player();
    if (s == nullptr || !soundHolderFootSteps || soundHolderFootSteps->knifeWallSounds.empty())
        return;
    const ClipArray& clips = soundHolderFootSteps->knifeWallSounds;
    // With three clips a count of 4 picks index 1. The empty check above also keeps this remainder
    // from dividing by zero.
    const auto& clip = clips[static_cast<std::size_t>(knifeSoundCount) % clips.size()];
    s->PlaySoundEffectAt(clip, 0.2f, transform().position(), 1.0f);
}

#undef UNIT_SOUND
