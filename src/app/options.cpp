#include "app/options.hpp"

#include <charconv>

namespace app {

namespace {
struct FlagDoc {
    const char* flag;
    const char* text;
};
constexpr FlagDoc kFlags[] = {
    {"--help", "show this text and exit"},
    {"--version", "show the version and exit"},
    {"--headless", "run without a window or sound (the default when there is no display)"},
    {"--frames N", "stop after N frames and print a summary line"},
    {"--data-dir DIR", "keep saves, levels and settings in DIR (also: KAVOX_DATA_DIR)"},
    {"--renderer R", "draw with \"gl\" or \"null\" (default: gl when a display exists)"},
    {"--screenshot PATH", "write the last frame to PATH as PNG (stops after --frames N, or 1)"},
    {"--level PATH", "play the level file PATH (default: the first shipped level)"},
    {"--scene NAME", "show the scene NAME instead of a level (\"TestScene\")"},
    {"--blast C,R", "set off a blast in cell C, R of the level after its first frame"},
};
}  // namespace

std::string UsageText() {
    std::string s = "usage: kavox [flags]\n\nflags:\n";
    for (auto& f : kFlags) {
        std::string flag = f.flag;
        s +=
            "  " + flag + std::string(flag.size() < 20 ? 20 - flag.size() : 1, ' ') + f.text + "\n";
    }
    return s;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--version") {
            r.options.version = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--frames") {
            auto v = value();
            if (!v) return fail("--frames needs a number of frames");
            long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || end != v->data() + v->size() || n < 1)
                return fail("--frames needs a whole number of at least 1, not \"" + *v + "\"");
            r.options.frames = n;
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = *v;
        } else if (a == "--renderer") {
            auto v = value();
            if (!v || (*v != "gl" && *v != "null"))
                return fail("--renderer needs \"gl\" or \"null\"");
            r.options.renderer = *v;
        } else if (a == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            r.options.screenshot = *v;
        } else if (a == "--level") {
            auto v = value();
            if (!v || v->empty()) return fail("--level needs a level file");
            r.options.level = *v;
        } else if (a == "--blast") {
            auto v = value();
            const std::size_t comma = v ? v->find(',') : std::string::npos;
            int c = 0, row = 0;
            const bool ok =
                comma != std::string::npos &&
                std::from_chars(v->data(), v->data() + comma, c).ptr == v->data() + comma &&
                std::from_chars(v->data() + comma + 1, v->data() + v->size(), row).ptr ==
                    v->data() + v->size() &&
                c >= 0 && row >= 0;
            if (!ok) return fail("--blast needs a cell as C,R (two whole numbers from 0)");
            r.options.blast = std::pair{c, row};
        } else if (a == "--scene") {
            auto v = value();
            if (!v || v->empty()) return fail("--scene needs a scene name");
            r.options.scene = *v;
        } else {
            return fail("unknown flag \"" + a + "\"");
        }
    }
    return r;
}

}  // namespace app
