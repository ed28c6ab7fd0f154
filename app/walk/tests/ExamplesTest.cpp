// Every file of the installed examples directory, opened in the real main
// window as a person opens one: Open on the tool bar, the file chosen in the
// file dialog. Each opens, as an untitled copy, without any box.

#include "WalkWindow.h"

#include <QToolBar>
#include <QToolButton>

namespace walk_testing {
namespace {

class InstalledExamples : public WalkWindowTest {};

TEST_F(InstalledExamples, EachOpensThroughTheOpenDialog) {
    useLanguage(QStringLiteral("en"));
    m_window = std::make_unique<tolvane::gui::MainWindow>();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->startWithNewProject();
    settle();
    // The tool bar is built anew for each project.
    const auto openButton = [this] {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(&actions().openAction)))
                return button;
        return static_cast<QToolButton*>(nullptr);
    };
    QStringList examples;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::stagedDataDir() / "examples"))
        if (entry.is_regular_file())
            examples << qPath(entry.path());
    ASSERT_FALSE(examples.isEmpty());
    for (const QString& example : examples) {
        SCOPED_TRACE(example.toStdString());
        m_closer->setOpenFile(example);
        m_closer->expect(Close::Accept);
        QToolButton* open = openButton();
        ASSERT_TRUE(open);
        QTest::mouseClick(open, Qt::LeftButton);
        settle();
        QStringList shown;
        for (const Shown& dialog : m_closer->shown())
            shown << dialog.className + u' ' + dialog.text;
        EXPECT_EQ(shown.join(u'|').toStdString(), "QFileDialog ");
        ASSERT_TRUE(project());
        EXPECT_EQ(project()->copiedFrom().absoluteFilePath().toStdString(), example.toStdString());
        EXPECT_GT(view()->count(), 1);
    }
}

} // namespace
} // namespace walk_testing
