#pragma once

// The chart commands' tests: commands built from a selection of core items,
// run through the controller, and checked against text forms of the chart.

#include "../../model/tests/ChartControllerFixture.h"

#include <QList>
#include <QSettings>
#include <map>
#include <string>

namespace chart_controller_testing {

// A fresh project's chart: the initial step, a transition, a step, a
// transition and a jump back.
inline const std::string plainChart = "S0 T(a) S1 T(b) J>S0";

// A chart that starts with a transition, which the program accepts: its first
// item is no step.
inline const std::string transitionFirstChart = "T(go) " + plainChart;

// "S0" and `levels` alternative constructs, each in the second branch of the
// one before: S0 A[T(a) A1|T(b) B1 A[T(a) A2|T(b) B2 ...]].
inline std::string nestedChart(int levels) {
    std::string text = "S0";
    for (int level = 1; level <= levels; ++level)
        text += " A[T(a) A" + std::to_string(level) + "|T(b) B" +
                std::to_string(level);
    return text + std::string(static_cast<std::size_t>(levels), ']');
}

class ChartCommandTest : public ChartTest {
protected:
    QList<ModelIndex> select(std::initializer_list<SFCItemPtr> items) const {
        QList<ModelIndex> selection;
        for (const SFCItemPtr& item : items)
            selection.append(indexOf(item));
        return selection;
    }

    // The index of every registered item by its core item and kind.
    std::map<std::pair<const SFCItem*, int>, unsigned int> indexes() const {
        std::map<std::pair<const SFCItem*, int>, unsigned int> found;
        for (const ModelItemPtr& item : m_controller->items())
            found[{item->orvogenItem().get(), static_cast<int>(item->kind())}] = item->index().value();
        return found;
    }

    // Runs the command and checks that it gives `after`, that undo gives the
    // chart back as it was and a redo `after` again, with the same items and
    // indexes each time, and that a well-formed chart stays so.
    void runAndRoundTrip(QUndoCommand* command, const std::string& after) {
        const std::string before = text();
        const auto beforeIndexes = indexes();
        const bool wellFormed = m_chart->structureFault().empty();
        const auto expectWellFormed = [&](const char* step) {
            if (wellFormed) {
                EXPECT_EQ(m_chart->structureFault(), "") << step << ": " << text();
            }
        };
        m_controller->execute(command);
        ASSERT_EQ(text(), after);
        expectWellFormed("do");
        const auto afterIndexes = indexes();
        stack().undo();
        EXPECT_EQ(text(), before) << "undo";
        EXPECT_EQ(indexes(), beforeIndexes) << "undo";
        expectWellFormed("undo");
        stack().redo();
        EXPECT_EQ(text(), after) << "redo";
        EXPECT_EQ(indexes(), afterIndexes) << "redo";
        expectWellFormed("redo");
        stack().undo();
        EXPECT_EQ(text(), before) << "second undo";
        stack().redo();
    }
};

} // namespace chart_controller_testing
