#include "objects/xandru_rope.hpp"

#include <cmath>
#include <cstdint>

#include "core/random/level_seed.hpp"
#include "enemies/mook_big_guy.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(XandruRope) {}

// The rope: a strand stretched up from its end to the block, and its frayed end.
KAVOX_LEVEL_OBJECT(XandruRope::kTemplate, [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& rope = go.AddComponent<XandruRope>();
        auto& strand = go.CreateChild("Rope");
        theme_templates::AddSprite(strand, {"hive_rope", "rope"}, true);
        rope.ropeSprite = strand.GetComponent<engine::SpriteSM>();
        auto& end = go.CreateChild("Frayed End");
        end.transform().SetLocalPosition({0.0f, -4.0f, -0.05f});
        theme_templates::AddSprite(end, {"rope_end", "frayed_end"}, false);
        rope.frayedEnd = &end;
    });
});

XandruRope* XandruRope::SuspendFromRope(Unit& u) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* t = e.FindTemplate(kTemplate);
    if (t == nullptr) return nullptr;
    const engine::Vector3 p = u.transform().position();
    auto& go = e.Instantiate(*t, p, engine::Quaternion::identity());
    auto* rope = go.GetComponent<XandruRope>();
    if (rope == nullptr) return nullptr;
    u.rope = rope;
    rope->SetUp(&u);
    return u.rope.get();
}

void XandruRope::RunStrungByXandruMovement(Unit& u) {
    XandruRope* rope = u.strungUpBy.get();
    if (rope == nullptr) return;
    const engine::Vector3 end = rope->transform().position();
    float below = kHangBelow;
    if (dynamic_cast<MookBigGuy*>(&u) != nullptr) below += kBigGuyBelow;
    u.x = end.x;
    u.y = end.y - below;
    u.xI = u.yI = 0.0f;
    u.SetPosition();
}

namespace {
// Whether a rope made at `at` turns its frayed end over: a stream of the level's
// seed and the rope's cell, so that every peer turns it the same way.
bool MirrorsFrayedEnd(const engine::Vector3& at) {
    constexpr std::uint64_t kMirrorSalt = 0x409e5eedull;
    engine::SeededStream looks(
        level_seed::Of(level_seed::CellKey(Map::GetCollumn(at.x), Map::GetRow(at.y)), kMirrorSalt));
    return looks.NextDouble() < 0.5;
}
}  // namespace

void XandruRope::SetUp(Unit* u) {
    // Which way the frayed end turns is a look, drawn alike on every peer.
    if (MirrorsFrayedEnd(transform().position()))
        if (engine::GameObject* end = frayedEnd.get())
            end->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    unit = u;
    if (u == nullptr) {
        gameObject().engine().Destroy(gameObject());
        return;
    }
    const engine::Vector3 at{u->x, u->y, 0.0f};
    if (auto hit =
            Map::Collision().Raycast(at, {0.0f, 1.0f, 0.0f}, kReach, Map::State().groundLayer);
        hit && hit->object)
        blockAbove = hit->object->GetComponent<Block>();
    Block* block = blockAbove.get();
    if (block == nullptr || u->strungUpBy) {
        if (u->rope.get() == this) u->rope = nullptr;
        gameObject().engine().Destroy(gameObject());
        return;
    }
    const engine::Vector3 b = block->transform().position();
    anchorPoint = {b.x, b.y - 8.0f, b.z};
    transform().SetPosition({u->x, u->y, 1.0f});
    // The block takes the rope down with it when it collapses or falls.
    block->AttachMe(transform());
    u->strungUpBy = this;
    u->xI = u->yI = 0.0f;
    retractionDist = anchorPoint.y - u->y - 12.0f;
    // A long drop stops a part of the way up, drawn alike on every peer.
    if (retractionDist > 33.0f) {
        auto* character = dynamic_cast<TestMarvadiAnim*>(u);
        const float draw = character ? character->OwnRandomValue() : 0.5f;
        min += retractionDist * 0.3f * draw;
    }
    Step(0.0f);
}

void XandruRope::Update() {
    Step(static_cast<float>(engine::Time::deltaTime()));
}

void XandruRope::Step(float dt) {
    if (!unit) {
        if (Map::State().isEditing) gameObject().engine().Destroy(gameObject());
        return;
    }
    if (finished) return;
    float length = retractionDist;
    if (bounceAtApex) {
        bounceTimer -= 10.0f * dt;
        if (bounceTimer <= 0.0f) {
            bounceTimer = 0.0f;
            bounceAtApex = false;
            finished = true;
        }
        bounceSin = std::sin(bounceTimer) * bounceTimer;
    } else {
        // At its shortest already: the rope stays as it was set up.
        if (retractionDist <= min) return;
        retractionDist -= 200.0f * dt;
        if (retractionDist <= min) {
            retractionDist = min;
            bounceAtApex = true;
        }
        length = retractionDist;
    }
    Draw(length + bounceSin);
}

void XandruRope::Draw(float length) {
    length = std::max(0.0f, length);
    if (engine::SpriteSM* sprite = ropeSprite.get()) {
        sprite->SetPixelDimensions(2.0f, length);
        sprite->SetSize(sprite->width(), length);
        sprite->SetLowerLeftPixel(0.0f, std::floor(length));
    }
    transform().SetPosition({anchorPoint.x, anchorPoint.y - length, anchorPoint.z + 1.0f});
}

void XandruRope::OnDisable() {
    // Gone with its block: the unit no longer hangs.
    if (Unit* u = unit.get())
        if (u->strungUpBy.get() == this) u->strungUpBy = nullptr;
    gameObject().engine().Destroy(gameObject());
}
