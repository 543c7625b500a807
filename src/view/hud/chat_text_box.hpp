#pragma once
// The chat bar at the screen's left edge. While a chat line is open it shows
// the line with its caret; otherwise the prompt to open chat, and it slides off
// screen 6 s after the last chat activity. Above it runs the log of received
// lines, the newest at the bottom, each headed by its sender's name in the
// sender's player colour; lines more than 500 units up are dropped.
//
// Lines reach it through the remote call SubmitMessageRPC, which any peer sends
// to all, but only as itself: the sender is the peer the transport says, its
// slot must be the sender's own, and the name and colour are this peer's own
// record of that peer.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"

namespace engine {
class Font;
}
namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

class ChatTextBox : public engine::Behaviour {
    KAVOX_COMPONENT(ChatTextBox, engine::Behaviour)

  public:
    static ChatTextBox* Instance();
    // Builds the bar and its log on the canvas object `canvas`.
    static ChatTextBox& AddTo(engine::GameObject& canvas, std::shared_ptr<engine::Font> font);

    // Remote call: a chat line of `player`'s slot `playerNum` (-1 for none).
    static void SubmitMessageRPC(std::string message, PID player, int playerNum, int roomMemberID);
    void SubmitMessage(const std::string& message, const PID& player, int playerNum,
                       int roomMemberID);
    bool chatBarFullyOffscreen() const;

    engine::Ref<engine::ui::Text> chatText;
    engine::Ref<engine::ui::RectTransform> messageAnchor;
    std::shared_ptr<engine::Font> font;
    std::vector<engine::Ref<engine::ui::Text>> chatMessages;
    float offset = 0.0f;
    float lineHeight = 20.0f;
    int defaultfontsize = 18;
    engine::Vector2 offScreenOffset{-700.0f, 0.0f};
    engine::Vector2 startPos{};
    engine::Vector2 anchorStart{};
    engine::Vector2 target{};
    std::string pressEnterToChatText;
    bool ForceOnScreen = false;
    float timer = 20.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void DropLog();
};
