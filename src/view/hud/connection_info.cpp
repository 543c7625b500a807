/*
 * Builds the connection panel and keeps its text current. AddTo lays out the labels once and
 * leaves the root switched off; Start then applies the stored toggle, which Update flips on Tab
 * and clears on Escape. Update also samples the traffic counters and, while the root is active,
 * has Refresh rewrite the labels from the network and player state. The component sits on the
 * holder and switches only the root beneath it, so hiding the panel does not switch off the object
 * that listens for the keys.
 */
#include "hud/connection_info.hpp"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "net/traffic_counts.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"

KAVOX_REGISTER(ConnectionInfoForPlayers) {}

namespace {

engine::EngineLocal<bool> g_show;

// Null when the engine has no renderer or the font fails to load; the labels are still built then,
// just without a font set here.
std::shared_ptr<engine::Font> PanelFont() {
    if (!engine::Engine::Current().FindService<engine::Renderer>()) return nullptr;
    try {
        return std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 20);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Anchor and pivot are both the parent's top left corner, so `at` counts right from it and, with
// negative y, down.
engine::ui::Text& Line(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                       float width, const std::shared_ptr<engine::Font>& font) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.0f, 1.0f}, {0.0f, 1.0f}, at, {width, 26});
    auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
    if (font) t.SetFont(font);
    t.SetAlignment(engine::TextAnchor::MiddleLeft);
    // Player and game names are shown here, so markup in them must stay plain text.
    t.SetSupportRichText(false);
    t.SetShadow(true);
    t.SetRaycastTarget(false);
    return t;
}

// Default stream formatting keeps six significant digits and no trailing zeros: 12.345678 reads
// "12.3457", 1.5 stays "1.5".
std::string Decimal(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

bool& ConnectionInfoForPlayers::show() {
    return *g_show;
}

ConnectionInfoForPlayers& ConnectionInfoForPlayers::AddTo(engine::GameObject& canvas) {
    auto& holderRt = engine::ui::CreateElement(canvas, "Connection info");
    holderRt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 300});
    auto& info = holderRt.gameObject().AddComponent<ConnectionInfoForPlayers>();
    auto& rootRt = engine::ui::CreateElement(holderRt.gameObject(), "Connection panel");
    rootRt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 300});
    engine::GameObject& root = rootRt.gameObject();
    // A dark backing, so the rows read over the level.
    auto& backing = root.AddComponent<engine::ui::Image>();
    backing.SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    backing.SetRaycastTarget(false);
    const auto font = PanelFont();
    info.host = &Line(root, "Host", {20, -10}, 330, font);
    info.game = &Line(root, "Game", {360, -10}, 330, font);
    info.kbIn = &Line(root, "Kb in", {20, -40}, 330, font);
    info.kbOut = &Line(root, "Kb out", {360, -40}, 330, font);
    for (int p = 0; p < 4; ++p) {
        // Rows step down by 44: slot 0 sits at -90 and slot 3 at -222, whose 26-high label ends at
        // -248, inside the 300-high panel.
        const float y = -90.0f - 44.0f * static_cast<float>(p);
        const std::string n = std::to_string(p);
        PlayerConnectionInfo& row = info.ConnectoInfos[static_cast<std::size_t>(p)];
        row.playerName = &Line(root, "Name " + n, {20, y}, 260, font);
        row.ping = &Line(root, "Ping " + n, {290, y}, 160, font);
        row.status = &Line(root, "Status " + n, {460, y}, 230, font);
    }
    info.root = &root;
    root.SetActive(false);
    return info;
}

void ConnectionInfoForPlayers::Start() {
    // A new level's panel shows as the last one was left, so one Tab always
    // toggles what is seen.
    if (root) root->SetActive(show());
}

std::string ConnectionInfoForPlayers::PingText(bool local, float pingSeconds) {
    if (local) return WorldTexts::Text("LOC_HUD_PING_LOCAL", "(local)");
    // 0.0426 s gives 43; 0.0004 s rounds to 0 and so reads as unknown, as does a negative ping.
    const long ms = std::lround(static_cast<double>(pingSeconds) * 1000.0);
    return ms < 1 ? WorldTexts::Text("LOC_HUD_PING_UNKNOWN", "UNKNOWN") : std::to_string(ms);
}

// The checks run from no player to no hero to a dead hero, since each later one dereferences what
// the earlier one found.
std::string ConnectionInfoForPlayers::StatusText(int p) {
    Player* player = HeroController::GetPlayer(p);
    if (!player) return WorldTexts::Text("LOC_HUD_STATUS_LOADING_MAP", "LOADING MAP");
    if (!player->character) return WorldTexts::Text("LOC_HUD_STATUS_NO_HERO", "NO HERO");
    std::string name = HeroController::GetHeroName(player->heroType);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Added after the capitals loop, so the translated suffix keeps its own case.
    if (!player->IsAlive()) name += WorldTexts::Text("LOC_HUD_STATUS_DEAD", "(DEAD)");
    return name;
}

void ConnectionInfoForPlayers::Update() {
    engine::InputSystem* in = engine::Engine::Current().FindService<engine::InputSystem>();
    if (in && in->GetKeyDown(engine::KeyCode::Tab)) {
        const bool shown = root && root->activeSelf();
        // The map editor blocks opening only; a panel already showing can still be closed there.
        if (shown || !Map::State().isEditing) {
            show() = !show();
            if (root) root->SetActive(show());
        }
    }
    // Handled after Tab, so if both keys go down in one frame the panel ends up closed.
    if (in && in->GetKeyDown(engine::KeyCode::Escape)) {
        if (root) root->SetActive(false);
        show() = false;
    }
    // The traffic of the last whole second.
    second_ += engine::Time::unscaledDeltaTime();
    // Sampled ahead of the visibility check below, so a panel just opened already has current
    // rates. The counters are running totals: a rise of 2048 bytes since the last sample reads as
    // 2.
    if (second_ >= 1.0) {
        second_ = 0.0;
        inPerSecond_ = static_cast<double>(traffic::BytesReceived() - lastIn_) / 1024.0;
        outPerSecond_ = static_cast<double>(traffic::BytesSent() - lastOut_) / 1024.0;
        lastIn_ = traffic::BytesReceived();
        lastOut_ = traffic::BytesSent();
    }
    if (!root || !root->activeInHierarchy()) return;
    Refresh();
}

void ConnectionInfoForPlayers::Refresh() {
    if (host)
        host->SetText(
            WorldTexts::Format("LOC_HUD_INFO_HOST", "Host: {0}", PID::ServerID().PlayerName()));
    if (game)
        game->SetText(WorldTexts::Format("LOC_HUD_INFO_GAME", "Game: {0}", Connect::GameName()));
    if (kbIn)
        kbIn->SetText(
            WorldTexts::Format("LOC_HUD_INFO_KB_IN", "Kb/s IN: {0}", Decimal(inPerSecond_)));
    if (kbOut)
        kbOut->SetText(
            WorldTexts::Format("LOC_HUD_INFO_KB_OUT", "Kb/s Out: {0}", Decimal(outPerSecond_)));
    for (int p = 0; p < 4; ++p) {
        PlayerConnectionInfo& row = ConnectoInfos[static_cast<std::size_t>(p)];
        const engine::Color colour = HeroController::GetHeroColor(p);
        // What an unoccupied slot shows; the row stays visible, in its slot's colour.
        std::string name = WorldTexts::Text("LOC_HUD_SLOT_OPEN", "open"), ping = "-", status = "-";
        if (HeroController::IsPlayerPlaying(p)) {
            const PID pid = Slots().PIDS[static_cast<std::size_t>(p)];
            name = pid.PlayerName();
            // For the local player PingText returns before reading the number, so the 0 is never
            // displayed.
            ping = PingText(pid.IsMine(), pid.IsMine() ? 0.0f : PingController::GetPing(pid));
            status = StatusText(p);
        }
        for (auto* t : {row.playerName.get(), row.ping.get(), row.status.get()})
            if (t) t->SetColor(colour);
        if (row.playerName) row.playerName->SetText(name);
        if (row.ping) row.ping->SetText(ping);
        if (row.status) row.status->SetText(status);
    }
}
