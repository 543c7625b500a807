/*
 * Turns the fluid's published picture into sprites. Each LateUpdate compares the picture with the
 * last one shown, creates a tile the first time a cell has water, and passes changed cells to
 * Water::Draw. Draw picks which of the tile's quads to show and cuts them to height. The picture,
 * tiles_ and shown_ share one row-by-row index, so they must keep the same size. A single looping
 * sound source is moved to a pouring cell and runs while there is one.
 */
#include "effects/water/water_looks.hpp"

#include <algorithm>

#include "core/assets/generated_sounds.hpp"
#include "effects/content/effects_art.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "fluid/fluid_controller.hpp"

KAVOX_REGISTER(Water) {}
KAVOX_REGISTER(WaterLooks) {}

namespace {

constexpr const char* kSheet = "water";

engine::SpriteSM* Quad(engine::GameObject& parent, const char* name, const char* cell, float z) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition({0.0f, 0.0f, z});
    engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(go, kSheet, cell, 16.0f);
    // When the art gives no sprite, a bare component takes its place, so Draw can use the quads
    // without null checks.
    if (sprite == nullptr) sprite = &go.AddComponent<engine::SpriteSM>();
    sprite->SetEnabled(false);
    return sprite;
}

// Cuts a quad to `H` units: its cell's pixels from `pixelY` up, moved by `yOffset`.
void Size(engine::SpriteSM& quad, float H, float pixelY, float yOffset) {
    // Size and pixel height are both H, so a lower level crops the picture instead of squashing
    // it.
    quad.SetSize(quad.width(), H);
    quad.SetPixelDimensions(quad.pixelDimensions().x, H);
    quad.SetLowerLeftPixel(quad.lowerLeftPixel().x, pixelY);
    const engine::Vector3 o = quad.offset();
    quad.SetOffset({o.x, yOffset, o.z});
}

}  // namespace

void Water::Build() {
    fallingWater = Quad(gameObject(), "Falling Water", "falling", -0.1f);
    stillWater = Quad(gameObject(), "Still Water", "still", 0.0f);
    waterSurface = Quad(gameObject(), "Water Surface", "surface", -0.2f);
    normalMap = Quad(gameObject(), "Water Overlay", "overlay", -0.3f);
}

void Water::HideAll() {
    for (engine::SpriteSM* q : {fallingWater, stillWater, waterSurface, normalMap})
        if (q) q->SetEnabled(false);
}

void Water::SetSpriteHeight(engine::SpriteSM& quad, float h) {
    const float H = 16.0f * h;
    // At h 0.25 the quad is 4 units high and its centre moves down by 6, so it spans -8 to -4 in
    // the cell.
    Size(quad, H, 16.0f, -(16.0f - H) / 2.0f);
}

void Water::SetSpriteFalling(engine::SpriteSM& quad, float h) {
    const float H = 16.0f * h;
    // At h 0.25 the 4-unit quad moves up by 6 and spans 4 to 8.
    Size(quad, H, H, (16.0f - H) / 2.0f);
}

void Water::SetSpriteBottom(engine::SpriteSM& quad, float height) {
    // For a standing level of 0.25 this gives 12 units moved up by 2, spanning -4 to 8.
    const float H = 16.0f * (1.0f - height);
    Size(quad, H, H, (16.0f - H) / 2.0f);
}

void Water::Draw(bool still, bool surface, bool falling, bool offsetFalling, float stillHeight,
                 float fallingHeight) {
    // Draw only switches quads on, so those from the last picture have to be hidden first.
    HideAll();
    if (still) {
        stillWater->SetEnabled(true);
        SetSpriteHeight(*stillWater, stillHeight);
    }
    // An offset pour hangs from the top at its full height. Over standing water it is cut to the
    // room left: a still height of 0.7 limits a pour of 0.5 to 0.3. A pour alone stands on the
    // cell's bottom.
    if (falling) {
        if (offsetFalling)
            SetSpriteFalling(*fallingWater, fallingHeight);
        else if (still)
            // The pour never covers the standing water.
            SetSpriteFalling(*fallingWater, std::min(fallingHeight, 1.0f - stillHeight));
        else
            SetSpriteHeight(*fallingWater, fallingHeight);
        fallingWater->SetEnabled(true);
    }
    // The overlay follows the standing water when there is some, and otherwise the pour.
    if (still) {
        normalMap->SetEnabled(true);
        SetSpriteHeight(*normalMap, stillHeight);
    } else if (falling) {
        normalMap->SetEnabled(true);
        SetSpriteHeight(*normalMap, fallingHeight);
    }
    if (surface) {
        waterSurface->SetEnabled(true);
        // Puts the line at the top of the standing water: a height of 0.25 gives -4.
        waterSurface->transform().SetLocalPosition({0.0f, 16.0f * stillHeight - 8.0f, -0.2f});
    }
}

void WaterLooks::AddToLevel(engine::GameObject& root) {
    auto& go = engine::GameObject::Create("Water Looks");
    go.transform().SetParent(&root.transform(), false);
    go.AddComponent<WaterLooks>();
}

void WaterLooks::Awake() {
    auto& sound = engine::GameObject::Create("Water Pour");
    sound.transform().SetParent(&transform(), false);
    auto& source = sound.AddComponent<engine::AudioSource>();
    source.SetClip(generated_sounds::Clip("water_pour"));
    source.SetLoop(true);
    source.SetVolume(0.25f);
    pour_ = &source;
}

bool WaterLooks::PourHeard() const {
    return pour_ && pour_->isPlaying();
}

int WaterLooks::Tiles() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                          [](const auto& t) { return t.get() != nullptr; }));
}

Water* WaterLooks::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return tiles_[static_cast<std::size_t>(y) * width_ + x].get();
}

void WaterLooks::LateUpdate() {
    // Reset before the early returns, so Drawn reports 0 on a frame without a usable picture.
    count_ = 0;
    FluidController* fluid = FluidController::InstanceIfAny();
    if (fluid == nullptr || !fluid->myJob) return;
    const auto picture = fluid->myJob->Published();
    const int w = fluid->myJob->Width(), h = fluid->myJob->Height();
    if (picture->size() != static_cast<std::size_t>(w) * h) return;
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        tiles_.assign(picture->size(), {});
        shown_.assign(picture->size(), DrawInfo{});
    }
    bool pouring = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const DrawInfo& d = (*picture)[i];
            // This test comes before the unchanged-cell skip, because a steady pour leaves its
            // cell's picture the same. The sound goes to the first pouring cell in row order.
            if (d.falling && !pouring) {
                pouring = true;
                if (pour_) pour_->transform().SetPosition({16.0f * x, 16.0f * y, 0.0f});
            }
            if (d == shown_[i]) continue;
            shown_[i] = d;
            ++count_;
            // A dry cell gets no tile, but one that dries out keeps its tile and is drawn with
            // everything off.
            if (!tiles_[i] && (d.still || d.surface || d.falling)) {
                auto& go = engine::GameObject::Create("Water");
                go.transform().SetParent(&transform(), false);
                go.transform().SetPosition({16.0f * x, 16.0f * y, 0.0f});
                Water& tile = go.AddComponent<Water>();
                tile.Build();
                tiles_[i] = &tile;
            }
            if (Water* tile = tiles_[i].get())
                tile->Draw(d.still, d.surface, d.falling, d.offsetFalling, d.stillHeight,
                           d.fallingHeight);
        }
    // Play and Stop are called only on a change, so the loop is not restarted every frame.
    if (engine::AudioSource* source = pour_.get()) {
        if (pouring && !source->isPlaying())
            source->Play();
        else if (!pouring && source->isPlaying())
            source->Stop();
    }
}
