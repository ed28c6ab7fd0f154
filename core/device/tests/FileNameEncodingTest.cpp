/*
 * Loads a small tree of device descriptions in which one file name and one directory name hold a
 * byte that is not valid UTF-8, and checks both what is registered and what is logged.
 */
#include "DeviceTestSupport.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "testing/Utf8FileNames.h"

#include <algorithm>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceTypeRegistry;

class DeviceFileNameEncoding : public DeviceTest {
protected:
    util::XmlSerializer m_serializer;
    testing_support::Utf8Transcoder m_utf8;
    DeviceTypeRegistry m_registry;
};

// Linux file names are arbitrary bytes: a description whose path is not valid
// UTF-8 is reported and skipped, and the others load.
TEST_F(DeviceFileNameEncoding, ADescriptionNamedInAnotherEncodingIsSkipped) {
    TemporaryDirectory tree;
    tree.file("a.xml", deviceDocument("dev:id=\"A\"", ""));
    // A lone E9 byte is an accented e in Latin-1 but an incomplete sequence in UTF-8.
    tree.file("caf\xe9.xml", deviceDocument("dev:id=\"Latin\"", ""));
    tree.file("d\xe9/b.xml", deviceDocument("dev:id=\"InLatin\"", ""));
    tree.file("z/c.xml", deviceDocument("dev:id=\"C\"", ""));

    CapturedLog log;
    m_registry.loadDeviceTypes(tree.path());

    std::vector<std::string> ids;
    for (const auto& type : m_registry.typesByXmlId())
        ids.push_back(type->getXmlId().toStdString());
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "C"}));
    std::vector<std::string> complaints = log.complaints();
    std::sort(complaints.begin(), complaints.end());
    // The second argument spells the bad byte as the visible text \xE9, the form the message must
    // use.
    const auto refused = [&tree](const std::string& file, const std::string& written) {
        return "Error: " + testing_support::loadFailureOfName(tree.path() / file, tree.path() / written);
    };
    EXPECT_EQ(complaints, (std::vector<std::string>{refused("caf\xe9.xml", "caf\\xE9.xml"),
                                                    refused("d\xe9/b.xml", "d\\xE9/b.xml")}));
}

} // namespace
