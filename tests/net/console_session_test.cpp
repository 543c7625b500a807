// A console session's caseless text: the lower-case form and its case mask,
// back again, and the constructor's refusals.

#include <gtest/gtest.h>

#include "net/console_session.hpp"

namespace {

using Networking::Xbox::ArgumentError;
using Networking::Xbox::CaselessEncoding;

// Encode splits a text into a lower-case form and a mask of the same length, with "1" where a
// capital stood; Decode uses the mask to restore the capitals. The first test follows texts both
// ways, the second checks which argument the constructor names when it throws.
TEST(CaselessEncoding, SplitsATextIntoItsLowerCaseAndAMaskAndJoinsThemAgain) {
    struct Case {
        std::string text, presentation, mask, decoded;
    } cases[] = {
        {"AbC", "abc", "101", "AbC"},
        {"", "", "", ""},
        {"R2-D2 go!", "r2-d2 go!", "100100000", "R2-D2 go!"},  // digits, marks: "0"
    };
    for (const Case& c : cases) {
        const CaselessEncoding e = CaselessEncoding::Encode(c.text);
        EXPECT_EQ(e.CaselessPresentation(), c.presentation) << c.text;
        EXPECT_EQ(e.CaseInfo(), c.mask) << c.text;
        EXPECT_EQ(e.Decode(), c.decoded) << c.text;
    }
    // A mask character other than "1" lowers its character.
    EXPECT_EQ(CaselessEncoding("abcd", "1x01").Decode(), "AbcD");
}

TEST(CaselessEncoding, TheConstructorRefusesAMissingArgumentOrMismatchedLengths) {
    // Returns the caught error by value, so its fields can be read after the catch block has
    // ended.
    const auto refusal = [](auto make) -> ArgumentError {
        try {
            make();
        } catch (const ArgumentError& e) {
            return e;
        }
        // Reached only if make threw nothing; the blank error then fails the name checks too.
        ADD_FAILURE() << "no refusal";
        return ArgumentError("", "", false);
    };
    // With both arguments absent, the first is the one named.
    ArgumentError e = refusal([] { CaselessEncoding(std::nullopt, std::nullopt); });
    EXPECT_EQ(e.paramName, "caselessPresentation");
    EXPECT_TRUE(e.missing);
    e = refusal([] { CaselessEncoding("ab", std::nullopt); });
    EXPECT_EQ(e.paramName, "caseInfo");
    EXPECT_TRUE(e.missing);
    // Two characters against a mask of one: caseInfo is present, so missing is false.
    e = refusal([] { CaselessEncoding("ab", "1"); });
    EXPECT_EQ(e.paramName, "caseInfo");
    EXPECT_FALSE(e.missing);
    EXPECT_STREQ(e.what(), "Does not match length of caseLessPresentation");
}

}  // namespace
