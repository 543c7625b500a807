#pragma once
// The OpenGL backend: every GL call of the game lives in gl_backend.cpp. It draws
// each frame into an image of the window's size, then copies that to the window,
// so read-back gives the frame even when the window is hidden or covered.

#include <memory>

#include "engine/render/render_backend.hpp"

namespace engine {

class Window;

class GlBackend final : public RenderBackend {
  public:
    // The window's context must be current on this thread.
    explicit GlBackend(Window& window);
    ~GlBackend() override;

    std::string_view Name() const override { return "gl"; }
    // "OpenGL 3.3" or "OpenGL ES 3.0": the context's own version.
    std::string DeviceDescription() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;

    void CreateTexture(Texture& texture, const Image& pixels) override;
    void UpdateTexture(Texture& texture, const Image& pixels) override;
    void DestroyTexture(Texture& texture) override;
    void CreateRenderTarget(RenderTarget& target) override;
    void DestroyRenderTarget(RenderTarget& target) override;

    void BeginFrame() override;
    void DrawPass(const CameraPass& pass, const DrawList& list,
                  std::span<const std::uint32_t> order) override;
    void CopyPass(const CameraPass& pass, RenderTarget& into) override;
    void BlitImage(const Texture& source, RenderTarget* destination, const CameraPass* pass,
                   const ImageMaterial* material) override;
    void EndFrame() override;
    Image ReadPixels(const RenderTarget* target) override;
    void Shutdown() override;

    // Waits until the GPU has drawn everything asked of it (for benchmarks).
    void Finish();
    // Draw calls issued in the last frame (after batching).
    int drawCalls() const;

  private:
    void DrawItems(const CameraPass& pass, const DrawList& list,
                   std::span<const std::uint32_t> order);
    void Grade(const CameraPass& pass);
    struct State;
    std::unique_ptr<State> s_;
    Window& window_;
};

}  // namespace engine
