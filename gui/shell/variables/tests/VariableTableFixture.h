#pragma once

// A GUI project over an empty core project with the installed type table,
// and a shortcut to give it global variables as a project file would.

#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "testing/ProjectFiles.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/Project.h"

#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>

namespace variable_table_testing {

class VariableTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    VariableTableTest() { m_project.setOrvogenProject(m_core); }

    tolvane::project::GlobalVariablePtr add(const char* name, const char* type) {
        m_core->addGlobalVariable(name,
                                  orvogen::model::TypeRegistry::singleton().getType(util::XmlString(type)));
        return m_project.getGlobalVariable(QString::fromLatin1(name));
    }

    QUndoStack& stack() { return *m_project.undoStack(); }

    std::shared_ptr<orvogen::model::Project> m_core = orvogen::model::Project::create();
    tolvane::project::Project m_project;
};

} // namespace variable_table_testing
