#pragma once
// Cheat words typed on the main menu: every letter key that goes down is added
// to a buffer, and a word fires on the key that completes it, whatever was
// typed before. Only letters count: digits, space and punctuation add nothing
// and interrupt nothing. Case does not matter.

#include <functional>
#include <string>
#include <vector>

// The switches the words set whose owners are not built yet (the world map's
// territories, the game-mode controller's cheats, the level editor's extras);
// they last until the program ends and are never stored.
struct CheatSwitches {
    bool unlockAllTerritories = false;
    bool cheatsEnabled = false;
    bool hackedEditorOn = false;
    static CheatSwitches& Instance();
};

class TypedCheats {
  public:
    // The longest word: the buffer keeps no more letters than this.
    static constexpr std::size_t kLongestWord = 66;

    struct Word {
        const char* word;
        float volume;
        std::function<void()> effect;
    };
    // The seven words in the order they are tested.
    static const std::vector<Word>& Words();

    // Appends a letter and applies every word it completes; `onMatch` is told
    // of each (the menu bounces and plays its drum).
    void ProcessCharacter(char c, const std::function<void(float volume)>& onMatch);
    bool CheckCheatString(const std::string& cheatString) const;
    // The letter keys that went down this frame, A to Z.
    void CheckCheats(const std::function<void(float volume)>& onMatch);
    const std::string& currentInput() const { return currentInput_; }

  private:
    std::string currentInput_;
};
