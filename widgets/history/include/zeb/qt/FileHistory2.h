#pragma once

#include "zeb/qt/FileHistory.h"

namespace zeb::qt {

// The application's recent-projects menu: entries numbered with mnemonics 1 to
// 9 and 0, optionally showing file names only; `triggered` always gives the
// full path.
class FileHistory2 : public FileHistory {
    Q_OBJECT

public:
    static FileHistory2& singleton();

    bool addShortcuts() const { return m_addShortcuts; }
    void setAddShortcuts(bool add) { m_addShortcuts = add; }
    bool removePaths() const { return m_removePaths; }
    void setRemovePaths(bool remove) { m_removePaths = remove; }

protected:
    FileHistory2();

protected slots:
    void translate() override;
    void on_aboutToShow() override;

private:
    bool m_addShortcuts = true;
    bool m_removePaths = true;
};

} // namespace zeb::qt
