/*
 * Puts pressure on the players of the versus modes. The race part hits living units in a zone
 * beyond the trailing edge of the scrolling screen at each update. The arena part runs its timers
 * on every peer, but only the host decides on a collapse and calls all peers, which then each take
 * down their own rows, one every 0.2 s.
 */
#include "rules/arena_pressure.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/level_view_feedback.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/helicopter_kinds.hpp"

KAVOX_REGISTER(RaceModeController) {}
KAVOX_REGISTER(CollapsingDeathmatchLevel) {
    AllowedRPC(t, "SetCollapsing", &CollapsingDeathmatchLevel::SetCollapsing, RpcRule::HostOnly);
}

namespace {
engine::EngineLocal<bool> g_collapsing;
}

// The zone's centre lies 400 beyond the screen's edge and it reaches 400 from there, so it ends at
// the edge: with the bottom at 1000, the centre is 600 and the zone's top 1000.
void RaceModeController::Update() {
    const auto screen = LevelViewFeedback::Get().CurrentScreen();
    if (!screen) return;
    const float left = screen->minX, bottom = screen->minY;
    const float w = screen->maxX - left, h = screen->maxY - bottom;
    float cx = 0, cy = 0, px = 0, py = 0;
    switch (screen->scroll) {
        case LevelViewFeedback::Screen::Scroll::Vertical:
            cx = left + w / 2.0f;
            cy = bottom - 400.0f;
            py = 100.0f;
            break;
        case LevelViewFeedback::Screen::Scroll::Horizontal:
            cx = left - 400.0f;
            cy = bottom + h / 2.0f;
            px = 200.0f;
            py = 100.0f;
            break;
        default:
            SetEnabled(false);  // a camera that does not scroll leaves nobody behind
            return;
    }
    MapUnitHits::HitLivingUnits(this, -1, 1, DamageType::Crush, 400.0f, 400.0f, cx, cy, px, py,
                                true, true, true, false);
}

bool CollapsingDeathmatchLevel::IsCollapsing() {
    return g_collapsing.get();
}

void CollapsingDeathmatchLevel::Start() {
    // Cleared here because the flag belongs to the world, not to this object, and could still be
    // up from an earlier level.
    g_collapsing.get() = false;
}

void CollapsingDeathmatchLevel::Update() {
    const MapData* data = Map::GetMapData();
    const GameMode mode = GameModeController::GetGameMode();
    if (!data || Map::State().isEditing ||
        (mode != GameMode::DeathMatch && mode != GameMode::SuicideHorde) ||
        !data->useStandardDeathmatchCollapse)
        return;
    fallInterval = data->collapseInterval;
    const float now = static_cast<float>(engine::Time::time());
    // The lives and the time to compare with are taken at the first update that gets this far, so
    // the first interval starts there.
    if (firstFrame) {
        firstFrame = false;
        currentLives = HeroController::GetTotalLives();
        lastFallTime = now;
    }
    // A long frame counts for 0.0334 at most, so a hitch cannot bring down several rows at once.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // Not while the outcome is shown, unless the winner plays on in the reward phase.
    if (GameModeController::InSwitchingScenesPhase() && !GameModeController::InRewardPhase())
        return;
    if (g_collapsing.get()) {
        collapsingCounter += t;
        while (collapsingCounter > 0.2f && collapsingCount > 0) {
            collapsingCounter -= 0.2f;
            Map::CollapseTop();
            Map::CollapseTopLadders();
            if (--collapsingCount <= 0) g_collapsing.get() = false;
        }
        return;
    }
    descentCouner += t;
    if (descentCouner <= fallInterval / 3.0f) return;
    // Held at a third of the interval, so the tests below run again in each update until a
    // collapse starts.
    descentCouner = fallInterval / 3.0f;
    if (Helicopter* drop = Helicopter::DropOffHeliInstance(); drop && drop->IsLanding()) return;
    // With 9 lives at the last collapse, a total of 6 is enough, once a third of the interval has
    // passed.
    const bool livesLost = currentLives - HeroController::GetTotalLives() >= 3 &&
                           now - lastFallTime > fallInterval / 3.0f;
    if ((livesLost || now - lastFallTime > fallInterval) && Connect::IsHost())
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<CollapsingDeathmatchLevel>("SetCollapsing"), true);
}

void CollapsingDeathmatchLevel::SetCollapsing() {
    if (auto* arena = engine::Engine::Current().FindObjectOfType<CollapsingDeathmatchLevel>())
        arena->StartCollapsing();
}

void CollapsingDeathmatchLevel::StartCollapsing() {
    lastFallTime = static_cast<float>(engine::Time::time());
    currentLives = HeroController::GetTotalLives();
    g_collapsing.get() = true;
    collapsingCount = 3;
    // Takes off the third that Update held the counter at: with an interval of 30 it goes from 10
    // to 0, and the next test is 10 s of counted time away.
    descentCouner -= fallInterval / 3.0f;
}
