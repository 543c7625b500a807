#pragma once
// The chat's word predictor. It learns every sentence sent on this device and
// a built-in phrase list ("Vekisms"), and suggests the words that followed the
// typed words in earlier sentences of the same player, and completions of the
// word being typed from every word it has seen. Sentences of players 0 to 3
// each go to their own store; any other number (and the phrase list) to a
// shared one. Each engine (peer) learns on its own; nothing is saved.

#include <map>
#include <string>
#include <vector>

class AutoComplete {
  public:
    static constexpr int kStores = 5;

    static void AddSentence(const std::string& sentence, int playerNum, bool isVekism);
    // Up to four next-word suggestions for the typed line.
    static std::vector<std::string> UpdatePredictiveWordList(const std::string& textInput,
                                                             int playerNum);
    // Completions of the line's last word (never the word itself).
    static std::vector<std::string> GetAutoCompleteWordList(const std::string& textInput);
    // Whether each word of `sentence`, from the last back, was seen right before
    // the word after it (starting with `word`).
    static bool ValidateNextWordPrediction(const std::string& word,
                                           const std::vector<std::string>& sentence, int playerNum);

    using WordMap = std::map<std::string, std::vector<std::string>>;
    static const std::vector<std::string>& getMessageList(int playerNum);
    static const WordMap& getProceedingWords(int playerNum);
    static const WordMap& getPreceedingWords(int playerNum);
    static void Save() {}
    // Forgets everything (the next use learns the phrase list again).
    static void Reset();
    // The store a player number writes and reads: 0 to 3, or 4 for the shared one.
    static int StoreOf(int playerNum) { return playerNum >= 0 && playerNum < 4 ? playerNum : 4; }
};
