/*
 * Shows a log file's text in a modal, read-only dialog. VisLog reads the file's lines, joins them
 * with newlines and hands the text to a LogViewer. The viewer holds the text in a non-wrapping
 * plain-text editor that uses the system's fixed-width font. If reading throws a RuntimeError,
 * VisLog shows the error's number and description with directions for opening the file another
 * way, and no dialog is built.
 */
#include "maintenance/LogViewer.h"

#include "maintenance/RuntimeError.h"
#include "maintenance/TextFile.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace maintenance {

LogViewer::LogViewer(const QString& path, const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("VisLog"));
    setWindowTitle(QFileInfo(path).fileName());
    m_text->setObjectName(QStringLiteral("txtLog"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdChiudi"));
    // The Close button emits rejected, so closing the viewer ends it as a rejected dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(720, 480);
}

// Returns the editor's contents, which stay the constructor's text because the editor is
// read-only.
QString LogViewer::text() const
{
    return m_text->toPlainText();
}

void VisLog(const QString& path, QWidget* parent)
{
    QString text;
    try {
        text = TextFile::readLines(path).join(QLatin1Char('\n'));
    } catch (const RuntimeError& e) {
        ui::critical(QStringLiteral("VisLog - ") + QString::number(e.number()) + QStringLiteral(" - ") +
                         e.description() + QStringLiteral("\nImpossibile visualizzare il file di log.\n\n") +
                         QStringLiteral("Sarà possibile visualizzarlo in un secondo tempo ") +
                         QStringLiteral("entrando nel gestore dei file, cliccando con il tasto destro del mouse ") +
                         QStringLiteral("sul file ") + path +
                         QStringLiteral(", selezionando Apri con... e un editor di testo dall'elenco ") +
                         QStringLiteral("che comparirà a video."),
                     QStringLiteral("ORVANTESKAL"));
        return;
    }
    LogViewer viewer(path, text, parent);
    ui::openModal(viewer);
}

} // namespace maintenance
