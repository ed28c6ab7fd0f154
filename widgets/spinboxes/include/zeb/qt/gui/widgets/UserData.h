#pragma once

namespace zeb::qt::gui::widgets {

// An opaque pointer that a widget appends to its signals, so that one slot can
// serve many fields. The widget never dereferences it.
template <class T> class UserData;

template <> class UserData<void*> {
public:
    UserData() = default;
    explicit UserData(void* userData) : m_userData(userData) {}

    void* userData() const { return m_userData; }

private:
    void* m_userData = nullptr;
};

} // namespace zeb::qt::gui::widgets
