#pragma once
// The pad's text wheel: eight letter groups around a centre group of suggested
// words. The left stick picks a group and the four face buttons one of its
// entries; pad actions give backspace, space, caret moves, a page of numbers and
// symbols, and send. What is typed goes into the device's chat line. Only one
// pad holds the wheel at a time; it opens online, outside the main menu and
// (except on the join screen) while the game is not paused.

#include <array>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

struct Letter {
    std::string letterChar = "_";
    bool isPredictiveWord = false;
    bool isAutoCompleteWord = false;
    bool highlighted = false;
    float fade = 0.0f;
    engine::Color color = engine::Color::white();
    engine::Ref<engine::ui::Text> letterText;
    void Tapped() { fade = 1.0f; }
    // The text shows the entry: in its colour while its group is selected,
    // else white flashed toward its colour by a tap, and doubled in size by
    // the tap, shrinking back within a fifth of a second.
    void RunUpdate(float dt);
};

struct LetterGroup {
    // The entries by face button.
    Letter letterY, letterX, letterB, letterA;
    int index = -1;  // -1: the centre group of suggestions
    bool showNumbers = false;
    bool selected = false;
    engine::Vector2 direction{};
    float defaultRadius = 0.0f;
    engine::Vector2 defaultScale{1.0f, 1.0f};
    // The group's place on the wheel and its backing, which takes the
    // selected colour while the stick points at the group.
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Image> backing;
    engine::Color selectedColor{0.4f, 0.45f, 0.6f, 0.85f};
    engine::Color deselectedColor{0.05f, 0.05f, 0.1f, 0.55f};

    void Setup(int index, int total, float dist);
    void SetLetters();
    void SetNumbers();
    // After the frame's steps: the entries highlighted as the group is
    // selected, the backing's colour, and the group easing toward 1.1 times
    // its size and distance while selected, else toward 1; then the frame's
    // selection and numbers page are cleared.
    void RunLateUpdate(float dt);
    // Moves the group a fraction 20 x dt of the way toward `scale` times its
    // distance from the centre and its size.
    void SetScale(float scale, float dt);
    // A tap throws the group out to 1.15 at once; it eases back from there.
    void LetterSelectedEffects();
};

class DaisyWheel : public engine::Behaviour {
    KAVOX_COMPONENT(DaisyWheel, engine::Behaviour)

  public:
    static constexpr float kCooldown = 0.15f;
    // Where the wheel starts, and how far right of its place it waits while
    // closed; it slides a fraction 10 x dt of the way each frame.
    static constexpr float kStartX = 1500.0f;
    static constexpr float kClosedOffset = 1000.0f;

    static DaisyWheel* Instance();
    // Gives the wheel its face: a canvas with the nine groups' entries, shown
    // while the wheel is open.
    static void BuildFace(DaisyWheel& wheel);

    int ControllerIndex() const { return currentChatControllerIndex; }
    int PlayerNum() const { return chatPlayerNum; }
    bool IsOpen() const { return open; }
    void CloseChat();
    void IncrementInputTimer() { inputCooldown = kCooldown; }
    // The group the stick directions choose: 0 up, clockwise to 7 up-left, or -1
    // for the centre.
    static int GroupFor(bool up, bool down, bool left, bool right);
    void AssignPredictiveWords(const std::vector<std::string>& predictiveWords,
                               const std::vector<std::string>& autoCompleteWords);

    std::array<LetterGroup, 8> letterGroups;
    LetterGroup prediciveWordsGroup;
    int selected = -2;  // the group chosen this frame (-1 centre, -2 none)
    float distOffset = 100.0f;
    // The open wheel's x from its place (the groups stand around it).
    float lerpOffset = 0.0f;
    engine::Ref<engine::ui::RectTransform> wheelRoot;
    float inputCooldown = 0.0f;
    int currentChatControllerIndex = -1;
    int chatPlayerNum = 0;
    int predictiveTextPlayerNum = 0;
    bool canCloseChat = false;
    bool isDisabled = false;
    bool up = false, down = false, left = false, right = false;
    bool fire = false, jump = false, special = false, highFive = false;
    bool open = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void RunLerp(float dt);
    void CheckForChatWheelPress();
    void RunLeftStick();
    void RunXYBA();
    void RunBackSpace();
    void RunSpace();
    void RunCursorMovement();
    void RunRightTrigger();
    void RunPredictiveStuff();
    void RunSendMessage();
    LetterGroup* Selected();
    bool Pressed(const char* action) const;
    bool Held(const char* action) const;
};
