/*
 * Adds one to a count each second and shows it on three digit sprites, by pointing each at its
 * digit's entry in NumberOffsets. Between Start and OnDestroy it is registered with the effects
 * controller, if there is one.
 */
#include "effects/oil_accident_ticker.hpp"

#include "effects/effects_controller.hpp"

KAVOX_REGISTER(OilAccidentTicker) {}

void OilAccidentTicker::Start() {
    if (EffectsController* c = EffectsController::instance()) c->RegisterTickingBillboard(*this);
}

void OilAccidentTicker::OnDestroy() {
    if (EffectsController* c = EffectsController::instance()) c->DeregisterTickingBillboard(*this);
}

void OilAccidentTicker::Update() {
    _ticker -= engine::Time::deltaTime();
    if (_ticker <= 0.0f) {
        _counter += 1;
        Redraw();
        _ticker = 1.0f;
    }
}

void OilAccidentTicker::SetCounter(int count) {
    _ticker = 0.0f;
    _counter = count;
    Redraw();
}

void OilAccidentTicker::Redraw() {
    if (Hundreds) Hundreds->SetEnabled(_counter > 99);
    if (Tens) Tens->SetEnabled(_counter > 9);
    // A count of 105 gives 1, 0, 5, and its zero still shows because the tens are hidden by the
    // whole count, not by their digit.
    const int digits[3] = {(_counter / 100) % 10, (_counter / 10) % 10, _counter % 10};
    engine::SpriteSM* quads[3] = {Hundreds.get(), Tens.get(), Units.get()};
    for (int i = 0; i < 3; ++i) {
        if (!quads[i]) continue;
        const SpriteOffset& o = NumberOffsets[static_cast<std::size_t>(digits[i])];
        quads[i]->SetLowerLeftPixel(o.LowerLeftPixel);
        quads[i]->SetPixelDimensions(o.PixelSize);
        quads[i]->SetSize(o.PixelSize.x, o.PixelSize.y);
    }
}
