#pragma once

#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "util/XmlSerializer.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chart_testing {

using orvogen::observer::DataRole;
using orvogen::sfc::SFCItem;
using testing_support::CapturedLog;
using zeb::core::variant::Variant;

inline std::filesystem::path dataDirectory() {
    return testing_support::stagedDataDir();
}

// The installed type table in the process-wide table, once; the tests only read it.
inline void loadTypeTable() {
    static const bool loaded = [] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(dataDirectory() / "schemas");
        const util::XmlSerializer running;
        orvogen::model::TypeRegistry::loadTypes(dataDirectory() / "config/types.xml");
        return true;
    }();
    (void)loaded;
}

// The units the project's variable device offers for every global variable,
// in the process-wide library unless it holds them already.
inline void loadGlobalVariableUnits() {
    const util::XmlSerializer running;
    orvogen::sdf::ActorTypeRegistry& library = orvogen::sdf::ActorTypeRegistry::singleton();
    const std::pair<const char*, const char*> units[] = {
        {"GlobalVariableReader.unit", "ZEB GmbH Global Variable Reader"},
        {"GlobalVariableWriter.unit", "ZEB GmbH Global Variable Writer"}};
    for (const auto& [directory, id] : units) {
        if (!library.getType(util::XmlString(id)))
            library.loadActorTypes(dataDirectory() / "units" / directory);
    }
}

inline std::shared_ptr<orvogen::model::Type> type(const std::string& name) {
    return orvogen::model::TypeRegistry::singleton().getType(util::XmlString(name));
}

// What an observer was told, in a form tests compare: the role, the sender's
// label and the value's label.
struct Notice {
    DataRole role;
    std::string sender;
    std::string value;

    bool operator==(const Notice&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, const Notice& notice) {
    return stream << static_cast<int>(notice.role) << " " << notice.sender << " " << notice.value;
}

// Records the notifications of the observables it is given, labelling each
// observable, sender and value by the name registered for it.
class Recorder : public util::observer::Observer<DataRole, Variant> {
public:
    using ObservableType = util::observer::Observable<DataRole, Variant>;

    ~Recorder() override { detachFromObservables(); }

    void watch(ObservableType* observable, const std::string& label) {
        m_labels.emplace_back(observable, label);
        observable->registerObserver(this);
    }
    // Labels an item that is no observed observable.
    void name(ObservableType* observable, const std::string& label) {
        m_labels.emplace_back(observable, label);
    }

    void on_notify(const DataRole& role, ObservableType* sender, const Variant& value) override {
        m_current.push_back({role, label(sender), valueLabel(value)});
    }

    // The notices so far, in order; clears the record.
    std::vector<Notice> take() {
        std::vector<Notice> notices;
        notices.swap(m_current);
        return notices;
    }

private:
    std::string label(const ObservableType* observable) const {
        if (!observable)
            return "-";
        for (const auto& [known, text] : m_labels) {
            if (known == observable)
                return text;
        }
        return "?";
    }

    std::string valueLabel(const Variant& value) const {
        if (value.isEmpty())
            return "";
        if (const auto item = value.get<std::shared_ptr<SFCItem>>())
            return label(item.get());
        if (value.holds<std::shared_ptr<SFCItem>>())
            return "-";
        return value.toString();
    }

    std::vector<std::pair<const ObservableType*, std::string>> m_labels;
    std::vector<Notice> m_current;
};

// A project with one empty chart, and makers of free items.
class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        loadTypeTable();
        loadGlobalVariableUnits();
    }

    std::shared_ptr<SFCItem> step(const std::string& name) {
        auto item = orvogen::sfc::SFCSimple::create(m_chart.get(), util::XTime(10u));
        std::static_pointer_cast<orvogen::sfc::SFCSimple>(item)->setName(util::XmlString(name));
        return item;
    }
    std::shared_ptr<SFCItem> transition(const std::string& guard = "false") {
        auto item = orvogen::sfc::SFCTransition::create(m_chart.get());
        std::static_pointer_cast<orvogen::sfc::SFCTransition>(item)->setExprStr(util::XmlString(guard));
        return item;
    }
    std::shared_ptr<SFCItem> jump(const std::shared_ptr<SFCItem>& destination) {
        return orvogen::sfc::SFCJump::create(m_chart.get(), destination);
    }
    std::shared_ptr<orvogen::sfc::SFCComplex> alternative() {
        return std::static_pointer_cast<orvogen::sfc::SFCComplex>(
            orvogen::sfc::SFCAlternative::create(m_chart.get()));
    }
    std::shared_ptr<orvogen::sfc::SFCComplex> parallel() {
        return std::static_pointer_cast<orvogen::sfc::SFCComplex>(
            orvogen::sfc::SFCParallel::create(m_chart.get()));
    }

    // Links the items into one sequence after `first`.
    static void chain(const std::vector<std::shared_ptr<SFCItem>>& items) {
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i - 1]->insertAfter(items[i]);
    }

    // Makes the chart written as `structure` writes one, e.g.
    // "S T(true) P[X T(n > 2) J>X|Y] T(true) E"; gives its first item. Steps
    // have no subprogram; a jump goes to the step of its name.
    std::shared_ptr<SFCItem> build(const std::string& text) {
        ChartText reading{text};
        const auto items = readSequence(reading);
        EXPECT_EQ(reading.position, text.size()) << "unread chart text";
        chain(items);
        for (const auto& [item, destination] : reading.jumps)
            static_cast<orvogen::sfc::SFCJump&>(*item).setJumpDestination(reading.steps.at(destination));
        return items.front();
    }

    std::shared_ptr<orvogen::model::Project> m_project = orvogen::model::Project::create();
    std::shared_ptr<orvogen::sfc::Model> m_chart = orvogen::sfc::Model::create(m_project.get());

private:
    struct ChartText {
        const std::string& text;
        std::size_t position = 0;
        std::map<std::string, std::shared_ptr<SFCItem>> steps;
        // Each jump with the name of its destination, set once every step is made.
        std::vector<std::pair<std::shared_ptr<SFCItem>, std::string>> jumps;
    };

    // The items up to the end of the text, a "|" or a "]", not yet linked.
    std::vector<std::shared_ptr<SFCItem>> readSequence(ChartText& reading) {
        std::vector<std::shared_ptr<SFCItem>> items{readItem(reading)};
        while (reading.position < reading.text.size() && reading.text[reading.position] == ' ') {
            ++reading.position;
            items.push_back(readItem(reading));
        }
        return items;
    }

    std::shared_ptr<SFCItem> readItem(ChartText& reading) {
        const std::string& text = reading.text;
        const std::size_t start = reading.position;
        if (text.compare(start, 2, "T(") == 0) {
            std::size_t end = start + 2;
            for (int depth = 1; depth > 0; ++end)
                depth += text.at(end) == '(' ? 1 : text.at(end) == ')' ? -1 : 0;
            reading.position = end;
            return transition(text.substr(start + 2, end - start - 3));
        }
        if (text.compare(start, 2, "A[") == 0 || text.compare(start, 2, "P[") == 0) {
            const auto container = text[start] == 'A' ? alternative() : parallel();
            reading.position = start + 1;
            do {
                ++reading.position;
                const auto branch = readSequence(reading);
                container->appendBranch(branch.front());
                chain(branch);
            } while (text.at(reading.position) == '|');
            EXPECT_EQ(text.at(reading.position), ']');
            ++reading.position;
            return container;
        }
        const bool isJump = text.compare(start, 2, "J>") == 0;
        const std::size_t nameStart = isJump ? start + 2 : start;
        reading.position = std::min(text.find_first_of(" |]", nameStart), text.size());
        const std::string name = text.substr(nameStart, reading.position - nameStart);
        if (isJump) {
            auto item = jump(nullptr);
            reading.jumps.emplace_back(item, name);
            return item;
        }
        auto item = step(name);
        reading.steps[name] = item;
        return item;
    }
};

// The chart's structure in one line: steps by name, "T(guard)", "J>destination",
// containers as A[...|...] and P[...|...]. Checks every link on the way and
// reports a broken one in place.
inline std::string structure(const std::shared_ptr<SFCItem>& first, const SFCItem* parent = nullptr) {
    std::string text;
    std::shared_ptr<SFCItem> previous;
    for (auto item = first; item; previous = item, item = item->getNext()) {
        if (!text.empty())
            text += " ";
        if (item->getParent() != parent)
            text += "<parent?>";
        if (previous && item->getPrev() != previous)
            text += "<prev?>";
        if (auto step = std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(item)) {
            text += step->getName().toStdString();
        } else if (auto transition = std::dynamic_pointer_cast<orvogen::sfc::SFCTransition>(item)) {
            text += "T(" + transition->getExprStr().toStdString() + ")";
        } else if (auto jump = std::dynamic_pointer_cast<orvogen::sfc::SFCJump>(item)) {
            const auto destination =
                std::dynamic_pointer_cast<orvogen::sfc::SFCSimple>(jump->getJumpDestination());
            text += "J>" + (destination ? destination->getName().toStdString() : std::string("-"));
        } else if (auto container = std::dynamic_pointer_cast<orvogen::sfc::SFCComplex>(item)) {
            text += std::dynamic_pointer_cast<orvogen::sfc::SFCParallel>(item) ? "P[" : "A[";
            for (unsigned int i = 0; i < container->getNumBranches(); ++i) {
                const auto start = container->getStartItem(i);
                if (start->getPrev() != item)
                    text += "<start?>";
                text += (i ? "|" : "") + structure(start, item.get());
            }
            text += "]";
        }
    }
    return text;
}

} // namespace chart_testing
