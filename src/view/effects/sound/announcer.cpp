/*
 * Chooses announcer lines and passes them to the sound player, with the shared state held outside
 * the component so that static calls can reach it. Most entry points ask Gated, which yields
 * nothing when the voice is muted; those that ask Holder go on regardless, and PlayClip and
 * PlayClips check the mute setting again. A count-in runs three, two, one, go: Announce3 raises
 * the count, and the later steps read it to pick matching desperate lines. Failures in a row steer
 * both the go and the failure lines.
 */
#include "effects/sound/announcer.hpp"

#include "core/random/effects_random.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_options.hpp"
#include "effects/sound/sound_player_feedback.hpp"
#include "feedback/world_texts.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "rules/game_mode_controller.hpp"

KAVOX_REGISTER(SoundHolderAnnouncer) {}
KAVOX_REGISTER(Announcer) {}

namespace {
struct AnnouncerState {
    engine::Ref<Announcer> instance;
    // Time left before Update plays a go; zero or less means none is pending.
    float goDelay = 0.0f;
    std::string currentAnouncement;
    // Far enough in the past that nothing counts as recent at the start: at time 0 the gap is
    // 1000, well over the 0.7 tested.
    double lastAnnouncementTime = -1000.0;
    int countDownCount = 0;
};
engine::EngineLocal<AnnouncerState> g_state;

AnnouncerState& Announcements() {
    return g_state.get();
}

int FailCount() {
    return GameModeController::campaignLevelFailCount();
}

// An element of an array read by index; the arrays the announcer reads this way
// may be left short in a template, and a short array plays nothing.
const AudioClipRef* At(const ClipArray& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<std::size_t>(index)];
}
// For an empty array the result is no usable index. PlayAt copes, since At turns it down, but code
// that indexes directly must check for an empty array first.
int RandomIndex(const ClipArray& clips) {
    return EffectsRandom::Range(0, static_cast<int>(clips.size()));
}
void PlayAt(const ClipArray& clips, int index, float v, float p, float delay) {
    if (const AudioClipRef* c = At(clips, index)) Announcer::PlayClip(*c, v, p, delay);
}
}  // namespace

// The pointer leads into this holder's own members, so it must not outlive the holder.
const ClipArray* SoundHolderAnnouncer::HeroArray(HeroType hero) const {
    using H = HeroType;
    switch (hero) {
        case H::Kordath:
            return &Kordath;
        case H::Velkis:
            return &Velkis;
        case H::Tarnuk:
            return &Tarnuk;
        case H::Hesparo:
            return &Hesparo;
        case H::Quennix:
            return &Quennix;
        case H::Ostrelo:
            return &Ostrelo;
        case H::Fildrak:
            return &Fildrak;
        case H::Zentaro:
            return &Zentaro;
        case H::Gulvane:
            return &Gulvane;
        case H::Parrox:
            return &Parrox;
        case H::Wendrik:
            return &Wendrik;
        case H::Coravel:
            return &Coravel;
        case H::Isskar:
            return &Isskar;
        case H::Lothmar:
            return &Lothmar;
        case H::Nyvette:
            return &Nyvette;
        case H::Kaltran:
            return &Kaltran;
        case H::Sarrowins:
            return &Sarrowins;
        case H::Jeskan:
            return &Jeskan;
        case H::Ulgarth:
            return &Ulgarth;
        case H::Mireth:
            return &Mireth;
        case H::Pellica:
            return &Pellica;
        case H::Daskove:
            // The holder has no array under this hero's name; the lines are in this one.
            return &TimeCopMarvadi;
        case H::Hurlane:
            return &Hurlane;
        case H::Andrevo:
            return &Andrevo;
        case H::Gethwick:
            return &Gethwick;
        case H::Falvoren:
            return &Falvoren;
        case H::Skelvin:
            return &Skelvin;
        case H::Oxmara:
            return &Oxmara;
        case H::Vintrell:
            return &Vintrell;
        case H::Rukhan:
            return &Rukhan;
        case H::Galdric:
            return &Galdric;
        case H::Sivane:
            return &Sivane;
        case H::Tarkavi:
            return &Wendrik;  // two heroes share one array
        case H::Elvaro:
            return &Elvaro;
        case H::Xandru:
            return &Xandru;
        case H::Merrovin:
            return &Merrovin;
        case H::Haldorn:
            return &Haldorn;
        case H::Zephrin:
            return &Zephrin;
        case H::Gorrum:
            return &Gorrum;
        case H::Ivalde:
            return &Ivalde;
        case H::Kestova:
            return &Kestova;
        case H::Shenvar:
            return &Shenvar;
        case H::Dallomir:
            return &Dallomir;
        case H::Wystrel:
            return &Wystrel;
        case H::Ayrenne:
            return &Ayrenne;
        case H::Pyrrhan:
            return &Pyrrhan;
        case H::Lusette:
            return &Lusette;
        case H::Ondrevo:
            return &Ondrevo;
        case H::Harvock:
            return &Harvock;
        case H::Tavrello:
            return &Tavrello;
        case H::Ruskar:
            return &Ruskar;
        default:
            return nullptr;  // Quistel, and the values that are no hero
    }
}

Announcer* Announcer::instance() {
    return Announcements().instance.get();
}
float Announcer::goDelay() {
    return Announcements().goDelay;
}
const std::string& Announcer::currentAnouncement() {
    return Announcements().currentAnouncement;
}
int Announcer::countDownCount() {
    return Announcements().countDownCount;
}

void Announcer::Awake() {
    // From now on the simulation's sound feedback reaches this engine's announcer.
    SoundFeedback::Install(&SoundPlayerFeedback::Shared());
    // Comes before the duplicate check, so a second announcer waking up also clears the current
    // text.
    Announcements().currentAnouncement.clear();
    // The first announcer stays in charge, and a later one destroys its own object before it can
    // replace the instance.
    if (Announcements().instance && Announcements().instance.get() != this) {
        gameObject().engine().Destroy(gameObject());
        return;
    }
    Announcements().instance = this;
    gameObject().engine().DontDestroyOnLoad(gameObject());
}

SoundHolderAnnouncer* Announcer::Holder() {
    Announcer* a = instance();
    return a ? a->soundHolder.get() : nullptr;
}

SoundHolderAnnouncer* Announcer::Gated() {
    if (SoundOptions::SuppressAnnouncer()) return nullptr;
    return Holder();
}

bool Announcer::DoingDesperateAnnounce() {
    // True from the sixth failure on.
    return FailCount() > 5;
}

bool Announcer::HadRecentAnnouncement() {
    // Measured from the last PlayClip call that got past its check. Lines sent as whole arrays
    // through PlayClips or PlayRandom do not move this time.
    return engine::Time::time() - Announcements().lastAnnouncementTime < 0.7;
}

void Announcer::PlayClip(const AudioClipRef& clip, float v, float p, float delay) {
    if (SoundOptions::SuppressAnnouncer() || !instance()) return;
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(clip, v, p, delay);
    // Stamped when the line is requested, not when a delayed clip is heard.
    Announcements().lastAnnouncementTime = engine::Time::time();
}

void Announcer::PlayClips(const ClipArray& clips, float v, float p) {
    if (SoundOptions::SuppressAnnouncer() || !instance()) return;
    // The whole array is handed over, which leaves the choice of clip to the sound player.
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(clips, v, p, 0.0f);
}

void Announcer::AnnounceKavox(float v, float p) {
    if (auto* h = Gated()) PlayClips(h->kavox, v, p);
}

namespace {
void PlayRandom(const ClipArray& clips, float v, float p, float delay) {
    // Does not look at the mute setting, so the caller decides that by asking Gated or Holder.
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(clips, v, p, delay);
}
}  // namespace

void Announcer::AnnounceVekSelect(float v, float p, float delay) {
    if (auto* h = Gated()) PlayRandom(h->chooseYourVek, v, p, delay);
}
void Announcer::AnnounceDeathMatch(float v, float p, float delay) {
    if (auto* h = Gated()) PlayRandom(h->deathMatch, v, p, delay);
}
void Announcer::AnnounceRace(float v, float p, float delay) {
    if (auto* h = Gated()) PlayRandom(h->race, v, p, delay);
}
void Announcer::SatanLaugh(float v, float p, float delay) {
    if (auto* h = Holder()) PlayRandom(h->satanLaugh, v, p, delay);
}
void Announcer::AnnounceRightOn(float v, float p, float delay) {
    if (auto* h = Gated()) PlayRandom(h->rightOn, v, p, delay);
}

namespace {
bool InEditor() {
    return Map::State().isEditing;
}
// One count-down line: a desperate one by the count, else a random plain one.
void CountDown(const ClipArray& plain, const ClipArray& desperate, float v, float p) {
    // The desperate clip follows the count: with three clips, count 7 plays index 1. Three, two
    // and one share a count, so arrays of equal length give lines of the same index. The empty
    // check also keeps the remainder from dividing by zero.
    if (Announcer::DoingDesperateAnnounce()) {
        if (!desperate.empty())
            PlayAt(desperate, Announcer::countDownCount() % static_cast<int>(desperate.size()), v,
                   p, 0.0f);
    } else {
        Announcer::PlayClips(plain, v, p);
    }
}
}  // namespace

void Announcer::Announce3(float v, float p) {
    SoundHolderAnnouncer* h = Holder();
    if (!h || InEditor()) return;
    // Raised here and not in the other steps, so a whole count-in uses one number. In the editor
    // the return above leaves it as it was.
    Announcements().countDownCount += 1;
    CountDown(h->start3, h->start3Desperate, v, p);
}
void Announcer::Announce2(float v, float p) {
    SoundHolderAnnouncer* h = Holder();
    if (!h || InEditor()) return;
    CountDown(h->start2, h->start2Desperate, v, p);
}
void Announcer::Announce1(float v, float p) {
    SoundHolderAnnouncer* h = Holder();
    if (!h || InEditor()) return;
    CountDown(h->start1, h->start1Desperate, v, p);
}

void Announcer::AnnounceGo(float v, float p, float delay) {
    // The delay goes along to the sound player with the clip; the goDelay timer is not involved.
    if (Gated()) PlayGo(v, p, delay);
}

void Announcer::CancelCurrentDelayedGo() {
    // Stops the go that Update is counting down to. A clip already passed on with a delay is not
    // touched here.
    Announcements().goDelay = 0.0f;
}

void Announcer::PlayGo(float v, float p, float delay) {
    SoundHolderAnnouncer* h = Holder();
    if (!h) return;
    AnnouncerState& st = Announcements();
    // Tested ahead of the editor, so desperate lines win there too. The text is set even if the
    // desperate array is empty.
    if (DoingDesperateAnnounce()) {
        st.currentAnouncement = WorldTexts::Text("ANNOUNCE_GO", "GO!");
        if (!h->goDesperate.empty())
            PlayAt(h->goDesperate, st.countDownCount % static_cast<int>(h->goDesperate.size()), v,
                   p, delay);
        return;
    }
    if (InEditor()) {
        // An editor line leaves the current text unchanged.
        PlayAt(h->edit, RandomIndex(h->edit), v, p, delay);
        return;
    }
    // The index also decides the text, so the clips must keep their order: 0 is "GO!", 1 and 2 are
    // "LET'S GO!", 3 and 4 are "GO GO GO!". A higher index plays its clip and leaves the text as
    // it was.
    int a = RandomIndex(h->go);
    const int fails = FailCount();
    if (fails == 0 &&
        (EffectsRandom::value() > 0.7f || LevelSelectionController::Current().CurrentLevelNum == 0))
        a = 0;
    // Without failures the urgent lines are folded back: 3 becomes 0 and 4 becomes 1. After one
    // failure the random pick stands.
    if (fails == 0 && (a == 3 || a == 4)) a = a % 3;
    // Two or more failures force an urgent line. If the array is too short for it, the text is
    // still set but PlayAt stays silent.
    if (fails >= 2) a = 3 + EffectsRandom::Range(0, 2);
    if (a == 0)
        st.currentAnouncement = WorldTexts::Text("ANNOUNCE_GO", "GO!");
    else if (a == 1 || a == 2)
        st.currentAnouncement = WorldTexts::Text("ANNOUNCE_LETS_GO", "LET'S GO!");
    else if (a == 3 || a == 4)
        st.currentAnouncement = WorldTexts::Text("ANNOUNCE_GO_GO_GO", "GO GO GO!");
    PlayAt(h->go, a, v, p, delay);
}

void Announcer::AnnounceFailure(float v, float p) {
    // Holder and not Gated, so a muted announcer still updates the text; PlayClip holds back the
    // sound.
    SoundHolderAnnouncer* h = Holder();
    if (!h) return;
    const int fails = FailCount();
    // The third failure takes this path every time, the fourth and fifth take the plain one, and
    // from the sixth a draw decides.
    if (fails == 3 || (DoingDesperateAnnounce() && EffectsRandom::value() > 0.3f)) {
        Announcements().currentAnouncement =
            WorldTexts::Text("RESULT_MISSION_FAILED", "MISSION FAILED!");
        const int a = RandomIndex(h->missionFailedDesperate);
        // Keeps repeated failures mostly quiet. With even draws from the sixth failure on, 0.7 *
        // 0.2 = 14% play a desperate line, 56% show the text in silence and 30% fall through to
        // the plain lines.
        if (fails >= 6 && !(EffectsRandom::value() < 0.2f)) return;
        PlayAt(h->missionFailedDesperate, a, v, p, 0.0f);
        return;
    }
    int c = RandomIndex(h->missionFailed);
    // On level 0 or below the later clips are folded into the first five: 7 becomes 2.
    if (LevelSelectionController::Current().CurrentLevelNum <= 0 && c >= 5) c %= 5;
    // Clips from index 7 on leave the current text as it was.
    if (c <= 6)
        Announcements().currentAnouncement =
            WorldTexts::Text("RESULT_MISSION_FAILED", "MISSION FAILED!");
    PlayAt(h->missionFailed, c, v, p, 0.0f);
}

void Announcer::AnnounceTest(float v, int p, float delay) {
    if (auto* h = Gated())
        PlayAt(h->testYourLevel, RandomIndex(h->testYourLevel), v, static_cast<float>(p), delay);
}

void Announcer::AnnounceCelebration() {
    if (auto* h = Gated()) PlayAt(h->celebration, RandomIndex(h->celebration), 0.23f, 1.0f, 0.3f);
}

void Announcer::AnnounceEncouragement() {
    if (auto* h = Gated())
        PlayAt(h->encouragement, RandomIndex(h->encouragement), 0.11f, 1.0f, 0.1f);
}

bool Announcer::PlayHeroName(const AudioClipRef& clip) {
    if (SoundOptions::SuppressAnnouncer() || !clip) return false;
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(clip, 0.3f, 1.0f, 0.15f);
    // True means the clip was there and the voice not muted, even if no sound player took it. This
    // path does not stamp the announcement time.
    return true;
}

bool Announcer::PlayHeroName(const ClipArray& clips) {
    // Needed because the pick below indexes the array directly, without At.
    if (clips.empty()) return false;
    PlayHeroName(clips[static_cast<std::size_t>(RandomIndex(clips))]);
    // Reports that the hero has name lines, whatever the single-clip call returned.
    return true;
}

bool Announcer::PlayHeroName(HeroType heroType, float, bool) {
    SoundHolderAnnouncer* h = Holder();
    if (!h) return false;
    const ClipArray* names = h->HeroArray(heroType);
    const bool result = names ? PlayHeroName(*names) : false;
    // Played even for a hero without name lines. It has no delay while the name waits 0.15, so the
    // blast leads into the name.
    if (Sound* s = Sound::GetInstance()) s->PlayAnnouncer(h->explosionBig, 0.4f, 1.0f, 0.0f);
    return result;
}

void Announcer::Update() {
    AnnouncerState& st = Announcements();
    // Also keeps a finished timer from playing a go every frame.
    if (st.goDelay <= 0.0f) return;
    st.goDelay -= engine::Time::deltaTime();
    // Fires on the one frame that crosses zero: 0.010 left and a frame of 0.016 give -0.006, and
    // the next call returns above.
    if (st.goDelay <= 0.0f) PlayGo(0.25f, 1.0f, 0.0f);
}
