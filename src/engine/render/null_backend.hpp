#pragma once
// The backend without a GPU: it keeps a record of the last frame's draw calls
// so tests can check what would have been drawn. Nothing reads the record in a
// game run without a window, whose backend keeps the passes and leaves the
// draws out (`recordDraws` false).

#include <string>
#include <vector>

#include "engine/render/image_material.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

struct RecordedDraw {
    int pass = 0;  // which camera pass of the frame, from 0
    const Camera* camera = nullptr;
    const Texture* texture = nullptr;
    std::string textureName;  // empty without a texture
    ShaderKind shader = ShaderKind::UnlitTexture;
    bool isSprite = false;
    Rect cell;                         // sprites: top-left corner and size on the sheet, in pixels
    std::array<Vector3, 4> corners{};  // lower-left, lower-right, upper-right, upper-left
    Color tint;
    bool flipX = false;
    bool flipY = false;
    std::uint32_t vertexCount = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // What the coat shaders read besides the picture: "_SpriteSize", "_Frozen" or
    // "_Oily", and "_FrozenCol" (left as they are for the other shaders).
    Vector4 spriteSize{};
    float coat = 0.0f;
    Color coatColor;
};

// One picture drawn into another by an image effect, or a pass's picture
// copied out or drawn back.
struct RecordedBlit {
    enum class Kind { CopyPass, Blit, BackOverPass };
    Kind kind = Kind::Blit;
    int pass = 0;                     // the camera pass of the frame it follows
    std::string source, destination;  // texture and target names ("" for the pass)
    int width = 0, height = 0;        // of what is drawn into
    bool hasMaterial = false;
    ImageShader shader = ImageShader::Copy;
    ImageMaterial material;  // a copy of the material as it was at the draw
};

class NullBackend final : public RenderBackend {
  public:
    explicit NullBackend(int screenWidth = 1280, int screenHeight = 720, bool recordDraws = true)
        : width_(screenWidth), height_(screenHeight), recordDraws_(recordDraws) {}

    std::string_view Name() const override { return "null"; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    void CreateTexture(Texture& texture, const Image& pixels) override;
    void UpdateTexture(Texture&, const Image&) override {}
    void DestroyTexture(Texture&) override {}
    void CreateRenderTarget(RenderTarget&) override {}
    void DestroyRenderTarget(RenderTarget&) override {}

    void BeginFrame() override;
    void DrawPass(const CameraPass& pass, const DrawList& list,
                  std::span<const std::uint32_t> order) override;
    void CopyPass(const CameraPass& pass, RenderTarget& into) override;
    void BlitImage(const Texture& source, RenderTarget* destination, const CameraPass* pass,
                   const ImageMaterial* material) override;
    void EndFrame() override { ++frames_; }
    // The null backend keeps no pixels: raises std::logic_error.
    Image ReadPixels(const RenderTarget* target) override;

    // Empty when made not to record the draws.
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    const std::vector<CameraPass>& passes() const { return passes_; }
    const std::vector<RecordedBlit>& blits() const { return blits_; }
    int frames() const { return frames_; }

  private:
    int width_, height_;
    std::vector<RecordedDraw> draws_;
    std::vector<CameraPass> passes_;
    std::vector<RecordedBlit> blits_;
    bool recordDraws_;
    int frames_ = 0;
};

}  // namespace engine
