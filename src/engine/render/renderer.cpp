#include "engine/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "engine/object/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/image_material.hpp"
#include "engine/render/radix_sort.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

namespace {

bool AllOpaque(const Image& pixels) {
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
        if (pixels.rgba[i] != 255) return false;
    return true;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("Renderer needs a backend");
}

Renderer::~Renderer() {
    OnShutdown();
}

Texture& Renderer::CreateTexture(const Image& pixels, std::string name, FilterMode filter,
                                 TextureWrap wrap) {
    if (pixels.empty())
        throw std::invalid_argument("Cannot make texture \"" + name + "\" from an empty image");
    auto t = std::make_unique<Texture>();
    t->id = nextTextureId_++;
    t->name = std::move(name);
    t->width = pixels.width;
    t->height = pixels.height;
    t->filterMode = filter;
    t->wrap = wrap;
    t->opaque = AllOpaque(pixels);
    backend_->CreateTexture(*t, pixels);
    textures_.push_back(std::move(t));
    return *textures_.back();
}

void Renderer::UpdateTexture(Texture& texture, const Image& pixels) {
    texture.width = pixels.width;
    texture.height = pixels.height;
    const bool target = std::any_of(targets_.begin(), targets_.end(),
                                    [&](const auto& rt) { return rt->texture == &texture; });
    texture.opaque = !target && AllOpaque(pixels);
    backend_->UpdateTexture(texture, pixels);
}

void Renderer::ReleaseTexture(Texture& texture) {
    for (auto it = loaded_.begin(); it != loaded_.end();)
        it = it->second == &texture ? loaded_.erase(it) : std::next(it);
    auto it = std::find_if(textures_.begin(), textures_.end(),
                           [&](auto& p) { return p.get() == &texture; });
    if (it == textures_.end()) return;
    backend_->DestroyTexture(texture);
    textures_.erase(it);
}

Texture& Renderer::LoadTexture(const std::filesystem::path& path) {
    std::string key = path.lexically_normal().string();
    if (auto it = loaded_.find(key); it != loaded_.end()) return *it->second;
    Texture& t = CreateTexture(ReadPng(path), path.stem().string());
    loaded_[key] = &t;
    return t;
}

RenderTarget& Renderer::CreateRenderTarget(int width, int height, std::string name) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Render target \"" + name + "\" needs a size");
    auto rt = std::make_unique<RenderTarget>();
    rt->id = nextTargetId_++;
    rt->name = name;
    rt->width = width;
    rt->height = height;
    Image blank(width, height);
    rt->texture = &CreateTexture(blank, name + " colour", FilterMode::Bilinear);
    rt->texture->opaque = false;  // cameras draw into it
    backend_->CreateRenderTarget(*rt);
    targets_.push_back(std::move(rt));
    return *targets_.back();
}

void Renderer::ReleaseRenderTarget(RenderTarget& target) {
    auto it =
        std::find_if(targets_.begin(), targets_.end(), [&](auto& p) { return p.get() == &target; });
    if (it == targets_.end()) return;
    backend_->DestroyRenderTarget(target);
    Texture* colour = target.texture;
    targets_.erase(it);
    if (colour) ReleaseTexture(*colour);
}

RenderTarget& Renderer::GetTemporaryImage(int width, int height) {
    for (Temporary& t : temporaries_)
        if (!t.held && t.image->width == width && t.image->height == height) {
            t.held = true;
            return *t.image;
        }
    RenderTarget& rt = CreateRenderTarget(width, height, "Temporary image");
    rt.texture->filterMode = FilterMode::Point;
    temporaries_.push_back({&rt, true});
    return rt;
}

void Renderer::ReleaseTemporaryImage(RenderTarget& image) {
    for (Temporary& t : temporaries_)
        if (t.image == &image) t.held = false;
}

void Renderer::BlitImage(RenderTarget& source, RenderTarget& destination, ImageMaterial* material) {
    if (material) material->SetTexture("_MainTex", source.texture);
    backend_->BlitImage(*source.texture, &destination, nullptr, material);
}

void Renderer::RunImageEffects(Camera& camera, const CameraPass& pass) {
    const int w = pass.viewportWidth, h = pass.viewportHeight;
    if (w <= 0 || h <= 0) return;
    std::vector<ImageEffect*> effects;
    for (ImageEffect* fx : camera.GetComponents<ImageEffect>())
        if (fx->isActiveAndEnabled()) effects.push_back(fx);
    if (effects.empty()) return;
    ImageEffectContext context(*this);
    RenderTarget* source = &GetTemporaryImage(w, h);
    backend_->CopyPass(pass, *source);
    for (ImageEffect* fx : effects) {
        RenderTarget& destination = GetTemporaryImage(w, h);
        fx->OnRenderImage(context, *source, destination);
        ReleaseTemporaryImage(*source);
        source = &destination;
    }
    backend_->BlitImage(*source->texture, nullptr, &pass, nullptr);
    ReleaseTemporaryImage(*source);
    stats_.imagePasses += effects.size();
}

Image Renderer::ReadPixels(const RenderTarget* target) {
    return backend_->ReadPixels(target);
}

void Renderer::OnBeginFrame() {
    if (Engine* e = Engine::CurrentOrNull()) {
        auto& reg = RenderRegistry::Of(*e);
        reg.screenWidth = backend_->ScreenWidth();
        reg.screenHeight = backend_->ScreenHeight();
        reg.drawn = true;
    }
}

void Renderer::OnLateFrame() {
    if (std::exchange(skipNext_, false)) return;
    if (Engine* e = Engine::CurrentOrNull()) Render(*e);
}

namespace {

// Wakes the fixed-box renderers of a moved object and of everything under it.
void Unplace(const Transform& t) {
    for (const auto& c : t.gameObject().components())
        if (c->IsRenderer()) static_cast<RenderComponent&>(*c).BoxChanged();
    for (const Transform* child : t.children()) Unplace(*child);
}

bool Touches(const Rect& box, const Rect& view) {
    return box.xMin() <= view.xMax() && box.xMax() >= view.xMin() && box.yMin() <= view.yMax() &&
           box.yMax() >= view.yMin();
}

// Whether `view` lies within `outer` (false when either is not a number).
bool Inside(const Rect& view, const Rect& outer) {
    return view.xMin() >= outer.xMin() && view.xMax() <= outer.xMax() &&
           view.yMin() >= outer.yMin() && view.yMax() <= outer.yMax();
}

// Floats as unsigned numbers in the same order (-0 and 0 alike).
std::uint32_t OrderedBits(float f) {
    if (f == 0.0f) f = 0.0f;
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

std::uint32_t Biased(int v) {
    return static_cast<std::uint32_t>(v) ^ 0x80000000u;
}

}  // namespace

void Renderer::PlaceMoved(Engine& engine, RenderRegistry& reg) {
    engine.TakeMovedTransforms(Engine::MoveFollower::Drawing, moved_);
    for (const Ref<Transform>& t : moved_)
        if (t) Unplace(*t);
    moved_.clear();
    reg.placed.PlaceMoved();
    while (!reg.unplaced.empty()) reg.unplaced.back().Place(reg.placed);
}

void Renderer::CollectSeen(RenderRegistry& reg, const std::vector<Camera*>& cameras) {
    // Without a camera nothing is culled, so the frame's list still shows everything.
    seen_.assign(reg.renderers.begin(), reg.renderers.end());
    if (cameras.empty()) {
        reg.placed.ForEach([&](const ListedRenderer& r) { seen_.push_back(r); });
    } else {
        // A view inside one already looked through shows nothing more: the layers'
        // cameras of a level look at one place, and each would file the same
        // renderers again for the sort below to drop.
        std::array<Rect, 8> looked;
        std::size_t lookedCount = 0;
        for (const Camera* cam : cameras) {
            const Rect view = cam->ViewRect();
            if (std::any_of(looked.begin(), looked.begin() + lookedCount,
                            [&](const Rect& v) { return Inside(view, v); }))
                continue;
            if (lookedCount < looked.size()) looked[lookedCount++] = view;
            reg.placed.ForEachNear(view, [&](const ListedRenderer& r) {
                if (Touches(r.box, view)) seen_.push_back(r);
            });
        }
    }
    // In creation order, which is near the order of their memory, and once each
    // when several cameras see one. Items then come in creation order too. The
    // sort moves a key and a place in the list for each (the item sort's keys,
    // free until it runs), where it moved the whole entry.
    keys_.resize(seen_.size());
    for (std::size_t i = 0; i < seen_.size(); ++i)
        keys_[i] = {seen_[i].creationKey, 0, static_cast<std::uint32_t>(i)};
    RadixSort<SortKey, 1>(keys_, keysScratch_, [](const SortKey& k) {
        return std::array<std::uint64_t, 1>{k.layerAndOrder};
    });
    const RenderComponent* last = nullptr;
    for (const SortKey& k : keys_) {
        const ListedRenderer& r = seen_[k.item];
        if (r.renderer == last) continue;
        last = r.renderer;
        if (r.renderer->isActiveAndEnabled()) r.renderer->Collect(list_);
    }
}

// One order for all items: sorting layer, sorting order, farther first, then
// creation order and the order one renderer added its items in, which is the
// order they were collected in (the sort keeps it). A frame has few pairs of
// sorting layer and order, but their numbers differ in many bytes (an order of
// -1 beside one of 0): when there are few, each pair is sorted by its rank among
// them, which takes one pass of the sort where its own bytes took several.
void Renderer::SortItems() {
    const auto& items = list_.items;
    keys_.resize(items.size());
    auto pairOf = [](const DrawItem& it) {
        return (static_cast<std::uint64_t>(Biased(it.sortingLayer)) << 32) |
               Biased(it.sortingOrder);
    };
    // The distinct pairs as they come, each item's key holding its pair's place
    // among them until the pairs are ranked.
    std::array<std::uint64_t, 32> pairs;
    std::size_t pairCount = 0, at = 0;
    bool few = true;
    for (std::uint32_t i = 0; i < items.size() && few; ++i) {
        const std::uint64_t pair = pairOf(items[i]);
        if (at >= pairCount || pairs[at] != pair) {
            at = static_cast<std::size_t>(
                std::find(pairs.begin(), pairs.begin() + pairCount, pair) - pairs.begin());
            if (at == pairCount) {
                if (pairCount == pairs.size())
                    few = false;
                else
                    pairs[pairCount++] = pair;
            }
        }
        keys_[i] = {at, ~OrderedBits(items[i].z), i};
    }
    if (few) {
        std::array<std::uint64_t, 32> rank;
        for (std::size_t a = 0; a < pairCount; ++a)
            rank[a] = static_cast<std::uint64_t>(
                          std::count_if(pairs.begin(), pairs.begin() + pairCount,
                                        [&](std::uint64_t p) { return p < pairs[a]; }))
                      << 32;
        for (SortKey& k : keys_) k.layerAndOrder = rank[k.layerAndOrder] | k.farFirst;
        RadixSort<SortKey, 1>(keys_, keysScratch_, [](const SortKey& k) {
            return std::array<std::uint64_t, 1>{k.layerAndOrder};
        });
    } else {
        for (std::uint32_t i = 0; i < items.size(); ++i)
            keys_[i] = {pairOf(items[i]), ~OrderedBits(items[i].z), i};
        RadixSort<SortKey, 2>(keys_, keysScratch_, [](const SortKey& k) {
            return std::array<std::uint64_t, 2>{k.layerAndOrder, k.farFirst};
        });
    }
    // Sorted, each key's z gives way to its item's object layer as its bit of a
    // culling mask (none outside the mask's 32 layers), so each camera picks its
    // items from the keys alone.
    sorted_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        SortKey& k = keys_[i];
        sorted_[i] = k.item;
        const int layer = items[k.item].objectLayer;
        k.farFirst = layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0;
    }
}

void Renderer::Render(Engine& engine) {
    auto& reg = RenderRegistry::Of(engine);
    reg.screenWidth = backend_->ScreenWidth();
    reg.screenHeight = backend_->ScreenHeight();
    list_.Clear();
    stats_ = {};

    auto& cameras = cameras_;
    cameras.clear();
    for (Camera* c : reg.cameras)
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->gameObject().creationOrder() < b->gameObject().creationOrder();
    });

    PlaceMoved(engine, reg);
    if (!reg.beforeCulling.empty()) {
        // As in the culling, a view inside one already taken adds nothing.
        std::vector<Rect> views;
        views.reserve(cameras.size());
        for (const Camera* cam : cameras) {
            const Rect view = cam->ViewRect();
            if (std::none_of(views.begin(), views.end(),
                             [&](const Rect& v) { return Inside(view, v); }))
                views.push_back(view);
        }
        const CullingViews culling{views, [](const RenderComponent& r) -> const Rect* {
                                       const RendererList* list = r.list_;
                                       if (!list || !list->grid() || !r.fixedBox_ ||
                                           r.movedAt_ != RenderComponent::kNotMoved)
                                           return nullptr;
                                       return &(list->begin() + r.listedAt_)->box;
                                   }};
        for (auto* before : reg.beforeCulling) before(engine, culling);
        PlaceMoved(engine, reg);
    }
    CollectSeen(reg, cameras);
    stats_.items = list_.items.size();
    SortItems();

    backend_->BeginFrame();
    for (Camera* cam : cameras) {
        CameraPass pass;
        pass.camera = cam;
        pass.target = cam->targetTexture();
        Rect r = cam->pixelRect();
        pass.viewportX = static_cast<int>(r.x + 0.5f);
        pass.viewportY = static_cast<int>(r.y + 0.5f);
        pass.viewportWidth = static_cast<int>(r.width + 0.5f);
        pass.viewportHeight = static_cast<int>(r.height + 0.5f);
        pass.clear = cam->clearFlags() == CameraClearFlags::SolidColor;
        pass.background = cam->backgroundColor();
        cam->ViewProjection(pass.viewProjection);
        if (auto* g = cam->GetComponent<ColorGrading>();
            g && g->isActiveAndEnabled() && g->lookupTexture && g->blend > 0.0f) {
            pass.gradingLookup = g->lookupTexture;
            pass.gradingMask = g->mask;
            pass.gradingBlend = std::min(g->blend, 1.0f);
        }
        // The items of the layers the camera shows, in the frame's order.
        const auto shown = static_cast<std::uint32_t>(cam->cullingMask());
        order_.clear();
        for (const SortKey& k : keys_)
            if (k.farFirst & shown) order_.push_back(k.item);
        backend_->DrawPass(pass, list_, order_);
        RunImageEffects(*cam, pass);
        stats_.cameraPasses += 1;
        stats_.itemsDrawn += order_.size();
    }
    // Overlays may add or remove overlays while they draw: walk a copy.
    const auto overlays = overlays_;
    for (auto& [order, overlay] : overlays) overlay->DrawOverlay(*this);
    backend_->EndFrame();
}

void Renderer::AddOverlay(ScreenOverlay& overlay, int order) {
    RemoveOverlay(overlay);
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    overlays_.insert(at, {order, &overlay});
}

void Renderer::RemoveOverlay(ScreenOverlay& overlay) {
    std::erase_if(overlays_, [&](const auto& entry) { return entry.second == &overlay; });
}

void Renderer::DrawScreenItems(const DrawList& list, std::span<const std::uint32_t> order) {
    CameraPass pass;
    const int w = backend_->ScreenWidth(), h = backend_->ScreenHeight();
    pass.viewportWidth = w;
    pass.viewportHeight = h;
    pass.clear = false;
    // Pixels to clip space: x 0..w and y 0..h onto -1..1.
    float* m = pass.viewProjection;
    m[0] = 2.0f / static_cast<float>(std::max(1, w));
    m[5] = 2.0f / static_cast<float>(std::max(1, h));
    m[10] = 0.0f;  // like cameras: order comes from the order given
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    backend_->DrawPass(pass, list, order);
    stats_.itemsDrawn += order.size();
}

void Renderer::OnShutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    temporaries_.clear();
    for (auto& rt : targets_) backend_->DestroyRenderTarget(*rt);
    for (auto& t : textures_) backend_->DestroyTexture(*t);
    targets_.clear();
    textures_.clear();
    loaded_.clear();
    backend_->Shutdown();
}

}  // namespace engine
