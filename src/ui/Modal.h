#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Every modal window is opened through here, sized and centred to fit its screen (fitToScreen):
// production runs exec(); a test installs a hook that drives the dialog and closes it. Returns the
// dialog's result code.
int openModal(QDialog& dialog);

// A hook returns true when it handled the dialog (its result is then dialog.result()).
using ModalHook = std::function<bool(QDialog&)>;
void setModalHook(ModalHook hook);

// Every message box and modal window counts here as it opens (the scripted boxes of the tests too),
// so a step can tell whether something it ran asked the user anything.
quint64 modalsOpened();
void countModalOpened();

// Windows that other subsystems build are opened by their name, so the main window does not link
// against every subsystem. A factory makes the window with the given parent, or returns nullptr when
// it cannot (having told the user why): nothing opens then.
using WindowFactory = std::function<QDialog*(QWidget* parent)>;
void registerWindow(const QString& name, WindowFactory factory);
bool isWindowRegistered(const QString& name);
// Every registered name, sorted.
QStringList registeredWindows();
// The caption of the menu entry that opens the named window: a window not built yet opens as a
// placeholder under it, saying that the function is not available yet.
void setWindowCaption(const QString& name, const QString& caption);
// Every window the program opens is registered, so a name without a factory is a programming
// mistake. Where nobody would click the placeholder away (the tests, the benchmarks) this is turned
// on, and such a name ends the run at once with a message naming it.
void setUnregisteredWindowFatal(bool fatal);
// Creates the named window, opens it modally and deletes it; returns its result code (Rejected when
// the window could not be made). A name without a factory opens the placeholder.
int openWindow(const QString& name, QWidget* parent);
// Creates the named window (or the placeholder) and shows it without blocking; it is deleted when
// it closes. Returns the window, or nullptr when it could not be made.
QDialog* showWindow(const QString& name, QWidget* parent);

} // namespace ui
