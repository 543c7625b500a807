#pragma once
// The announcer: the voice that counts a level in (three, two, one, go), calls out
// a failure, cheers a win and names heroes. It lives for the whole program, plays
// every line as a two-dimensional announcer sound through the sound player (lines
// are never cut by a level change) and keeps the text of the current
// announcement for the info bar and the level-over screen.

#include <string>

#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"

class SoundHolderAnnouncer : public engine::Behaviour {
    KAVOX_COMPONENT(SoundHolderAnnouncer, engine::Behaviour)

  public:
    SoundHolderAnnouncer() = default;
    ClipArray kavox;
    ClipArray Kordath, Velkis, Tarnuk, Hesparo, Quennix, Ostrelo, Fildrak, Zentaro, Gulvane, Parrox,
        Wendrik, Coravel, Isskar, Lothmar, Nyvette, Kaltran, Sarrowins, Jeskan, Ulgarth, Mireth,
        Pellica, TimeCopMarvadi, Hurlane, Andrevo, Sivane, Elvaro, Xandru, Merrovin, Haldorn,
        Zephrin, Ivalde, Kestova, Shenvar, Dallomir, Gorrum, Wystrel, Ayrenne, Pyrrhan, Lusette,
        Ondrevo, Harvock, Tavrello, Ruskar, Gethwick, Falvoren, Skelvin, Oxmara, Vintrell, Rukhan,
        Galdric;
    ClipArray chooseYourVek, start3, start2, start1, start3Desperate, start2Desperate,
        start1Desperate, go, goDesperate, missionStart, missionFailed, missionFailedDesperate,
        missionVictory, highFive, rightOn, interrogation, interrogationComplete, continueClip, edit,
        letsTestAgain, testYourLevel, testingFailed, halfWayThere, encouragement, celebration,
        deathMatch, race, satanLaugh;
    AudioClipRef random;
    ClipArray explosionBig;

    // The array of a hero's name lines, or null for a hero without one.
    const ClipArray* HeroArray(HeroType hero) const;
};

class Announcer : public engine::Behaviour {
    KAVOX_COMPONENT(Announcer, engine::Behaviour)

  public:
    Announcer() = default;
    engine::Ref<SoundHolderAnnouncer> soundHolder;

    static Announcer* instance();
    static bool HasInstance() { return instance() != nullptr; }
    // Failures of the current level in a row above 5.
    static bool DoingDesperateAnnounce();
    static bool HadRecentAnnouncement();
    static const std::string& currentAnouncement();
    static int countDownCount();
    static float goDelay();

    static void PlayClip(const AudioClipRef& clip, float v, float p, float delay);
    static void PlayClips(const ClipArray& clips, float v, float p);
    static void AnnounceKavox(float v, float p);
    static void AnnounceKavox() {}
    static void KAVOX() {}
    static void AnnounceVekSelect(float v, float p, float delay);
    static void AnnounceDeathMatch(float v, float p, float delay);
    static void AnnounceRace(float v, float p, float delay);
    static void SatanLaugh(float v, float p, float delay);
    static void AnnounceRightOn(float v, float p, float delay);
    static void Announce3(float v, float p);
    static void Announce2(float v, float p);
    static void Announce1(float v, float p);
    static void AnnounceGo(float v, float p, float delay);
    static void CancelCurrentDelayedGo();
    static void AnnounceFailure(float v, float p);
    static void AnnounceTest(float v, int p, float delay);
    static void AnnounceCelebration();
    static void AnnounceEncouragement();
    static bool PlayHeroName(const AudioClipRef& clip);
    static bool PlayHeroName(const ClipArray& clips);
    static bool PlayHeroName(HeroType heroType, float volume, bool andExplosion);

    void Awake() override;
    void Update() override;

  private:
    static void PlayGo(float v, float p, float delay);
    // The announcer and its holder exist, and the player has not muted it.
    static SoundHolderAnnouncer* Gated();
    static SoundHolderAnnouncer* Holder();
};
