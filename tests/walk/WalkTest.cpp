#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"
#include "StandIn.h"

#include "app/Windows.h"
#include "shell/Avvio.h"
#include "shell/DE.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "ui/FileDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Texts in the failures' output as they read.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The named control of a window, which the test fails without.
template <typename T> T* controllo(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << window.objectName().toStdString() << " has no " << name;
    return found;
}

// The top-level window of the name the program gave it.
QWidget* finestra(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// A click with the mouse on a button the user can see and use.
void clic(QWidget& window, const char* name)
{
    auto* button = controllo<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << name << " is not on the screen";
    ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
    // An option or a check box takes the click on its box and caption, not on the width it is given.
    const bool opzione = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    const QPoint punto = opzione ? QPoint(qMin(8, button->width() / 2), button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, punto);
}

// Types into a box as the user does: into the box, its text selected, then the keys.
void digita(QWidget& window, const char* name, const QString& text)
{
    auto* box = controllo<QLineEdit>(window, name);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A click on the row of a grid whose cell in the column reads the text.
void clicRiga(QWidget& window, const char* grid, int column, const QString& text)
{
    auto* view = controllo<QTableView>(window, grid);
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        if (index.data().toString().trimmed() != text)
            continue;
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        ASSERT_EQ(view->currentIndex().row(), row);
        return;
    }
    FAIL() << grid << " has no row " << text.toStdString();
}

// Picks the item of a list box that starts with the text, through its pop-up list.
void scegli(QWidget& window, const char* name, const QString& text)
{
    auto* combo = controllo<QComboBox>(window, name);
    ASSERT_NE(combo, nullptr);
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemText(i).startsWith(text))
            found = i;
    ASSERT_GE(found, 0) << name << " offers no " << text.toStdString();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex index = list->model()->index(found, combo->modelColumn(), list->rootIndex());
    list->scrollTo(index);
    QCoreApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(combo->currentIndex(), found) << name;
}

// Picks the item at the index of a list box through its pop-up list.
void scegliVoce(QWidget& window, const char* name, int index)
{
    auto* combo = controllo<QComboBox>(window, name);
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(index, combo->count()) << name;
    scegli(window, name, combo->itemText(index));
}

// Lets the events run until the window has closed itself.
void attendiChiusura(QWidget& window, int ms = 30000)
{
    QDeadlineTimer limite(ms);
    while (window.isVisible() && !limite.hasExpired())
        QTest::qWait(10);
    EXPECT_FALSE(window.isVisible()) << window.objectName().toStdString() << " did not close";
}

// Shows a modal window the test drives and lets it finish what it does once shown.
void mostra(QDialog& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

// A program folder laid out as the run script lays it out: the database the build makes, the help
// file, the print templates and pictures, the configuration file pointing at the stand-in service,
// and the sample reference tables with their installation flag.
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_standin.start());
        m_standin.setDataFolder(s(ORV_SOURCE_DIR "/resources/sample"));
        m_standin.setUploadFolder(m_folder.filePath(s("uploads")));
        m_standin.setNextNumber(5301);

        QFile ini(s(ORV_SOURCE_DIR "/resources/ORVANTESKAL.INI"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(ini.readAll());
        for (const QString& line : m_standin.iniConnessione().split(s("\r\n"), Qt::SkipEmptyParts)) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            text.replace(QRegularExpression(s("(?m)^") + key + s("=[^\r\n]*")), line);
        }
        m_folder.writeFile(s("ORVANTESKAL.INI"), text.toLatin1());

        copia(s("resources/ORVANTESKAL.html"));
        copia(s("resources/modelli"));
        copia(s("resources/province"));
        m_folder.createShippedDatabase();
        shell::DE::CorsiDB().close();
        copia(s("resources/sample/tabelle"), {s("*.txt"), s("installa.tab")});

        shell::resetState();
        shell::setCartellaProgramma(m_folder.path());
        app::registerAllWindows();
    }
    void TearDown() override
    {
        shell::unloadMain();
        ui::setFileDialogHook({});
        shell::setCartellaProgramma({});
        QDir::setCurrent(QDir::tempPath());
    }

    void copia(const QString& from, const QStringList& filters = {})
    {
        const QFileInfo source(s(ORV_SOURCE_DIR "/") + from);
        if (source.isFile()) {
            ASSERT_TRUE(QFile::copy(source.filePath(), m_folder.filePath(source.fileName())));
            return;
        }
        const QDir dir(source.filePath());
        for (const QString& name : dir.entryList(filters, QDir::Files))
            ASSERT_TRUE(QFile::copy(dir.filePath(name), m_folder.filePath(name))) << name.toStdString();
    }

    qlonglong conta(const QString& sql) { return shell::DE::CorsiDB().scalar(sql).toLongLong(); }
    QString testo(const QString& sql) { return shell::DE::CorsiDB().scalar(sql).toString(); }
    // Every row of the application's tables, to tell whether anything was written.
    QString istantanea()
    {
        QString all;
        for (const char* table :
             {"Domande", "SchedePromotoriSostenitori", "SchedePFA", "SchedePFA_Comuni", "SchedePFA_SediAccreditate",
              "CorsiOperAtt", "CorsiProp", "CorsiIter", "CorsiStrum"}) {
            const db::Rows rows = shell::DE::CorsiDB().query(s("SELECT * FROM ") + s(table));
            for (const QVariantList& row : rows.rows)
                for (const QVariant& value : row)
                    all += value.toString() + QLatin1Char('|');
        }
        return all;
    }

    // First start: installation dialogs, reference tables, operator download from the stand-in.
    shell::Main* primoAvvio();
    // The main window's first activation: the empty list, where the application is created.
    void nuovaDomanda(shell::Main& main);
    // Section 1.2 and the legal seat.
    void sezione12(shell::Main& main);
    // "Aggiorna base dati" up to the choice of the update.
    void aggiornaBaseDati(shell::Main& main, const char* scelta);
    // Section 1.1: two promoting entities from the register of companies.
    void sezione11(shell::Main& main);
    // Section 2: a territorial plan with two communes and a seat, and the association with A 130.
    void sezione2(shell::Main& main);
    // Section 3: a course of the plan with an itinerary row and a tool row.
    void sezione3(shell::Main& main);
    // The summary with the attachments checklist.
    void riepilogo(shell::Main& main);
    // The print road from the seat choice (window caption given) to the PDF.
    void stampa(const char* modo);
    // "Stampa Definitivo Invio Domanda": final print, copy of the transmission file, upload.
    void invioDomanda(shell::Main& main);
    // Every section of the printed application opens read-only.
    void solaLettura(shell::Main& main);

    // Drives the named window whenever it opens; the handler's clicks must close it.
    void su(const char* name, std::function<void(QDialog&)> handler)
    {
        m_windows.on(s(name), [handler](QDialog& d) {
            handler(d);
            EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString() << " stayed open";
        });
    }

    standin::StandIn m_standin;
    test::ProgramFolder m_folder{QString()};
    test::ScriptedMessages m_messages;
    test::ModalDriver m_windows;
    QStringList m_risposte; // what the user types at the next one-line prompts
    QStringList m_apertiInSolaLettura;
};

shell::Main* WalkTest::primoAvvio()
{
    ui::setFileDialogHook([this](const ui::FileDialogRequest& request) {
        EXPECT_EQ(request.kind, ui::FileDialogKind::Open);
        return m_folder.databasePath();
    });
    su("frmServerClient", [](QDialog& d) {
        mostra(d);
        clic(d, "optServer");
        clic(d, "cmdOk");
    });
    su("Frm_Impostazioni", [](QDialog& d) {
        mostra(d);
        clic(d, "opt_Locale");
        clic(d, "cmdSfoglia");
        clic(d, "Cmd_Ok");
    });
    su("frmInstOper", [](QDialog& d) {
        mostra(d);
        digita(d, "TxtGrup", s("a"));
        digita(d, "TxtOper", s("118"));
        clic(d, "CmdIns");
        clic(d, "cmdConferma");
    });
    su("frmConferma", [](QDialog& d) {
        mostra(d);
        digita(d, "txtEMail", s("segreteria@donderi.example"));
        clic(d, "cmdConferma");
    });
    m_windows.dismiss(s("frmAiuto"));

    shell::Main* main = shell::Avvio_Load();
    return main;
}

void WalkTest::nuovaDomanda(shell::Main& main)
{
    su("Seldoma", [this](QDialog& d) {
        mostra(d);
        auto* operatori = controllo<QComboBox>(d, "cmbOpe");
        ASSERT_EQ(operatori->count(), 1);
        EXPECT_TRUE(operatori->currentText().startsWith(s("A  118  "))) << operatori->currentText().toStdString();
        EXPECT_EQ(controllo<QComboBox>(d, "cmbProv")->currentText(), s("001 - MR - MORLAN"));
        m_messages.answer(); // "Domanda inserita correttamente e selezionata."
        clic(d, "cmdInserisci");
        EXPECT_EQ(m_messages.last().text, s("Domanda inserita correttamente e selezionata."));
        clic(d, "cmdConfer");
    });
    su("FrmnReg", [](QDialog& d) {
        mostra(d);
        clic(d, "CmdnReg");
    });
    // The address given at the installation comes back: confirmed as it is.
    su("frmMailAggInst", [](QDialog& d) {
        mostra(d);
        EXPECT_EQ(controllo<QLineEdit>(d, "txtEMail")->text(), s("segreteria@donderi.example"));
        clic(d, "imgConferma");
    });
    main.attiva();
}

void WalkTest::sezione12(shell::Main& main)
{
    su("Operator", [this](QDialog& d) {
        mostra(d);
        // The register's data come with the new application.
        EXPECT_EQ(controllo<QPlainTextEdit>(d, "txtDenomi")->toPlainText(), s("ACCADEMIA DONDERI SCARL"));
        EXPECT_EQ(controllo<QLineEdit>(d, "txtLegNome")->text(), s("TARANTOLA ERMES"));
        controllo<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        digita(d, "txtIntCC", s("accademia donderi scarl"));
        digita(d, "txtDesBanca", s("banca di morlan"));
        digita(d, "txtContIBAN", s("IT60X0542811101000000123456"));
        clic(d, "ChkATS");
        clic(d, "cmdSedeLeg");
        clic(d, "cmdSalva");
        clic(d, "cmdEsci");
    });
    su("Componen", [this](QDialog& d) {
        mostra(d);
        digita(d, "txtRiferimento", s("bianchi laura"));
        digita(d, "txtPostaElettronica", s("sede@donderi.example"));
        digita(d, "txtPEC", s("donderi@pec.example"));
        clic(d, "cmdSalva");
        clic(d, "cmdEsci");
    });
    clic(main, "cmdOpe");
}

void WalkTest::aggiornaBaseDati(shell::Main& main, const char* scelta)
{
    // The two questions, then the outcome.
    m_messages.clear();
    m_messages.answer(ui::Button::Ok).answer(ui::Button::Yes).answer();
    su("frmFlagAgg", [scelta](QDialog& d) {
        mostra(d);
        clic(d, scelta);
        clic(d, "cmdOk");
    });
    clic(main, "cmdAggInst");
    ASSERT_EQ(m_messages.shown().size(), 3);
    EXPECT_EQ(m_messages.shown().at(0).title, s("Trasmissione dati"));
    EXPECT_EQ(m_messages.shown().at(1).title, s("Aggiornamento Base Dati"));
}

void WalkTest::sezione11(shell::Main& main)
{
    // No earlier application: the list goes straight on to the section.
    su("frmElencoSchedePrecedenti", [](QDialog& d) {
        EXPECT_EQ(controllo<QListWidget>(d, "lstDomande")->count(), 0);
        d.exec();
    });
    su("frmSoggettiPromotori", [](QDialog& d) {
        mostra(d);
        clic(d, "cmdAggiungi");
        clic(d, "cmdAggiungi");
        EXPECT_EQ(controllo<QTableView>(d, "grdSoggetti")->model()->rowCount(), 2);
        clic(d, "cmdOk");
    });
    su("frmElencoOperatori", [scelte = 0](QDialog& d) mutable {
        mostra(d);
        if (scelte++ == 0) {
            digita(d, "txtRicOper", s("errani"));
            clic(d, "cmdCerca");
        } else {
            clicRiga(d, "grdOper", 1, s("10014"));
        }
        clic(d, "cmdConferma");
    });
    clic(main, "cmdSoggPromotori");
}

void WalkTest::sezione2(shell::Main& main)
{
    su("frmPianoArea", [this](QDialog& d) {
        mostra(d);
        digita(d, "txtDenPFA", s("piano di area della ristorazione"));
        clic(d, "optTerritoriale");
        clic(d, "cmdComu");
        clic(d, "cmdAggCom");
        clic(d, "cmdAggCom");
        EXPECT_EQ(controllo<QListWidget>(d, "lstTerritoriale")->count(), 2);
        clic(d, "cmdAggiungi");
        EXPECT_EQ(controllo<QTableView>(d, "grdSedi")->model()->rowCount(), 1);

        // The applicant joins the association as its lead member, with A 130 beside it.
        controllo<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
        clic(d, "cmdAggiungiEnte");
        clic(d, "cmdAggiungiEnte");
        clicRiga(d, "grdATSAtt", 2, s("118"));
        clic(d, "cmdSedeAccreditata");
        clicRiga(d, "grdATSAtt", 2, s("130"));
        clic(d, "cmdSedeAccreditata");
        m_messages.answer();
        clic(d, "cmdSalva");
        EXPECT_EQ(m_messages.last().text, s("Salvataggio della scheda P.F.A. effettuato."));
        clic(d, "cmdEsci");
    });
    su("frmTerritoriale", [comune = 0](QDialog& d) mutable {
        mostra(d);
        clicRiga(d, "GrdComu", 1, comune++ == 0 ? s("CAMPOLUNGO") : s("FIUMELATO"));
        clic(d, "cmdSele2");
    });
    su("frmTabCompo", [](QDialog& d) {
        mostra(d);
        clic(d, "cmdSele2");
    });
    su("SelOpeATS", [membro = 0](QDialog& d) mutable {
        mostra(d);
        scegli(d, "cmbOpe", membro++ == 0 ? s("A  118") : s("A  130"));
        clic(d, "cmdConfer");
    });
    su("SelCompoATS", [](QDialog& d) {
        mostra(d);
        scegli(d, "cmbCompo", s("1 "));
        auto* capofila = controllo<QCheckBox>(d, "chkCapofila");
        if (capofila->isEnabled())
            clic(d, "chkCapofila");
        clic(d, "cmdConfer");
    });
    clic(main, "cmdPianoArea");
}

void WalkTest::sezione3(shell::Main& main)
{
    su("selezionaPFA", [](QDialog& d) {
        mostra(d);
        clic(d, "Opt0001");
        clic(d, "cmdConfer");
    });
    // The seat chooser goes straight on to the courses of the legal seat.
    su("SelComp", [](QDialog& d) { d.exec(); });
    su("Corsi", [this](QDialog& d) {
        // Shown for the first time, the empty window offers a course.
        m_messages.answer(ui::Button::Yes);
        mostra(d);
        EXPECT_EQ(m_messages.last().title, s("Corsi proposti"));
        digita(d, "txtDenCorso", s("cucina regionale"));
        scegliVoce(d, "cmbDest", 1);
        scegliVoce(d, "cmbScol", 4);
        scegliVoce(d, "cmbCert", 1);
        scegliVoce(d, "cmbArea", 1);
        scegliVoce(d, "cmbSottoArea", 1);
        scegliVoce(d, "cmbFinalita", 2);
        // 200 hours for 24 students: the plan reaches its province's minimum spending.
        digita(d, "txtDurataOre", s("200"));
        digita(d, "txtNumAll", s("24"));
        digita(d, "txt11A1", s("10,5"));
        m_messages.answer();
        clic(d, "cmdSalva");
        EXPECT_EQ(m_messages.last().text, s("VERIFICHE OK\r\nCorso inserito"));

        controllo<QTabWidget>(d, "SSTab1")->setCurrentIndex(9);
        m_risposte << s("igiene degli alimenti") << s("120") << s("80") << QString();
        clic(d, "cmdInsIter");
        m_risposte << s("cucina didattica attrezzata") << s("1");
        clic(d, "cmdInsStru");
        EXPECT_TRUE(m_risposte.isEmpty());
        clic(d, "cmdEsci");
    });
    su("InputBox", [this](QDialog& d) {
        mostra(d);
        ASSERT_FALSE(m_risposte.isEmpty()) << controllo<QLabel>(d, "lblPrompt")->text().toStdString();
        digita(d, "txtRisposta", m_risposte.takeFirst());
        QTest::keyClick(controllo<QLineEdit>(d, "txtRisposta"), Qt::Key_Return);
    });
    clic(main, "cmdCorsi");
}

void WalkTest::riepilogo(shell::Main& main)
{
    su("frmRiepDomanda", [](QDialog& d) {
        mostra(d);
        for (const char* allegato : {"chk1", "chk2", "chk3"})
            clic(d, allegato);
        clic(d, "cmdConferma");
    });
    clic(main, "cmdAllega");
}

void WalkTest::stampa(const char* modo)
{
    su("SelBozza", [modo](QDialog& d) {
        mostra(d);
        EXPECT_EQ(d.windowTitle(), s(modo));
        EXPECT_TRUE(controllo<QRadioButton>(d, "OpzTuttiComp")->isChecked());
        clic(d, "cmdConfe");
        clic(d, "cmdAnnul");
    });
    su("StBozza", [this](QDialog& d) {
        mostra(d);
        m_messages.answer();
        clic(d, "cmdSt");
        EXPECT_TRUE(m_messages.last().text.startsWith(s("E' stato creato il file ")))
            << m_messages.last().text.toStdString();
        clic(d, "cmdAnnSt");
    });
    su("ViewStam", [](QDialog& d) {
        // The job starts once the window is on the screen and closes it when done.
        d.show();
        attendiChiusura(d);
    });
}

void WalkTest::invioDomanda(shell::Main& main)
{
    stampa("Stampa Originale, Copia");
    su("Invia", [](QDialog& d) {
        mostra(d);
        clic(d, "cmdConf");
    });
    su("Trasmis", [this](QDialog& d) {
        mostra(d);
        // Saving and sending wait for the final print.
        EXPECT_FALSE(controllo<QAbstractButton>(d, "cmdSalva")->isEnabled());
        EXPECT_FALSE(controllo<QAbstractButton>(d, "cmdSend")->isEnabled());
        clic(d, "cmdStampa");
        EXPECT_EQ(testo(s("SELECT DomandaStampata FROM Domande")), s("1"));

        // A copy of the transmission file, after the version check.
        m_messages.answer(ui::Button::Yes).answer().answer();
        clic(d, "cmdSalva");
        EXPECT_EQ(m_messages.shown().at(m_messages.shown().size() - 2).text,
                  s("La presente versione dell'applicativo è abilitata alla trasmissione."));
        EXPECT_EQ(m_messages.last().title, s("Copia dei dati effettuata."));

        m_messages.answer(ui::Button::Ok).answer();
        clic(d, "cmdSend");
        EXPECT_EQ(m_messages.last().text, s("Trasmissione completata con successo"));
        EXPECT_EQ(m_messages.last().title, s("TRASMISSIONE TERMINATA"));
        clic(d, "cmdEsci");
    });
    su("frmInet", [](QDialog& d) {
        mostra(d);
        EXPECT_EQ(controllo<QLineEdit>(d, "txFrom")->text(), s("segreteria@donderi.example"));
        clic(d, "Cmd_Send");
    });
    clic(main, "cmdInvia1");
}

void WalkTest::solaLettura(shell::Main& main)
{
    // Each window says so as it opens (below); its saving command is out of use.
    const auto avviso = [this](QDialog& d, const char* salva) {
        mostra(d);
        auto* comando = controllo<QAbstractButton>(d, salva);
        EXPECT_TRUE(comando && !comando->isEnabled()) << d.objectName().toStdString() << "." << salva;
        m_apertiInSolaLettura << d.objectName();
    };
    su("Operator", [this, avviso](QDialog& d) {
        avviso(d, "cmdSalva");
        EXPECT_TRUE(controllo<QLineEdit>(d, "txtLegNome")->isReadOnly() ||
                    !controllo<QLineEdit>(d, "txtLegNome")->isEnabled());
        clic(d, "cmdSedeLeg");
        clic(d, "cmdEsci");
    });
    struct Finestra {
        const char* nome;
        const char* salva;
        const char* esci;
    };
    for (const Finestra& f :
         {Finestra{"Componen", "cmdSalva", "cmdEsci"}, Finestra{"frmSoggettiPromotori", "cmdAggiungi", "cmdOk"},
          Finestra{"frmPianoArea", "cmdSalva", "cmdEsci"}, Finestra{"Corsi", "cmdSalva", "cmdEsci"},
          Finestra{"frmRiepDomanda", "chk1", "cmdConferma"}}) {
        su(f.nome, [avviso, f](QDialog& d) {
            avviso(d, f.salva);
            clic(d, f.esci);
        });
    }
    m_messages.clear();
    m_messages.answerOk(6);
    for (const char* voce : {"cmdOpe", "cmdSoggPromotori", "cmdPianoArea", "cmdCorsi", "cmdAllega"})
        clic(main, voce);
    QStringList titoli;
    for (const test::ShownBox& box : m_messages.shown()) {
        titoli << box.title;
        EXPECT_EQ(box.text.simplified(), s("Domanda già stampata in definitivo Non sarà possibile modificarne i dati"));
        EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(titoli, (QStringList{s("Sezione 1.2 - Soggetto Attuatore"), s("Sezione 1.4 - Sede Legale"),
                                   s("Sezione 1.1 - Soggetti Promotori"), s("Sezione 2 - Piano Formativo di Area"),
                                   s("Sezione 3 - Corsi"), s("Riepilogo dati della Proposta")}));
    EXPECT_EQ(m_apertiInSolaLettura, (QStringList{s("Operator"), s("Componen"), s("frmSoggettiPromotori"),
                                                  s("frmPianoArea"), s("Corsi"), s("frmRiepDomanda")}));
    EXPECT_FALSE(controllo<QAbstractButton>(main, "cmdAggInst")->isEnabled());
}

TEST_F(WalkTest, ANewUserWalksTheWholeRoad)
{
    shell::Main* main = primoAvvio();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(m_windows.opened(),
              (QStringList{s("Frm_Impostazioni"), s("frmServerClient"), s("frmInstOper"), s("frmConferma")}));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM CorsiOper")), 1);
    EXPECT_GT(conta(s("SELECT COUNT(*) FROM Comuni")), 0);

    nuovaDomanda(*main);
    ASSERT_EQ(shell::state().gNumDoma, 5301);
    EXPECT_EQ(controllo<QLabel>(*main, "LblNumDoma")->text(), s("5301"));
    EXPECT_EQ(controllo<QLabel>(*main, "lblDenOpe")->text().left(12), s("-  ACCADEMIA"));

    sezione12(*main);
    EXPECT_EQ(testo(s("SELECT ContIBAN || '|' || ContIntCC || '|' || ATS || '|' || Riferimento || '|' || PECSL "
                      "FROM Domande")),
              s("IT60X0542811101000000123456|ACCADEMIA DONDERI SCARL|1|BIANCHI LAURA|donderi@pec.example"));

    // The companies that can promote the plan come from the service.
    su("FrmScaricoAziende", [](QDialog& d) {
        mostra(d);
        for (const char* codice : {"10007", "10014"}) {
            digita(d, "TxtGrup", s("e"));
            digita(d, "TxtOper", s(codice));
            clic(d, "CmdIns");
        }
        clic(d, "cmdOk");
    });
    aggiornaBaseDati(*main, "optAziende");
    EXPECT_EQ(m_messages.last().text, s("Aggiornamento 'Soggetti Proponenti / Sostenitori' effettuato con successo."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM PromotoriSostenitori_Oper WHERE GrupOpe = 'E'")), 2);

    sezione11(*main);
    EXPECT_EQ(testo(s("SELECT group_concat(GrupOpe || Operatore, ' ') FROM (SELECT * FROM SchedePromotoriSostenitori "
                      "ORDER BY Operatore)")),
              s("E10007 E10014"));

    // Section 3 needs the province's spending range, which only the database update loads.
    m_messages.answer();
    clic(*main, "cmdCorsi");
    EXPECT_EQ(m_messages.last().text,
              s("Per la provincia di 'MORLAN' non sono attualmente presenti i parametri attinenti questa direttiva.\n"
                "Effettuare l'aggiornamento della base dati.\nSe anche dopo l'aggiornamento detti parametri non "
                "fossero presenti, contattare il proprio referente provinciale."));
    // The update offers the operators of the register; a second one joins them for the association.
    su("frmInstOper", [](QDialog& d) {
        mostra(d);
        auto* elenco = controllo<QListWidget>(d, "LstElenco");
        ASSERT_EQ(elenco->count(), 1);
        EXPECT_EQ(elenco->item(0)->text(), s("A      -   118"));
        digita(d, "TxtGrup", s("A"));
        digita(d, "TxtOper", s("130"));
        clic(d, "CmdIns");
        clic(d, "cmdConferma");
    });
    aggiornaBaseDati(*main, "optAggiorna");
    EXPECT_EQ(m_messages.last().text, s("Aggiornamento Base Dati effettuato."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM CorsiOper")), 2);
    EXPECT_EQ(testo(s("SELECT CAST(MinSpesaCorsi AS INTEGER) || '-' || CAST(MaxSpesaCorsi AS INTEGER) FROM ParamPFA "
                      "WHERE SIGPROV = 'MR'")),
              s("50000-250000"));

    m_messages.clear();
    sezione2(*main);
    EXPECT_EQ(testo(s("SELECT PFA || ' ' || COD_AREA || ' ' || DenPFA FROM SchedePFA")),
              s("0001 1 PIANO DI AREA DELLA RISTORAZIONE"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM SchedePFA_Comuni")), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM SchedePFA_SediAccreditate")), 1);
    EXPECT_EQ(testo(s("SELECT group_concat(Operatore || ':' || Componente || ':' || Capofila || ':' || TipoErogazione, "
                      "' ') FROM (SELECT * FROM CorsiOperAtt ORDER BY Operatore)")),
              s("118:1:1:F 130:1:0:F"));

    // Without a course the prints refuse, each with its reason.
    m_messages.clear();
    m_messages.answerOk(2);
    clic(*main, "cmdStBozza");
    clic(*main, "cmdInvia1");
    ASSERT_EQ(m_messages.shown().size(), 2);
    EXPECT_EQ(m_messages.shown().at(0).title, s("Stampa non disponibile"));
    EXPECT_EQ(m_messages.shown().at(0).text, s("Per il Primo Piano formativo inserito non sono presenti attività. "
                                               "Correggere la situazione."));
    EXPECT_EQ(m_messages.shown().at(1).text,
              s("Nessun corso sulla domanda selezionata: impossibile stampare e inviare la domanda!"));

    m_messages.clear();
    sezione3(*main);
    EXPECT_EQ(testo(s("SELECT Corso || ' ' || DenCorso || ' ' || NumAll || ' ' || DurataAnnOre FROM CorsiProp")),
              s("0001 CUCINA REGIONALE 24 200"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM CorsiIter WHERE Corso = '0001'")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM CorsiStrum WHERE Corso = '0001'")), 1);

    riepilogo(*main);
    EXPECT_EQ(testo(s("SELECT Allega_1 || Allega_2 || Allega_3 || Allega_4 FROM Domande")), s("1110"));

    m_messages.clear();
    stampa("Stampa Bozza");
    clic(*main, "cmdStBozza");
    const QString bozza = m_folder.filePath(s("ORVANTESKAL-A118-MR-Domanda5301.pdf"));
    EXPECT_TRUE(QFile::exists(bozza)) << bozza.toStdString();

    m_messages.clear();
    invioDomanda(*main);
    EXPECT_EQ(testo(s("SELECT DomandaStampata || DomandaTrasmessa FROM Domande")), s("11"));
    EXPECT_TRUE(shell::state().gDomandaStampata);
    const QStringList copie = QDir(m_folder.filePath(s("TrasmissioniORVANTE"))).entryList(QDir::Files);
    ASSERT_EQ(copie.size(), 1);
    const QList<standin::Received> inviate = m_standin.receivedOn(standin::StandIn::pathUpload());
    ASSERT_EQ(inviate.size(), 1);
    // What arrived is the file that was saved, and the local file is gone once confirmed.
    const QByteArray copia = m_folder.readFile(s("TrasmissioniORVANTE/") + copie.first());
    QByteArray righe = copia;
    righe.replace("\r\n", "\n");
    EXPECT_EQ(inviate.first().body, copie.first().toLatin1() + '\n' + righe);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(copie.first())));

    m_messages.clear();
    const QString prima = istantanea();
    solaLettura(*main);
    EXPECT_EQ(istantanea(), prima);

    // The support request opens beside the main window; its form is the browser test's road.
    m_messages.answer();
    clic(*main, "cmdMailHelp");
    EXPECT_TRUE(m_messages.last().text.startsWith(s("Verrà ora precompilata una mail da inviare all'assistenza")));
    QWidget* assistenza = finestra("Browser");
    ASSERT_NE(assistenza, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(assistenza));
    clic(*assistenza, "Command1");
    EXPECT_FALSE(assistenza->isVisible());

    // "Esci" ends the program and keeps the first rotating copy of the database.
    EXPECT_THROW(clic(*main, "cmdEsci"), shell::ProgramEnded);
    EXPECT_TRUE(QFile::exists(m_folder.filePath(s("backup.001"))));
    EXPECT_TRUE(QFile::exists(m_folder.filePath(s("001.lst"))));
}

} // namespace
