/*
 * Shows the operators of the downloaded oper.tx1, one per list row, and asks for the contact
 * e-mail address before the download is kept. The constructor builds the window, reads the records
 * through TextFile::readLines and formats each one with rigaLista. CONFERMA runs the shared e-mail
 * check, which leaves its verdict in gEmailValida; only a valid address is saved and accepts.
 * Every rejecting path ends in reject, which deletes the files named in m_scaricati the first time
 * it runs.
 */
#include "maintenance/frmConferma.h"

#include "maintenance/RecordLine.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/TextFile.h"
#include "shell/EmailRules.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/UserSettings.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

frmConferma::frmConferma(const QStringList& scaricati, QWidget* parent)
    : QDialog(parent)
    , m_scaricati(scaricati)
{
    setObjectName(u"frmConferma"_s);
    setWindowTitle(u"Verifica dati immessi"_s);
    setWindowIcon(shell::Immagini::icon(u"imgSfondoForm"_s));

    // A fixed-pitch font keeps the rows in the columns of the heading label; the list is made wide
    // enough for 80 of the widest characters.
    QFont fixed(u"Courier New"_s);
    fixed.setStyleHint(QFont::Monospace);
    auto* heading = new QLabel(u" Operatore    Codice Fiscale      Denominazione"_s, this);
    heading->setFont(fixed);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(u"Lista"_s);
    m_lista->setFont(fixed);
    m_lista->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(80, u'M')));

    auto* spiegazione =
        new QLabel(u"Importante! Se i dati che avete inserito sono corretti e intendete proseguire con lo scarico, "
                   u"inserite il vostro indirizzo di E-mail nell'area di testo sottostante. Eventuali comunicazioni di "
                   u"servizio rivolte agli utenti saranno inviate all'indirizzo indicato."_s,
                   this);
    spiegazione->setWordWrap(true);
    m_txtEMail = new QLineEdit(this);
    m_txtEMail->setObjectName(u"txtEMail"_s);
    m_txtEMail->setText(shell::GetSetting(u"E-Mail"_s, u"Indirizzo e-mail..."_s));

    auto* cmdConferma = new QPushButton(u"CONFERMA"_s, this);
    cmdConferma->setObjectName(u"cmdConferma"_s);
    cmdConferma->setAutoDefault(false);
    auto* cmdAnnulla = new QPushButton(u"ANNULLA"_s, this);
    cmdAnnulla->setObjectName(u"cmdAnnulla"_s);
    cmdAnnulla->setAutoDefault(false);

    auto* email = new QHBoxLayout;
    email->addWidget(new QLabel(u"Indirizzo di E-mail:"_s, this));
    email->addWidget(m_txtEMail, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConferma);
    buttons->addWidget(cmdAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_lista);
    layout->addWidget(spiegazione);
    layout->addLayout(email);
    layout->addLayout(buttons);

    connect(cmdConferma, &QPushButton::clicked, this, &frmConferma::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmConferma::cmdAnnulla_Click);

    // When oper.tx1 is not in the program folder, the window still opens, with an empty list.
    const QString oper = shell::ProgramFiles::find(shell::state().gPathApp, u"oper.tx1"_s);
    if (oper.isEmpty())
        return;
    // A read failure is reported, not rethrown, so the window still opens and the user can confirm
    // or cancel.
    try {
        for (const QString& line : TextFile::readLines(oper))
            m_lista->addItem(rigaLista(line));
    } catch (const RuntimeError& e) {
        shell::erroreInatteso(u"Lettura del file oper.tx1"_s, e.description());
    }
    m_txtEMail->selectAll();
}

// The record's fields are split on '#', and tokens 2, 4, 10 and 6 are joined in that order.
// leftJustified pads token 4 to six characters but never cuts a longer one: "123" becomes "123"
// followed by three spaces. A 50-character name becomes its first 42 characters plus "...", 45 in
// all.
QString frmConferma::rigaLista(const QString& record)
{
    QString nome = EstraiToken(record, u'#', 6);
    if (nome.size() > 42)
        nome = nome.left(42) + u"..."_s;
    return EstraiToken(record, u'#', 2) + EstraiToken(record, u'#', 4).leftJustified(6, u' ') + u"   "_s +
           EstraiToken(record, u'#', 10) + u"   "_s + nome;
}

void frmConferma::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus and selection are set on each showing, so typing replaces the stored or placeholder
    // address at once.
    m_txtEMail->setFocus();
    m_txtEMail->selectAll();
}

void frmConferma::cmdConferma_Click()
{
    // The check stores its verdict in gEmailValida instead of returning it; with an invalid
    // address the dialog stays open.
    shell::VerificaEmailCampo(m_txtEMail);
    if (!shell::state().gEmailValida)
        return;
    // The address is saved before accepting, so the next opening starts from it.
    shell::SaveSetting(u"E-Mail"_s, m_txtEMail->text());
    accept();
}

void frmConferma::cmdAnnulla_Click()
{
    reject();
}

void frmConferma::reject()
{
    // Only what this download unpacked goes: other files of the program folder stay.
    if (!m_annullato) {
        // The flag is set before deleting, so a second reject, such as ANNULLA followed by closing
        // the window, deletes nothing twice.
        m_annullato = true;
        const QString folder = shell::state().gPathApp;
        for (const QString& name : std::as_const(m_scaricati)) {
            const QString path = shell::ProgramFiles::find(folder, name);
            // Files that are already gone are skipped.
            if (!path.isEmpty())
                QFile::remove(path);
        }
        // The rows came from the oper.tx1 that may have just been deleted, so they are cleared
        // too.
        m_lista->clear();
    }
    QDialog::reject();
}

} // namespace maintenance
