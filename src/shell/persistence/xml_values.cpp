/*
 * Stores heroes and game modes as the names HeroTypeName and GameModeName give, and reads them
 * back by trying values until a name matches, so there is no second table to keep in step. Being
 * plain functions, these overloads win over the generic enum templates of the XML records, which
 * would store numbers.
 */
#include "persistence/xml_values.hpp"

#include <charconv>

#include "flow/game_flow.hpp"
#include "persistence/xml_record.hpp"

void WriteValue(pugi::xml_node n, HeroType v) {
    n.text() = HeroTypeName(v).c_str();
}

void ReadValue(const pugi::xml_node& n, HeroType& v) {
    const std::string name = n.text().get();
    for (int i = -1; i <= static_cast<int>(HeroType::Final); ++i)
        if (HeroTypeName(static_cast<HeroType>(i)) == name) {
            v = static_cast<HeroType>(i);
            return;
        }
    // These four are tried by hand after the range from -1 to Final.
    for (HeroType h :
         {HeroType::SuicideVek, HeroType::Random, HeroType::GorrumTank, HeroType::Cindrow})
        if (HeroTypeName(h) == name) {
            v = h;
            return;
        }
    // A hero the game does not know is written as its stored number, and read
    // back as that number.
    int stored = 0;
    const char* end = name.data() + name.size();
    // The whole text must be the number: "57" becomes value 57, while "57x" goes on to the throw
    // and leaves v unchanged.
    if (auto [p, ec] = std::from_chars(name.data(), end, stored);
        ec == std::errc() && p == end && !name.empty()) {
        v = static_cast<HeroType>(stored);
        return;
    }
    throw persistence::XmlRecordError("<" + std::string(n.name()) + "> names no hero: \"" + name +
                                      "\"");
}

void WriteValue(pugi::xml_node n, GameMode v) {
    n.text() = GameFlow::GameModeName(v).c_str();
}

// Unlike heroes, modes have no numeric fallback: unmatched text throws and v keeps its value.
void ReadValue(const pugi::xml_node& n, GameMode& v) {
    const std::string name = n.text().get();
    for (int i = 0; i <= static_cast<int>(GameMode::Race); ++i)
        if (GameFlow::GameModeName(static_cast<GameMode>(i)) == name) {
            v = static_cast<GameMode>(i);
            return;
        }
    throw persistence::XmlRecordError("<" + std::string(n.name()) + "> names no game mode: \"" +
                                      name + "\"");
}
