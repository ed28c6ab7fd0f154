#include "tolvane/program/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <boost/program_options.hpp>
#include <sstream>

namespace tolvane::program {

namespace po = boost::program_options;

namespace {

// The texts belong to the main window's translations.
std::string translated(const char* text) {
    return QCoreApplication::translate("tolvane::gui::MainWindow", text).toStdString();
}

po::options_description programOptions() {
    constexpr unsigned lineLength = 80;
    constexpr unsigned descriptionLength = 40;
    po::options_description options(translated(QT_TRANSLATE_NOOP("tolvane::gui::MainWindow", "Allowed options")),
                                    lineLength, descriptionLength);
    const std::string help =
        translated(QT_TRANSLATE_NOOP("tolvane::gui::MainWindow", "produce this help message"));
    const std::string fileOpen = translated(
        QT_TRANSLATE_NOOP("tolvane::gui::MainWindow", "open project file arg (may be specified multiple times)"));
    options.add_options()("help,h", help.c_str())("file-open", po::value<std::vector<std::string>>(),
                                                  fileOpen.c_str());
    return options;
}

// The options, a line end and the hint how to go on.
QString optionsText(const po::options_description& options) {
    std::ostringstream text;
    text << options << '\n';
    return QString::fromStdString(text.str()) +
           QCoreApplication::translate("tolvane::gui::MainWindow", "Click OK to close %1.")
               .arg(QCoreApplication::applicationName());
}

} // namespace

void showInformation(const QString& text) {
    QMessageBox(QMessageBox::Information, QCoreApplication::applicationName(), text, QMessageBox::Ok).exec();
}

CommandLineOutcome parseCommandLine(int argc, const char* const* argv, std::vector<std::string>& files,
                                    const std::function<void(const QString&)>& show) {
    const po::options_description options = programOptions();
    po::positional_options_description positional;
    positional.add("file-open", -1);
    po::variables_map variables;
    try {
        po::store(po::command_line_parser(argc, argv).options(options).positional(positional).run(), variables);
        po::notify(variables);
    } catch (const po::error& error) {
        show(QString::fromLocal8Bit(error.what()) + QStringLiteral("\n\n") + optionsText(options));
        return CommandLineOutcome::Rejected;
    }
    if (variables.count("help")) {
        show(optionsText(options));
        return CommandLineOutcome::HelpShown;
    }
    if (variables.count("file-open")) {
        const auto& named = variables["file-open"].as<std::vector<std::string>>();
        files.insert(files.end(), named.begin(), named.end());
    }
    return CommandLineOutcome::Run;
}

std::vector<std::string> absoluteFileNames(const std::vector<std::string>& files, const QString& directory) {
    std::vector<std::string> absolute;
    for (const std::string& file : files) {
        const QString name = QString::fromLocal8Bit(file);
        absolute.push_back(name.isEmpty() ? file
                                          : QDir::cleanPath(QDir(directory).absoluteFilePath(name))
                                                .toLocal8Bit()
                                                .toStdString());
    }
    return absolute;
}

} // namespace tolvane::program
