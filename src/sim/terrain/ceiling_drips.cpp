/*
 * Makes ceilings drip. At its start a marker casts rays upwards around itself; a block that is hit
 * gets a drip spawner as a child, or a shorter delay if it already has one. Each spawner then runs
 * on its own timer, showing a drop and playing a sound until its parent block is destroyed. The
 * marker remembers the drips it reached and destroys them with itself.
 */
#include "terrain/ceiling_drips.hpp"

#include <algorithm>
#include <cstdint>

#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"

KAVOX_REGISTER(CeilingDripSpawner) {}
KAVOX_REGISTER(AddDripsToCeilingDoodad) {}

// ---- the drip ----

void CeilingDripSpawner::Update() {
    // A ceiling that broke drips no more.
    if (engine::Transform* parent = transform().parent())
        if (auto* b = parent->gameObject().GetComponent<Block>(); b && b->destroyed) return;
    timer += engine::Time::deltaTime();
    if (timer < delay) return;
    // Subtracting instead of zeroing keeps the time left over, so the average pace stays true to
    // the delay. One frame lets fall one drop at most, however long it was.
    timer -= delay;
    ++drops;
    const engine::Vector3 p = transform().position();
    if (slime)
        EffectFeedback::Get().SlimeParticles(BloodColor::Green, p.x, p.y, p.z, 1, 0.0f, 0.0f, 0.0f,
                                             0.0f, -20.0f);
    else
        EffectFeedback::Get().WaterDrip(p.x, p.y, 0.0f, 0.0f, 0.0f, -20.0f);
    SoundFeedback::Get().PlayNamedClipAt(kDripClip, slime ? 0.1f : 0.14f, p);
}

// ---- a block's drip ----

namespace ceiling_drips {

namespace {

void SpawnDrip(Block& b, bool slime) {
    // A block has one drip at most; asking for another, even of the other kind, changes nothing.
    if (DripOf(b)) return;
    engine::GameObject& go = b.gameObject().CreateChild(slime ? "Slime Drip" : "Water Drip");
    // Where under the face and how often are looks: drawn from the cell's own
    // stream, the same on every peer.
    const int k = b.LooksIndex(14) - 7;
    go.transform().SetLocalPosition({static_cast<float>(k), -8.0f, 0.0f});
    auto& drip = go.AddComponent<CeilingDripSpawner>();
    drip.slime = slime;
    // Drawn after the position from the same stream, so swapping the two draws would change both
    // looks. A value of 0 gives the shortest delay and 0.5 the middle of the range.
    drip.delay = CeilingDripSpawner::kMinDelay +
                 (CeilingDripSpawner::kMaxDelay - CeilingDripSpawner::kMinDelay) * b.LooksValue();
}

}  // namespace

CeilingDripSpawner* DripOf(const Block& b) {
    return b.gameObject().GetComponentInChildren<CeilingDripSpawner>(true);
}

void SpawnWaterDrip(Block& b) {
    SpawnDrip(b, false);
}

void SpawnSlimeDrip(Block& b) {
    SpawnDrip(b, true);
}

void IncreaseDripRate(Block& b) {
    // With a block underneath there is no open face to drip from.
    if (b.BelowBlock()) return;
    CeilingDripSpawner* drip = DripOf(b);
    if (!drip) {
        SpawnWaterDrip(b);
        return;
    }
    // Each call takes a second off the delay, from 4 to 3 for example, but never goes under the
    // minimum.
    drip->delay = std::max(CeilingDripSpawner::kMinDelay, drip->delay - 1.0f);
}

}  // namespace ceiling_drips

// ---- the marker ----

void AddDripsToCeilingDoodad::Start() {
    const engine::Vector3 p = transform().position();
    // Unsigned arithmetic lets the products below wrap without signed overflow. Cell and shared
    // seed together give markers in different cells their own streams, while a marker draws the
    // same on each peer that has the same seed.
    const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
    const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
    random_ = Randomf(static_cast<int>(c * 7919u + r * 104729u + 0x0D21u +
                                       static_cast<std::uint32_t>(Networking::RandomSeed())));
    // The spot straight above is tried three times, those 16 to 64 either side once.
    for (int i = 0; i < 5; ++i) {
        TryAddDrip(p + engine::Vector3{16.0f * static_cast<float>(i), 0.0f, 0.0f});
        TryAddDrip(p - engine::Vector3{16.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    // A further success over a block that already drips shortens its delay, so repeated tries at
    // one spot can make it drip faster.
    TryAddDrip(p);
}

void AddDripsToCeilingDoodad::TryAddDrip(engine::Vector3 origin) {
    // The draw comes before the other exits, so each try uses up exactly one number whatever the
    // ray would meet, and later tries do not shift.
    if (random_.value() > kChance) return;
    if (!gameObject().engine().FindService<MapCollision>()) return;
    auto hit = Map::Collision().Raycast(origin, {0, 1, 0}, 48.0f, Map::State().groundLayer);
    if (!hit || !hit->object) return;
    Block* b = hit->object->GetComponent<Block>();
    if (!b) return;
    // An existing drip is sped up whatever its kind. For a new one water goes before slime when
    // both flags are set, and with neither set none is added.
    if (ceiling_drips::DripOf(*b))
        ceiling_drips::IncreaseDripRate(*b);
    else if (waterDrips)
        ceiling_drips::SpawnWaterDrip(*b);
    else if (slimeDrips)
        ceiling_drips::SpawnSlimeDrip(*b);
    // Looked up again because the drip may have just been made, or the block may still have none.
    // A drip that was there before is listed too, so it goes when this marker goes; the search
    // keeps it from being listed twice.
    if (CeilingDripSpawner* drip = ceiling_drips::DripOf(*b)) {
        const engine::Ref<engine::GameObject> go = &drip->gameObject();
        if (std::find(addedDrips.begin(), addedDrips.end(), go) == addedDrips.end())
            addedDrips.push_back(go);
    }
}

void AddDripsToCeilingDoodad::OnDestroy() {
    for (auto& ref : addedDrips)
        if (engine::GameObject* drip = ref.get()) engine::Destroy(*drip);
    addedDrips.clear();
}

KAVOX_LEVEL_OBJECT(AddDripsToCeilingDoodad::kTemplate,
                   [](engine::Engine& e, const std::string& name) {
                       e.RegisterTemplate(name, [](engine::GameObject& go) {
                           go.AddComponent<AddDripsToCeilingDoodad>();
                       });
                   });
