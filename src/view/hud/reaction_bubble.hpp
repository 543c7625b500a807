#pragma once
// The small pop-up sign over a unit, a switch, a door or a HUD: an exclamation
// or question mark, a "press" prompt, a kick prompt, the free-life sign. Two
// kinds, chosen on the template. An animated bubble plays its sheet's frames up
// to a rest frame, rests there (or for as long as `stay` holds), then plays its
// leave frames up to a finish frame and hides. A tweened bubble rises 5 units
// into place while fading in, holds (pulsing with `flash`), rises 5 more while
// fading out, and hides. A bubble only shows through a restart; it reads the
// right way round under a mirrored owner.

#include "engine/engine.hpp"

namespace engine {
class SpriteSM;
}

class ReactionBubble : public engine::Behaviour {
    KAVOX_COMPONENT(ReactionBubble, engine::Behaviour)

  public:
    ReactionBubble() = default;

    engine::Ref<engine::SpriteSM> sprite;
    float counter = 0.0f;
    float life = 1.5f;
    float sinCounter = 0.0f;
    float sinSpeed = 12.0f;
    float tweenTime = 0.18f;
    float t = 0.01f;
    bool flash = false;
    float yStart = 0.0f;
    float m = 0.0f;
    float sinM = 0.0f;
    bool animatedBubble = false;
    int animatedRestFrame = 8;
    int animatedFinishFrame = 15;
    int frame = 0;
    float frameCounter = 0.0f;
    int pixelSize = 32;
    int pixelSizeY = 50;
    float restTime = 0.5f;
    float delayOnFirstFrame = 0.0f;
    bool restartedBubble = false;
    bool slowlyRise = false;
    int riseDirection = 1;
    bool stay = false;
    bool adjustForFlipping = false;
    bool isLocalised = false;
    int columns = 1;

    engine::SpriteSM* Sprite();

    void RestartBubble();
    void RestartBubble(float newLife);
    void RestartBubbleWithBoolParam(bool stayUp);
    // Holds a resting bubble a little longer, or restarts one that is leaving or
    // hidden.
    void ShowBubble();
    void GoAway();
    void StopBubble();
    bool IsAtRest() const;
    bool IsHidden() const;
    bool showing() const { return !IsHidden(); }
    void RefreshYStart();
    void SetupHudPosition(float xPos, int yDirection);
    void SetPosition(engine::Vector3 localPosition);
    void SetAnimationPixelSizes();
    // The lower-left pixel of frame f on the bubble's sheet.
    engine::Vector2 FramePixel(int f) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void SetFrame(int f);
    void CheckScale();
};
