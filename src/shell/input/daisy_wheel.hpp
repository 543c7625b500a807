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
class Text;
}

struct Letter {
    std::string letterChar = "_";
    bool isPredictiveWord = false;
    bool isAutoCompleteWord = false;
    bool highlighted = false;
    float fade = 0.0f;
    engine::Color color = engine::Color::white();
    engine::Ref<engine::ui::Text> letterText;
    void Tapped() { fade = 1.0f; }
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

    void Setup(int index, int total, float dist);
    void SetLetters();
    void SetNumbers();
};

class DaisyWheel : public engine::Behaviour {
    KAVOX_COMPONENT(DaisyWheel, engine::Behaviour)

  public:
    static constexpr float kCooldown = 0.15f;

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

  private:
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
    void Show();
};
