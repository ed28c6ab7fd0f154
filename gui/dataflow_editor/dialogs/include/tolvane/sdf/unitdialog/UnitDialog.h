#pragma once

#include "tolvane/sdf/model/ModelIndex.h"

#include <QDockWidget>
#include <memory>

class QLabel;
class QTabWidget;

namespace tolvane::sdf::model {
class ActorItem;
class Model;
} // namespace tolvane::sdf::model

namespace tolvane::sdf::schematic {
class Model;
} // namespace tolvane::sdf::schematic

namespace tolvane::sdf::unitdialog {

class ActorView;

// The floating dialog of one block: a header with the block type's name and,
// for users at the lower skill levels, its description, the block's live
// picture from the schematic, and a help button;
// below it the block's own plug-in widget and, as the skill levels admit, the
// tables of its variables. It changes the program only through them; its
// visibility and object name are the block's layout, set directly. Closing it
// deletes it.
class UnitDialog : public QDockWidget {
    Q_OBJECT

public:
    UnitDialog(const QString& objectName, std::shared_ptr<schematic::Model> scene,
               const model::ModelIndex& block, QWidget* parent);

    // Whether the block holds a plug-in widget for its dialog already; makes none.
    bool hasBlockWidget() const;

public slots:
    void on_dataChanged(tolvane::sdf::model::ModelIndex index, tolvane::sdf::model::DataRole role);
    void translate();
    // The block's picture grew (or shrank) by `change`: the dialog grows
    // upwards, keeping its bottom edge where it is.
    void on_actorView_heightChanged(int change);
    void on_helpButton_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createBody();
    QAction* helpAction() const;

    const std::shared_ptr<model::Model> m_controller;
    const std::shared_ptr<schematic::Model> m_scene;
    const model::ModelIndex m_index;
    std::shared_ptr<model::ActorItem> m_block;
    QLabel* m_titleLabel;
    QLabel* m_descriptionLabel;
    ActorView* m_actorView;
    QWidget* m_blockWidget = nullptr;
    QTabWidget* m_tabs = nullptr;
    int m_simpleTab = -1;
    int m_advancedTab = -1;
};

} // namespace tolvane::sdf::unitdialog
