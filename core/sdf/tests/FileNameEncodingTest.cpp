/*
 * Checks that loading units copes with file names that are not valid UTF-8. Four units are
 * written, two of them under such names, and the registered ids and the captured log are compared
 * with what should load and what should be reported.
 */
#include "SdfTestSupport.h"
#include "testing/Utf8FileNames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace sdf_testing;

class UnitFileNameEncoding : public UnitLibrary {
protected:
    void unit(const std::filesystem::path& directory, const std::string& id) const {
        writeUnit(directory, unitDocument(unitType(id, "", "")));
    }

    testing_support::Utf8Transcoder m_utf8;
};

// Linux file names are arbitrary bytes: a unit whose path is not valid UTF-8 is
// reported and skipped, and the others load.
TEST_F(UnitFileNameEncoding, AUnitNamedInAnotherEncodingIsSkipped) {
    unit("a.unit", "A");
    // Byte E9 opens a three-byte UTF-8 sequence, but a full stop follows, so the name is invalid;
    // the next unit has the same byte in its directory.
    unit("caf\xe9.unit", "Latin");
    unit("d\xe9/b.unit", "InLatin");
    unit("z/c.unit", "C");

    const CapturedLog log;
    m_registry.loadActorTypes(m_tree.path());

    std::vector<std::string> ids = registeredIds();
    // Directory order is not defined, so both lists are sorted before comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "C"}));
    std::vector<std::string> complaints = log.complaints();
    std::sort(complaints.begin(), complaints.end());
    const auto refused = [this](const std::string& file, const std::string& written) {
        return "Error: " + testing_support::loadFailureOfName(m_tree.path() / file, m_tree.path() / written);
    };
    EXPECT_EQ(complaints,
              (std::vector<std::string>{refused("caf\xe9.unit/unit.xml", "caf\\xE9.unit/unit.xml"),
                                        refused("d\xe9/b.unit/unit.xml", "d\\xE9/b.unit/unit.xml")}));
}

} // namespace
