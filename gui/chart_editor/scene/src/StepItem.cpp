#include "tolvane/sfc/schematic/StepItem.h"

#include "tolvane/gui/TimeSliceDialog.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/actions/SetData.h"
#include "tolvane/sfc/schematic/ItemEditors.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/translation/Manager.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace tolvane::sfc::schematic {

namespace {

// Where a step's lines meet the lines of a parallel branch.
constexpr int parallelLineGap = 5 + 2;
// The box's width: the plain one, and the widest, which leaves a gap of 4
// to a box as wide in the next column.
constexpr double plainBoxWidth = 80;
constexpr double widestBoxWidth = ModelItem::cellWidth - 4;
// The editors stand 3 in from the box's left and take its width less 5; an
// editor shows its text whole when the text's width is 4 less than its own.
constexpr double editorInset = 3;
constexpr double editorRoom = 5;
constexpr double elisionSlack = 4;
// The smallest a text is set to fit, and the steps to it.
constexpr double smallestPointSize = 7;
constexpr double pointSizeStep = 0.5;

// The width a text item needs to show the text whole in the font.
double idealWidth(const QString& text, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(text);
    return document.idealWidth();
}

// The font, set smaller down to the smallest size until the text fits the
// editor's width; then the editor elides what still does not fit.
template <class Editor> void fitEditor(Editor& editor, const QString& text, const QFont& font, double width) {
    QFont fitted = font;
    while (idealWidth(text, fitted) > width - elisionSlack &&
           fitted.pointSizeF() - pointSizeStep >= smallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - pointSizeStep);
    editor.setFont(fitted);
    editor.setMaximumWidth(width);
}

} // namespace

StepItem::StepItem(Model& scene, ModelIndex index)
    : ModelItem(scene, index, QRectF(0, 0, plainBoxWidth, cellHeight)),
      m_initial(static_cast<ItemKind>(data(DataRole::Kind).toInt()) == ItemKind::InitialStep),
      m_name(data(DataRole::Name).toString()), m_nameEditor(new StepItemEditor(scene, *this)),
      m_subprogramEditor(new SDFEditor(scene, *this)), m_nameFont(m_nameEditor->font()),
      m_subprogramFont(m_subprogramEditor->font()),
      m_goToSubprogram(
          new QAction(QIcon(QStringLiteral(":/tolvane_lib/icons/go_to_subprogram16.png")), QString(), this)),
      m_timeSlice(new QAction(QIcon(QStringLiteral(":/tolvane_lib/icons/clock16.png")), QString(), this)) {
    m_actions << m_goToSubprogram << m_timeSlice;
    connect(m_goToSubprogram, &QAction::triggered, this, &StepItem::emit_raiseSDFView);
    connect(m_timeSlice, &QAction::triggered, this, &StepItem::on_timeSliceAct_triggered);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &StepItem::translate);
    translate();
    setData(data(DataRole::SubprogramName), DataRole::SubprogramName);
}

void StepItem::translate() {
    m_goToSubprogram->setText(tr("&Go to subprogram"));
    m_goToSubprogram->setShortcut(QKeySequence(tr("Ctrl+G")));
    m_goToSubprogram->setStatusTip(tr("Switch to or create new subprogram"));
    m_timeSlice->setText(tr("Set &timeslice..."));
    m_timeSlice->setShortcut(QKeySequence(tr("Ctrl+T")));
    m_timeSlice->setStatusTip(tr("Set timeslice for the subprogram"));
}

void StepItem::setData(const QVariant& value, DataRole role) {
    switch (role) {
    case DataRole::Name:
        m_nameEditor->resetText(value.toString());
        m_name = value.toString();
        updateToolTip();
        fitTexts();
        break;
    case DataRole::SubprogramName: {
        QString subprogram = value.toString();
        m_timeSlice->setEnabled(!subprogram.isEmpty());
        if (subprogram.isEmpty())
            subprogram = QStringLiteral("---");
        m_subprogramEditor->setText(subprogram);
        updateToolTip();
        fitTexts();
        break;
    }
    case DataRole::Active:
        prepareGeometryChange();
        m_penWidth = value.toBool() ? 3.0 : 1.0;
        chartScene().update();
        break;
    default:
        break;
    }
    ModelItem::setData(value, role);
}

void StepItem::updateToolTip() {
    setToolTip(m_name + QLatin1Char('\n') + m_subprogramEditor->text());
}

void StepItem::fitTexts() {
    const QString subprogram = m_subprogramEditor->text();
    const double needed = std::max(idealWidth(m_name, m_nameFont), idealWidth(subprogram, m_subprogramFont)) +
                          editorRoom + elisionSlack;
    // Even, so that the box stands whole units about the line.
    const double width = std::clamp(2 * std::ceil(needed / 2), plainBoxWidth, widestBoxWidth);
    prepareGeometryChange();
    m_box = QRectF(lineX - width / 2, 0, width, cellHeight);
    fitEditor(*m_nameEditor, m_name, m_nameFont, width - editorRoom);
    fitEditor(*m_subprogramEditor, subprogram, m_subprogramFont, width - editorRoom);
    m_nameEditor->setPos(m_box.left() + editorInset, 3);
    m_subprogramEditor->setPos(m_box.left() + editorInset, 18);
    if (m_initial) {
        m_rectangle = m_box;
        update();
    } else {
        updateGeometry();
    }
}

void StepItem::updateGeometry() {
    // The initial step draws no connection lines of its own.
    if (m_initial)
        return;
    prepareGeometryChange();
    m_rectangle = m_box;
    const ModelIndex next = firstNeighbour(DataRole::Successors);
    if (!next.isValid()) {
        update();
        return;
    }
    const ModelIndex previous = firstNeighbour(DataRole::Predecessors);
    const int ownRow = row();
    const int ownColumn = column();
    const int nextRow = rowOf(next);
    if (kindOf(next) == ItemKind::ParallelBranchClose) {
        // The last step of a parallel branch reaches down to the double line.
        m_rectangle.setHeight((nextRow - ownRow + 1) * cellHeight);
        const int rowsBetween = (nextRow - ownRow - 1) * static_cast<int>(cellHeight);
        m_lineDown = rowsBetween + (ownColumn == columnOf(next) ? 20 : parallelLineGap);
    } else {
        m_lineDown = 0;
    }
    if (kindOf(previous) == ItemKind::ParallelBranchOpen && ownColumn != columnOf(previous)) {
        // The first step of a branch right of the first reaches up to it.
        m_lineUp = parallelLineGap;
        m_rectangle.setTop(-parallelLineGap);
    } else {
        m_lineUp = 0;
    }
    update();
}

QPainterPath StepItem::shape() const {
    QPainterPath path;
    path.addRect(m_box.adjusted(-2, -2, 2, 2));
    return path;
}

void StepItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    QPen pen = painter->pen();
    pen.setColor(Qt::black);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (m_initial)
        painter->drawRect(m_box.adjusted(2, 2, -2, -2));
    const int width = static_cast<int>(m_penWidth);
    pen.setWidth(width);
    painter->setPen(pen);
    const double d = (m_penWidth - 1) / 2;
    painter->drawRect(m_box.adjusted(-d, -d, d, d));
    pen.setWidth(1);
    painter->setPen(pen);
    const int x = static_cast<int>(lineX);
    const int bottom = static_cast<int>(cellHeight);
    if (m_lineDown != 0)
        painter->drawLine(x, bottom, x, bottom + m_lineDown);
    if (m_lineUp != 0)
        painter->drawLine(x, 0, x, -m_lineUp);
    ModelItem::paint(painter, option, widget);
}

void StepItem::emit_raiseSDFView() {
    emit raiseSDFView(index());
}

void StepItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*) {
    emit_raiseSDFView();
}

void StepItem::on_timeSliceAct_triggered() {
    const double seconds = data(DataRole::TimeSlice).toDouble();
    tolvane::gui::TimeSliceDialog dialog(QApplication::activeWindow(), seconds);
    if (dialog.exec() != QDialog::Accepted)
        return;
    model::Model& controller = *chartScene().model();
    controller.execute(new model::actions::SetData(controller, controller.item(index()),
                                                   dialog.timeSlice().toSeconds(), DataRole::TimeSlice,
                                                   tr("Set time slice")));
}

} // namespace tolvane::sfc::schematic
