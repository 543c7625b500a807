#pragma once
// The bar across the middle of the screen for the round countdown and for
// scripted and system messages: it grows open, its text slides in from the left
// and holds, light rays streak across, then the text slides on to the right and
// the bar closes. Distances are world units of the HUD's view (256 high).

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Font;
}
namespace engine::ui {
class RectTransform;
class Image;
class Text;
}  // namespace engine::ui

class InfoBar : public engine::Behaviour {
    KAVOX_COMPONENT(InfoBar, engine::Behaviour)

  public:
    float growCounter = 0, timeCounter = 0, fadeCounter = 0;
    float textTime = 0.5f;
    float tweenTime = 0.5f;
    bool growing = false, fading = false;
    float textCounter = 0;
    bool textFadingIn = false, textFadingOut = false;
    bool disappearing = false;
    float particleSpeedM = 1;
    float disappearCounter = 0;
    float barSize = 19;
    engine::Ref<engine::ui::Text> textMesh;
    // The text's looks: the slanted face while the text moves, the upright one
    // while it holds.
    std::shared_ptr<engine::Font> textMaterialNormal, textMaterialItalic;
    engine::Ref<engine::ui::Image> bar;
    engine::Color color;
    int particleCount = 0;
    float t = 0.01f;

    struct Ray {
        engine::Vector2 position, velocity;
        float energy = 0;
        engine::Color color;
    };
    std::vector<Ray> particles;

    static void Appear(float time, const std::string& text, engine::Color color, float scale);
    static InfoBar* Instance();
    void Disappear();
    // The bar's open height now (world units).
    float BarHeight() const { return barHeight_; }
    // The text's place along the bar (world units, 0 at rest).
    float TextX() const { return textX_; }
    float TextAlpha() const { return textAlpha_; }
    // Builds the bar, its text and its rays under a canvas element; the text is
    // drawn in `font` while it holds and in `italic` while it moves.
    static InfoBar& AddTo(engine::GameObject& canvasRoot, std::shared_ptr<engine::Font> font,
                          std::shared_ptr<engine::Font> italic);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show(float time, const std::string& s, engine::Color c, float scale);
    void Draw();
    void SetTextLook(const std::shared_ptr<engine::Font>& look);
    float barHeight_ = 0, textX_ = -100, textAlpha_ = 0, raysAlpha_ = 1;
    std::vector<engine::Ref<engine::ui::Image>> rayImages_;
};
