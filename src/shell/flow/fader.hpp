#pragma once
// The screen cover of every scene: a black sheet over the view whose opacity,
// size or position is animated to hide scene changes. A new scene starts covered
// and is uncovered in a third of a second; on request the cover fades to black,
// from black, closes a circle on the middle of the view or sweeps a bar across,
// and most fades end by handing the next scene to the game state's loader. The
// scene to go to is set in `NextScene()` before a fade starts; "Quit" ends the
// game.

#include <string>

#include "engine/engine.hpp"

namespace engine {
struct Texture;
}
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
    // The cover's size: at 100 its round hole takes in the whole view, and the
    // circle fade shrinks it towards 1.
    float scale = 100.0f;
    // The cover's opacity as last set.
    float alpha = 1.0f;
    // The cover wears the round hole once a scene's fade-in is over, and goes
    // back to the plain black sheet when the circle has closed below 1.2. The
    // hole is drawn while the circle fade runs.
    bool wearsCircleTexture = false;
    // The bar of the sweep, in screen pixels from the left edge.
    float swipeX = 0.0f;
    engine::Ref<engine::ui::Image> cover;
    engine::Ref<engine::ui::RectTransform> bar;
    // Black with a clear disc in its middle; null without a renderer.
    engine::Texture* circleTexture = nullptr;

    // The radius in screen pixels of the hole a cover of this scale leaves in a
    // view of that size: at 100 it reaches the corners, and it shrinks in step
    // with the scale.
    static float CircleRadius(float scale, float screenWidth, float screenHeight);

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
    // Puts the hole (or none) on the cover for its current scale.
    void DressCover();
    // Loads the next scene once per fade; the fade holds until the scene goes.
    void SwitchOnce(const std::string& scene);
    bool switchRequested_ = false;
};
