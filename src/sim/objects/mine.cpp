/*
 * Runs a planted mine from click to blast and keeps the list that ties mines to blocks. Detonate
 * settles whether the caller may skip the fuse and hands over to DetonateHere, which starts the
 * countdown that Update runs down or blows the mine up on the spot. Both ways end in Explode,
 * where the exploded flag lets the blast happen once. PlantIn fills a list held per engine, and
 * InBlock and AnyPlanted answer from it.
 */
#include "objects/mine.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(Mine) {
    // Any peer whose unit stepped on the block clicks the mine for all; the fuse
    // starts once, so a second click changes nothing.
    AllowedRPC(t, "Detonate", &Mine::Detonate, RpcRule::Anyone);
}

namespace {

struct Planted {
    engine::Ref<Block> block;
    engine::Ref<Mine> mine;
};

std::vector<Planted>& PlantedMines() {
    static engine::EngineLocal<std::vector<Planted>> planted;  // each peer its own
    return planted.get();
}

}  // namespace

// Drops entries whose block or mine is gone before it searches, so the list shrinks here and not
// when something is destroyed. PlantIn doesn't look for duplicates, so its caller has to ask here
// first, as TryPlaceMine does.
Mine* Mine::InBlock(const Block* block) {
    if (block == nullptr) return nullptr;
    auto& all = PlantedMines();
    std::erase_if(all, [](const Planted& p) { return !p.block || !p.mine; });
    for (const Planted& p : all)
        if (p.block.get() == block) return p.mine.get();
    return nullptr;
}

// Dead entries are skipped, not removed, so a list that isn't empty can still give false.
bool Mine::AnyPlanted() {
    const auto& all = PlantedMines();
    return std::any_of(all.begin(), all.end(), [](const Planted& p) { return p.block && p.mine; });
}

void Mine::PlantIn(Block& block, Mine& mine) {
    PlantedMines().push_back({&block, &mine});
}

void Mine::Start() {
    const engine::Vector3 p = transform().position();
    SetXY(p.x, p.y);
}

void Mine::Update() {
    if (!detonating) return;
    detonationTime -= engine::Time::deltaTime();
    // With the default 0.3 the blast comes about 18 updates after the click at 60 updates a
    // second.
    if (detonationTime <= 0.0f) {
        Explode(-10);
        detonating = false;
    }
}

void Mine::Detonate(bool immediate) {
    // Another peer's word only clicks the mine (once: a click on a clicked mine
    // changes nothing); the blast at once belongs to the peer on which the block
    // under it broke.
    PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID())) immediate = false;
    DetonateHere(immediate);
}

// The two flags are separate so that a mine already clicked can still be blown at once: detonated
// blocks only a second click, while the immediate branch asks just for exploded.
void Mine::DetonateHere(bool immediate) {
    if (!detonated) {
        if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>()) {
            sprite->SetLowerLeftPixel(16.0f, sprite->lowerLeftPixel().y);
            sprite->SetOffset({0.0f, 0.0f, -20.0f});
        }
        detonating = true;
        PlayDetonateSound();
        detonated = true;
    }
    if (immediate && !exploded) {
        Explode(5);
        PlayDetonateSound();
    }
}

void Mine::PlayDetonateSound() {
    SoundFeedback::Get().PlayNamedClipAt(detonateClip, soundVolume, transform().position());
}

void Mine::Explode(int playerNum) {
    if (exploded) return;
    Randomf rng(randomSeed);
    // Set before the blast below, so a call that comes back here while ground and units are being
    // hit returns at the check above.
    exploded = true;
    const float r = range;
    EffectFeedback& fx = EffectFeedback::Get();
    auto at = [&](engine::Vector2 c, float m) { return engine::Vector2{x + c.x * m, y + c.y * m}; };
    auto vel = [](engine::Vector2 c, float m) { return engine::Vector3{c.x * m, c.y * m, 0.0f}; };
    fx.ExplosionRangePop(x, y, -1.0f, 4.0f * r);
    // The smoke: the layout is drawn from the sign's seed, the same on every peer.
    engine::Vector2 c = rng.insideUnitCircle();
    // Each draw from rng moves the stream on, so adding, dropping or reordering one changes the
    // layout after it. With the default range of 20 a cloud starts up to 5 units from the mine.
    float v = rng.value();
    fx.Smoke(at(c, 0.25f * r).x, at(c, 0.25f * r).y, v * 0.5f, vel(c, 3.0f * r));
    c = rng.insideUnitCircle();
    v = rng.value();
    fx.Smoke(at(c, 0.25f * r).x, at(c, 0.25f * r).y, v * 0.5f, vel(c, 3.0f * r));
    // c is not drawn again here: this cloud starts where the second one did, but takes its
    // velocity from a draw of its own.
    v = rng.value();
    const engine::Vector3 s = rng.insideUnitSphere();
    fx.Smoke(at(c, 0.25f * r).x, at(c, 0.25f * r).y, v * 0.2f, s * (3.0f * r));
    for (float delayM : {0.5f, 0.5f, 0.2f}) {
        c = rng.insideUnitCircle();
        v = rng.value();
        fx.Smoke(at(c, 0.25f * r).x, at(c, 0.25f * r).y, v * delayM, vel(c, 3.0f * r));
    }
    for (int i = 0; i < 2; ++i) {
        c = rng.insideUnitCircle();
        v = rng.value();
        const engine::Vector2 p = at(c, 0.25f * r);
        fx.ShaderExplosion(ExplosionSize::Large, {p.x, p.y, 0.0f}, v * 0.5f);
    }
    c = rng.insideUnitCircle();
    fx.ShaderExplosion(ExplosionSize::Large, {at(c, 0.25f * r).x, at(c, 0.25f * r).y, 0.0f}, 0.0f);
    c = rng.insideUnitCircle();
    fx.ShaderExplosion(ExplosionSize::Medium, {at(c, 0.15f * r).x, at(c, 0.15f * r).y, 0.0f}, 0.0f);
    // The flames lick out where the engine's own random puts them (looks only);
    // when each is lit comes from the seeded stream.
    auto fire = [&](float delayM, float delayAdd, float reachM) {
        engine::Vector2 p = engine::Random::insideUnitCircle();
        const float len = std::sqrt(p.x * p.x + p.y * p.y);
        // Pushes the point out to the unit circle, unless it is zero and can't be divided. With y
        // then folded upwards, the flames sit on an arc above the mine, 5 units out for a reachM
        // of 3 at range 20.
        if (len > 0.0f) p = {p.x / len, p.y / len};
        p.y = std::abs(p.y);
        const float delay = rng.value() * delayM + delayAdd;
        fx.WallFlame(x + p.x * 0.25f * reachM * r / 3.0f, y + p.y * 0.25f * reachM * r / 3.0f, 0.0f,
                     delay);
    };
    for (int i = 0; i < 6; ++i) fire(0.2f, 0.1f, 3.0f);
    fire(0.4f, 0.15f, 3.0f);
    fire(0.4f, 0.15f, 4.0f);
    fire(0.4f, 0.15f, 4.0f);
    fire(0.3f, 0.1f, 4.0f);
    CameraFeedback::Get().Shake(1.0f, transform().position());
    Map::DisturbWildLife(x, y, 120.0f, 5);
    MapController::DamageGround(this, 12, DamageType::Explosion, r, x, y);
    Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
    MapUnitBlasts::ExplodeUnits(this, 20, DamageType::OutOfBounds, 2.0f * r, 2.0f * r, x, y - 6.0f,
                                200.0f, 300.0f, playerNum, false, false, true);
    // Switched off, not destroyed: the sign that planted the mine does that in its OnDestroy.
    gameObject().SetActive(false);
}
