#include "effects/wind/wind_looks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/creators/earth_sprays.hpp"
#include "effects/water/water_looks.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "wind/sandstorm.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(WindLooks) {}

namespace {

constexpr const char* kSheet = "blowing_sand";
constexpr const char* kStreakSheet = "wind_streaks";
constexpr int kGrains = 48;

// The sheet names each tile by its lower-left pixel on the sheet, as the
// neighbours' table gives it.
std::string TileName(engine::Vector2 pixel) {
    char name[32];
    std::snprintf(name, sizeof name, "tile_%d_%d", static_cast<int>(pixel.x),
                  static_cast<int>(pixel.y));
    return name;
}

}  // namespace

void WindLooks::AddToLevel(engine::GameObject& root) {
    auto& go = engine::GameObject::Create("Wind Looks");
    go.transform().SetParent(&root.transform(), false);
    go.AddComponent<WindLooks>();
    WaterLooks::AddToLevel(root);
}

void WindLooks::Awake() {
    WindFeedback::Install(this);
    // Heard alike everywhere in the level, pitched down, silent until a storm.
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.SetClip(generated_sounds::Clip("sandstorm_wind"));
    source.SetLoop(true);
    source.SetSpatialBlend(0.0f);
    source.SetPitch(0.6f);
    source.SetVolume(0.0f);
    windSource_ = &source;
}

bool WindLooks::BandShown() const {
    return band_ && band_->activeSelf();
}

void WindLooks::DrawBand() {
    const Sandstorm* storm = Sandstorm::Instance();
    const float right = 16.0f * Map::Width() - 8.0f;
    const bool on = storm != nullptr && storm->_isDeadlySandstorm &&
                    storm->deadlySandstormStart + storm->deadlySandstormLength > -32.0f &&
                    storm->deadlySandstormStart < right + 32.0f;
    if (!on) {
        if (band_) band_->SetActive(false);
        return;
    }
    if (!band_) {
        auto& go = engine::GameObject::Create("Deadly Sand");
        go.transform().SetParent(&transform(), false);
        EffectsArt::Get().AddSprite(go, kSheet, "tile_192_96", 16.0f, false,
                                    engine::Color{0.85f, 0.7f, 0.4f, 0.8f});
        band_ = &go;
    }
    band_->SetActive(true);
    const float minY = SortOfFollow::GetScreenMinY(), maxY = SortOfFollow::GetScreenMaxY();
    const float h = std::max(16.0f, maxY - minY);
    if (auto* sprite = band_->GetComponent<engine::SpriteSM>())
        sprite->SetSize(storm->deadlySandstormLength, h);
    band_->transform().SetPosition(
        {storm->deadlySandstormStart + storm->deadlySandstormLength / 2.0f, (minY + maxY) / 2.0f,
         2.0f});
}

float WindLooks::WindVolume() const {
    return windPlaying_ ? windVolume_ : 0.0f;
}

void WindLooks::WindLoop() {
    const Sandstorm* storm = Sandstorm::Instance();
    const float dt = engine::Time::deltaTime();
    if (storm != nullptr && storm->isStorming) {
        windPlaying_ = true;
        windVolume_ = std::min(0.156f, windVolume_ + 0.06f * dt);
    } else if (windPlaying_) {
        windVolume_ = std::max(0.0f, windVolume_ - 0.15f * dt);
        if (windVolume_ <= 0.01f) windPlaying_ = false;
    }
    engine::AudioSource* source = windSource_.get();
    if (source == nullptr) return;
    source->SetVolume(windVolume_);
    if (windPlaying_ && !source->isPlaying())
        source->Play();
    else if (!windPlaying_ && source->isPlaying())
        source->Stop();
}

void WindLooks::OnDestroy() {
    WindFeedback::Uninstall(this);
}

void WindLooks::WindDust(float x, float y, float offsetRadius, float xI, float yI, float chance) {
    if (chance <= 0.0f || EffectsRandom::value() >= chance) return;
    EarthSprays::CreateDustParticles(x, y, 1, offsetRadius, 5.0f, xI, yI,
                                     engine::Color{0.7f, 0.58f, 0.26f, 0.5f});
}

engine::SpriteSM* WindLooks::TileSprite(int index) {
    while (static_cast<int>(tiles_.size()) <= index) {
        auto& go = engine::GameObject::Create("Blowing Sand");
        go.transform().SetParent(&transform(), false);
        EffectsArt::Get().AddSprite(go, kSheet, "tile_0_160", 16.0f);
        // The streaks, just in front of the sand.
        auto& streak = go.CreateChild("Streaks");
        streak.transform().SetLocalPosition({0.0f, 0.0f, -0.01f});
        EffectsArt::Get().AddSprite(streak, kStreakSheet, "streak", 16.0f);
        tiles_.emplace_back(&go);
    }
    engine::GameObject* go = tiles_[index].get();
    return go ? go->GetComponent<engine::SpriteSM>() : nullptr;
}

void WindLooks::LateUpdate() {
    EffectsArt& art = EffectsArt::Get();
    int n = 0;
    for (WindObject* w : WindController::WindList()) {
        if (w == nullptr || !w->Live() || w->hideSandstorm || !w->tileShown) continue;
        engine::SpriteSM* sprite = TileSprite(n);
        engine::GameObject& go = *tiles_[n];
        ++n;
        go.SetActive(true);
        go.transform().SetPosition({16.0f * w->column, 16.0f * w->row, 4.0f});
        go.transform().SetEulerAngles({0, 0, w->tileRotation});
        if (sprite != nullptr)
            if (const engine::SheetCell* cell = art.Cell(kSheet, TileName(w->tilePixel)))
                sprite->SetLowerLeftPixel(cell->lowerLeftPixel);
        // The streaks run the way the wind blows, whatever the tile's turn.
        for (engine::Transform* child : go.transform().children())
            child->SetEulerAngles({0, 0, std::atan2(w->ySpeed, w->xSpeed) * 57.2957795f});
    }
    for (std::size_t i = n; i < tiles_.size(); ++i)
        if (tiles_[i]) tiles_[i]->SetActive(false);
    shown_ = n;
    AnimateStreaks();
    DriftSand();
    WindLoop();
    DrawBand();
}

void WindLooks::AnimateStreaks() {
    if (WindController::WindList().empty()) return;
    // The frame time as it is (not held to the wind's longest step).
    streakCounter_ = std::fmod(streakCounter_ + engine::Time::deltaTime() / kStreakFrameRate,
                               static_cast<float>(kStreakFrames));
    const int frame = StreakFrame();
    if (auto material = EffectsArt::Get().Material(kStreakSheet, false))
        material->SetMainTextureOffset(
            {static_cast<float>(frame) / static_cast<float>(kStreakFrames), 0.0f});
}

void WindLooks::DriftSand() {
    const bool raging = Sandstorm::IsRagingNow();
    while (raging && sand_.size() < static_cast<std::size_t>(kGrains)) {
        auto& go = engine::GameObject::Create("Drifting Sand");
        go.transform().SetParent(&transform(), false);
        EffectsArt::Get().AddSprite(go, kSheet, "grain", 8.0f);
        const float u = EffectsRandom::value(), v = EffectsRandom::value();
        sand_.push_back({&go, u, v, 0.5f + EffectsRandom::value()});
    }
    grains_ = 0;
    if (!raging) {
        for (auto& g : sand_)
            if (g.go) g.go->SetActive(false);
        return;
    }
    sandTime_ += engine::Time::deltaTime();
    const float minX = SortOfFollow::GetScreenMinX(), maxX = SortOfFollow::GetScreenMaxX();
    const float minY = SortOfFollow::GetScreenMinY(), maxY = SortOfFollow::GetScreenMaxY();
    const float w = std::max(1.0f, maxX - minX), h = std::max(1.0f, maxY - minY);
    const Sandstorm* storm = Sandstorm::Instance();
    const float dir = storm ? static_cast<float>(storm->direction) : -1.0f;
    for (auto& g : sand_) {
        if (!g.go) continue;
        float u = std::fmod(g.u + dir * g.pace * sandTime_ * 0.8f, 1.0f);
        if (u < 0.0f) u += 1.0f;
        const float v = g.v + 0.03f * std::sin(7.0f * sandTime_ * g.pace + g.u * 20.0f);
        g.go->SetActive(true);
        g.go->transform().SetPosition({minX + u * w, minY + v * h, 3.0f});
        ++grains_;
    }
}
