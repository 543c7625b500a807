#pragma once
// The image effects the level's cameras can carry: each bends the camera's
// finished picture through a material of one of the engine's image shaders.
// Effects that need a material make their own (never saved) from their
// shader on first use; the others draw through a material set on them.

#include <memory>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/image_material.hpp"
#include "engine/render/material.hpp"

namespace engine {
class Camera;
}

// The smallest power of two not below `n` (1 for n below 2).
int PowerOfTwoAtLeast(int n);

// Scan-line bands rolling over the picture.
class InterferenceEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(InterferenceEffect, engine::ImageEffect)

  public:
    engine::ImageShader shader = engine::ImageShader::Interference;
    float intensity = 0.15f;
    float speed = -30.0f;
    int bandThickness = 2;
    int spacing = 6;
    float offset = 100000.0f;

    engine::ImageMaterial& ShaderMaterial();
    // The offset rolls by the speed and stays within 50,000 to 150,000.
    void Update() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> shaderMaterial_;
};

// The picture bent by the distortion camera's image ("_InterferenceTex"), in
// steps of the screen's size rounded up to powers of two. One a scene.
class AssMouthDistortionEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(AssMouthDistortionEffect, engine::ImageEffect)

  public:
    engine::ImageShader shader = engine::ImageShader::MouthDistortion;
    static AssMouthDistortionEffect* Instance();
    engine::ImageMaterial& ShaderMaterial();
    void Awake() override;
    void OnDestroy() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> shaderMaterial_;
};

// A plain pass through a material made from its shader. One a scene.
class DistortionImageEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(DistortionImageEffect, engine::ImageEffect)

  public:
    engine::ImageShader shader = engine::ImageShader::Refraction;
    static DistortionImageEffect* Instance();
    engine::ImageMaterial& ShaderMaterial();
    void Awake() override;
    void OnDestroy() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> shaderMaterial_;
};

// Plain passes through a material set on them.
class ImageRefractionEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(ImageRefractionEffect, engine::ImageEffect)

  public:
    engine::ImageMaterial* material = nullptr;
    // A refraction material of its own for `material` (a camera set up in
    // code, not from a scene).
    engine::ImageMaterial& MakeOwnMaterial();
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> ownMaterial_;
};

class PostProcessDepthGrayscale : public engine::ImageEffect {
    KAVOX_COMPONENT(PostProcessDepthGrayscale, engine::ImageEffect)

  public:
    engine::ImageMaterial* mat = nullptr;
    // The grey material a camera set up in code keeps for `mat`.
    std::shared_ptr<engine::ImageMaterial> ownMaterial;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;
};

// One colour of the picture turned into another.
class ColorCorrectionKavox : public engine::ImageEffect {
    KAVOX_COMPONENT(ColorCorrectionKavox, engine::ImageEffect)

  public:
    float depthCutOff = 0.0f;
    engine::Color selectiveFromColor = engine::Color::white();
    engine::Color selectiveToColor = engine::Color::white();
    engine::ImageShader colorCorrectionSelectiveShader = engine::ImageShader::SelectiveColor;
    engine::ImageMaterial* selectiveCcMaterial() const { return selectiveCcMaterial_.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    void MakeMaterial();
    std::shared_ptr<engine::ImageMaterial> selectiveCcMaterial_;
};

// The oil and water layer, blurred at a quarter of the picture's size.
class OilController : public engine::ImageEffect {
    KAVOX_COMPONENT(OilController, engine::ImageEffect)

  public:
    int iterations = 3;
    float blurSpread = 0.6f;
    engine::ImageShader blurShader = engine::ImageShader::Blur;
    engine::Material* _oilDisplayMaterial = nullptr;
    // The camera that draws the oil layer into `_oilTexture` (the rig's water
    // camera); its size spreads the blur.
    engine::Ref<engine::Camera> waterCamera;
    engine::RenderTarget* _oilTexture = nullptr;

    // Shared by every oil controller, made on first use.
    static engine::ImageMaterial& BlurMaterial();
    void Start() override;
    void OnDestroy() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;
};

// Sets a float of its mesh renderer's own material every frame.
class SetDistortValue : public engine::Behaviour {
    KAVOX_COMPONENT(SetDistortValue, engine::Behaviour)

  public:
    std::string VariableName = "_DistortStr";
    float VariableValue = 1.0f;
    engine::Material* mat = nullptr;
    void Awake() override;
    void Update() override;
};
