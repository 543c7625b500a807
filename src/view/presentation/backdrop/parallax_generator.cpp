/*
 * Fills the backdrop with pieces as the object wakes. Awake passes the size and follow factor of
 * the theme's sets to LayOutBackdrop, which answers with placements of set, index and offset. Each
 * placement is then looked up in the same sets, made relative to this object's position and,
 * foliage aside, bound to the follow target.
 */
#include "presentation/backdrop/parallax_generator.hpp"

#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "presentation/backdrop/parallax_follow.hpp"

const std::vector<std::string>& BackdropSets::Of(BackdropSet set) const {
    switch (set) {
        case BackdropSet::Clouds:
            return parallaxClouds;
        case BackdropSet::Far:
            return parallax3;
        case BackdropSet::Middle:
            return parallax2;
        case BackdropSet::Near:
            return parallax1;
        case BackdropSet::Foliage:
            // Foliage leaves the switch for the return below, which also gives an unlisted value a
            // valid set.
            break;
    }
    return foliageBackground;
}

namespace {

// The follow factor of a set's first template (1 for an empty set).
float SetFactor(engine::Engine& e, const std::vector<std::string>& set) {
    if (set.empty() || !e.HasTemplate(set.front())) return 1.0f;
    auto* follow = e.Template(set.front()).GetComponent<ParallaxFollow>();
    return follow && follow->parallaxXM != 0.0f ? follow->parallaxXM : 1.0f;
}

}  // namespace

void ParallaxGenerator::Awake() {
    engine::Engine& e = gameObject().engine();
    const BackdropSets& t = themeHolder;
    BackdropSetSizes sizes;
    sizes.clouds = static_cast<int>(t.parallaxClouds.size());
    sizes.far = static_cast<int>(t.parallax3.size());
    sizes.middle = static_cast<int>(t.parallax2.size());
    sizes.near = static_cast<int>(t.parallax1.size());
    sizes.foliage = static_cast<int>(t.foliageBackground.size());
    sizes.farFactor = SetFactor(e, t.parallax3);
    sizes.middleFactor = SetFactor(e, t.parallax2);
    sizes.nearFactor = SetFactor(e, t.parallax1);
    const BackdropRandom random{[] { return EffectsRandom::value(); },
                                [](int a, int b) { return EffectsRandom::Range(a, b); }};
    const engine::Vector3 origin = transform().position();
    for (const BackdropPlacement& p : LayOutBackdrop(levelTheme, sizes, random)) {
        const auto& set = t.Of(p.set);
        // An index outside the set is treated like a missing template: the placement is skipped
        // with a warning, and the rest are still made.
        engine::GameObject* piecesTemplate =
            p.index < 0 || p.index >= static_cast<int>(set.size())
                ? nullptr
                : e.FindTemplate(set[static_cast<std::size_t>(p.index)]);
        if (!piecesTemplate) {
            engine::Console::LogWarning("The backdrop of this theme lacks a piece it lays out");
            continue;
        }
        engine::GameObject& piece =
            e.Instantiate(*piecesTemplate, {origin.x + p.x, origin.y + p.y, 8.0f},
                          engine::Quaternion::identity());
        piece.transform().SetParent(&transform(), true);
        piece.SetActive(true);
        // Bound only after it is placed, because SetFollow works from the piece's present
        // position. With a null target SetFollow binds nothing, and the piece looks for a camera
        // itself in its Start.
        if (p.set != BackdropSet::Foliage)
            if (auto* follow = piece.GetComponent<ParallaxFollow>())
                follow->SetFollow(parallaxFollowTransform.get());
        pieces_.emplace_back(&piece);
    }
}

KAVOX_REGISTER(ParallaxGenerator) {}
