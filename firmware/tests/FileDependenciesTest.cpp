// The runtime's files build on each other in one direction: when a file uses
// what another defines, the other uses nothing of it, directly or through
// others. Read from the board's own objects: each source compiled for the
// board, and the symbols its object defines and needs, as the ARM tool
// chain's nm lists them.

#include "BoardImage.h"

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Symbols {
    std::set<std::string> defined;
    // Defined weakly: the start-up code's default interrupt handlers, which a
    // file's own handler of that name replaces.
    std::set<std::string> definedWeakly;
    std::set<std::string> needed;
};

Symbols symbolsOf(const fs::path& object) {
    const testing_support::ProcessResult listed = testing_support::runProcess("arm-none-eabi-nm", {object.string()});
    EXPECT_TRUE(listed.finished && listed.exitCode == 0) << object << ": " << listed.errors;
    Symbols symbols;
    std::istringstream lines(listed.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
        if (field.size() == 2 && field[0] == "U")
            symbols.needed.insert(field[1]);
        else if (field.size() == 3 && std::string("TDRBC").find(field[1]) != std::string::npos)
            symbols.defined.insert(field[2]);
        else if (field.size() == 3 && field[1] == "W")
            symbols.definedWeakly.insert(field[2]);
    }
    return symbols;
}

// Which files each file uses, with one symbol that shows it.
using Uses = std::map<std::string, std::map<std::string, std::string>>;

// A path of uses from `from` back to itself, "a.c -> b.c (symbol) -> ...";
// empty when there is none.
std::string circleThrough(const Uses& uses, const std::string& from) {
    std::vector<std::pair<std::string, std::string>> path;
    std::set<std::string> seen;
    std::function<bool(const std::string&)> reachesFrom = [&](const std::string& file) {
        const auto used = uses.find(file);
        if (used == uses.end())
            return false;
        for (const auto& [other, symbol] : used->second) {
            path.emplace_back(other, symbol);
            if (other == from || (seen.insert(other).second && reachesFrom(other)))
                return true;
            path.pop_back();
        }
        return false;
    };
    if (!reachesFrom(from))
        return {};
    std::string shown = from;
    for (const auto& [file, symbol] : path)
        shown += " -> " + file + " (" + symbol + ")";
    return shown;
}

TEST(RuntimeFiles, UseEachOtherInOneDirectionOnly) {
    ASSERT_TRUE(testing_support::programInstalled("arm-none-eabi-gcc"));
    const fs::path out = testing_support::currentTestOutputDir("firmware");
    fs::remove_all(out);
    fs::create_directories(out);
    std::map<std::string, Symbols> files;
    for (const fs::path& source : firmware_testing::runtimeSources()) {
        const fs::path object = out / (source.filename().string() + ".o");
        const testing_support::ProcessResult compiled = testing_support::compileC(
            "arm-none-eabi-gcc", {source}, object,
            {"-c", "-mcpu=cortex-m3", "-mthumb", "-Os", "-I" + (firmware_testing::firmwareDir() / "include").string(),
             "-I" + (firmware_testing::firmwareDir() / "modbus" / "include").string()});
        ASSERT_TRUE(compiled.finished && compiled.exitCode == 0) << source << ": " << compiled.errors;
        const fs::path relative = fs::relative(source, firmware_testing::firmwareDir());
        files.emplace(relative.string(), symbolsOf(object));
    }
    std::map<std::string, std::string> definer;
    for (const auto& [file, symbols] : files)
        for (const std::string& symbol : symbols.defined)
            definer.emplace(symbol, file);
    for (const auto& [file, symbols] : files)
        for (const std::string& symbol : symbols.definedWeakly)
            definer.emplace(symbol, file);
    Uses uses;
    for (const auto& [file, symbols] : files)
        for (const std::string& symbol : symbols.needed)
            if (const auto found = definer.find(symbol); found != definer.end() && found->second != file)
                uses[file].emplace(found->second, symbol);
    // The listing was read: the runtime's files do use each other.
    ASSERT_FALSE(uses.empty());
    for (const auto& [file, used] : uses)
        EXPECT_EQ(circleThrough(uses, file), "") << file << " uses itself through other files";
}

} // namespace
