/*
 * Sets held pieces loose. A GibHolder hides its children on Awake, then detaches and launches
 * every gib under it when told to explode; Viscera sets that off from OnDestroy, so both a failed
 * attachment and a later removal scatter its gibs. SkeletonGibs frees its bones one at a time on a
 * timer instead. GibArea holds no pieces: it hits the units in its band on each update while it is
 * near the view.
 */
#include <algorithm>
#include <cmath>

#include "core/extensions/extensions.hpp"
#include "core/random/effects_random.hpp"
#include "effects/gibs/gib.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(GibHolder) {}
KAVOX_REGISTER(SkeletonGibs) {}
KAVOX_REGISTER(Viscera) {}
KAVOX_REGISTER(GibArea) {}

namespace {
// Takes a gib out of its holder, keeping where it is, and shows it.
void Release(Gib& g) {
    g.transform().SetParent(nullptr, true);
    // The holder's Awake may have switched this object off, and leaving the parent does not switch
    // it on again.
    g.gameObject().SetActive(true);
}
}  // namespace

// ---- GibHolder ----

void GibHolder::Awake() {
    // Switching off the direct children is enough, since anything deeper is hidden with its
    // parent.
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

int GibHolder::GibCount() const {
    return static_cast<int>(gameObject().GetComponentsInChildren<Gib>(true).size());
}

void GibHolder::SetMaterialOnGibs(const std::shared_ptr<engine::Material>& material) {
    // Assigns the material's contents and not the pointer, so it must not be null.
    for (Gib* g : gameObject().GetComponentsInChildren<Gib>(true))
        if (auto* r = g->GetComponent<engine::RenderComponent>()) r->material() = *material;
}

void GibHolder::ExplodeFromPoint(engine::Vector3 worldPos, float xI, float yI, float rotM) {
    if (exploded) return;
    // Set before the linked holder is called, so two holders linked to each other do not call back
    // and forth forever.
    exploded = true;
    engine::Vector2 d = engine::Vector2{xI, yI}.normalized();
    // p is the throw direction turned a quarter left, and s below tells how far to that side a gib
    // lies. Thrown right, p is (0, 1), so a gib straight above the point has s = 1 and spins at
    // -300 * rotM; one below spins the other way.
    const engine::Vector2 p{-d.y, d.x};
    for (Gib* g : gameObject().GetComponentsInChildren<Gib>(true)) {
        Release(*g);
        const engine::Vector3 at = g->transform().position();
        const engine::Vector2 n =
            engine::Vector2{at.x - worldPos.x, at.y - worldPos.y}.normalized();
        const float s = engine::Vector2::Dot(n, p);
        const engine::Vector2 v =
            n * (explosionForce + explosionRandomForce * EffectsRandom::value());
        // Only the blast's share is limited to 200 per axis; xI and yI are added afterwards in
        // full.
        const float vx = std::clamp(v.x * xForceM, -200.0f, 200.0f);
        const float vy = std::clamp(v.y * yForceM, -200.0f, 200.0f);
        g->SetEnabled(true);
        // Takes the starting angle from the gib's present tilt, so it does not snap upright at
        // launch.
        g->r = -Extensions::Angle360(g->transform().up(), engine::Vector3::up());
        g->zOffset = worldPos.z;
        g->Launch(at.x, at.y, vx + xI, vy + yI, -s * 300.0f * rotM);
    }
    if (linkedGibHolder) linkedGibHolder->ExplodeFromPoint(worldPos, xI, yI, rotM);
}

void GibHolder::ExplodeFromPointCircular(engine::Vector3 worldPos, float xI, float yI, float force,
                                         float rotM) {
    // Released gibs leave the holder, so a second call finds none of them. This path uses neither
    // exploded nor linkedGibHolder.
    for (Gib* g : gameObject().GetComponentsInChildren<Gib>(true)) {
        Release(*g);
        const engine::Vector3 at = g->transform().position();
        // Offsets are scaled by 1/16 but not normalized, so farther gibs fly faster. One 32 units
        // straight above has dy = 2; with force 50 and random draws of 0 its upward speed is 2 *
        // 0.5 * 50 = 50, plus yI.
        float dx = (at.x - worldPos.x) * 0.0625f, dy = (at.y - worldPos.y) * 0.0625f;
        if (dy > 0.0f && dy > 1.5f * std::abs(dx))
            dy *= 1.0f + 0.6f * EffectsRandom::value();
        else
            dx *= 0.8f + 0.4f * EffectsRandom::value();
        const float sx = dx * (0.5f + 0.75f * EffectsRandom::value()) * force + xI;
        const float sy = dy * (0.5f + 0.75f * EffectsRandom::value()) * force + yI;
        g->zOffset = worldPos.z;
        g->Launch(at.x, at.y, sx, sy, (dx < 0.0f ? -1.0f : 1.0f) * 180.0f * rotM);
    }
}

// ---- SkeletonGibs ----

void SkeletonGibs::Awake() {
    for (auto& bone : boneCollapseOrder) {
        if (!bone) continue;
        // Disabled before its object is shown, so the bone hangs in place until Update lets it go.
        bone->SetEnabled(false);
        bone->gameObject().SetActive(true);
    }
}

void SkeletonGibs::Update() {
    if (boneIndex >= static_cast<int>(boneCollapseOrder.size())) {
        SetEnabled(false);
        return;
    }
    timer += engine::Time::deltaTime();
    if (!fallingApart) {
        // The skeleton stands for a second; the timer then restarts, so the first bone falls one
        // collapseInterval later.
        if (timer > 1.0f) {
            fallingApart = true;
            timer = 0.0f;
        }
        return;
    }
    if (timer > collapseInterval) {
        timer -= collapseInterval;
        if (Gib* bone = boneCollapseOrder[static_cast<std::size_t>(boneIndex)].get()) {
            bone->SetEnabled(true);
            bone->transform().SetParent(nullptr, true);
        }
        // Moves on for an empty slot too, which therefore costs one interval.
        boneIndex += 1;
    }
}

// ---- Viscera ----

void Viscera::Start() {
    animatedTex = GetComponent<AnimatedTexture>();
}

void Viscera::Update() {
    if (animatedTex && animatedTex->OnLastFrame() && !triedToAttach) TryAttach();
}

void Viscera::TryAttach() {
    triedToAttach = true;
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    const engine::Vector3 p = transform().position();
    const float sx = transform().lossyScale().x;
    bool failed = false;
    float sink = 0.0f;
    // Probes three points 16 units apart, toward the side given by the sign of the x scale. Each
    // must start in a cell without a block and meet one within 16 units below; a single miss fails
    // the whole attempt.
    for (float step : {0.0f, 16.0f, 32.0f}) {
        const engine::Vector3 from{p.x + step * sx, p.y + 4.0f, 0.0f};
        const bool cellHasBlock = Map::GetBlock(engine::Vector2{from.x, from.y}) != nullptr;
        auto hit = collision ? collision->Raycast(from, {0, -1, 0}, 16.0f, Map::State().groundLayer)
                             : std::nullopt;
        Block* block = hit && hit->object ? hit->object->GetComponent<Block>() : nullptr;
        if (block) {
            block->AddOtherAttachment(gameObject());
            if (cellHasBlock) failed = true;
            // The last probe that finds a block decides the drop, leaving the object 8 above that
            // block's Y: from 110 over a block at 96, sink is 6 and the new height 104.
            sink = p.y - block->Y() - 8.0f;
        } else {
            failed = true;
        }
    }
    transform().SetPosition({p.x, p.y - sink, p.z});
    if (failed) gameObject().engine().Destroy(gameObject());
}

void Viscera::OnDestroy() {
    if (!gibs) return;
    const engine::Vector3 p = transform().position();
    gibs->ExplodeFromPoint({p.x + 20.0f * transform().lossyScale().x, p.y, p.z}, 20.0f, 20.0f,
                           1.0f);
}

// ---- GibArea ----

void GibArea::Update() {
    if (Map::State().isEditing) return;
    if (firstFrame) {
        firstFrame = false;
        if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    }
    const engine::Vector3 p = transform().position();
    // yOffset moves only the point tested for visibility; the band that hits units stays at p.y.
    if (!SortOfFollow::IsItSortOfVisible({p.x, p.y + yOffset, p.z})) return;
    MapUnitHits::HitUnits(nullptr, nullptr, -15, 1000, DamageType::OutOfBounds,
                          engine::Vector3{p.x - xRange / 2.0f, p.y, 0.0f},
                          engine::Vector3{p.x + xRange / 2.0f, p.y, 0.0f}, yRange);
}
