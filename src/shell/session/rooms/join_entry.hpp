#pragma once
// One row of the lobby's room list: the room's name, host, mode, map, progress
// and slots, a lock for a private room and the hard-mode marks. The row flies in
// from the right and settles where the lobby puts it.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "session/rooms/room_info.hpp"

namespace engine::ui {
class Text;
}
class FlashColor;

class JoinEntry : public engine::Behaviour {
    KAVOX_COMPONENT(JoinEntry, engine::Behaviour)

  public:
    static constexpr const char* UGCGameNameMask = "************";
    // How far right a row starts its flight, in canvas units.
    static constexpr float kFlyInOffset = 1500.0f;

    // The texts as the row shows them.
    std::string GameName, HostName, GameMode, MapName, Progress, Slots;
    bool lockIcon = false, hardmodeIcon = false, hardcoreIcon = false;

    std::shared_ptr<RoomInfo> roomInfo;
    float lerp = 0.0f;
    int index = 0;
    bool focused = false;
    bool isArcade = false, isWorldMap = false;
    int liberatedAreas = -1;
    bool greyedOut = false;
    engine::Vector2 targetPosition;
    float targetScale = 1.0f;

    void Setup(std::shared_ptr<RoomInfo> info);
    void LerpIn(float delay, int index_);
    void SetTargetPosition(engine::Vector2 p) { targetPosition = p; }
    // Where the row stands until its first frame.
    void PlaceAt(engine::Vector2 p) { targetPosition = settled_ = p; }
    // Gaining the focus starts the row's colour flash, losing it stops the
    // flash on the row's own colour.
    void SetFocused(bool f);
    // The row's own colour (white, or grey for a room further on), flash stopped.
    void SetColor(engine::Color colour);
    bool HasMoreProgressThanMe() const;
    // A text longer than max - 2 characters: its first max - 2 and "...".
    static std::string ClampTextLength(const std::string& text, int max);

    // The row's columns, left to right: the name (with the lock), the host,
    // the mode, the map, the progress and the slots. Each stands at its own
    // offset from the row's left edge, which the lobby's headings share.
    enum Column { NameColumn, HostColumn, ModeColumn, MapColumn, ProgressColumn, SlotsColumn };
    static constexpr int kColumns = 6;
    static constexpr float kColumnX[kColumns] = {0.0f, 300.0f, 620.0f, 900.0f, 1180.0f, 1330.0f};
    static constexpr float kColumnWidth[kColumns] = {290.0f, 310.0f, 270.0f,
                                                     270.0f, 140.0f, 130.0f};
    // Where the texts are drawn (the lobby makes them; none headless).
    engine::Ref<engine::ui::Text> columns[kColumns];
    // The colour flashes of the row's texts (one per column, made on its first
    // frame when the row has none).
    std::vector<engine::Ref<FlashColor>> flash;
    // The drum hit a row plays as it lands, while the lobby shows.
    int landingDrums = 0;

    void Update() override;

  private:
    void TakeFlashes();
    bool skipframe_ = true;
    engine::Vector2 settled_;
    engine::Color colour_ = engine::Color::white();
};
