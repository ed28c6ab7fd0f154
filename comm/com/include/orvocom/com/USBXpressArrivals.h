#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace orvocom::com {

class USBXpressBackend;

// Tells a window when bridges arrive or leave, where other systems send
// device-interface notifications: the backend's bridge count is looked at
// once a second and every change is reported. Nothing is opened to look.
class USBXpressArrivals : public QObject {
    Q_OBJECT

public:
    static constexpr int intervalMilliseconds = 1000;

    explicit USBXpressArrivals(std::shared_ptr<USBXpressBackend> backend, QObject* parent = nullptr);

signals:
    void arrivedOrRemoved();

private slots:
    void on_timer_timeout();

private:
    std::uint32_t count() const;

    const std::shared_ptr<USBXpressBackend> m_backend;
    QTimer m_timer;
    std::uint32_t m_count = 0;
};

} // namespace orvocom::com
