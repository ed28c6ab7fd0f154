#pragma once

#include "plugin/upload/ExternalUploader.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class TrenvikVeskThread;

// The board's uploader: turns the linked image into a raw memory image with
// the tool chain's objcopy and programs it with the command-line uploader.
// From its creation on it watches the board for plug-in modules and lends the
// USB bridge to the debugger on request.
class TrenvikVeskUploader : public plugin::upload::ExternalUploader {
public:
    static constexpr const char* GCCOBJCOPY = "GCCOBJCOPY";
    static constexpr const char* UPLOADER = "TRENVIK-VESK-UPLOADER";

    // Starts the module detection.
    TrenvikVeskUploader(plugin::plugin::ConfigCallback* config,
                        plugin::upload::PlugAndPlayCallback* plugAndPlay);
    // Stops the detection; a borrower must have given the bridge back.
    ~TrenvikVeskUploader() override;

    // Detection pauses while the uploader runs; a failed upload is tried once
    // more after a second.
    bool uploadImage(const char* imagePath, const char* buildDirectory,
                     plugin::upload::LogFormatter& log) override;

    bool isCommChannelUsed() override;
    std::mutex* getCommChannelMutex() override;
    std::mutex* getCommChannelRequestedMutex() override;
    bool getRequestedFlag() override;
    void setRequestedFlag(bool requested) override;
    std::condition_variable* getConditionalWait() override;

private:
    // A tool's command as the installed description declares it: a project's
    // settings never choose a program to run.
    std::string declaredCommand(const char* key) const;

    bool m_requested = false;
    std::mutex m_requestedMutex;
    std::mutex m_channelMutex;
    std::condition_variable m_lent;
    // Last, so that it starts after and ends before the members it uses.
    std::unique_ptr<TrenvikVeskThread> m_thread;
};
