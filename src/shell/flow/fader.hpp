#pragma once
// The screen cover of every scene: a black sheet over the view whose opacity is
// animated to hide scene changes. A new scene starts covered and is uncovered in
// a third of a second; on request the cover fades to black, from black, closes
// (the "circle" fade) or sweeps a bar across, and most fades end by handing the
// next scene to the game state's loader. The scene to go to is set in
// `NextScene()` before a fade starts; "Quit" ends the game.

#include <string>

#include "engine/engine.hpp"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class Fader : public engine::Behaviour {
    KAVOX_COMPONENT(Fader, engine::Behaviour)

  public:
    float counter = 0.0f;
    float delay = 0.0f;
    float fadeSpeed = 2.0f;
    bool switchLevel = true;
    float horizontalSwipeSpeed = 2000.0f;
    bool fadeToBlack = false, fadeFromBlack = false, fading = false, fadingBlack = false,
         fadingHorizontalSwipe = false;
    // The cover's size: 100 covers the screen; a closing fade shrinks it.
    float scale = 100.0f;
    // The cover's opacity as last set.
    float alpha = 1.0f;
    // Whether the closing fade has gone to its plain black sheet.
    bool wearsSolidTexture = false;
    // The bar of the sweep, in screen pixels from the left edge.
    float swipeX = 0.0f;
    engine::Ref<engine::ui::Image> cover;
    engine::Ref<engine::ui::RectTransform> bar;

    // Puts a fader into the current scene (each scene has one).
    static Fader& AddToScene(engine::Engine& e);
    static Fader* Instance();
    static std::string& NextScene();
    static std::string& NextNextScene();

    static bool IsDoneFading();
    static bool FadeSolid();
    static bool FadeSolid(float fadeSpeed);
    static bool FadeSolid(float fadeSpeed, bool switchLevel);
    static void FadeToBlack(float fadeSpeed);
    static void FadeFromBlack(float fadeSpeed);
    static void FadeToBlackInstant();
    static void Fade();
    static void Fade(float fadeSpeed);
    static void Fade(float fadeSpeed, bool switchLevel);
    static void FadeHorizontalSwipe(const std::string& nextSceneName);
    static void StopFading();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show();
    void SetAlpha(float a);
    // Loads the next scene once per fade; the fade holds until the scene goes.
    void SwitchOnce(const std::string& scene);
    bool switchRequested_ = false;
};
