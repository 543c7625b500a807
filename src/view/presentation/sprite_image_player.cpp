/*
 * Steps through a list of sheet cells with two timers: one counts down to the next image, the
 * other counts up to the end of the play. Init puts both timers and the position back to their
 * start, on the first enabling and on each restart. A play that ends early pushes the second timer
 * past its limit, so the one check at the bottom of Update ends every kind of play.
 */
#include "presentation/sprite_image_player.hpp"

#include <stdexcept>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/backdrop/backdrop_random.hpp"

void AnimatedSpriteVantor::Awake() {
    _spriteRenderer = gameObject().GetComponent<engine::SpriteSM>();
}

// Init runs only on the first enabling; a later one resumes where the play stood, unless it comes
// from RestartAnimation.
void AnimatedSpriteVantor::OnEnable() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void AnimatedSpriteVantor::Init() {
    const int type = static_cast<int>(AnimationType);
    if (type < 0 || type > 3) throw std::out_of_range("AnimationType");
    const int count = static_cast<int>(SpriteFrames.size());
    _currentFrame = AnimationType == AnimTypeEnum::Random ? backdrop_random::Range(0, count) : 0;
    _frameTicker = FrameDuration;
    _animationTicker = 0.0f;
    _playedTimes = 0;
}

void AnimatedSpriteVantor::RestartAnimation() {
    SetEnabled(true);
    Init();
}

int AnimatedSpriteVantor::RandomRangeExcept(int max, int exception) {
    if (max < 2) return exception;
    if (exception < 0 || exception >= max) return backdrop_random::Range(0, max);
    // One of the max - 1 others, the ones above the exception moved down by one.
    const int pick = backdrop_random::Range(0, max - 1);
    // With max 4 and exception 1 the draw is 0, 1 or 2, which becomes 0, 2 or 3.
    return pick >= exception ? pick + 1 : pick;
}

void AnimatedSpriteVantor::Show(const SpriteImage& image) {
    if (engine::SpriteSM* s = _spriteRenderer.get()) {
        s->SetLowerLeftPixel(image.lowerLeftPixel);
        s->SetPixelDimensions(image.pixelDimensions);
    }
}

void AnimatedSpriteVantor::Update() {
    const float dt = engine::Time::deltaTime();
    const int count = static_cast<int>(SpriteFrames.size());
    _frameTicker -= dt;
    if (_frameTicker <= 0.0f && count > 0) {
        switch (AnimationType) {
            case AnimTypeEnum::Once:
                if (++_currentFrame >= count) {
                    _currentFrame = count - 1;
                    // Puts the timer past its limit so that the check after the switch ends the
                    // play in this same frame. With three images the third step gets here.
                    _animationTicker = AnimationDuration + 1.0f;
                }
                break;
            case AnimTypeEnum::Loop:
                if (++_currentFrame >= count) _currentFrame = 0;
                break;
            case AnimTypeEnum::LoopCount:
                if (++_currentFrame >= count) {
                    ++_playedTimes;
                    _currentFrame = 0;
                }
                // With three images and LoopCount 2 the wraps fall on steps three and six, and the
                // sixth ends the play.
                if (_playedTimes >= LoopCount) _animationTicker = AnimationDuration + 1.0f;
                break;
            case AnimTypeEnum::Random:
                _currentFrame = RandomRangeExcept(count, _currentFrame);
                break;
        }
        _frameTicker = FrameDuration;
        Show(SpriteFrames[static_cast<std::size_t>(_currentFrame)]);
    }
    _animationTicker += dt;
    if (_animationTicker > AnimationDuration) {
        if (ForcedEndFrame) Show(*ForcedEndFrame);
        SetEnabled(false);
    }
}

KAVOX_REGISTER(AnimatedSpriteVantor) {}
