#pragma once

#include "tolvane/graphics/ComboBox.h"
#include "tolvane/graphics/LineEdit.h"
#include "tolvane/project/Project.h"

#include <QPointF>

namespace tolvane::sfc::schematic {

class Model;
class ModelItem;
class StepItem;
class TransitionItem;
class JumpItem;

// A step's name. A double click opens the step's subprogram.
class StepItemEditor : public graphics::LineEdit {
    Q_OBJECT

public:
    StepItemEditor(Model& scene, StepItem& item);
    void commit() override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Model& m_scene;
    StepItem& m_item;
};

// A transition's condition. While it edits it stands above every chart item,
// detached from its transition. It takes no keys while a program is
// debugged.
class TransitionItemEditor : public graphics::LineEdit {
    Q_OBJECT

public:
    TransitionItemEditor(Model& scene, TransitionItem& item);
    void commit() override;

public slots:
    void on_project_modeChanged(tolvane::project::Project::Mode_t mode);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Model& m_scene;
    TransitionItem& m_item;
    QPointF m_savedPosition;
    bool m_reparenting = false;
};

// A jump's destination: a step of the chart, or "RETURN" outside parallel
// branches.
class JumpItemEditor : public graphics::ComboBox {
    Q_OBJECT

public:
    JumpItemEditor(Model& scene, JumpItem& item);
    bool isAcceptable() override;
    void commit() override;
    void fillComboBox() override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Model& m_scene;
    JumpItem& m_item;
};

// The subprogram a step runs, chosen among the project's subprograms, or
// "---" for none. A double click opens it.
class SDFEditor : public graphics::ComboBox {
    Q_OBJECT

public:
    SDFEditor(Model& scene, StepItem& item);
    void commit() override;
    void fillComboBox() override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Model& m_scene;
    StepItem& m_item;
};

} // namespace tolvane::sfc::schematic
