#pragma once
// Grass drawn as a four-corner mesh of its own whose top edge slides sideways:
// a push sets the speed of the top, a spring pulls it back (10 radians a
// second) and each swing through upright keeps 40 % of the speed, until less
// than 0.1 would be left. The bottom edge never moves.
//
// `WavyMesh` builds and maps the quad; `InGameWavyGrass` is the level's grass
// built on it, swaying while the game runs. Tufts of it line the open ground
// of the jungle's and the forest's levels (`wavy_grass::Dress`), and the heroes
// and soldiers walking through them push them. The sway is each peer's own look.

#include <array>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/mesh.hpp"

class Unit;

class WavyMesh : public engine::Behaviour {
    KAVOX_COMPONENT(WavyMesh, engine::Behaviour)

  public:
    engine::Vector3 offset{0, 0, 0};
    std::shared_ptr<engine::Mesh> mesh;
    // Before the offset and the sway: (-width/2, height) and (width/2, 0).
    engine::Vector2 topLeft{0, 0}, bottomRight{0, 0};
    float windBlowM = 1.0f;
    float width = 0.2f, height = 0.2f;
    float topXOffset = 0.0f;
    // The top's sideways speed, units a second.
    float windXI = 0.0f;
    bool useWholeTexture = false;
    // The cell shown, in sheet pixels (y counted down from the sheet's top).
    engine::Vector2 lowerLeftPixel{0, 0}, pixelDimensions{16, 16};
    engine::Vector2 currentLowerLeftPixel{0, 0}, currentPixelDimensions{0, 0};
    float currentWidth = 0.0f, currentHeight = 0.0f;
    // The cell's corners as texture coordinates counted up from the texture's
    // bottom edge.
    engine::Vector2 uvMax{0, 0}, uvMin{0, 0};

    // Corner order: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
    static constexpr std::array<int, 6> kFaces{0, 3, 1, 3, 2, 1};

    void CalculateUVs();
    // Sets the size and lays the corners with the current top shift.
    void BuildMesh(float w, float h);
    void SetColor(engine::Color c);
    void UpdateUVs();
    void CalcEdges();
    // One step of the spring.
    void Spring(float t);

    // Makes the mesh (once) with the cell and size set: when it starts, or
    // at once when asked.
    void Build();
    void Start() override;

  protected:
    // The pixel size of the renderer's texture; (0, 0) without one.
    engine::Vector2 TextureSize() const;
    bool built_ = false;
};

class InGameWavyGrass : public WavyMesh {
    KAVOX_COMPONENT(InGameWavyGrass, WavyMesh)

  public:
    bool ApplyWave = true;

    // A push at (x, y) with speed (xI, yI): taken when x lies within half the
    // width plus a tenth of the speed of the grass's middle and the push is
    // stronger than the sway; at most 350 either way. Only x and xI count.
    void UpdateWindXI(float x, float y, float xI, float yI);
    void UpdateWindXI(const Unit& unit);
    // The same push on a tuft whose place on the x axis is known to be `at`.
    void UpdateWindXIAt(float at, float x, float xI);

    void Update() override;
};

namespace wavy_grass {
// Tufts along the open ground of the loaded map (the jungle's and the forest's
// levels), each on a column of ground with open air above it, under `root`.
void Dress(engine::GameObject& root);
// Every frame the living heroes and soldiers standing in a tuft push it.
class GrassBrusher : public engine::Behaviour {
    KAVOX_COMPONENT(GrassBrusher, engine::Behaviour)

  public:
    void Update() override;

  private:
    // A tuft with its place as filed: tufts are placed once and never move,
    // so each unit's look reads the kept place (filed again should the field
    // itself be moved).
    struct Tuft {
        engine::Ref<InGameWavyGrass> grass;
        float x = 0.0f, footY = 0.0f;
    };
    std::vector<std::vector<Tuft>> columns_;
    engine::Vector3 filedAt_;
};
}  // namespace wavy_grass
