#include "engine/render/sprite_sm.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/object/plain_transform.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/time.hpp"

namespace engine {

KAVOX_REGISTER(SpriteSM) {
    t.Property("offset", &SpriteSM::offset, &SpriteSM::SetOffset);
    t.Property("color", &SpriteSM::color, &SpriteSM::SetColor);
}

KAVOX_REGISTER(SpriteAnimator) {
    t.Method("Play", static_cast<void (SpriteAnimator::*)()>(&SpriteAnimator::Play));
    t.Method("Stop", &SpriteAnimator::Stop);
}

Vector2 AnchorPoint(SpriteAnchor anchor, float w, float h) {
    const int i = static_cast<int>(anchor);
    const int column = i % 3;  // left, centre, right
    const int row = i / 3;     // upper, middle, lower
    return {w * 0.5f * column, h * (1.0f - 0.5f * row)};
}

void SpriteSM::Setup(float width, float height, Vector2 lowerLeftPixel, Vector2 pixelDimensions,
                     std::shared_ptr<Material> material) {
    width_ = width;
    height_ = height;
    lowerLeftPixel_ = lowerLeftPixel;
    pixelDimensions_ = pixelDimensions;
    if (material) SetSharedMaterial(std::move(material));
    BoxChanged();
}

void SpriteSM::StepCell(int columns, int rows) {
    lowerLeftPixel_.x += pixelDimensions_.x * static_cast<float>(columns);
    lowerLeftPixel_.y += pixelDimensions_.y * static_cast<float>(rows);
}

namespace {

// The four corners go up the chain of parents together, each by the same sums
// a point's own trip through `Transform::TransformPoint` takes, so the numbers
// are the same and each transform is read once. While the transforms only move
// the quad, its left corners share their x, its right corners theirs and all
// four their z, so each shared number is summed once for the corners that
// share it. `moved` says whether every transform up the chain only moves it
// (so it is mirrored neither way).
std::array<Vector3, 4> CornersOf(const SpriteSM& sprite, bool& moved) {
    const float w = sprite.width(), h = sprite.height();
    const Vector3 offset = sprite.offset();
    Vector2 a = AnchorPoint(sprite.anchor(), w, h);
    float x0 = -a.x + offset.x, y0 = -a.y + offset.y;
    float x1 = x0 + w, y1 = y0 + h;
    const float k = sprite.skewY();
    float left = x0, right = x1, z = offset.z;
    float ys[4] = {y0 - k, y0 + k, y1 + k, y1 - k};
    const Transform* t = &sprite.transform();
    for (; t; t = t->parent()) {
        if (!IsPlainTransform(t->localRotation(), t->localScale())) break;
        const Vector3 position = t->localPosition();
        left += position.x;
        right += position.x;
        z += position.z;
        for (float& y : ys) y += position.y;
    }
    moved = t == nullptr;
    std::array<Vector3, 4> c{Vector3{left, ys[0], z}, Vector3{right, ys[1], z},
                             Vector3{right, ys[2], z}, Vector3{left, ys[3], z}};
    for (; t; t = t->parent()) {
        const Vector3 position = t->localPosition();
        const Quaternion rotation = t->localRotation();
        const Vector3 scale = t->localScale();
        if (IsPlainTransform(rotation, scale)) {
            for (Vector3& p : c) p = p + position;
        } else {
            for (Vector3& p : c) p = rotation * Vector3::Scale(p, scale) + position;
        }
    }
    return c;
}

}  // namespace

std::array<Vector3, 4> SpriteSM::WorldCorners() const {
    bool moved = false;
    return CornersOf(*this, moved);
}

Rect SpriteSM::UpdateWorldBox() {
    bool moved = false;
    corners_ = CornersOf(*this, moved);
    if (moved) {
        mirroredX_ = mirroredY_ = false;
    } else {
        const Vector3 s = transform().lossyScale();
        mirroredX_ = s.x < 0.0f;
        mirroredY_ = s.y < 0.0f;
    }
    float x0 = corners_[0].x, x1 = x0, y0 = corners_[0].y, y1 = y0;
    for (const Vector3& c : corners_) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Only the renderer collects, after it has worked out the boxes of whatever
// moved or changed, so the kept corners are this frame's.
void SpriteSM::Collect(DrawList& list) {
    const Material* m = drawMaterial();
    const Texture* tex = m ? m->mainTexture() : nullptr;
    float u0 = 0.0f, u1 = 1.0f, v0 = 1.0f, v1 = 0.0f;  // v0: the quad's bottom edge
    if (tex && tex->width > 0 && tex->height > 0) {
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        u0 = lowerLeftPixel_.x / tw;
        u1 = (lowerLeftPixel_.x + pixelDimensions_.x) / tw;
        v0 = lowerLeftPixel_.y / th;
        v1 = (lowerLeftPixel_.y - pixelDimensions_.y) / th;
    }
    if (flipX_) std::swap(u0, u1);
    DrawItem& item = list.AddQuad(
        m, corners_, {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}},
        Color32::FromColor(color_));
    Stamp(item, corners_[0].z);
    item.isSprite = true;
    item.cell = Rect(lowerLeftPixel_.x, lowerLeftPixel_.y - pixelDimensions_.y, pixelDimensions_.x,
                     pixelDimensions_.y);
    item.tint = color_;
    item.flipX = mirroredX_ != flipX_;
    item.flipY = mirroredY_;
}

SpriteSM* SpriteAnimator::Sprite() const {
    return GetComponent<SpriteSM>();
}

void SpriteAnimator::Start() {
    if (playOnStart && !playing_) Play();
}

void SpriteAnimator::Play() {
    if (SpriteSM* s = Sprite()) Play(haveFirst_ ? firstCell_ : s->lowerLeftPixel());
}

void SpriteAnimator::Play(Vector2 firstCell) {
    firstCell_ = firstCell;
    haveFirst_ = true;
    playing_ = true;
    counter_ = 0.0f;
    SetFrame(0);
}

void SpriteAnimator::SetFrame(int f) {
    if (frames < 1) frames = 1;
    if (loop) {
        f %= frames;
        if (f < 0) f += frames;
    } else {
        f = f < 0 ? 0 : (f >= frames ? frames - 1 : f);
    }
    frame_ = f;
    SpriteSM* s = Sprite();
    if (!s) return;
    if (!haveFirst_) {
        firstCell_ = s->lowerLeftPixel();
        haveFirst_ = true;
    }
    s->SetLowerLeftPixel(firstCell_.x + s->pixelDimensions().x * static_cast<float>(f),
                         firstCell_.y);
}

void SpriteAnimator::Update() {
    if (!playing_ || framesPerSecond <= 0.0f) return;
    counter_ += Time::deltaTime();
    const float step = 1.0f / framesPerSecond;
    while (counter_ >= step) {
        counter_ -= step;
        if (!loop && frame_ + 1 >= frames) {
            playing_ = false;
            counter_ = 0.0f;
            break;
        }
        SetFrame(frame_ + 1);
    }
}

}  // namespace engine
