/*
 * Learns from sentences and answers questions about words that follow, precede or complete one
 * another. AddSentence upper-cases and masks a sentence, then files its words in the player's
 * store and in one prefix tree that the stores share. UpdatePredictiveWordList matches typed words
 * against the stored sentences, while GetAutoCompleteWordList asks the tree alone. These three run
 * Init first, which feeds the built-in phrases through AddSentence on first use.
 */
#include "input/auto_complete.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "core/collections/prefix_tree.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset.hpp"
#include "engine/resources/asset_system.hpp"
#include "input/chat_platform.hpp"

namespace {

// The two maps keep repeats, so a word's list grows with each use, in the order learnt. The tree
// has no player split, so completions can come from any player's words, while next-word
// suggestions stay within one store.
struct Predictor {
    bool initialized = false;
    std::array<std::vector<std::string>, AutoComplete::kStores> messages;
    std::array<AutoComplete::WordMap, AutoComplete::kStores> proceeding;
    std::array<AutoComplete::WordMap, AutoComplete::kStores> preceeding;
    std::unique_ptr<PrefixTreeNampeSpace::PrefixTree> tree =
        std::make_unique<PrefixTreeNampeSpace::PrefixTree>();
};
engine::EngineLocal<Predictor> g_predictor;

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Split at every single space: two spaces in a row give an empty word.
std::vector<std::string> SplitSpaces(const std::string& s) {
    // Starting with one empty word means the result is never empty, even for an empty string, so
    // callers may use back() without a check.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Each byte becomes one unit, with no UTF-8 decoding. Narrow keeps the low byte of each unit, so a
// word that goes into the tree and comes back has the same bytes.
std::u16string Wide(const std::string& s) {
    return {s.begin(), s.end()};
}
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += static_cast<char>(c);
    return out;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The built-in phrases, one sentence a line.
std::string PhraseText() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    auto* assets = e ? e->FindService<engine::AssetSystem>() : nullptr;
    if (!assets) return {};
    // A load that throws, or an asset of another type, leaves the phrase list empty, and the
    // predictor then learns from sent sentences alone.
    try {
        if (auto t = std::dynamic_pointer_cast<engine::TextAsset>(assets->Load("Vekisms")))
            return t->text();
    } catch (const std::exception&) {
    }
    return {};
}

void Init() {
    Predictor& p = *g_predictor;
    if (p.initialized) return;
    // Set before the phrases are added, because AddSentence calls Init again; set later, the two
    // would call each other without end.
    p.initialized = true;
    for (auto& m : p.proceeding) m[""];
    const std::string text = PhraseText();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(at, nl - at);
        // Text with CRLF line ends would otherwise leave the carriage return stuck to the last
        // word of each phrase.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) AutoComplete::AddSentence(line, -1, true);
        at = nl + 1;
    }
}

}  // namespace

void AutoComplete::Reset() {
    *g_predictor = Predictor{};
}

void AutoComplete::AddSentence(const std::string& raw, int playerNum, bool /*isVekism*/) {
    Init();
    Predictor& p = *g_predictor;
    const int store = StoreOf(playerNum);
    // Masking sees upper-case text, and its result is upper-cased again, so stored words are upper
    // case whatever the mask puts in.
    const std::string sentence = Upper(chat_platform::MaskProfanity(Upper(raw)));
    p.messages[store].push_back(sentence);
    const std::vector<std::string> words = SplitSpaces(sentence);
    WordMap& next = p.proceeding[store];
    WordMap& prev = p.preceeding[store];
    // "GO TO BASE" gives next[""] = {GO}, next[GO] = {TO}, next[TO] = {BASE} and an empty list for
    // BASE. The bare next[words[i]] makes that last key, which the lookup by last typed word
    // relies on.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i == 0) next[""].push_back(words[0]);
        next[words[i]];
        p.tree->AddWord(Wide(words[i]));
        if (i + 1 < words.size()) next[words[i]].push_back(Trim(words[i + 1]));
    }
    // The same sentence gives prev[TO] = {GO} and prev[BASE] = {TO}; the first word gets no entry
    // from it.
    for (std::size_t i = 1; i < words.size(); ++i) prev[words[i]].push_back(Trim(words[i - 1]));
}

std::vector<std::string> AutoComplete::UpdatePredictiveWordList(const std::string& textInput,
                                                                int playerNum) {
    Init();
    Predictor& p = *g_predictor;
    const int store = StoreOf(playerNum);
    const WordMap& next = p.proceeding[store];
    const std::vector<std::string> typed = SplitSpaces(Trim(textInput));
    const std::string& last = typed.back();
    std::vector<std::string> candidates;
    if (textInput.empty()) {
        if (auto it = next.find(""); it != next.end()) candidates = it->second;
    } else if (next.count(last)) {
        for (const std::string& s : p.messages[store]) {
            const std::vector<std::string> words = SplitSpaces(s);
            if (words.size() <= typed.size()) continue;
            if (!std::equal(typed.begin(), typed.end(), words.begin())) continue;
            const std::string& w = words[typed.size()];
            if (std::find(candidates.begin(), candidates.end(), w) == candidates.end())
                candidates.push_back(w);
        }
    }
    // Puts the latest learnt first, so the cut at four drops the oldest. For empty input the
    // repeats are still in the list here, so a first word ranks by its latest use; in the scan
    // above it ranks by its first.
    std::reverse(candidates.begin(), candidates.end());
    std::vector<std::string> out;
    for (const std::string& c : candidates) {
        if (out.size() == 4) break;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

std::vector<std::string> AutoComplete::GetAutoCompleteWordList(const std::string& textInput) {
    Init();
    // The text is not trimmed, so a line that ends in a space has an empty last word and gets no
    // completions.
    const std::string last = SplitSpaces(textInput).back();
    if (last.empty()) return {};
    std::vector<std::string> out;
    for (const std::u16string& w : g_predictor->tree->GetMatches(Wide(last)))
        out.push_back(Narrow(w));
    for (int copies = 0; copies < 2; ++copies)
        if (auto it = std::find(out.begin(), out.end(), last); it != out.end()) out.erase(it);
    return out;
}

// Follows the chain backwards: for BASE after {GO, TO}, TO must be in prev[BASE] and then GO in
// prev[TO]. Each pair is checked alone, so the pairs may come from different sentences. An empty
// sentence gives true.
bool AutoComplete::ValidateNextWordPrediction(const std::string& word,
                                              const std::vector<std::string>& sentence,
                                              int playerNum) {
    const WordMap& prev = getPreceedingWords(playerNum);
    std::string after = word;
    for (auto it = sentence.rbegin(); it != sentence.rend(); ++it) {
        auto found = prev.find(after);
        if (found == prev.end() ||
            std::find(found->second.begin(), found->second.end(), *it) == found->second.end())
            return false;
        after = *it;
    }
    return true;
}

// This getter and the two below do not call Init, so they show empty stores until something else
// has triggered learning. The references point into the live predictor, so later sentences and
// Reset change what they show.
const std::vector<std::string>& AutoComplete::getMessageList(int playerNum) {
    return g_predictor->messages[StoreOf(playerNum)];
}
const AutoComplete::WordMap& AutoComplete::getProceedingWords(int playerNum) {
    return g_predictor->proceeding[StoreOf(playerNum)];
}
const AutoComplete::WordMap& AutoComplete::getPreceedingWords(int playerNum) {
    return g_predictor->preceeding[StoreOf(playerNum)];
}
