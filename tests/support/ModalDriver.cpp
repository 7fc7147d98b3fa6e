/*
 * Hands each dialog that reaches the modal hook to a test handler chosen by the dialog's object
 * name, and records every name in the order opened. A name with no handler fails the test and is
 * rejected. The destructor puts back the hook that fails on any dialog.
 */
#include "ModalDriver.h"

#include "ui/Modal.h"

#include <gtest/gtest.h>

namespace test {

ModalDriver::ModalDriver()
{
    ui::setModalHook([this](QDialog& dialog) {
        const QString name = dialog.objectName();
        // The name is recorded before the lookup, so opened() also lists unexpected windows.
        m_opened << name;
        const auto it = m_handlers.constFind(name);
        if (it == m_handlers.constEnd()) {
            ADD_FAILURE() << "Unexpected modal window: " << name.toStdString();
            dialog.reject();
            return true;
        }
        // The result starts at 0 (Rejected) before the handler runs.
        dialog.setResult(0);
        (*it)(dialog);
        return true;
    });
}

ModalDriver::~ModalDriver()
{
    installFailingModalHook();
}

void installFailingModalHook()
{
    // A real exec() would wait for ever in a headless run.
    ui::setModalHook([](QDialog& dialog) {
        ADD_FAILURE() << "Modal window with no ModalDriver installed: " << dialog.objectName().toStdString();
        dialog.reject();
        return true;
    });
}

void registerStandIns(const QStringList& names)
{
    for (const QString& name : names)
        ui::registerWindow(name, [](QWidget* parent) { return new QDialog(parent); });
}

ModalDriver& ModalDriver::on(const QString& name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
    return *this;
}

ModalDriver& ModalDriver::dismiss(const QString& name)
{
    return on(name, [](QDialog& dialog) { dialog.reject(); });
}

} // namespace test
