/*
 * Gives tests their files, folders and runs of the built game. A TempFolder is passed to
 * AppScreenshot or RunApp, which build a shell command, run it to its end and leave its output in
 * that folder. AppScreenshot returns the picture, which CountPixelsNear can then measure, and
 * RunApp returns the exit code with the text. Easing curves are hooked up separately, by a
 * constant initialised when the program starts.
 */
#include "test_support.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/easing/easer_data.hpp"

namespace {

// Every engine of the tests eases along the curves the game ships, unless its
// test gives it others; the game's start-up hands them over from its resources.
[[maybe_unused]] const bool kShippedEasing = [] {
    EaserCore::EaserDataManager::SetFallbackResourceLoader(
        [](std::string_view name) -> std::optional<std::string> {
            std::ifstream in(std::string(KAVOX_SOURCE_DIR) + "/content/Resources/" +
                             std::string(name) + ".json");
            // A missing file gives no value, which the caller can tell from a file that is empty.
            if (!in) return std::nullopt;
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        });
    return true;
}();

}  // namespace

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Process id and counter keep folders apart between programs running at once and within one
    // test: process 4242 making its first folder in Suite.Name gets kavox-4242-0-Suite.Name.
    path_ = std::filesystem::temp_directory_path() /
            ("kavox-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error is taken and dropped, because an exception leaving a destructor would end the test
    // program.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(KAVOX_FIXTURES_DIR) / relative;
}

}  // namespace testing_support

namespace testing_support {

// The flags go into the command unquoted, so one string can carry several. A non-zero exit marks
// the test failed but does not stop it: the caller gets an empty image.
engine::Image AppScreenshot(const TempFolder& tmp, const std::string& flags) {
    const auto shot = tmp / "shot.png";
    const std::string cmd = std::string(KAVOX_BINARY_DIR) +
                            "/src/app/kavox --headless --renderer gl " + flags + " --data-dir '" +
                            tmp.path().string() + "' --screenshot '" + shot.string() + "' > '" +
                            (tmp / "out.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    if (rc != 0) return {};
    return engine::ReadPng(shot);
}

AppRun RunApp(const TempFolder& tmp, const std::string& flags) {
    const auto out = tmp / "out.txt";
    std::string cmd = std::string(KAVOX_BINARY_DIR) + "/src/app/kavox " + flags;
    // A caller that names its own data folder keeps it, for instance to run twice on the same
    // data; otherwise the temporary folder is used.
    if (flags.find("--data-dir") == std::string::npos)
        cmd += " --data-dir '" + tmp.path().string() + "'";
    cmd += " > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // The code is -1 when the command did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

int CountPixelsNear(const engine::Image& img, engine::Rect box, engine::Color32 want,
                    int tolerance) {
    int n = 0;
    // The edges are cut to whole pixels and the far one is left out: x 2.7 with width 3 ends at
    // 5.7, so columns 2, 3 and 4 are counted. Each colour channel must be within the tolerance by
    // itself; alpha is not compared.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            engine::Color32 c = img.At(x, y);
            if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                std::abs(c.b - want.b) <= tolerance)
                ++n;
        }
    return n;
}

}  // namespace testing_support

namespace testing_support {

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (entry.path().extension() == ".bytes") out.push_back(entry.path());
    // Directory order is unspecified, so sorting gives every run the same sequence of levels.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testing_support
