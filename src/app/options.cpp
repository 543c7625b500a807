/*
 * Turns the command line into an Options value and writes the usage text. ParseOptions walks the
 * arguments once from left to right and compares each with a chain of exact flag names; a flag
 * that takes a value pulls the next argument itself. The first mistake ends the walk with a
 * message in ParseResult::error, which a caller has to test before using the options. Values are
 * checked for form and range, not for whether a file, scene or address exists. UsageText prints
 * the kFlags table, which the parser does not consult, so the two are kept in step by hand.
 */
#include "app/options.hpp"

#include <charconv>

#include "heroes/hero_templates.hpp"
#include "heroes/hero_type.hpp"

namespace app {

namespace {
struct FlagDoc {
    const char* flag;
    const char* text;
};
// The order here is the order of the help text. A row alone does not make a flag work:
// ParseOptions needs a branch for it, and limits quoted here, such as 2 to 4 players, stand there
// again as numbers.
constexpr FlagDoc kFlags[] = {
    {"--help", "show this text and exit"},
    {"--version", "show the version and exit"},
    {"--headless", "run without a window or sound (the default when there is no display)"},
    {"--frames N", "stop after N frames and print a summary line"},
    {"--data-dir DIR", "keep saves, levels and settings in DIR (also: KAVOX_DATA_DIR)"},
    {"--renderer R", "draw with \"gl\" or \"null\" (default: gl when a display exists)"},
    {"--screenshot PATH",
     "write the last frame to PATH as PNG (stops after --frames N, --autoplay, or 1 frame; "
     "in network play with --autoplay, the frame on which the level's timer reached its "
     "seconds)"},
    {"--level PATH", "play the level file PATH (without it: the main menu)"},
    {"--scene NAME", "show the scene NAME instead of a level (\"TestScene\")"},
    {"--explosion-run", "play the explosion run (the main menu's EXPLOSION RUN)"},
    {"--versus", "play the main menu's VERSUS: its arenas and race course (2 players or more)"},
    {"--bots N", "N bots (0 to 3) play beside you; headless, they play alone"},
    {"--blast C,R", "set off a blast in cell C, R of the level after its first frame"},
    {"--host", "host a room on the local network (UDP port 25060)"},
    {"--join ADDR[:PORT]", "join the room hosted at ADDR (port 25060 unless given)"},
    {"--lobby", "list the rooms on the local network and join one"},
    {"--port N", "the UDP port to host on"},
    {"--players N", "when hosting: the room's player limit, 2 to 4"},
    {"--autoplay SECONDS", "scripted play for tests (see the README)"},
    {"--keys FILE", "press the menu keys FILE lists (tests; see the README)"},
    {"--seed N", "the run's seed: the same flags and seed give the same run"},
    {"--hash-log",
     "print the world hash every second of game time (of the level's, in network play)"},
    {"--hash-parts", "print the world hash every second with its parts and their items"},
    {"--verbose", "also show the development messages on the console"},
    {"--hero NAME", "the host always plays the hero NAME (one of the roster's)"},
};

// A whole number from `lo` to `hi`, or none.
std::optional<long> Number(const std::string& text, long lo, long hi) {
    long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Comparing `end` with the end of the text refuses anything left over: "80x" stops at the x
    // and "1.5" at the point. Empty text and a number too large for a long are reported through
    // `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi)
        return std::nullopt;
    return n;
}
}  // namespace

std::string UsageText() {
    std::string s = "usage: kavox [flags]\n\nflags:\n";
    for (auto& f : kFlags) {
        std::string flag = f.flag;
        // Pads the flag to 20 characters so the descriptions line up: "--frames N" has 10 and gets
        // 10 spaces. A flag of 20 or more still gets one space, which also keeps the unsigned
        // subtraction from wrapping round.
        s +=
            "  " + flag + std::string(flag.size() < 20 ? 20 - flag.size() : 1, ' ') + f.text + "\n";
    }
    s += "\nenvironment:\n  KAVOX_ROOM_PASSWORD  the room's password when hosting, the one to join "
         "with\n";
    return s;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // Returns a copy of `r` with the message set. The options read before the mistake are still in
    // it, so `error` alone tells whether the parse succeeded.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value, so the loop's own ++i then goes on to the next flag. At the
        // end of the arguments it gives none and leaves `i` alone. The next argument is taken
        // whatever it looks like: in "--level --host", "--host" is the level's name.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --nonsense" still ends in an error.
            r.options.help = true;
        } else if (a == "--version") {
            r.options.version = true;
        } else if (a == "--verbose") {
            r.options.verbose = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--frames") {
            auto v = value();
            if (!v) return fail("--frames needs a number of frames");
            // Parsed apart from Number because there is no upper limit besides that of long, and
            // because a bad value is quoted in a message of its own.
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
            // A missing value and a value without a comma both give npos, and the test of `comma`
            // comes first in `ok`, so `v` is not dereferenced when it is empty. "3,12" has its
            // comma at 1 and gives column 3, row 12.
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
        } else if (a == "--bots") {
            auto v = value();
            if (!v) return fail("--bots needs a number of bots");
            // from_chars leaves `n` unchanged when it finds no number, so it starts outside the
            // accepted range of 0 to 3.
            int n = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || end != v->data() + v->size() || n < 0 || n > 3)
                return fail("--bots needs a whole number from 0 to 3, not \"" + *v + "\"");
            r.options.bots = n;
        } else if (a == "--explosion-run") {
            r.options.explosionRun = true;
        } else if (a == "--versus") {
            r.options.versus = true;
        } else if (a == "--host") {
            r.options.host = true;
        } else if (a == "--lobby") {
            r.options.lobby = true;
        } else if (a == "--join") {
            auto v = value();
            if (!v || v->empty()) return fail("--join needs an address, such as 127.0.0.1");
            // Kept as typed: an "ADDR:PORT" value is not split or checked here.
            r.options.join = *v;
        } else if (a == "--port") {
            auto v = value();
            // A missing value and one out of range both end as an empty `n` and share one message.
            // Port 0 is refused.
            auto n = v ? Number(*v, 1, 65535) : std::nullopt;
            if (!n) return fail("--port needs a port from 1 to 65535");
            r.options.port = static_cast<int>(*n);
        } else if (a == "--password") {
            // Every user of the machine can read a command line.
            return fail(
                "--password is not taken: a password on the command line is shown to "
                "every user of the machine; set KAVOX_ROOM_PASSWORD instead");
        } else if (a == "--players") {
            auto v = value();
            auto n = v ? Number(*v, 2, 4) : std::nullopt;
            if (!n) return fail("--players needs a number from 2 to 4");
            r.options.players = static_cast<int>(*n);
        } else if (a == "--autoplay") {
            auto v = value();
            auto n = v ? Number(*v, 1, 3600) : std::nullopt;
            if (!n) return fail("--autoplay needs a number of seconds from 1 to 3600");
            // Whole seconds only, although the option is a float: "90" becomes 90.0 and "1.5" is
            // refused.
            r.options.autoplay = static_cast<float>(*n);
        } else if (a == "--keys") {
            auto v = value();
            if (!v || v->empty()) return fail("--keys needs a file of keys");
            r.options.keys = *v;
        } else if (a == "--seed") {
            auto v = value();
            // The limits keep the number inside a 32-bit int, so the cast below loses nothing.
            auto n = v ? Number(*v, -2147483647L, 2147483647L) : std::nullopt;
            if (!n) return fail("--seed needs a whole number");
            r.options.seed = static_cast<int>(*n);
        } else if (a == "--hero") {
            auto v = value();
            // The roster is read anew for the message and the check, so a hero added to it is
            // accepted and listed without a change here.
            std::string names;
            for (HeroType h : hero_templates::Roster())
                names += (names.empty() ? "" : ", ") + HeroTypeName(h);
            // The name has to match HeroTypeName exactly, including case and spaces.
            const auto known = [&](const std::string& name) {
                for (HeroType h : hero_templates::Roster())
                    if (HeroTypeName(h) == name) return true;
                return false;
            };
            if (!v || !known(*v))
                return fail("--hero needs one of the heroes " + names +
                            (v ? ", not \"" + *v + "\"" : std::string()));
            r.options.hero = *v;
        } else if (a == "--hash-log") {
            r.options.hashLog = true;
        } else if (a == "--hash-parts") {
            // The parts are printed along with the hash lines, so this flag turns on both and
            // --hash-log need not be given.
            r.options.hashLog = true;
            r.options.hashParts = true;
        } else {
            return fail("unknown flag \"" + a + "\"");
        }
    }
    // Checked after the loop so that the order of the flags does not matter. It counts the modes
    // asked for, not the flags: --host given twice is still one, while --host with --lobby makes
    // two and is refused.
    if (int(r.options.host) + int(r.options.join.has_value()) + int(r.options.lobby) > 1)
        return fail("--host, --join and --lobby go one at a time");
    return r;
}

}  // namespace app
