#pragma once
// A breakable chunk of a level object (a cabinet's drawer, a crate's lid, a
// metal sheet, a burning bottle, or a whole copy of a broken doodad's sprite):
// it hangs shaking for a moment, drops under gravity, stuns a unit it lands on
// when set to, and shatters on the ground into shrapnel with a breaking sound.
// A fiery piece also sets the ground alight (the host's decision, sent once to
// every peer) and burns the units next to it.

#include <memory>
#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "objects/doodad_gibs_type.hpp"

namespace engine {
class Material;
class SpriteSM;
}  // namespace engine
class Shrapnel;
class FlickerFader;
class SoundHolder;

class DoodadPiece : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(DoodadPiece, engine::Behaviour)

  public:
    int groundLayer = 0;
    float groundHeight = 0.0f;
    std::vector<engine::Ref<Shrapnel>> shrapnels;
    engine::Ref<FlickerFader> flickPuff;
    int shrapnelCount = 15;
    float size = 3.0f;
    float halfHeight = 2.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float x = 0.0f, y = 0.0f;
    float yI = 0.0f;
    bool damageMooks = false;
    engine::Ref<SoundHolder> soundHolder;
    float baseForce = 80.0f;
    float forceM = 1.0f;
    float delay = 0.0f;
    engine::Vector2 spriteLowerLeft, spritePixelDimensions;
    engine::Vector3 spriteOffset;
    bool mustSetSpriteValues = false;
    engine::Ref<engine::SpriteSM> sprite;
    float spriteWidth = 0.0f, spriteHeight = 0.0f;
    float _curDelay = 0.0f;
    // The force of the last shatter (what its burst flew at).
    float lastShatterForce = 0.0f;
    bool shattered = false;

    void SetupSprite(std::shared_ptr<engine::Material> material, engine::Vector2 lowerLeft,
                     engine::Vector2 pixelD, engine::Vector3 offset, float width, float height);
    // Shatters the piece where it is.
    virtual void Death();
    // The burst's force for a piece landing at `landingYI`.
    static float ShatterForce(float baseForce, float forceM, float landingYI);
    // Whole units, halves to the even neighbour: where a piece is drawn.
    static float Place(float v);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override;
    void Awake() override { Creation(); }
    void Start() override { EffectFirstUpdate(); }
    void Update() override;

  protected:
    void Creation();
    void Shatter();
    void PlaceAt(float shake);
    bool ClampToGround(float& dy);
};

class DoodadPieceFirey : public DoodadPiece {
    KAVOX_COMPONENT(DoodadPieceFirey, DoodadPiece)

  public:
    void Death() override;
};

struct DoodadPieces {
    // A pooled piece showing the whole sprite of a broken doodad, from the
    // template its gib type picks; a small molotov also burns the ground and
    // the units about (x, y) at once. Null without a controller or template.
    static DoodadPiece* CreateDoodadGib(const engine::SpriteSM& base, DoodadGibsType gibType,
                                        std::shared_ptr<engine::Material> material, float x,
                                        float y, float xI, float yI);
    static DoodadPiece* CreateDoodadGib(const engine::SpriteSM& base, DoodadPiece* original,
                                        std::shared_ptr<engine::Material> material, float x,
                                        float y);
    // The ground's burn on the host's word (MapController::BurnGroundEverywhere):
    // each peer runs its own copy of a piece, so words from all would burn once
    // per peer.
    static void BurnGroundOnce(float range, float x, float y, int layers);
};
