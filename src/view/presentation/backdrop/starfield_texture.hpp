#pragma once
// A star field drawn by a camera of its own into a small picture, which a
// screen image then shows (the title screen's backdrop), and the star field's
// two clips: the glide in as the menu appears, and the rush onward into the
// stars as the lobby opens.

#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Camera;
class Material;
class RenderComponent;
struct RenderTarget;
}  // namespace engine
namespace engine::ui {
class Image;
}
class StarFieldCamera;

// The star field's picture is the screen's size up to 720 pixels high, and
// 720 high with the screen's proportions above that.
struct StarfieldTextureSize {
    int width = 0, height = 0;
};
StarfieldTextureSize StarfieldTextureSizeFor(int screenWidth, int screenHeight);

class StarfieldMaterialAnimator : public engine::Behaviour {
    KAVOX_COMPONENT(StarfieldMaterialAnimator, engine::Behaviour)

  public:
    engine::Ref<engine::Camera> starfieldCam;
    engine::Ref<engine::RenderComponent> starfield;
    engine::Ref<engine::ui::Image> starfieldTarget;
    engine::Color col = engine::Color::white();
    engine::Color parameters{0, 0, 0, 0};  // four values
    float density = 0.0f, distance = 0.0f, width = 0.0f;
    engine::Color initCol, initParams;
    float initDensity = 0.0f, initDistance = 0.0f, initWidth = 0.0f;
    engine::Material* starfieldMat = nullptr;

    engine::RenderTarget* Texture() const { return texture_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Apply();
    engine::RenderTarget* texture_ = nullptr;
};

// The star field's clips. `Play()` runs the default clip (the camera glides in
// from afar); `Play("starfieldLobbyTransition")` sends it on into the stars.
class StarFieldAnimation : public engine::Behaviour {
    KAVOX_COMPONENT(StarFieldAnimation, engine::Behaviour)

  public:
    static constexpr const char* kDefaultClip = "starfieldShow";
    static constexpr const char* kLobbyTransition = "starfieldLobbyTransition";
    engine::Ref<StarFieldCamera> glide;
    engine::Vector3 showTarget{0.0f, 0.0f, -70.0f};
    engine::Vector3 lobbyTarget{0.0f, 0.0f, 40.0f};
    std::string clip;  // the clip last played

    void Play();
    // False (and nothing changes) for a clip the star field does not have.
    bool Play(std::string_view name);
};

namespace starfield {
// Builds the title screen's star field (stars, its gliding camera drawing into
// a picture, the sky behind them) and shows the picture on `backdrop`.
StarFieldAnimation& BuildMenuStarField(engine::Engine& e, engine::ui::Image* backdrop);
// The layer the title screen's stars are drawn on (only their camera shows it).
inline constexpr int kMenuStarLayer = 31;
}  // namespace starfield
