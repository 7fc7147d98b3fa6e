#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace test {

// Installs itself as the modal hook for its lifetime: each modal window is handed to the handler
// registered under its object name (the window's name in the program). The handler fills fields,
// clicks buttons and must close the dialog (accept/reject/done). A window without a handler fails
// the test and is rejected.
class ModalDriver {
public:
    using Handler = std::function<void(QDialog&)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The handler runs every time the window opens.
    ModalDriver& on(const QString& name, Handler handler);
    // Closes the named window with reject() without touching it.
    ModalDriver& dismiss(const QString& name);

    // Names of the modal windows opened, in order.
    const QStringList& opened() const { return m_opened; }

private:
    QHash<QString, Handler> m_handlers;
    QStringList m_opened;
};

// The default between tests: any modal window fails the test and is rejected.
void installFailingModalHook();

// Registers a plain window under each name the code under test opens by name, where the test wants
// no real window of that name (or its program has none): a handler drives it by that name.
void registerStandIns(const QStringList& names);

} // namespace test
