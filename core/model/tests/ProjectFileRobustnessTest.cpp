/*
 * Feeds damaged project files to the reader and checks that each one either loads or is refused
 * with a message, and that a refusal leaves the device type registry unchanged. Damage is done to
 * the text, by cutting it off, or to the parsed document, by changing its elements. The draws come
 * from one generator with a fixed seed, so a failing round can be repeated. The registry is shared
 * by the whole process, so types brought in by a loaded file are taken out before the next round.
 */
#include "testing/CapturedLog.h"
#include "testing/ProjectFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

namespace {

using orvogen::device::model::DeviceTypeRegistry;

std::string fileText(const std::string& name) {
    // A file that cannot be opened gives an empty string here, not an error.
    std::ifstream file(project_file::fixture(name));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every element below the root, in document order.
std::vector<xercesc::DOMElement*> elements(xercesc::DOMElement* root) {
    std::vector<xercesc::DOMElement*> found;
    for (xercesc::DOMNode* node = root->getFirstChild(); node; node = node->getNextSibling()) {
        // Text and comments are children too, and the cast below is valid only for element nodes.
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        auto* element = static_cast<xercesc::DOMElement*>(node);
        // Pushing the element before its descendants gives document order. The root itself is left
        // out, so the mutator never removes or doubles it.
        found.push_back(element);
        const auto below = elements(element);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Damages a document the way broken or hand-edited files are damaged.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // The text cut off at some point.
    std::string truncated(const std::string& text) { return text.substr(0, pick(text.size())); }

    void mutate(xercesc::DOMDocument& document) {
        // Collected anew for each change, because an earlier one may have released elements or
        // added copies.
        std::vector<xercesc::DOMElement*> all = elements(document.getDocumentElement());
        xercesc::DOMElement* element = all[pick(all.size())];
        switch (pick(4)) {
        case 0:
            removeAttribute(*element);
            break;
        case 1:
            replaceValue(*element, all);
            break;
        case 2:
            // The copy is deep, so identifiers inside it now occur twice. For a last child the
            // next sibling is null, and insertBefore then appends.
            element->getParentNode()->insertBefore(element->cloneNode(true), element->getNextSibling());
            break;
        default:
            // removeChild only detaches the element; release frees it with its subtree, after
            // which its pointers in `all` must not be used.
            element->getParentNode()->removeChild(element)->release();
            break;
        }
    }

private:
    std::size_t pick(std::size_t count) {
        // Gives 0 to count - 1. The count must be at least 1, since 0 - 1 wraps to the largest
        // size_t. In truncated() this means that at least one character is lost.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    void removeAttribute(xercesc::DOMElement& element) {
        xercesc::DOMNamedNodeMap* attributes = element.getAttributes();
        if (attributes->getLength() != 0)
            element
                .removeAttributeNode(
                    static_cast<xercesc::DOMAttr*>(attributes->item(pick(attributes->getLength()))))
                ->release();
    }

    // Another value: empty, a number out of range, text where a number belongs,
    // or the value of some other attribute of the file (a dangling or crossed
    // reference).
    void replaceValue(xercesc::DOMElement& element, const std::vector<xercesc::DOMElement*>& all) {
        xercesc::DOMNamedNodeMap* attributes = element.getAttributes();
        if (attributes->getLength() == 0)
            return;
        auto* attribute = static_cast<xercesc::DOMAttr*>(attributes->item(pick(attributes->getLength())));
        static const char* const values[] = {"",     "0",          "-1",         "x",
                                             "true", "4294967295", "4294967296", "99999999999999999999"};
        // With eight values this draws 0 to 8, and 8 stands for copying from another attribute.
        const std::size_t choice = pick(std::size(values) + 1);
        if (choice < std::size(values)) {
            attribute->setValue(util::XmlString(values[choice]));
            return;
        }
        // The element drawn may be the same one or have no attributes, so a change can leave the
        // file as it was.
        xercesc::DOMNamedNodeMap* other = all[pick(all.size())]->getAttributes();
        if (other->getLength() != 0)
            attribute->setValue(other->item(pick(other->getLength()))->getNodeValue());
    }

    std::mt19937 m_random;
};

class ProjectFileRobustnessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }
};

TEST_F(ProjectFileRobustnessTest, DamagedFilesLoadOrAreRefusedAndRefusedOnesChangeNoRegistry) {
    // The fixtures, and one with a device type embedded, which a load registers.
    const std::string embedded =
        "<md:model xmlns:md=\"" + util::vocabularyNamespace("model") + "\" xmlns:var=\"" +
        util::vocabularyNamespace("variable") + "\" xmlns:dev=\"" + util::vocabularyNamespace("device") +
        "\"><md:device><md:type dev:id=\"Damaged Module\" dev:toplevel=\"true\"><dev:config><dev:configvar "
        "var:type=\"uint8\" var:varname=\"address\"/></dev:config></md:type><md:instance "
        "md:deviceType=\"Damaged Module\" md:instanceName=\"Module\"><md:configVarExprs><md:varExpr "
        "md:varname=\"address\" md:value=\"3\"/></md:configVarExprs></md:instance></md:device><md:sdfs/>"
        "<md:sfcs/></md:model>";
    const std::vector<std::string> bases{fileText("branches.xml"), fileText("compact.xml"),
                                         fileText("library.xml"), embedded};
    const util::XmlSerializer running;
    DeviceTypeRegistry& registry = DeviceTypeRegistry::singleton();
    const DeviceTypeRegistry::TypeList installed = registry.typesByXmlId();
    const testing_support::CapturedLog quiet;
    Mutator mutator(20261217u);
    int loaded = 0;
    int refused = 0;
    // Round 5 takes compact.xml (5 % 4 is 1) and makes three changes (5 % 3 is 2); round 8 cuts
    // its text short instead.
    for (int round = 0; round < 2400; ++round) {
        const std::string& base = bases[round % bases.size()];
        const bool truncate = round % 8 == 0;
        const project_file::UncheckedDocument parsed(truncate ? mutator.truncated(base) : base);
        // Text that is not well-formed XML yields no document, which counts as a refusal.
        if (!parsed.document()) {
            ++refused;
            continue;
        }
        auto* document = const_cast<xercesc::DOMDocument*>(parsed.document());
        if (!truncate)
            for (int change = 0; change <= round % 3; ++change)
                mutator.mutate(*document);
        try {
            project_file::read(*document);
            ++loaded;
        } catch (const std::exception& refusal) {
            // Something thrown that is not a std::exception escapes the loop and fails the test.
            ++refused;
            EXPECT_NE(std::string(refusal.what()), "") << "round " << round;
            EXPECT_EQ(registry.typesByXmlId(), installed) << "round " << round;
        }
        // A file that loaded may have brought its type along; the next starts without it.
        for (const auto& type : registry.typesByXmlId()) {
            if (std::find(installed.begin(), installed.end(), type) == installed.end())
                registry.removeDeviceType(type->getId(), type->getXmlId());
        }
    }
    // These bounds keep the test from passing when nearly all files go the same way and the other
    // path is hardly tried.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
