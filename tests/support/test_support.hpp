#pragma once
// Helpers shared by the tests.

#include <filesystem>
#include <string>

namespace testing_support {

// A folder of its own for one test, removed when the test ends.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path FixturePath(const std::string& relative);

}  // namespace testing_support

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/image.hpp"

namespace testing_support {

// Runs the built game headless with GL and the given extra flags, keeping its data
// and output in `tmp`, and returns the screenshot it wrote. Fails the test (and
// returns an empty image) when the game does not exit 0.
engine::Image AppScreenshot(const TempFolder& tmp, const std::string& flags);

// Runs the built game with these flags (and `--data-dir tmp` unless they name a
// data folder) and returns its exit code and everything it printed.
struct AppRun {
    int code;
    std::string output;
};
AppRun RunApp(const TempFolder& tmp, const std::string& flags);

// How many pixels of a box of screen pixels (top-left origin, x and y from the
// box's corner) lie within `tolerance` of a colour in each of red, green and blue.
int CountPixelsNear(const engine::Image& img, engine::Rect box, engine::Color32 want,
                    int tolerance);

}  // namespace testing_support

#include <vector>

namespace testing_support {
// The level files shipped in content/levels/, in name order.
std::vector<std::filesystem::path> ShippedLevels();
}  // namespace testing_support
