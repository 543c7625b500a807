#pragma once
// Zephrin: a jetpack machine gunner whose every jump from the ground is a
// rocket lift-off (flames under him, more upward speed and a second and a half
// of hover while jump is held; a wall jump hovers without the flames). His
// special is the rocket dive: he hangs in the air (launched up first from the
// ground) for up to 0.45 s, then plunges at 45 degrees the way he faces,
// crushing what he passes, and blows up where he lands or hits a wall; a wall
// throws him back. A looping jetpack sound follows the hover and the dive.

#include "engine/audio/audio_source.hpp"
#include "heroes/roster/kordath.hpp"
#include "units/direction_enum.hpp"

class Zephrin : public Kordath {
    KAVOX_COMPONENT(Zephrin, Kordath)

  public:
    jetpack_heroes::JetpackHover jetpack;
    float specialAttackDashCounter = 0.0f;
    // Seconds of the landing pose after a dive.
    float stampDelay = 0.0f;
    float downSlamInvulnerabilityTime = 0.33f;
    // The side of the dive: Right or Left, None between dives.
    DirectionEnum downwardDashDirection = DirectionEnum::None;
    int jetPackFlameCount = 0;
    // Seconds of hanging in the air left before the dive plunges.
    float suspendedAirdashDelay = 0.0f;
    engine::Ref<engine::AudioSource> jetpackAudio;
    // The hover's loop and the dive's.
    std::string jetpackLiftSound = "hero_zephrin_jetpack_lift";
    std::string jetpackDiveSound = "hero_zephrin_jetpack_dive";
    // Where the dive began; its flames are drawn on from there.
    engine::Vector3 lastFlamePos{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void AnimateIdle() override;
    bool CanAirDash(DirectionEnum direction) override;
    void HitRightWall() override;
    void HitLeftWall() override;
    void AirDashDown() override;
    void PlayAidDashSound() override { PlaySpecialAttackSound(0.5f); }
    void Jump(bool wallJump) override;
    int GetGroundLayer() const override;
    void RunDownwardDash() override;
    void Land() override;
    void PressSpecial() override;

    void RunJetpack();
    void BlastOff();
    void MakeDashBlast(float x_, float y_, bool groundWave);
    void StartDownwardChargeOfDownwardDash();
    void RunAirDashDamage();

  private:
    // The loop's clip, started when silent.
    void PlayLoop(const std::string& clip);
    void StopLoop();
    // Moves the loop's pitch toward `to` by the share `by`.
    void PitchToward(float to, float by);
    // The dive's blast at a wall on the side `side` (1 right, -1 left).
    void HitWallDuringDash(float side);
};
