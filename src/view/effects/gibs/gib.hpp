#pragma once
// Gibs: the pieces a body or an object flies apart into. A gib is bloody
// shrapnel that also steps through a rotation strip, may trail smoke, plays a
// landing sound, sets the ground alight while burning, throws splinters when a
// wooden piece dies, and may play a fade animation at the end. A gib holder
// holds gibs around its origin: a template the creators copy, or part of a live
// object whose gibs are flung out once. Also here: a skeleton that drops its
// bones one by one, hanging guts that hook onto the blocks below, and a band
// that gibs every unit in it.

#include <vector>

#include "effects/sound/sound_holders.hpp"
#include "objects/doodad_gibs_type.hpp"
#include "projectiles/shrapnel.hpp"

class AnimatedTexture;
class SoundHolder;

class Gib : public BloodyShrapnel {
    KAVOX_COMPONENT(Gib, BloodyShrapnel)

  public:
    Gib() = default;
    int rotateFrames = 8;
    int frame = 0;
    engine::Vector2 lowerLeftPixel;
    engine::Vector2 pixelDimensions;
    float rotateCounter = 0.0f;
    float rotateFrameRate = 0.045f;
    bool doesRotate = false;
    bool hasSmokeTrail = false;
    int smokeTrailBounces = 3;
    engine::Vector3 lastSmokePosition{-1, -1, -1};
    float forceMultiplier = 1.0f;
    float smokeDelay = 0.0f;
    bool randomiseGravityM = false;
    float gravityMrandomRange = 0.1f;
    DoodadGibsType gibType = DoodadGibsType::None;
    bool playAnimatedTextureOnFade = false;
    engine::Ref<AnimatedTexture> animatedTexture;
    engine::Ref<SoundHolder> soundHolder;
    bool isOnFire = false;
    bool _hasSmokeTrailCurrently = false;

    void SetupSprite(bool doesRotate_, engine::Vector2 lowerLeft, engine::Vector2 pixelD,
                     engine::Vector3 offset, int rotateFramesCount);
    engine::Vector2 GetLowerLeftPixel();
    engine::Vector2 GetPixelDimensions();
    engine::Vector3 GetSpriteOffset();

    using BloodyShrapnel::Launch;
    void Launch(float x, float y, float xI, float yI) override;
    bool Step() override;
    void Death() override;
    void Bounce(bool bounceX, bool bounceY) override;
    void EffectResurrect() override;
    void EffectFirstUpdate() override;

  protected:
    void WakeStep() override;

  private:
    void LaySmoke(engine::Vector3 at, float c);
};

class GibHolder : public engine::Behaviour {
    KAVOX_COMPONENT(GibHolder, engine::Behaviour)

  public:
    GibHolder() = default;
    engine::Ref<GibHolder> linkedGibHolder;
    float explosionForce = 40.0f;
    float explosionRandomForce = 0.0f;
    float xForceM = 1.0f, yForceM = 1.0f;
    bool exploded = false;

    // Gibs anywhere under the holder, inactive ones included.
    int GibCount() const;
    void ExplodeFromPoint(engine::Vector3 worldPos, float xI, float yI, float rotM);
    void ExplodeFromPointCircular(engine::Vector3 worldPos, float xI, float yI, float force,
                                  float rotM);
    void SetMaterialOnGibs(const std::shared_ptr<engine::Material>& material);

    void Awake() override;
};

class SkeletonGibs : public engine::Behaviour {
    KAVOX_COMPONENT(SkeletonGibs, engine::Behaviour)

  public:
    SkeletonGibs() = default;
    std::vector<engine::Ref<Gib>> boneCollapseOrder;
    float collapseInterval = 0.1f;
    float timer = 0.0f;
    bool fallingApart = false;
    int boneIndex = 0;

    void Awake() override;
    void Update() override;
};

class Viscera : public engine::Behaviour {
    KAVOX_COMPONENT(Viscera, engine::Behaviour)

  public:
    Viscera() = default;
    engine::Ref<GibHolder> gibs;
    engine::Ref<AnimatedTexture> animatedTex;
    bool triedToAttach = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void TryAttach();
};

class GibArea : public engine::Behaviour {
    KAVOX_COMPONENT(GibArea, engine::Behaviour)

  public:
    GibArea() = default;
    float xRange = 256.0f;
    float yRange = 16.0f;
    float yOffset = 32.0f;
    bool firstFrame = true;

    void Update() override;
};
