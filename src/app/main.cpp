// The game's entry point: reads the command line and hands over to the app.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    // The program name in argv[0] is left out, so the parser sees only the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kavox: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("kavox: a side-scrolling action game for one to four heroes\n\n%s",
                    app::UsageText().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("kavox %s\n", KAVOX_VERSION);
        return 0;
    }
    // Read after the command line, so a variable that is set replaces the password in the options,
    // even when its value is empty.
    if (const char* password = std::getenv("KAVOX_ROOM_PASSWORD"))
        parsed.options.password = password;
    // Covers building the app as well as running it: a BadValue ends with 2, like an unreadable
    // command line, and other standard exceptions with 1.
    try {
        app::GameApp game(parsed.options);
        return game.Run();
    } catch (const app::BadValue& e) {
        std::fprintf(stderr, "kavox: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavox: %s\n", e.what());
        return 1;
    }
}
