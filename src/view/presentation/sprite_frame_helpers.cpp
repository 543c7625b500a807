/*
 * Chooses the part of a texture a sprite shows by moving its lower left pixel. The wrapper
 * remembers a frame and a row and applies both at each change, once Awake has found the sprite.
 * The decoration behaviours shift their sprite a single time, by map column or by a random draw,
 * or copy one sprite's state to another every frame.
 */
#include "presentation/sprite_frame_helpers.hpp"

#include <algorithm>
#include <cmath>

#include "core/extensions/extensions.hpp"
#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"

KAVOX_REGISTER(SimpleSpriteWrapper) {}
KAVOX_REGISTER(SetLowerLeftBasedOnCollumn) {}
KAVOX_REGISTER(RandomLowerLeftPixel) {}
KAVOX_REGISTER(ReplicateSprite) {}
KAVOX_REGISTER(OffsetSprite) {}
KAVOX_REGISTER(OffsetBasedOnCollumn) {}
KAVOX_REGISTER(SetTextMeshColor) {}

// ---- the wrapper ----

void SimpleSpriteWrapper::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
}

void SimpleSpriteWrapper::Show() {
    // Row 0 lies at one sprite height, not at 0: with 32 by 32 sprites, frame 3 in row 1 gives
    // (96, 64).
    if (sprite)
        sprite->SetLowerLeftPixel(static_cast<float>(_frame * spritePixelWidth),
                                  static_cast<float>(spritePixelHeight + _row * spritePixelHeight));
}

void SimpleSpriteWrapper::SetFrame(int v) {
    _frame = v;
    Show();
}

void SimpleSpriteWrapper::SetRow(int v) {
    _row = v;
    Show();
}

void SimpleSpriteWrapper::SetSpriteFrame(int collumn, int row) {
    _frame = collumn;
    _row = row;
    Show();
}

bool SimpleSpriteWrapper::RunFrameCounter(float t, float rate) {
    frameCounter += t;
    // A call reports one step at most and carries the rest over: 0.25 at a rate of 0.1 returns
    // true and leaves 0.15 for the next call.
    if (frameCounter <= rate) return false;
    frameCounter -= rate;
    return true;
}

void SimpleSpriteWrapper::SetOffset(float x, float y, float z) {
    if (sprite) sprite->SetOffset({x, y, z});
}

void SimpleSpriteWrapper::RecalcTexture() {
    if (!sprite) return;
    sprite->SetSize(sprite->width(), sprite->height());
    sprite->SetLowerLeftPixel(sprite->lowerLeftPixel());
}

// ---- decoration ----

void SetLowerLeftBasedOnCollumn::Start() {
    auto* s = GetComponent<engine::SpriteSM>();
    // A tiling of 0 would divide by zero in the remainder below. With a tiling of 3, column 7
    // moves the sprite 16 pixels.
    if (!s || collumnsTiling == 0) return;
    const int column = Map::GetCollumn(transform().position().x);
    const engine::Vector2 p = s->lowerLeftPixel();
    s->SetLowerLeftPixel(p.x + static_cast<float>((column % collumnsTiling) * 16), p.y);
}

void RandomLowerLeftPixel::Start() {
    auto* s = GetComponent<engine::SpriteSM>();
    if (!s || uVCollumns <= 0) return;
    // The cap holds the result to the last column even if the draw returns its upper bound.
    const int a = std::min(NonDeterministicRandom::Range(0, uVCollumns), uVCollumns - 1);
    s->SetLowerLeftPixel(std::trunc(static_cast<float>(a) * s->pixelDimensions().x),
                         std::trunc(s->lowerLeftPixel().y));
}

void ReplicateSprite::LateUpdate() {
    if (!original || !clone) return;
    clone->SetEnabled(original->enabled() && !hide);
    clone->SetLowerLeftPixel(original->lowerLeftPixel());
    clone->SetPixelDimensions(original->pixelDimensions());
}

void OffsetSprite::Update() {
    if (!onFirstFrame) return;
    // Cleared before the checks, so a sprite or block missing now is not looked for again.
    onFirstFrame = false;
    auto* s = GetComponent<engine::SpriteSM>();
    if (!s || RandomRowOffset <= 0) return;
    int a = 0;
    if (modulateColumns) {
        engine::Transform* parent = transform().parent();
        const Block* block = parent ? parent->GetComponent<Block>() : nullptr;
        if (!block) return;  // nothing to read the column from: no offset
        // Column 7 with a frequency of 4 shifts by 3 sprite widths; a frequency of 0 uses the
        // column itself.
        a = modulationFrequency != 0 ? block->collumn % modulationFrequency : block->collumn;
    } else {
        a = std::min(NonDeterministicRandom::Range(0, RandomRowOffset), RandomRowOffset - 1);
    }
    Extensions::OffsetLowerLeftPixel(*s, static_cast<float>(a) * s->width(), 0.0f);
}
