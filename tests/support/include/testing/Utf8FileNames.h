#pragma once

#include "util/XmlString.h"

#include <QString>
#include <filesystem>
#include <string>

namespace testing_support {

// While it exists, 8-bit text converts through the UTF-8 transcoder, as after the
// program's start-up; then the transcoder before it is back. The XML library must
// be running (an util::XmlSerializer exists).
class Utf8Transcoder {
public:
    Utf8Transcoder() : m_previous(encodingInUse()) { util::XmlString::transcoder_init("UTF-8"); }
    ~Utf8Transcoder() { util::XmlString::transcoder_init(m_previous.empty() ? nullptr : m_previous.c_str()); }
    Utf8Transcoder(const Utf8Transcoder&) = delete;
    Utf8Transcoder& operator=(const Utf8Transcoder&) = delete;

private:
    static std::string encodingInUse() {
        const xercesc::XMLTranscoder* transcoder = util::XmlString::transcoder();
        return transcoder ? QString::fromUtf16(transcoder->getEncodingName()).toStdString() : std::string();
    }

    std::string m_previous;
};

// Why the file, whose name is not valid UTF-8, failed to load; `written` is its
// name as the message writes it, every such byte as \xHH.
inline std::string loadFailureOfName(const std::filesystem::path& file,
                                     const std::filesystem::path& written) {
    return "Failed to load file \"" + file.string() + "\".\nText \"" + written.string() +
           "\" is not valid UTF-8.\n";
}

} // namespace testing_support
