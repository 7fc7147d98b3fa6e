#pragma once

#include "ui/KeyFilters.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace ui {

// A one-line prompt with OK and Cancel: a prompt text, a title and an input line holding a default
// text. Opened through openModal under the name "InputBox", so tests answer it like any window.
class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox(const QString& prompt, const QString& title, const QString& defaultText, Filters filters,
             QWidget* parent = nullptr);

    QLineEdit* line() const { return m_line; }
    QString answer() const;

private:
    QLabel* m_prompt = nullptr;
    QLineEdit* m_line = nullptr;
};

// Asks and answers the line's text, or "" when the prompt is cancelled or closed. The line takes its
// keys and pasted text through filters ("#" refused by default).
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {},
                 Filters filters = Filter::Cancelletto, QWidget* parent = nullptr);

} // namespace ui
