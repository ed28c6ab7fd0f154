#include "BigEndian.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/componentlibrary/Filter.h"
#include "tolvane/componentlibrary/RenameDeviceValidator.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

using library_testing::bigEndian;
using tolvane::componentlibrary::DragActorDescriptor;
using tolvane::componentlibrary::Filter;
using tolvane::componentlibrary::RenameDeviceValidator;

TEST(DragPayload, IsThreeBigEndianIntegers) {
    const DragActorDescriptor descriptor{0x01020304, 7, 300};
    const QByteArray bytes = descriptor.toByteArray();
    EXPECT_EQ(bytes, bigEndian({0x01020304, 7, 300}));
    EXPECT_EQ(bytes.right(8).toHex(' '), "00 00 00 07 00 00 01 2c");
    EXPECT_EQ(DragActorDescriptor{-1}.toByteArray(), bigEndian({0xFFFFFFFF, 0, 0}));
    EXPECT_EQ(DragActorDescriptor::mimeType, "application/x-dragactordescriptor");
}

TEST(DragPayload, ReadsBackOnlyWhatIsExactlyOneDescriptor) {
    const DragActorDescriptor descriptor{12, -1, 65536};
    EXPECT_EQ(DragActorDescriptor::fromByteArray(descriptor.toByteArray()), descriptor);
    for (const QByteArray& foreign : {QByteArray(), QByteArray(11, '\1'), QByteArray(13, '\1')})
        EXPECT_FALSE(DragActorDescriptor::fromByteArray(foreign)) << foreign.size();
}

TEST(DragPayload, EveryControllerGetsAHandleOfItsOwn) {
    std::set<qint32> handles;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(handles.insert(tolvane::componentlibrary::newControllerHandle()).second);
}

// Typing quickly sends the term once, when the typing has settled; clearing
// sends the empty term.
TEST(LibraryFilter, SendsTheTermOnceTheTypingSettles) {
    Filter filter;
    QSignalSpy terms(&filter, &Filter::filterTermChanged);
    QTest::keyClicks(filter.lineEdit(), "adc in");
    EXPECT_EQ(terms.count(), 0);
    ASSERT_TRUE(terms.wait(5000));
    // Nothing more follows.
    EXPECT_FALSE(terms.wait(2 * Filter::settleMilliseconds));
    ASSERT_EQ(terms.count(), 1);
    EXPECT_EQ(terms.takeFirst().at(0).toString(), "adc in");

    QTest::mouseClick(filter.clearButton(), Qt::LeftButton);
    EXPECT_TRUE(filter.lineEdit()->text().isEmpty());
    ASSERT_TRUE(terms.wait(5000));
    EXPECT_EQ(terms.takeFirst().at(0).toString(), QString());
}

struct DeviceNameCase {
    const char* name;
    QValidator::State state;
};

class DeviceNames : public ::testing::TestWithParam<DeviceNameCase> {};

// The project holds the devices "Board" and "Generic 1"; "Board" is renamed.
TEST_P(DeviceNames, AreFreeNamesOfPlainCharacters) {
    RenameDeviceValidator validator;
    validator.setUsedNames({"Board", "Generic 1"});
    QString input = QString::fromUtf8(GetParam().name);
    int position = 0;
    EXPECT_EQ(validator.validate(input, position), GetParam().state) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceNames,
                         ::testing::Values(DeviceNameCase{"Board 2", QValidator::Acceptable},
                                           DeviceNameCase{"a_b-c#1|x", QValidator::Acceptable},
                                           DeviceNameCase{"Board", QValidator::Intermediate},
                                           DeviceNameCase{"Generic 1", QValidator::Intermediate},
                                           DeviceNameCase{"board", QValidator::Acceptable},
                                           DeviceNameCase{"", QValidator::Intermediate},
                                           DeviceNameCase{"a/b", QValidator::Intermediate},
                                           DeviceNameCase{"a.b", QValidator::Intermediate},
                                           DeviceNameCase{"M\u00fchle", QValidator::Intermediate},
                                           DeviceNameCase{"Board 3\n", QValidator::Intermediate}));

} // namespace
