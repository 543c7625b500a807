/*
 * Builds tufts of grass as four-corner meshes, scatters them along the map's open ground and lets
 * passing units bend them. Dress creates one field object with the tufts as its children and a
 * brusher that files them by map column. Each frame the brusher hands the speed of nearby units to
 * the tufts, which take it as the speed of their top edge; a damped spring then swings that edge
 * back and the corners are laid again. Everything meets in `windXI` and `topXOffset`: pushes write
 * the first, the spring updates both and the mesh reads the second.
 */
#include "presentation/backdrop/wavy_grass.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/backdrop/ground_row.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(WavyMesh) {}
KAVOX_REGISTER(InGameWavyGrass) {}
KAVOX_REGISTER(wavy_grass::GrassBrusher) {}

engine::Vector2 WavyMesh::TextureSize() const {
    const auto* r = GetComponent<engine::MeshRenderer>();
    const engine::Material* m = r ? r->sharedMaterial().get() : nullptr;
    const engine::Texture* tex = m ? m->mainTexture() : nullptr;
    if (!tex) return {0, 0};
    return {static_cast<float>(tex->width), static_cast<float>(tex->height)};
}

// Turns the cell from pixels counted down into coordinates counted up. On a 64 x 64 sheet, a 16 x
// 16 cell with its lower left at (16, 32) gives a minimum of (0.25, 0.5) and a maximum of (0.5,
// 0.75). Without a texture the previous values stay, which avoids dividing by zero.
void WavyMesh::CalculateUVs() {
    const engine::Vector2 size = TextureSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    uvMin = {lowerLeftPixel.x / size.x, 1.0f - lowerLeftPixel.y / size.y};
    uvMax = {(lowerLeftPixel.x + pixelDimensions.x) / size.x,
             1.0f - lowerLeftPixel.y / size.y + pixelDimensions.y / size.y};
}

void WavyMesh::CalcEdges() {
    topLeft = {-width / 2.0f, height};
    bottomRight = {width / 2.0f, 0.0f};
}

void WavyMesh::BuildMesh(float w, float h) {
    width = w;
    height = h;
    // Done ahead of the mesh check, so the edges match the size even while there is no mesh.
    CalcEdges();
    if (!mesh) return;
    // Added to corners 0 and 3 alone, which keeps the foot in place. At width 16 with a shift of 3
    // the top runs from -5 to 11 and the bottom from -8 to 8.
    const float s = topXOffset * windBlowM;
    mesh->vertices.resize(4);
    mesh->vertices[0] = {offset.x + topLeft.x + s, offset.y + topLeft.y, offset.z};
    mesh->vertices[1] = {offset.x + topLeft.x, offset.y + bottomRight.y, offset.z};
    mesh->vertices[2] = {offset.x + bottomRight.x, offset.y + bottomRight.y, offset.z};
    mesh->vertices[3] = {offset.x + bottomRight.x + s, offset.y + topLeft.y, offset.z};
}

void WavyMesh::SetColor(engine::Color c) {
    if (!mesh) return;
    mesh->colors.assign(4, engine::Color32::FromColor(c));
}

void WavyMesh::UpdateUVs() {
    if (!mesh) return;
    // The mesh's texture coordinates count down from the texture's top.
    auto down = [](engine::Vector2 uv) { return engine::Vector2{uv.x, 1.0f - uv.y}; };
    mesh->uv.resize(4);
    if (useWholeTexture) {
        mesh->uv[0] = down({0, 1});
        mesh->uv[1] = down({0, 0});
        mesh->uv[2] = down({1, 0});
        mesh->uv[3] = down({1, 1});
        return;
    }
    // In the 64 x 64 example above, the cell's top at 0.75 counted up becomes 0.25 counted down,
    // which is pixel row 16, one cell height above its lower edge at 32.
    mesh->uv[0] = down({uvMin.x, uvMax.y});
    mesh->uv[1] = down(uvMin);
    mesh->uv[2] = down({uvMax.x, uvMin.y});
    mesh->uv[3] = down(uvMax);
}

// The speed is updated first and the shift then uses the new speed; in this order the swing does
// not grow by itself at ordinary frame times. With a speed of 100, no shift and steps of 0.02, the
// shift becomes 2, then the speed drops to 96 and the shift reaches 3.92.
void WavyMesh::Spring(float t) {
    windXI += topXOffset * t * -100.0f;
    const bool wasNegative = topXOffset < 0.0f;
    topXOffset += windXI * t;
    // The damping acts only when the top passes upright, so a speed of 100 there goes on as 40 and
    // at the next crossing is cut again.
    if ((topXOffset < 0.0f) != wasNegative) {
        windXI *= 0.4f;
        // Ends the sway outright; otherwise it would go on in ever smaller swings.
        if (std::fabs(windXI) < 0.1f) {
            windXI = 0.0f;
            topXOffset = 0.0f;
        }
    }
}

void WavyMesh::Start() {
    Build();
}

void WavyMesh::Build() {
    // Both Start and the first Update may ask for the mesh, in either order, and the flag makes
    // the second request do nothing.
    if (built_) return;
    built_ = true;
    currentLowerLeftPixel = lowerLeftPixel;
    currentPixelDimensions = pixelDimensions;
    currentWidth = width;
    currentHeight = height;
    CalculateUVs();
    auto* r = GetComponent<engine::MeshRenderer>();
    if (!r) r = &gameObject().AddComponent<engine::MeshRenderer>();
    // A mesh the renderer already has is taken over, else a new one is made. Sharing the pointer
    // lets later changes to the corners show through the renderer.
    if (!mesh) {
        if (!r->mesh) r->mesh = std::make_shared<engine::Mesh>();
        mesh = r->mesh;
    }
    BuildMesh(width, height);
    // These indices refer to the four corners that BuildMesh has just laid.
    mesh->triangles.assign(kFaces.begin(), kFaces.end());
    SetColor(engine::Color::white());
    UpdateUVs();
}

void InGameWavyGrass::UpdateWindXI(float x, float /*y*/, float xI, float /*yI*/) {
    UpdateWindXIAt(transform().position().x, x, xI);
}

// At width 16 and a speed of 100 the reach is 8 + 10 = 18 units either side of the middle.
void InGameWavyGrass::UpdateWindXIAt(float at, float x, float xI) {
    // The reach grows with the push's speed whichever way it blows: a strong
    // push from the right (a negative speed) reaches as far as one from the
    // left.
    const float reach = width * 0.5f + std::fabs(xI) * 0.1f;
    const float centre = offset.x + at;
    if (x < centre - reach || x > centre + reach) return;
    // The speed is replaced, not added, so a unit lingering in the grass does not build it up.
    // With a sway of 120 a push of 100 is ignored, while one of -500 sets -350.
    if (std::fabs(xI) > std::fabs(windXI)) windXI = std::clamp(xI, -350.0f, 350.0f);
}

void InGameWavyGrass::UpdateWindXI(const Unit& unit) {
    UpdateWindXI(unit.x, unit.y, unit.xI, unit.yI);
}

void InGameWavyGrass::Update() {
    if (!built_) Build();
    // While swaying only the corners are laid again; the cell's texture coordinates stay as Build
    // left them.
    if (ApplyWave) {
        Spring(engine::Time::deltaTime());
        BuildMesh(width, height);
        return;
    }
    // Not swaying: the settings are applied again every frame, so a changed
    // cell shows at once.
    currentLowerLeftPixel = lowerLeftPixel;
    currentPixelDimensions = pixelDimensions;
    currentWidth = width;
    currentHeight = height;
    CalculateUVs();
    BuildMesh(width, height);
    UpdateUVs();
}

namespace wavy_grass {

namespace {

constexpr float kTuftWidth = 16.0f, kTuftHeight = 14.0f;

bool Grassy(LevelTheme theme) {
    return theme == LevelTheme::Jungle || theme == LevelTheme::Forest ||
           theme == LevelTheme::BurningJungle;
}

}  // namespace

// Adds nothing when no map is loaded or its theme has no grass.
void Dress(engine::GameObject& root) {
    const MapData* data = Map::GetMapData();
    if (!data || !Grassy(data->theme)) return;
    EffectsArt& art = EffectsArt::Get();
    const engine::SheetCell* cell =
        art.loaded() ? art.Cell("backdrop_decor", "grass_tuft") : nullptr;
    engine::GameObject& field = root.CreateChild("Wavy Grass");
    // The brusher looks for tufts among the children of its own object, so they have to be created
    // under this one.
    field.AddComponent<GrassBrusher>();
    // The tufts' places and heights come from a stream of their own, so the
    // other decorations draw what they drew without them.
    engine::SeededStream draws(4471);
    auto value = [&] { return static_cast<float>(draws.NextDouble()); };
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * value(); };
    const int w = Map::Width();
    // Tries columns 1, 4, 7 and so on. These lie 48 units apart, so even with the shift of up to 4
    // either way two tufts stay at least 40 apart.
    for (int c = 1; c < w; c += 3) {
        const int row = backdrop::GroundRow(c);
        if (row < 0) continue;
        // About two in three of the columns of open ground have a tuft.
        if (value() >= 0.66f) continue;
        engine::GameObject& go = field.CreateChild("Grass Tuft");
        // On the ground's top edge (cells are centred on 16 x their column and
        // row), a little in front of the blocks.
        go.transform().SetPosition({16.0f * c + range(-4.0f, 4.0f), 16.0f * row - 8.0f, -1.0f});
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        if (cell) renderer.SetSharedMaterial(art.Material("backdrop_decor", false));
        renderer.SetSortingOrder(2);
        auto& grass = go.AddComponent<InGameWavyGrass>();
        grass.width = kTuftWidth;
        // Between 11.2 and 16.1 units tall.
        grass.height = kTuftHeight * range(0.8f, 1.15f);
        if (cell) grass.lowerLeftPixel = cell->lowerLeftPixel;
        grass.pixelDimensions = {16, 16};
    }
}

void GrassBrusher::Update() {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    const engine::Vector3 here = transform().position();
    // Files the tufts on the first run and again when the field has moved. Tufts added in between
    // are not pushed until then.
    if (columns_.empty() || here != filedAt_) {
        // The tufts by their column, with their places.
        columns_.assign(static_cast<std::size_t>(std::max(Map::Width(), 1)), {});
        filedAt_ = here;
        for (engine::Transform* child : transform().children())
            if (auto* grass = child->gameObject().GetComponent<InGameWavyGrass>()) {
                const engine::Vector3 p = child->position();
                const int c =
                    std::clamp(Map::GetCollumn(p.x), 0, static_cast<int>(columns_.size()) - 1);
                columns_[static_cast<std::size_t>(c)].push_back(
                    {engine::Ref<InGameWavyGrass>(grass), p.x, p.y});
            }
    }
    const int last = static_cast<int>(columns_.size()) - 1;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        const Unit* u = units[i].get();
        if (!u || u->health <= 0 || !(u->IsHero() || u->IsMook())) continue;
        // A push reaches at most 8 + 35 units: the tufts of three columns
        // either side.
        const int c = Map::GetCollumn(u->x);
        // The range is cut to the filed columns; for a unit far outside the map it comes out empty
        // and the loop does not run.
        for (int k = std::max(c - 3, 0); k <= std::min(c + 3, last); ++k)
            for (const Tuft& tuft : columns_[static_cast<std::size_t>(k)]) {
                // Only a unit standing in the tuft, not one passing above.
                if (u->y < tuft.footY - 4.0f) continue;
                InGameWavyGrass* grass = tuft.grass.get();
                // Together with the check above, a tuft with its foot at 72 and a height of 14 is
                // pushed by units whose y lies from 68 to 86.
                if (!grass || u->y > tuft.footY + grass->height) continue;
                grass->UpdateWindXIAt(tuft.x, u->x, u->xI);
            }
    }
}

}  // namespace wavy_grass
