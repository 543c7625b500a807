/*
 * Moves a sprite over its sheet by setting its lower-left pixel. AnimatedTextureUltra plays listed
 * cells: PlayAnimation selects a list by name, Update steps through it and Show places the cell.
 * AnimatedTextureComplicated plays column ranges: ChooseNewAnimation or PlayAnimation copies an
 * entry into the running fields through Load, and Update walks the columns until the loops are
 * used up, then asks for the next choice. Both take their base cell from the sprite in Awake, so
 * columns and rows are offsets from the cell it had then.
 */
#include "presentation/animation_players.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/random/randomf.hpp"
#include "effects/sound/sound.hpp"
#include "engine/render/sprite_sm.hpp"

KAVOX_REGISTER(AnimatedTextureUltra) {}
KAVOX_REGISTER(AnimatedTextureComplicated) {
    t.Method("Restart", &AnimatedTextureComplicated::Restart);
}

namespace {
bool SameWord(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// ---- named animations ----

void AnimatedTextureUltra::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (!sprite) return;
    pixelWidth = sprite->pixelDimensions().x;
    pixelHeight = sprite->pixelDimensions().y;
    lowerLeftPixel = sprite->lowerLeftPixel();
}

// The result points into `animations`, so it must not be kept across a change to that vector.
const AnimatedTextureAnimation* AnimatedTextureUltra::currentAnimation() const {
    return current_ >= 0 && current_ < static_cast<int>(animations.size())
               ? &animations[static_cast<std::size_t>(current_)]
               : nullptr;
}

// With a base x of 0 and cells 32 wide, column 3 puts the left edge at 96. An index outside the
// list leaves the sprite as it is.
void AnimatedTextureUltra::Show(int i) {
    const AnimatedTextureAnimation* a = currentAnimation();
    if (!a || i < 0 || i >= static_cast<int>(a->frames.size())) return;
    const AnimatedTextureSingleFrame& f = a->frames[static_cast<std::size_t>(i)];
    if (sprite)
        sprite->SetLowerLeftPixel(lowerLeftPixel.x + static_cast<float>(f.collumn) * pixelWidth,
                                  lowerLeftPixel.y + static_cast<float>(f.row) * pixelHeight);
    displayCurrentCollumn = f.collumn;
    displayCurrentRow = f.row;
}

void AnimatedTextureUltra::PlayAnimation(const std::string& animationName) {
    // The search runs to the end, so of several animations with the same name the last one wins.
    // An unknown name leaves the current one running.
    int match = -1;
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (SameWord(animations[i].name, animationName)) match = static_cast<int>(i);
    if (match < 0) return;
    current_ = match;
    const AnimatedTextureAnimation& a = animations[static_cast<std::size_t>(match)];
    if (a.frames.empty()) return;
    frame = 0;
    counter = 0.0f;
    animating = true;
    frameRate = a.frames.front().frameRate;
    Show(0);
    displayCurrentAnimationName = a.name;
}

void AnimatedTextureUltra::Stop(bool stopAtEnd, bool gotoFrameZero) {
    if (stopAtEnd) {
        // Playback goes on until Update wraps a looping animation; it then clears this flag and
        // rests on loopFrame.
        overrideStopAtEndOfAnimation = true;
        return;
    }
    animating = false;
    if (gotoFrameZero) Show(0);
}

int AnimatedTextureUltra::GetFrames() const {
    const AnimatedTextureAnimation* a = currentAnimation();
    return a ? static_cast<int>(a->frames.size()) : 0;
}

bool AnimatedTextureUltra::IsAnimating(const std::string& animationName) const {
    const AnimatedTextureAnimation* a = currentAnimation();
    return a && SameWord(a->name, animationName);
}

void AnimatedTextureUltra::Update() {
    displayIsPlaying = animating;
    const AnimatedTextureAnimation* a = currentAnimation();
    if (!animating || !a) return;
    // Clamped and at most one frame an update: a stutter slows the animation
    // rather than skipping frames.
    counter += std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (counter < frameRate) return;
    // Subtracting keeps the remainder: at a period of 0.0334, a counter of 0.0400 carries 0.0066
    // into the next frame.
    counter -= frameRate;
    frame += 1;
    const int count = static_cast<int>(a->frames.size());
    if (a->loop && frame >= count) {
        frame = a->loopFrame;
        if (overrideStopAtEndOfAnimation) {
            animating = false;
            overrideStopAtEndOfAnimation = false;
        }
    }
    // Ends a non-looping run, and also a loop whose loopFrame lies past the list. Show is not
    // called, so the last cell stays visible.
    if (frame >= count) {
        animating = false;
        return;
    }
    frameRate = a->frames[static_cast<std::size_t>(frame)].frameRate;
    Show(frame);
}

// ---- sub-animations chosen by weight ----

void AnimatedTextureComplicated::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) {
        lowerLeftPixel = sprite->lowerLeftPixel();
        pixelDimensions = sprite->pixelDimensions();
    }
    animate = animateAutomatically;
}

void AnimatedTextureComplicated::Start() {
    // Load sets selected_, so an animation started by name before Start is not replaced by an
    // automatic choice.
    if (!selected_) Restart();
}

void AnimatedTextureComplicated::Restart() {
    sound = Sound::GetInstance();
    // GetAnimationIndex increments before it returns, so -1 makes a once-through play begin at
    // entry 0.
    animationIndex = -1;
    counter = 0.0f;
    ChooseNewAnimation();
    gameObject().SetActive(true);
}

void AnimatedTextureComplicated::Load(const AnimatedTextureFrames& entry) {
    selected_ = true;
    startColumn_ = entry.startFrameCollumn;
    currentFrameRow = entry.startFrameRow;
    currentFrameCollumn = entry.startFrameCollumn;
    currentFrameRate = entry.frameRate;
    endFrameCollumn = entry.endFrameCollumn;
    // Counts repeats, not runs: a value of 2 plays the range three times.
    loopsLeft = entry.loops;
    if (!entry.soundEffect.empty() && sound)
        sound->PlaySoundEffectAt(entry.soundEffect, entry.soundEffectVolume, transform().position(),
                                 1.0f, true, false, false, 0.0f);
}

void AnimatedTextureComplicated::ChooseNewAnimation() {
    if (!animateAutomatically) {
        // Take back the step that ran past the end column: a sub-animation
        // started by name rests on its end column.
        animate = false;
        currentFrameCollumn -= 1;
        return;
    }
    chosenAtLeastOnce = true;
    if (animations.empty()) {
        gameObject().SetActive(false);
        return;
    }
    // While the delay is still positive entry 0 is taken without a draw. A once-through play then
    // goes on from entry 1 after the delay.
    const int index = delayBeforeComplicatedChoices > 0.0f ? 0 : GetAnimationIndex();
    animationIndex = index;
    // Reached when a once-through play has used up the list; a weighted draw stays inside it.
    // Disabling just the component keeps the last cell on screen.
    if (index >= static_cast<int>(animations.size())) {
        if (stopOnLastFrame)
            SetEnabled(false);
        else
            gameObject().SetActive(false);
        return;
    }
    Load(animations[static_cast<std::size_t>(std::max(index, 0))]);
}

int AnimatedTextureComplicated::GetAnimationIndex() {
    if (playAnimationsOnceThrough) return animationIndex += 1;
    float total = 0.0f;
    for (const auto& a : animations) total += a.chanceToChoose;
    // Weights need not add up to 1. With weights 0.5 and 1.5 a draw of 0.6 gives x = 1.2; that is
    // not below 0.5, so 0.7 is left, which is below 1.5 and picks entry 1.
    float x = total * NonDeterministicRandom::value();
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (x < animations[i].chanceToChoose) return static_cast<int>(i);
        x -= animations[i].chanceToChoose;
    }
    // Reached when no weight exceeds what is left of x, as when all weights are zero.
    return 0;
}

void AnimatedTextureComplicated::PlayAnimation(const std::string& animationName) {
    const AnimatedTextureFrames* chosen = nullptr;
    for (const auto& a : animations)
        if (SameWord(a.name, animationName)) chosen = &a;
    if (!chosen) return;
    animate = true;
    counter = 0.0f;
    // A call before Restart finds no sound player yet, and Load would then skip the entry's sound.
    if (!sound) sound = Sound::GetInstance();
    Load(*chosen);
    Show();
}

void AnimatedTextureComplicated::Show() {
    if (sprite)
        sprite->SetLowerLeftPixel(
            lowerLeftPixel.x + static_cast<float>(currentFrameCollumn) * pixelDimensions.x,
            lowerLeftPixel.y + static_cast<float>(currentFrameRow) * pixelDimensions.y);
}

void AnimatedTextureComplicated::Update() {
    const float dt = engine::Time::deltaTime();
    delayBeforeComplicatedChoices -= dt;
    // The check on the period also guards the division below. The choice delay above runs down
    // even while nothing animates.
    if (!animate || currentFrameRate <= 0.0f) return;
    counter += dt;
    // Long updates are caught up here: 0.1 s at a period of 0.0334 gives 2 steps and leaves about
    // 0.033 in the counter.
    const int steps = static_cast<int>(std::floor(counter / currentFrameRate));
    for (int i = 0; i < steps; ++i) {
        counter -= currentFrameRate;
        currentFrameCollumn += 1;
        if (currentFrameCollumn > endFrameCollumn) {
            if (loopsLeft < 1) {
                ChooseNewAnimation();
                // A run that ended the play (the list done) rests where it was.
                if (isActiveAndEnabled()) Show();
                // The remaining steps were counted with the old period. Their time stays in the
                // counter and is divided by the new entry's period at the next update.
                break;
            }
            loopsLeft -= 1;
            currentFrameCollumn = startColumn_;
        }
        Show();
    }
}
