#pragma once
// Reading the parts a world hash log prints (`--hash-parts`), for the tests
// that compare peers' logs.

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace lan_test {

// The items of one part in each second a log printed.
inline std::map<long, std::vector<std::string>> PartBySecond(const std::string& log,
                                                             const std::string& part) {
    std::map<long, std::vector<std::string>> out;
    const std::regex second(R"(world second (\d+) hash)");
    long at = -1;
    bool in = false;
    std::size_t from = 0;
    while (from < log.size()) {
        const std::size_t end = log.find('\n', from);
        const std::string line = log.substr(from, end - from);
        from = end == std::string::npos ? log.size() : end + 1;
        std::smatch m;
        if (std::regex_search(line, m, second)) {
            at = std::stol(m[1]);
            out[at];
            in = false;
        } else if (line.rfind("  part ", 0) == 0) {
            in = line.rfind("  part " + part + " ", 0) == 0;
        } else if (in && at >= 0) {
            out[at].push_back(line);
        }
    }
    return out;
}

// The items of a block grid's part (as the hash has them) at the cells given,
// "none" for a cell the part holds no block in.
inline std::vector<std::string> ItemsAtCells(const std::vector<std::string>& items,
                                             const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::string> out;
    for (auto [c, r] : cells) {
        const std::string head = std::to_string(c) + "," + std::to_string(r) + " ";
        std::string item = "none";
        for (const std::string& it : items)
            if (it.rfind(head, 0) == 0) item = it;
        out.push_back(item);
    }
    return out;
}

}  // namespace lan_test
