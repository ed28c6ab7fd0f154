#pragma once

#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/ConfigurablePlugin.h"
#include "plugin/upload/PlugAndPlay.h"

#include <condition_variable>
#include <mutex>

namespace plugin::upload {

class LogFormatter;
class UploaderWidget;

// An uploader plug-in object: programs the board with a built image, reads its
// settings through the host's configuration callback and reports the modules
// it detects through its PlugAndPlay base. Operations report failure by
// returning false and explain it in the log.
//
// Hand-over of the link to the board: an uploader whose own thread owns the
// link answers true from isCommChannelUsed and hands out its channel mutex,
// requested-flag mutex and condition variable. The owner holds the channel
// mutex while it uses the link and, while the requested flag is set, lets go
// of it and waits on the condition variable. A borrower sets the flag under
// the requested-flag mutex, locks and at once unlocks the channel mutex (which
// returns when the owner has let go), uses the link, then clears the flag under
// the requested-flag mutex and notifies all waiters. The owner checks the flag
// under the channel mutex before every use of the link.
class Uploader : public ::plugin::plugin::ConfigurablePlugin, public PlugAndPlay {
public:
    Uploader(::plugin::plugin::ConfigCallback* config, PlugAndPlayCallback* plugAndPlay);
    Uploader(const Uploader&) = default;
    Uploader& operator=(const Uploader&) = default;
    ~Uploader() override;

    // Asked before every upload; a refusal is explained in the log.
    virtual bool isAvailable(LogFormatter& log);
    // Programs the board with the linked image; true when it was programmed.
    virtual bool uploadImage(const char* imagePath, const char* buildDirectory, LogFormatter& log) = 0;
    virtual UploaderWidget* getWidget();
    // Called when the code generation dialog closes.
    virtual void releaseFromReset();

    virtual bool isCommChannelUsed();
    virtual std::mutex* getCommChannelMutex();
    virtual std::mutex* getCommChannelRequestedMutex();
    virtual bool getRequestedFlag();
    virtual void setRequestedFlag(bool requested);
    virtual std::condition_variable* getConditionalWait();
};

} // namespace plugin::upload
