// The readable names the logs give an error's type: the crash log's with its
// namespaces as written, the logging facade's with them joined by dots.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/logging/type_names.hpp"

namespace outer::inner {
struct DeepFault : std::runtime_error {
    DeepFault() : std::runtime_error("deep") {}
};
}  // namespace outer::inner

namespace {

TEST(TypeNames, AnErrorIsNamedByItsMostDerivedTypeInEitherForm) {
    const outer::inner::DeepFault fault;
    const std::exception& seen = fault;
    EXPECT_EQ(type_names::Readable(seen), "outer::inner::DeepFault");
    EXPECT_EQ(type_names::Dotted(typeid(seen)), "outer.inner.DeepFault");
    EXPECT_EQ(type_names::Readable(std::out_of_range("x")), "std::out_of_range");
    EXPECT_EQ(type_names::Dotted(typeid(int)), "int");
}

}  // namespace
