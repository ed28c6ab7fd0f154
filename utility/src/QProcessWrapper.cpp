#include "util/QProcessWrapper.h"

#include "orvoutil/Log.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace util {

namespace {

constexpr int g_startTimeout = 30000;
constexpr int g_pass = 50;
constexpr int g_endPolls = 10;

std::string commandLine(const std::string& program, const std::list<std::string>& arguments) {
    std::string line = program;
    for (const std::string& argument : arguments) {
        line += " " + argument;
    }
    return line;
}

std::string upToNul(const QByteArray& bytes) {
    return std::string(bytes.constData(), strnlen(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The standard-input lines in a file of their own, removed when the object goes;
// a unique name, so that no file of the user's is replaced or removed.
std::unique_ptr<QTemporaryFile> standardInputFile(const std::string& command,
                                                  const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return nullptr;
    }
    const QString name = QString::fromStdString(std::filesystem::path(command).filename().string());
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/" + name + "-stdin-XXXXXX.txt");
    if (file->open()) {
        for (const std::string& line : lines) {
            file->write(line.data(), static_cast<qint64>(line.size()));
            file->write("\n", 1);
        }
        file->close();
    }
    return file;
}

} // namespace

QProcessWrapper::QProcessWrapper(const Environment& environment, const KeyValueFilter& filter,
                                 const Config& config)
    : m_environment(environment), m_config(config) {
    m_environment.applyFilter(filter);
    connect(&m_process, &QProcess::finished, this, &QProcessWrapper::on_finished);
}

QProcessWrapper::~QProcessWrapper() {
    // The process ends a child that still runs when it is destroyed, after the
    // other members; its finished signal must not reach this object then.
    m_process.disconnect(this);
}

bool QProcessWrapper::start(const std::filesystem::path& program, std::list<std::string> arguments) {
    QStringList environment;
    m_environment.resolveVariables(m_config, Environment(true)).toQStringList(environment);
    m_process.setEnvironment(environment);

    QStringList childArguments;
    for (const std::string& argument : arguments) {
        if (!argument.empty()) {
            childArguments << QString::fromStdString(argument);
        }
    }
    if (m_logFormatter) {
        *m_logFormatter << commandLine(program.string(), arguments) << '\n';
    }
    m_finished = false;
    m_process.start(QString::fromStdString(program.string()), childArguments, QIODevice::ReadWrite);
    // Nothing is ever written to the child: without a standard-input file it reads
    // end-of-file at once instead of waiting on a pipe that stays open.
    m_process.closeWriteChannel();
    return m_process.waitForStarted(g_startTimeout);
}

bool QProcessWrapper::start(const std::filesystem::path& program, std::list<std::string> arguments,
                            const std::filesystem::path& workingDirectory) {
    m_process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
    return start(program, std::move(arguments));
}

bool QProcessWrapper::waitForTimeoutOrTermination(unsigned milliseconds, int* exitCode) {
    // QProcess waits at most INT_MAX milliseconds at a time and reads a negative
    // time as no limit or as none: a longer wait is made of several.
    for (unsigned left = milliseconds; !m_finished;) {
        const int wait = static_cast<int>(std::min<unsigned>(left, INT_MAX));
        if (m_process.waitForFinished(wait)) {
            break;
        }
        left -= static_cast<unsigned>(wait);
        if (left == 0) {
            return false;
        }
    }
    *exitCode = m_process.exitCode();
    return true;
}

std::string QProcessWrapper::readStdOut() {
    std::string text = upToNul(m_process.readAllStandardOutput());
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string QProcessWrapper::readStdErr() {
    return upToNul(m_process.readAllStandardError());
}

void QProcessWrapper::setStandardInputFile(const std::string& fileName) {
    m_process.setStandardInputFile(QString::fromStdString(fileName));
}

void QProcessWrapper::applyEnvFilter(const KeyValueFilter& filter) {
    m_environment.applyFilter(filter);
}

void QProcessWrapper::on_finished(int) {
    m_finished = true;
}

bool QProcessWrapper::awaitEnd() {
    for (int poll = 0; poll < g_endPolls; ++poll) {
        if (m_finished || m_process.waitForFinished(g_pass)) {
            return true;
        }
    }
    return false;
}

void QProcessWrapper::stopOverdue(const std::string& command, unsigned timeout) {
    orvoutil::Log& log = orvoutil::Log::singleton();
    log << orvoutil::Log::Warning << "Timeout for external process " << inQuotes(command) << " (" << timeout
        << " msec). Terminating." << '\n';
    m_process.terminate();
    if (awaitEnd()) {
        return;
    }
    log << orvoutil::Log::Warning << "Terminating external process " << inQuotes(command)
        << " failed. Killing." << '\n';
    m_process.kill();
    if (awaitEnd()) {
        return;
    }
    log << orvoutil::Log::Error << "Could not kill external process " << inQuotes(command)
        << ". Please stop this process manually or you may experience unexpected behaviour!" << '\n';
}

bool QProcessWrapper::run(const std::string& command, const std::string& workingDirectory,
                          std::list<std::string> arguments, const std::vector<std::string>& standardInput,
                          const KeyValueFilter& filter, const Config& config, orvoutil::LogFormatter* log,
                          const std::string&, const ProcessEvaluator& evaluator, unsigned timeout) {
    std::string standardOutput;
    std::string standardError;
    int exitCode = 0;
    bool inTime = false;
    try {
        const std::string program = Environment::resolveVariables(command, config, Environment(true));
        const std::string directory =
            Environment::resolveVariables(workingDirectory, config, Environment(true));

        QProcessWrapper wrapper(Environment(true), filter, config);
        const std::unique_ptr<QTemporaryFile> input = standardInputFile(program, standardInput);
        if (input) {
            wrapper.setStandardInputFile(input->fileName().toStdString());
        }
        if (log) {
            *log << commandLine(program, arguments) << '\n';
        }
        if (!wrapper.start(program, std::move(arguments), directory)) {
            if (log) {
                *log << orvoutil::LogFormatter::Red << inQuotes(program) << " could not be started: "
                     << wrapper.m_process.errorString() << '\n';
            }
            return false;
        }

        unsigned passesLeft = timeout / g_pass > 0 ? timeout / g_pass : 1;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const bool finished = wrapper.m_finished || wrapper.m_process.waitForFinished(g_pass);
            if (finished) {
                exitCode = wrapper.m_process.exitCode();
            }
            const std::string output = wrapper.readStdOut();
            standardOutput += output;
            // Most passes of a long run bring nothing: they log nothing either.
            if (log && !output.empty()) {
                *log << orvoutil::LogFormatter::Grey << output << '\n';
            }
            const std::string errors = wrapper.readStdErr();
            standardError += errors;
            // A tool says on its standard error why it fails: shown as it comes,
            // without the line end that closes it.
            if (log && !errors.empty()) {
                *log << orvoutil::LogFormatter::Red
                     << (errors.back() == '\n' ? errors.substr(0, errors.size() - 1) : errors) << '\n';
            }
            if (timeout > 0) {
                --passesLeft;
            }
            if (finished) {
                inTime = true;
                break;
            }
            if (timeout > 0 && passesLeft == 0) {
                wrapper.stopOverdue(program, timeout);
                break;
            }
        }
    } catch (const Exception&) {
        return false;
    }
    const bool accepted = evaluator.evaluate(standardOutput, standardError, exitCode);
    return accepted && inTime;
}

} // namespace util
