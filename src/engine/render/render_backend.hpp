#pragma once
// The part of drawing that differs between a real GPU and a test: making
// textures and targets, drawing sorted items for one camera, reading pixels
// back. Only the renderer calls a backend.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Camera;
class ImageMaterial;

// One camera's share of a frame.
struct CameraPass {
    const Camera* camera = nullptr;
    RenderTarget* target = nullptr;  // null: the screen
    // Pixels of the target, origin at the lower-left corner.
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool clear = true;
    Color background;
    // World to clip space, column-major.
    float viewProjection[16] = {};
    // The camera's colour grading, applied after its items: the picture moves
    // towards itself seen through the lookup strip by `gradingBlend` (scaled by the
    // mask's red where there is a mask). No grading when the blend is 0.
    const Texture* gradingLookup = nullptr;
    const Texture* gradingMask = nullptr;
    float gradingBlend = 0.0f;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;
    // The graphics device's type and version, for the start-up report.
    virtual std::string DeviceDescription() const { return std::string(Name()); }

    // The size of the screen (the window's drawable area) in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    virtual void CreateTexture(Texture& texture, const Image& pixels) = 0;
    virtual void UpdateTexture(Texture& texture, const Image& pixels) = 0;
    virtual void DestroyTexture(Texture& texture) = 0;
    virtual void CreateRenderTarget(RenderTarget& target) = 0;
    virtual void DestroyRenderTarget(RenderTarget& target) = 0;

    virtual void BeginFrame() = 0;
    // `order` lists indices into list.items, already sorted and culled.
    virtual void DrawPass(const CameraPass& pass, const DrawList& list,
                          std::span<const std::uint32_t> order) = 0;
    // Copies a pass's picture (its viewport of its target) into `into`, which
    // has the viewport's size.
    virtual void CopyPass(const CameraPass& pass, RenderTarget& into) = 0;
    // Draws `source` over the whole of `destination`, or over the viewport of
    // `pass` when there is no destination, without blending: through the
    // material's image shader, or as it is without a material.
    virtual void BlitImage(const Texture& source, RenderTarget* destination, const CameraPass* pass,
                           const ImageMaterial* material) = 0;
    // Shows the frame (the window's buffer swap).
    virtual void EndFrame() = 0;

    // The pixels of a target, or of the screen for null, top row first.
    virtual Image ReadPixels(const RenderTarget* target) = 0;

    // Frees what the backend made while its context still exists.
    virtual void Shutdown() {}
};

}  // namespace engine
