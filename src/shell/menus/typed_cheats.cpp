/*
 * Collects typed letters in a rolling buffer and runs the effect of a word as soon as the buffer
 * ends in it. CheckCheats reads the keys once per call and passes each letter to ProcessCharacter,
 * which trims the buffer and tests it against the table from Words. The effects unlock heroes, set
 * a flag in the map or animation code, or set a field of the shared CheatSwitches.
 */
#include "menus/typed_cheats.hpp"

#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "map/map.hpp"
#include "players/hero_unlocks.hpp"
#include "units/character_controller.hpp"

CheatSwitches& CheatSwitches::Instance() {
    static engine::EngineLocal<CheatSwitches> switches;
    return switches.get();
}

namespace {
// The unlocks reach the progress file through the progress's own save.
void SaveProgress() {
    HeroUnlockController::Progress().Save();
}
}  // namespace

const std::vector<TypedCheats::Word>& TypedCheats::Words() {
    // CheckCheats supplies only the letters A to Z, so a word with a digit or a space could not be
    // completed from the keyboard. No word may be longer than kLongestWord, or the trimmed buffer
    // could not hold it; the first one has exactly 66 letters.
    static const std::vector<Word> words = {
        {"WhenTheKettleSingsTwiceTheOtterMustSurelyDanceAcrossTheFrozenPonds", 0.75f,
         [] { TestMarvadiAnim::teaBagCheatEnabled = true; }},
        {"quietmeadowfern", 0.75f,
         [] {
             HeroUnlockController::UnlockAllVeks();
             SaveProgress();
         }},
        {"tundrasparks", 1.0f,
         [] {
             HeroUnlockController::UnlockAllVeks();
             CheatSwitches::Instance().unlockAllTerritories = true;
             SaveProgress();
         }},
        {"pinwhey", 0.75f, [] { HeroUnlockController::UnlockEverythingButHaldorn(); }},
        {"kolatribex", 0.75f, [] { Map::SetTryReduceLoadingTimes(true); }},
        {"cedricvolmarsh", 0.75f, [] { CheatSwitches::Instance().cheatsEnabled = true; }},
        {"fernlights", 0.75f, [] { CheatSwitches::Instance().hackedEditorOn = true; }},
    };
    return words;
}

bool TypedCheats::CheckCheatString(const std::string& cheatString) const {
    // Without this test the start of the comparison would lie before the buffer. With "XXPINWHEY"
    // and "pinwhey", 9 - 7 = 2 letters are skipped and the rest is compared.
    if (currentInput_.size() < cheatString.size()) return false;
    // The unsigned parameter matters: std::tolower is undefined for negative values other than
    // EOF.
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::equal(cheatString.begin(), cheatString.end(),
                      currentInput_.end() - static_cast<std::ptrdiff_t>(cheatString.size()),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

void TypedCheats::ProcessCharacter(char c, const std::function<void(float)>& onMatch) {
    currentInput_.push_back(c);
    // Only the last letters can end a word.
    if (currentInput_.size() > kLongestWord)
        currentInput_.erase(0, currentInput_.size() - kLongestWord);
    // The loop goes on after a match and the buffer is kept, so a word that ended in another would
    // fire both.
    for (const Word& w : Words()) {
        if (!CheckCheatString(w.word)) continue;
        if (onMatch) onMatch(w.volume);
        w.effect();
    }
}

void TypedCheats::CheckCheats(const std::function<void(float)>& onMatch) {
    auto* input = engine::Engine::Current().FindService<engine::InputSystem>();
    if (!input) return;
    // Relies on the codes of A to Z being consecutive. Letters that go down in the same frame are
    // added in alphabetical order.
    for (int k = static_cast<int>(engine::KeyCode::A); k <= static_cast<int>(engine::KeyCode::Z);
         ++k)
        if (input->GetKeyDown(static_cast<engine::KeyCode>(k)))
            ProcessCharacter(static_cast<char>('A' + (k - static_cast<int>(engine::KeyCode::A))),
                             onMatch);
}
