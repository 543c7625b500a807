/*
 * Draws and sounds the wind and the sandstorm, reading the simulation without changing it.
 * LateUpdate drives everything: it gives each visible wind a pooled sand tile with streaks, then
 * steps the streak animation, the drifting grains, the wind sound, the backdrop and the deadly
 * band. The storm parts poll Sandstorm each frame, and the backdrop compares its flags with the
 * last frame's to catch a start or stop. Awake also installs the object as the wind feedback sink,
 * which is how WindDust gets called, and OnDestroy takes it out again.
 */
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
// The number of grains DriftSand makes once and then reuses.
constexpr int kGrains = 48;
// The backdrop: a tile of thick sand haze repeated across the view.
constexpr const char* kBackdropSheet = "sandstorm_haze";
constexpr const char* kBackdropCell = "haze";
// The looks' own texture offsets (their x says how fast and, by its sign, which
// way the sand drifts: positive toward lower x).
constexpr engine::Vector2 kBackdropMainOffset{0.25f, 0.0f};
constexpr engine::Vector2 kBackdropDistortOffset{0.1f, 0.05f};
constexpr engine::Vector2 kSandOffset{0.35f, 0.0f};
constexpr engine::Vector2 kSandDistortOffset{0.15f, 0.05f};
// Behind the wind's tiles and the drifting grains.
constexpr float kBackdropZ = 12.0f;
// The band's wall stands this deep; its ground dust puffs this often.
constexpr float kWallZ = 2.0f;
constexpr float kBandDustStep = 0.05f;

// x made positive for a storm toward lower x, negative otherwise; y kept.
engine::Vector2 Signed(engine::Vector2 o, int direction) {
    // Taking the absolute value first makes repeated signing harmless: x 0.25 gives -0.25 for
    // direction 1, and -0.25 gives 0.25 for direction -1. Direction 0 counts as toward lower x.
    return {direction <= 0 ? std::abs(o.x) : -std::abs(o.x), o.y};
}

// The sheet names each tile by its lower-left pixel on the sheet, as the
// neighbours' table gives it.
std::string TileName(engine::Vector2 pixel) {
    // Pixel (192, 96) becomes tile_192_96. Two ints of the longest form still fit in the 32 bytes.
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
    // The water's looks come along with the wind's, so a level needs only this one call for both.
    WaterLooks::AddToLevel(root);
}

void WindLooks::Awake() {
    // Paired with the Uninstall in OnDestroy; the sink must not outlive this object.
    WindFeedback::Install(this);
    // Heard alike everywhere in the level, pitched down, silent until a storm.
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.SetClip(generated_sounds::Clip("sandstorm_wind"));
    source.SetLoop(true);
    source.SetSpatialBlend(0.0f);
    source.SetPitch(0.6f);
    source.SetVolume(0.0f);
    windSource_ = &source;
    // Has to run before the first LateUpdate, since FadeBackdrop uses the backdrop and its
    // material without null checks.
    SetUpMaterials();
}

void WindLooks::SetUpMaterials() {
    // The backdrop starts hidden; it shows only once a storm's winds blow.
    auto& go = engine::GameObject::Create("Sandstorm Backdrop");
    go.transform().SetParent(&transform(), false);
    EffectsArt& art = EffectsArt::Get();
    auto tiled = art.TiledMaterial(kBackdropSheet, kBackdropCell, false);
    // Copied, because the opacity and offsets change during a storm and must not reach other users
    // of the art's material. Without the art, a plain material takes its place so that the pointer
    // is still set.
    backdropMaterial_ = tiled ? std::make_shared<engine::Material>(*tiled)
                              : std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture,
                                                                   "Sandstorm Backdrop");
    backdropMaterial_->SetTextureOffset("_MainTex", kBackdropMainOffset);
    backdropMaterial_->SetTextureOffset("_DistortTex", kBackdropDistortOffset);
    backdropMaterial_->SetFloat("_Opacity", 0.0f);
    if (engine::SpriteSM* sprite =
            art.AddTiledSprite(go, kBackdropSheet, kBackdropCell, 16.0f, 16.0f))
        sprite->SetSharedMaterial(backdropMaterial_);
    go.SetActive(false);
    backdrop_ = &go;
    // The drifting sand in front: a material of its own, so signing its offsets
    // touches nothing else drawn from the sheet.
    auto shared = art.Material(kSheet, false);
    foregroundMaterial_ = shared ? std::make_shared<engine::Material>(*shared)
                                 : std::make_shared<engine::Material>(
                                       engine::ShaderKind::UnlitTexture, "Sandstorm Foreground");
    foregroundMaterial_->SetTextureOffset("_SandTex", kSandOffset);
    foregroundMaterial_->SetTextureOffset("_DistortTex", kSandDistortOffset);
    // Read back after the offsets above are set, so OnDestroy restores those unsigned values.
    originalSandOffset_ = foregroundMaterial_->GetTextureOffset("_SandTex");
    originalDistortOffset_ = foregroundMaterial_->GetTextureOffset("_DistortTex");
}

// The storm's visual direction, set as it starts.
void WindLooks::SignOffsets(int direction) {
    for (const char* name : {"_MainTex", "_DistortTex"})
        backdropMaterial_->SetTextureOffset(
            name, Signed(backdropMaterial_->GetTextureOffset(name), direction));
    for (const char* name : {"_SandTex", "_DistortTex"})
        foregroundMaterial_->SetTextureOffset(
            name, Signed(foregroundMaterial_->GetTextureOffset(name), direction));
}

bool WindLooks::BackdropShown() const {
    return backdrop_ && backdrop_->activeSelf();
}

void WindLooks::FadeBackdrop() {
    const Sandstorm* storm = Sandstorm::Instance();
    const bool storming = storm != nullptr && storm->isStorming;
    const bool raging = storm != nullptr && storm->IsRaging();
    // Signed once, on the frame the storm starts, so the direction is taken from that moment.
    if (storming && !wasStorming_) SignOffsets(storm->direction);
    // Shown afresh from nothing as the winds start; hidden from full as it stops.
    if (raging && !wasRaging_) {
        backdropTimer_ = 0.0f;
        backdropFading_ = 1;
        backdrop_->SetActive(true);
    }
    if (!storming && wasStorming_) {
        backdropTimer_ = kBackdropFade;
        backdropFading_ = -1;
        backdrop_->SetActive(true);
    }
    // Updated only after both comparisons above; any earlier and a start or stop would go
    // unnoticed.
    wasStorming_ = storming;
    wasRaging_ = raging;
    if (backdropFading_ != 0) {
        // backdropFading_ is the sign of the change: 1 fades in, -1 fades out and 0 holds the
        // timer where it is.
        backdropTimer_ += static_cast<float>(backdropFading_) * engine::Time::deltaTime();
        if (backdropFading_ > 0 && backdropTimer_ > kBackdropFade) backdropFading_ = 0;
        if (backdropFading_ < 0 && backdropTimer_ < 0.0f) {
            backdropFading_ = 0;
            // Switched off only once the fade out has run down, so the haze does not vanish at
            // once when the storm stops.
            backdrop_->SetActive(false);
        }
    }
    // The timer may end a little past either limit, which the clamp hides. Half of kBackdropFade
    // gives half of kBackdropOpacity.
    const float opacity = std::clamp(backdropTimer_ / kBackdropFade, 0.0f, 1.0f) * kBackdropOpacity;
    backdropMaterial_->SetFloat("_Opacity", opacity);
    if (!backdrop_->activeSelf()) return;
    // Over the whole view, its sand drifting by the signed offset.
    const float minX = SortOfFollow::GetScreenMinX(), maxX = SortOfFollow::GetScreenMaxX();
    const float minY = SortOfFollow::GetScreenMinY(), maxY = SortOfFollow::GetScreenMaxY();
    const float w = std::max(16.0f, maxX - minX), h = std::max(16.0f, maxY - minY);
    backdrop_->transform().SetPosition({(minX + maxX) / 2.0f, (minY + maxY) / 2.0f, kBackdropZ});
    if (auto* sprite = backdrop_->GetComponent<engine::SpriteSM>()) {
        const engine::SheetInfo* sheet = EffectsArt::Get().Sheet(kBackdropSheet);
        const float cell = sheet ? static_cast<float>(sheet->cellWidth) : 32.0f;
        // With an offset of 0.25 and a cell 32 pixels wide, the picture slides 8 pixels a second.
        // The remainder keeps the drift within one cell, where the tile repeats, so the wrap does
        // not show. A negative offset keeps it between -32 and 0.
        backdropDrift_ =
            std::fmod(backdropDrift_ + backdropMaterial_->GetTextureOffset("_MainTex").x * cell *
                                           engine::Time::deltaTime(),
                      cell);
        sprite->SetSize(w, h);
        sprite->SetLowerLeftPixel(backdropDrift_,
                                  sheet ? static_cast<float>(sheet->cellHeight) : 32.0f);
        // The pixel size equals the quad's size, so a wider view shows more repeats of the tile
        // instead of stretching it.
        sprite->SetPixelDimensions({w, h});
        sprite->SetColor({1.0f, 1.0f, 1.0f, opacity});
    }
}

bool WindLooks::BandShown() const {
    return band_ && band_->activeSelf();
}

void WindLooks::DrawBand() {
    const Sandstorm* storm = Sandstorm::Instance();
    // Cells are centred on multiples of 16, so the level ends half a cell past the last centre: a
    // width of 100 gives 1592.
    const float right = 16.0f * Map::Width() - 8.0f;
    // The band counts as present while it overlaps the level widened by 32 units at each end.
    const bool on = storm != nullptr && storm->_isDeadlySandstorm &&
                    storm->deadlySandstormStart + storm->deadlySandstormLength > -32.0f &&
                    storm->deadlySandstormStart < right + 32.0f;
    if (!on) {
        // The wall is only hidden here and is used again for the next band.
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
    // The wall reaches back from the band's front (its end the way it travels)
    // over the band and a tail beyond, as tall as the view.
    const int dir = storm->deadlySandstormDirection < 0 ? -1 : 1;
    // The front is the band's start when it travels toward lower x, and its start plus length
    // otherwise.
    const float front = dir < 0 ? storm->deadlySandstormStart
                                : storm->deadlySandstormStart + storm->deadlySandstormLength;
    const float reach = storm->deadlySandstormLength + kTailExtraLength;
    // The front stays on the leading edge and the tail is added behind it. A band from 100 to 150
    // moving right ends at 150 and reaches back past 100; moving left it begins at 100 and reaches
    // out past 150.
    bandLeft_ = dir < 0 ? front : front - reach;
    bandRight_ = bandLeft_ + reach;
    const float minY = SortOfFollow::GetScreenMinY(), maxY = SortOfFollow::GetScreenMaxY();
    const float h = std::max(16.0f, maxY - minY);
    if (auto* sprite = band_->GetComponent<engine::SpriteSM>()) sprite->SetSize(reach, h);
    band_->transform().SetPosition({(bandLeft_ + bandRight_) / 2.0f, (minY + maxY) / 2.0f, kWallZ});
    // Its foot follows the lowest ground of the column it stands in (kept where
    // the column has none or lies beyond the level), and dust rises from the
    // ground just ahead of it.
    const int column = static_cast<int>(std::lround(front / 16.0f));
    // Rounding picks the cell the front is in: 150 gives column 9. A front exactly on the level's
    // right edge rounds up to one column past the last, so the size test is needed besides the
    // range test.
    if (front >= 0.0f && front <= right && column >= 0 &&
        column < static_cast<int>(storm->LowestWind.size()) &&
        std::isfinite(storm->LowestWind[column]))
        bandGroundY_ = storm->LowestWind[column];
    bandDust_ += engine::Time::deltaTime();
    // Counting in fixed steps keeps the dust's rate independent of the frame rate: a frame of 0.12
    // s gives two puffs and carries 0.02 s over. Steps are used up out of view too, so no burst
    // follows when the front comes into sight.
    while (bandDust_ > kBandDustStep) {
        bandDust_ -= kBandDustStep;
        if (SortOfFollow::IsItSortOfVisible(front, bandGroundY_, 32.0f, 32.0f))
            EarthSprays::CreateDustParticles(front + kGroundParticleOffset * dir, bandGroundY_, 2,
                                             12.0f, 60.0f, 90.0f * dir, 20.0f,
                                             engine::Color{0.8f, 0.66f, 0.4f, 0.7f});
    }
}

float WindLooks::WindVolume() const {
    // windVolume_ can keep a small remainder after the loop has stopped, so the playing flag
    // decides.
    return windPlaying_ ? windVolume_ : 0.0f;
}

void WindLooks::WindLoop() {
    const Sandstorm* storm = Sandstorm::Instance();
    const float dt = engine::Time::deltaTime();
    if (storm != nullptr && storm->isStorming) {
        windPlaying_ = true;
        // Rises to its ceiling of 0.156 in 2.6 seconds from silence. A storm that starts during a
        // fade out goes on from the current volume.
        windVolume_ = std::min(0.156f, windVolume_ + 0.06f * dt);
    } else if (windPlaying_) {
        // Falls faster than it rises, taking about a second from the ceiling. The loop counts as
        // ended at 0.01, not at exact silence.
        windVolume_ = std::max(0.0f, windVolume_ - 0.15f * dt);
        if (windVolume_ <= 0.01f) windPlaying_ = false;
    }
    // The volume and flag are already updated by now, so WindVolume answers even when there is no
    // source.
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
    if (foregroundMaterial_) {
        foregroundMaterial_->SetTextureOffset("_SandTex", originalSandOffset_);
        foregroundMaterial_->SetTextureOffset("_DistortTex", originalDistortOffset_);
    }
}

void WindLooks::WindDust(float x, float y, float offsetRadius, float xI, float yI, float chance) {
    // A chance of zero or less returns before a random number is drawn; otherwise a higher chance
    // lets more puffs through.
    if (chance <= 0.0f || EffectsRandom::value() >= chance) return;
    EarthSprays::CreateDustParticles(x, y, 1, offsetRadius, 5.0f, xI, yI,
                                     engine::Color{0.7f, 0.58f, 0.26f, 0.5f});
}

engine::SpriteSM* WindLooks::TileSprite(int index) {
    // The pool grows until it holds the index and never shrinks; LateUpdate hides the tiles it
    // does not need.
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
        // n advances only for winds that are drawn, so tiles are filled from the front without
        // gaps. A tile may serve a different wind next frame, which is why its place, turn and
        // picture are set anew each time.
        if (w == nullptr || !w->Live() || w->hideSandstorm || !w->tileShown) continue;
        // Must come before tiles_[n] is read, since this call creates the entry when it is
        // missing.
        engine::SpriteSM* sprite = TileSprite(n);
        engine::GameObject& go = *tiles_[n];
        ++n;
        go.SetActive(true);
        go.transform().SetPosition({16.0f * w->column, 16.0f * w->row, 4.0f});
        // The tile is turned before its streaks, so their angle is set last. It comes from the
        // wind's speed in degrees: equal positive x and y speeds give 45.
        go.transform().SetEulerAngles({0, 0, w->tileRotation});
        if (sprite != nullptr)
            if (const engine::SheetCell* cell = art.Cell(kSheet, TileName(w->tilePixel)))
                sprite->SetLowerLeftPixel(cell->lowerLeftPixel);
        // The streaks run the way the wind blows, whatever the tile's turn.
        for (engine::Transform* child : go.transform().children())
            child->SetEulerAngles({0, 0, std::atan2(w->ySpeed, w->xSpeed) * 57.2957795f});
    }
    // Tiles beyond the last one used still show an earlier frame's wind and have to be hidden.
    for (std::size_t i = n; i < tiles_.size(); ++i)
        if (tiles_[i]) tiles_[i]->SetActive(false);
    shown_ = n;
    // These steps run even when no wind is shown, so fades can finish after a storm has ended.
    AnimateStreaks();
    DriftSand();
    WindLoop();
    FadeBackdrop();
    DrawBand();
}

void WindLooks::AnimateStreaks() {
    // With no winds there are no streaks to show, so the animation waits at its current frame.
    if (WindController::WindList().empty()) return;
    // The frame time as it is (not held to the wind's longest step).
    streakCounter_ = std::fmod(streakCounter_ + engine::Time::deltaTime() / kStreakFrameRate,
                               static_cast<float>(kStreakFrames));
    const int frame = StreakFrame();
    // The offset goes on the sheet's material and not on each sprite, so one change steps all the
    // streaks together. Each frame is an equal share of the texture's width.
    if (auto material = EffectsArt::Get().Material(kStreakSheet, false))
        material->SetMainTextureOffset(
            {static_cast<float>(frame) / static_cast<float>(kStreakFrames), 0.0f});
}

void WindLooks::DriftSand() {
    const bool raging = Sandstorm::IsRagingNow();
    // Grains are made when a storm first rages; later storms find the list full and reuse them.
    while (raging && sand_.size() < static_cast<std::size_t>(kGrains)) {
        auto& go = engine::GameObject::Create("Drifting Sand");
        go.transform().SetParent(&transform(), false);
        if (engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(go, kSheet, "grain", 8.0f))
            sprite->SetSharedMaterial(foregroundMaterial_);
        const float u = EffectsRandom::value(), v = EffectsRandom::value();
        // u and v are the grain's starting place as fractions of the view, and the pace of 0.5 and
        // up makes some grains overtake others.
        sand_.push_back({&go, u, v, 0.5f + EffectsRandom::value()});
    }
    grains_ = 0;
    if (!raging) {
        for (auto& g : sand_)
            if (g.go) g.go->SetActive(false);
        return;
    }
    // Advances only while the storm rages, so the next one picks up the drift where this one left
    // it.
    sandTime_ += engine::Time::deltaTime();
    const float minX = SortOfFollow::GetScreenMinX(), maxX = SortOfFollow::GetScreenMaxX();
    const float minY = SortOfFollow::GetScreenMinY(), maxY = SortOfFollow::GetScreenMaxY();
    const float w = std::max(1.0f, maxX - minX), h = std::max(1.0f, maxY - minY);
    const Sandstorm* storm = Sandstorm::Instance();
    const float dir = storm ? static_cast<float>(storm->direction) : -1.0f;
    for (auto& g : sand_) {
        if (!g.go) continue;
        // Wraps the grain round the view. At pace 1 and time 0.25 the shift is 0.2, so a start of
        // 0.9 moving right comes out at 0.1. Moving left, fmod keeps the minus sign: 0.1 gives
        // -0.1, which the next line lifts to 0.9.
        float u = std::fmod(g.u + dir * g.pace * sandTime_ * 0.8f, 1.0f);
        if (u < 0.0f) u += 1.0f;
        // Sways the grain by up to 3% of the view's height. The term with g.u shifts the phase, so
        // grains do not bob in step.
        const float v = g.v + 0.03f * std::sin(7.0f * sandTime_ * g.pace + g.u * 20.0f);
        g.go->SetActive(true);
        // Placed from the view's edges, so the sand stays on screen when the camera moves.
        g.go->transform().SetPosition({minX + u * w, minY + v * h, 3.0f});
        ++grains_;
    }
}
