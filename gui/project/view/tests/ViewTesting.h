#pragma once

#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/View.h"
#include "tolvane/project/exporting/ProgramExport.h"

#include <QStringList>
#include <memory>

namespace view_testing {

inline std::shared_ptr<orvogen::sdf::Model> subprogramNamed(const tolvane::project::Project& project,
                                                            const char* name) {
    const auto core = project.orvogenProject();
    const auto found = core->findSDFModel(util::XmlString(name));
    return found == core->getSDFModelsEnd() ? nullptr : *found;
}

// The subprogram's tab in the view of its project, -1 when it has none.
inline int tabOf(const tolvane::project::View& view, const char* name) {
    return view.getTab(view.project()->getModelController(subprogramNamed(*view.project(), name)));
}

// An export that takes the page and image settings as offered and keeps the
// messages it would show.
class AnsweredExport : public tolvane::project::exporting::ProgramExport {
public:
    AnsweredExport(QWidget* parent, QStringList& messages) : ProgramExport(parent), m_messages(messages) {}

protected:
    bool askPageSetup(bool, tolvane::project::exporting::PageSetup&) override { return true; }
    bool askImageOptions(QImageWriter&) override { return true; }
    void inform(const QString& title, const QString& text) override { m_messages << title + ": " + text; }
    void warn(const QString& title, const QString& text) override { m_messages << title + ": " + text; }

private:
    QStringList& m_messages;
};

} // namespace view_testing
