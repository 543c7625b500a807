#pragma once
// The check of a language's text bank against the reference bank (English):
// the keys the reference has and the other lacks, in the reference's order.
// A text that is missing shows as nothing in that language, so every shipped
// language is checked by the tests.

#include <string>
#include <vector>

namespace Localisation {

// Both are banks in their JSON form ({"languageValues": [{"key", "value"}]}).
// A bank that cannot be read lacks every key.
std::vector<std::string> MissingKeys(const std::string& referenceBank, const std::string& bank);

}  // namespace Localisation
