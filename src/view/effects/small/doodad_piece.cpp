/*
 * Runs falling doodad chunks from creation to shattering. Creation leaves a piece inactive; once
 * it is activated, the first update applies the stored sprite values and rereads the position, and
 * Update then counts down the delay, integrates the fall and calls Death on contact. The shattered
 * flag lets a piece burst only once until EffectResurrect clears it for reuse. DoodadPieces builds
 * pieces from a template and the broken doodad's sprite.
 */
#include "effects/small/doodad_piece.hpp"

#include <algorithm>
#include <cmath>

#include "effects/effects_controller.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(DoodadPiece) {
    // A doodad shot to death shatters its own pieces where they hang.
    t.Method("Death", &DoodadPiece::Death);
}
KAVOX_REGISTER(DoodadPieceFirey) {}

using Effects::IPoolableEffectExtensions;

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
float DoodadPiece::Place(float v) {
    return std::nearbyint(v);  // the default rounding sends halves to the even neighbour
}

// Landing speed adds force only past a threshold that forceM raises, and by 200 at most. With base
// 80 and forceM 1, landing at -450 gives 80 + (150 - 50) = 180, anything slower than 150 stays at
// 80, and 750 or faster gives 280.
float DoodadPiece::ShatterForce(float baseForce_, float forceM_, float landingYI) {
    return baseForce_ + std::clamp(std::abs(landingYI) / 3.0f - 50.0f * forceM_, 0.0f, 200.0f);
}

// Only the material is applied here; the dimensions wait in fields until EffectFirstUpdate. Call
// it after EffectResurrect, which clears the sprite reference, and before the first update.
// Without a SpriteSM on the object nothing is stored.
void DoodadPiece::SetupSprite(std::shared_ptr<engine::Material> material, engine::Vector2 lowerLeft,
                              engine::Vector2 pixelD, engine::Vector3 offset, float width,
                              float height) {
    engine::SpriteSM* s = GetComponent<engine::SpriteSM>();
    if (!s) return;
    sprite = s;
    mustSetSpriteValues = true;
    if (material) s->SetSharedMaterial(std::move(material));
    spritePixelDimensions = pixelD;
    spriteOffset = offset;
    spriteLowerLeft = lowerLeft;
    spriteWidth = width;
    spriteHeight = height;
}

// Runs both for a new piece and for a reused one, and leaves it switched off, so whoever creates
// the piece must activate it. The delay is copied to _curDelay so that a reused piece hangs for
// the full time again.
void DoodadPiece::Creation() {
    gameObject().SetActive(false);
    x = transform().position().x;
    y = transform().position().y;
    _curDelay = delay;
    halfHeight = size * 0.5f;
}

void DoodadPiece::EffectResurrect() {
    groundHeight = 0.0f;
    sprite = nullptr;
    shattered = false;
    yI = 0.0f;
    Creation();
}

void DoodadPiece::EffectFirstUpdate() {
    // Start and Update both lead here, so the flag keeps the setup to one run.
    if (DoneFirstUpdate()) return;
    SetDoneFirstUpdate(true);
    groundLayer = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    if (mustSetSpriteValues)
        if (engine::SpriteSM* s = sprite.get()) {
            s->SetPixelDimensions(spritePixelDimensions.x, spritePixelDimensions.y);
            s->SetLowerLeftPixel(spriteLowerLeft.x, spriteLowerLeft.y);
            s->SetOffset(spriteOffset);
            s->SetSize(spriteWidth, spriteHeight);
        }
    // The piece may have been moved since Creation read its position, so the fall starts from
    // where it is now.
    x = transform().position().x;
    y = transform().position().y;
}

void DoodadPiece::EffectDie() {
    // A doodad's own piece (no pool) is hidden, not destroyed.
    if (!IPoolableEffectExtensions::ReturnToPool(*this)) gameObject().SetActive(false);
}

void DoodadPiece::PlaceAt(float shake) {
    transform().SetPosition({Place(x + shake), Place(y), 0.0f});
}

// Shortens this frame's step so that the piece's bottom edge rests on the ground, and returns true
// when it did. With y = 20, halfHeight 1.5 and dy = -5 the bottom would reach 13.5; ground at 16
// changes dy to 16 - 18.5 = -2.5. The ray starts 4 units above the centre so that ground slightly
// above it is still found. Without a collision service there is no ground, and dy is left alone.
bool DoodadPiece::ClampToGround(float& dy) {
    if (!gameObject().engine().FindService<MapCollision>()) return false;
    const auto hit = Map::Collision().Raycast({x, y + 4.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, size + 7.0f,
                                              groundLayer);
    if (!hit || hit->point.y <= y + dy - halfHeight) return false;
    dy = hit->point.y - (y - halfHeight);
    return true;
}

void DoodadPiece::Update() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    if (!DoneFirstUpdate()) EffectFirstUpdate();
    if (shattered) return;
    // A long frame counts as at most 0.0334 seconds, which limits how far one step can carry the
    // piece.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (_curDelay > 0.0f) {
        _curDelay -= t;
        // The shake moves only the drawn position by up to one unit; x itself is untouched, so the
        // piece drops from its true place.
        PlaceAt(std::sin(60.0f * static_cast<float>(engine::Time::time())));
        return;
    }
    if (gameObject().engine().FindService<MapCollision>())
        if (const auto probe =
                Map::Collision().Raycast(transform().position(), {0, -1, 0}, 24.0f, groundLayer))
            groundHeight = probe->point.y;
    yI += -900.0f * t;
    float dy = yI * t;
    if (ClampToGround(dy)) {
        y += dy;
        Death();
        PlaceAt(0.0f);
        return;
    }
    // Units are tested at the bottom edge after this frame's step. The upward push is half the
    // falling speed: yI = -300 passes 150. A hit ends the fall just as the ground does.
    if (damageMooks && MapUnitHits::HitLivingUnits(this, 10, 3, DamageType::Stun, size, x + offsetX,
                                                   y + offsetY + dy - halfHeight, 0.0f, -yI * 0.5f,
                                                   false, true, true, false)) {
        if (flickPuff) EffectsController::CreateEffect(flickPuff.get(), x + offsetX, y + offsetY);
        // The step is added before Death, because Shatter throws its shrapnel from x and y.
        y += dy;
        Death();
        PlaceAt(0.0f);
        return;
    }
    y += dy;
    PlaceAt(0.0f);
}

// Uses yI as it stands at the moment of contact, so the force reflects the landing speed. A piece
// shattered while still hanging has yI = 0 and bursts at the base force when forceM is not
// negative.
void DoodadPiece::Shatter() {
    const float force = ShatterForce(baseForce, forceM, yI);
    lastShatterForce = force;
    for (const auto& s : shrapnels)
        if (s)
            EffectsController::CreateShrapnel(s.get(), x + offsetX, y + offsetY, size, force, 7.0f,
                                              0.0f, force * 0.7f);
    if (SoundHolder* holder = soundHolder.get())
        if (Sound* sound = Sound::GetInstance())
            sound->PlaySoundEffectAt(holder->deathSounds, 0.4f, transform().position(), 1.0f, true);
}

void DoodadPiece::Death() {
    if (shattered) return;
    // Set before the burst, so a Death call arriving during it does nothing.
    shattered = true;
    Shatter();
    EffectDie();
}

void DoodadPieces::BurnGroundOnce(float range, float x, float y, int layers) {
    MapController::BurnGroundEverywhere(range, x, y, layers);
}

// Repeats the base steps instead of calling DoodadPiece::Death, which would retire the piece
// before the burning is done. EffectDie has to stay last.
void DoodadPieceFirey::Death() {
    if (shattered) return;
    shattered = true;
    Shatter();
    DoodadPieces::BurnGroundOnce(24.0f, x, y, Map::State().groundLayer);
    MapUnitHits::HitLivingUnits(nullptr, 15, 3, DamageType::Fire, 12.0f, x, y, 0.0f, 50.0f, true,
                                false, true, false);
    EffectDie();
}

DoodadPiece* DoodadPieces::CreateDoodadGib(const engine::SpriteSM& base, DoodadPiece* original,
                                           std::shared_ptr<engine::Material> material, float x,
                                           float y) {
    if (!original) return nullptr;
    DoodadPiece* piece = EffectsController::InstantiateEffect(original, {x, y, 0.0f}, {});
    if (!piece) return nullptr;
    piece->SetupSprite(std::move(material), base.lowerLeftPixel(), base.pixelDimensions(),
                       base.offset(), base.width(), base.height());
    // Creation switched the piece off; it goes live only now, with its sprite values stored for
    // the first update.
    piece->gameObject().SetActive(true);
    return piece;
}

// The velocity does not move the piece, which always starts at rest; xI and yI only reach the
// units hit by a small molotov.
DoodadPiece* DoodadPieces::CreateDoodadGib(const engine::SpriteSM& base, DoodadGibsType gibType,
                                           std::shared_ptr<engine::Material> material, float x,
                                           float y, float xI, float yI) {
    EffectsController* c = EffectsController::instance();
    if (!c) return nullptr;
    // The blank template serves the types not listed below, small molotov included. A listed type
    // whose own template is missing yields null rather than falling back to the blank one.
    engine::GameObject* pick = c->blankDoodadGibPrefab.get();
    if (gibType == DoodadGibsType::Filecabinet) pick = c->fileCabinetGibPrefab.get();
    if (gibType == DoodadGibsType::Metal) pick = c->metalDoodadGibPrefab.get();
    if (gibType == DoodadGibsType::Wood) pick = c->woodDoodadGibPiece.get();
    DoodadPiece* original = pick ? pick->GetComponent<DoodadPiece>() : nullptr;
    DoodadPiece* piece = CreateDoodadGib(base, original, std::move(material), x, y);
    if (piece && gibType == DoodadGibsType::SmallMolotov) {
        BurnGroundOnce(32.0f, x, y, EffectsController::groundLayer());
        MapUnitHits::HitLivingUnits(nullptr, 15, 3, DamageType::Fire, 12.0f, x, y, xI, yI, true,
                                    false, true, false);
    }
    return piece;
}
