/*
 * Each frame compares every pad player's first pad and saved text with the pair it handled last,
 * and hands the input service a new map only when one of the two differs.
 */
#include "input/saved_pad_maps.hpp"

#include <stdexcept>

#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "persistence/player_options.hpp"

void SavedPadMaps::OnBeginFrame() {
    engine::Engine::Scope scope(engine_);
    auto* input = engine_.FindService<engine::InputSystem>();
    if (!input || !PlayerOptions::IsLoaded()) return;
    PlayerOptions& options = PlayerOptions::Instance();
    for (int player = 0; player < engine::InputSystem::kPadPlayers; ++player) {
        const std::vector<int> pads = input->PadsOfPlayer(player);
        const int pad = pads.empty() ? -1 : pads.front();
        const std::string& text = options.GamePadMapping(player);
        Applied& was = applied_[static_cast<std::size_t>(player)];
        if (pad == was.pad && text == was.text) continue;
        // Recorded before the text is parsed, so an unreadable map is tried and warned about once,
        // not on every frame. A missing pad is recorded as -1 too, so the same pad gets its map
        // again when it returns.
        was = {pad, text};
        if (pad < 0) continue;
        if (text.empty()) {
            input->SetPadMap(pad, std::nullopt);
            continue;
        }
        try {
            input->SetPadMap(pad, engine::PadMap::FromText(text));
        } catch (const std::invalid_argument& e) {
            input->SetPadMap(pad, std::nullopt);
            engine::Console::LogWarning(
                "The saved map of pad player " + std::to_string(player + 1) +
                " cannot be read; the pad keeps the game's buttons: " + e.what());
        }
    }
}
