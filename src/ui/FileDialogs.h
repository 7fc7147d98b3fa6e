#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// File and folder choosers; tests install an answering function. An empty result means cancelled.
enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind;
    QString caption;
    QString directory;
    QString filter;
};

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory = {},
                        const QString& filter = {});
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory = {},
                        const QString& filter = {});
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory = {});

using FileDialogHook = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

} // namespace ui
