/*
 * Charts go in and come out in the same notation, so a test can state an edit's outcome as one
 * string. makeChart reads the text by recursive descent, chains the items, resolves the jumps and
 * then adds the chart to the core project, after which the controller can be fetched. chartText
 * walks the finished core chart, not the controller's items, and checks the links on its way. A
 * test has to call makeChart before using the other helpers, since chart and controller are null
 * until then.
 */
#pragma once

// What the chart controller's and the chart commands' tests share: a GUI
// project whose program controllers are the chart editor's, a chart written
// as text, the chart read back as text, and a record of what the controller
// announces.

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "testing/ProjectFiles.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/ModelItem.h"
#include "util/XTime.h"
#include "util/XmlSerializer.h"
#include "zeb_qt_testing/Application.h"

#include <QUndoStack>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chart_controller_testing {

using orvogen::sfc::SFCItem;
using tolvane::sfc::model::DataRole;
using tolvane::sfc::model::ItemKind;
using tolvane::sfc::model::ModelIndex;
using tolvane::sfc::model::ModelItemPtr;
using SFCItemPtr = std::shared_ptr<SFCItem>;

// The chart's structure in one line: steps by name, "T(guard)",
// "J>destination" ("J>RETURN" without one), containers as A[...|...] and
// P[...|...]. A broken back link shows as "!" before the item.
inline std::string chartText(const SFCItemPtr& first, const SFCItem* parent = nullptr) {
    std::string text;
    SFCItemPtr previous;
    for (SFCItemPtr item = first; item; previous = item, item = item->getNext()) {
        if (!text.empty())
            text += " ";
        // Inside a sequence the previous link must lead to the item just visited. The first item
        // has its container there instead, or null at the top level, which is why parent serves
        // for both comparisons.
        const bool linked = item->getParent() == parent &&
                            (previous ? item->getPrev() == previous : item->getPrev().get() == parent);
        if (!linked)
            text += "!";
        if (auto* step = dynamic_cast<orvogen::sfc::SFCSimple*>(item.get())) {
            text += step->getName().toStdString();
        } else if (auto* transition = dynamic_cast<orvogen::sfc::SFCTransition*>(item.get())) {
            text += "T(" + transition->getExprStr().toStdString() + ")";
        } else if (auto* jump = dynamic_cast<orvogen::sfc::SFCJump*>(item.get())) {
            // A jump without a destination gives a null pointer, the cast passes it on as null,
            // and the text becomes RETURN.
            auto* destination = dynamic_cast<orvogen::sfc::SFCSimple*>(jump->getJumpDestination().get());
            text += "J>" + (destination ? destination->getName().toStdString() : std::string("RETURN"));
        } else if (auto* container = dynamic_cast<orvogen::sfc::SFCComplex*>(item.get())) {
            text += dynamic_cast<orvogen::sfc::SFCParallel*>(container) ? "P[" : "A[";
            // The container goes along as parent, so the links of the branch's items are checked
            // against it.
            for (unsigned int i = 0; i < container->getNumBranches(); ++i)
                text += (i ? "|" : "") + chartText(container->getStartItem(i), container);
            text += "]";
        }
    }
    return text;
}

// A GUI project over a core project with one chart, made from text like
// "S0 T(true) P[A T(x) J>A|B] T(true) E" (steps are names, a jump names its
// destination), and the chart editor's controller of it.
class ChartTest : public zeb_qt_testing::SettingsTest {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    ChartTest() {
        // The factory is static and so shared by all projects. It is set before the core project
        // is handed over, and the destructor takes it back so that it doesn't leak into later
        // tests.
        tolvane::project::Project::setProgramControllers(std::make_shared<tolvane::EditorControllers>());
        m_project.setOrvogenProject(m_core);
    }
    ~ChartTest() override {
        m_controller.reset();
        tolvane::project::Project::setProgramControllers(nullptr);
    }

    // Builds the chart and adds it to the project, which makes the controller.
    void makeChart(const std::string& text) {
        m_chart = orvogen::sfc::Model::create(m_core.get());
        Reading reading{text};
        const std::vector<SFCItemPtr> items = readSequence(reading);
        // The first item has to be in the chart before the rest is chained on behind it.
        m_chart->setRootItem(items.front());
        chain(items);
        // Jumps wait until the whole text is read because they may name a step further on. A name
        // that no step bears makes at() throw.
        for (const auto& [jump, destination] : reading.jumps) {
            if (destination != "RETURN")
                static_cast<orvogen::sfc::SFCJump&>(*jump).setJumpDestination(reading.steps.at(destination));
        }
        // Added when complete, so the controller is made from the finished chart and not from a
        // series of insertions.
        m_core->addSFCModel(m_chart);
        m_controller = std::dynamic_pointer_cast<tolvane::sfc::model::Model>(m_project.sfcModel());
        ASSERT_TRUE(m_controller);
    }

    std::string text() const { return chartText(m_chart->getRootItem()); }

    SFCItemPtr step(const std::string& name) const { return m_chart->findSFCSimple(name); }
    // The n-th item (0 first) of the chart's top-level sequence.
    SFCItemPtr topLevel(int n) const {
        // A container counts as one item: in "S0 A[T(a)|T(b)] S3", n = 2 gives S3. With n equal to
        // the length the result is null; a larger n would dereference null.
        SFCItemPtr item = m_chart->getRootItem();
        while (n-- > 0)
            item = item->getNext();
        return item;
    }
    ModelItemPtr itemOf(const SFCItemPtr& core) const { return m_controller->itemOf(core); }
    ModelIndex indexOf(const SFCItemPtr& core) const { return itemOf(core)->index(); }
    QVariant data(const SFCItemPtr& core, DataRole role) const {
        return m_controller->data(indexOf(core), role);
    }

    QUndoStack& stack() { return *m_project.undoStack(); }

    std::shared_ptr<orvogen::sdf::Model> newSubprogram(const char* name) {
        auto subprogram = orvogen::sdf::Model::create(m_core.get(), util::XmlString(name));
        m_core->addSDFModel(subprogram);
        return subprogram;
    }

    // Members are destroyed in reverse order, so this one outlives all those below it, and the GUI
    // project goes before the core project it was given.
    util::XmlSerializer m_running;
    std::shared_ptr<orvogen::model::Project> m_core = orvogen::model::Project::create();
    tolvane::project::Project m_project;
    std::shared_ptr<orvogen::sfc::Model> m_chart;
    std::shared_ptr<tolvane::sfc::model::Model> m_controller;

private:
    // The state shared by the recursive readers. The text is held by reference and must outlive
    // the reading; position is the next unread character; jumps keeps each jump with the name of
    // its destination until all steps are known.
    struct Reading {
        const std::string& text;
        std::size_t position = 0;
        std::map<std::string, SFCItemPtr> steps;
        std::vector<std::pair<SFCItemPtr, std::string>> jumps;
    };

    // Hangs each item behind its predecessor. The first must already have its place, as root or as
    // start of a branch; a single item needs nothing more.
    static void chain(const std::vector<SFCItemPtr>& items) {
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i - 1]->insertAfter(items[i]);
    }

    // Items are parted by exactly one space. Reading stops at the first other character, a '|' or
    // ']', or at the end of the text, and leaves the position there for the caller.
    std::vector<SFCItemPtr> readSequence(Reading& reading) {
        std::vector<SFCItemPtr> items{readItem(reading)};
        while (reading.position < reading.text.size() && reading.text[reading.position] == ' ') {
            ++reading.position;
            items.push_back(readItem(reading));
        }
        return items;
    }

    // Leaves the position right behind the item. Two characters are compared to tell the kinds
    // apart, so a step may still be called plain A, P, T or J.
    SFCItemPtr readItem(Reading& reading) {
        const std::string& text = reading.text;
        const std::size_t start = reading.position;
        if (text.compare(start, 2, "T(") == 0) {
            // The guard ends at the first ')' and therefore can't contain parentheses itself. For
            // "T(true)" at 0, end is 6 and the guard is the 6 - 0 - 2 = 4 characters from 2 on.
            const std::size_t end = text.find(')', start);
            reading.position = end + 1;
            auto item = orvogen::sfc::SFCTransition::create(m_chart.get());
            static_cast<orvogen::sfc::SFCTransition&>(*item).setExprStr(
                util::XmlString(text.substr(start + 2, end - start - 2)));
            return item;
        }
        if (text.compare(start, 2, "A[") == 0 || text.compare(start, 2, "P[") == 0) {
            auto container = text[start] == 'A' ? orvogen::sfc::SFCAlternative::create(m_chart.get())
                                                : orvogen::sfc::SFCParallel::create(m_chart.get());
            // Now on the '['. Each round first steps over the '[' or '|' before its branch, and
            // the step after the loop passes the ']'.
            reading.position = start + 1;
            do {
                ++reading.position;
                const auto branch = readSequence(reading);
                // The branch enters the container by its first item; the others follow by chaining
                // once that one is in place.
                static_cast<orvogen::sfc::SFCComplex&>(*container).appendBranch(branch.front());
                chain(branch);
            } while (text.at(reading.position) == '|');
            ++reading.position;
            return container;
        }
        const bool isJump = text.compare(start, 2, "J>") == 0;
        const std::size_t nameStart = isJump ? start + 2 : start;
        // At the end of the text nothing is found and npos is cut down to the text's size. For
        // "J>A|B" the name starts at 2 and ends at 3, giving "A".
        reading.position = std::min(text.find_first_of(" |]", nameStart), text.size());
        const std::string name = text.substr(nameStart, reading.position - nameStart);
        if (isJump) {
            auto jump = orvogen::sfc::SFCJump::create(m_chart.get(), nullptr);
            reading.jumps.emplace_back(jump, name);
            return jump;
        }
        auto item = orvogen::sfc::SFCSimple::create(m_chart.get(), util::XTime(10u));
        static_cast<orvogen::sfc::SFCSimple&>(*item).setName(util::XmlString(name));
        // Of two steps with the same name, the later one becomes the destination of jumps to it.
        reading.steps[name] = item;
        return item;
    }
};

} // namespace chart_controller_testing
