#include "tolvane/componentlibrary/LibraryWidget.h"

#include "tolvane/componentlibrary/Buttons.h"
#include "tolvane/componentlibrary/Filter.h"
#include "tolvane/componentlibrary/TreeView.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

namespace tolvane::componentlibrary {

LibraryWidget::LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project)
    : QWidget(parent), m_treeView(new TreeView(this, project)), m_filter(new Filter(this)),
      m_buttons(new Buttons(this, project)) {
    m_treeView->setModel(model);
    m_treeView->expandToDepth(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filter);
    layout->addWidget(m_treeView);
    layout->addWidget(m_buttons);

    // A filtering proxy hears the term first (the library itself has no use
    // for it): the tree folds and unfolds the rows the new term leaves, rows
    // that come back with it included.
    if (model->metaObject()->indexOfSlot("on_filterTermChanged(QString)") >= 0)
        connect(m_filter, SIGNAL(filterTermChanged(QString)), model, SLOT(on_filterTermChanged(QString)));
    connect(m_filter, &Filter::filterTermChanged, m_treeView, &TreeView::on_filterTermChanged);
    connect(m_treeView, &TreeView::deviceClicked, m_buttons, &Buttons::on_deviceClicked);
    connect(m_treeView, &TreeView::deviceInstanceClicked, m_buttons, &Buttons::on_deviceInstanceClicked);
    connect(this, &LibraryWidget::deviceClicked, m_buttons, &Buttons::on_deviceClicked);
    connect(model, &QAbstractItemModel::modelReset, this, &LibraryWidget::on_model_modelReset);
}

void LibraryWidget::on_model_modelReset() {
    emit deviceClicked(nullptr);
}

} // namespace tolvane::componentlibrary
