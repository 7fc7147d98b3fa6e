/*
 * First-run installation dialog. The user picks local or network use and an SQLite file, and
 * Cmd_Ok_Click writes the choice into the global State before accepting. The constructor builds
 * the layout, wires each button to its handler and reads the help file name from the INI.
 * showEvent defers Form_Activate until the dialog is on screen, where a missing installed version
 * opens frmServerClient modally. The chosen path lives in m_fileScelto while the read-only box
 * shows a shortened copy, so the checks on save test m_fileScelto, except for the emptiness test.
 */
#include "shell/Frm_Impostazioni.h"

#include "shell/Avvio.h"
#include "shell/LookUps.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "shell/frmServerClient.h"
#include "ui/FileDialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Longest path shown whole in the box. Longer ones are cut to this many characters and followed by
// "...".
constexpr qsizetype LunghezzaMostrata = 55;
const QString TitoloControllo = QStringLiteral("Controllo dati");

} // namespace

Frm_Impostazioni::Frm_Impostazioni(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Impostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni modalità di funzionamento"));
    applicaSfondo(this);

    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Scegliere la modalità di funzionamento: Indicare se la procedura sarà "
                                             "utilitzzata in ambiente locale o in rete (multiutenza). Le impostazioni "
                                             "potranno anche essere cambiate in un secondo momento."),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    layout->addWidget(label1);

    auto* options = new QHBoxLayout;
    m_optLocale = new QRadioButton(QStringLiteral("Locale"), this);
    m_optLocale->setObjectName(QStringLiteral("opt_Locale"));
    // Local is checked from the start, so Cmd_Ok_Click records "StandAlone" unless the user
    // switches to the other option.
    m_optLocale->setChecked(true);
    m_optInRete = new QRadioButton(QStringLiteral("In rete"), this);
    m_optInRete->setObjectName(QStringLiteral("opt_InRete"));
    options->addWidget(m_optLocale);
    options->addWidget(m_optInRete);
    options->addStretch();
    layout->addLayout(options);

    auto* label2 = new QLabel(QStringLiteral("Indicare ora il percorso completo del database selezionandolo dalla "
                                             "relativa finestra di dialogo premendo il pulsante ") +
                                  QStringLiteral("\"Sfoglia...\"") + QStringLiteral("."),
                              this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    layout->addWidget(label2);

    auto* pathRow = new QHBoxLayout;
    m_txtDatabase = new QLineEdit(this);
    m_txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    // Read-only, so the path can be set only through Sfoglia, which keeps m_fileScelto and the box
    // in step.
    m_txtDatabase->setReadOnly(true);
    pathRow->addWidget(m_txtDatabase, 1);
    auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia..."), this);
    sfoglia->setObjectName(QStringLiteral("cmdSfoglia"));
    // Kept from becoming the dialog's default button, so pressing Enter does not open the file
    // dialog.
    sfoglia->setAutoDefault(false);
    pathRow->addWidget(sfoglia);
    layout->addLayout(pathRow);

    auto* buttons = new QHBoxLayout;
    auto* ok = pulsanteImmagine(this, QStringLiteral("Cmd_Ok"), QStringLiteral("Salva"), QStringLiteral("imgSalva"));
    auto* esci = pulsanteImmagine(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci dall'installazione"),
                                  QStringLiteral("imgExit"));
    auto* help = pulsanteImmagine(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"), QStringLiteral("imgHelp"));
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(esci);
    layout->addLayout(buttons);

    connect(sfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(); });
    connect(ok, &QToolButton::clicked, this, [this] { Cmd_Ok_Click(); });
    connect(esci, &QToolButton::clicked, this, [this] { cmdEsci_Click(); });
    connect(help, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
    tastoAiuto(this, HelpTopic);
    resize(560, 300);

    // Load: on the first run the program folder is not yet in gPathApp, so the help file is looked
    // for in the current folder, which the start-up has made the program folder.
    State& s = state();
    // This changes the section of the shared gIni, so any later reader of gIni must set its own
    // section first, as Form_Activate does.
    s.gIni.setSezione(QStringLiteral("Help"));
    // With FILEHELP missing, the name is just gPathApp, which isFile rejects, so the warning is
    // shown.
    s.gFileHelp = s.gPathApp + s.gIni.Leggi(QStringLiteral("FILEHELP"), QString());
    if (!QFileInfo(s.gFileHelp).isFile())
        ui::warn(QStringLiteral("File di Aiuto non presente"), QStringLiteral("Imposta Aiuto"));
}

void Frm_Impostazioni::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero-delay timer runs Form_Activate after the show has finished, so frmServerClient
    // opens over a visible window.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Frm_Impostazioni::Form_Activate()
{
    State& s = state();
    s.gIni.setSezione(QStringLiteral("Installazione"));
    s.gVersione = s.gIni.Leggi(QStringLiteral("Versione"), QString());
    // No "Versione" in [Installazione] means no installation is recorded yet, so frmServerClient
    // is shown modally before the user can go on.
    if (s.gVersione.isEmpty()) {
        frmServerClient role(this);
        ui::openModal(role);
    }
}

void Frm_Impostazioni::cmdSfoglia_Click()
{
    const QString chosen = ui::getOpenFileName(this, QStringLiteral("Scegliere il database"), cartellaProgramma(),
                                               QStringLiteral("Database SQLite (*.db)"));
    // A cancelled dialog returns an empty name and keeps the earlier choice; the box is refreshed
    // either way.
    if (!chosen.isEmpty())
        m_fileScelto = chosen;
    // A 70-character path, for example, shows as its first 55 characters followed by "...", with
    // the full path in the tooltip.
    if (m_fileScelto.size() > LunghezzaMostrata) {
        m_txtDatabase->setText(m_fileScelto.left(LunghezzaMostrata) + QStringLiteral("..."));
        m_txtDatabase->setToolTip(m_fileScelto);
    } else {
        m_txtDatabase->setText(m_fileScelto);
        m_txtDatabase->setToolTip(QString());
    }
}

void Frm_Impostazioni::Cmd_Ok_Click()
{
    State& s = state();
    // Set before any check, so even a save that is refused below changes gTipoInstallazione.
    s.gTipoInstallazione = m_optLocale->isChecked() ? QStringLiteral("StandAlone") : QStringLiteral("Multiutenza");
    if (m_txtDatabase->text().isEmpty()) {
        ui::critical(QStringLiteral("Selezionare una base dati."), TitoloControllo);
        return;
    }
    // A case-insensitive test on the last three characters: "corsi.DB" passes and "corsi.sqlite"
    // does not.
    if (m_fileScelto.right(3).toUpper() != QLatin1String(".DB")) {
        ui::critical(QStringLiteral("Il file selezionato non è un database SQLite."), TitoloControllo);
        return;
    }
    // Existence is checked at save time, not only when browsing. Only after all three checks pass
    // are gDatabase and gNFileDB written and the dialog accepted.
    if (!QFileInfo(m_fileScelto).isFile()) {
        ui::critical(QStringLiteral("File inesistente."), TitoloControllo);
        return;
    }
    s.gDatabase = m_fileScelto;
    s.gNFileDB = QFileInfo(m_fileScelto).fileName();
    accept();
}

void Frm_Impostazioni::cmdEsci_Click()
{
    // Only Yes ends the program; No leaves the dialog open with its choices as they were.
    if (ui::msgBox(QStringLiteral("Si è sicuri di voler interrompere l'installazione?"), ui::Buttons::YesNo,
                   ui::Icon::Information, QStringLiteral("Installazione")) == ui::Button::Yes)
        endProgram();
}

void Frm_Impostazioni::cmdHelp_Click()
{
    VisualizzaAiuto(HelpTopic);
}

} // namespace shell
