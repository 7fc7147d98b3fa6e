/*
 * Sends each file or folder chooser to the installed hook when one is set, passing the chooser's
 * kind, caption, directory and filter, and otherwise to the matching Qt dialog; the parent widget
 * reaches only the Qt dialog.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace ui {

namespace {

FileDialogHook& hook()
{
    static FileDialogHook h;
    return h;
}

} // namespace

void setFileDialogHook(FileDialogHook h)
{
    // Passing an empty function removes the hook, so later calls open the real dialogs again.
    hook() = std::move(h);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (hook())
        return hook()({FileDialogKind::Open, caption, directory, filter});
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (hook())
        return hook()({FileDialogKind::Save, caption, directory, filter});
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    if (hook())
        return hook()({FileDialogKind::Folder, caption, directory, {}});
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

} // namespace ui
