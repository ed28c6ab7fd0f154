/*
 * Builds the dock window of one block: a header with the type's name, the block's picture and a
 * help button, above a body with the plug-in's widget, the variable tables or both. The dialog and
 * the controller keep each other informed: changes of the block's name, visibility or object name
 * arrive through on_dataChanged(), and closing the window stores that it is no longer visible.
 * Moving or closing it also marks the project's layout as modified. The texts come from
 * translate(), which runs once during construction and again for each new language.
 */
#include "tolvane/sdf/unitdialog/UnitDialog.h"

#include "SkillLevels.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/ActorItem.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/unitdialog/ActorView.h"
#include "tolvane/sdf/unitdialog/StateWidget.h"
#include "zeb/qt/translation/Manager.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::sdf::unitdialog {

namespace {

const char* const blockDialogView = "dialog";
constexpr int titlePointSize = 12;
constexpr int unlimitedHeight = QWIDGETSIZE_MAX;

} // namespace

// The controller has to be fetched from the scene before the scene is moved into m_scene, and the
// block and its picture are looked up through these two. The members must therefore be initialized
// in this order.
UnitDialog::UnitDialog(const QString& objectName, std::shared_ptr<schematic::Model> scene,
                       const model::ModelIndex& block, QWidget* parent)
    : QDockWidget(parent), m_controller(scene->model()), m_scene(std::move(scene)), m_index(block),
      m_block(std::dynamic_pointer_cast<model::ActorItem>(m_controller->modelItem(block))),
      m_titleLabel(new QLabel(this)), m_descriptionLabel(new QLabel(this)),
      m_actorView(
          new ActorView(dynamic_cast<schematic::ActorItem*>(m_scene->item(block)), m_scene.get(), this)) {
    setObjectName(objectName);
    setWindowTitle(m_controller->data(m_index, model::Name).toString());
    // Closing destroys the dialog, so a pointer kept to it does not outlive close().
    setAttribute(Qt::WA_DeleteOnClose);

    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titlePointSize);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont descriptionFont = m_descriptionLabel->font();
    descriptionFont.setBold(true);
    m_descriptionLabel->setFont(descriptionFont);
    m_descriptionLabel->setWordWrap(true);

    auto* content = new QWidget(this);
    auto* mainLayout = new QVBoxLayout(content);
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_titleLabel, 1);
    header->addLayout(texts, 1);
    header->addWidget(m_actorView);
    auto* helpButton = new QToolButton(content);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    // A block without a help action keeps the button, with no icon and no effect when clicked.
    if (QAction* help = helpAction())
        helpButton->setIcon(help->icon());
    connect(helpButton, &QToolButton::clicked, this, &UnitDialog::on_helpButton_clicked);
    header->addWidget(helpButton);
    mainLayout->addLayout(header);
    mainLayout->addWidget(createBody());
    setWidget(content);

    connect(m_controller.get(), &model::Model::dataChanged, this, &UnitDialog::on_dataChanged);
    m_controller->setData(m_index, objectName, model::DialogObjectName);
    connect(m_actorView, &ActorView::heightChanged, this, &UnitDialog::on_actorView_heightChanged);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &UnitDialog::translate);
    // Has to run before the test below, which looks at the description text that translate() fills
    // in.
    translate();

    // The description is shown when the skill levels hold back advanced units and there is a text;
    // otherwise the label stays hidden and outside the layout.
    if (!offersAdvancedUnits(*m_controller->project()) && !m_descriptionLabel->text().isEmpty())
        texts->addWidget(m_descriptionLabel, 1);
    else
        m_descriptionLabel->hide();
}

// The plug-in widget, the tables, or both on two tabs when the skill levels
// admit the type system's features.
QWidget* UnitDialog::createBody() {
    // The cast gives null when the block has no such widget, and the tables then form the whole
    // body.
    m_blockWidget = qobject_cast<QWidget*>(m_block->widget(blockDialogView, true));
    if (!m_blockWidget)
        return new StateWidget(m_controller, m_index, this);
    if (!offersTypeSystemFeatures(*m_controller->project()))
        return m_blockWidget;
    // The tab widget is made on this path alone; translate() tests m_tabs to know whether there
    // are tabs to name.
    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::West);
    m_tabs->setTabShape(QTabWidget::Triangular);
    m_simpleTab = m_tabs->addTab(m_blockWidget, QString());
    m_advancedTab = m_tabs->addTab(new StateWidget(m_controller, m_index, m_tabs), QString());
    return m_tabs;
}

bool UnitDialog::hasBlockWidget() const {
    return m_block->widget(blockDialogView, false) != nullptr;
}

QAction* UnitDialog::helpAction() const {
    return model::DataflowServices::get().helpAction(m_controller->data(m_index, model::HelpKey).toString());
}

// The title and description belong to the block's type, not to the single block, whose name is in
// the window title. The first tab takes the plug-in widget's own window title if it has one.
void UnitDialog::translate() {
    const ActorTypeRegistry::TypeId type(m_controller->data(m_index, model::TypeUniqueId).toUInt());
    m_titleLabel->setText(ActorTypeRegistry::singleton().displayName(type));
    m_descriptionLabel->setText(ActorTypeRegistry::singleton().description(type));
    if (!m_tabs)
        return;
    const QString widgetTitle = m_blockWidget->windowTitle();
    m_tabs->setTabText(m_simpleTab, widgetTitle.isEmpty() ? tr("Simple") : widgetTitle);
    m_tabs->setTabText(m_advancedTab, tr("Advanced"));
}

// Setting DialogVisible to false from elsewhere closes the window here, which makes the model's
// value a way to close the dialog without a pointer to it.
void UnitDialog::on_dataChanged(model::ModelIndex index, model::DataRole role) {
    if (index != m_index)
        return;
    switch (role) {
    case model::Name:
        setWindowTitle(m_controller->data(m_index, model::Name).toString());
        return;
    case model::DialogVisible:
        if (!m_controller->data(m_index, model::DialogVisible).toBool())
            close();
        return;
    case model::DialogObjectName:
        setObjectName(m_controller->data(m_index, model::DialogObjectName).toString());
        return;
    default:
        return;
    }
}

// Passes a change of the picture's height on to the window and keeps its lower edge in place. At y
// 100 and height 300, a change of 20 gives height 320 and y 80, and one of -20 gives height 280
// and y 120; the lower edge stays at 400 both times.
void UnitDialog::on_actorView_heightChanged(int change) {
    if (change == 0)
        return;
    const int forced = height() + change;
    // A raised minimum or a lowered maximum makes the window resize at once; both limits are
    // lifted again below so that the user can still resize it.
    if (change > 0)
        setMinimumHeight(forced);
    else
        setMaximumHeight(forced);
    move(x(), y() - change);
    setMinimumHeight(0);
    setMaximumHeight(unlimitedHeight);
}

void UnitDialog::on_helpButton_clicked() {
    if (QAction* help = helpAction())
        help->trigger();
}

// A right click on the plug-in widget is the widget's own; anywhere else it
// offers the block's help.
void UnitDialog::mousePressEvent(QMouseEvent* event) {
    // The visibility test matters with tabs: while the tables are in front, the hidden plug-in
    // widget does not claim clicks at its place.
    const bool onBlockWidget =
        m_blockWidget && m_blockWidget->isVisible() &&
        m_blockWidget->rect().contains(m_blockWidget->mapFrom(this, event->position().toPoint()));
    QAction* help = event->button() == Qt::RightButton && !onBlockWidget ? helpAction() : nullptr;
    if (!help) {
        QDockWidget::mousePressEvent(event);
        return;
    }
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes. The help action is
    // not owned by the menu and outlives it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(help);
    menu->popup(event->globalPosition().toPoint());
    event->accept();
}

void UnitDialog::moveEvent(QMoveEvent* event) {
    m_controller->project()->setLayoutModified(true);
    QDockWidget::moveEvent(event);
}

// The controller is told before the event is accepted, while the dialog and its index still exist.
void UnitDialog::closeEvent(QCloseEvent* event) {
    m_controller->setData(m_index, false, model::DialogVisible);
    m_controller->project()->setLayoutModified(true);
    event->accept();
}

} // namespace tolvane::sdf::unitdialog
