/*
 * Runs the role dialog shown at the first run. The constructor shows the role explanation, leaves
 * SERVER and CLIENT both unchecked and clears state().gVersione. OK refuses until a role is
 * chosen. It then stores the role in gVersione and, through state().gIni, in the configuration
 * file's Installazione section, and for CLIENT it renames the local database and register files
 * out of use. Annulla, Escape and the close box all ask for confirmation and end the program on
 * Yes; otherwise the dialog stays open.
 */
#include "shell/frmServerClient.h"

#include "shell/Avvio.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/WindowLook.h"

#include "ui/Messages.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace shell {

namespace {

// The label's text as designed: its runs of blanks broke the lines in a fixed-width label.
const QString TestoRuoli = QStringLiteral(
    " L'installazione SERVER permette l'installazione della       base dati ed il relativo aggiornamento. Ad un "
    "SERVER   si connetteranno tutte le altre postazioni chiamate      CLIENT. I CLIENT potranno elaborare i dati "
    "del            database al pari del SERVER, con l'unica limitazione di    non poter effettuare aggiornamenti "
    "della base dati.                                                                                 NOTA: Nel caso "
    "di installazione in locale, scegliere                   SERVER.");

} // namespace

frmServerClient::frmServerClient(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmServerClient"));
    setWindowTitle(QStringLiteral("                      Versione dell'applicativo"));
    applicaSfondo(this);
    tastoAiuto(this, 15000);

    auto* layout = new QVBoxLayout(this);
    auto* label2 = new QLabel(QStringLiteral("Scegliere il tipo di installazione: SERVER o CLIENT"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = label2->font();
    bold.setBold(true);
    label2->setFont(bold);
    layout->addWidget(label2);
    auto* label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    // The text is trimmed, then every run of three or more blanks becomes a line break, so the
    // designed lines come back in a word-wrapping label. Example: "scegliere
    // SERVER." becomes "scegliere", a line break, "SERVER."; single and double blanks stay.
    QString shown = TestoRuoli.trimmed();
    shown.replace(QRegularExpression(QStringLiteral(" {3,}")), QStringLiteral("\n"));
    label1->setText(shown);
    label1->setWordWrap(true);
    layout->addWidget(label1);

    auto* options = new QHBoxLayout;
    m_optServer = new QRadioButton(QStringLiteral("SERVER"), this);
    m_optServer->setObjectName(QStringLiteral("optServer"));
    m_optClient = new QRadioButton(QStringLiteral("CLIENT"), this);
    m_optClient->setObjectName(QStringLiteral("optClient"));
    options->addStretch();
    options->addWidget(m_optServer);
    options->addWidget(m_optClient);
    options->addStretch();
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    annulla->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(annulla);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(annulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    resize(440, 300);

    // gVersione stays empty while the dialog is open and holds a role only after OK succeeds.
    state().gVersione.clear();
    // No role is preselected, so OK demands an explicit choice.
    m_optServer->setChecked(false);
    m_optClient->setChecked(false);
}

void frmServerClient::cmdOk_Click()
{
    State& s = state();
    // With no choice, an error is shown and the dialog stays open.
    if (!m_optServer->isChecked() && !m_optClient->isChecked()) {
        ui::critical(QStringLiteral("Scegliere la versione dell'applicativo: SERVER o CLIENT"),
                     QStringLiteral("Controllo dati"));
        return;
    }
    if (m_optClient->isChecked()) {
        s.gVersione = QStringLiteral("CLIENT");
        // A CLIENT works on the SERVER's database: the shipped database and register files are put
        // out of use. A file that cannot take its new name (missing, name taken) is left alone.
        const QString folder = cartellaProgramma();
        const QList<std::pair<QString, QString>> renames = {
            {QStringLiteral("ORVANTESKAL.db"), QStringLiteral("ORVANTESKAL.cli")},
            {QStringLiteral("oper.tx1"), QStringLiteral("oper.cli")},
            {QStringLiteral("compo.tx1"), QStringLiteral("compo.cli")},
            {QStringLiteral("sediocc.tx1"), QStringLiteral("sediocc.cli")},
            {QStringLiteral("sediutil.tx1"), QStringLiteral("sediutil.cli")},
        };
        // Each pair is handled on its own, so a file already renamed by an earlier CLIENT run is
        // skipped while the others are still renamed.
        for (const auto& [from, to] : renames) {
            const QString source = ProgramFiles::resolve(folder, from);
            if (QFile::exists(source) && !ProgramFiles::exists(folder, to))
                QFile::rename(source, ProgramFiles::resolve(folder, to));
        }
    } else {
        s.gVersione = QStringLiteral("SERVER");
    }
    // The section is set on the shared gIni right before the write, because other code using the
    // same object may have left another section set.
    s.gIni.setSezione(QStringLiteral("Installazione"));
    s.gIni.Scrivi(QStringLiteral("Versione"), s.gVersione);
    accept();
}

void frmServerClient::cmdAnnulla_Click()
{
    // On No nothing happens and the dialog stays open; on Yes the program ends.
    if (ui::msgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), ui::Buttons::YesNo,
                   ui::Icon::Information, QStringLiteral("Installazione")) == ui::Button::Yes)
        endProgram();
}

// Escape also calls reject in a QDialog, so it asks for confirmation too instead of closing.
void frmServerClient::reject()
{
    cmdAnnulla_Click();
}

} // namespace shell
