#include "TrenvikVeskUploader.h"

#include "TrenvikVeskThread.h"
#include "plugin/upload/LogFormatter.h"

#include <QThread>

namespace {

// Between a failed upload and the second attempt.
constexpr unsigned long uploadRetryPause = 1000; // milliseconds
constexpr int uploadAttempts = 2;

} // namespace

TrenvikVeskUploader::TrenvikVeskUploader(plugin::plugin::ConfigCallback* config,
                                         plugin::upload::PlugAndPlayCallback* plugAndPlay)
    : ExternalUploader(config, plugAndPlay), m_thread(std::make_unique<TrenvikVeskThread>(this)) {
    m_thread->startDetection();
}

TrenvikVeskUploader::~TrenvikVeskUploader() {
    // The thread uses this object's members until it has ended.
    m_thread.reset();
}

std::string TrenvikVeskUploader::declaredCommand(const char* key) const {
    return getConfig().getValue(key, std::string());
}

bool TrenvikVeskUploader::uploadImage(const char* imagePath, const char* buildDirectory,
                                      plugin::upload::LogFormatter& log) {
    const std::string image(imagePath);
    const std::string rawImage = image + ".bin";
    // The command runner logs the command line.
    const std::string objcopy = declaredCommand(GCCOBJCOPY);
    const util::QProcessWrapper::ProcessEvaluatorExitCode exitCodeZero;
    if (!runExternalTool(objcopy.c_str(), buildDirectory, log, {"-O", "binary", image, rawImage},
                         exitCodeZero, 0))
        return false;

    // The command-line uploader opens the board's USB device itself.
    const DetectionPause pause(*m_thread);
    for (int attempt = 0; attempt < uploadAttempts; ++attempt) {
        const std::string uploader = declaredCommand(UPLOADER);
        if (runExternalTool(uploader.c_str(), buildDirectory, log, {"-e", "-u", rawImage}, exitCodeZero, 0))
            return true;
        QThread::msleep(uploadRetryPause);
    }
    return false;
}

bool TrenvikVeskUploader::isCommChannelUsed() {
    return true;
}

std::mutex* TrenvikVeskUploader::getCommChannelMutex() {
    return &m_channelMutex;
}

std::mutex* TrenvikVeskUploader::getCommChannelRequestedMutex() {
    return &m_requestedMutex;
}

bool TrenvikVeskUploader::getRequestedFlag() {
    return m_requested;
}

void TrenvikVeskUploader::setRequestedFlag(bool requested) {
    m_requested = requested;
}

std::condition_variable* TrenvikVeskUploader::getConditionalWait() {
    return &m_lent;
}
