#include "TrenvikVeskUploader.h"

#include "TrenvikVeskThread.h"
#include "plugin/upload/LogFormatter.h"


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

    // The command-line uploader opens the board's USB device itself. It runs
    // once: a second run would erase the board again, and the caller asks
    // the user whether to retry, saying why the run failed.
    const DetectionPause pause(*m_thread);
    const std::string uploader = declaredCommand(UPLOADER);
    return runExternalTool(uploader.c_str(), buildDirectory, log, {"-e", "-u", rawImage}, exitCodeZero, 0);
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
