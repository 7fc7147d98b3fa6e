/*
 * Provides the support request window, which embeds a web engine to show the service's support
 * form. The constructor builds only the banner and an empty area. `Command2_Click` asks
 * `RichiestaAssistenza::prepara` for the form's address, and `ApriModuloAssistenza` creates the
 * engine on first use through `creaBrowser` and loads it. The custom page routes file choosing and
 * script messages to the program's dialogs. Certificate errors are decided again against the
 * service client's own chain check.
 */
#include "transmission/browser/Browser.h"

#include "net/ServiceClient.h"
#include "shell/Immagini.h"
#include "shell/State.h"
#include "shell/WindowLook.h"
#include "transmission/RichiestaAssistenza.h"
#include "ui/FileDialogs.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSslError>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using net::ServiceClient;

namespace transmission {

namespace {

// This is the title of every message box the window and its page show.
const QString Titolo = u"Richiesta Assistenza"_s;

// The page of the support form: the file to attach is chosen, and the page's own messages are shown,
// through the program's choosers and message boxes.
class PaginaAssistenza : public QWebEnginePage {
public:
    PaginaAssistenza(QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent)
    {
    }

protected:
    // The engine's selection mode and accepted types are ignored: one file is always offered. An
    // empty name from a cancelled chooser becomes an empty list, which tells the engine that
    // nothing was chosen.
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override
    {
        // The chooser opens on the support archive, the file the form asks for.
        const QString file =
            ui::getOpenFileName(QWebEngineView::forPage(this), u"Scegli file da caricare"_s,
                                shell::state().gNomeZipAssistenza, u"Archivi ZIP (*.zip);;Tutti i file (*)"_s);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    void javaScriptAlert(const QUrl&, const QString& msg) override
    {
        ui::msgBox(msg, ui::Buttons::Ok, ui::Icon::Exclamation, Titolo);
    }
    bool javaScriptConfirm(const QUrl&, const QString& msg) override
    {
        // A confirm answers true only for OK; Cancel, or closing the box, gives false.
        return ui::msgBox(msg, ui::Buttons::OkCancel, ui::Icon::Question, Titolo) == ui::Button::Ok;
    }
};

// The engine carries no Italian texts of its own: the entries its menus show get them here.
void testiItaliani(QWebEnginePage& page)
{
    const std::pair<QWebEnginePage::WebAction, const char*> testi[] = {
        {QWebEnginePage::Back, "Indietro"},
        {QWebEnginePage::Forward, "Avanti"},
        {QWebEnginePage::Stop, "Interrompi"},
        {QWebEnginePage::Reload, "Ricarica"},
        {QWebEnginePage::Cut, "Taglia"},
        {QWebEnginePage::Copy, "Copia"},
        {QWebEnginePage::Paste, "Incolla"},
        {QWebEnginePage::Undo, "Annulla"},
        {QWebEnginePage::Redo, "Ripeti"},
        {QWebEnginePage::SelectAll, "Seleziona tutto"},
        {QWebEnginePage::PasteAndMatchStyle, "Incolla come testo normale"},
        {QWebEnginePage::OpenLinkInThisWindow, "Apri il collegamento"},
        {QWebEnginePage::CopyLinkToClipboard, "Copia indirizzo del collegamento"},
        {QWebEnginePage::CopyImageToClipboard, "Copia immagine"},
        {QWebEnginePage::CopyImageUrlToClipboard, "Copia indirizzo immagine"},
        {QWebEnginePage::CopyMediaUrlToClipboard, "Copia indirizzo del contenuto multimediale"},
        {QWebEnginePage::ToggleMediaControls, "Mostra i controlli"},
        {QWebEnginePage::ToggleMediaLoop, "Riproduzione continua"},
        {QWebEnginePage::ToggleMediaPlayPause, "Riproduci/Pausa"},
        {QWebEnginePage::ToggleMediaMute, "Disattiva/Attiva audio"},
        {QWebEnginePage::ExitFullScreen, "Esci da schermo intero"},
        {QWebEnginePage::Unselect, "Deseleziona"},
    };
    // Each action is looked up on this page, so the texts apply to the menu built from this page's
    // actions.
    for (const auto& [azione, testo] : testi)
        page.action(azione)->setText(QString::fromUtf8(testo));
}

// The web engine refuses to start as root with its sandbox on, and ends the whole program when asked to.
bool sandboxImpedisceAvvio()
{
    // An effective user other than root, or the engine's sandbox switch set in the environment,
    // leaves nothing to block.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // As root, only a "--no-sandbox" flag, in the engine's flags variable or on the program's
    // command line, lets the engine start.
    return !flags.contains(u"--no-sandbox"_s) && !QCoreApplication::arguments().contains(u"--no-sandbox"_s);
}

} // namespace

Browser::Browser(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"Browser"_s);
    setWindowTitle(Titolo);
    shell::tastoAiuto(this, HelpTopic);

    auto* shape1 = new QFrame(this);
    shape1->setObjectName(u"Shape1"_s);
    shape1->setFrameShape(QFrame::Box);
    // The banner has a fixed height; the browser area below takes all the extra space.
    shape1->setFixedHeight(158);
    shape1->setAutoFillBackground(true);
    QPalette ground = shape1->palette();
    // The banner's background is a picture painted through its palette, which is why it fills its
    // own background.
    ground.setBrush(QPalette::Window, QBrush(shell::Immagini::picture(u"imgSfondoForm"_s)));
    shape1->setPalette(ground);

    auto* image1 = new QLabel(shape1);
    image1->setObjectName(u"Image1"_s);
    image1->setPixmap(shell::Immagini::picture(u"logoZAL"_s));
    m_label1 = new QLabel(shape1);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setWordWrap(true);
    QFont grassetto = m_label1->font();
    grassetto.setBold(true);
    m_label1->setFont(grassetto);
    m_command2 = new QPushButton(u"Accedi"_s, shape1);
    m_command2->setObjectName(u"Command2"_s);
    m_command1 = new QPushButton(u"Esci"_s, shape1);
    m_command1->setObjectName(u"Command1"_s);
    for (QPushButton* button : {m_command2, m_command1})
        button->setMinimumWidth(110);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_command2);
    pulsanti->addWidget(m_command1);
    pulsanti->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addStretch();
    destra->addWidget(m_label1);
    destra->addLayout(pulsanti);
    destra->addStretch();
    // The logo sits on the left; the text and buttons take the rest of the banner's width.
    auto* banda = new QHBoxLayout(shape1);
    banda->addWidget(image1);
    banda->addSpacing(24);
    banda->addLayout(destra, 1);

    // Where the browser goes: an empty page until the form is opened.
    auto* spazio = new QWidget(this);
    spazio->setObjectName(u"spazioBrowser"_s);
    spazio->setAutoFillBackground(true);
    spazio->setBackgroundRole(QPalette::Base);
    // This layout stays empty until `creaBrowser` adds the view to it.
    m_spazioBrowser = new QVBoxLayout(spazio);
    m_spazioBrowser->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(shape1);
    layout->addWidget(spazio, 1);
    setMinimumSize(640, 420);
    resize(1024, 680);

    connect(m_command2, &QPushButton::clicked, this, &Browser::Command2_Click);
    connect(m_command1, &QPushButton::clicked, this, &Browser::Command1_Click);

    // Both texts are built once, when the window opens, and are passed to `prepara` on each
    // "Accedi". The browser text is made from the engine's and Chromium's version strings.
    m_sistema = RichiestaAssistenza::testoSistema();
    m_browser = RichiestaAssistenza::VersioneIE(QString::fromLatin1(qWebEngineVersion()),
                                                QString::fromLatin1(qWebEngineChromiumVersion()));
    m_label1->setText(u"Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"_s);
}

// Profile and view are both children of the dialog, and the profile was created first. Left to Qt,
// the children would be deleted in that order, and the profile would go before the page that uses
// it.
Browser::~Browser()
{
    // The page must go before the profile it was made with.
    delete m_view;
}

void Browser::Command1_Click()
{
    close();
}

void Browser::Command2_Click()
{
    // Each progress text is painted at once, because `prepara` keeps control until it returns and
    // the label would otherwise not update in between.
    const auto stato = [this](const QString& text) {
        m_label1->setText(text);
        m_label1->repaint();
    };
    const RichiestaAssistenza::Esito esito = RichiestaAssistenza::prepara(m_sistema, m_browser, stato);
    // When `prepara` asks to close, the window closes whatever else it returned.
    if (esito.chiudere) {
        close();
        return;
    }
    // An empty address leaves the window open, with the label showing the last progress text.
    if (esito.url.isEmpty())
        return;
    ApriModuloAssistenza(esito.url);
}

bool Browser::creaBrowser()
{
    // The engine objects are made once; later openings reuse the same view and profile.
    if (m_view)
        return true;
    // The root check comes before any engine object is made, because making one under those
    // conditions would end the program.
    if (sandboxImpedisceAvvio()) {
        ui::msgBox(u"Il browser integrato non può essere avviato dall'utente root con la protezione (sandbox) del "
                   u"motore web attiva.\r\nAvviare il programma con un utente normale."_s,
                   ui::Buttons::Ok, ui::Icon::Critical, Titolo);
        return false;
    }
    // A profile of this window alone, kept in memory: the form's cookies and cache stay off the disk.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpAcceptLanguage(u"it-IT,it"_s);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(u"WebBrowser1"_s);
    // The page uses this window's profile and is owned by the view, so it is deleted with the
    // view.
    auto* page = new PaginaAssistenza(m_profile, m_view);
    connect(page, &QWebEnginePage::certificateError, this, &Browser::erroreCertificato);
    m_view->setPage(page);
    // The texts are set after the page is installed, on the actions of that very page.
    testiItaliani(*page);
    // The view's own menu is replaced by `menuContestuale`, which trims the standard one.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &Browser::menuContestuale);
    m_spazioBrowser->addWidget(m_view);
    return true;
}

void Browser::ApriModuloAssistenza(const QUrl& url)
{
    if (!creaBrowser())
        return;
    // Loading is asynchronous, so the label changes as soon as the load starts, not when the page
    // arrives. Each call reloads the given address.
    m_view->load(url);
    m_label1->setText(u"Collegamento effettuato"_s);
}

void Browser::menuContestuale(const QPoint& pos)
{
    QMenu* menu = m_view->createStandardContextMenu();
    // Nothing of the form is saved or opened elsewhere: the entries that would do it go.
    for (const QWebEnginePage::WebAction azione :
         {QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement,
          QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
          QWebEnginePage::OpenLinkInNewBackgroundTab, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk})
        menu->removeAction(m_view->pageAction(azione));
    // The menu deletes itself once it is dismissed. An empty menu is deleted here, because it
    // would never be shown and so never closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    // The menu is opened without blocking, at the click point converted from view to screen
    // coordinates.
    menu->popup(m_view->mapToGlobal(pos));
}

void Browser::erroreCertificato(const QWebEngineCertificateError& error)
{
    // The service client's rules hold here too: the system's authorities plus the configured CA file.
    // The engine trusts its own set, so a chain it does not know is checked against ours; nothing else
    // is ever let through.
    QWebEngineCertificateError decisione = error;
    const QList<QSslError> errors = ServiceClient::verifyCertificateChain(error.certificateChain(), error.url().host());
    // Only an unknown authority can be accepted, and only when our own check of the same chain for
    // this host finds no error and the engine allows an override. Expired or mismatched
    // certificates are always rejected.
    if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && errors.isEmpty() &&
        error.isOverridable()) {
        decisione.acceptCertificate();
        return;
    }
    decisione.rejectCertificate();
    shell::State& s = shell::state();
    // The shared state is set to the rejected page's server and service, so the error report names
    // them.
    s.gURLServizio = ServiceClient::nomeServer(error.url());
    s.gServizio = ServiceClient::servizio(error.url());
    ServiceClient::Reply reply;
    // The code comes from our own check's errors, while the text is the engine's description of
    // its error.
    reply.errorCode = ServiceClient::certificateErrorCode(errors);
    reply.errorText = error.description();
    // Shown once the engine has its answer, not inside its call.
    QTimer::singleShot(0, this, [reply] { ServiceClient::showTransferError(reply); });
}

} // namespace transmission
