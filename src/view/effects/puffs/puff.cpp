/*
 * Plays a sprite sheet from an accumulating clock and gives the puff up when its frames run out.
 * Update calls the virtual Step, which waits out the delay, drifts the puff and turns the gathered
 * time into whole frames; LateUpdate then settles the rotation. Awake and EffectResurrect both go
 * through CreationSteps, which restores the sprite from values cached on its first run, so a
 * reused puff does not keep an earlier crop or tint.
 */
#include "effects/puffs/puff.hpp"

#include <cmath>

#include "map/map.hpp"
#include "presentation/lighting_camera.hpp"

KAVOX_REGISTER(Puff) {
    t.Method("Delay", &Puff::Delay);
}
KAVOX_REGISTER(PuffLaserBurn) {}

using Effects::IPoolableEffectExtensions;

// Moves by the old velocity first, then changes it. With dt 0.02 the velocity keeps 0.7 of itself
// without gravity and 0.96 with it, and a gravityM of 0.5 then takes 10 off y.
void DriftPuff(engine::Transform& transform, engine::Vector3& velocity, bool useGravity,
               float gravityM, float dt) {
    transform.SetPosition(transform.position() + velocity * dt);
    if (useGravity) {
        velocity *= 1.0f - 2.0f * dt;
        velocity.y -= 1000.0f * gravityM * dt;
    } else {
        velocity *= 1.0f - 15.0f * dt;
    }
}

void Puff::Awake() {
    CreationSteps();
}

void Puff::Start() {
    EffectFirstUpdate();
}

void Puff::CreationSteps() {
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) {
        if (!_originalSpriteValsCached) {
            _originalSpriteLowerLeft = sprite->lowerLeftPixel().y;
            _originalSpriteHeight = sprite->height();
            _originalSpriteDimY = sprite->pixelDimensions().y;
            _originalSpriteColor = sprite->color();
            _originalSpriteValsCached = true;
        } else {
            // Column 0 again, since the last life ended on a later cell; the two height calls undo
            // a crop.
            sprite->SetLowerLeftPixel(0.0f, _originalSpriteLowerLeft);
            sprite->SetPixelDimensions(sprite->pixelDimensions().x, _originalSpriteDimY);
            sprite->SetSize(sprite->width(), _originalSpriteHeight);
        }
    }
    spriteLowerPixel = static_cast<int>(_originalSpriteLowerLeft);
    if (sprite) {
        // The tint is halfway between white and the lighting colour.
        if (useLightingMultiplier && LightingCamera::GetLightingMultiplier() > 0.0f)
            sprite->SetColor((engine::Color::white() + LightingCamera::GetLightingColor()) * 0.5f);
        else
            sprite->SetColor(_originalSpriteColor);
    }
    numLoopsRemaining = numLoops;
}

void Puff::Delay(float d) {
    delay = d;
    SetRendererOn(false);
}

void Puff::SetColor(engine::Color c) {
    if (sprite) sprite->SetColor(c);
}

void Puff::SetRendererOn(bool on) {
    if (sprite) sprite->SetEnabled(on);
}

void Puff::ShowCell(float x, float y) {
    if (sprite) sprite->SetLowerLeftPixel(x, y);
}

void Puff::EffectResurrect() {
    frame = 0;
    delay = 0.0f;
    rotationSpeed = 0.0f;
    pixelsHeightLoss = 0;
    counter = 0.0f;
    numLoopsRemaining = numLoops;
    rowIndex = 1;
    velocity = {};
    SetRendererOn(true);
    CreationSteps();
}

// Applies the loss that CropBottom only stores. The crop must be asked for after EffectResurrect,
// which zeroes it, and before this runs. A loss of 8 turns a spriteLowerPixel of 32 into 24, and
// later cells are placed by that value.
void Puff::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    if (pixelsHeightLoss > 0 && sprite) {
        spriteLowerPixel -= pixelsHeightLoss;
        const auto loss = static_cast<float>(pixelsHeightLoss);
        sprite->SetLowerLeftPixel(sprite->lowerLeftPixel().x, sprite->lowerLeftPixel().y - loss);
        sprite->SetPixelDimensions(sprite->pixelDimensions().x, sprite->pixelDimensions().y - loss);
        sprite->SetSize(sprite->width(), sprite->height() - loss);
    }
}

void Puff::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void Puff::Update() {
    Step();
}

void Puff::Step() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    float dt = engine::Time::deltaTime();
    const float scale = engine::Time::timeScale();
    // Undoes the time scale: at scale 0.5 a dt of 0.01 becomes 0.02. The test avoids a division by
    // zero when time stands still.
    if (ignoreTimeScale && scale > 0.0f) dt = dt / scale;
    if (delay > 0.0f) {
        delay -= dt;
        // The frame that ends the delay only shows the puff; drift and animation begin on the
        // next.
        if (delay <= 0.0f) SetRendererOn(true);
        return;
    }
    DriftPuff(transform(), velocity, useGravity, gravityM, dt);
    counter += dt;
    // A counter of 0.15 at a rate of 0.0667 gives 2 steps and leaves about 0.017 for later.
    const int steps = counter > 0.0f ? static_cast<int>(counter / frameRate) : 0;
    bool ended = false;
    for (int i = 0; i < steps && !ended; ++i) {
        counter -= frameRate;
        frame += 1;
        // Drives the counter down, so this cell is held until pauseTime has been made up.
        if (frame == pauseFrame) counter -= pauseTime;
        if (frame < frames) {
            ShowCell(static_cast<float>(frame * spriteSize),
                     static_cast<float>(spriteLowerPixel * rowIndex));
        } else if (rows >= 2 && rowIndex < rows) {
            rowIndex += 1;
            frame = 0;
            ShowCell(0.0f, static_cast<float>(spriteLowerPixel * rowIndex));
        } else {
            EffectDie();
            ended = true;
            break;
        }
        // Rows count as one long strip: with 16 frames, frame 3 of row 2 is 19. The jump back
        // always lands in the first row.
        if (numLoopsRemaining > 0 && frame + frames * (rowIndex - 1) >= loopEndFrame) {
            rowIndex = 1;
            frame = loopStartFrame;
            numLoopsRemaining -= 1;
            ShowCell(static_cast<float>(loopStartFrame * spriteSize),
                     static_cast<float>(spriteLowerPixel));
        }
    }
    if (requiresGroundBelow) {
        const engine::Vector3 p = transform().position();
        if (!Map::IsBlockSolid(Map::GetCollumn(p.x), Map::GetRow(p.y) - 1)) EffectDie();
    }
}

void Puff::LateUpdate() {
    if (correctRotation) {
        // Sets the world rotation, which also cancels a turn inherited from a parent, and takes
        // precedence over the spin.
        if (transform().eulerAngles().z != 0.0f) transform().SetRotation(engine::Quaternion());
        return;
    }
    if (rotationSpeed != 0.0f) {
        engine::Vector3 e = transform().localEulerAngles();
        e.z += rotationSpeed * engine::Time::deltaTime();
        transform().SetLocalEulerAngles(e);
    }
}

void PuffLaserBurn::Step() {
    engine::GameObject* owner = attachedGameObject.get();
    bool hidden = owner == nullptr || !owner->activeSelf();
    if (!hidden) {
        auto* r = owner->GetComponent<engine::RenderComponent>();
        hidden = r == nullptr || !r->enabled();
    }
    // Added before the base step, so it counts this frame: a dt of 0.02 becomes 0.06 in all.
    if (hidden) counter += 2.0f * engine::Time::deltaTime();
    Puff::Step();
}
