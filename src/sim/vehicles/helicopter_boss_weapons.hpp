#pragma once
// The helicopter boss's own weapons. The chaingun unfolds from the hull in a
// staged show (unfolding, then a spin that speeds up) before its first burst,
// then fires bursts of seven shots: the barrel spins up, fires on every fourth
// frame, spins down and rests 1.1 s; each shot pushes the helicopter back. The
// launcher under the hull lobs waves of three grenades, turning to a new
// angle between waves; nothing hurts it.
//
// The chaingun's shots are fired on every peer from the vehicle's own stream;
// the launcher's grenades are made over the network by the vehicle's owner.

#include <string>

#include "engine/engine.hpp"
#include "vehicles/tank_weapons.hpp"

namespace engine {
class AudioSource;
}

class HelicopterBossChaingun : public TankWeapon {
    KAVOX_COMPONENT(HelicopterBossChaingun, TankWeapon)

  public:
    HelicopterBossChaingun();

    int chainGunFireLimit = 7;
    float chaingunFrameRate = 0.02f;
    std::string chaingunWindUp = "mammoth_chaingun_windup",
                chaingunWindDown = "mammoth_chaingun_winddown",
                introClip = "mammoth_chaingun_intro", windupClip = "mammoth_chaingun_spin",
                chaingunHum = "mammoth_chaingun_hum";
    std::string bulletShell = "Bullet Shell";
    engine::Ref<engine::AudioSource> chaingunSource;
    int windDownCount = 0;
    bool propellTankBack = true;
    // Long intros completed since the world began, shared by every gun of it.
    static inline engine::EngineLocal<int> introPlayedCount;
    int introFrames = 21;
    float spriteWidth = 32.0f, spriteHeight = 32.0f;
    bool playingIntroAnim = false;
    bool finishedPlayingIntroAnim = false;
    bool windUp = false;
    float animCounter = 0.0f;
    float introAnimSpeed = 0.1f;
    int introFrame = 0;
    float fireOffsetX = 12.0f;
    float fireOffsetY = 0.0f;
    int chaingunFiringFrameCount = 4;
    // The barrel's frame, and the frames on which it fired (for the tests).
    int barrelFrame = 0;
    std::vector<int> shotFrames;
    int spins = 0;
    // The first intro cell: the unfolding moves on from it.
    engine::Vector2 introFirstCell{};
    bool introFirstCellKnown = false;
    engine::Vector2 CellShownPixel() const;

    void Start() override;
    void Update() override;
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void SetSpriteTurn(int frame) override { ShowCell(frame + 8); }
    void SetDeathFrame() override { ShowCell(13); }
    void Death(float xI_, float yI_, const DamageObject* damage) override;

    void ChangeChaingunFrame();
    void StopShooting() { fireIndex = chainGunFireLimit - 1; }
    void StartIntroAnim();
    void ExtendChaingunInstantly();
    // Resets the count of long intros (a new run of the tests).
    static void ResetIntroCount() { *introPlayedCount = 0; }

  private:
    void RunIntro();
    void ShowPixel(float px, float py);
};

class HelicopterMookLauncher : public TankWeapon {
    KAVOX_COMPONENT(HelicopterMookLauncher, TankWeapon)

  public:
    HelicopterMookLauncher();

    int targetPlayerNum = -1;
    int mookWaveCount = 3;
    std::string specialGrenade = "Grenade";
    int fireFrame = 0;
    float fireFrameCounter = 0.0f;
    // Angles about the depth axis, in degrees.
    float nextTargetRotation = 45.0f;
    float rotation = 0.0f;
    // Grenades thrown (counted on every peer).
    int grenadesThrown = 0;

    void Start() override;
    void SetTargetPlayerNum(int pN, engine::Vector3) override { targetPlayerNum = pN; }
    void RunFiring() override;
    void FireWeapon(int& index) override;
    void Damage(int, DamageType, float, float, int, engine::Behaviour*, float, float) override {}
    void StopFiring() override { fire = false; }

  private:
    void TurnTowards(float target, float degreesPerSecond);
};
