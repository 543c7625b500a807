/*
 * Builds a chain of cloth pieces and moves it each frame. Start gathers the transforms below the
 * anchor into bits, orders them from top to bottom and parents each one to the piece before it.
 * RunJiggle then writes only local positions, so every piece's sway adds to that of the pieces
 * above it.
 */
#include "objects/flag.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/time.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(Flag) {
    t.Method("Damage", &Flag::Damage);
}

void Flag::Start() {
    Doodad::Start();
    bits.clear();
    if (engine::GameObject* root = anchor.get()) {
        // Every transform below the anchor, at any depth.
        std::vector<engine::Transform*> open = root->transform().children();
        while (!open.empty()) {
            engine::Transform* tr = open.back();
            open.pop_back();
            bits.push_back(tr);
            open.insert(open.end(), tr->children().begin(), tr->children().end());
        }
        // The sort reads local positions, so it must run before the loop below changes the
        // parents. Pieces of equal height keep the order of the walk.
        std::stable_sort(bits.begin(), bits.end(), [](const auto* a, const auto* b) {
            return a->localPosition().y > b->localPosition().y;
        });
        engine::Transform* parent = &root->transform();
        for (engine::Transform* bit : bits) {
            bit->SetParent(parent, true);
            parent = bit;
        }
    }
    Map::RegisterJigglyBit(this);
}

void Flag::Update() {
    Doodad::Update();
    RunJiggle();
}

void Flag::RunJiggle() {
    const std::size_t n = bits.size();
    if (n == 0) return;
    const float time = static_cast<float>(engine::Time::time());
    // The influence is a ceiling, not a factor: with a ceiling of 1, a curve value of 1.5 gives 1
    // and a value of 0.3 stays 0.3.
    const float m = std::min(turbulenceInfluence, turbulenceCurve.Evaluate(time * turbulenceFreq));
    for (std::size_t i = 0; i < n; ++i) {
        // A flag of one piece waves as its top piece (the share along it is 0).
        const float c = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float s = windSinFreq * (time + c * deltaInfluence);
        // When m is 0 the piece hangs straight down, spaceBetweenPieces below its parent.
        bits[i]->SetLocalPosition({m * (windOffset * c + std::sin(s) * windSinAmplitude),
                                   m * (std::sin(yoffSet + s) + 1.0f) * yM - spaceBetweenPieces,
                                   -0.0001f});
    }
}

void Flag::ApplyForce(float xI) {
    const float now = static_cast<float>(engine::Time::time());
    // A refused push leaves the stamp alone: after one at 1.0 s, a push at 1.3 s is dropped and
    // one at 1.5 s is taken.
    if (now - lastForceTimeStamp < 0.4f) return;
    lastForceTimeStamp = now;
    lerp = std::clamp(lerp + std::abs(xI) + 0.3f, 0.0f, 1.0f);
    jiggleTimer = xI > 0.0f ? std::numbers::pi_v<float> : 0.0f;
}

bool Flag::Damage(DamageObject damage) {
    ApplyForce(damage.xForce);
    return false;
}

bool Flag::DamageOptional(const DamageObject& damage, bool& /*showBulletHit*/) {
    ApplyForce(damage.xForce);
    return false;
}
