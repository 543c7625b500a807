// A hero at the edges of its life in a level: grabbing the way out (the
// extraction helicopter's ladder, or the exit portal that stands in for it),
// the player's bubble over it, and the parachute switches that spawns use.

#include <cmath>

#include "ai/decision_time.hpp"
#include "engine/audio/audio_source.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/exit_portal.hpp"
#include "objects/parachute.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/forwarded_hits.hpp"
#include "units/shared_view.hpp"
#include "units/unit_world.hpp"
#include "vehicles/helicopter_kinds.hpp"

// ---- the way out ----

bool TestMarvadiAnim::IsOverFinish(float& ladderXPos) {
    // Only the owner decides, and only for a player's own unit on foot (the
    // ownership, a question for the connection, asked last).
    if (!Map::IsPlayerSlot(playerNum()) || !enabled() || IsHeavy() || !IsMine()) return false;
    auto touching = Map::Collision().OverlapSphere({x, y, 0.0f}, 4.0f, victoryLayer);
    if (touching.empty()) return false;
    engine::GameObject* finish = touching.front();
    if (finish->GetComponent<HeroLevelExitPortal>() != nullptr) return EnterExitPortal();
    engine::Transform* parent = finish->transform().parent();
    Helicopter* helicopter =
        parent != nullptr ? parent->gameObject().GetComponent<Helicopter>() : nullptr;
    if (helicopter == nullptr) return false;
    SetInvulnerable(true);
    SetInvulnerableTime(std::numeric_limits<float>::infinity());
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
    SetEnabled(false);
    jumpTime = 0.07f;
    doubleJumpsLeft = 0;
    if (decision_time::Waits()) {
        // Every peer, this one too, boards the hero on the word's moment, and
        // the level-end explosions start with it: here it stands still at the
        // ladder until then.
        float direction = 1.0f;
        const engine::Vector3 at = BoardingPlace(*helicopter, direction, ladderXPos);
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<HeroController>("AttachHeroToHelicopter"), true,
                        helicopter->LadderHolder().InverseTransformPoint(at), direction, this,
                        helicopter, true);
        GameModeController::LevelFinish(LevelResult::Success);
        return true;
    }
    // The attachment starts the level-end explosions on every peer, here at
    // once; a level that records its destruction must harden its blocks first.
    Map::StartLevelEndExplosionsOverNetwork();
    ladderXPos = AttachToHelicopter(*helicopter);
    Networking::RPC(
        PID::TargetAll(), RpcSignature::Static<HeroController>("AttachHeroToHelicopter"), false,
        transform().localPosition(), transform().localScale().x, this, helicopter, true);
    GameModeController::LevelFinish(LevelResult::Success);
    Map::State().finished = true;
    isOnHelicopter = true;
    SetPlayerNum(5);
    return true;
}

engine::Vector3 TestMarvadiAnim::BoardingPlace(const Helicopter& helicopter, float& direction,
                                               float& ladderXPos) const {
    const float hx = helicopter.transform().position().x;
    const bool heliLeft = hx < x;
    direction = heliLeft ? -1.0f : 1.0f;
    ladderXPos = hx + 13.0f;
    // Whole units, halves to the even neighbour (the default rounding mode).
    return {std::nearbyint(heliLeft ? hx + 5.0f : hx - 5.0f), std::nearbyint(y), -50.0f};
}

float TestMarvadiAnim::AttachToHelicopter(Helicopter& helicopter) {
    helicopter.AddAttachedHero(this);
    const float hx = helicopter.transform().position().x;
    float direction = 1.0f, ladderXPos = 0.0f;
    const engine::Vector3 at = BoardingPlace(helicopter, direction, ladderXPos);
    helicopter.Leave();
    transform().SetParent(&helicopter.LadderHolder(), true);
    transform().SetLocalScale({direction, 1.0f, 1.0f});
    x = direction < 0.0f ? hx + 5.0f : hx - 5.0f;
    transform().SetPosition(at);
    return ladderXPos;
}

bool TestMarvadiAnim::EnterExitPortal() {
    // Into the open exit portal: the level is won, and every peer sees the
    // hero spun into it.
    SetInvulnerable(true);
    SetInvulnerableTime(std::numeric_limits<float>::infinity());
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SuckIntoPortal"), false);
    jumpTime = 0.07f;
    doubleJumpsLeft = 0;
    GameModeController::LevelFinish(LevelResult::Success);
    Map::State().finished = true;
    Map::StartLevelEndExplosionsOverNetwork();
    isOnHelicopter = true;
    SetPlayerNum(5);
    return true;
}

void TestMarvadiAnim::SuckIntoPortal() {
    // The owner saw its hero touch the portal: here the level must have one, and
    // the hero must be near it.
    const PID from = RPCController::LastSender();
    if (from.present() && !(from == PID::MyID())) {
        HeroLevelExitPortal* portal = HeroLevelExitPortal::instance();
        const engine::Vector3 p =
            portal != nullptr ? portal->transform().position() : engine::Vector3{};
        const float dx = x - p.x, dy = y - p.y;
        const float reach = kPortalReach + ForwardedHits::Slack(from);
        if (portal == nullptr || !std::isfinite(dx + dy) || dx * dx + dy * dy > reach * reach) {
            Networking::RPCSecurity::LogRefusal(
                from, "a hero in the exit portal",
                gameObject().name() + ": there is no exit portal near it here.");
            return;
        }
    }
    // The hero leaves the sync, loses its bubbles and stops moving by itself:
    // from here the portal's pull moves it.
    SetSyncingInternal(false);
    // The hero left its slot on its owner as it went in; here too, or the
    // others held it under the slot's number to the level's end.
    SetPlayerNum(5);
    // The level ends in explosions here too, as for a hero at the helicopter:
    // the owner may be a joiner, who does not start them for everyone. A level
    // that records its destruction hardens its blocks first on every peer, or
    // the blasts would wreck what it keeps.
    Map::StartLevelEndExplosionsOverNetwork();
    if (Map* map = Map::Instance()) map->StartLevelEndExplosions();
    StopBubble();
    StopKickBubble();
    SetEnabled(false);
    xI = yI = 0.0f;
    if (GetComponent<SpinAndScaleDown>() != nullptr) return;
    gameObject().AddComponent<SpinAndScaleDown>().exitPortal = HeroLevelExitPortal::instance();
}

// ---- bubbles ----

void TestMarvadiAnim::ShowStartBubble() {
    UnitWorld& world = UnitWorld::Current();
    if (!world.MustShowHUDS() || !IsHero() || actionState() == ActionState::Dead) return;
    RestartBubble();
    world.FlashAvatar(playerNum(), idleTime > 3.0f ? 2.5f : 1.0f, usePrimaryAvatar);
}

void TestMarvadiAnim::RestartBubble() {
    UnitWorld& world = UnitWorld::Current();
    if (!world.ShowStandardHUDS() || !world.MustShowHUDS() || world.IsPlayerChatOpen(playerNum()) ||
        !Map::IsPlayerSlot(playerNum()))
        return;
    bool stay;
    const MapData* level = Map::GetMapData();
    if (world.AlwaysShowBubbles())
        stay = true;
    else if (level == nullptr || !level->forcedVeks)
        stay = false;
    else
        stay = static_cast<int>(level->forcedVeks->size()) < world.GetPlayersPlayingCount();
    world.RestartPlayerBubble(playerNum(), stay);
}

void TestMarvadiAnim::RestartBubble(float time) {
    UnitWorld& world = UnitWorld::Current();
    if (GameModeController::GetGameMode() != GameMode::Campaign || !world.MustShowHUDS() ||
        world.IsAnyPlayerChatOpen() || pilottedUnit || !Map::IsPlayerSlot(playerNum()))
        return;
    world.RestartPlayerBubble(playerNum(), time);
}

void TestMarvadiAnim::StopBubble() {
    UnitWorld& world = UnitWorld::Current();
    if (world.ShowStandardHUDS() && world.MustShowHUDS() && Map::IsPlayerSlot(playerNum()))
        world.StopPlayerBubble(playerNum());
}

// ---- parachute switches ----

void TestMarvadiAnim::OpenParachute() {
    if (!IsParachuteActive()) SetIsParachuteActive(true);
}

void TestMarvadiAnim::SetCanParachute(bool canParachute) {
    if (!canParachute) {
        if (IsParachuteActive()) SetIsParachuteActive(false);
        return;
    }
    if (IsParachuteActive()) return;
    float minX, maxX, minY, maxY;
    SetResolutionCamera::GetScreenExtents(minX, maxX, minY, maxY);
    parachuteTemporyPositionY = std::isfinite(minY + maxY) ? (minY + maxY) / 2.0f : y;
    parachuteDelay = playerNum() < 0 ? 0.6f : 0.15f;
}

void TestMarvadiAnim::RunParachuteDelay() {
    if (parachuteDelay > 0.0f) {
        parachuteDelay -= t;
        if (parachuteDelay <= 0.0f && health == maxHealth && y > groundHeight + 32.0f &&
            !IsParachuteActive()) {
            xI *= 0.5f;
            SetIsParachuteActive(true);
        }
    } else if (IsParachuteActive()) {
        if (parachuteTemporyPositionY < y)
            parachuteTemporyPositionY += 250.0f * t;
        else
            parachuteTemporyPositionY = y;
        // A player drifting down out of the camera's sight cannot be shot
        // meanwhile; in network play out of what every peer counts as seen,
        // so every peer's copy of him is alike.
        if (playerNum() >= 0 && !shared_view::IsItSortOfVisible(x, y, 0.0f, 0.0f)) {
            SetInvulnerable(true);
            _invulnerableTime = 1.0f;
        }
        // A canopy someone stands on is torn: it lets its wearer fall faster.
        const Parachute* chute = parachute ? parachute->GetComponent<Parachute>() : nullptr;
        maxFallSpeed = chute != nullptr && chute->IsDeformed() ? -75.0f : -50.0f;
    }
}
