/*
 * Checks that the icons the GUI refers to are reachable as Qt resources and have the size they are
 * drawn in. Names are expanded to resource paths and loaded into a QImage, whose size is then
 * compared.
 */
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Every icon the GUI names, with the size it is drawn in.
TEST(Icons, EveryNamedIconIsThereInItsSize) {
    const char* const libraryIcons[] = {
        "add_text16",
        "alternativebranch_left",
        "alternativebranch_right",
        "clock16",
        "close",
        "close_mouseover",
        "conndata16",
        "conndesc16",
        "context_help16",
        "copy16",
        "cut16",
        "delete16",
        "difficulty_advanced16",
        "difficulty_easy16",
        "difficulty_medium16",
        "fit16",
        "follow_active16",
        "generate16",
        "go_to_subprogram16",
        "help16",
        "helptopic16",
        "info16",
        "jump_after",
        "magnifier16",
        "newprogram16",
        "newprogram16d",
        "open16",
        "parallelbranch_left",
        "parallelbranch_right",
        "paste16",
        "pause_disabled",
        "pause_normal",
        "properties16",
        "redo16",
        "rename_program16",
        "save16",
        "settings16",
        "start_disabled",
        "start_normal",
        "startcur_disabled",
        "startcur_normal",
        "step_transition_after",
        "step_transition_before",
        "stop_disabled",
        "stop_normal",
        "undo16",
        "zoom_in16",
        "zoom_out16",
    };
    for (const char* name : libraryIcons) {
        // An image that fails to load is null and has size 0x0, so the size check catches a
        // missing icon as well as a wrongly sized one. "cut16" becomes
        // :/tolvane_lib/icons/cut16.png.
        const QImage icon(QStringLiteral(":/tolvane_lib/icons/%1.png").arg(name));
        // EXPECT_EQ does not end the test, so one run names every icon that fails.
        EXPECT_EQ(icon.size(), QSize(16, 16)) << name;
    }
    // The magnifier is needed in two sizes; magnifier16 is in the list above.
    EXPECT_EQ(QImage(":/tolvane_lib/icons/magnifier24.png").size(), QSize(24, 24));
    for (const char* name :
         {"newproject16", "simulation16", "interpretation16", "codegeneration16", "fileclose"})
        EXPECT_EQ(QImage(QStringLiteral(":/icons/%1.png").arg(name)).size(), QSize(16, 16)) << name;
}

} // namespace
