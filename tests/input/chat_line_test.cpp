// The device's chat line: edits, the per-frame tidying, word bounds, submits
// and edits of a sent line; and the keyboard's key tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "input/keyboard_input.hpp"
#include "input/message_controller.hpp"
#include "players/chat_input_block.hpp"
#include "players/input_reader.hpp"
#include "players/player_slots.hpp"

namespace {

// The line and its caret are static and outlive the engine, so SetUp empties them; otherwise a
// test would go on typing in the line of the one before.
class ChatLine : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageController::message().clear();
        MessageController::caretPos() = 0;
    }
    // Writes the raw line through the returned references, without any tidying. That lets a test
    // start from lower case, leading spaces or too long a text, and call Normalise itself.
    void Line(const std::string& text, int caret) {
        MessageController::message() = text;
        MessageController::caretPos() = caret;
    }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};

TEST_F(ChatLine, TypedLettersAreCapitalsFromTheNextFrame) {
    // Called for its effect, with the result unused: the controller has to be there for the
    // engine's step to tidy the line.
    MessageController::Instance();
    for (const char* l : {"h", "e", "l", "l", "o"}) MessageController::InsertLetter(l);
    // Inserting leaves the letters as typed; the capitals come with the next step.
    EXPECT_EQ(MessageController::message(), "hello");
    engine_.Step(1.0f / 60);
    EXPECT_EQ(MessageController::message(), "HELLO");
    EXPECT_EQ(MessageController::caretPos(), 5);
}

// The caret has to follow each cut. From 85 letters it moves to 80, the new end; when three
// leading spaces go it moves from 7 to 4. Spaces at the end stay, or a player could never type one
// between two words.
TEST_F(ChatLine, TidyingCutsTo80AndDropsOnlyLeadingSpace) {
    Line(std::string(85, 'a'), 85);
    MessageController::Normalise();
    EXPECT_EQ(MessageController::message(), std::string(80, 'A'));
    EXPECT_EQ(MessageController::caretPos(), 80);

    Line("   hi  ", 7);
    MessageController::Normalise();
    EXPECT_EQ(MessageController::message(), "HI  ");
    EXPECT_EQ(MessageController::caretPos(), 4);
}

TEST_F(ChatLine, CaretEditsAtTheEdgesDoNothing) {
    struct Case {
        const char* what;
        void (*edit)();
        // The caret is a place between letters: 0 is before A and 3 is after C. Backspace at 2
        // takes the B before it and moves to 1, while Delete at 1 takes the B after it and stays.
        int caret;
        const char* after;
        int caretAfter;
    };
    const Case cases[] = {
        {"backspace at 0", &MessageController::BackSpace, 0, "ABC", 0},
        {"backspace at 2", &MessageController::BackSpace, 2, "AC", 1},
        {"delete at 0", &MessageController::Delete, 0, "ABC", 0},
        {"delete at the end", &MessageController::Delete, 3, "ABC", 3},
        {"delete at 1", &MessageController::Delete, 1, "AC", 1},
        {"left at 0", &MessageController::MoveCursorLeft, 0, "ABC", 0},
        {"right at the end", &MessageController::MoveCursorRight, 3, "ABC", 3},
    };
    for (const Case& c : cases) {
        // The line is static and the edit before has changed it, so it is set anew for each row.
        Line("ABC", c.caret);
        c.edit();
        EXPECT_EQ(MessageController::message(), c.after) << c.what;
        EXPECT_EQ(MessageController::caretPos(), c.caretAfter) << c.what;
    }
}

TEST_F(ChatLine, TheWordStartStopsAtCommasAndStopsTheEndOnlyAtSpaces) {
    // Caret 4 stands between C and D. Going back, the word stops after the comma at 3; going
    // forward, it ends at the space at 5, which gives CD.
    Line("AB,CD EF", 4);
    MessageController::Normalise();
    EXPECT_EQ(MessageController::CurrentWord(), "CD");
    EXPECT_EQ(MessageController::typedText(), "AB,<color=green>CD</color> EF");
    // Caret 2 stands before the comma. The start goes back to 0, and the end runs on over the
    // comma to the space, so the word is AB,CD.
    Line("AB,CD EF", 2);
    MessageController::Normalise();
    EXPECT_EQ(MessageController::CurrentWord(), "AB,CD");
    // An empty line's word starts at the caret.
    Line("", 0);
    EXPECT_EQ(MessageController::GeCurrentWordStart(), 0);
}

TEST_F(ChatLine, SuggestedAndCompletedWordsGoInPlace) {
    // The spaces after the word shrink to one before the new word goes in, and the caret lands at
    // the end: 5 + 1 + 2 = 8.
    Line("LET'S   ", 0);
    MessageController::InsertAfterWord("GO");
    EXPECT_EQ(MessageController::message(), "LET'S GO");
    EXPECT_EQ(MessageController::caretPos(), 8);

    // Caret 7 is the end of HEL, which begins at 4. The caret follows the longer word to 4 + 5 =
    // 9, and the text behind it stays.
    Line("SAY HEL THERE", 7);
    MessageController::ReplaceWord("HELLO");
    EXPECT_EQ(MessageController::message(), "SAY HELLO THERE");
    EXPECT_EQ(MessageController::caretPos(), 9);
}

// A line of spaces is emptied like a sent one, but no message is listed for it.
TEST_F(ChatLine, ABlankLineSendsNothing) {
    Line("   ", 3);
    MessageController::SubmitMessage(PID::MyID(), -1);
    EXPECT_EQ(MessageController::message(), "");
    EXPECT_TRUE(MessageController::messageList().empty());
}

TEST_F(ChatLine, AnEditedLineGoesAgainUnderItsOwnId) {
    Line("FIRST", 5);
    MessageController::SubmitMessage(PID::MyID(), -1);
    ASSERT_EQ(MessageController::messageList().size(), 1u);
    // A copy and not a reference, because the list grows before the id is compared.
    const NID id = MessageController::messageList()[0].messageID;
    EXPECT_EQ(MessageController::message(), "");
    EXPECT_EQ(MessageController::caretPos(), 0);

    MessageController::EditLastMessage();
    EXPECT_EQ(MessageController::message(), "FIRST");
    EXPECT_EQ(MessageController::caretPos(), 5);
    MessageController::InsertLetter("!");
    // With an edit already going on, the sent text is not loaded again, or the exclamation mark
    // just typed would be lost.
    MessageController::EditLastMessage();  // a second call changes nothing
    EXPECT_EQ(MessageController::message(), "FIRST!");
    MessageController::SubmitMessage(PID::MyID(), -1);

    // The list gets an entry for every submit, so the id stands in it twice, whereas messages() is
    // keyed by the id and holds one entry with the newest text.
    ASSERT_EQ(MessageController::messageList().size(), 2u);
    EXPECT_EQ(MessageController::messageList()[1].messageID, id);
    EXPECT_EQ(MessageController::messages().size(), 1u);
    EXPECT_EQ(MessageController::messages().at(id).message, "FIRST!");
    // Sending ends the edit. Without that the next line would take over the same id and replace
    // this message.
    EXPECT_FALSE(MessageController::IsEditing());
    // A new line after the edit takes a fresh id.
    Line("SECOND", 6);
    MessageController::SubmitMessage(PID::MyID(), -1);
    EXPECT_NE(MessageController::messageList()[2].messageID, id);
}

TEST(KeyboardKeys, TablesAndTheGermanLayout) {
    using K = engine::KeyCode;
    struct Case {
        K key;
        bool shift;
        char typed;  // 0: types nothing
    };
    const Case cases[] = {
        {K::A, false, 'a'},        {K::A, true, 'A'},       {K::Alpha6, true, '^'},
        {K::Alpha0, true, ')'},    {K::Alpha3, false, '3'}, {K::BackQuote, false, '~'},
        {K::BackQuote, true, '~'}, {K::Caret, true, '|'},   {K::Caret, false, 0},
        {K::Exclaim, true, 0},     {K::Colon, true, ':'},   {K::Return, false, 0},
    };
    for (const Case& c : cases) {
        // A key that types nothing gives an empty optional; value_or turns it into the 0 of the
        // table.
        const auto got = KeyboardInput::Map(c.key, c.shift);
        EXPECT_EQ(got.value_or(0), c.typed) << engine::KeyCodeName(c.key) << " shift " << c.shift;
    }
    // This second table takes the character and not the key, and a character without an entry
    // comes back as it is, like the 'a' below.
    EXPECT_EQ(KeyboardInput::MapToGermanKeyboard('^'), '&');
    EXPECT_EQ(KeyboardInput::MapToGermanKeyboard('a'), 'a');
    EXPECT_EQ(KeyboardInput::MapToGermanKeyboard('}'), '`');
}

class KeyboardChat : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
};

// B is pressed before A, yet the result is "ab": the reader goes through the keys in their own
// order, not by the time of the press. Return adds no character, and a frame later the presses are
// over.
TEST_F(KeyboardChat, TheReaderGivesThisFramesKeysInKeyOrder) {
    input_.script().PressKey(engine::KeyCode::B);
    input_.script().PressKey(engine::KeyCode::A);
    input_.script().PressKey(engine::KeyCode::Return);
    engine_.Step(1.0f / 60);
    EXPECT_EQ(KeyboardReader::GetInput(input_), "ab");
    engine_.Step(1.0f / 60);
    EXPECT_EQ(KeyboardReader::GetInput(input_), "");
}

TEST_F(KeyboardChat, OfflineReturnOpensNothing) {
    engine_.CreateObject("Keys").AddComponent<KeyboardInput>();
    input_.script().PressKey(engine::KeyCode::Return);
    engine_.Step(1.0f / 60);
    EXPECT_FALSE(KeyboardInput::open());
}

// A slot counts when it belongs to this device and its controller is a keyboard. Slot 0 fails the
// first condition although its controller 0 would do, so the search goes on to slot 2; with
// controller 4 there it finds none and gives -1.
TEST_F(KeyboardChat, EveryKeyboardControllerTypesAsItsOwnSlot) {
    // Slot 2 on keyboard controller 2; slot 0 is another peer's.
    Slots().PIDS[0] = PID(std::uint8_t{9});
    Slots().playerControllerIDs[0] = 0;
    Slots().PIDS[2] = PID::MyID();
    Slots().playerControllerIDs[2] = 2;
    Slots().playersPlaying[0] = Slots().playersPlaying[2] = true;
    EXPECT_EQ(KeyboardInput::KeyboardPlayer(), 2);
    Slots().playerControllerIDs[2] = 4;  // a pad is no keyboard
    EXPECT_EQ(KeyboardInput::KeyboardPlayer(), -1);
}

}  // namespace

namespace {

TEST(ChattingControllers, ControllersThatTypeMoveNoHero) {
    engine::Engine engine;
    engine::Engine::Scope scope(engine);
    auto& in = engine.AddService(std::make_unique<engine::InputSystem>());
    // KeyDown holds the keys through all the reads below.
    in.script().KeyDown(engine::KeyCode::D);
    in.script().KeyDown(engine::KeyCode::RightArrow);
    engine.Step(1.0f / 60);
    // Remembers what the held keys do without a chat. The check at the end that this was true
    // matters, since otherwise the two false results would prove nothing.
    const bool before = InputReader::GetInput(0).right;
    // Here -1 names no single controller: both 0 and 1 fall silent.
    chat_input::SetChatting(-1, true);
    EXPECT_FALSE(InputReader::GetInput(0).right);
    EXPECT_FALSE(InputReader::GetInput(1).right);
    // This call replaces the state set before and doesn't add to it: controller 5 alone is typing
    // now, so controller 0 moves its hero again.
    chat_input::SetChatting(5, false);
    EXPECT_EQ(InputReader::GetInput(0).right, before);
    EXPECT_TRUE(chat_input::IsChatting(5));
    EXPECT_FALSE(chat_input::IsChatting(4));
    EXPECT_TRUE(before);
}

}  // namespace
