/*
 * Runs a camera's finished picture through materials, the simple effects with one draw from source
 * to destination. The colour correction and the oil blur also borrow temporary pictures, which
 * they release before returning. Two effects publish themselves in per-engine references at Awake
 * and withdraw them at OnDestroy, so that other code can reach their materials. The oil controller
 * also holds a lasting render target from Start to OnDestroy, which it gives to the water camera
 * to draw into.
 */
#include "presentation/image/image_effects.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"

namespace {
engine::EngineLocal<engine::Ref<AssMouthDistortionEffect>> g_mouth;
engine::EngineLocal<engine::Ref<DistortionImageEffect>> g_distortion;

// Makes the material on first use and again whenever the effect's shader field has changed. Values
// and textures set on the former material are not carried over, so a reference from an earlier
// call should not be kept across a change of shader.
std::shared_ptr<engine::ImageMaterial>& Made(std::shared_ptr<engine::ImageMaterial>& m,
                                             engine::ImageShader s, const char* name) {
    if (!m || m->shader() != s) m = std::make_shared<engine::ImageMaterial>(s, name);
    return m;
}

// A pass through a material; without one the picture goes through unchanged.
void Through(engine::ImageEffectContext& context, engine::RenderTarget& source,
             engine::RenderTarget& destination, engine::ImageMaterial* material) {
    context.Blit(source, destination, material);
}
}  // namespace

// Doubles from 1 until `n` is reached: 1080 gives 2048, and 1024 stays 1024. The doubling stops at
// 2^30, since one more would overflow an int, so a larger `n` gets 2^30.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

engine::ImageMaterial& InterferenceEffect::ShaderMaterial() {
    return *Made(shaderMaterial_, shader, "Interference");
}

void InterferenceEffect::Update() {
    offset += speed * engine::Time::deltaTime();
    // Jumps by 50,000 to stay in range: 49,999.5 becomes 99,999.5, and 150,000.5 becomes
    // 100,000.5. One jump is enough while a frame's step is below 50,000. At this size a float
    // still tells apart steps of about 0.016, which an ever-growing offset would lose.
    if (offset < 50000.0f) offset += 50000.0f;
    if (offset > 150000.0f) offset -= 50000.0f;
}

void InterferenceEffect::OnRenderImage(engine::ImageEffectContext& context,
                                       engine::RenderTarget& source,
                                       engine::RenderTarget& destination) {
    // The clamped numbers are written back to the public fields, so a negative setting reads as 0
    // after the first draw.
    bandThickness = std::max(bandThickness, 0);
    spacing = std::max(spacing, 0);
    engine::ImageMaterial& m = ShaderMaterial();
    m.SetFloat("_Speed", speed);
    m.SetFloat("_Offset", offset);
    m.SetFloat("_Intensity", intensity);
    m.SetFloat("_Spacing", static_cast<float>(spacing));
    m.SetFloat("_BandThickness", static_cast<float>(bandThickness));
    Through(context, source, destination, &m);
}

AssMouthDistortionEffect* AssMouthDistortionEffect::Instance() {
    return g_mouth.get().get();
}

engine::ImageMaterial& AssMouthDistortionEffect::ShaderMaterial() {
    return *Made(shaderMaterial_, shader, "Mouth distortion");
}

void AssMouthDistortionEffect::Awake() {
    // The first to wake is the one Instance() returns; later ones still draw but are not found
    // through it.
    if (!g_mouth.get()) g_mouth.get() = engine::Ref<AssMouthDistortionEffect>(*this);
}

void AssMouthDistortionEffect::OnDestroy() {
    // A duplicate that goes away must not clear the holder's reference.
    if (g_mouth.get().get() == this) g_mouth.get() = {};
}

void AssMouthDistortionEffect::OnRenderImage(engine::ImageEffectContext& context,
                                             engine::RenderTarget& source,
                                             engine::RenderTarget& destination) {
    engine::ImageMaterial& m = ShaderMaterial();
    // Taken from the screen, not from the source picture: 1920 by 1080 sends 2048 for both.
    m.SetFloat("_PixelWidth", static_cast<float>(PowerOfTwoAtLeast(context.screenWidth())));
    m.SetFloat("_PixelHeight", static_cast<float>(PowerOfTwoAtLeast(context.screenHeight())));
    Through(context, source, destination, &m);
}

DistortionImageEffect* DistortionImageEffect::Instance() {
    return g_distortion.get().get();
}

engine::ImageMaterial& DistortionImageEffect::ShaderMaterial() {
    return *Made(shaderMaterial_, shader, "Distortion");
}

void DistortionImageEffect::Awake() {
    if (!g_distortion.get()) g_distortion.get() = engine::Ref<DistortionImageEffect>(*this);
}

void DistortionImageEffect::OnDestroy() {
    if (g_distortion.get().get() == this) g_distortion.get() = {};
}

// Sets no values itself, so it draws with whatever was set through ShaderMaterial().
void DistortionImageEffect::OnRenderImage(engine::ImageEffectContext& context,
                                          engine::RenderTarget& source,
                                          engine::RenderTarget& destination) {
    Through(context, source, destination, &ShaderMaterial());
}

engine::ImageMaterial& ImageRefractionEffect::MakeOwnMaterial() {
    // `material` becomes a plain pointer into `ownMaterial_`, replacing one set earlier, and is
    // good only as long as this effect lives. Calling again returns the same material, as the
    // shader is fixed.
    material = Made(ownMaterial_, engine::ImageShader::Refraction, "Refraction").get();
    return *material;
}

void ImageRefractionEffect::OnRenderImage(engine::ImageEffectContext& context,
                                          engine::RenderTarget& source,
                                          engine::RenderTarget& destination) {
    Through(context, source, destination, material);
}

void PostProcessDepthGrayscale::OnRenderImage(engine::ImageEffectContext& context,
                                              engine::RenderTarget& source,
                                              engine::RenderTarget& destination) {
    Through(context, source, destination, mat);
}

// Tests only whether a material exists, so a changed shader field takes effect after the effect is
// disabled and enabled again. That test also lets both Start and OnEnable call it.
void ColorCorrectionKavox::MakeMaterial() {
    if (!selectiveCcMaterial_)
        selectiveCcMaterial_ = std::make_shared<engine::ImageMaterial>(
            colorCorrectionSelectiveShader, "Selective colour");
}

void ColorCorrectionKavox::Start() {
    MakeMaterial();
}

void ColorCorrectionKavox::OnEnable() {
    MakeMaterial();
}

void ColorCorrectionKavox::OnDisable() {
    // The getter returns null from here until the next enabling, which makes a new material, so a
    // pointer taken from it must not outlive this call.
    selectiveCcMaterial_.reset();
}

void ColorCorrectionKavox::OnRenderImage(engine::ImageEffectContext& context,
                                         engine::RenderTarget& source,
                                         engine::RenderTarget& destination) {
    // Both branches read from this copy, so it is released only after the last draw.
    engine::RenderTarget& copy = context.GetTemporary(source.width, source.height);
    context.Blit(source, copy);
    if (engine::ImageMaterial* m = selectiveCcMaterial_.get()) {
        m->SetColor("selColor", selectiveFromColor);
        m->SetColor("targetColor", selectiveToColor);
        m->SetFloat("depthCutOff", depthCutOff);
        context.Blit(copy, destination, m);
    } else {
        context.Blit(copy, destination);
    }
    context.ReleaseTemporary(copy);
}

engine::ImageMaterial& OilController::BlurMaterial() {
    // One material for all controllers, so its offsets have to be set before each draw: another
    // controller may have left its own.
    static engine::ImageMaterial blur(engine::ImageShader::Blur, "Oil blur");
    return blur;
}

void OilController::Start() {
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    const int w = std::max(1, renderer->screenWidth()), h = std::max(1, renderer->screenHeight());
    // Held for the controller's whole life, unlike the temporaries of OnRenderImage, and released
    // in OnDestroy.
    _oilTexture = &renderer->CreateRenderTarget(w, h, "OilRenderTexture");
    _oilTexture->texture->filterMode = engine::FilterMode::Point;
    if (engine::Camera* water = waterCamera.get()) water->SetTargetTexture(_oilTexture);
    if (_oilDisplayMaterial) {
        _oilDisplayMaterial->SetMainTexture(_oilTexture->texture);
        _oilDisplayMaterial->SetFloat("_WorldToPixel", 2.0f * CameraController::OrthographicSize());
    }
}

void OilController::OnDestroy() {
    if (!_oilTexture) return;
    // The camera may have been given another target since, which is left alone. Ours is detached
    // before it is released, so that the camera never points to a released one.
    if (engine::Camera* water = waterCamera.get(); water && water->targetTexture() == _oilTexture)
        water->SetTargetTexture(nullptr);
    if (auto* renderer = gameObject().engine().FindService<engine::Renderer>())
        renderer->ReleaseRenderTarget(*_oilTexture);
    _oilTexture = nullptr;
}

void OilController::OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                                  engine::RenderTarget& destination) {
    // Whole-number division: 1920 by 1080 becomes 480 by 270, and a side below 4 becomes 0, in
    // which case the picture is copied unblurred.
    const int w = source.width / 4, h = source.height / 4;
    if (w <= 0 || h <= 0) {
        context.Blit(source, destination);
        return;
    }
    const float sw = static_cast<float>(std::max(1, context.screenWidth()));
    const float sh = static_cast<float>(std::max(1, context.screenHeight()));
    engine::ImageMaterial& blur = BlurMaterial();
    engine::RenderTarget* last = &context.GetTemporary(w, h);
    blur.SetVector("_BlurOffsets", {1.0f / sw, 1.0f / sh, 0.0f, 0.0f});
    context.Blit(source, *last, &blur);
    const engine::Camera* water = waterCamera.get();
    const float size = water ? water->orthographicSize() : CameraController::OrthographicSize();
    // The square of the height against 1080: 1 at 1080 lines, 0.25 at 540 and about 1.78 at 1440.
    const float lines = (sh / 1080.0f) * (sh / 1080.0f);
    for (int i = 0; i < iterations; ++i) {
        // Borrowed before `last` is released, so that a pass never reads and writes the same
        // picture; at most two are held at once.
        engine::RenderTarget& next = context.GetTemporary(w, h);
        // Each pass reaches further. With a spread of 0.6 and a size of 6 the offsets are 0.5, 0.6
        // and 0.7; a larger view makes them grow more slowly. The size divides, so it must not be
        // zero.
        const float off = static_cast<float>(i) * blurSpread / size + 0.5f;
        blur.SetVector("_BlurOffsets", {off / sw * lines, off / sh * lines, 0.0f, 0.0f});
        context.Blit(*last, next, &blur);
        context.ReleaseTemporary(*last);
        last = &next;
    }
    // With `iterations` at 0 the loop is skipped and the first quarter-size blur is what comes
    // out.
    context.Blit(*last, destination);
    context.ReleaseTemporary(*last);
}

void SetDistortValue::Awake() {
    // Looked up once; without a mesh renderer `mat` keeps what it had, and Update does nothing
    // while that is null.
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mat = &mesh->material();
}

void SetDistortValue::Update() {
    // Name and value are read anew each frame, so changing either field takes effect at the next
    // Update.
    if (mat) mat->SetFloat(VariableName, VariableValue);
}

KAVOX_REGISTER(InterferenceEffect) {}
KAVOX_REGISTER(AssMouthDistortionEffect) {}
KAVOX_REGISTER(DistortionImageEffect) {}
KAVOX_REGISTER(ImageRefractionEffect) {}
KAVOX_REGISTER(PostProcessDepthGrayscale) {}
KAVOX_REGISTER(ColorCorrectionKavox) {}
KAVOX_REGISTER(OilController) {}
KAVOX_REGISTER(SetDistortValue) {}
