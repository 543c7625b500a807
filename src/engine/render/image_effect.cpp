/*
 * Passes an effect's requests on to the renderer, which supplies the temporary images and does the
 * drawing. The context keeps no state beyond its renderer reference.
 */
#include "engine/render/image_effect.hpp"

#include "engine/render/renderer.hpp"

namespace engine {

int ImageEffectContext::screenWidth() const {
    return renderer_.screenWidth();
}

int ImageEffectContext::screenHeight() const {
    return renderer_.screenHeight();
}

RenderTarget& ImageEffectContext::GetTemporary(int width, int height) {
    return renderer_.GetTemporaryImage(width, height);
}

void ImageEffectContext::ReleaseTemporary(RenderTarget& image) {
    renderer_.ReleaseTemporaryImage(image);
}

void ImageEffectContext::Blit(RenderTarget& source, RenderTarget& destination,
                              ImageMaterial* material) {
    renderer_.BlitImage(source, destination, material);
}

// An override has to fill the destination as well, even when it changes nothing, because the next
// effect reads that image as its source.
void ImageEffect::OnRenderImage(ImageEffectContext& context, RenderTarget& source,
                                RenderTarget& destination) {
    context.Blit(source, destination);
}

KAVOX_REGISTER(ImageEffect) {}

}  // namespace engine
