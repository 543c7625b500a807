/*
 * Reads the sprite sheet index on first use and hands out materials, textures and ready sprites
 * from it, cached by sheet and cell name. Get triggers the single Load; the other methods look up
 * a sheet and cell in the index and then ask the renderer for textures. Material shares one
 * texture of a whole sheet, while the frame, row and tiled methods cut pixels into textures of
 * their own. When the index, sheet or cell is missing, callers get null, null entries or an
 * unchanged object instead of an error.
 */
#include "effects/content/effects_art.hpp"

#include "engine/particles/particle_set.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace {
// Kept per engine, because the cached textures belong to that engine's renderer.
engine::EngineLocal<EffectsArt> g_art;

engine::Renderer* RendererOf() {
    return engine::Engine::Current().FindService<engine::Renderer>();
}

// Frame `frame` of a strip whose first frame's lower-left pixel is `lowerLeft`.
engine::Image CutCell(const engine::Image& image, const engine::SheetInfo& s,
                      engine::Vector2 lowerLeft, int frame) {
    engine::Image cell(s.cellWidth, s.cellHeight);
    const int x0 = static_cast<int>(lowerLeft.x) + frame * s.cellWidth;
    // Image rows count downwards from the top, so the cell's top row lies one cell height above
    // its lower-left pixel. For 32 by 32 cells, lower left (0, 32) and frame 2 copy columns 64 to
    // 95 and rows 0 to 31.
    const int y0 = static_cast<int>(lowerLeft.y) - s.cellHeight;
    for (int y = 0; y < s.cellHeight; ++y)
        for (int x = 0; x < s.cellWidth; ++x) cell.Set(x, y, image.At(x0 + x, y0 + y));
    return cell;
}
}  // namespace

EffectsArt& EffectsArt::Get() {
    EffectsArt& art = g_art.get();
    if (!art.tried_) art.Load();
    return art;
}

void EffectsArt::Load() {
    // Set before anything can fail, so that a missing renderer or a bad index is not tried again
    // at every Get.
    tried_ = true;
    engine::Renderer* renderer = RendererOf();
    if (!renderer) return;
    try {
        index_ = std::make_unique<engine::SpriteSheetIndex>(
            engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json"));
    } catch (const std::exception& e) {
        // A missing or unreadable index costs only the art: it stays null, and the lookups then
        // find nothing.
        engine::Console::LogWarning(std::string("Effect art not loaded: ") + e.what());
        index_.reset();
    }
}

const engine::SheetInfo* EffectsArt::Sheet(const std::string& sheet) const {
    return index_ ? index_->FindSheet(sheet) : nullptr;
}

const engine::SheetCell* EffectsArt::Cell(const std::string& sheet, const std::string& cell) const {
    const engine::SheetInfo* s = Sheet(sheet);
    return s ? s->FindCell(cell) : nullptr;
}

std::shared_ptr<engine::Material> EffectsArt::Material(const std::string& sheet, bool additive) {
    const engine::SheetInfo* s = Sheet(sheet);
    engine::Renderer* renderer = RendererOf();
    if (!s || !renderer) return nullptr;
    // The two blends need different shaders, so each has its own entry: "fire" and "fire additive"
    // are separate materials over the same sheet.
    const std::string key = sheet + (additive ? " additive" : "");
    // Creates an empty entry on the first request, filled just below. Later callers share that
    // material, so a change to it shows on all their sprites; a tint belongs on the sprite.
    auto& m = materials_[key];
    if (!m) {
        m = std::make_shared<engine::Material>(
            additive ? engine::ShaderKind::Additive : engine::ShaderKind::UnlitTexture, key);
        m->SetMainTexture(&renderer->LoadTexture(index_->SheetPath(*s)));
    }
    return m;
}

engine::SpriteSM* EffectsArt::AddSprite(engine::GameObject& go, const std::string& sheet,
                                        const std::string& cell, float size, bool additive,
                                        engine::Color tint) {
    const engine::SheetInfo* s = Sheet(sheet);
    const engine::SheetCell* c = Cell(sheet, cell);
    // Tested before the component is added, so a failed lookup leaves the object untouched.
    if (!s || !c) return nullptr;
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    const engine::Vector2 px = s->cellSize();
    // Size is the width, and the height keeps the cell's proportions: a 32 by 16 cell at size 64
    // becomes 64 by 32. Zero or less means the cell's size in pixels, here 32 by 16.
    const float w = size > 0.0f ? size : px.x, h = size > 0.0f ? size * px.y / px.x : px.y;
    sprite.Setup(w, h, c->lowerLeftPixel, px, Material(sheet, additive));
    sprite.SetColor(tint);
    return &sprite;
}

void EffectsArt::Dress(engine::ParticleSet& set, const std::string& sheet, const std::string& cell,
                       bool additive) {
    const engine::SheetInfo* s = Sheet(sheet);
    const engine::SheetCell* c = Cell(sheet, cell);
    // An unknown sheet or cell leaves the particle set with the look it had.
    if (!s || !c) return;
    set.SetSharedMaterial(Material(sheet, additive));
    set.cellLowerLeft = c->lowerLeftPixel;
    set.cellSize = s->cellSize();
    set.sheetFrames = c->frames;
}

std::vector<engine::Texture*> EffectsArt::FrameTextures(const std::string& sheet,
                                                        const std::string& cell, int frames) {
    const std::string key = sheet + "/" + cell;
    auto it = frames_.find(key);
    if (it != frames_.end()) return it->second;
    // The list has the length asked for, whatever the strip holds: 6 frames asked of a strip of 4
    // fill entries 0 to 3 and leave 4 and 5 null.
    std::vector<engine::Texture*> out(static_cast<std::size_t>(frames), nullptr);
    const engine::SheetInfo* s = Sheet(sheet);
    const engine::SheetCell* c = Cell(sheet, cell);
    engine::Renderer* renderer = RendererOf();
    if (s && c && renderer) {
        const engine::Image image = engine::ReadPng(index_->SheetPath(*s));
        for (int f = 0; f < frames && f < c->frames; ++f)
            out[static_cast<std::size_t>(f)] = &renderer->CreateTexture(
                CutCell(image, *s, c->lowerLeftPixel, f), key + " " + std::to_string(f));
    }
    // Failures are stored as well, so a cell that is not there is not looked up again.
    frames_[key] = out;
    return out;
}

engine::Texture* EffectsArt::RowTexture(const std::string& sheet, const std::string& cell) {
    const std::string key = sheet + "/" + cell;
    // Looks for the entry itself and not for a texture, because a stored null means the cell was
    // tried and could not be made.
    if (auto it = rows_.find(key); it != rows_.end()) return it->second;
    engine::Texture* texture = nullptr;
    const engine::SheetInfo* s = Sheet(sheet);
    const engine::SheetCell* c = Cell(sheet, cell);
    engine::Renderer* renderer = RendererOf();
    if (s && c && renderer) {
        const engine::Image image = engine::ReadPng(index_->SheetPath(*s));
        // All frames side by side in one texture: 4 frames of 32 by 32 make a row of 128 by 32.
        const int w = s->cellWidth * c->frames, h = s->cellHeight;
        const int x0 = static_cast<int>(c->lowerLeftPixel.x);
        const int y0 = static_cast<int>(c->lowerLeftPixel.y) - h;
        engine::Image row(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) row.Set(x, y, image.At(x0 + x, y0 + y));
        texture = &renderer->CreateTexture(row, key, engine::FilterMode::Bilinear);
    }
    rows_[key] = texture;
    return texture;
}

// Repeat wrapping repeats a whole texture, so the cell's first frame is cut out into its own; on
// the shared sheet the neighbouring cells would show as well.
std::shared_ptr<engine::Material> EffectsArt::TiledMaterial(const std::string& sheet,
                                                            const std::string& cell,
                                                            bool additive) {
    const std::string key = sheet + "/" + cell + (additive ? " additive" : "");
    if (auto it = tiled_.find(key); it != tiled_.end()) return it->second;
    std::shared_ptr<engine::Material> material;
    const engine::SheetInfo* s = Sheet(sheet);
    const engine::SheetCell* c = Cell(sheet, cell);
    engine::Renderer* renderer = RendererOf();
    if (s && c && renderer) {
        const engine::Image image = engine::ReadPng(index_->SheetPath(*s));
        engine::Texture& texture =
            renderer->CreateTexture(CutCell(image, *s, c->lowerLeftPixel, 0), key,
                                    engine::FilterMode::Point, engine::TextureWrap::Repeat);
        material = std::make_shared<engine::Material>(
            additive ? engine::ShaderKind::Additive : engine::ShaderKind::UnlitTexture, key);
        material->SetMainTexture(&texture);
    }
    tiled_[key] = material;
    return material;
}

engine::SpriteSM* EffectsArt::AddTiledSprite(engine::GameObject& go, const std::string& sheet,
                                             const std::string& cell, float width, float height,
                                             bool additive, engine::Color tint) {
    const engine::SheetInfo* s = Sheet(sheet);
    std::shared_ptr<engine::Material> material = TiledMaterial(sheet, cell, additive);
    if (!s || !material) return nullptr;
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    // The texture is just one cell, so its lower-left pixel is at (0, cell height). The pixel size
    // equals the sprite's size, not the cell's, which makes the art repeat: 96 by 32 over a 32 by
    // 32 cell shows it three times across.
    sprite.Setup(width, height, {0.0f, static_cast<float>(s->cellHeight)}, {width, height},
                 material);
    sprite.SetColor(tint);
    return &sprite;
}
