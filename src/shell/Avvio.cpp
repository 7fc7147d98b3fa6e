/*
 * Drives the program's start. It resolves the program folder, shows the splash, checks
 * ORVANTESKAL.INI and reads it into the shared state, opens the shared database connection, runs
 * the optional install hooks and shows the main window before entering the event loop. The main,
 * start-up and splash windows are held in function-local QPointer statics, so their accessors
 * return nullptr once a window is deleted. ControllaINI must set the configuration file's name
 * before Inizializza reads it. Each failure shows a message and calls endProgram.
 */
#include "shell/Avvio.h"

#include "shell/AvvioWindow.h"
#include "shell/DE.h"
#include "shell/Frm_Impostazioni.h"
#include "shell/Immagini.h"
#include "shell/InstallHooks.h"
#include "shell/LookUps.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/SplashScreen.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "shell/WaitCursor.h"
#include "ui/FirstFrame.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace shell {

namespace {

const QString NomeIni = QStringLiteral("ORVANTESKAL.INI");
const QString TitoloInizializzazione = QStringLiteral("Errore di inizializzazione");
// The number the original reported for an address it could not cut (an invalid argument).
constexpr int ErroreIndirizzo = 5;

// QPointer clears itself when the window is deleted, so mainWindow() returns nullptr after
// unloadMain.
QPointer<Main>& finestraMain()
{
    static QPointer<Main> m;
    return m;
}

QPointer<AvvioWindow>& finestraAvvio()
{
    static QPointer<AvvioWindow> w;
    return w;
}

QPointer<SplashScreen>& splash()
{
    static QPointer<SplashScreen> s;
    return s;
}

// Empty until setCartellaProgramma sets it; cartellaProgramma then falls back to the executable's
// folder.
QString& cartella()
{
    static QString c;
    return c;
}

// Closes and deletes the splash; the QPointer then becomes null, so later calls from the mostrata
// signal, ControllaINI or Avvio_Load do nothing.
void chiudiSplash()
{
    if (splash()) {
        splash()->close();
        delete splash().data();
    }
}

// The message reads "Errore", the number, a line break and the description; for example code 12
// gives "Errore 12" on the first line.
[[noreturn]] void erroreInizializzazione(int number, const QString& description)
{
    ui::critical(QStringLiteral("Errore ") + QString::number(number) + QLatin1Char('\n') + description,
                 TitoloInizializzazione);
    endProgram();
}

// Selecting the section is a side effect: a later Leggi or Scrivi without setSezione uses the
// section last read.
QString leggi(const QString& section, const QString& key)
{
    State& s = state();
    s.gIni.setSezione(section);
    return s.gIni.Leggi(key, QString());
}

} // namespace

QString cartellaProgramma()
{
    if (!cartella().isEmpty())
        return cartella();
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

void setCartellaProgramma(const QString& folder)
{
    // Removes one trailing slash, for example "/tmp/prog/" becomes "/tmp/prog". A lone "/" is
    // kept, because the size must be above 1.
    cartella() = folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder;
}

Main* mainWindow()
{
    return finestraMain();
}

void unloadMain()
{
    delete finestraMain().data();
}

AvvioWindow* avvioWindow()
{
    return finestraAvvio();
}

QString nomeServer(const QString& indirizzo)
{
    const QUrl url(indirizzo.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void AzzeraINI()
{
    State& s = state();
    s.gIni.setSezione(QStringLiteral("BaseDati"));
    s.gIni.Scrivi(QStringLiteral("Database"), QString());
    s.gIni.Scrivi(QStringLiteral("NFileDB"), QString());
    s.gIni.setSezione(QStringLiteral("Installazione"));
    s.gIni.Scrivi(QStringLiteral("Tipo"), QString());
}

void ControllaINI()
{
    State& s = state();
    const QString folder = cartellaProgramma();
    // Without the configuration file nothing can run, so the program ends here.
    if (!ProgramFiles::exists(folder, NomeIni)) {
        ui::critical(QStringLiteral("Impossibile trovare il file ") + NomeIni +
                         QStringLiteral(".\nLa procedura verrà terminata."),
                     TitoloInizializzazione);
        endProgram();
    }
    s.gIni.setNomeFile(ProgramFiles::resolve(folder, NomeIni));
    s.gTipoInstallazione = leggi(QStringLiteral("Installazione"), QStringLiteral("Tipo"));
    // An empty Tipo marks a first run. Any value other than the two known types empties the
    // settings, so the next start asks again, and then ends the program.
    if (!s.gTipoInstallazione.isEmpty() && s.gTipoInstallazione != QLatin1String("StandAlone") &&
        s.gTipoInstallazione != QLatin1String("Multiutenza")) {
        ui::critical(QStringLiteral("E' stata rilevata una situazione anomala in fase di inizializzazione.\n") +
                         QStringLiteral("Le impostazioni di ") + NomeIni + QStringLiteral(" non sono valide.\n") +
                         QStringLiteral("Il programma verrà terminato.\n"
                                        "La procedura cercherà di correggere il problema automaticamente.\n"
                                        "Sarà chiesta nuovamente l'impostazione dell'installazione.\n"
                                        "Eventuali dati salvati non verranno persi.\n"
                                        "Premere 'Ok' quindi riavviare il programma.\n"
                                        "Se il problema persiste, contattare l'assistenza tecnica."),
                     TitoloInizializzazione);
        AzzeraINI();
        endProgram();
    }
    // On a first run the splash is closed first, since it stays above the dialog. The dialog is
    // destroyed by its block before the state it left in gTipoInstallazione, gDatabase and
    // gNFileDB is written back.
    if (s.gTipoInstallazione.isEmpty()) {
        chiudiSplash();
        {
            Frm_Impostazioni dialog;
            ui::openModal(dialog);
        }
        s.gIni.setSezione(QStringLiteral("Installazione"));
        s.gIni.Scrivi(QStringLiteral("Tipo"), s.gTipoInstallazione);
        s.gIni.setSezione(QStringLiteral("BaseDati"));
        s.gIni.Scrivi(QStringLiteral("Database"), s.gDatabase);
        s.gIni.Scrivi(QStringLiteral("NFileDB"), s.gNFileDB);
    }
}

void Inizializza()
{
    State& s = state();
    try {
        // gPathApp always ends with a slash, so file names are appended to it directly.
        s.gPathApp = cartellaProgramma() + QLatin1Char('/');
        s.gNFileDB = leggi(QStringLiteral("BaseDati"), QStringLiteral("NFileDB"));
        // The stored PWD value passes through CodificaXor with ChiaveXor before it reaches
        // gPwdServer.
        s.gPwdServer = CodificaXor(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("PWD")), ChiaveXor());
        const QString configurato = leggi(QStringLiteral("BaseDati"), QStringLiteral("Database"));
        s.gDatabase = configurato;
        // A relative path is joined to the program folder, for example "dati/corsi.db" becomes
        // "<folder>/dati/corsi.db"; an absolute path stays as it is.
        if (!configurato.trimmed().isEmpty() && QDir::isRelativePath(configurato))
            s.gDatabase = QDir::cleanPath(s.gPathApp + configurato);
        // An empty setting, or a path that is not an existing file, stops the start. Yes empties
        // the settings, and either answer ends the program.
        if (configurato.trimmed().isEmpty() || !QFileInfo(s.gDatabase).isFile()) {
            const ui::Button answer = ui::msgBox(
                QStringLiteral("File base dati non presente.") + configurato +
                    QStringLiteral("\nNon è possibile utilizzare il programma.\n\n"
                                   "La base dati è stata rimossa o spostata ") +
                    QStringLiteral("oppure alcune impostazioni del file ") + NomeIni +
                    QStringLiteral(" sono errate.\n\n"
                                   "E' possibile correggere l'errore reimpostando l'installazione del programma, ") +
                    QStringLiteral("eventuali dati salvati non verranno persi.\n"
                                   "Premere 'Sì' per procedere alla correzione automatica, quindi riavviare il "
                                   "programma.\n"
                                   "Se il problema persiste contattare l'assistenza tecnica."),
                ui::Buttons::YesNo, ui::Icon::Critical, QStringLiteral("Imposta base dati"));
            if (answer == ui::Button::Yes)
                AzzeraINI();
            endProgram();
        }

        s.gIni.setSezione(QStringLiteral("Installazione"));
        // Closing first lets a repeated Inizializza reopen the connection with the settings just
        // read.
        DE::CorsiDB().close();
        DE::ApriDB();

        const QString fileHelp = leggi(QStringLiteral("Help"), QStringLiteral("FILEHELP"));
        // A name containing a slash, or an empty name, is appended to gPathApp as it is; a bare
        // file name goes through ProgramFiles::resolve. A missing help file only brings a warning.
        s.gFileHelp = fileHelp.contains(QLatin1Char('/')) || fileHelp.isEmpty()
                          ? s.gPathApp + fileHelp
                          : ProgramFiles::resolve(s.gPathApp, fileHelp);
        if (!QFileInfo(s.gFileHelp).isFile())
            ui::warn(QStringLiteral("File di Aiuto non presente"), QStringLiteral("Imposta Aiuto"));

        // The main window is created and loaded only once; running Inizializza again keeps the
        // existing one.
        if (!finestraMain()) {
            finestraMain() = new Main;
            finestraMain()->Form_Load();
        }

        // An empty server name throws a db::Error, which the catch below turns into the same
        // message-and-end as a database failure.
        s.gNomeServer = nomeServer(leggi(QStringLiteral("CONNESSIONE"), QStringLiteral("NREG")));
        if (s.gNomeServer.isEmpty())
            throw db::Error(ErroreIndirizzo,
                            QStringLiteral("L'indirizzo del servizio ([CONNESSIONE] NREG) non è valido."));
    } catch (const db::Error& e) {
        erroreInizializzazione(e.code(), e.description());
    }
}

Main* Avvio_Load()
{
    // The start-up window is created hidden. Its mostrata signal closes the splash when a loader
    // shows the window.
    finestraAvvio() = new AvvioWindow;
    // The splash stays above every window: the installation's windows would open behind it.
    QObject::connect(finestraAvvio(), &AvvioWindow::mostrata, [] { chiudiSplash(); });
    // Makes relative paths used during the start resolve against the program folder.
    QDir::setCurrent(cartellaProgramma());
    splash() = new SplashScreen;
    ui::fitToScreen(*splash());
    splash()->show();
    // Lets the splash paint before the slower loads that follow.
    QCoreApplication::processEvents();
    Immagini::load();

    // ControllaINI and Inizializza end the program themselves, so the try below covers only the
    // hooks and LeggiVarINI. A hook left unset is skipped.
    ControllaINI();
    Inizializza();
    try {
        if (installHooks().InstallaAggiornaTabelle)
            installHooks().InstallaAggiornaTabelle();
        if (installHooks().InstallaBaseDati)
            installHooks().InstallaBaseDati();
        LeggiVarINI();
    } catch (const db::Error& e) {
        ui::critical(QStringLiteral("Errore ") + QString::number(e.code()) + QLatin1Char('\n') + e.description());
        endProgram();
    }

    // The frame window's activation: the splash goes, the main window comes.
    chiudiSplash();
    QCoreApplication::processEvents();
    {
        WaitCursor wait;
    }
    ui::fitToScreen(*finestraMain());
    finestraMain()->show();
    // The start-up window is deleted once the main window is shown, so avvioWindow() returns
    // nullptr from here on.
    delete finestraAvvio().data();
    return finestraMain();
}

int Avvio()
{
    // The program ends through the main window's closing, never because a start-up dialog closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Main* main = Avvio_Load();
    // Only the start-up benchmark sets it: the program ends once the main window is on the screen.
    if (qEnvironmentVariableIsSet("ORV_MISURA_AVVIO"))
        ui::quitAfterFirstFrame(*main);
    else
        QTimer::singleShot(0, main, [main] { main->attiva(); });
    const int code = QApplication::exec();
    // The shared connection is closed only after the event loop returns.
    DE::CorsiDB().close();
    return code;
}

} // namespace shell
