#pragma once
// Image effects: components on a camera's object that bend the camera's
// finished picture. After a camera has drawn (and graded) its picture, the
// renderer copies it into a temporary image and hands it to each enabled
// effect on the camera's object in component order: an effect reads its
// source and writes its destination, which becomes the next effect's source;
// the last destination goes back over the camera's viewport. Effects draw
// with `Blit` through materials of the image shaders (ShaderKind::Image*),
// whose "_MainTex" is the image drawn.

#include <vector>

#include "engine/object/component.hpp"

namespace engine {

class ImageMaterial;
class Renderer;
struct RenderTarget;

// What an effect may do while it runs: take temporary images of the
// platform's pool and draw one image into another.
class ImageEffectContext {
  public:
    explicit ImageEffectContext(Renderer& renderer) : renderer_(renderer) {}
    ImageEffectContext(const ImageEffectContext&) = delete;
    ImageEffectContext& operator=(const ImageEffectContext&) = delete;

    Renderer& renderer() { return renderer_; }
    int screenWidth() const;
    int screenHeight() const;
    // A temporary image of the pool with point filtering, held until released.
    RenderTarget& GetTemporary(int width, int height);
    void ReleaseTemporary(RenderTarget& image);
    // Draws `source` over the whole of `destination` through `material` (its
    // "_MainTex" becomes the source); without a material, a plain copy.
    void Blit(RenderTarget& source, RenderTarget& destination, ImageMaterial* material = nullptr);

  private:
    Renderer& renderer_;
};

class ImageEffect : public Behaviour {
    KAVOX_COMPONENT(ImageEffect, Behaviour)

  public:
    ImageEffect() = default;
    // Once for every finished picture of the camera on the same object. The
    // default copies the source unchanged.
    virtual void OnRenderImage(ImageEffectContext& context, RenderTarget& source,
                               RenderTarget& destination);
};

}  // namespace engine
