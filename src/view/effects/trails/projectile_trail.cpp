/*
 * Keeps streaks behind moving objects in two ways. ProjectileTrail steers a TrailRenderer through
 * Init and UpdateTrail, and its own Update ends the effect once the renderer holds no points.
 * CustomLineRenderer records timed sections of its path, newest first, and rebuilds its mesh from
 * them in every LateUpdate.
 */
#include "effects/trails/projectile_trail.hpp"

#include <algorithm>
#include <cmath>

KAVOX_REGISTER(Effects::ProjectileTrail) {}
KAVOX_REGISTER(CustomLineRenderer) {}

namespace Effects {

void ProjectileTrail::Awake() {
    if (!trailObject) trailObject = GetComponentInChildren<engine::TrailRenderer>(true);
}

void ProjectileTrail::Init(engine::Color color, float maxLife) {
    if (!trailObject) return;
    trailObject->startColor = color;
    trailObject->endColor = color;
    trailObject->time = maxLife;
    trailObject->Clear();
}

void ProjectileTrail::UpdateTrail(engine::Vector3 position, float life) {
    if (!trailObject) return;
    trailObject->transform().SetPosition(position);
    const float dt = engine::Time::deltaTime();
    // Eases the trail's time toward the given life: a frame of 0.1 s closes 30% of the gap. The
    // cap at 1 prevents overshoot on frames longer than a third of a second.
    trailObject->time += (life - trailObject->time) * std::min(1.0f, 3.0f * dt);
}

void ProjectileTrail::EffectResurrect() {
    if (trailObject) trailObject->Clear();
    livingFrames = 0;
}

void ProjectileTrail::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void ProjectileTrail::Update() {
    // A new trail has no points yet, so the first update after a resurrect must not count as the
    // end.
    if (trailObject && trailObject->positionCount() == 0 && livingFrames > 0) {
        EffectDie();
        return;
    }
    livingFrames += 1;
}

}  // namespace Effects

void CustomLineRenderer::Awake() {
    auto* holder = GetComponent<engine::MeshRenderer>();
    if (!holder) holder = &gameObject().AddComponent<engine::MeshRenderer>();
    if (!holder->mesh) holder->mesh = std::make_shared<engine::Mesh>();
    mesh = holder->mesh;
}

void CustomLineRenderer::Enable() {
    // Sections left from before a pause would otherwise join the old place to the new one.
    if (!enabled()) sections.clear();
    SetEnabled(true);
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
    gameObject().SetActive(true);
}

void CustomLineRenderer::Disable() {
    if (enabled()) sections.clear();
    SetEnabled(false);
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    gameObject().SetActive(false);
}

void CustomLineRenderer::LateUpdate() {
    const engine::Vector3 p = transform().position();
    // The oldest section is at the back, so expiry can stop at the first one still young enough.
    const double now = engine::Time::time();
    while (!sections.empty() && now > sections.back().time + time) sections.pop_back();
    const auto sq = [](engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
    if (sections.empty() || sq(sections.front().point - p) > minDistance * minDistance) {
        const engine::Vector3 up = alwaysUp ? engine::Vector3{0, 1, 0} : transform().up();
        sections.insert(sections.begin(), {p, up, now});
    }
    if (!mesh) return;
    mesh->Clear();
    // One section has no neighbour to span, so the cleared mesh stays empty.
    if (sections.size() < 2) return;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const TronTrailSection& s = sections[i];
        const float u =
            i == 0 ? 0.0f : std::clamp(static_cast<float>((now - s.time) / time), 0.0f, 1.0f);
        // With the default heights of 2 and 0, a section at half its age is 1 unit high.
        const float h = height + (endHeight - height) * u;
        for (engine::Vector3 w : {s.point, s.point + s.upDir * h}) {
            engine::Vector3 l = transform().InverseTransformPoint(w);
            mesh->vertices.push_back(
                {std::nearbyint(l.x), std::nearbyint(l.y), std::nearbyint(l.z)});
        }
        mesh->uv.push_back({u, 0.0f});
        mesh->uv.push_back({u, 1.0f});
        const engine::Color c = engine::Color::Lerp(startColor, endColor, u);
        mesh->colors.push_back(engine::Color32::FromColor(c));
        mesh->colors.push_back(engine::Color32::FromColor(c));
    }
    // Section k owns vertices 2k and 2k + 1, so the first pair of sections gives triangles 0, 1, 2
    // and 2, 1, 3.
    for (int k = 0; k + 1 < static_cast<int>(sections.size()); ++k)
        mesh->triangles.insert(mesh->triangles.end(),
                               {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 2, 2 * k + 1, 2 * k + 3});
}
