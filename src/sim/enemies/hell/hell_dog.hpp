#pragma once
// The hell dog: the dog of the hell levels. It eats corpses as the dog does,
// with its own eating frames, but a full meal never makes it a mega dog: it
// spits eggs instead (four the first time, then two, then one; a dog hatched
// from an egg starts at two), and each egg hatches a new hell dog that grows
// out of it before it acts. A hell dog falling far screams.
//
// Every peer runs the same dog: the change is its owner's word, told with its
// moment so that every peer starts spitting on one frame; every peer spits the
// same eggs from the dog's own stream, and only the host hatches a dog where an
// egg lands.

#include <string>

#include "ai/dog_ai.hpp"
#include "enemies/mook_dog.hpp"

class HellDog : public MookDog {
    KAVOX_COMPONENT(HellDog, MookDog)

  public:
    HellDog() { corpseEatingSatisfactionCount = 6; }

    bool spittingBabies = false;
    int babiesLeftToSpit = 0;
    float fallingTime = 0.0f, fallingBabyScreamTime = 0.05f;
    // The egg's template.
    std::string babyPrefab;
    int babiesToMake = 4;
    int growingFrames = 0;
    // Eggs this peer's copy has spat (every peer spits the same).
    int eggsSpat = 0;

    // The change after a full meal (every peer, at the moment its owner told).
    void TransformIntoMegaDog() override;
    // Every peer, from the dog's owner (the host that hatched it): the dog
    // grows out of its egg.
    void GrowFromEgg();
    // The horizontal speed of the egg spat while `left` eggs remain.
    static float EggSpeed(int left);

    void Update() override;
    void IncreaseFrame() override;
    void ChangeFrame() override;
    void AnimateSpecial() override;
    void PlayPanicSound() override;
    void PlayGreetingSound() override;
    void PlayJumpSound() override;
    MookType GetMookType() override { return MookType::Dog; }

  private:
    void SpitEgg();
    void HellEatingBite();
};

// The hell dog's brain: the dog's, but it looks for corpses at any health.
class HellDogAI : public DogAI {
    KAVOX_COMPONENT(HellDogAI, DogAI)

  public:
    HellDogAI() { specialAfterEatingTime = 6.0f; }
    bool DogWillCheckForCorpses() override;
};
