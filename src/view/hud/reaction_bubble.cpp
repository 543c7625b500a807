/*
 * Runs a pop-up sign from activation to hiding by changing its sprite cell, height and alpha.
 * RestartBubble sets restartedBubble before activating the object and OnEnable consumes it; an
 * activation without the flag is undone at once. Update then follows one of two clocks:
 * frameCounter steps an animated bubble through its frames, counter carries a tweened one up to
 * life. Heights are worked out from yStart, so a lasting move must update yStart too.
 */
#include "hud/reaction_bubble.hpp"

#include <algorithm>

#include "core/maths/math.hpp"
#include "effects/effects_feedback.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"

KAVOX_REGISTER(ReactionBubble) {
    t.Method("RestartBubble",
             static_cast<void (ReactionBubble::*)()>(&ReactionBubble::RestartBubble));
    t.Method("GoAway", &ReactionBubble::GoAway);
    t.Method("StopBubble", &ReactionBubble::StopBubble);
    // A unit that grows moves its bubbles up by name (the mega dog).
    t.Method("SetPosition", &ReactionBubble::SetPosition);
}

namespace {
// Longer than the 0.033 s Update clamps t to, so one Update advances at most one frame and a slow
// game slows the animation instead of skipping cells.
constexpr float kFrameTime = 0.0334f;
}

engine::SpriteSM* ReactionBubble::Sprite() {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    return sprite.get();
}

void ReactionBubble::SetAnimationPixelSizes() {
    engine::SpriteSM* s = Sprite();
    if (!s) return;
    pixelSize = static_cast<int>(s->pixelDimensions().x);
    pixelSizeY = static_cast<int>(s->pixelDimensions().y);
    const engine::Material* mat = s->sharedMaterial().get();
    const engine::Texture* tex = mat ? mat->mainTexture() : nullptr;
    columns = 1;
    // Only a sheet of two or more rows gets a column count; a single strip keeps 1, and a texture
    // narrower than one cell gives 0.
    if (tex && pixelSizeY > 0 && pixelSize > 0 && tex->height / pixelSizeY > 1)
        columns = tex->width / pixelSize;
}

void ReactionBubble::Awake() {
    // A bubble is raised through the effect feedback, so wherever there is one
    // the feedback reaches the effects.
    EffectFeedback::Install(&EffectsFeedback::Shared());
    SetAnimationPixelSizes();
    yStart = transform().localPosition().y;
    Math::SetupLookupTables();
    if (!restartedBubble) gameObject().SetActive(false);
}

void ReactionBubble::OnEnable() {
    if (restartedBubble)
        restartedBubble = false;
    else
        gameObject().SetActive(false);
    CheckScale();
}

engine::Vector2 ReactionBubble::FramePixel(int f) const {
    const float w = static_cast<float>(pixelSize), h = static_cast<float>(pixelSizeY);
    // The first row's lower edge is at h and each further row adds h. With 32 by 50 cells in 4
    // columns, frame 6 is row 1, column 2, at {64, 100}.
    if (!isLocalised || columns == 1) return {static_cast<float>(f) * w, h};
    if (columns == 0) return {0.0f, h};
    const int row = f / columns, column = f % columns;
    return {static_cast<float>(column) * w, h + static_cast<float>(row) * h};
}

void ReactionBubble::SetFrame(int f) {
    if (engine::SpriteSM* s = Sprite()) s->SetLowerLeftPixel(FramePixel(f));
}

void ReactionBubble::RestartBubble() {
    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, yStart - 5.0f, p.z});
    counter = 0.0f;
    sinCounter = 0.0f;
    restartedBubble = true;
    gameObject().SetActive(true);
    life = 1.5f;
    if (animatedBubble) {
        frame = 0;
        frameCounter = 0.0f;
        SetFrame(0);
    }
    // A delay starts the counter below zero, so the first frame stays up that much longer.
    frameCounter -= delayOnFirstFrame;
}

void ReactionBubble::RestartBubble(float newLife) {
    RestartBubble();
    // Must follow the restart, which resets life to 1.5.
    life = newLife;
    CheckScale();
}

void ReactionBubble::RestartBubbleWithBoolParam(bool stayUp) {
    stay = stayUp;
    RestartBubble();
}

void ReactionBubble::ShowBubble() {
    if (gameObject().activeSelf() && frame <= animatedRestFrame) {
        // Unless stay holds it, the bubble now leaves about 0.13 s after the latest call, whatever
        // was left of restTime.
        if (frame == animatedRestFrame) frameCounter = -0.1f;
        return;
    }
    RestartBubble();
}

void ReactionBubble::GoAway() {
    if (frame > animatedRestFrame) return;
    frame = animatedRestFrame + 1;
    SetFrame(frame);
    frameCounter = 0.0f;
}

void ReactionBubble::StopBubble() {
    // GoAway gets past a held rest by itself; stay is cleared so that the next restart does not
    // hold at the rest frame again.
    stay = false;
    GoAway();
}

bool ReactionBubble::IsAtRest() const {
    return frame == animatedRestFrame && gameObject().activeSelf();
}

bool ReactionBubble::IsHidden() const {
    return !gameObject().activeInHierarchy();
}

void ReactionBubble::RefreshYStart() {
    yStart = transform().localPosition().y;
}

void ReactionBubble::SetupHudPosition(float xPos, int yDirection) {
    riseDirection = yDirection;
    yStart = yDirection < 1 ? -44.0f : -8.0f;
    transform().SetLocalPosition({xPos, yStart, -4.0f});
}

void ReactionBubble::SetPosition(engine::Vector3 localPosition) {
    transform().SetLocalPosition(localPosition);
    // Without this the next restart or tween step would return to the old height.
    yStart = localPosition.y;
}

void ReactionBubble::Update() {
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.033f);
    if (adjustForFlipping) {
        if (engine::Transform* parent = transform().parent()) {
            const engine::Vector3 p = parent->position();
            transform().SetPosition({p.x, p.y + yStart, p.z});
        }
        transform().SetRotation(engine::Quaternion::identity());
    }
    if (animatedBubble) {
        if (!(stay && frame == animatedRestFrame)) frameCounter += t;
        if (frameCounter <= kFrameTime) return;
        if (slowlyRise) {
            const engine::Vector3 p = transform().localPosition();
            transform().SetLocalPosition({p.x, p.y + static_cast<float>(riseDirection), p.z});
        }
        frameCounter -= kFrameTime;
        frame += 1;
        SetFrame(frame);
        if (frame == animatedRestFrame) {
            frameCounter -= restTime;
            return;
        }
        // The finish frame is set and hidden in the same Update, so with a finish of 15 the last
        // frame seen is 14.
        if (frame < animatedFinishFrame) return;
        gameObject().SetActive(false);
        return;
    }
    counter += t;
    if (counter >= life) {
        gameObject().SetActive(false);
        return;
    }
    engine::Transform* parent = transform().parent();
    const bool mirrored = parent && parent->localScale().x < 0.0f;
    transform().SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    engine::Vector3 p = transform().localPosition();
    if (counter < tweenTime) {
        m = counter / tweenTime;
        p.y = yStart - 5.0f + 5.0f * m;
    } else if (counter < life - tweenTime) {
        m = 1.0f;
        p.y = yStart;
    } else {
        m = (life - counter) / tweenTime;
        p.y = yStart + 5.0f - 5.0f * m;
    }
    transform().SetLocalPosition(p);
    float g = 1.0f;
    if (flash) {
        sinCounter += t * sinSpeed;
        sinM = Math::Sin(sinCounter);
        g = sinM * 0.3f + 0.7f;
    } else {
        sinM = 1.0f;
    }
    // The second term eases the fade: without flash, m = 0.5 gives 0.5 + 0.25 = 0.75. At m = 1 it
    // vanishes and leaves g, which pulses between 0.4 and 1.
    if (engine::SpriteSM* s = Sprite()) s->SetColor({1.0f, 1.0f, 1.0f, m * g + m * (1.0f - m)});
}

void ReactionBubble::LateUpdate() {
    CheckScale();
}

// Flips the local scale only while the world scale is negative, so repeated calls settle: under a
// parent at -1, local 1 becomes -1, the world scale turns positive and the next call changes
// nothing.
void ReactionBubble::CheckScale() {
    const engine::Vector3 world = transform().lossyScale();
    engine::Vector3 local = transform().localScale();
    if (adjustForFlipping) {
        transform().SetLocalScale(
            {world.x < 0.0f ? -local.x : local.x, world.y < 0.0f ? -local.y : local.y, 1.0f});
    } else if (world.x < 0.0f) {
        transform().SetLocalScale({-local.x, 1.0f, 1.0f});
    }
}
