/*
 * Fits things to a camera's pixel rectangle: one component resizes its own camera when the aspect
 * changes, the other pins an object to a fraction of the screen in each late step.
 */
#include "presentation/camera/screen_fit.hpp"

KAVOX_REGISTER(ResizeForAspectRatio) {}
KAVOX_REGISTER(AnchorObjectToScreen) {}
KAVOX_REGISTER(CameraInfo) {}

float ResizeForAspectRatio::OrthoSizeFor(float width, float height) {
    // Size times aspect is the half width, which so stays 0.8: 1600 by 900 gives a size of 0.45.
    return 0.8f / (width / height);
}

void ResizeForAspectRatio::Start() {
    cam = GetComponent<engine::Camera>();
    UpdateOrthoSize();
}

void ResizeForAspectRatio::Update() {
    engine::Camera* c = cam.get();
    if (!c) return;
    const engine::Rect r = c->pixelRect();
    if (r.height > 0.0f && r.width / r.height != aspect_) UpdateOrthoSize();
}

void ResizeForAspectRatio::UpdateOrthoSize() {
    engine::Camera* c = cam.get();
    if (!c) return;
    const engine::Rect r = c->pixelRect();
    // An empty rectangle leaves the size and aspect_ as they were and avoids a division by zero.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    aspect_ = r.width / r.height;
    c->SetBackgroundColor({0, 0, 0, 1});
    c->SetOrthographicSize(OrthoSizeFor(r.width, r.height));
}

void AnchorObjectToScreen::LateUpdate() {
    engine::Camera* c = anchoredCamera.get();
    if (!c) return;
    const engine::Rect r = c->pixelRect();
    // The fractions become pixels: 0.93 of a width of 1600 is 1488.
    transform().SetPosition(c->ScreenToWorldPoint({r.width * screenXM, r.height * screenYM, 5.0f}));
}
