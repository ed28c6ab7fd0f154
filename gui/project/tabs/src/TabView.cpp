#include "tolvane/project/TabView.h"

#include "orvoutil/Log.h"
#include "tolvane/project/Manager.h"
#include "util/Exception.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>
#include <QStackedWidget>

namespace tolvane::project {

TabView::TabView(View* view) : m_view(view) {}

bool TabView::isCurrentTabOf(const Project* project) const {
    // A tab widget keeps its pages in a stack; only the current one is on top.
    const auto* pages = qobject_cast<const QStackedWidget*>(parentWidget());
    return pages && pages->currentWidget() == this && Manager::singleton().activeProject() == project;
}

void TabView::showMagnifierCursor(QGraphicsView& graphicsView, bool on) {
    if (on) {
        // The default hot spot of a pixmap cursor is its centre.
        graphicsView.viewport()->setCursor(
            QCursor(QPixmap(QStringLiteral(":/tolvane_lib/icons/magnifier24.png"))));
    } else {
        graphicsView.viewport()->unsetCursor();
    }
}

void TabView::runEdit(const QString& what, const std::function<void()>& edit) {
    try {
        edit();
    } catch (const util::Exception& error) {
        orvoutil::Log::singleton() << orvoutil::Log::Error << what.toStdString() << ": " << error.what()
                                   << '\n';
    }
}

} // namespace tolvane::project
