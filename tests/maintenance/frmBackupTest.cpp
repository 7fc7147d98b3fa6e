#include "BackupFixture.h"
#include "ScriptedMessages.h"

#include "maintenance/BackupArchive.h"
#include "maintenance/frmBackup.h"
#include "shell/Avvio.h"
#include "shell/Main.h"
#include "shell/State.h"
#include "shell/VarINI.h"
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using maintenance::frmBackup;

namespace {

class frmBackupTest : public test::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        // The program's connection is open when the window opens, and must be so again after it.
        shell::DE::CorsiDB().open(databasePath(), key(), db::OpenMode::Exclusive);
    }

    static QString fileBackup()
    {
        shell::state().gIni.setSezione(u"BaseDati"_s);
        return shell::state().gIni.Leggi(u"FileBackup"_s, u"<assente>"_s);
    }
    static void setFileBackup(const QString& value)
    {
        shell::state().gIni.setSezione(u"BaseDati"_s);
        shell::state().gIni.Scrivi(u"FileBackup"_s, value);
    }
    static QLineEdit* box(frmBackup& w, const QString& name) { return w.findChild<QLineEdit*>(name); }
};

// First use: empty boxes, the chooser in the home folder proposing ORVANTESKAL.zip; the connection
// is closed while the window is open and reopened, in its mode, when it closes.
TEST_F(frmBackupTest, FirstUseProposesTheDefaultArchive)
{
    QList<ui::FileDialogRequest> requests;
    ui::setFileDialogHook([&](const ui::FileDialogRequest& r) {
        requests << r;
        return QString();
    });
    {
        frmBackup w;
        EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
        EXPECT_TRUE(box(w, u"txtFileBak"_s)->text().isEmpty());
        EXPECT_TRUE(box(w, u"txtFileZip"_s)->text().isEmpty());
        w.cmdSfogliaBak_Click();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].kind, ui::FileDialogKind::Save);
        EXPECT_EQ(requests[0].caption, u"File di Archivio"_s);
        EXPECT_EQ(requests[0].directory, QDir(QDir::homePath()).filePath(u"ORVANTESKAL.zip"_s));
        EXPECT_EQ(requests[0].filter, u"Backup Predefinito (ORVANTESKAL.zip);;WinZip File (*.zip)"_s);
        // Restore page with nothing backed up: no name proposed.
        w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
        w.cmdSfogliaZip_Click();
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(requests[1].kind, ui::FileDialogKind::Open);
        EXPECT_EQ(requests[1].directory, QDir::homePath());
        w.cmdEsci_Click();
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
        EXPECT_EQ(shell::DE::CorsiDB().mode(), db::OpenMode::Exclusive);
    }
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
}

// A backup onto dati.bak writes dati.zip beside it, leaves the user's dati.bak and dati.txt alone,
// records the archive written, and the restore page proposes it.
TEST_F(frmBackupTest, BackupRecordsTheArchiveWritten)
{
    folder.writeFile(u"copie/dati.bak"_s, "file dell'utente");
    folder.writeFile(u"copie/dati.txt"_s, "note dell'utente");
    const QString archive = folder.filePath(u"copie/dati.zip"_s);
    test::ScriptedMessages messages;
    frmBackup w;
    box(w, u"txtFileBak"_s)->setText(folder.filePath(u"copie/dati.bak"_s));
    messages.answer();
    w.cmdConfermaBak_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, u"Backup eseguito con successo."_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);
    EXPECT_EQ(test::zipEntries(archive), QStringList{u"ORVANTESKAL.db"_s});
    EXPECT_EQ(folder.readFile(u"copie/dati.bak"_s), "file dell'utente");
    EXPECT_EQ(folder.readFile(u"copie/dati.txt"_s), "note dell'utente");
    EXPECT_EQ(fileBackup(), archive);
    EXPECT_EQ(box(w, u"txtFileBak"_s)->text(), archive);

    w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
    EXPECT_EQ(box(w, u"txtFileZip"_s)->text(), archive);
    EXPECT_EQ(w.nomeProposto(), archive);
    EXPECT_EQ(w.cartellaIniziale(), folder.filePath(u"copie"_s));
    EXPECT_TRUE(w.findChild<QRadioButton*>(u"optSost"_s)->isChecked());
    // Closed as the window manager closes it.
    w.show();
    w.close();
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());

    // The next opening starts from the recorded archive.
    frmBackup again;
    EXPECT_EQ(box(again, u"txtFileBak"_s)->text(), archive);
    EXPECT_EQ(box(again, u"txtFileZip"_s)->text(), archive);
    EXPECT_EQ(again.nomeProposto(), folder.filePath(u"copie/ORVANTESKAL.zip"_s));
}

// FileBackup is written only by a successful backup; a failed one keeps the name of the last good
// archive, which it has not touched. Empty boxes are refused with their messages.
TEST_F(frmBackupTest, FailedBackupKeepsTheLastArchiveName)
{
    setFileBackup(folder.filePath(u"ORVANTESKAL.zip"_s));
    test::ScriptedMessages messages;
    frmBackup w;
    w.show();
    box(w, u"txtFileBak"_s)->setText(folder.filePath(u"manca/dati.zip"_s));
    messages.answer();
    w.cmdConfermaBak_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, u"Backup fallito"_s);
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(fileBackup(), folder.filePath(u"ORVANTESKAL.zip"_s));
    EXPECT_TRUE(w.isVisible());

    box(w, u"txtFileBak"_s)->clear();
    box(w, u"txtFileZip"_s)->clear();
    messages.answerOk(2);
    w.cmdConfermaBak_Click();
    w.cmdConfermaZip_Click();
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.shown()[1].text, u"Selezionare prima un nome per l'Archivio di Backup."_s);
    EXPECT_EQ(messages.shown()[1].title, u"Errore"_s);
    EXPECT_EQ(messages.shown()[2].text, u"Nessun file da ripristinare selezionato."_s);
    EXPECT_EQ(messages.shown()[2].title, u"Errore"_s);
}

// Restore through the window with a copy kept in BackupDB; closing reopens on the restored data.
TEST_F(frmBackupTest, RestoreKeepsACopyAndReopensOnTheRestoredData)
{
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    test::ScriptedMessages messages;
    {
        frmBackup w;
        box(w, u"txtFileBak"_s)->setText(archive);
        messages.answer();
        w.cmdConfermaBak_Click();
        setRegion(u"DOPO IL BACKUP"_s);
        w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
        w.findChild<QRadioButton*>(u"optAll"_s)->setChecked(true);
        messages.answer();
        w.cmdConfermaZip_Click();
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.last().text, u"Recupero eseguito con successo"_s);
        EXPECT_EQ(messages.last().icon, ui::Icon::Information);
        EXPECT_EQ(region(folder.filePath(u"BackupDB/ORVANTESKAL.db"_s)), u"DOPO IL BACKUP"_s);
        w.cmdEsci_Click();
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    }
    ASSERT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(shell::DE::CorsiDB().scalar(u"SELECT DesRegione FROM Regioni WHERE Regione = '01'"_s).toString(),
              u"PIEMONTE"_s);
}

// The restored data decide the current application: one created after the backup is gone, so the
// only application of the archive becomes current with its printed flag, and nothing is left to
// write rows for the vanished one.
TEST_F(frmBackupTest, RestoreTakesTheCurrentApplicationFromTheRestoredData)
{
    db::Connection& program = shell::DE::CorsiDB();
    program.exec(
        u"INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DomandaStampata) VALUES (1, 'A', 7, 1, 1)"_s);
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    test::ScriptedMessages messages;
    {
        frmBackup w;
        box(w, u"txtFileBak"_s)->setText(archive);
        messages.answer();
        w.cmdConfermaBak_Click();
        w.cmdEsci_Click();
    }
    program.exec(
        u"INSERT INTO Domande (NumDoma, GrupOpe, Operatore, Domanda, DomandaStampata) VALUES (2, 'A', 7, 2, 0)"_s);
    ASSERT_TRUE(shell::SalvaVarINI(2));
    ASSERT_FALSE(shell::state().gDomandaStampata);
    {
        frmBackup w;
        w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
        box(w, u"txtFileZip"_s)->setText(archive);
        messages.answer();
        w.cmdConfermaZip_Click();
        EXPECT_EQ(messages.last().text, u"Recupero eseguito con successo"_s);
        w.cmdEsci_Click();
    }
    EXPECT_EQ(shell::state().gNumDoma, 1);
    EXPECT_TRUE(shell::state().gDomandaStampata);
    EXPECT_EQ(shell::state().gFiltroOperatore, u"GrupOpe='A' AND Operatore=7"_s);
    shell::state().gIni.setSezione(u"BaseDati"_s);
    EXPECT_EQ(shell::state().gIni.Leggi(u"NumDoma"_s, QString()), u"1"_s);
}

// A refused restore says why under "Recupero fallito", and that the database in use was not changed:
// it is byte for byte as before and the window stays open. Entries the restore did not take are named.
TEST_F(frmBackupTest, ARefusedRestoreSaysWhy)
{
    const QByteArray good = databaseBytes();
    ASSERT_GT(good.size(), 4 * 4096);
    QByteArray damagedPage = good;
    for (qsizetype i = 8192; i < 8192 + 64; ++i)
        damagedPage[i] = char(damagedPage[i] ^ 0x5a);
    const QString indexCopy = folder.filePath(u"indice/ORVANTESKAL.db"_s);
    QDir().mkpath(QFileInfo(indexCopy).path());
    const QByteArray indexAtOdds = test::databaseWithAnIndexAtOddsWithItsTable(indexCopy, key());

    const QString archive = folder.filePath(u"scelto.zip"_s);
    const QString why = u"Recupero fallito\n%1\nLa base dati in uso non è stata modificata."_s;
    const QString copy = u"La copia della base dati contenuta nell'archivio "_s;
    const auto copyOf = [&](const QByteArray& bytes) {
        return [&archive, bytes] { test::writeZip(archive, {{u"ORVANTESKAL.db"_s, bytes}}); };
    };
    const QString damaged = copy + u"è danneggiata (non supera il controllo di integrità)."_s;
    const struct {
        const char* what;
        std::function<void()> write;
        QString reason;
        QStringList skipped;
    } cases[] = {
        {"not a zip", [&] { folder.writeFile(u"scelto.zip"_s, "questo non è un archivio"); },
         u"Il file non è un archivio ZIP."_s},
        {"a zip without the database",
         [&] {
             test::writeZip(archive, {{u"../ORVANTESKAL.db"_s, good}, {u"leggimi.txt"_s, "y"}});
         },
         u"L'archivio non contiene la base dati ORVANTESKAL.db."_s,
         {u"../ORVANTESKAL.db"_s, u"leggimi.txt"_s}},
        {"a zip of one other file",
         [&] {
             test::writeZip(archive, {{u"leggimi.txt"_s, "y"}});
         },
         u"L'archivio non contiene la base dati ORVANTESKAL.db."_s,
         {u"leggimi.txt"_s}},
        {"another program's file", copyOf("non sono una base dati"),
         copy + u"non è una base dati che questo programma può aprire."_s},
        {"a truncated copy", copyOf(good.left(good.size() / 2)), copy + u"è incompleta o danneggiata."_s},
        {"a damaged page", copyOf(damagedPage), damaged},
        {"an index at odds with its table", copyOf(indexAtOdds), damaged},
    };
    test::ScriptedMessages messages;
    frmBackup w;
    w.show();
    w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        box(w, u"txtFileZip"_s)->clear();
        QTest::keyClicks(box(w, u"txtFileZip"_s), archive);
        messages.clear();
        messages.answerOk(c.skipped.isEmpty() ? 1 : 2);
        QTest::mouseClick(w.findChild<QToolButton*>(u"cmdConfermaZip"_s), Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), c.skipped.isEmpty() ? 1 : 2);
        EXPECT_EQ(messages.shown()[0].text.toStdString(), why.arg(c.reason).toStdString());
        EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(messages.shown()[0].title, u"ORVANTESKAL"_s);
        if (!c.skipped.isEmpty()) {
            EXPECT_EQ(messages.shown()[1].icon, ui::Icon::Exclamation);
            for (const QString& name : c.skipped)
                EXPECT_TRUE(messages.shown()[1].text.contains(name)) << name.toStdString();
        }
        EXPECT_EQ(databaseBytes(), good);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"leggimi.txt"_s)));
        EXPECT_EQ(folder.filesOutside(), QStringList());
    }
}

// Another station holds the database: the restore reports the error and the window closes; the
// database is untouched.
TEST_F(frmBackupTest, RestoreErrorClosesTheWindow)
{
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    shell::DE::CorsiDB().close();
    ASSERT_TRUE(maintenance::BackupArchive::create(databasePath(), key(), archive).ok);
    shell::DE::CorsiDB().open(databasePath(), key(), db::OpenMode::Shared);
    test::ScriptedMessages messages;
    frmBackup w;
    w.show();
    db::Connection other;
    other.open(databasePath(), key(), db::OpenMode::Shared);
    const QByteArray before = databaseBytes();
    w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
    box(w, u"txtFileZip"_s)->setText(archive);
    messages.answer();
    w.cmdConfermaZip_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(u"Errore -1001\n"_s)) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
    EXPECT_EQ(databaseBytes(), before);
}

// A failure of the file system while the copy is kept reads in Italian, as the database's failures do.
TEST_F(frmBackupTest, AFileSystemFailureOfTheRestoreReadsInItalian)
{
    const QString archive = folder.filePath(u"ORVANTESKAL.zip"_s);
    shell::DE::CorsiDB().close();
    ASSERT_TRUE(maintenance::BackupArchive::create(databasePath(), key(), archive).ok);
    shell::DE::CorsiDB().open(databasePath(), key(), db::OpenMode::Exclusive);
    // A file stands where the folder of the kept copy goes.
    folder.writeFile(u"BackupDB"_s, "non una cartella");
    test::ScriptedMessages messages;
    frmBackup w;
    w.show();
    const QByteArray before = databaseBytes();
    w.findChild<QTabWidget*>(u"SSTab1"_s)->setCurrentIndex(1);
    w.findChild<QRadioButton*>(u"optAll"_s)->setChecked(true);
    box(w, u"txtFileZip"_s)->setText(archive);
    messages.answer();
    w.cmdConfermaZip_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    const QString atteso =
        u"Errore 17\nImpossibile creare la cartella "_s + folder.filePath(u"BackupDB"_s) + u": il file esiste già."_s;
    EXPECT_EQ(messages.last().text.toStdString(), atteso.toStdString());
    EXPECT_EQ(databaseBytes(), before);
}

} // namespace

// While the window is open the main window is out of use (the window itself stays usable); closing
// it gives the main window back.
TEST(frmBackupMainWindow, MainWindowOutOfUseWhileOpen)
{
    test::ProgramFolder folder;
    folder.createDatabase();
    shell::DE::CorsiDB().exec(u"INSERT INTO Domande (NumDoma) VALUES (1)"_s);
    shell::DE::CorsiDB().close();
    folder.writeFile(u"ORVANTESKAL.html"_s, "<html><body><a name=\"900\"></a>Aiuto</body></html>");
    shell::setCartellaProgramma(QDir::cleanPath(folder.path()));
    shell::Inizializza();
    shell::Main* main = shell::mainWindow();
    ASSERT_NE(main, nullptr);
    shell::state().gNumDoma = 1; // the first activation then has its application
    main->attiva();
    {
        auto* w = new frmBackup(main);
        w->show();
        EXPECT_FALSE(main->isEnabled());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
        // A caption, link or the calendar arrow of the out-of-use main window starts nothing (the list
        // would find the database closed; the exit would end the program under the backup window).
        for (const QString& caption : {u"Label8"_s, u"Label15"_s, u"lblZAL"_s, u"lblCalendario"_s})
            QTest::mouseClick(main->findChild<QLabel*>(caption), Qt::LeftButton);
        EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
        EXPECT_EQ(main->findChild<QLabel*>(u"lblCalendario"_s)->toolTip(), u"Mostra calendario"_s);
        w->cmdEsci_Click();
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(shell::DE::CorsiDB().isOpen());
        delete w;
    }
    shell::unloadMain();
    shell::setCartellaProgramma({});
}

// A connection that cannot be reopened on closing is reported with Retry/Cancel; Cancel leaves it
// closed and the program goes on.
TEST_F(frmBackupTest, FailedReopenIsReported)
{
    test::ScriptedMessages messages;
    frmBackup w;
    db::Connection other;
    other.open(databasePath(), key(), db::OpenMode::Exclusive);
    messages.answer(ui::Button::Retry).answer(ui::Button::Cancel);
    w.cmdEsci_Click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(messages.last().text.startsWith(u"Errore -1001\n"_s));
    EXPECT_FALSE(shell::DE::CorsiDB().isOpen());
}
