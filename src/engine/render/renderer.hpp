#pragma once
// The drawing service. Each frame, in the engine's late step, it asks every
// enabled renderer for its geometry, then for each camera (by depth, then the
// order cameras were made) sorts what the camera shows by sorting layer, order,
// z (farther first) and creation order, and has the backend draw it. The
// composition root picks the backend: GL with a window, the recording one
// without.

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_grid.hpp"
#include "engine/render/texture.hpp"

namespace engine {

struct RenderStats {
    std::size_t items = 0;  // drawn things collected this frame
    std::size_t cameraPasses = 0;
    std::size_t itemsDrawn = 0;   // summed over cameras
    std::size_t imagePasses = 0;  // image effects run over cameras' pictures
};

class Renderer;
class Camera;
class ImageMaterial;
class Transform;
struct RenderRegistry;

// Something drawn over every camera's picture in screen pixels: canvases and
// debug windows. The renderer calls it once a frame after the cameras, before
// the frame is shown.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(Renderer& renderer) = 0;
};

class Renderer : public EngineService {
  public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    std::string_view ServiceName() const override { return "Renderer"; }
    RenderBackend& backend() { return *backend_; }
    // The backend as its own type; raises std::logic_error when it is another.
    template <class B>
    B& BackendAs() {
        if (auto* b = dynamic_cast<B*>(backend_.get())) return *b;
        throw std::logic_error("The renderer's backend is not of the asked type");
    }

    int screenWidth() const { return backend_->ScreenWidth(); }
    int screenHeight() const { return backend_->ScreenHeight(); }

    Texture& CreateTexture(const Image& pixels, std::string name,
                           FilterMode filter = FilterMode::Point,
                           TextureWrap wrap = TextureWrap::Clamp);
    void UpdateTexture(Texture& texture, const Image& pixels);
    void ReleaseTexture(Texture& texture);
    // A PNG file as a texture, loaded once per path.
    Texture& LoadTexture(const std::filesystem::path& path);
    RenderTarget& CreateRenderTarget(int width, int height, std::string name);
    void ReleaseRenderTarget(RenderTarget& target);

    // Images of the pool the image effects draw through: one of this size that
    // is not held is taken again, else a new one is made (point filtering).
    RenderTarget& GetTemporaryImage(int width, int height);
    void ReleaseTemporaryImage(RenderTarget& image);
    // Draws `source` over the whole of `destination` through an image shader's
    // material (its "_MainTex" becomes the source); without one, a copy.
    void BlitImage(RenderTarget& source, RenderTarget& destination, ImageMaterial* material);

    // The last frame's pixels of a target, or of the screen for null, top row first.
    Image ReadPixels(const RenderTarget* target = nullptr);

    // Draws the frame of the running engine. The late step calls it.
    void Render(Engine& engine);
    // The next frame draws nothing: a game behind its pace steps the frames it
    // owes without pictures, to catch up.
    void SkipNextFrame() { skipNext_ = true; }
    const RenderStats& stats() const { return stats_; }
    // This frame's geometry (valid until the next frame).
    const DrawList& drawList() const { return list_; }

    // Overlays draw by `order` (lower first), then in the order they were added.
    void AddOverlay(ScreenOverlay& overlay, int order = 0);
    void RemoveOverlay(ScreenOverlay& overlay);
    // For overlays: draws items of `list` in the order given onto the screen, in
    // pixels with the origin at the lower-left corner, over what is there. Also
    // leaves the screen as the target of the backend's own drawing.
    void DrawScreenItems(const DrawList& list, std::span<const std::uint32_t> order);

    void OnBeginFrame() override;
    void OnLateFrame() override;
    void OnShutdown() override;

  private:
    std::unique_ptr<RenderBackend> backend_;
    bool skipNext_ = false;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<RenderTarget>> targets_;
    std::map<std::string, Texture*> loaded_;
    std::uint32_t nextTextureId_ = 1;
    std::uint32_t nextTargetId_ = 1;
    // An item's sort key as one number: sorting layer and order, then z (larger
    // first), then the item's place in the frame's list. Sorted, `farFirst` holds
    // the item's object layer as its bit of a culling mask. Before the items are
    // sorted, the seen renderers are sorted as keys too: their creation keys and
    // places in the list of those seen.
    struct SortKey {
        std::uint64_t layerAndOrder;
        std::uint32_t farFirst;  // larger z first
        std::uint32_t item;
    };
    // Files again, before collecting, the fixed-box renderers that moved or changed.
    void PlaceMoved(Engine& engine, RenderRegistry& reg);
    // Asks the renderers the cameras may see for their geometry.
    void CollectSeen(RenderRegistry& reg, const std::vector<Camera*>& cameras);
    void SortItems();
    // Runs the image effects on the camera's object over its finished picture.
    void RunImageEffects(Camera& camera, const CameraPass& pass);
    struct Temporary {
        RenderTarget* image = nullptr;
        bool held = false;
    };
    std::vector<Temporary> temporaries_;

    DrawList list_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> sorted_;
    std::vector<SortKey> keys_, keysScratch_;
    std::vector<Camera*> cameras_;
    std::vector<Ref<Transform>> moved_;
    std::vector<ListedRenderer> seen_, seenScratch_;
    std::vector<std::pair<int, ScreenOverlay*>> overlays_;
    RenderStats stats_;
    bool shutDown_ = false;
};

}  // namespace engine
