/*
 * Decides which controller the static calls use, and runs the effects that need time or a place in
 * the level. The current controller sits in per-engine state: OnEnable fills an empty slot, a
 * single scene search may fill it too, and OnDestroy empties it. Awake connects the feedback
 * channels, Start picks weather objects by level theme, and Update moves rain and ash, times the
 * fireworks and counts the seconds since the last accident. Static methods that need the
 * controller do nothing, or return null or plain red, without one.
 */
#include "effects/effects_controller.hpp"
#include "effects/afterimage_effects.hpp"
#include "effects/effects_feedback.hpp"
#include "effects/fist_heroes_effects.hpp"
#include "effects/hero_gun_effects_feedback.hpp"
#include "effects/high_five_bubbles.hpp"
#include "effects/player_bubbles.hpp"
#include "effects/roster_looks_effects.hpp"
#include "effects/shot_wave_effects.hpp"
#include "effects/slime_shot_effects.hpp"
#include "effects/weapon_looks_effects.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/oil_accident_ticker.hpp"
#include "effects/puffs/puff.hpp"
#include "engine/physics/layers.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/rpc_security.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(EffectsController) {
    // Both only draw, so any peer may ask for them.
    AllowedRPC(t, "CreateDashPoofEffect_Local", &EffectsController::CreateDashPoofEffect_Local);
    // Peers call by this string, which differs from the name of the method it is bound to.
    AllowedRPC(t, "CreatePuffDisappearRingEffect",
               &EffectsController::CreatePuffDisappearRingEffect_Remote);
}

namespace {
struct ControllerState {
    engine::Ref<EffectsController> inst;
    // Whether the scene was searched since a controller last went: a scene
    // without one (the load benchmark's, a test's) is searched once, not at
    // every call, and a controller switched on later takes the slot itself.
    bool searched = false;
    // Stays 0 until a controller's Awake computes the mask.
    int groundLayer = 0;
    int stunnedStarsCount = 0;
    bool fireworksOn = false;
    int meleeStrikeYScale = 1;
};
engine::EngineLocal<ControllerState> g_state;
}  // namespace

EffectsController* EffectsController::instance() {
    ControllerState& st = *g_state;
    if (!st.inst && !st.searched) {
        st.inst = engine::Engine::Current().FindObjectOfType<EffectsController>();
        // Set even when the search found nothing, which is what stops later calls from searching
        // again.
        st.searched = true;
    }
    return st.inst.get();
}

int EffectsController::groundLayer() {
    return g_state->groundLayer;
}
int& EffectsController::stunnedStarsCount() {
    return g_state->stunnedStarsCount;
}
bool& EffectsController::fireworksOn() {
    return g_state->fireworksOn;
}
int& EffectsController::meleeStrikeYScale() {
    return g_state->meleeStrikeYScale;
}

void EffectsController::Awake() {
    g_state->groundLayer =
        engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
    _oilAccidentTickers.clear();
    // A random start, so that billboards in a fresh level already show some time without an
    // accident.
    _timeSinceAccident = EffectsRandom::Range(10.0f, 250.0f);
    // From now on the simulation's effect feedback reaches this engine's effects.
    EffectFeedback::Install(&EffectsFeedback::Shared());
    HeroGunLooksFeedback::Install(&HeroGunEffects::Shared());
    WeaponLooksFeedback::Install(&WeaponLooksEffects::Shared());
    RosterLooksFeedback::Install(&RosterLooksEffects::Shared());
    ShotWaveFeedback::Install(&ShotWaveEffects::Shared());
    LightningFeedback::Install(&LightningEffects::Shared());
    SlimeShotFeedback::Install(&SlimeShotEffects::Shared());
    HighFiveFeedback::Install(&HighFiveBubbles::Shared());
    PlayerBubbleFeedback::Install(&PlayerBubbles::Shared());
    AfterimageFeedback::Install(&AfterimageEffects::Shared());
}

void EffectsController::OnEnable() {
    // What the search would find: a controller that is on.
    if (!g_state->inst) g_state->inst = this;
}

void EffectsController::Start() {
    // All four are hidden first, so a level without map data, or with a theme not named below,
    // shows none of them.
    for (auto* t : {&fogObject, &thickFogObject, &sunObject, &hellFogObject})
        if (*t) (*t)->gameObject().SetActive(false);
    MapData* data = Map::GetMapData();
    if (!data) return;
    auto show = [](const R<engine::Transform>& t) {
        if (t) t->gameObject().SetActive(true);
    };
    if (data->theme == LevelTheme::City) {
        show(fogObject);
        show(sunObject);
        show(thickFogObject);
    }
    if (data->theme == LevelTheme::Hell) show(hellFogObject);
    if (data->theme == LevelTheme::BurningJungle &&
        GameModeController::GetGameMode() != GameMode::VekDown) {
        fireAndAsh = true;
        show(ashHolder);
        if (SortOfFollow* cam = SortOfFollow::GetInstance())
            rainFollowTransform = &cam->transform();
    }
    // Only ever switches the fireworks on; a value already set on the controller is kept.
    if (data->constantFireworks) forceFireworksOn = true;
}

// Start hides the fog objects, so this has to come after it: America's fog, which Start does not
// show, would otherwise vanish again.
void EffectsController::StartRainAndLightning() {
    if (lightningController) lightningController->SetEnabled(true);
    if (rainHolder) rainHolder->gameObject().SetActive(true);
    rainAndLightning = true;
    if (SortOfFollow* cam = SortOfFollow::GetInstance()) rainFollowTransform = &cam->transform();
    MapData* data = Map::GetMapData();
    if (!data) return;
    auto detach = [](const R<engine::Transform>& t) {
        if (!t) return;
        t->gameObject().SetActive(true);
        t->SetParent(nullptr, true);
        if (GameModeController::IsDeathMatchMode()) {
            engine::Vector3 p = t->position();
            // Death match puts the fog at a fixed height of 70; x and z stay as they were.
            t->SetPosition({p.x, 70.0f, p.z});
        }
    };
    if (data->theme == LevelTheme::City || data->theme == LevelTheme::America) detach(fogObject);
    if (data->theme == LevelTheme::Hell) detach(hellFogObject);
}

void EffectsController::Update() {
    const float dt = engine::Time::deltaTime();
    if (rainFollowTransform) {
        const engine::Vector3 f = rainFollowTransform->position();
        // Rain and ash hang 25 left of the followed transform and 380 above it, at depth 0: a
        // camera at (100, 50) puts them at (75, 430, 0).
        const engine::Vector3 at{f.x - 25.0f, f.y + 380.0f, 0.0f};
        if (rainAndLightning && rainHolder) rainHolder->SetPosition(at);
        if (fireAndAsh && ashHolder) ashHolder->SetPosition(at);
    }
    const bool fireworks =
        forceFireworksOn ||
        (fireworksOn() && GameModeController::GetGameMode() == GameMode::Campaign &&
         GameModeController::IsLevelFinished());
    if (fireworks) {
        fireWorksCounter += dt;
        if (fireWorksCounter > 3.0f) {
            fireWorksCount += 1;
            // Takes off 0.3 to 0.9 rather than resetting, so the first launch waits three seconds
            // and later ones follow quickly. With a counter of 3.02 and two draws of 0.5, 0.45
            // goes, leaving 2.57 and the next launch about 0.43 seconds away.
            fireWorksCounter -= EffectsRandom::value() * EffectsRandom::value() * 0.6f + 0.3f;
            LaunchFirework();
        }
    }
    // Runs whether or not there are fireworks; a billboard reads it when it registers.
    _timeSinceAccident += dt;
}

void EffectsController::LaunchFirework() {
    const int n = fireWorksCount;
    const float cx = SortOfFollow::followPos().x, minY = SortOfFollow::minY();
    // The two remainders spread launches over six columns before the pattern repeats: n = 1 adds
    // 150 + 350, so x falls between cx + 294 and cx + 494, while n = 6 adds nothing and stays left
    // of cx. Forced fireworks shift all of it 300 to the left.
    const float x = cx - 206.0f - (forceFireworksOn ? 300.0f : 0.0f) +
                    EffectsRandom::value() * 200.0f + static_cast<float>(n % 3) * 150.0f +
                    static_cast<float>(n % 2) * 350.0f;
    const float y = minY + 160.0f + EffectsRandom::value() * 100.0f;
    // Must precede the remainder below, which would otherwise divide by zero.
    if (fireWorks.empty()) return;
    // The factor 1.77 makes the choice skip through the list instead of walking it in order: with
    // five templates, n = 1, 2, 3, 4 gives 1, 3, 0, 2.
    const auto index = static_cast<std::size_t>(static_cast<int>(static_cast<float>(n) * 1.77f)) %
                       fireWorks.size();
    InstantiateEffect(fireWorks[index], {x, y, 34.0f});
}

void EffectsController::OnDestroy() {
    ControllerState& st = *g_state;
    // A second controller going away must not unseat the current one. Clearing the searched flag
    // lets the next instance() call look for a successor.
    if (st.inst.get() == this) {
        st.inst = nullptr;
        st.searched = false;
    }
}

engine::Color EffectsController::GetBloodColor(BloodColor color) {
    EffectsController* c = instance();
    if (!c) return {1, 0, 0, 1};
    switch (color) {
        case BloodColor::Green:
            return c->GreenBloodColor;
        case BloodColor::Oil:
            return c->OilBloodColor;
        case BloodColor::Frozen:
            return c->FrozenBloodColor;
        // Red also serves each colour that has no case of its own here.
        default:
            return c->RedBloodColor;
    }
}

void EffectsController::RegisterTickingBillboard(OilAccidentTicker& ticker) {
    _oilAccidentTickers.emplace_back(ticker);
    // Whole seconds, rounded down: at 12.7 the billboard starts from 12, so one that appears late
    // does not begin at zero.
    ticker.SetCounter(static_cast<int>(std::floor(_timeSinceAccident)));
}

void EffectsController::DeregisterTickingBillboard(OilAccidentTicker& ticker) {
    // Removes every entry for this ticker, so registering twice needs only one removal.
    std::erase_if(_oilAccidentTickers, [&](const R<OilAccidentTicker>& t) { return t == &ticker; });
}

void EffectsController::ResetAccidentTicker() {
    // Zeroed along with the registered billboards, so that one registering later starts from the
    // same accident.
    _timeSinceAccident = 0.0f;
    for (auto& t : _oilAccidentTickers)
        if (t) t->ResetCounter();
}

namespace {
// Each kind has a single shared bubble, so a new call moves the one that may still be showing.
void RestartShared(const engine::Ref<ReactionBubble>& bubble, float x, float y) {
    if (!bubble) return;
    // The bubble rises to the height it stands at when it restarts.
    bubble->transform().SetPosition({x, y, -9.0f});
    bubble->RefreshYStart();
    bubble->RestartBubble();
}
}  // namespace

void EffectsController::CreateFreeLifeBubble(float x, float y) {
    if (EffectsController* c = instance()) RestartShared(c->freeLifeBubble, x, y);
}
void EffectsController::CreatePromotedBubble(float x, float y) {
    if (EffectsController* c = instance()) RestartShared(c->promotedBubble, x, y);
}
void EffectsController::CreateAmmoBubble(float x, float y) {
    if (EffectsController* c = instance()) RestartShared(c->ammoBubble, x, y);
}

// Unlike the shared bubbles, each call makes its own copy and hands it to the caller, so several
// can be up at once.
ReactionBubble* EffectsController::CreateKickPlayerBubble(float x, float y) {
    EffectsController* c = instance();
    if (!c || !c->kickBubble) return nullptr;
    ReactionBubble& copy = engine::Instantiate(*c->kickBubble, {x, y, -9.0f}, {});
    copy.RestartBubble();
    copy.transform().SetPosition({x, y, -9.0f});
    return &copy;
}

engine::GameObject* EffectsController::AttachLight(Unit& unit) {
    EffectsController* c = instance();
    if (!c || !c->lightObject) return nullptr;
    engine::Transform& carrier = unit.transform();
    engine::GameObject& light =
        engine::Instantiate(*c->lightObject, carrier.position() + engine::Vector3{0.0f, 6.0f, 0.0f},
                            engine::Quaternion::identity());
    light.transform().SetParent(&carrier, true);
    return &light;
}

// Loads the template on the first call and keeps it. While the engine has no template of that name
// the result is null, and the next call tries again.
engine::Ref<Puff> EffectsController::BoulderRollPoof() {
    if (!boulderRollPoof && !boulderRollPoofPrefab.empty()) {
        engine::Engine& e = gameObject().engine();
        if (e.HasTemplate(boulderRollPoofPrefab))
            boulderRollPoof = e.Template(boulderRollPoofPrefab).GetComponent<Puff>();
    }
    return boulderRollPoof;
}
