/*
 * Turns particles that overlap a stone's picture into marks in an alpha mask, and keeps a texture
 * in step with it. Start fills the mask from the source image and must run first, since the mask's
 * size and the random stream are set there. After that each frame hands the listened sets to the
 * collision step, which probes, paints and then uploads once if anything hit. The mask counts its
 * rows from the bottom while images count theirs from the top, so both the read and the upload
 * flip them. OnDestroy unhooks the texture from its materials before releasing it.
 */
#include "effects/small/tombstone_colour.hpp"

#include <algorithm>
#include <cmath>

#include "effects/effects_controller.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/particles/particle_set.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"

KAVOX_REGISTER(TombstoneColour) {}

namespace {
constexpr const char* kDrawMask = "_DrawMask";
}

void TombstoneColour::Start() {
    // Sets already given are kept; the blood emitters are a default for an empty list, and
    // emitters that are not there are left out.
    if (collideWithBlood && collidingParticles.empty())
        if (EffectsController* c = EffectsController::instance())
            for (auto* e : {&c->RedBloodParticlesBig, &c->RedBloodParticlesSmall,
                            &c->RedBloodParticlesDots, &c->GreenBloodParticlesBig,
                            &c->GreenBloodParticlesSmall, &c->GreenBloodParticlesDots,
                            &c->BlackBloodParticlesBig, &c->BlackBloodParticlesSmall,
                            &c->BlackBloodParticlesDots, &c->bloodParticlesDripsRed,
                            &c->bloodParticlesDripsGreen, &c->bloodParticlesDripsBlack})
                if (engine::ParticleEmitter* set = e->get()) collidingParticles.emplace_back(set);
    for (auto& e : collisionEvents) e = CollisionEvent{};
    maskWidth = sourceTexture.width;
    maskHeight = sourceTexture.height;
    // Sized before the loop below, because SetPixel checks its bounds against the width and height
    // but not against the vector's length.
    paintMask.assign(static_cast<std::size_t>(std::max(0, maskWidth * maskHeight)), 0);
    // In a mask four pixels high, mask row 0 takes image row 3 and mask row 3 takes image row 0.
    for (int py = 0; py < maskHeight; ++py)
        for (int px = 0; px < maskWidth; ++px)
            SetPixel(px, py, sourceTexture.At(px, maskHeight - 1 - py).a);
    rayOrigin = {};
    rayDirection = {0.0f, 0.0f, 1.0f};
    const engine::Color white = engine::Color::white();
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    whiteDot1.fill(white);
    for (int i = 0; i < 9; ++i)
        whiteDot2[static_cast<std::size_t>(i)] = i % 2 == 1 || i == 4 ? white : clear;
    // Each stone's own draws: where it stands.
    const engine::Vector3 at = transform().position();
    // The seed comes from the rounded position, so a stone in the same place repeats its marks: at
    // (2, 3) it is 2 * 7919 + 3 * 104729 = 330025. Stones that round to the same whole coordinates
    // share a sequence.
    random_ = engine::SeededStream(
        static_cast<std::int32_t>(std::lround(at.x) * 7919 + std::lround(at.y) * 104729));
    // Shows the starting mask before any particle hits.
    Apply();
}

void TombstoneColour::OnDestroy() {
    if (!paint_.texture) return;
    // No picture draws the mask once it is released.
    for (engine::RenderComponent* r : {paint_.own.get(), paint_.other.get()})
        if (r != nullptr) {
            engine::Material& m = r->material();
            m.SetTexture(kDrawMask, nullptr);
            // The second picture was given the mask but not the paint as its main texture, so the
            // comparison leaves its own picture in place.
            if (m.mainTexture() == paint_.texture) m.SetMainTexture(nullptr);
        }
    if (auto* renderer = engine::Engine::Current().FindService<engine::Renderer>())
        renderer->ReleaseTexture(*paint_.texture);
    // With the pointer cleared, another call returns at the top instead of releasing twice.
    paint_.texture = nullptr;
}

void TombstoneColour::LateUpdate() {
    for (auto& ref : collidingParticles)
        if (engine::ParticleSet* set = ref.get()) OnParticleCollision(*set);
}

bool TombstoneColour::Probe(float px, float py, engine::Vector2& pixel) const {
    const engine::SpriteSM* s = stone.get();
    // The sizes are divisors below, so a picture without width or height counts as a miss.
    if (!s || maskWidth <= 0 || maskHeight <= 0 || s->width() <= 0.0f || s->height() <= 0.0f)
        return false;
    // The probe runs along the view from 3 in front of the stone; it meets the
    // stone's face where the stone's picture covers the point.
    const engine::Vector3 o = s->transform().position() + s->offset();
    const engine::Vector2 a = engine::AnchorPoint(s->anchor(), s->width(), s->height());
    // u and v run from 0 at the picture's lower-left corner up to, but not including, 1. With a
    // left edge at 100, a width of 32 and a mask 64 wide, x = 108 gives u = 0.25 and mask pixel
    // 16.
    const float u = (px - (o.x - a.x)) / s->width();
    const float v = (py - (o.y - a.y)) / s->height();
    if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return false;
    pixel = {u * static_cast<float>(maskWidth), v * static_cast<float>(maskHeight)};
    return true;
}

void TombstoneColour::OnParticleCollision(engine::ParticleSet& set) {
    // The particles that reached the stone this frame end on it.
    std::vector<engine::Particle> particles = set.GetParticles();
    int count = 0;
    for (auto& p : particles) {
        // Particles past the limit keep their energy, so they can still hit in a later frame if
        // they are over the stone then.
        if (count >= kMaxEvents) break;
        engine::Vector2 pixel;
        if (p.energy <= 0.0f || !Probe(p.position.x, p.position.y, pixel)) continue;
        collisionEvents[static_cast<std::size_t>(count++)].intersection = p.position;
        // Spent energy fails the test above next frame, so one particle does not paint twice.
        p.energy = 0.0f;
    }
    // Without a hit neither the particles nor the texture need writing back.
    if (count == 0) return;
    // The loop changed a local copy; without this the particles would fly on and hit again. The
    // hits are read from collisionEvents from here on, as the vector has been moved away.
    set.SetParticles(std::move(particles));
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 hit = collisionEvents[static_cast<std::size_t>(i)].intersection;
        rayOrigin = {hit.x, hit.y, -3.0f};
        engine::Vector2 p;
        if (!Probe(rayOrigin.x, rayOrigin.y, p)) continue;
        Paint(p, static_cast<float>(random_.NextDouble()));
    }
    Apply();
}

void TombstoneColour::Paint(engine::Vector2 p, float u) {
    // Draws spread evenly from 0 to 1 give about 70% dabs, 10% runs and 20% dots. A dab at (10.4,
    // 7.9) starts at (9, 6) and covers columns 9 to 11 and rows 6 to 8, centred on the pixel that
    // was hit.
    if (u > 0.3f) {
        const int x0 = static_cast<int>(std::floor(p.x - 1.0f));
        const int y0 = static_cast<int>(std::floor(p.y - 1.0f));
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx) {
                const engine::Color c = whiteDot1[static_cast<std::size_t>(dy * 3 + dx)];
                SetPixel(x0 + dx, y0 + dy, static_cast<std::uint8_t>(std::lround(c.a * 255.0f)));
            }
    } else if (u > 0.2f) {
        const int x0 = static_cast<int>(std::floor(p.x - 1.0f));
        // Rows count upward, so starting eight lower makes the run end on the hit's row: y = 20.9
        // fills rows 12 to 20.
        const int y0 = static_cast<int>(std::floor(p.y - 8.0f));
        for (int dy = 0; dy < 9; ++dy) SetPixel(x0, y0 + dy, 255);
    } else {
        SetPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 255);
    }
}

std::uint8_t TombstoneColour::MaskAt(int px, int py) const {
    if (px < 0 || py < 0 || px >= maskWidth || py >= maskHeight) return 0;
    return paintMask[static_cast<std::size_t>(py * maskWidth + px)];
}

void TombstoneColour::SetPixel(int px, int py, std::uint8_t alpha) {
    // A mark reaching past the mask's edge is cut there.
    if (px < 0 || py < 0 || px >= maskWidth || py >= maskHeight) return;
    // Overwrites and does not blend, so painting a marked pixel again changes nothing when the
    // alpha is the same.
    paintMask[static_cast<std::size_t>(py * maskWidth + px)] = alpha;
}

void TombstoneColour::Apply() {
    // Counted ahead of the checks, so calls without a renderer are included.
    ++applies;
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    if (!renderer || maskWidth <= 0 || maskHeight <= 0) return;
    // White wherever the mask holds paint; the image's rows run from the top.
    upload_ = engine::Image(maskWidth, maskHeight);
    for (int py = 0; py < maskHeight; ++py)
        for (int px = 0; px < maskWidth; ++px)
            upload_.Set(px, maskHeight - 1 - py, engine::Color32(255, 255, 255, MaskAt(px, py)));
    // The materials are hooked up just once, along with the texture's creation; later calls
    // replace its contents and leave the links alone. A second picture assigned after that is not
    // picked up here.
    if (!paint_.texture) {
        paint_.texture =
            &renderer->CreateTexture(upload_, "Tombstone paint", engine::FilterMode::Point);
        // The paint layer draws the mask itself; a second picture only reads it.
        if (auto* own = gameObject().GetComponent<engine::SpriteSM>();
            own && own->sharedMaterial()) {
            engine::Material& m = own->material();
            m.SetTexture(kDrawMask, paint_.texture);
            m.SetMainTexture(paint_.texture);
            paint_.own = own;
        }
        if (engine::RenderComponent* other = otherTombstone.get();
            other && other->sharedMaterial()) {
            other->material().SetTexture(kDrawMask, paint_.texture);
            paint_.other = other;
        }
    } else {
        renderer->UpdateTexture(*paint_.texture, upload_);
    }
}
