/*
 * Splits a text into a lower-case form and a mask, and joins the two again; Encode's result goes
 * through the checking constructor too.
 */
#include "net/console_session.hpp"

#include <cctype>
#include <utility>

namespace Networking::Xbox {

CaselessEncoding::CaselessEncoding(std::optional<std::string> caselessPresentation,
                                   std::optional<std::string> caseInfo) {
    if (!caselessPresentation)
        throw ArgumentError("caselessPresentation", "caselessPresentation is missing", true);
    if (!caseInfo) throw ArgumentError("caseInfo", "caseInfo is missing", true);
    // Equal lengths let Decode index the mask by the presentation's positions without a check.
    if (caselessPresentation->size() != caseInfo->size())
        throw ArgumentError("caseInfo", "Does not match length of caseLessPresentation", false);
    caselessPresentation_ = std::move(*caselessPresentation);
    caseInfo_ = std::move(*caseInfo);
}

CaselessEncoding CaselessEncoding::Encode(const std::string& str) {
    std::string presentation, mask;
    presentation.reserve(str.size());
    mask.reserve(str.size());
    for (const char ch : str) {
        // The character functions need a value in the range of unsigned char; other negative
        // values would be undefined behaviour.
        const auto c = static_cast<unsigned char>(ch);
        const bool upper = std::isupper(c) != 0;
        presentation += upper ? static_cast<char>(std::tolower(c)) : ch;
        // "aB" gives the presentation "ab" and the mask "01"; digits and signs get 0.
        mask += upper ? '1' : '0';
    }
    return CaselessEncoding(std::move(presentation), std::move(mask));
}

std::string CaselessEncoding::Decode() const {
    std::string out;
    out.reserve(caselessPresentation_.size());
    for (std::size_t i = 0; i < caselessPresentation_.size(); ++i) {
        const auto c = static_cast<unsigned char>(caselessPresentation_[i]);
        // Any mask character other than 1 gives lower case, so "ab" with "01" becomes "aB" again.
        out += static_cast<char>(caseInfo_[i] == '1' ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace Networking::Xbox
