#include "SdfTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace sdf_testing;

class UnitDirectoryWalk : public UnitLibrary {
protected:
    void unit(const std::filesystem::path& directory, const std::string& id) const {
        writeUnit(directory, unitDocument(unitType(id, "", "")));
    }

    std::vector<std::string> sortedIds() const {
        std::vector<std::string> ids = registeredIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(UnitDirectoryWalk, FindsUnitDirectoriesAtAnyDepthAndOnlyThose) {
    unit("a.unit", "A");
    unit("sub/deeper/still/b.unit", "B");
    // A hidden directory is skipped with everything below it, unless it is a unit itself.
    unit(".hidden/c.unit", "C");
    unit(".d.unit", "D");
    unit(".unit", "E");
    // A unit directory is not searched for further units.
    unit("a.unit/inner.unit", "F");
    unit("plain", "G");
    unit("upper.UNIT", "H");
    unit("upper.UNIT/i.unit", "I");
    std::filesystem::create_directories(m_tree.path() / "empty.unit");
    m_tree.file("file.unit", "not a directory");
    m_tree.file("sub/j.unit", unitDocument(unitType("J", "", "")));

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_EQ(sortedIds(), (std::vector<std::string>{"A", "B", "D", "E", "I"}));
    EXPECT_TRUE(log.complaints().empty());
}

TEST_F(UnitDirectoryWalk, ALinkBackToASearchedDirectoryIsNotFollowedRound) {
    unit("sub/a.unit", "A");
    std::filesystem::create_directory_symlink(m_tree.path(), m_tree.path() / "sub/back");
    std::filesystem::create_directory_symlink(m_tree.path() / "sub", m_tree.path() / "sub/again");

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_EQ(registeredIds(), std::vector<std::string>{"A"});
    EXPECT_TRUE(log.complaints().empty());
}

TEST_F(UnitDirectoryWalk, AUnitDirectoryGivenItselfIsLoaded) {
    unit("x.unit", "X");
    unit("x.unit/inner.unit", "Y");

    m_registry.loadActorTypes(m_tree.path() / "x.unit/");

    EXPECT_EQ(registeredIds(), std::vector<std::string>{"X"});
}

TEST_F(UnitDirectoryWalk, AFileOrAMissingPathLoadsNothingAndSaysNothing) {
    const std::filesystem::path file = writeUnit("x.unit", unitDocument(unitType("X", "", "")));

    const CapturedLog log;
    m_registry.loadActorTypes(file);
    m_registry.loadActorTypes(m_tree.path() / "missing");
    m_registry.loadActorTypes(m_tree.path() / "missing.unit");

    EXPECT_TRUE(registeredIds().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UnitDirectoryWalk, AnEntryThatCannotBeExaminedIsReportedAndTheWalkGoesOn) {
    unit("x.unit", "X");
    std::filesystem::create_directory_symlink(m_tree.path() / "loop2", m_tree.path() / "loop1");
    std::filesystem::create_directory_symlink(m_tree.path() / "loop1", m_tree.path() / "loop2");

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    EXPECT_EQ(registeredIds(), std::vector<std::string>{"X"});
    const std::vector<std::string> expected = {
        "Error: Unable to load unit \"filesystem error: status: Too many levels of symbolic links [" +
            (m_tree.path() / "loop1").string() + "]\"",
        "Error: Unable to load unit \"filesystem error: status: Too many levels of symbolic links [" +
            (m_tree.path() / "loop2").string() + "]\""};
    std::vector<std::string> complaints = log.complaints();
    std::sort(complaints.begin(), complaints.end());
    EXPECT_EQ(complaints, expected);
}

} // namespace
