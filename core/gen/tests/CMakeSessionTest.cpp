#include "orvogen/gen/session/CMakeSession.h"

#include "orvoutil/gen/c/CHeaderFile.h"
#include "orvoutil/gen/c/CSourceFile.h"
#include "testing/BuildTree.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using orvogen::gen::session::CMakeSession;

// A header is written even with an empty body, when its last share goes.
const std::filesystem::path out = testing_support::testOutputDir() / "cmake_session";

std::vector<std::string> pathsOf(const CMakeSession& session, const std::string& list) {
    std::vector<std::string> paths;
    for (const CMakeSession::Entry& entry : session.getLists().at(list))
        paths.push_back(entry.path.generic_string());
    return paths;
}

TEST(CMakeSession, ListsEachGroupsHeadersAndSourcesOnceInPathOrder) {
    const auto session = CMakeSession::create();
    const auto header = orvoutil::gen::c::CHeaderFile::create(out, "units/primitive", "b.h");
    const auto source = orvoutil::gen::c::CSourceFile::create(out, "sdf", "config.c");
    session->addHeader("units", header);
    session->addHeader("units", header);
    session->addHeader("units", std::filesystem::path("units/primitive/a.h"));
    session->addSource("", source);
    session->addSource("", std::filesystem::path("platform/main.c"));
    session->addSource("", std::filesystem::path("platform/main.c"));

    EXPECT_EQ(session->getGroups().at("units"), (std::set<std::string>{"units_HDRS"}));
    EXPECT_EQ(session->getGroups().at(""), (std::set<std::string>{"SRCS"}));
    EXPECT_EQ(pathsOf(*session, "units_HDRS"),
              (std::vector<std::string>{"units/primitive/a.h", "units/primitive/b.h"}));
    EXPECT_EQ(pathsOf(*session, "SRCS"), (std::vector<std::string>{"platform/main.c", "sdf/config.c"}));
}

TEST(CMakeSession, KeepsTwoDifferentFilesUnderOnePath) {
    const auto session = CMakeSession::create();
    session->addSource("m", orvoutil::gen::c::CSourceFile::create(out, "sdf", "x.c"));
    session->addSource("m", orvoutil::gen::c::CSourceFile::create(out, "sdf", "x.c"));
    EXPECT_EQ(session->getLists().at("m_SRCS").size(), 2u);
}

} // namespace
