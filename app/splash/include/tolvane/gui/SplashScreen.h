#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

#include <QSplashScreen>

namespace tolvane::gui {

// The picture shown while the application starts, with the maker's notice,
// the version and, while the installation is read, the entry registered
// last. It observes the registries (RegistryEntryAdded) and repaints at once,
// since the event loop does not run yet.
class SplashScreen
    : public QSplashScreen,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
    Q_OBJECT

public:
    SplashScreen();
    ~SplashScreen() override;

    // A registered entry's name, from the registry's thread, which is the GUI
    // thread while the installation is read; any other role is ignored.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

    const QString& message() const { return m_message; }
    // Where the loading line is drawn, the only part an announcement repaints.
    QRect messageLine() const;

signals:
    void loaded(const QString& module);

private slots:
    void on_loaded(const QString& module);

protected:
    void drawContents(QPainter* painter) override;

private:
    QString m_message;
};

} // namespace tolvane::gui
