/*
 * Dresses the backdrop layers the map has marked and ties them to the camera. Bind handles the
 * layers already in the level, and the installed sink passes later ones to the same Follow, which
 * tells sky, cloud and placed layers apart by their mark. SkyPictures separately cancels the
 * sideways drift for the object it sits on.
 */
#include "presentation/backdrop/placed_parallax_layers.hpp"

#include "presentation/backdrop/backdrop_dressing.hpp"
#include "presentation/backdrop/parallax_follow.hpp"
#include "terrain/backdrop_doodads.hpp"

void PlacedParallaxLayers::Bind(engine::Transform& camera, LevelTheme theme) {
    camera_ = &camera;
    theme_ = theme;
    // The camera and theme are set first because Follow reads both, whether called by the sink or
    // by the scan below.
    ParallaxFeedback::Install(&sink_);
    // Every object of the level is looked at, so each behaviour is asked its
    // class (the mark's class has no subclasses) instead of being cast.
    const engine::TypeInfo& markType = ParallaxLayer::StaticType();
    for (engine::GameObject* go : gameObject().engine().AllObjects()) {
        if (go->isTemplate()) continue;
        for (auto& c : go->components())
            if (c->IsBehaviour() && &c->GetType() == &markType) {
                Follow(*go);
                break;
            }
    }
}

// The sink is a member and goes with this object, so it must not stay installed.
void PlacedParallaxLayers::OnDestroy() {
    ParallaxFeedback::Uninstall(&sink_);
}

void PlacedParallaxLayers::Follow(engine::GameObject& layer) {
    const ParallaxLayer* mark = layer.GetComponent<ParallaxLayer>();
    // Bound once: a layer already dressed keeps its picture and anchor.
    if (!mark || layer.GetComponent<ParallaxFollow>()) return;
    switch (mark->source) {
        case ParallaxLayer::Source::Sky:
            backdrop_dressing::BindPlacedSky(layer, camera_.get());
            // Only the first sky is remembered, though later ones are still bound.
            if (!sky_) sky_ = &layer;
            break;
        case ParallaxLayer::Source::Cloud:
            backdrop_dressing::DressSkyCloud(layer, mark->index, theme_, camera_.get());
            break;
        case ParallaxLayer::Source::Placed:
            backdrop_dressing::DressPlacedLayer(layer, mark->kind, mark->index, theme_,
                                                camera_.get());
            break;
    }
    ++bound_;
}

void SkyPictures::LateUpdate() {
    engine::Vector3 at = transform().localPosition();
    // Only x is replaced: an offset of 12 gives -12, while y and z keep their values.
    at.x = -ParallaxController::ParallaxXOffset();
    transform().SetLocalPosition(at);
}

KAVOX_REGISTER(PlacedParallaxLayers) {}
KAVOX_REGISTER(SkyPictures) {}
