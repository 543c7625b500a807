#pragma once
// Players of sprite animations that are more than one strip at one period:
// named animations made of (column, row, period) frames that bosses and heroes
// start and stop by name, and a chooser among column ranges of a sheet by weight,
// each with its loop count and sound. Sheet coordinates and periods as in
// AnimatedTexture; rows here count down from the base cell.

#include <string>
#include <vector>

#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}
class Sound;

struct AnimatedTextureSingleFrame {
    AnimatedTextureSingleFrame() = default;
    AnimatedTextureSingleFrame(int c, int r) : collumn(c), row(r) {}
    int collumn = 0;
    int row = 0;
    float frameRate = 0.0334f;  // how long this frame stays
};

struct AnimatedTextureAnimation {
    std::string name = "Name";
    std::vector<AnimatedTextureSingleFrame> frames;
    bool loop = false;
    int loopFrame = 0;  // the frame a looping animation returns to
};

class AnimatedTextureUltra : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureUltra, engine::Behaviour)

  public:
    AnimatedTextureUltra() = default;

    int displayCurrentCollumn = 0;
    int displayCurrentRow = 0;
    std::string displayCurrentAnimationName;
    bool displayIsPlaying = false;
    std::vector<AnimatedTextureAnimation> animations;
    float counter = 0.0f;
    float frameRate = 0.0334f;
    int frame = 0;
    bool animating = false;
    engine::Ref<engine::SpriteSM> sprite;
    float pixelHeight = 10.0f;
    float pixelWidth = 10.0f;
    engine::Vector2 lowerLeftPixel;
    bool overrideStopAtEndOfAnimation = false;

    // The animation last selected by name (none before the first).
    const AnimatedTextureAnimation* currentAnimation() const;

    void PlayAnimation(const std::string& animationName);
    void Stop(bool stopAtEnd, bool gotoFrameZero);
    int GetFrame() const { return frame; }
    int GetFrames() const;
    bool IsAnimating() const { return animating; }
    bool IsAnimating(const std::string& animationName) const;

    void Awake() override;
    void Update() override;

  private:
    void Show(int i);
    int current_ = -1;  // index into animations
};

struct AnimatedTextureFrames {
    std::string name = "Idle";
    float chanceToChoose = 0.5f;  // relative weight
    int startFrameCollumn = 0;
    int startFrameRow = 0;
    int endFrameCollumn = 4;  // inclusive
    float frameRate = 0.0334f;
    int loops = 0;  // repetitions after the first run
    ClipArray soundEffect;
    float soundEffectVolume = 0.4f;
};

class AnimatedTextureComplicated : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedTextureComplicated, engine::Behaviour)

  public:
    AnimatedTextureComplicated() = default;

    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float currentFrameRate = 0.0334f;
    engine::Vector2 lowerLeftPixel;
    engine::Vector2 pixelDimensions;
    int currentFrameCollumn = 0;
    int currentFrameRow = 0;
    int endFrameCollumn = 4;
    int loopsLeft = 0;
    int animationIndex = 0;
    engine::Ref<Sound> sound;
    float delayBeforeComplicatedChoices = 1.0f;
    bool chosenAtLeastOnce = false;
    bool playAnimationsOnceThrough = false;
    bool stopOnLastFrame = false;
    std::vector<AnimatedTextureFrames> animations;
    bool animateAutomatically = true;
    bool animate = true;

    void Restart();
    void ChooseNewAnimation();
    void PlayAnimation(const std::string& animationName);
    int GetAnimationIndex();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Load(const AnimatedTextureFrames& entry);
    void Show();
    bool selected_ = false;
    int startColumn_ = 0;  // of the running sub-animation
};
