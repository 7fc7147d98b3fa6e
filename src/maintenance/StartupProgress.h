#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace maintenance {

// The start-up window "Avvio" as the loaders show their progress in it: its title and wait labels and
// the labels of the file, the table and the record count. The window belongs to the start-up; when it
// is not there (tests, the database update) every call does nothing.
class StartupProgress {
public:
    StartupProgress();

    QWidget* window() const { return m_window.data(); }

    // Shows the window, centred on the screen, with its title (lblTitolo) and wait text (Label4) and no
    // file, table or count yet, repainted at once.
    void show(const QString& titolo, const QString& attesa);
    // lblFile, lblTabe and the count set to 0.
    void startFile(const QString& path, const QString& table);
    // The running count; repainted a few times a second at most, and always when final.
    void setCount(qint64 count, bool final = false);

private:
    void setLabel(const char* name, const QString& text);

    QPointer<QWidget> m_window;
    QElapsedTimer m_sinceRepaint;
};

} // namespace maintenance
