/*
 * Runs the options dialog. The constructor lays out the widgets, wires every edit to two flags and
 * then calls caricaValori, which fills the widgets from the configuration file and the user
 * settings and clears both flags. Edits set m_modificato, and edits to installation type or
 * database path also set m_installazioneCambiata. Salva, and Annulla when the user agrees to save,
 * lead to SalvaOpzioni. It checks the e-mail and own-server entries before any write. It then
 * stores e-mail, server and display options as user settings, and the installation entries in the
 * configuration file through m_ini, ending the program when the installation changed.
 */
#include "shell/frmOpzioni.h"

#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/EmailRules.h"
#include "shell/Program.h"
#include "shell/ProgramFiles.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "shell/WindowLook.h"
#include "ui/FileDialogs.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Title shared by the messages SalvaOpzioni shows when it refuses an entry or announces the
// restart.
const QString TitoloSalvataggio = QStringLiteral("Salvataggio dati");

// Sets the Qt object name and hands the same widget back, so each widget can be created, named and
// stored in one expression.
template <typename T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Reads a user setting as an on/off flag: blanks are trimmed and any text that is not a whole
// number counts as 0. Example: "1" or " 2 " is on, while "", "0" or "si" is off.
bool settingOn(const QString& key, const QString& defaultValue)
{
    return GetSetting(key, defaultValue).trimmed().toInt() != 0;
}

} // namespace

// Fixed host offered as the recommended server. caricaValori compares the stored ServerMail with
// it exactly, so a stored value that differs only in case selects the own-server option instead.
QString frmOpzioni::serverPosta()
{
    return QStringLiteral("posta.zal-valdoria.example");
}

// Second fixed host, matched on load and written on save in the same way as serverPosta.
QString frmOpzioni::serverPostaInterno()
{
    return QStringLiteral("posta-int.zal-valdoria.example");
}

frmOpzioni::frmOpzioni(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni"));
    applicaSfondo(this);
    tastoAiuto(this, HelpTopic);
    auto* layout = new QVBoxLayout(this);

    auto* fInstallazione =
        named(new QGroupBox(QStringLiteral("Installazione"), this), QStringLiteral("fInstallazione"));
    auto* gridInst = new QGridLayout(fInstallazione);
    m_optLocale = named(new QRadioButton(QStringLiteral("Locale"), fInstallazione), QStringLiteral("optLocale"));
    m_optMultiutenza =
        named(new QRadioButton(QStringLiteral("Multiutenza"), fInstallazione), QStringLiteral("optMultiutenza"));
    gridInst->addWidget(m_optLocale, 0, 0);
    gridInst->addWidget(m_optMultiutenza, 0, 1);
    gridInst->addWidget(
        named(new QLabel(QStringLiteral("Percorso database"), fInstallazione), QStringLiteral("Label1")), 1, 0);
    m_txtDatabase = named(new QLineEdit(fInstallazione), QStringLiteral("txtDatabase"));
    gridInst->addWidget(m_txtDatabase, 1, 1);
    auto* sfoglia = named(new QPushButton(QStringLiteral("..."), fInstallazione), QStringLiteral("cmdSfoglia"));
    sfoglia->setToolTip(QStringLiteral("Scegli il database"));
    // With autoDefault off here and on both bottom buttons, none of them becomes the dialog's
    // default button, so Enter in a text field neither opens the chooser nor saves or cancels.
    sfoglia->setAutoDefault(false);
    gridInst->addWidget(sfoglia, 1, 2);
    gridInst->addWidget(named(new QLabel(QStringLiteral("E-mail"), fInstallazione), QStringLiteral("Label2")), 2, 0);
    m_txtEMail = named(new QLineEdit(fInstallazione), QStringLiteral("txtEMail"));
    gridInst->addWidget(m_txtEMail, 2, 1, 1, 2);
    layout->addWidget(fInstallazione);

    auto* fRete = named(new QGroupBox(QStringLiteral("Rete"), this), QStringLiteral("fRete"));
    auto* gridRete = new QGridLayout(fRete);
    auto* label3 =
        named(new QLabel(QStringLiteral("Server di posta elettronica per le comunicazioni con l'assistenza"), fRete),
              QStringLiteral("Label3"));
    label3->setWordWrap(true);
    gridRete->addWidget(label3, 0, 0, 1, 2);
    m_optServZAL =
        named(new QRadioButton(serverPosta() + QStringLiteral(" (consigliato)"), fRete), QStringLiteral("optServZAL"));
    m_optServZALINT = named(new QRadioButton(serverPostaInterno(), fRete), QStringLiteral("optServZALINT"));
    m_optMioServ = named(new QRadioButton(QStringLiteral("Il proprio server"), fRete), QStringLiteral("optMioServ"));
    m_txtMioServ = named(new QLineEdit(fRete), QStringLiteral("txtMioServ"));
    // Disabled until the own-server option is turned on; the toggled handlers below keep it in
    // step with the choice.
    m_txtMioServ->setEnabled(false);
    gridRete->addWidget(m_optServZAL, 1, 0, 1, 2);
    gridRete->addWidget(m_optServZALINT, 2, 0, 1, 2);
    gridRete->addWidget(m_optMioServ, 3, 0);
    gridRete->addWidget(m_txtMioServ, 3, 1);
    m_lblUltimoAgg = named(new QLabel(fRete), QStringLiteral("lblUltimoAgg"));
    gridRete->addWidget(m_lblUltimoAgg, 4, 0, 1, 2);
    layout->addWidget(fRete);
    // The three servers are one choice, and none may be chosen yet.
    auto* servers = new QButtonGroup(this);
    servers->addButton(m_optServZAL);
    servers->addButton(m_optServZALINT);
    servers->addButton(m_optMioServ);

    auto* frame1 = named(new QGroupBox(QStringLiteral("Visualizzazione testo al passaggio del mouse"), this),
                         QStringLiteral("Frame1"));
    auto* rowOptions = new QHBoxLayout(frame1);
    m_ckSottolinea = named(new QCheckBox(QStringLiteral("Sottolinea"), frame1), QStringLiteral("ckSottolinea"));
    m_ckAumenta = named(new QCheckBox(QStringLiteral("Aumenta dimensione"), frame1), QStringLiteral("ckAumenta"));
    m_ckCambia = named(new QCheckBox(QStringLiteral("Cambia colore"), frame1), QStringLiteral("ckCambia"));
    rowOptions->addWidget(m_ckSottolinea);
    rowOptions->addWidget(m_ckAumenta);
    rowOptions->addWidget(m_ckCambia);
    layout->addWidget(frame1);

    auto* buttons = new QHBoxLayout;
    auto* salva = named(new QPushButton(QStringLiteral("Salva"), this), QStringLiteral("cmdSalva"));
    auto* annulla = named(new QPushButton(QStringLiteral("Annulla"), this), QStringLiteral("cmdAnnulla"));
    salva->setAutoDefault(false);
    annulla->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(salva);
    buttons->addWidget(annulla);
    layout->addLayout(buttons);

    ui::attachFilters({{m_txtDatabase, ui::Filter::Cancelletto}, {m_txtEMail, ui::Filter::Cancelletto}});

    // Changes to e-mail, own server or display options only mark the dialog modified. Installation
    // type and database path also mark an installation change, which makes SalvaOpzioni rewrite
    // the configuration file and end the program.
    auto modified = [this] { m_modificato = true; };
    auto installation = [this] {
        m_modificato = true;
        m_installazioneCambiata = true;
    };
    connect(m_ckSottolinea, &QCheckBox::clicked, this, modified);
    connect(m_ckAumenta, &QCheckBox::clicked, this, modified);
    connect(m_ckCambia, &QCheckBox::clicked, this, modified);
    connect(m_txtEMail, &QLineEdit::textChanged, this, modified);
    connect(m_txtMioServ, &QLineEdit::textChanged, this, modified);
    connect(m_optLocale, &QRadioButton::clicked, this, installation);
    connect(m_optMultiutenza, &QRadioButton::clicked, this, installation);
    connect(m_txtDatabase, &QLineEdit::textChanged, this, installation);
    // toggled fires both for the button turned on and for the one turned off in the group. Only
    // the turning-on side acts, so each switch marks the dialog modified once and sets the field's
    // enabled state.
    connect(m_optMioServ, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_txtMioServ->setEnabled(true);
            m_modificato = true;
        }
    });
    // Choosing either fixed server greys out the own-server field but keeps its text; SalvaOpzioni
    // then saves the fixed name and ignores the field.
    connect(m_optServZAL, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_txtMioServ->setEnabled(false);
            m_modificato = true;
        }
    });
    connect(m_optServZALINT, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_txtMioServ->setEnabled(false);
            m_modificato = true;
        }
    });
    connect(sfoglia, &QPushButton::clicked, this, [this] { cmdSfoglia_Click(); });
    connect(salva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(annulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });

    // Loading runs after the connections, so the handlers fire for the loaded values; caricaValori
    // therefore resets both flags at its end.
    caricaValori();
    resize(520, 420);
}

void frmOpzioni::caricaValori()
{
    // The configuration file name is resolved against the program folder when the dialog is built,
    // and m_ini keeps it for the writes in SalvaOpzioni.
    m_ini.setNomeFile(ProgramFiles::resolve(cartellaProgramma(), QStringLiteral("ORVANTESKAL.INI")));
    m_ini.setSezione(QStringLiteral("Installazione"));
    // Any value other than exactly "Multiutenza", a missing key included, selects Locale. On save,
    // Locale is written as "StandAlone".
    if (m_ini.Leggi(QStringLiteral("Tipo"), QString()) == QLatin1String("Multiutenza"))
        m_optMultiutenza->setChecked(true);
    else
        m_optLocale->setChecked(true);
    m_ini.setSezione(QStringLiteral("BaseDati"));
    m_txtDatabase->setText(m_ini.Leggi(QStringLiteral("Database"), QString()));
    // A missing e-mail setting puts a placeholder text in the field as its value, and SalvaOpzioni
    // passes it to the e-mail check like any typed address.
    m_txtEMail->setText(GetSetting(QStringLiteral("E-Mail"), QStringLiteral("Indirizzo e-mail...")));
    const QString server = GetSetting(QStringLiteral("ServerMail"), QString());
    // An empty setting leaves all three servers unchecked. A value equal to neither fixed host is
    // taken as the user's own server and shown in its field.
    if (server.isEmpty()) {
        // no server chosen
    } else if (server == serverPosta()) {
        m_optServZAL->setChecked(true);
    } else if (server == serverPostaInterno()) {
        m_optServZALINT->setChecked(true);
    } else {
        m_optMioServ->setChecked(true);
        m_txtMioServ->setText(server);
    }
    // Shows the stored last update date, or an empty date mask when none was ever stored.
    m_lblUltimoAgg->setText(QStringLiteral("Data ultimo aggiornamento:") + QStringLiteral("  ") +
                            GetSetting(QStringLiteral("LastUpdate"), QStringLiteral("__/__/____")));
    // Defaults when a setting is missing: underline and enlarge off, colour change on.
    m_ckSottolinea->setChecked(settingOn(QStringLiteral("OptSottolinea"), QStringLiteral("0")));
    m_ckAumenta->setChecked(settingOn(QStringLiteral("OptAumenta"), QStringLiteral("0")));
    m_ckCambia->setChecked(settingOn(QStringLiteral("OptCambia"), QStringLiteral("1")));
    // Setting the loaded texts fired textChanged and set the flags, so they are cleared here and
    // the dialog opens unmodified.
    m_modificato = false;
    m_installazioneCambiata = false;
}

void frmOpzioni::cmdSfoglia_Click()
{
    // Opens in the program folder, showing .db files. Cancelling returns an empty name and keeps
    // the current path. A new path marks an installation change through textChanged.
    const QString chosen = ui::getOpenFileName(this, QStringLiteral("Database"), cartellaProgramma(),
                                               QStringLiteral("Database SQLite (*.db)"));
    if (!chosen.isEmpty())
        m_txtDatabase->setText(chosen);
}

void frmOpzioni::cmdSalva_Click()
{
    SalvaOpzioni();
}

void frmOpzioni::cmdAnnulla_Click()
{
    // With nothing modified the dialog just closes. Otherwise Yes saves, and the dialog closes
    // only if every entry passes; No discards the changes and closes.
    if (!m_modificato) {
        reject();
        return;
    }
    if (ui::msgBox(QStringLiteral("Salvare le modifiche effettuate?"), ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Salvataggio")) == ui::Button::Yes)
        SalvaOpzioni();
    else
        reject();
}

bool frmOpzioni::SalvaOpzioni()
{
    // Every entry is checked before anything is written, so a refused entry leaves the
    // configuration file and the settings as they were.
    VerificaEmailCampo(m_txtEMail);
    // The verdict of the field check is read from state().gEmailValida right after it. When it
    // fails, the dialog stays open and nothing has been written.
    if (!state().gEmailValida)
        return false;
    // The own-server option needs a host name, so an empty field refuses the save.
    if (m_optMioServ->isChecked() && m_txtMioServ->text().isEmpty()) {
        ui::critical(QStringLiteral("Indicare l'indirizzo del proprio server di posta."), TitoloSalvataggio);
        return false;
    }

    SaveSetting(QStringLiteral("E-Mail"), m_txtEMail->text());
    // With no server chosen, ServerMail is not written and keeps its stored value.
    if (m_optServZAL->isChecked())
        SaveSetting(QStringLiteral("ServerMail"), serverPosta());
    else if (m_optServZALINT->isChecked())
        SaveSetting(QStringLiteral("ServerMail"), serverPostaInterno());
    else if (m_optMioServ->isChecked())
        SaveSetting(QStringLiteral("ServerMail"), m_txtMioServ->text());

    // Only an installation change touches the configuration file, and both keys are written
    // together even when only one of them changed.
    if (m_installazioneCambiata) {
        m_ini.setSezione(QStringLiteral("Installazione"));
        m_ini.Scrivi(QStringLiteral("Tipo"),
                     m_optMultiutenza->isChecked() ? QStringLiteral("Multiutenza") : QStringLiteral("StandAlone"));
        m_ini.setSezione(QStringLiteral("BaseDati"));
        m_ini.Scrivi(QStringLiteral("Database"), m_txtDatabase->text());
        ui::inform(QStringLiteral("Sono state modificate delle impostazioni di installazione.\n"
                                  "E' necessario riavviare l'applicativo."),
                   TitoloSalvataggio);
        // The course database is closed before the program is ended.
        DE::CorsiDB().close();
        endProgram();
    }

    // Stored as "1" or "0", the form settingOn reads back.
    const auto asText = [](const QCheckBox* box) {
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    SaveSetting(QStringLiteral("OptSottolinea"), asText(m_ckSottolinea));
    SaveSetting(QStringLiteral("OptAumenta"), asText(m_ckAumenta));
    SaveSetting(QStringLiteral("OptCambia"), asText(m_ckCambia));
    // The shared state takes the new display options at once, so they apply without a restart.
    State& s = state();
    s.gOptSottolinea = m_ckSottolinea->isChecked() ? 1 : 0;
    s.gOptAumenta = m_ckAumenta->isChecked() ? 1 : 0;
    s.gOptCambia = m_ckCambia->isChecked();
    m_modificato = false;
    m_installazioneCambiata = false;
    accept();
    return true;
}

} // namespace shell
