// Random edit sequences through the undo stack, from a fresh project's chart
// or one that starts with a transition, with the whole history
// undone and redone now and then: after every step the chart must be well
// formed and the controller's item graph, kept up to date edit by edit, must
// equal the graph of a controller built afresh from the same core chart and
// the graph worked out directly from the chart's nesting. Ten steps after
// each whole undo and redo, and after each, the project is saved and opened
// again: the reopened chart is the saved one, with a lone construct in a
// branch of its own kind read as that construct's branches.

#include "ChartCommandsFixture.h"
#include "ReferenceChartGraph.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/sfc/model/actions/InsertAlternativeBranch.h"
#include "tolvane/sfc/model/actions/InsertJump.h"
#include "tolvane/sfc/model/actions/InsertParallelBranch.h"
#include "tolvane/sfc/model/actions/InsertStepTransition.h"
#include "tolvane/sfc/model/actions/RemoveItem.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <functional>
#include <random>
#include <set>
#include <sstream>

namespace chart_controller_testing {
namespace {

using tolvane::sfc::model::Model;
using tolvane::sfc::model::ModelItem;
using tolvane::sfc::model::actions::InsertAlternativeBranch;
using tolvane::sfc::model::actions::InsertBranch;
using tolvane::sfc::model::actions::InsertJump;
using tolvane::sfc::model::actions::InsertParallelBranch;
using tolvane::sfc::model::actions::InsertStepTransition;
using tolvane::sfc::model::actions::RemoveItem;

// What names an item to a reader: a step's or jump's name role, a
// transition's condition, nothing for branch lines.
std::string graphItemLabel(const ModelItem& item) {
    const QVariant name = item.data(DataRole::Name);
    const QVariant label = name.isValid() ? name : item.data(DataRole::Condition);
    return label.toString().toStdString();
}

// The item graph as text, one line per item in depth-first order from the
// root: kind, label, row, column, spans, and successors and predecessors by
// their line numbers. Indexes are left out: two controllers draw different
// ones. Registered items the walk does not reach follow, marked.
std::string graphText(const Model& model) {
    std::vector<const ModelItem*> order;
    std::map<const ModelItem*, std::size_t> number;
    std::vector<const ModelItem*> pending;
    if (model.rootItem())
        pending.push_back(model.rootItem().get());
    while (!pending.empty()) {
        const ModelItem* item = pending.back();
        pending.pop_back();
        if (!number.emplace(item, order.size()).second)
            continue;
        order.push_back(item);
        const auto& successors = item->successors();
        for (auto it = successors.rbegin(); it != successors.rend(); ++it)
            pending.push_back(it->get());
    }
    std::set<const ModelItem*> reached(order.begin(), order.end());
    for (const ModelItemPtr& item : model.items()) {
        if (!reached.count(item.get())) {
            number.emplace(item.get(), order.size());
            order.push_back(item.get());
        }
    }
    const auto numbers = [&number](const auto& items) {
        std::string list;
        for (const auto& item : items) {
            const auto found = number.find(&*item);
            list += " " + (found == number.end() ? std::string("?") : std::to_string(found->second));
        }
        return list;
    };
    std::ostringstream text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ModelItem& item = *order[i];
        text << i << (reached.count(&item) ? "" : " unreached") << " kind " << static_cast<int>(item.kind())
             << " '" << graphItemLabel(item) << "' row " << item.data(DataRole::Row).toInt() << " column "
             << item.data(DataRole::Column).toInt() << " span " << item.data(DataRole::RowSpan).toInt() << "x"
             << item.data(DataRole::ColumnSpan).toInt() << " >" << numbers(item.successors()) << " <"
             << numbers(item.predecessors()) << "\n";
    }
    text << model.itemCount() << " registered\n";
    return text.str();
}

// A step, transition or jump as chartText writes it.
std::string leafText(const SFCItem& item) {
    if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(&item))
        return step->getName().toStdString();
    if (const auto* transition = dynamic_cast<const orvogen::sfc::SFCTransition*>(&item))
        return "T(" + transition->getExprStr().toStdString() + ")";
    const auto& jump = dynamic_cast<const orvogen::sfc::SFCJump&>(item);
    const auto* destination = dynamic_cast<const orvogen::sfc::SFCSimple*>(jump.getJumpDestination().get());
    return "J>" + (destination ? destination->getName().toStdString() : std::string("RETURN"));
}

// The chart as chartText writes it, with every branch that is a lone
// construct of its construct's kind written as that construct's branches, as
// the reader flattens it.
std::string flattenedText(const SFCItemPtr& first) {
    std::string text;
    for (SFCItemPtr item = first; item; item = item->getNext()) {
        if (!text.empty())
            text += " ";
        const auto* container = dynamic_cast<orvogen::sfc::SFCComplex*>(item.get());
        if (!container) {
            text += leafText(*item);
            continue;
        }
        const bool parallel = dynamic_cast<orvogen::sfc::SFCParallel*>(item.get()) != nullptr;
        std::vector<SFCItemPtr> branches;
        std::vector<SFCItemPtr> pending;
        for (unsigned int i = container->getNumBranches(); i > 0; --i)
            pending.push_back(container->getStartItem(i - 1));
        while (!pending.empty()) {
            const SFCItemPtr start = pending.back();
            pending.pop_back();
            const auto* inner = dynamic_cast<orvogen::sfc::SFCComplex*>(start.get());
            if (inner && !start->getNext() &&
                (dynamic_cast<orvogen::sfc::SFCParallel*>(start.get()) != nullptr) == parallel) {
                for (unsigned int i = inner->getNumBranches(); i > 0; --i)
                    pending.push_back(inner->getStartItem(i - 1));
            } else {
                branches.push_back(start);
            }
        }
        text += parallel ? "P[" : "A[";
        for (std::size_t i = 0; i < branches.size(); ++i)
            text += (i ? "|" : "") + flattenedText(branches[i]);
        text += "]";
    }
    return text;
}

class ChartGraphDifferential : public ChartCommandTest, public ::testing::WithParamInterface<unsigned int> {
protected:
    // Saves the project and opens the file again; the reopened chart's text.
    std::string savedAndReopened() {
        const QFileInfo file(QString::fromStdString((m_directory.path() / "chart.trvx").string()));
        const testing_support::CapturedLog log;
        if (!tolvane::project::ProjectFile::saveAs(m_project, file)) {
            ADD_FAILURE() << "not saved: " << ::testing::PrintToString(log.complaints());
            return {};
        }
        tolvane::project::Project reopened;
        if (!tolvane::project::ProjectFile::createExistingProject(reopened, file, nullptr, nullptr)) {
            ADD_FAILURE() << "not reopened: " << ::testing::PrintToString(log.complaints());
            return {};
        }
        const auto core = reopened.orvogenProject();
        return chartText(
            orvogen::model::Project::sfcModelFromIterator(core->getSFCModelsBegin())->getRootItem());
    }

    testing_support::TemporaryDirectory m_directory;

    // One random edit: a command the controller applies to a random
    // selection, or an undo or redo. False when nothing applied in many tries.
    bool randomEdit(std::mt19937& random, std::string& description) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            // Commands twice as likely as undo and redo, which always apply,
            // so that the chart grows.
            const int pick = std::uniform_int_distribution<int>(0, 11)(random);
            const int choice = pick < 10 ? pick % 5 : pick - 5;
            if (choice == 5 && stack().canUndo()) {
                description = "undo";
                stack().undo();
                return true;
            }
            if (choice == 6 && stack().canRedo()) {
                description = "redo";
                stack().redo();
                return true;
            }
            if (choice >= 5)
                continue;
            const QList<ModelIndex> selection = randomSelection(random, choice == 1 ? 2 : 1);
            const bool flag = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            QUndoCommand* command = applicableCommand(choice, selection, flag, description);
            if (command) {
                description += " on" + selectionText(selection);
                m_controller->execute(command);
                return true;
            }
        }
        return false;
    }

private:
    // Distinct items in the order the scene hands its selection over: by
    // row, then column.
    QList<ModelIndex> randomSelection(std::mt19937& random, int most) const {
        const QList<ModelItemPtr> items = m_controller->items();
        const int count = std::uniform_int_distribution<int>(1, most)(random);
        QList<ModelItemPtr> picked;
        for (int i = 0; i < count; ++i) {
            const ModelItemPtr item =
                items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(random)];
            if (!picked.contains(item))
                picked.append(item);
        }
        std::sort(picked.begin(), picked.end(), &ModelItem::itemLessThan);
        QList<ModelIndex> selection;
        for (const ModelItemPtr& item : picked)
            selection.append(item->index());
        return selection;
    }

    std::string selectionText(const QList<ModelIndex>& selection) const {
        std::string text;
        for (const ModelIndex index : selection) {
            const ModelItemPtr item = m_controller->item(index);
            text += " " + std::to_string(static_cast<int>(item->kind())) + "'" + graphItemLabel(*item) + "'";
        }
        return text;
    }

    QUndoCommand* applicableCommand(int choice, const QList<ModelIndex>& selection, bool flag,
                                    std::string& description) {
        const std::string side = flag ? "(right)" : "(left)";
        switch (choice) {
        case 0:
            description = flag ? "insert step transition after" : "insert step transition before";
            return InsertStepTransition::isApplicable(m_controller, selection, flag)
                       ? new InsertStepTransition(*m_controller, selection, flag)
                       : nullptr;
        case 1:
            description = "insert alternative branch " + side;
            return InsertBranch::isApplicable(m_controller, selection, ItemKind::Transition)
                       ? new InsertAlternativeBranch(*m_controller, selection, flag)
                       : nullptr;
        case 2:
            description = "insert parallel branch " + side;
            return InsertParallelBranch::isApplicable(m_controller, selection)
                       ? new InsertParallelBranch(*m_controller, selection, flag)
                       : nullptr;
        case 3:
            description = "insert jump";
            return InsertJump::isApplicable(m_controller, selection)
                       ? new InsertJump(*m_controller, selection)
                       : nullptr;
        default:
            description = flag ? "remove whole branch" : "remove";
            return RemoveItem::isApplicable(m_controller, selection, flag)
                       ? new RemoveItem(*m_controller, selection, flag)
                       : nullptr;
        }
    }
};

TEST_P(ChartGraphDifferential, FollowedGraphEqualsAFreshlyBuiltOne) {
    const unsigned int seed = GetParam();
    std::mt19937 random(seed);
    // Every other seed starts from a chart whose first item is no step.
    const std::string startChart = seed % 2 == 0 ? transitionFirstChart : plainChart;
    makeChart(startChart);
    std::string edits;
    // After every edit, undo and redo.
    const auto check = [&](const std::string& step) {
        const std::string where =
            "seed " + std::to_string(seed) + ", " + step + ", chart " + text() + ", edits:\n" + edits;
        ASSERT_EQ(m_chart->structureFault(), "") << where;
        const auto fresh = Model::create(m_chart, &m_project);
        ASSERT_EQ(graphText(*m_controller), graphText(*fresh)) << where;
        ASSERT_EQ(reference::text(reference::controllerGraph(*m_controller)),
                  reference::text(reference::Builder::of(*m_chart)))
            << where;
    };
    const auto roundTrip = [&](const std::string& step) {
        const std::string where =
            "seed " + std::to_string(seed) + ", " + step + ", chart " + text() + ", edits:\n" + edits;
        ASSERT_EQ(savedAndReopened(), flattenedText(m_chart->getRootItem())) << where;
    };
    // Undoes the whole history, then redoes it up to where it stood: each
    // step is checked, and the chart comes back as it was.
    const auto undoAllRedoAll = [&] {
        const std::string before = text();
        const int done = stack().index();
        while (stack().canUndo()) {
            stack().undo();
            check("undo all");
        }
        ASSERT_EQ(text(), startChart) << "seed " << seed << ", edits:\n" << edits;
        while (stack().index() < done) {
            stack().redo();
            check("redo all");
        }
        ASSERT_EQ(text(), before) << "seed " << seed << ", edits:\n" << edits;
        roundTrip("redo all");
    };
    for (int n = 1; n <= 60; ++n) {
        std::string description;
        try {
            if (!randomEdit(random, description))
                break;
        } catch (const std::exception& error) {
            FAIL() << "seed " << seed << ": " << description << " threw " << error.what() << "\nafter:\n"
                   << edits;
        }
        edits += "  " + description + ": " + text() + "\n";
        ASSERT_NO_FATAL_FAILURE(check(description));
        if (n % 20 == 10) {
            ASSERT_NO_FATAL_FAILURE(roundTrip(description));
        }
        if (n % 20 == 0) {
            ASSERT_NO_FATAL_FAILURE(undoAllRedoAll());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChartGraphDifferential, ::testing::Range(1u, 61u));

} // namespace
} // namespace chart_controller_testing
