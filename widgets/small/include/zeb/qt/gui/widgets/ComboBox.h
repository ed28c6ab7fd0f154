#pragma once

#include "zeb/qt/gui/widgets/UserData.h"
#include "zeb/qt/gui/widgets/Widget.h"

#include <QComboBox>

namespace zeb::qt::gui::widgets {

// A combo box whose typed text shows as not committed until an item is
// activated; Escape brings the last text set or activated back. Its signals
// carry a user pointer.
class ComboBox : public QComboBox, public Widget, public UserData<void*> {
    Q_OBJECT

public:
    // The combo box gets its parent when it is put into a layout or widget.
    ComboBox();
    explicit ComboBox(void* userData);

    // Shows a text as committed.
    void setEditText(const QString& text);

signals:
    void activated(int index, void* userData);
    void activated(const QString& text, void* userData);
    void currentIndexChanged(int index, void* userData);
    void currentIndexChanged(const QString& text, void* userData);
    void editTextChanged(const QString& text, void* userData);
    void highlighted(int index, void* userData);
    void highlighted(const QString& text, void* userData);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void on_activated(int index);
    void on_activated(const QString& text);
    void on_currentIndexChanged(int index);
    void on_currentIndexChanged(const QString& text);
    void on_editTextChanged(const QString& text);
    void on_highlighted(int index);
    void on_highlighted(const QString& text);

private:
    QString m_lastText;
    // Set while setEditText changes the text, which is no user edit.
    bool m_settingText = false;
};

} // namespace zeb::qt::gui::widgets
