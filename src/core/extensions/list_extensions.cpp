#include "core/extensions/list_extensions.hpp"

namespace Corvane::Extensions {

Maths::IRandomNumberGenerator& ListExtensions::ListRandomiser() {
    static Maths::TamsorRandomNumberGenerator randomiser;
    return randomiser;
}

}  // namespace Corvane::Extensions
