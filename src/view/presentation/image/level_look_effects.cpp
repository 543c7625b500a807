/*
 * Adds glow, harder contrast or dark corners to the finished picture, through materials made at
 * the first draw and kept for later ones. Bloom and contrast share one scheme: the bright part
 * goes into a borrowed picture, which a combine material reads as "_BloomTex" while it draws the
 * source to the destination. The bloom works at a quarter of the size with two blurs in between,
 * so it switches textures to bilinear filtering and has to restore them before the pool gets them
 * back.
 */
#include "presentation/image/level_look_effects.hpp"

#include <algorithm>

#include "engine/render/texture.hpp"

namespace {

// Draws through a material with the source filtered smoothly, as a picture
// drawn at another size needs; the pool's pictures are filtered by points.
void SmoothBlit(engine::ImageEffectContext& context, engine::RenderTarget& source,
                engine::RenderTarget& destination, engine::ImageMaterial* material) {
    // The filter belongs to the texture, not to the draw, so it is put back for whoever reads the
    // texture next.
    const engine::FilterMode kept = source.texture->filterMode;
    source.texture->filterMode = engine::FilterMode::Bilinear;
    context.Blit(source, destination, material);
    source.texture->filterMode = kept;
}

}  // namespace

void BloomEffect::OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                                engine::RenderTarget& destination) {
    // `bright_` stands for all three materials, so they have to be made together.
    if (!bright_) {
        bright_ = std::make_shared<engine::ImageMaterial>(engine::ImageShader::BloomBright,
                                                          "Bloom bright part");
        blur_ = std::make_shared<engine::ImageMaterial>(engine::ImageShader::Blur, "Bloom blur");
        combine_ = std::make_shared<engine::ImageMaterial>(engine::ImageShader::BloomCombine,
                                                           "Bloom combine");
    }
    // 1920 by 1080 becomes 480 by 270; a side below 4 pixels would come to 0 and is held at 1.
    const int w = std::max(1, source.width / 4), h = std::max(1, source.height / 4);
    engine::RenderTarget& small = context.GetTemporary(w, h);
    // A second picture, as a blur cannot read and write the same one: the light goes from `small`
    // to `blurred` and back.
    engine::RenderTarget& blurred = context.GetTemporary(w, h);
    bright_->SetFloat("_Threshold", threshold);
    SmoothBlit(context, source, small, bright_.get());
    // Two blurs, the second wider: the glow reaches some eight pixels of the
    // picture around a light.
    blur_->SetVector("_BlurOffsets", {1.0f / w, 1.0f / h, 0, 0});
    SmoothBlit(context, small, blurred, blur_.get());
    blur_->SetVector("_BlurOffsets", {2.0f / w, 2.0f / h, 0, 0});
    // Ends in `small` again, overwriting the unblurred bright part, which is no longer needed.
    SmoothBlit(context, blurred, small, blur_.get());
    const engine::FilterMode kept = small.texture->filterMode;
    // The combine reads `small` as a second texture, not as the source of the draw, so SmoothBlit
    // would not smooth it; its filter is switched by hand around the draw.
    small.texture->filterMode = engine::FilterMode::Bilinear;
    combine_->SetTexture("_BloomTex", small.texture);
    combine_->SetFloat("_Intensity", intensity);
    context.Blit(source, destination, combine_.get());
    small.texture->filterMode = kept;
    context.ReleaseTemporary(blurred);
    context.ReleaseTemporary(small);
}

void ContrastEnhance::OnRenderImage(engine::ImageEffectContext& context,
                                    engine::RenderTarget& source,
                                    engine::RenderTarget& destination) {
    if (!bright_) {
        bright_ = std::make_shared<engine::ImageMaterial>(engine::ImageShader::BloomBright,
                                                          "Contrast bright part");
        combine_ = std::make_shared<engine::ImageMaterial>(engine::ImageShader::BloomCombine,
                                                           "Contrast combine");
    }
    // At the source's full size, so no picture is enlarged and no filter has to be switched.
    engine::RenderTarget& bright = context.GetTemporary(source.width, source.height);
    bright_->SetFloat("_Threshold", threshold);
    context.Blit(source, bright, bright_.get());
    // Set on each draw, because the borrowed picture goes back to the pool below and the next one
    // may differ.
    combine_->SetTexture("_BloomTex", bright.texture);
    // With the defaults a channel of 0.6 gains 0.8 times 0.25 and becomes 0.8, while one of 0.3
    // stays as it is.
    combine_->SetFloat("_Intensity", intensity);
    context.Blit(source, destination, combine_.get());
    context.ReleaseTemporary(bright);
}

void VignettingEffect::OnRenderImage(engine::ImageEffectContext& context,
                                     engine::RenderTarget& source,
                                     engine::RenderTarget& destination) {
    // Needs no temporary picture and sets no values, so there is only the material to make.
    if (!material_)
        material_ =
            std::make_shared<engine::ImageMaterial>(engine::ImageShader::Vignette, "Vignetting");
    context.Blit(source, destination, material_.get());
}

KAVOX_REGISTER(BloomEffect) {
    t.Property("intensity", &BloomEffect::intensity);
    t.Property("threshold", &BloomEffect::threshold);
}
KAVOX_REGISTER(ContrastEnhance) {
    t.Property("intensity", &ContrastEnhance::intensity);
    t.Property("threshold", &ContrastEnhance::threshold);
}
KAVOX_REGISTER(VignettingEffect) {}
