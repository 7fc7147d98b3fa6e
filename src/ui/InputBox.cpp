/*
 * Builds a one-line prompt: a wrapped label, a line edit preselected so typing replaces the
 * default, filtered through attachFilter, and OK and Cancel buttons wired to accept and reject;
 * inputBox opens it through openModal and then reads its answer.
 */
#include "ui/InputBox.h"

#include "ui/Modal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

InputBox::InputBox(const QString& prompt, const QString& title, const QString& defaultText, Filters filters,
                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputBox"));
    setWindowTitle(title);
    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setWordWrap(true);
    m_line = new QLineEdit(defaultText, this);
    m_line->setObjectName(QStringLiteral("txtRisposta"));
    m_line->selectAll();
    attachFilter(m_line, filters);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_line);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

QString InputBox::answer() const
{
    // The text counts only after OK; Cancel, Escape or closing the window leave the result
    // Rejected, so the answer is empty, the same as an accepted empty line.
    return result() == QDialog::Accepted ? m_line->text() : QString();
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, Filters filters,
                 QWidget* parent)
{
    InputBox box(prompt, title, defaultText, filters, parent);
    openModal(box);
    return box.answer();
}

} // namespace ui
