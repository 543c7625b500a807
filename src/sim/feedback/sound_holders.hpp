#pragma once
// The clip sets a unit, a block or an object carries, by role: its voice and its
// footsteps. They are part of what a thing is made of, so the simulation keeps
// them; the code that plays a role picks its array and hands it to the sound
// feedback (feedback/sound_feedback.hpp), which plays a random element. Holders
// hold no logic.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"

using AudioClipRef = std::shared_ptr<engine::AudioClip>;
using ClipArray = std::vector<AudioClipRef>;

class SoundHolder : public engine::Behaviour {
    KAVOX_COMPONENT(SoundHolder, engine::Behaviour)

  public:
    SoundHolder() = default;
    ClipArray attackSounds, defendSounds, hitSounds, deathSounds, effortSounds, specialSounds,
        special2Sounds, special3Sounds, special4Sounds, specialAttackSounds, powerUp, panic,
        greeting, confused, missSounds, meleeHitSound, alternateMeleeHitSound,
        alternateMeleeHitSound2, alternateMeleeMissSound, fallHitSound, knockedSounds, bassDrop,
        burnSounds, fizzleSounds, zappedSounds, dashSounds, throwSounds, bleedSounds,
        dismemberSounds, deathGargleSounds, attack2Sounds, attack3Sounds, attack4Sounds,
        attractSounds, dizzieSounds, chokeSounds, alienBurst, muffledScreams, resurrectSounds,
        laughSounds, fallSounds, hurtSounds, meleeHitTerrainSound, splashGunkSound, jetpackSound,
        frozenGibSounds, freezeScreamSounds, fartSounds, fartHugeSounds;
};

// A hero's voice lines, by role, and the factors its lines are played at.
class SoundHolderVoice : public engine::Behaviour {
    KAVOX_COMPONENT(SoundHolderVoice, engine::Behaviour)

  public:
    SoundHolderVoice() = default;
    float voiceVolumeM = 1.0f;
    float voiceVolumeYeahM = 1.0f;
    float voiceGruntVolumeM = 1.0f;
    float flextPitchM = 1.0f;
    ClipArray yeahs, flex, highFive, shhhhh, deaths, jumpGrunt, effortGrunt, climbGrunt, fallGrunt,
        throwLightGrunt, throwHeavyGrunt, meleeGrunt, backflipGrunt, punchSwitchGrunt,
        highFiveGrunt, pushBlockGrunt;
};

class SoundHolderFootstep : public engine::Behaviour {
    KAVOX_COMPONENT(SoundHolderFootstep, engine::Behaviour)

  public:
    SoundHolderFootstep() = default;
    ClipArray footStepDirtSounds, footStepConcreteSounds, footStepGrassSounds, footStepBridgeSounds,
        footStepMetalSounds, footStepGunkSounds, knifeWallSounds, knifeWoodSounds, landDirtSounds,
        landConcreteSounds, landGrassSounds, landBridgeSounds, landMetalSounds, landGunkSounds,
        jumpDirtSounds, jumpConcreteSounds, jumpGrassSounds, jumpBridgeSounds, jumpMetalSounds,
        jumpGunkSounds, jumpLiftoffSounds, shiftGunkSounds, exitGunkSounds, wallDragLoops,
        longGrassSounds, bloodSounds, ladderSounds;
};
