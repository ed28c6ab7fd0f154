// The debugger plug-in as files and their includes: a header and its source
// are one unit, and every include between units points one way, so that each
// unit can be read, and changed, knowing only those below it.

#include "testing/BuildTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Units = std::map<std::string, std::set<std::string>>;

// Each unit (a file's path without its extension, below target_plugins/)
// of the debugger plug-in and of what the board's plug-ins share, with the
// units it includes; the tests are left out.
Units pluginUnits() {
    const std::filesystem::path root = testing_support::sourceDir() / "target_plugins";
    std::map<std::string, std::string> unitOfFileName;
    std::vector<std::filesystem::path> files;
    for (const char* directory : {"debugger_modbus-vesk", "common"}) {
        for (auto entry = std::filesystem::recursive_directory_iterator(root / directory);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            if (entry->is_directory() && entry->path().filename() == "tests") {
                entry.disable_recursion_pending();
                continue;
            }
            const std::string extension = entry->path().extension().string();
            if (entry->is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                files.push_back(entry->path());
                unitOfFileName[entry->path().filename().string()] =
                    std::filesystem::relative(entry->path(), root).replace_extension().generic_string();
            }
        }
    }
    const std::regex include(R"(#include\s+"([^"]+)\")");
    Units units;
    for (const auto& file : files) {
        const std::string unit = std::filesystem::relative(file, root).replace_extension().generic_string();
        std::ifstream stream(file);
        units[unit];
        for (std::string line; std::getline(stream, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const auto included =
                unitOfFileName.find(std::filesystem::path(match[1].str()).filename().string());
            if (included != unitOfFileName.end() && included->second != unit)
                units[unit].insert(included->second);
        }
    }
    return units;
}

// A chain of includes that comes back to where it began, empty when there is
// none.
std::vector<std::string> findCircle(const Units& units) {
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circle;
    const std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        const auto found = units.find(unit);
        if (found != units.end())
            for (const std::string& next : found->second) {
                if (state[next] == 1) {
                    circle.assign(std::find(path.begin(), path.end(), next), path.end());
                    circle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        path.pop_back();
        state[unit] = 2;
        return false;
    };
    for (const auto& [unit, included] : units)
        if (state[unit] == 0 && visit(unit))
            break;
    return circle;
}

TEST(PluginIncludes, PointOneWay) {
    const Units units = pluginUnits();
    ASSERT_TRUE(units.count("debugger_modbus-vesk/src/ModbusDebuggerWidget"));
    const std::vector<std::string> circle = findCircle(units);
    std::string chain;
    for (const std::string& unit : circle)
        chain += (chain.empty() ? "" : " -> ") + unit;
    EXPECT_TRUE(circle.empty()) << "includes in a circle: " << chain;
}

} // namespace
