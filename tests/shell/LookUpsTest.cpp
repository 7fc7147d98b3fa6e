/*
 * Tests the shell look-ups and file helpers: province names and codes from the Province table, the
 * help window opened on a topic, reading, counting and copying text files, running an external
 * program while the event loop keeps running, and XOR scrambling of text with its key read from
 * the INI file. Failures are checked through FileError numbers or through message boxes captured
 * by ScriptedMessages, and ModalDriver catches windows opened modally. Each test builds its own
 * ProgramFolder, and relative file names are looked up in it.
 */
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "shell/DE.h"
#include "shell/FileError.h"
#include "shell/HelpWindow.h"
#include "shell/LookUps.h"
#include "shell/State.h"
#include "shell/clsFileINI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(Province, LookUps)
{
    test::ProgramFolder folder;
    folder.createDatabase();
    // Row 002 has a NULL code and name, so the look-ups must turn NULL into an empty string.
    DE::CorsiDB().execScript(QStringLiteral("INSERT INTO Province (PROV, SIGPROV, DESPROV) VALUES"
                                            " ('001', 'VD', 'VALDORIA'), ('002', NULL, NULL);"));
    test::ScriptedMessages messages;
    EXPECT_EQ(RecuperaDesProv(QStringLiteral("001")), QStringLiteral("VALDORIA"));
    EXPECT_EQ(RecuperaSigProv(QStringLiteral("001")), QStringLiteral("VD"));
    EXPECT_EQ(RecuperaDesProv(QStringLiteral("002")), QString());
    EXPECT_EQ(RecuperaSigProv(QStringLiteral("999")), QString());
    // This code would match every row if it were spliced into the SQL text; the empty result shows
    // it is passed as a value.
    EXPECT_EQ(RecuperaDesProv(QStringLiteral("' OR ''='")), QString());
    EXPECT_TRUE(messages.shown().isEmpty());

    // With the database closed, each look-up fails, reports once in a critical box titled "Errore"
    // whose text starts with its own name, and returns empty.
    DE::CorsiDB().close();
    messages.answerOk(2);
    EXPECT_EQ(RecuperaDesProv(QStringLiteral("001")), QString());
    EXPECT_EQ(RecuperaSigProv(QStringLiteral("001")), QString());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(messages.shown().at(0).text.startsWith(QStringLiteral("RecuperaDesProv - ")));
    EXPECT_TRUE(messages.shown().at(1).text.startsWith(QStringLiteral("RecuperaSigProv - ")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Errore"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
}

TEST(Help, MissingFileSaysSoAndNothingElse)
{
    test::ProgramFolder folder;
    // The help file named here does not exist in the folder.
    state().gFileHelp = folder.filePath(QStringLiteral("ORVANTESKAL.html"));
    test::ScriptedMessages messages;
    test::ModalDriver windows;
    messages.answerOk();
    VisualizzaAiuto(20000);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("File di Aiuto non presente"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Aiuto"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Information);
    // No help window opens when the file is missing.
    EXPECT_TRUE(windows.opened().isEmpty());
}

TEST(Help, TopicShownFromTheFileFoundWithoutRegardToCase)
{
    test::ProgramFolder folder;
    // The file on disk differs in case from the configured name, in both its stem and its
    // extension.
    folder.writeFile(QStringLiteral("orvanteskal.HTML"),
                     "<html><body><a name=\"18000\"></a><h2>E-mail</h2><a name=\"20000\"></a><h2>Benvenuti</h2>"
                     "</body></html>");
    state().gFileHelp = folder.filePath(QStringLiteral("ORVANTESKAL.html"));
    test::ScriptedMessages messages;
    test::ModalDriver windows;
    int shownTopic = 0;
    QString source;
    // Runs when the help dialog opens modally: it checks the topic, the loaded file and the title,
    // then closes the dialog so that VisualizzaAiuto returns.
    windows.on(HelpWindow::windowName(), [&](QDialog& dialog) {
        shownTopic = static_cast<HelpWindow&>(dialog).topic();
        auto* browser = dialog.findChild<QTextBrowser*>(QStringLiteral("txtAiuto"));
        ASSERT_NE(browser, nullptr);
        // The browser's source is the file as found on disk, not the configured name.
        source = browser->source().toLocalFile();
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Benvenuti")));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Aiuto"));
        dialog.reject();
    });
    VisualizzaAiuto(20000);
    EXPECT_EQ(windows.opened(), QStringList{HelpWindow::windowName()});
    EXPECT_EQ(shownTopic, 20000);
    EXPECT_EQ(QFileInfo(source).fileName(), QStringLiteral("orvanteskal.HTML"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(Help, ShippedFileHasEveryTopic)
{
    // Reads the help file shipped in the source tree; each listed topic number must have an anchor
    // of the form <a name="N"> in it.
    QFile file(QStringLiteral(ORV_SOURCE_DIR "/resources/ORVANTESKAL.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const int topic :
         {900, 1000, 1200, 2000, 3000, 4000, 6000, 7100, 8000, 9000, 9100, 15000, 17000, 18000, 20000})
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\">").arg(topic))) << topic;
}

TEST(Files, LeggiFileTesto)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("vuoto.txt"), QByteArray());
    folder.writeFile(QStringLiteral("DUE.TXT"), "prima riga\r\nseconda \xe8 riga\r\n");
    folder.writeFile(QStringLiteral("senzafine.txt"), "uno\ndue");
    // The result starts with the name as passed plus a newline, then adds each line with a
    // newline; an empty file gives only the name line.
    EXPECT_EQ(LeggiFileTesto(QStringLiteral("vuoto.txt")), QStringLiteral("vuoto.txt\n"));
    // Named as the caller writes it, found whatever its case; CR LF ends not kept.
    EXPECT_EQ(LeggiFileTesto(QStringLiteral("due.txt")), QStringLiteral("due.txt\nprima riga\nseconda è riga\n"));
    // A last line without an end still gets a newline.
    EXPECT_EQ(LeggiFileTesto(QStringLiteral("senzafine.txt")), QStringLiteral("senzafine.txt\nuno\ndue\n"));
    // A missing file throws FileError with NotFound instead of returning text.
    try {
        LeggiFileTesto(QStringLiteral("manca.txt"));
        FAIL() << "no error for a missing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), FileError::NotFound);
    }
}

TEST(Files, ContaRigheFile)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("vuoto.log"), QByteArray());
    folder.writeFile(QStringLiteral("una.log"), "riga");
    folder.writeFile(QStringLiteral("vuota.log"), "\r\n");
    // True when the file has at least one line: a bare CR LF counts as one line, an empty file as
    // none.
    EXPECT_FALSE(ContaRigheFile(folder.filePath(QStringLiteral("vuoto.log"))));
    EXPECT_TRUE(ContaRigheFile(folder.filePath(QStringLiteral("una.log"))));
    EXPECT_TRUE(ContaRigheFile(folder.filePath(QStringLiteral("vuota.log"))));
    EXPECT_THROW(ContaRigheFile(folder.filePath(QStringLiteral("manca.log"))), FileError);
}

TEST(Files, CopiaFileReplacesTheTargetOnlyWhenTheCopyIsWhole)
{
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("nuovo.txt"), "nuovo");
    folder.writeFile(QStringLiteral("copia.txt"), "vecchio");
    // An existing target is overwritten.
    CopiaFile(folder.filePath(QStringLiteral("nuovo.txt")), folder.filePath(QStringLiteral("copia.txt")));
    EXPECT_EQ(folder.readFile(QStringLiteral("copia.txt")), "nuovo");

    folder.writeFile(QStringLiteral("copia.txt"), "vecchio");
    try {
        CopiaFile(folder.filePath(QStringLiteral("manca.txt")), folder.filePath(QStringLiteral("copia.txt")));
        FAIL() << "no error for a missing source";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), FileError::NotFound);
    }
    // A failed copy leaves the old target content in place.
    EXPECT_EQ(folder.readFile(QStringLiteral("copia.txt")), "vecchio");
    // A target in a missing directory also throws.
    EXPECT_THROW(CopiaFile(folder.filePath(QStringLiteral("nuovo.txt")), folder.filePath(QStringLiteral("no/c.txt"))),
                 FileError);
    // Nothing but the two files is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.txt*")}, QDir::Files).size(), 2);
}

TEST(Files, ShellAttendiWaitsWithTheInterfaceRunning)
{
    test::ProgramFolder folder;
    // One argument with blanks and ";" stays one argument: nothing splits or interprets it.
    const QString target = folder.filePath(QStringLiteral("a b;c.txt"));
    // The child asks, waits for the interface to answer and only then writes the target: a wait that kept
    // the interface from running would leave it unwritten (the child gives up after half a minute), and
    // one that did not wait for the child would find it not yet written.
    const QString asked = folder.filePath(QStringLiteral("asked"));
    const QString answered = folder.filePath(QStringLiteral("answered"));
    // This timer acts for the interface: it can answer only if the event loop runs during
    // ShellAttendi's wait.
    QTimer interfaceTimer;
    QObject::connect(&interfaceTimer, &QTimer::timeout, [&] {
        if (QFileInfo::exists(asked))
            folder.writeFile(QStringLiteral("answered"), {});
    });
    interfaceTimer.start(10);
    // With sh -c, the words after the script become $0, $1 and $2, here the target, the asked file
    // and the answered file. The script touches asked, checks for answered up to 3000 times at 10
    // ms intervals, and touches the target only once answered exists.
    ShellAttendi(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("touch \"$1\"; i=0; while [ ! -e \"$2\" ] && [ $i -lt 3000 ]; do sleep 0.01; "
                                 "i=$((i + 1)); done; [ ! -e \"$2\" ] || touch \"$0\""),
                  target, asked, answered});
    EXPECT_TRUE(QFileInfo::exists(target));

    try {
        // A program that does not exist throws FileError with NotFound.
        ShellAttendi(folder.filePath(QStringLiteral("nessun-programma")), {});
        FAIL() << "no error for a missing program";
    } catch (const FileError& e) {
        EXPECT_EQ(e.number(), FileError::NotFound);
    }
}

TEST(Xor, RoundTripAndKeySetting)
{
    // Keys at both ends of the byte and at the high bit, tried on empty text, ASCII text and text
    // with characters found in Windows-1252 but not in Latin-1.
    for (const quint8 key : {quint8(0), quint8(0x5A), quint8(0x80), quint8(0xFF)}) {
        for (const QString& text : {QString(), QStringLiteral("utente:Segreto1"), QStringLiteral("Pàsswörd€ŠŸ")}) {
            const QString scrambled = CodificaXor(text, key);
            // Scrambling keeps the length, and applying it twice with the same key gives the text
            // back.
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_EQ(CodificaXor(scrambled, key), text) << int(key);
        }
        // Every byte of the code page comes back, the five unassigned ones included.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        // Decoding all 256 bytes as Windows-1252 gives every character the code page can hold.
        const QString every = QStringDecoder("windows-1252")(all);
        EXPECT_EQ(CodificaXor(CodificaXor(every, key), key), every);
    }
    // "A" XOR 0x80 gives byte 0xC1, which the code page reads as Á, so the scrambling works byte
    // by byte through Windows-1252.
    EXPECT_EQ(CodificaXor(QStringLiteral("A"), 0x80), QStringLiteral("\u00C1"));
    // A character outside the code page becomes "?", even with key 0.
    EXPECT_EQ(CodificaXor(QStringLiteral("\u03C9"), 0), QStringLiteral("?"));

    {
        test::ProgramFolder folder;
        EXPECT_EQ(ChiaveXor(), 0) << "no key set";
    }
    // The key is one byte: its two ends are taken, a value past either end or not a number is none.
    const struct {
        const char* setting;
        int key;
    } keys[] = {{"128", 128}, {"0", 0}, {"255", 255}, {" 255 ", 255}, {"256", 0}, {"-1", 0}, {"300", 0}, {"1x", 0}};
    for (const auto& k : keys) {
        QString ini = test::ProgramFolder::defaultIni();
        // The key setting is inserted as the first line of [CONNESSIONE] in the default INI text.
        ini.replace(QStringLiteral("[CONNESSIONE]\r\n"), QStringLiteral("[CONNESSIONE]\r\nCHIAVEPWD=") +
                                                             QString::fromLatin1(k.setting) + QStringLiteral("\r\n"));
        test::ProgramFolder folder(ini);
        // Blanks around the number are ignored, so " 255 " gives 255.
        EXPECT_EQ(ChiaveXor(), k.key) << k.setting;
    }
}

TEST(Xor, ShippedConfigurationHasTheKey)
{
    clsFileINI ini;
    ini.setNomeFile(QStringLiteral(ORV_SOURCE_DIR "/resources/ORVANTESKAL.INI"));
    ini.setSezione(QStringLiteral("CONNESSIONE"));
    // The configuration shipped in the source tree must set the key to 128.
    EXPECT_EQ(ini.Leggi(QStringLiteral("CHIAVEPWD"), QString()), QStringLiteral("128"));
}

} // namespace
