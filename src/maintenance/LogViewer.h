#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace maintenance {

// A read-only viewer of a log file, in place of the system text editor; its object name is "VisLog".
class LogViewer : public QDialog {
    Q_OBJECT
public:
    LogViewer(const QString& path, const QString& text, QWidget* parent = nullptr);

    QString text() const;

private:
    QPlainTextEdit* m_text;
};

// Shows the log (Windows-1252 text) modally and returns when the viewer is closed. A log that cannot be
// read is reported and left in place.
void VisLog(const QString& path, QWidget* parent = nullptr);

} // namespace maintenance
