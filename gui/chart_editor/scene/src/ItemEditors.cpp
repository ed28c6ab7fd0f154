/*
 * Edits the texts of chart items in place: step names and transition conditions by typing, jump
 * destinations and subprograms by choosing from a list. The base classes LineEdit and ComboBox
 * decide when an edit is over and call commit(), which passes the new text through setChartData()
 * to the controller rather than changing the item itself. The lists are filled from the current
 * chart or project when they are needed. While a program is debugged, conditions take no keys and
 * the lists do not open.
 */
#include "tolvane/sfc/schematic/ItemEditors.h"

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sfc/model/JumpItem.h"
#include "tolvane/sfc/model/Model.h"
#include "tolvane/sfc/model/actions/SetData.h"
#include "tolvane/sfc/schematic/JumpItem.h"
#include "tolvane/sfc/schematic/Model.h"
#include "tolvane/sfc/schematic/StepItem.h"
#include "tolvane/sfc/schematic/TransitionItem.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <map>

namespace tolvane::sfc::schematic {

namespace {

const QString returnDestination = QStringLiteral("RETURN");

// Dereferences without a check, so the scene's controller has to belong to a project.
tolvane::project::Project& projectOf(const Model& scene) {
    return *scene.model()->project();
}

// While a program is debugged the chart stays as it was built.
bool debugging(const Model& scene) {
    return projectOf(scene).getMode() == tolvane::project::Project::DebuggingMode;
}

// Hands one data change of an item to the controller as an undoable step.
void setChartData(Model& scene, ModelIndex index, const QVariant& value, DataRole role, const QString& text) {
    model::Model& controller = *scene.model();
    controller.execute(new model::actions::SetData(controller, controller.item(index), value, role, text));
}

// Fills a combo box with names sorted by their lower-case form, a name equal
// to another in lower case only once (the later one), and makes it wide
// enough for the longest.
void fillSorted(QComboBox& box, const QStringList& names) {
    // The map sorts by the key and lets a later name replace an earlier one: "Main" and then
    // "MAIN" share the key "main", and the box lists "MAIN" alone.
    std::map<QString, QString> sorted;
    for (const QString& name : names)
        sorted[name.toLower()] = name;
    int longest = 0;
    for (const auto& [key, name] : sorted) {
        box.addItem(name);
        longest = std::max(longest, static_cast<int>(name.size()));
    }
    box.setMinimumContentsLength(longest);
}

} // namespace

StepItemEditor::StepItemEditor(Model& scene, StepItem& item)
    : LineEdit(&item, scene.data(item.index(), DataRole::Name).toString()), m_scene(scene), m_item(item) {
    QFont bold;
    bold.setWeight(QFont::Bold);
    setFont(bold);
}

void StepItemEditor::commit() {
    setChartData(m_scene, m_item.index(), text(), DataRole::Name, tr("Set step name to \"%1\"").arg(text()));
}

// Asks for the step's subprogram, where LineEdit would select the whole text.
void StepItemEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*) {
    m_item.emit_raiseSDFView();
}

TransitionItemEditor::TransitionItemEditor(Model& scene, TransitionItem& item)
    : LineEdit(&item, scene.data(item.index(), DataRole::Condition).toString()), m_scene(scene),
      m_item(item) {
    tolvane::project::Project& project = projectOf(scene);
    connect(&project, &tolvane::project::Project::modeChanged, this,
            &TransitionItemEditor::on_project_modeChanged);
    // Made while a program is debugged (the scene was rebuilt): no keys then.
    on_project_modeChanged(project.getMode());
}

void TransitionItemEditor::on_project_modeChanged(tolvane::project::Project::Mode_t mode) {
    setTextInteractionFlags(mode == tolvane::project::Project::DebuggingMode ? Qt::NoTextInteraction
                                                                             : Qt::TextEditorInteraction);
}

void TransitionItemEditor::commit() {
    setChartData(m_scene, m_item.index(), text(), DataRole::Condition,
                 tr("Set transition condition to \"%1\"").arg(text()));
}

void TransitionItemEditor::focusInEvent(QFocusEvent* event) {
    if (!m_reparenting) {
        // Above every chart item while it edits.
        m_savedPosition = pos();
        // Read before the parent is taken away. The pos() of an item without a parent is in scene
        // coordinates, so setting this value keeps the editor on the same spot.
        const QPointF scenePosition = scenePos();
        setParentItem(nullptr);
        setPos(scenePosition);
    }
    LineEdit::focusInEvent(event);
}

void TransitionItemEditor::focusOutEvent(QFocusEvent* event) {
    // Changing the parent can bring further focus events; while this is set, focusInEvent() does
    // not detach the editor again or overwrite m_savedPosition. The editor is back in its item
    // before LineEdit::focusOutEvent() commits, so the commit finds it in its place.
    m_reparenting = true;
    setParentItem(&m_item);
    setPos(m_savedPosition);
    LineEdit::focusOutEvent(event);
    m_reparenting = false;
}

// JumpItem makes this editor while it is itself being constructed, but its base part is complete
// by then, so index() can be asked. The box is not editable: a destination can only be chosen.
JumpItemEditor::JumpItemEditor(Model& scene, JumpItem& item)
    : ComboBox(&item, scene.data(item.index(), DataRole::JumpDestination).toString(), false), m_scene(scene),
      m_item(item) {}

void JumpItemEditor::fillComboBox() {
    QComboBox& box = *comboBox();
    box.clear();
    fillSorted(box, m_scene.data(m_item.index(), DataRole::JumpDestinations).toStringList());
}

bool JumpItemEditor::isAcceptable() {
    if (text() == returnDestination)
        return true;
    // An index without an item, or with one of another kind, gives null here, and the text is
    // refused.
    const auto jump = std::dynamic_pointer_cast<model::JumpItem>(m_scene.model()->item(m_item.index()));
    return jump && jump->isValidDestination(text());
}

// The return text exists for display only: the chart gets an empty destination in its place.
void JumpItemEditor::commit() {
    const QString chosen = text();
    if (chosen == returnDestination)
        setChartData(m_scene, m_item.index(), QString(), DataRole::JumpDestination,
                     QStringLiteral("Set jump destination"));
    else
        setChartData(m_scene, m_item.index(), chosen, DataRole::JumpDestination,
                     tr("Set jump destination to \"%1\"").arg(chosen));
}

// Passes over ComboBox's handler while debugging, so the press opens no list.
void JumpItemEditor::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (debugging(m_scene))
        QGraphicsTextItem::mousePressEvent(event);
    else
        ComboBox::mousePressEvent(event);
}

SDFEditor::SDFEditor(Model& scene, StepItem& item)
    : ComboBox(&item, scene.data(item.index(), DataRole::SubprogramName).toString(), false), m_scene(scene),
      m_item(item) {
    // A step without a subprogram shows the same text as the last entry of the list. setText()
    // looks the text up in the box and so already fills it here, which needs m_scene to be set.
    if (text().isEmpty())
        setText(QStringLiteral("---"));
}

void SDFEditor::fillComboBox() {
    QComboBox& box = *comboBox();
    box.clear();
    QStringList names;
    // Programs of another model type are left out of the list.
    for (const auto& program : projectOf(m_scene).sdfModels()) {
        if (const auto* subprogram = dynamic_cast<const tolvane::sdf::model::Model*>(program.get()))
            names.append(
                subprogram->data(tolvane::sdf::model::ModelIndex(), tolvane::sdf::model::Name).toString());
    }
    fillSorted(box, names);
    // Added after the sorted names, so that it stays last whatever they are.
    box.addItem(QIcon(), tr("---"));
}

void SDFEditor::commit() {
    // This has to happen before setChartData(), after which the step would no longer count among
    // the users of its old subprogram. With one user, this step itself, the old subprogram is
    // shown; with two, another step still runs it and nothing opens.
    const model::ModelItemPtr step = m_scene.model()->item(m_item.index());
    const auto* core = step ? dynamic_cast<orvogen::sfc::SFCSimple*>(step->orvogenItem().get()) : nullptr;
    if (const auto subprogram = core ? core->getSDFModel() : nullptr) {
        // The step was the last to run it: show it, so that the user sees
        // what is left behind.
        auto& project = *projectOf(m_scene).orvogenProject();
        if (project.getSFCSimples(subprogram).size() < 2)
            m_scene.model()->on_raiseSDFView(m_item.index());
    }
    // The text goes on as it is shown, also when it is the entry for no subprogram.
    setChartData(m_scene, m_item.index(), text(), DataRole::SubprogramName,
                 tr("Set subprogram name to \"%1\"").arg(text()));
}

void SDFEditor::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (debugging(m_scene))
        QGraphicsTextItem::mousePressEvent(event);
    else
        ComboBox::mousePressEvent(event);
}

void SDFEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*) {
    m_item.emit_raiseSDFView();
}

} // namespace tolvane::sfc::schematic
