#include "mbservice_guitest/Model.h"

#include "ReportFiles.h"
#include "mbservice_guitest/ModelItems.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidget>

namespace {

using namespace mbservice_guitest;
using namespace mbservice_testing;
using zeb::core::variant::Variant;

class ReportModel : public ::testing::Test {
protected:
    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
    QString warning(const QString& file, const QString& text) const {
        return QStringLiteral("warning: Warning loading \"%1\":\n%2!").arg(file, text);
    }

    ReportFiles files;
    CollectedMessages messages;
    QWidget parent;
    Model model{&parent, messages.sink()};
};

TEST_F(ReportModel, startsEmptyWithSixColumns) {
    EXPECT_EQ(model.columnCount(), 6);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Variable name", "Type", "Value", "Access mode", "Object identifier",
                                    "Operations"}));
    EXPECT_EQ(model.expectedProgramId(), 0u);
}

TEST_F(ReportModel, loadsTheGeneratedReportSortedByName) {
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QString file = files.write(generatedReport());
    ASSERT_TRUE(model.load(file));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(model.expectedProgramId(), 0x1a2bu);
    // Upper case before lower case: character codes, not the user's collation.
    EXPECT_EQ(column(Model::NameColumn),
              (QStringList{"Counter", "Speed", "enable", "gain", "label", "mode", "setpoint"}));
    EXPECT_EQ(column(Model::TypeColumn),
              (QStringList{"int32", "double", "bool", "float", "string", "uint8", "int16"}));
    EXPECT_EQ(column(Model::ValueColumn), (QStringList{"0", "0", "true", "4.5", "hello", "", "0"}));
    EXPECT_EQ(column(Model::AccessColumn), (QStringList{"read-write", "read-only", "read-write", "read-write",
                                                        "read-write", "read-write", "read-write"}));
    EXPECT_EQ(column(Model::ObjectIdColumn), (QStringList{"20", "28", "40", "24", "42", "41", "16"}));

    const Variant gain = model.index(3, Model::ValueColumn).data(ValueRole).value<Variant>();
    EXPECT_EQ(gain.get<std::string>(), "4.5") << "the default value is held as text";
    EXPECT_EQ(model.index(6, Model::ObjectIdColumn).data(ObjectIdRole), QVariant(16));
    EXPECT_EQ(model.index(6, Model::TypeColumn).data(TypeRole), QVariant(QStringLiteral("int16")));
    EXPECT_EQ(model.item(0, Model::NameColumn)->flags(), Qt::ItemIsSelectable);
    EXPECT_EQ(model.item(0, Model::ValueColumn)->flags(),
              Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_EQ(model.item(0, Model::OperationsColumn), nullptr);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toModelIndex(), model.index(0, Model::NameColumn));
    EXPECT_EQ(changed.last().at(1).toModelIndex(), model.index(6, Model::ObjectIdColumn));
}

TEST_F(ReportModel, reportWithoutIndentationReadsTheSame) {
    QByteArray flat = generatedReport();
    flat.replace('\n', ' ');
    flat.replace("  ", "");
    ASSERT_TRUE(model.load(files.write(flat)));
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.expectedProgramId(), 0x1a2bu);
}

// A report variant, what it shows and what identifier it states.
struct ReportCase {
    const char* name;
    QByteArray original;
    QByteArray replacement;
    QStringList warnings;
    std::uint32_t expectedProgramId;
    int rows;
};

class ReportVariants : public ReportModel, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportVariants, warnAndGoOn) {
    const ReportCase& entry = GetParam();
    const QString file = files.write(reportWith(entry.original, entry.replacement));
    EXPECT_TRUE(model.load(file));
    QStringList expected;
    for (const QString& text : entry.warnings)
        expected << warning(file, text);
    EXPECT_EQ(messages.shown, expected);
    EXPECT_EQ(model.expectedProgramId(), entry.expectedProgramId);
    EXPECT_EQ(model.rowCount(), entry.rows);
}

const QByteArray reportProgramId = R"(<kv:item kv:key="programId" kv:value="0x1a2b"/>)";
const QString reportNoIdentifier = QStringLiteral("File does not contain a program identifier specification, "
                                                  "unable to determine expected program identifier!");

ReportCase programIdCase(const char* name, const char* value, std::uint32_t expected,
                         QStringList warnings = {}) {
    return {name,
            reportProgramId,
            QByteArray(R"(<kv:item kv:key="programId" kv:value=")") + value + "\"/>",
            std::move(warnings),
            expected,
            7};
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportVariants,
    ::testing::Values(
        programIdCase("decimal", "6699", 6699), programIdCase("zero", "0x0", 0),
        programIdCase("upperPrefix", "0X1A2B", 6699),
        programIdCase("beyondSigned", "3000000000", 0,
                      {"Unable to parse program identifier \"3000000000\"!"}),
        programIdCase("noNumber", "zz", 0, {"Unable to parse program identifier \"zz\"!"}),
        ReportCase{"noProgramId", reportProgramId, "", {reportNoIdentifier}, 0, 7},
        ReportCase{
            "serviceLevelNone",
            R"(kv:value="service"/>)",
            R"(kv:value="none"/>)",
            {"This report states that the service interface has not been enabled during code generation. You "
             "may not be able to communicate with the target"},
            6699,
            7}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(ReportModel, emptyServiceInterfaceResetsTheViewsWithoutWarning) {
    QString report = QString::fromUtf8(generatedReport());
    report.remove(QRegularExpression(QStringLiteral("<rep:serviceVar [^>]*/>")));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.load(files.write(report.toUtf8())));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(reset.isEmpty());
}

TEST_F(ReportModel, missingSectionsAreWarnedOf) {
    QByteArray report = generatedReport();
    const qsizetype codegenStart = report.indexOf("<rep:codegenInfo>");
    const qsizetype codegenEnd = report.indexOf("</rep:codegenInfo>") + int(qstrlen("</rep:codegenInfo>"));
    report.remove(codegenStart, codegenEnd - codegenStart);
    const qsizetype serviceStart = report.indexOf("<rep:serviceInterface>");
    const qsizetype serviceEnd =
        report.indexOf("</rep:serviceInterface>") + int(qstrlen("</rep:serviceInterface>"));
    report.remove(serviceStart, serviceEnd - serviceStart);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QString file = files.write(report);
    EXPECT_TRUE(model.load(file));
    EXPECT_EQ(
        messages.shown,
        (QStringList{warning(file, "File does not contain a code generation report, unable to determine "
                                   "expected program identifier!"),
                     warning(file, "File does not contain a service interface report!")}));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(reset.isEmpty());
}

TEST_F(ReportModel, unreadableFilesFailAndKeepTheLastIdentifier) {
    ASSERT_TRUE(model.load(files.write(generatedReport())));
    struct Failure {
        const char* name;
        QByteArray contents; // empty: no file at all
        const char* shownPart;
    };
    const std::vector<Failure> failures{
        {"missing.xml", "", "missing.xml"},
        {"broken.xml", "<rep:report", "broken.xml"},
        {"incomplete.xml", reportWith(R"(rep:defaultValue="4.5" )", ""), "defaultValue"},
        {"other.xml",
         R"(<kv:item xmlns:kv="http://tolvane.invalid/schema/keyvalue" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://tolvane.invalid/schema/keyvalue keyvalue.xsd" kv:key="a" kv:value="b"/>)",
         "This file does not seem to be a valid Velorin report"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        messages.shown.clear();
        const QString file = failure.contents.isEmpty() ? files.path(failure.name)
                                                        : files.write(failure.contents, failure.name);
        EXPECT_FALSE(model.load(file));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("error: Error loading \"%1\":\n").arg(file)))
            << messages.shown[0].toStdString();
        EXPECT_TRUE(messages.shown[0].contains(QLatin1String(failure.shownPart)))
            << messages.shown[0].toStdString();
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.expectedProgramId(), 0x1a2bu);
    }
}

TEST(ModelItems, cellsShowTheValueTheyHold) {
    ObjectIDModelItem identifier(16);
    identifier.setData(70000, ObjectIdRole);
    EXPECT_EQ(identifier.data(ObjectIdRole), QVariant(4464));
    EXPECT_EQ(identifier.text(), QStringLiteral("4464"));

    ValueModelItem value(Variant::fromStdString("4.5"));
    value.setData(QVariant::fromValue(Variant::fromInt16(-5)), ValueRole);
    EXPECT_TRUE(value.value().holds<std::int16_t>());
    EXPECT_EQ(value.text(), QStringLiteral("-5"));
    value.setData(QVariant(), ValueRole);
    EXPECT_TRUE(value.value().isEmpty());
    EXPECT_EQ(value.text(), QString());

    NameModelItem name(QStringLiteral("a"));
    name.setData(QStringLiteral("b"), NameRole);
    EXPECT_EQ(name.data(NameRole), QVariant(QStringLiteral("b")));
    EXPECT_EQ(name.text(), QStringLiteral("b"));
    name.setData(QColor(Qt::red), Qt::BackgroundRole);
    EXPECT_EQ(name.data(Qt::BackgroundRole), QVariant(QColor(Qt::red)));
}

} // namespace
