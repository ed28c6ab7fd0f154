#include "ScriptedCom.h"

#include "orvocom/com/ComException.h"
#include "orvocom/com/ComImpl.h"

#include <algorithm>
#include <deque>

namespace modbus_testing {

namespace {

class ScriptedComImpl : public orvocom::com::ComImpl {
public:
    ScriptedComImpl() : ComImpl(nullptr) {}

    void open() override {
        if (!m_openFailure.empty())
            throw orvocom::com::ComException(m_openFailure);
        setConnected(!m_staysClosed);
        m_line = m_greeting;
    }
    void close() override {
        if (!m_closeFailure.empty())
            throw orvocom::com::ComException(m_closeFailure);
        setConnected(false);
    }

    std::uint32_t select(const bool&, const bool&, double) override {
        if (m_line.empty())
            throw orvocom::com::TimeoutException();
        return static_cast<std::uint32_t>(m_line.size());
    }

    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override {
        const std::size_t count = std::min<std::size_t>(length, m_line.size());
        std::copy_n(m_line.begin(), count, buffer);
        m_line.erase(m_line.begin(), m_line.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override {
        m_requests.emplace_back(buffer, buffer + length);
        if (!m_replies.empty()) {
            m_line.insert(m_line.end(), m_replies.front().begin(), m_replies.front().end());
            m_replies.pop_front();
        }
        return length;
    }

    bool flush(const bool& receive, const bool&) override {
        if (receive)
            m_line.clear();
        return true;
    }

    const char* getName() const override { return "scripted"; }

    std::deque<Bytes> m_replies;
    Bytes m_greeting;
    bool m_staysClosed = false;
    std::string m_openFailure;
    std::string m_closeFailure;
    Bytes m_line;
    std::vector<Bytes> m_requests;
};

} // namespace

std::shared_ptr<ScriptedCom> ScriptedCom::create() {
    return std::shared_ptr<ScriptedCom>(new ScriptedCom(std::make_unique<ScriptedComImpl>()));
}

void ScriptedCom::answerNextRequestWith(Bytes reply) {
    static_cast<ScriptedComImpl&>(implementation()).m_replies.push_back(std::move(reply));
}

void ScriptedCom::greetOnOpenWith(Bytes greeting) {
    static_cast<ScriptedComImpl&>(implementation()).m_greeting = std::move(greeting);
}

void ScriptedCom::stayClosedOnOpen() {
    static_cast<ScriptedComImpl&>(implementation()).m_staysClosed = true;
}

void ScriptedCom::failOnOpen(std::string message) {
    static_cast<ScriptedComImpl&>(implementation()).m_openFailure = std::move(message);
}

void ScriptedCom::failOnClose(std::string message) {
    static_cast<ScriptedComImpl&>(implementation()).m_closeFailure = std::move(message);
}

const std::vector<Bytes>& ScriptedCom::requests() const {
    return static_cast<const ScriptedComImpl&>(implementation()).m_requests;
}

} // namespace modbus_testing
