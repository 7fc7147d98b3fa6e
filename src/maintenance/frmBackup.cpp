/*
 * A dialog with two tabs: one writes a backup archive of the database, the other restores the
 * database from an archive. While the dialog is open, the shared CorsiDB connection stays closed
 * and the main window is marked not in use. Form_Load saves the connection's path and mode;
 * Form_Unload, which runs once from done() or else from the destructor, reopens the connection
 * with them. After a successful restore, Form_Unload also reads the program variables again. The
 * last archive written is kept under BaseDati/FileBackup in the INI file and is proposed on both
 * tabs.
 */
#include "maintenance/frmBackup.h"

#include "maintenance/BackupArchive.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Immagini.h"
#include "shell/Main.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "shell/WaitCursor.h"
#include "shell/WindowLook.h"
#include "ui/FileDialogs.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

const QString Titolo = u"Salvataggio/Recupero Dati"_s;
const QString TitoloDialogo = u"File di Archivio"_s;

// There are no diskette drives here: where the original started on drive "a:", the chooser starts
// in the user's home folder.
QString cartellaPredefinita()
{
    return QDir::homePath();
}

// The INI object is shared program state, so its section is set before every read and every write.
QString leggiFileBackup()
{
    shell::clsFileINI& ini = shell::state().gIni;
    ini.setSezione(u"BaseDati"_s);
    return ini.Leggi(u"FileBackup"_s, QString());
}

void scriviFileBackup(const QString& value)
{
    shell::clsFileINI& ini = shell::state().gIni;
    ini.setSezione(u"BaseDati"_s);
    ini.Scrivi(u"FileBackup"_s, value);
}

// For example, errore(5, "x") gives "Errore 5" and "x" on two lines.
QString errore(int number, const QString& description)
{
    return u"Errore "_s + QString::number(number) + u"\n"_s + description;
}

// Entries a restore refused are named, so nothing is dropped silently.
void segnalaScartati(const QStringList& scartati)
{
    if (!scartati.isEmpty())
        ui::warn(u"Voci dell'archivio non recuperate (nome non ammesso):\n"_s + scartati.join(u'\n'));
}

} // namespace

// The widgets are built first, because Form_Load, called at the end, fills the line edits created
// here.
frmBackup::frmBackup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmBackup"_s);
    setWindowTitle(Titolo);
    setWindowIcon(shell::Immagini::icon(u"imgSfondoForm"_s));
    shell::tastoAiuto(this, 900);

    m_sstab = new QTabWidget(this);
    m_sstab->setObjectName(u"SSTab1"_s);

    auto* pagina0 = new QWidget(m_sstab);
    m_txtFileBak = new QLineEdit(pagina0);
    m_txtFileBak->setObjectName(u"txtFileBak"_s);
    m_cmdSfogliaBak = new QPushButton(u"..."_s, pagina0);
    m_cmdSfogliaBak->setObjectName(u"cmdSfogliaBak"_s);
    m_cmdSfogliaBak->setToolTip(u"Scegli il database"_s);
    m_cmdSfogliaBak->setAutoDefault(false);
    m_cmdSfogliaBak->setMaximumWidth(40);
    m_cmdConfermaBak = shell::pulsanteImmagine(pagina0, u"cmdConfermaBak"_s, u"Conferma"_s, u"imgConferma"_s);
    // There is one exit button per page; both are connected to the same close below.
    m_cmdEsci[0] = shell::pulsanteImmagine(pagina0, u"cmdEsci(0)"_s, u"Esci"_s, u"imgExit"_s);
    auto* riga0 = new QHBoxLayout;
    riga0->addWidget(m_txtFileBak);
    riga0->addWidget(m_cmdSfogliaBak);
    auto* pulsanti0 = new QHBoxLayout;
    pulsanti0->addStretch();
    pulsanti0->addWidget(m_cmdConfermaBak);
    pulsanti0->addWidget(m_cmdEsci[0]);
    auto* layout0 = new QVBoxLayout(pagina0);
    layout0->addWidget(new QLabel(u"File di Backup:"_s, pagina0));
    layout0->addLayout(riga0);
    layout0->addStretch();
    layout0->addLayout(pulsanti0);
    m_sstab->addTab(pagina0, u"Salvataggio Dati"_s);

    auto* pagina1 = new QWidget(m_sstab);
    m_txtFileZip = new QLineEdit(pagina1);
    m_txtFileZip->setObjectName(u"txtFileZip"_s);
    m_cmdSfogliaZip = new QPushButton(u"..."_s, pagina1);
    m_cmdSfogliaZip->setObjectName(u"cmdSfogliaZip"_s);
    m_cmdSfogliaZip->setToolTip(u"Scegli il database"_s);
    m_cmdSfogliaZip->setAutoDefault(false);
    m_cmdSfogliaZip->setMaximumWidth(40);
    m_optSost = new QRadioButton(u"Sostituisci le basi dati recuperate a quelle corrente"_s, pagina1);
    m_optSost->setObjectName(u"optSost"_s);
    m_optSost->setToolTip(u"La base dati recuperata viene sostituita a quella corrente. Uscendo da questa finestra "
                          u"sarà già possibile lavorare sul recupero appena effettuato."_s);
    m_optAll = new QRadioButton(
        u"Sostituisci le basi dati correnti e conservane una copia nella cartella \"BackupDB\""_s, pagina1);
    m_optAll->setObjectName(u"optAll"_s);
    auto* gruppo = new QButtonGroup(pagina1);
    gruppo->addButton(m_optSost);
    gruppo->addButton(m_optAll);
    // Replacing without a copy is the default, and SSTab1_Click sets it again each time the
    // restore page is shown.
    m_optSost->setChecked(true);
    m_cmdConfermaZip = shell::pulsanteImmagine(pagina1, u"cmdConfermaZip"_s, u"Conferma"_s, u"imgConferma"_s);
    m_cmdEsci[1] = shell::pulsanteImmagine(pagina1, u"cmdEsci(1)"_s, u"Esci"_s, u"imgExit"_s);
    auto* riga1 = new QHBoxLayout;
    riga1->addWidget(m_txtFileZip);
    riga1->addWidget(m_cmdSfogliaZip);
    auto* pulsanti1 = new QHBoxLayout;
    pulsanti1->addStretch();
    pulsanti1->addWidget(m_cmdConfermaZip);
    pulsanti1->addWidget(m_cmdEsci[1]);
    auto* layout1 = new QVBoxLayout(pagina1);
    layout1->addWidget(new QLabel(u"File .zip da ripristinare:"_s, pagina1));
    layout1->addLayout(riga1);
    layout1->addWidget(m_optSost);
    layout1->addWidget(m_optAll);
    layout1->addStretch();
    layout1->addLayout(pulsanti1);
    m_sstab->addTab(pagina1, u"Recupero Dati"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sstab);
    resize(560, 300);

    ui::attachFilters({{m_txtFileBak, ui::Filter::Cancelletto}, {m_txtFileZip, ui::Filter::Cancelletto}});

    // Changing tabs prepares again the name the file chooser proposes, and carries the backup name
    // over to the restore page.
    connect(m_sstab, &QTabWidget::currentChanged, this, &frmBackup::SSTab1_Click);
    connect(m_cmdSfogliaBak, &QPushButton::clicked, this, &frmBackup::cmdSfogliaBak_Click);
    connect(m_cmdSfogliaZip, &QPushButton::clicked, this, &frmBackup::cmdSfogliaZip_Click);
    connect(m_cmdConfermaBak, &QToolButton::clicked, this, &frmBackup::cmdConfermaBak_Click);
    connect(m_cmdConfermaZip, &QToolButton::clicked, this, &frmBackup::cmdConfermaZip_Click);
    for (QToolButton* esci : m_cmdEsci)
        connect(esci, &QToolButton::clicked, this, &frmBackup::cmdEsci_Click);

    Form_Load();
}

frmBackup::~frmBackup()
{
    // Deleted without being closed (the program ending): the connection is still given back, but no
    // box is shown and the main window, which may be going away too, is not touched.
    if (!m_scaricata) {
        m_scaricata = true;
        try {
            // Errors are swallowed here because no message box can be shown while the dialog is
            // being destroyed.
            shell::DE::CorsiDB().open(m_percorso, shell::DE::databasePassword(), m_modo);
        } catch (const db::Error&) {
        }
    }
}

// Two entries separated by ";;"; the first matches only the one named file.
QString frmBackup::filtro()
{
    return u"Backup Predefinito (ORVANTESKAL.zip);;WinZip File (*.zip)"_s;
}

void frmBackup::Form_Load()
{
    if (shell::Main* main = shell::mainWindow()) {
        main->setInUso(false);
        // Disabling the main window disables the windows it owns: this one stays usable.
        setEnabled(true);
    }
    db::Connection& connessione = shell::DE::CorsiDB();
    // A connection with no path falls back to the database path in the program state.
    m_percorso = connessione.path().isEmpty() ? shell::state().gDatabase : connessione.path();
    // A connection that is not open has no mode to keep, so the installation's mode is used when
    // reopening.
    m_modo = connessione.isOpen() ? connessione.mode() : shell::DE::installationMode();
    // The connection stays closed until Form_Unload reopens it with the path and mode saved above.
    connessione.close();

    // An error offers a retry. Cancel queues reject() instead of calling it, because Form_Load
    // runs inside the constructor, before the dialog is shown.
    for (;;) {
        try {
            const QString fileBackup = leggiFileBackup();
            if (!fileBackup.isEmpty()) {
                m_cartellaIniziale = cartellaDi(fileBackup);
                m_txtFileBak->setText(fileBackup);
                m_txtFileZip->setText(fileBackup);
            } else {
                m_cartellaIniziale = cartellaPredefinita();
                m_txtFileBak->clear();
                m_txtFileZip->clear();
            }
            preparaDialogo(m_sstab->currentIndex());
            return;
        } catch (const std::exception& e) {
            const ui::Button risposta =
                ui::msgBox(u"Si è verificato il seguente errore: 0 - "_s + QString::fromLocal8Bit(e.what()) +
                               u"\nRitentare l'operazione?"_s,
                           ui::Buttons::RetryCancel, ui::Icon::Critical, u"frmBackup_Load"_s);
            if (risposta != ui::Button::Retry) {
                QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
                return;
            }
        }
    }
}

// On the backup page the default archive name is proposed in the starting folder. On the restore
// page the remembered archive is proposed only while the restore field holds some text.
void frmBackup::preparaDialogo(int page)
{
    if (page == 0)
        m_nomeProposto = QDir(m_cartellaIniziale).filePath(BackupArchive::defaultName());
    else
        m_nomeProposto = m_txtFileZip->text().isEmpty() ? QString() : leggiFileBackup();
}

// For example, "C:/dati/a.zip" gives "C:/dati"; a name with no folder gives ".".
QString frmBackup::cartellaDi(const QString& path) const
{
    return QFileInfo(path).path();
}

// The Database key comes first; a blank value falls back to the program state's database path.
QString frmBackup::percorsoBaseDati() const
{
    const QString configurato = [] {
        shell::clsFileINI& ini = shell::state().gIni;
        ini.setSezione(u"BaseDati"_s);
        return ini.Leggi(u"Database"_s, QString());
    }();
    if (configurato.trimmed().isEmpty())
        return shell::state().gDatabase;
    // A name without folder is in the program folder, as the start-up reads it.
    return QDir::isRelativePath(configurato) ? QDir::cleanPath(shell::state().gPathApp + configurato) : configurato;
}

void frmBackup::SSTab1_Click(int page)
{
    if (page == 0) {
        preparaDialogo(0);
        m_cmdSfogliaBak->setFocus();
        return;
    }
    const QString nome = m_txtFileBak->text();
    if (!nome.isEmpty()) {
        m_cartellaIniziale = cartellaDi(nome);
        m_txtFileZip->setText(nome);
        // A backup name whose file does not exist yet is shown in the field but not proposed to
        // the chooser, which then starts from the folder.
        m_nomeProposto = QFileInfo::exists(nome) ? nome : QString();
    } else {
        m_cartellaIniziale = cartellaPredefinita();
        m_txtFileZip->clear();
        m_nomeProposto.clear();
    }
    m_optSost->setChecked(true);
    m_cmdSfogliaZip->setFocus();
}

void frmBackup::cmdSfogliaBak_Click()
{
    // The chooser starts at the proposed name, or else at the folder. Cancelling returns an empty
    // name, and the field keeps its text.
    const QString nome = ui::getSaveFileName(this, TitoloDialogo,
                                             m_nomeProposto.isEmpty() ? m_cartellaIniziale : m_nomeProposto, filtro());
    if (nome.isEmpty())
        return;
    m_txtFileBak->setText(nome);
    m_nomeProposto = nome;
}

void frmBackup::cmdSfogliaZip_Click()
{
    const QString nome = ui::getOpenFileName(this, TitoloDialogo,
                                             m_nomeProposto.isEmpty() ? m_cartellaIniziale : m_nomeProposto, filtro());
    if (nome.isEmpty())
        return;
    m_txtFileZip->setText(nome);
    m_nomeProposto = nome;
}

void frmBackup::cmdConfermaBak_Click()
{
    if (m_txtFileBak->text().isEmpty()) {
        ui::critical(u"Selezionare prima un nome per l'Archivio di Backup."_s, u"Errore"_s);
        m_cmdSfogliaBak->setFocus();
        return;
    }
    // The dialog is closed only after the block ends, so the wait cursor is gone and the buttons
    // are enabled again first.
    bool chiudi = false;
    {
        shell::WaitCursor attesa;
        m_cmdConfermaBak->setEnabled(false);
        m_cmdEsci[0]->setEnabled(false);
        try {
            const QString archivio = BackupArchive::archivePathFor(m_txtFileBak->text());
            const BackupArchive::Outcome esito =
                BackupArchive::create(percorsoBaseDati(), shell::DE::databasePassword(), archivio);
            // The normal cursor comes back before any message box.
            attesa.restore();
            if (esito.ok) {
                // The archive actually written is recorded and shown, so the restore page proposes it.
                scriviFileBackup(archivio);
                m_txtFileBak->setText(archivio);
                ui::inform(u"Backup eseguito con successo."_s);
            } else {
                ui::critical(u"Backup fallito"_s);
            }
        } catch (const std::exception& e) {
            attesa.restore();
            ui::critical(errore(0, QString::fromLocal8Bit(e.what())), u"Errore"_s);
            // An exception closes the dialog; a plain failure leaves it open to try again.
            chiudi = true;
        }
        m_cmdConfermaBak->setEnabled(true);
        m_cmdEsci[0]->setEnabled(true);
    }
    if (chiudi)
        reject();
}

void frmBackup::cmdConfermaZip_Click()
{
    if (m_txtFileZip->text().isEmpty()) {
        ui::critical(u"Nessun file da ripristinare selezionato."_s, u"Errore"_s);
        m_cmdSfogliaZip->setFocus();
        return;
    }
    bool chiudi = false;
    {
        shell::WaitCursor attesa;
        m_cmdConfermaZip->setEnabled(false);
        m_cmdEsci[1]->setEnabled(false);
        try {
            // An empty copy folder means the replaced databases are not kept.
            const QString copia = m_optAll->isChecked()
                                      ? shell::ProgramFiles::resolve(shell::state().gPathApp, u"BackupDB"_s)
                                      : QString();
            const BackupArchive::Outcome esito =
                BackupArchive::restore(m_txtFileZip->text(), percorsoBaseDati(), shell::DE::databasePassword(), copia);
            attesa.restore();
            if (esito.ok) {
                // This makes Form_Unload read the program variables again from the restored data.
                m_recuperato = true;
                ui::inform(u"Recupero eseguito con successo"_s);
            } else {
                ui::critical(u"Recupero fallito\n"_s + esito.reason +
                             u"\nLa base dati in uso non è stata modificata."_s);
            }
            // Refused entries are reported whether or not the restore succeeded.
            segnalaScartati(esito.skipped);
        } catch (const db::Error& e) {
            attesa.restore();
            ui::critical(errore(e.code(), e.description()));
            chiudi = true;
        } catch (const std::exception& e) {
            attesa.restore();
            ui::critical(errore(0, QString::fromLocal8Bit(e.what())));
            chiudi = true;
        }
        m_cmdConfermaZip->setEnabled(true);
        m_cmdEsci[1]->setEnabled(true);
    }
    if (chiudi)
        reject();
}

void frmBackup::cmdEsci_Click()
{
    reject();
}

// Every close, whether by Esci, Escape or reject(), passes through done(), so the connection is
// reopened before the dialog ends.
void frmBackup::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmBackup::Form_Unload()
{
    // Makes the reopen run once, whichever of done() and the destructor comes first.
    if (m_scaricata)
        return;
    m_scaricata = true;
    db::Connection& connessione = shell::DE::CorsiDB();
    for (;;) {
        try {
            // Closed first so that open starts from no connection, whatever state a failed attempt
            // left behind.
            connessione.close();
            connessione.open(m_percorso, shell::DE::databasePassword(), m_modo);
            // The restored data may lack the current application or hold it in another state (printed
            // or not): it is taken again from the restored data, as at start-up, so that no window
            // writes rows for an application the database no longer has.
            if (m_recuperato)
                shell::LeggiVarINI();
            break;
        } catch (const db::Error& e) {
            // Reported, and the program goes on: its windows report the closed connection in turn.
            if (!shell::erroreImprevistoRiprova(e, Titolo))
                break;
        }
    }
    // The main window is put back in use even when reopening failed and the user stopped retrying.
    if (shell::Main* main = shell::mainWindow())
        main->setInUso(true);
}

} // namespace maintenance
