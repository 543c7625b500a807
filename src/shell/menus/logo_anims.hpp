#pragma once
// The title screen's logo in motion: the opening (a screech, the spoken
// title and a push in on the logo, counted in the preferences), a shine that
// sweeps across the logo now and then, and a glow behind it that breathes.
// None of them takes input.

#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class AudioSource;
class Preferences;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

// A quick push in on the title and back, as a camera would make it.
class TitleCameraPush : public engine::Behaviour {
    KAVOX_COMPONENT(TitleCameraPush, engine::Behaviour)

  public:
    static constexpr float kSeconds = 0.6f, kDepth = 0.08f;
    float time = -1.0f;  // negative: not playing

    void Play() { time = 0.0f; }
    bool IsPlaying() const { return time >= 0.0f; }
    void Update() override;
};

class LogoAnim : public engine::Behaviour {
    KAVOX_COMPONENT(LogoAnim, engine::Behaviour)

  public:
    static constexpr const char* kCountKey = "HasPlayedEagleScreechCount";
    static constexpr float kScreamDelay = 2.17f, kAnnounceDelay = 0.7f;

    AudioClipRef eagleScream;
    AudioClipRef kavoxAnnounce;
    engine::Ref<TitleCameraPush> mainCam;

    // Where the running engine keeps its preferences (the app's); without
    // them the opening plays and counts nothing.
    static void UsePreferences(engine::Preferences* prefs);
    static engine::Preferences* Preferences();

    void Start() override;

  private:
    engine::Routine Opening();
};

// The logo's shine: the offset of the shine across the logo, 1 off to the
// right, 0 across the far side. The shine image follows it.
class LogoShine : public engine::Behaviour {
    KAVOX_COMPONENT(LogoShine, engine::Behaviour)

  public:
    engine::Ref<engine::ui::RectTransform> shine;
    float width = 1000.0f;  // how far the shine travels
    engine::Vector2 offset{1, 0};
    float counter = 0.0f;

    void Start() override;
    void Update() override;
    void Place();
};

// The glow behind the title: a soft halo whose spread is its blur.
class MenuBloom : public engine::Behaviour {
    KAVOX_COMPONENT(MenuBloom, engine::Behaviour)

  public:
    float blurSpread = 1.0f;
    engine::Vector2 baseSize{1400, 260};

    void LateUpdate() override;
};

class MainMenuBloomAnim : public engine::Behaviour {
    KAVOX_COMPONENT(MainMenuBloomAnim, engine::Behaviour)

  public:
    engine::Ref<MenuBloom> bloom;
    float variance = 0.2f;
    float frequancy = 1.0f;
    float spread = 1.0f;
    float time = 0.0f;

    void Start() override;
    void Update() override;
};
