/*
 * Sizes a frame of sprites and animates its growth. Start puts the box at its minimum size, then
 * Update eases lastSize toward desiredSize every frame and passes the result to LayOut, which
 * places and stretches the pieces. Absent pieces are skipped, and an absent corner counts as zero
 * wide and high.
 */
#include "hud/scaling_box.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"

KAVOX_REGISTER(ScalingBox) {}

namespace {
void Place(engine::SpriteSM* s, float x, float y) {
    if (s) s->transform().SetLocalPosition({x, y, 0.0f});
}
float Width(const engine::SpriteSM* s) {
    return s ? s->width() : 0.0f;
}
float Height(const engine::SpriteSM* s) {
    return s ? s->height() : 0.0f;
}
}  // namespace

void ScalingBox::Activate() {
    gameObject().SetActive(true);
    for (engine::SpriteSM* s : {top.get(), bot.get(), left.get(), right.get(), botLeft.get(),
                                botRight.get(), topLeft.get(), topRight.get(), middle.get()})
        if (s) s->gameObject().SetActive(true);
}

void ScalingBox::SetToMinimumSize() {
    lastSize = minimumSize;
    LayOut(lastSize.x, lastSize.y);
}

void ScalingBox::SetToDesiredSize() {
    LayOut(desiredSize.x, desiredSize.y);
}

bool ScalingBox::IsBusyGrowing() const {
    // Squared lengths are compared, which spares a square root: a gap of 2 by 1 gives exactly 5
    // and no longer counts as busy.
    const float dx = lastSize.x - desiredSize.x, dy = lastSize.y - desiredSize.y;
    return dx * dx + dy * dy > 5.0f;
}

void ScalingBox::SetColor(engine::Color color) {
    for (engine::SpriteSM* s : {top.get(), bot.get(), left.get(), right.get(), botLeft.get(),
                                botRight.get(), topLeft.get(), topRight.get()})
        if (s) s->SetColor(color);
}

void ScalingBox::LayOut(float w, float h) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    Place(left.get(), -hw, 0);
    Place(right.get(), hw, 0);
    Place(top.get(), 0, hh);
    Place(bot.get(), 0, -hh);
    Place(topLeft.get(), -hw, hh);
    Place(topRight.get(), hw, hh);
    Place(botLeft.get(), -hw, -hh);
    Place(botRight.get(), hw, -hh);
    // An edge gets what its two corners leave: at w = 100 with corners 10 wide, the top becomes 80
    // wide and keeps its height.
    if (top) top->SetSize(w - Width(topLeft.get()) - Width(topRight.get()), top->height());
    if (bot) bot->SetSize(w - Width(botLeft.get()) - Width(botRight.get()), bot->height());
    if (left) left->SetSize(left->width(), h - Height(topLeft.get()) - Height(botLeft.get()));
    if (right) right->SetSize(right->width(), h - Height(topRight.get()) - Height(botRight.get()));
    if (middle) middle->SetSize(w - 8.0f, h - 8.0f);
}

void ScalingBox::Start() {
    lastSize = minimumSize;
    growSpeed = std::max(growSpeed, 0.1f);
    SetToMinimumSize();
}

void ScalingBox::Update() {
    // The cap at 1 prevents overshoot: at growSpeed 10 a 0.2 s frame would give 2, but lands
    // exactly on the desired size.
    const float t = std::clamp(engine::Time::deltaTime() * growSpeed, 0.0f, 1.0f);
    lastSize = lastSize + (desiredSize - lastSize) * t;
    LayOut(lastSize.x, lastSize.y);
}
