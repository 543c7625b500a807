// The game's file writers replace a file whole: the new content goes to a file of
// its own, renamed over the old one, so nothing is ever truncated in place. A
// second name (hard link) of the old file shows it: it keeps the old content.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/assets/io_wrapper.hpp"
#include "engine/render/image.hpp"
#include "engine/storage/safe_file.hpp"
#include "test_support.hpp"

TEST(SafeWrites, WritersReplaceTheFileInsteadOfTruncatingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"TamsorIO",
         [](const std::filesystem::path& p) {
             Corvane::IO::TamsorIO io;
             EXPECT_TRUE(io.WriteToFile(p.string(), {1, 2, 3}));
         }},
        {"PNG", [](const std::filesystem::path& p) { engine::WritePng(p, engine::Image(2, 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder dir;
        const auto target = dir / "file";
        const auto other = dir / "other name";
        engine::WriteFileSafely(target, std::string("old content"));
        ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);

        c.write(target);

        EXPECT_EQ(engine::ReadFileText(other), "old content");
        EXPECT_NE(engine::ReadFileText(target), "old content");
        // Nothing but the two names is left in the folder.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
            ++files;
        EXPECT_EQ(files, 2u);
    }
}
