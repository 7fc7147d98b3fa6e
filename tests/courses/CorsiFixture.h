#pragma once

#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "courses/Corsi.h"
#include "db/Connection.h"
#include "maintenance/RegisterInstallation.h"
#include "shell/DE.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace corsi_test {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

inline db::Connection& c()
{
    return shell::DE::CorsiDB();
}

inline void esegui(const char* sql, const QVariantList& params = {})
{
    c().exec(s(sql), params);
}

inline qint64 conta(const char* sql, const QVariantList& params = {})
{
    return c().scalar(s(sql), params).toLongLong();
}

inline QString testo(const char* sql, const QVariantList& params = {})
{
    return c().scalar(s(sql), params).toString();
}

// The database the build ships, with the sample reference tables and operator register loaded through
// the program's own loaders, then the applications of operator A 118 (legal seat 1) of province 001:
// 7001 with plans "0001" (action IV.12.01) and "0002" (action IV.12.02), 7002 printed in final with
// plan "0001".
class CorsiFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        test::ProgramFolder folder;
        folder.createShippedDatabase();
        {
            test::ModalDriver modals;
            test::registerStandIns({s("frmInstOper")});
            modals.dismiss(s("frmInstOper"));
            test::ScriptedMessages messages;
            for (const char* part : {"registro", "tabelle"}) {
                const QDir source(s(ORV_SAMPLE_DIR "/") + s(part));
                for (const QString& name : source.entryList(QDir::Files))
                    QFile::copy(source.filePath(name), folder.filePath(name));
            }
            maintenance::RegisterInstallation::InstallaBaseDati();
        }
        c().execScript(s(R"(
INSERT INTO ParamPFA (SIGPROV, MinSpesaCorsi, MaxSpesaCorsi) VALUES ('MR', 50000, 250000);
INSERT INTO Domande (NumDoma, Domanda, GrupOpe, Operatore, PROV, ATS, DomandaStampata) VALUES
  (7001, 1, 'A', 118, '001', 0, 0), (7002, 2, 'A', 118, '001', 0, 0);
INSERT INTO SchedePFA (NumDoma, PFA, DenPFA, COD_AREA, CodAsse, CodMisura, CodAzione) VALUES
  (7001, '0001', 'PIANO UNO', 1, 'IV', '12', '01'), (7001, '0002', 'PIANO DUE', 3, 'IV', '12', '02'),
  (7002, '0001', 'PIANO STAMPATO', 1, 'IV', '12', '01');
)"));
        c().snapshotTo(base());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString base() { return s_dir->filePath(s("base.db")); }

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(base(), m_folder.databasePath()));
        c().open(m_folder.databasePath(), test::ProgramFolder::testPassword(), db::OpenMode::Shared);
        app::registerAllWindows();
        corrente(7001);
    }

    static void corrente(qint32 numDoma, const char* pfa = "0001")
    {
        shell::State& st = shell::state();
        st.gNumDoma = numDoma;
        st.gGrupOpe = s("A");
        st.gOperatore = s("118");
        st.gDenominazioneOP = s("ACCADEMIA DONDERI SCARL");
        st.gProv = s("001");
        st.gDesProv = s("MORLAN");
        st.gDomandaStampata = conta("SELECT DomandaStampata FROM Domande WHERE NumDoma = ?", {numDoma}) != 0;
        st.gPFA = s(pfa);
        st.gPFAcopia = s(pfa);
        st.gComponente = s("1");
        st.gFiltroSede = s("NumDoma=") + QString::number(numDoma) + s(" AND SedeInteressata=1");
    }

    // A stored course that passes every check: 40 hours, 12 students, A1 10,50.
    static void corso(const char* code, const char* titolo, const char* pfa = "0001", qint32 numDoma = 7001)
    {
        esegui("INSERT INTO CorsiProp (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, DenCorso, IF_1, "
               "PresenzaMinimaOre, CodAsse, CodMisura, CodAzione, CodDest, CodScol, CodCert, CodQualif, Area, "
               "SottoArea, Finalita, GI, SL, NumAll, DurataAnnOre, DurataAnnOreFAD, a11_ParamA1, a11_Ore, a11_ParamC1, "
               "Spesa1_10euro, Spesa1_10allievi, chkPOC_0, chkPOC_1, chkPOC_2, chkPOC_3, chkPOC_4, Motivaz_Corso, "
               "Cont_Azio, Profilo_In) VALUES (?, ?, 1, ?, 'A', 118, ?, 0, '', 'IV', '12', ?, 1, 4, 1, '', "
               "'1  AGRO-ALIMENTARE', '1  PRODUZIONI AGRICOLE E ZOOTECNICHE', "
               "'SVILUPPO DELLE AREE PROFESSIONALI STRATEGICHE PER L''ECONOMIA REGIONALE', 0, 1, 12, 40, 0, 10.5, "
               "40, 12, 0, 0, 0, 0, 0, 0, 0, 'MOTIVO', 'CONTENUTI', 'DESTINATARI')",
               {numDoma, s(pfa), s(code), s(titolo), s(*pfa == '0' && pfa[3] == '2' ? "02" : "01")});
    }

    // Any write to the courses fails, as on a database that must not change.
    static void nessunaScrittura()
    {
        for (const char* table : {"CorsiProp", "ValoriChk", "CorsiIter", "CorsiStrum"})
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                c().exec(s("CREATE TEMP TRIGGER vietato_") + s(table) + s(op) + s(" BEFORE ") + s(op) + s(" ON ") +
                         s(table) + s(" BEGIN SELECT RAISE(ABORT, 'scrittura vietata'); END"));
    }
    static void scritturaPermessa()
    {
        for (const char* table : {"CorsiProp", "ValoriChk", "CorsiIter", "CorsiStrum"})
            for (const char* op : {"INSERT", "UPDATE", "DELETE"})
                c().exec(s("DROP TRIGGER vietato_") + s(table) + s(op));
    }

    // The window as the seat chooser opens it, shown and active so that focus moves as for a user; its
    // first activation (the question of an empty seat) has run when it comes back.
    std::unique_ptr<courses::Corsi> apri(bool mostra = true)
    {
        auto w = std::make_unique<courses::Corsi>();
        if (mostra) {
            w->show();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
            QCoreApplication::processEvents();
            w->Form_Activate();
        }
        return w;
    }

    template <typename W> static W* w(QObject& parent, const char* name)
    {
        W* widget = parent.findChild<W*>(s(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QLineEdit* box(QObject& parent, const char* name) { return w<QLineEdit>(parent, name); }
    static QComboBox* lista(QObject& parent, const char* name) { return w<QComboBox>(parent, name); }
    static QToolButton* pulsante(QObject& parent, const char* name) { return w<QToolButton>(parent, name); }
    static QString etichetta(QObject& parent, const char* name) { return w<QLabel>(parent, name)->text(); }

    // A user's choice in a list.
    static void scegli(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Types into a box as a user does: its page comes forward, the box takes the focus and its text is
    // selected, then the keys replace it.
    static void digita(QLineEdit* target, const QString& text)
    {
        for (QWidget* p = target->parentWidget(); p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(p) >= 0) {
                tabs->setCurrentWidget(p);
                break;
            }
        }
        target->setFocus(Qt::TabFocusReason);
        target->selectAll();
        QTest::keyClicks(target, text);
    }
    static void clic(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A click on the tab of a page.
    static void apriPagina(courses::Corsi& d, int page)
    {
        QTabBar* bar = w<QTabWidget>(d, "SSTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }

    // The mandatory choices and figures of a new course, entered as a user does: 40 hours, 12 students;
    // the cost page is left unseen.
    void compilaScheda(courses::Corsi& d, const char* titolo = "CORSO DI PROVA")
    {
        digita(box(d, "txtDenCorso"), s(titolo));
        scegli(lista(d, "cmbDest"), 1);
        scegli(lista(d, "cmbScol"), 4);
        scegli(lista(d, "cmbCert"), 1);
        scegli(lista(d, "cmbArea"), 1);
        scegli(lista(d, "cmbSottoArea"), 1);
        scegli(lista(d, "cmbFinalita"), 2);
        digita(box(d, "txtDurataOre"), s("40"));
        digita(box(d, "txtNumAll"), s("12"));
        box(d, "txtDenCorso")->setFocus(Qt::TabFocusReason);
    }
    // The same with A1 10,50 on the cost page.
    void compila(courses::Corsi& d, const char* titolo = "CORSO DI PROVA")
    {
        compilaScheda(d, titolo);
        digita(box(d, "txt11A1"), s("10,5"));
        box(d, "txtDenCorso")->setFocus(Qt::TabFocusReason);
    }

    test::ProgramFolder m_folder;

    static inline QTemporaryDir* s_dir = nullptr;
};

} // namespace corsi_test
