#pragma once
// Plays a list of sprite images on the object's sprite quad, one image each
// `FrameDuration` seconds: once through, looping, looping a number of times,
// or jumping to a random other image each step; after `AnimationDuration`
// seconds (or when a once-through or counted play is over) it shows its end
// image, if it has one, and switches itself off. `RestartAnimation` plays it
// again.

#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class SpriteSM;
}

// One picture: a cell of the quad's sheet by its lower-left pixel and size.
struct SpriteImage {
    engine::Vector2 lowerLeftPixel;
    engine::Vector2 pixelDimensions;
};

class AnimatedSpriteVantor : public engine::Behaviour {
    KAVOX_COMPONENT(AnimatedSpriteVantor, engine::Behaviour)

  public:
    enum class AnimTypeEnum : int { Once = 0, Loop = 1, LoopCount = 2, Random = 3 };

    std::vector<SpriteImage> SpriteFrames;
    std::optional<SpriteImage> ForcedEndFrame;
    int LoopCount = 0;
    float AnimationDuration = 1.0f;
    float FrameDuration = 0.1f;
    AnimTypeEnum AnimationType = AnimTypeEnum::Once;

    engine::Ref<engine::SpriteSM> _spriteRenderer;
    int _currentFrame = 0;
    float _frameTicker = 0.0f;
    float _animationTicker = 0.0f;
    int _playedTimes = 0;

    // Raises std::out_of_range for a type outside the four.
    void Init();
    void RestartAnimation();
    // A uniform draw of 0 .. max - 1 other than `exception` (the exception
    // itself when there is no other).
    static int RandomRangeExcept(int max, int exception);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Show(const SpriteImage& image);
    bool initialised_ = false;
};
