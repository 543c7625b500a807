/*
 * Places the edge-of-screen arrows after the frame's other updates. LateUpdate refreshes the
 * camera centre, decides in campaign mode whether the boss and rescue arrows are wanted, and has
 * ActuallyShowArrow turn a target into a position through Place. ShowArrow stores a request in the
 * per-engine state; the end of LateUpdate serves and clears it, so the rescue arrow lasts one
 * frame unless requested again. Awake registers the overlay and its boss feedback, OnDestroy
 * withdraws both, and Dress builds the objects it drives.
 */
#include "presentation/arrows/arrow_camera.hpp"

#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_searches.hpp"

namespace {

// What the overlay keeps between calls (per engine: each peer its own).
struct ArrowState {
    // Not owned: Awake sets it and OnDestroy clears it.
    ArrowCamera* instance = nullptr;
    engine::Vector3 player1Pos{}, cameraCentre{};
    bool showArrowPlayer1 = false;
};
engine::EngineLocal<ArrowState> g_arrows;

// The frame the arrows keep inside the screen's edges, in pixels.
constexpr int kEdgeInset = 45;
// A target this close outside the screen's edge still counts as seen.
constexpr float kSeenMargin = 28.0f;
// The arrows are drawn over the level and its effects.
constexpr int kOverEverything = 1000;

// A point counts as seen only while there is a camera to see it.
bool Seen(engine::Vector3 p) {
    return SortOfFollow::GetInstance() != nullptr &&
           SortOfFollow::IsItSortOfVisible(p.x, p.y, kSeenMargin, kSeenMargin);
}

}  // namespace

bool ArrowCamera::FindIntersect(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                engine::Vector2 b2, engine::Vector2& hit) {
    const engine::Vector2 a{a2.x - a1.x, a2.y - a1.y};
    const engine::Vector2 b{b2.x - b1.x, b2.y - b1.y};
    // The cross product of the two directions is zero when they are parallel or when a segment has
    // no length, and there is then no single crossing to divide for.
    const float den = a.x * b.y - a.y * b.x;
    if (den == 0.0f) return false;
    // u is the position along b and t the position along a; both must lie in 0 to 1. For
    // (0,0)–(10,0) against (5,-5)–(5,5) den is 100, both come out as 0.5 and the hit is (5,0).
    const float u = (a.x * (a1.y - b1.y) - a.y * (a1.x - b1.x)) / den;
    if (u > 1.0f || u < 0.0f) return false;
    const float t = ((a1.y - b1.y) * b.x - (a1.x - b1.x) * b.y) / den;
    if (t < 0.0f || t > 1.0f) return false;
    hit = {a1.x + t * a.x, a1.y + t * a.y};
    return true;
}

// Sends a ray from the middle towards the target and stops it at the inset frame. On 640 × 360
// with a target at (200, 0) the edge lines are x = 275 and y = -135; only the first is crossed, so
// the pixel is (595, 180).
std::optional<ArrowCamera::Placement> ArrowCamera::Place(float dx, float dy, int w, int h) {
    const engine::Vector2 origin{0, 0};
    // Stretched so that even a target close to the middle gives a ray that reaches the edge lines.
    const engine::Vector2 far{dx * 100000.0f, dy * 100000.0f};
    const float x = static_cast<float>(w / 2 - kEdgeInset) * (dx > 0 ? 1.0f : -1.0f);
    const float y = static_cast<float>(h / 2 - kEdgeInset) * (dy > 0 ? 1.0f : -1.0f);
    // FindIntersect leaves its output alone on a miss, so these zeros are what marks a missing
    // crossing below.
    engine::Vector2 vertical{0, 0}, horizontal{0, 0};
    FindIntersect(origin, far, {x, -10000.0f}, {x, 10000.0f}, vertical);
    FindIntersect(origin, far, {-10000.0f, y}, {10000.0f, y}, horizontal);
    // A crossing at the middle itself counts as none.
    const bool hasVertical = vertical.x != 0.0f || vertical.y != 0.0f;
    const bool hasHorizontal = horizontal.x != 0.0f || horizontal.y != 0.0f;
    const auto length = [](engine::Vector2 v) { return std::hypot(v.x, v.y); };
    engine::Vector2 p;
    // The nearer crossing is where the ray leaves the frame; the farther one lies beyond the other
    // edge. A target exactly at the middle crosses neither line and gets no placement.
    if (hasVertical && (!hasHorizontal || length(vertical) < length(horizontal)))
        p = vertical;
    else if (hasHorizontal)
        p = horizontal;
    else
        return std::nullopt;
    Placement placement;
    placement.pixel = {p.x + static_cast<float>(w / 2), p.y + static_cast<float>(h / 2)};
    // A target straight right gives atan2 = 180 and so -405 degrees, the same as -45, which turns
    // a picture pointing up and right to point right.
    placement.degrees = -(std::atan2(dy, -dx) * 57.29578f) - 180.0f - 45.0f;
    return placement;
}

ArrowCamera* ArrowCamera::Instance() {
    return g_arrows->instance;
}

engine::Vector3 ArrowCamera::CameraCentre() {
    return g_arrows->cameraCentre;
}

void ArrowCamera::ShowArrow(int playerNum, engine::Vector3 playerPos, engine::Vector3 centre) {
    // Without an overlay the request is dropped, so none is left waiting for a later one.
    if (!Instance()) return;
    ArrowState& s = g_arrows.get();
    if (playerNum == 0) {
        s.player1Pos = playerPos;
        s.showArrowPlayer1 = true;
    }
    s.cameraCentre = centre;
}

void ArrowCamera::SetBossIsFalling() {
    if (ArrowCamera* a = Instance()) a->bossIsFalling = true;
}

void ArrowCamera::Awake() {
    ArrowState& s = g_arrows.get();
    s.instance = this;
    s.showArrowPlayer1 = false;
    BossArrowFeedback::Install(this);
    levelStart_ = engine::Time::time();
}

void ArrowCamera::OnDestroy() {
    // Another overlay may have registered itself since; its entry must survive this one's end.
    if (g_arrows->instance == this) g_arrows->instance = nullptr;
    BossArrowFeedback::Uninstall(this);
}

bool ArrowCamera::CanShowArrows() const {
    return HeroCameraFraming::HudsShown() && !GameModeController::IsLevelFinished();
}

// With two or more playing, one player whose hero is missing or has no health is enough. A lone
// player needs the arrow on the last life, and not before 30 seconds of the level have passed.
bool ArrowCamera::MustShowRescueVekArrow() const {
    const int playing = HeroController::GetPlayersPlayingCount();
    if (playing >= 2) {
        for (int p = 0; p < 4; ++p) {
            if (!HeroController::IsPlaying(p)) continue;
            const Player* player = HeroController::GetPlayer(p);
            if (!player) continue;
            const TestMarvadiAnim* hero = player->character.get();
            if (!hero || hero->health < 1) return true;
        }
        return false;
    }
    if (playing == 1) {
        for (int p = 0; p < 4; ++p) {
            if (!HeroController::IsPlaying(p)) continue;
            const Player* player = HeroController::GetPlayer(p);
            return player && player->Lives() <= 1 && engine::Time::time() - levelStart_ > 30.0;
        }
    }
    return false;
}

engine::GameObject* ArrowCamera::NearestRescueVek() const {
    // Measures from the centre that LateUpdate stored, so that must be refreshed before this is
    // called.
    const engine::Vector3 c = g_arrows->cameraCentre;
    RescueVek* vek = MapUnitSearches::GetNearestRescueVek(c.x, c.y);
    return vek != nullptr ? &vek->gameObject() : nullptr;
}

void ArrowCamera::ActuallyShowArrow(engine::GameObject& arrow, engine::Vector3 target) {
    arrow.SetActive(true);
    const engine::Vector3 centre = g_arrows->cameraCentre;
    engine::Camera* cam = arrowCamera.get();
    // The overlay's own camera comes first and the main camera stands in for it. With neither, the
    // arrow is hidden again below.
    if (!cam) cam = CameraController::MainCam();
    const int w = cam ? cam->pixelWidth() : 0, h = cam ? cam->pixelHeight() : 0;
    const std::optional<Placement> at = Place(target.x - centre.x, target.y - centre.y, w, h);
    if (!at || !cam) {
        arrow.SetActive(false);
    } else {
        arrow.transform().SetPosition(cam->ScreenToWorldPoint({at->pixel.x, at->pixel.y, 3.0f}));
    }
    arrow.transform().SetLocalScale({1, 1, 1});
    // Just the first child turns. The arrow root stays upright, and so does the boss arrow's
    // falling triangle, which is its second child.
    if (at && arrow.transform().childCount() > 0)
        arrow.transform().GetChild(0)->SetLocalEulerAngles({0, 0, at->degrees});
}

void ArrowCamera::LateUpdate() {
    ArrowState& s = g_arrows.get();
    // Without a main camera the centre of an earlier frame stays in use.
    if (engine::Camera* main = CameraController::MainCam()) {
        const float w = static_cast<float>(main->pixelWidth());
        const float h = static_cast<float>(main->pixelHeight());
        s.cameraCentre = main->ScreenToWorldPoint({0.5f * w, 0.5f * h, 0.0f});
    }
    if (GameModeController::GetGameMode() == GameMode::Campaign) {
        if (!CanShowArrows()) {
            // Restarts the wait, so a rescue arrow comes no sooner than two seconds after arrows
            // are allowed again.
            arrowShowDelay = 2.0f;
        } else {
            if (arrowBossPointer) arrowBossPointer->SetActive(!bossIsFalling);
            if (arrowBossTriangle) {
                arrowBossTriangle->gameObject().SetActive(bossIsFalling);
                if (bossIsFalling) {
                    bossFallingPulseTimer += engine::Time::deltaTime();
                    engine::Color c = arrowBossTriangle->color();
                    // The sine is mapped to 0 to 1 and scaled, so an intensity of 0.2 moves the
                    // alpha between 1.0 and 0.8.
                    c.a = 1.0f - ((std::sin(bossFallingPulseTimer * pulseFreq) + 1.0f) / 2.0f) *
                                     pulseIntensity;
                    arrowBossTriangle->SetColor(c);
                }
            }
            // The report counts for one pass, so a falling boss has to repeat it each frame to
            // keep the triangle showing.
            bossIsFalling = false;
            if (arrowBoss) {
                // Hidden first, then shown again by ActuallyShowArrow if there is a boss and it is
                // out of view.
                arrowBoss->SetActive(false);
                if (lastBossTransform && !Seen(lastBossTransform->transform().position()))
                    ActuallyShowArrow(*arrowBoss, lastBossTransform->transform().position());
            }
            if (MustShowRescueVekArrow()) {
                arrowShowDelay -= engine::Time::deltaTime();
                if (arrowShowDelay < 0.0f) {
                    engine::GameObject* nearest = NearestRescueVek();
                    if (nearest && nearest != lastArrowTarget.get()) {
                        // Another hero must be nearest for about half a second in total before the
                        // arrow moves over, which keeps it from flickering between two at similar
                        // distances. The delay starts at zero, so the first target is taken almost
                        // at once.
                        arrowSwitchDelay -= engine::Time::deltaTime();
                        if (arrowSwitchDelay < 0.0f) lastArrowTarget = nearest;
                    } else if (nearest) {
                        arrowSwitchDelay = 0.5f;
                    }
                    if (lastArrowTarget && !Seen(lastArrowTarget->transform().position()))
                        ShowArrow(0, lastArrowTarget->transform().position(), s.cameraCentre);
                }
            }
        }
    }
    // Runs after the campaign part so that a request made there is drawn in the same frame, and
    // outside it so that requests from elsewhere are served in other modes too.
    if (arrowPlayer1) {
        arrowPlayer1->SetActive(s.showArrowPlayer1);
        if (s.showArrowPlayer1) {
            ActuallyShowArrow(*arrowPlayer1, s.player1Pos);
            s.showArrowPlayer1 = false;
        }
    }
}

namespace arrow_camera {

void Dress(engine::GameObject& camera) {
    auto& arrows = camera.AddComponent<ArrowCamera>();
    arrows.arrowCamera = camera.GetComponent<engine::Camera>();
    // Each arrow's first child is turned to point; the picture under it, drawn
    // pointing right, is turned a further eighth so it points up and right.
    const auto makeArrow = [&](const char* name, const char* cell, engine::Color tint) {
        engine::GameObject& arrow = camera.CreateChild(name);
        engine::GameObject& turn = arrow.CreateChild("Pointer");
        engine::GameObject& picture = turn.CreateChild("Picture");
        if (engine::SpriteSM* s =
                EffectsArt::Get().AddSprite(picture, "sky_bits", cell, 32, false, tint))
            s->SetSortingOrder(kOverEverything);
        picture.transform().SetLocalEulerAngles({0, 0, 45.0f});
        arrow.SetActive(false);
        return &arrow;
    };
    arrows.arrowPlayer1 = makeArrow("Rescue arrow", "rescue_arrow", engine::Color::white());
    engine::GameObject* boss = makeArrow("Boss arrow", "boss_arrow", engine::Color::white());
    arrows.arrowBoss = boss;
    // Relies on makeArrow having created the pointer as the first child; the triangle must be
    // added after it.
    arrows.arrowBossPointer = &boss->transform().GetChild(0)->gameObject();
    engine::GameObject& triangle = boss->CreateChild("Falling");
    arrows.arrowBossTriangle =
        EffectsArt::Get().AddSprite(triangle, "sky_bits", "boss_falling", 32);
    triangle.SetActive(false);
}

}  // namespace arrow_camera

KAVOX_REGISTER(ArrowCamera) {}
