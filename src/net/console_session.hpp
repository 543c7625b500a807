#pragma once
// Two small types of a console platform's multiplayer sessions: a text whose
// letter case matters, kept where case is ignored, and the record of a
// session's properties. No session layer of that platform is built, so nothing
// in the game makes either.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace Networking::Xbox {

// A constructor's argument refused: missing (`missing` set), or of the wrong
// form; `paramName` names it.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(std::string param, const std::string& message, bool missingArgument)
        : std::invalid_argument(message), paramName(std::move(param)), missing(missingArgument) {}
    std::string paramName;
    bool missing;
};

// A text as its lower-case form and a mask of the same length: "1" where the
// character was upper case, "0" where it was not.
class CaselessEncoding {
  public:
    // Raises ArgumentError naming the argument when either is missing (the
    // presentation first), and for "caseInfo" when the two lengths differ.
    CaselessEncoding(std::optional<std::string> caselessPresentation,
                     std::optional<std::string> caseInfo);

    static CaselessEncoding Encode(const std::string& str);
    std::string Decode() const;

    const std::string& CaselessPresentation() const { return caselessPresentation_; }
    const std::string& CaseInfo() const { return caseInfo_; }

  private:
    std::string caselessPresentation_;
    std::string caseInfo_;
};

namespace Sessions {

// Every property is unset until written.
class XboxSessionProperties {
  public:
    std::optional<std::string> Joinability;
    std::optional<std::int32_t> CurrentPlayerCount;
    std::optional<std::map<std::uint32_t, std::string>> AdditionalLocalPlayers;
    std::optional<std::map<std::string, std::string>> StringsMetaData;
};

}  // namespace Sessions
}  // namespace Networking::Xbox
