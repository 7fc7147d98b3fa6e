/*
 * Tests the record-line reader and its helpers. SpezzaRecord splits a '#'-delimited line into the
 * fixed slots of Campi, or into string views in VisteCampi. EstraiToken picks one piece of a text
 * cut at a separator. TextFile and TextLines split bytes into lines and decode them as Cp1252. The
 * field conversions cut, round and range-check values. RuntimeError builds its message prefix.
 * Failures surface as RuntimeError, whose number() the tests compare with its named constants.
 */
#include "maintenance/RecordLine.h"
#include "maintenance/FieldConversions.h"
#include "maintenance/RuntimeError.h"
#include "maintenance/SeatRecords.h"
#include "maintenance/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// Builds a record line of count fields f0, f1, …; for example fields(3) is "#f0#,#f1#,#f2#". When
// lastWithText is false, the last field is empty.
QString fields(int count, bool lastWithText = true)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << (i == count - 1 && !lastWithText ? QString() : QStringLiteral("f%1").arg(i));
    return QLatin1Char('#') + parts.join(QStringLiteral("#,#")) + QLatin1Char('#');
}

struct SplitCase {
    const char* name;
    QString line;
    QStringList expected; // slots from 0; the others must be empty
    // 0 when the split must not throw.
    int error;            // 0, or the run-time error number
};

} // namespace

TEST(SpezzaRecord, TableOfLines)
{
    QStringList fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne << QStringLiteral("f%1").arg(i);
    // The slots hold 51 fields. A 52nd field with text raises SubscriptOutOfRange, while an empty
    // one is passed over. An unterminated field raises Overflow, but the text read before it is
    // still in the slots.
    const QList<SplitCase> cases = {
        {"two fields", QStringLiteral("#a#,#b#"), {QStringLiteral("a"), QStringLiteral("b")}, 0},
        {"empty field inside", QStringLiteral("#x#,##,#z#"), {QStringLiteral("x"), QString(), QStringLiteral("z")}, 0},
        {"separator not looked at", QStringLiteral("#a#;#b#"), {QStringLiteral("a"), QStringLiteral("b")}, 0},
        {"no separator loses the next field", QStringLiteral("#a##b#"), {QStringLiteral("a"), QString()}, 0},
        {"empty line", QString(), {}, 0},
        {"a lone #", QStringLiteral("#"), {}, 0},
        {"blanks inside a value stay",
         QStringLiteral("# a b #,#c#"),
         {QStringLiteral(" a b "), QStringLiteral("c")},
         0},
        {"one trailing character", QStringLiteral("#a#,"), {QStringLiteral("a")}, 0},
        {"two trailing characters", QStringLiteral("#a#,#"), {QStringLiteral("a")}, 0},
        {"51 fields", fields(51), fiftyOne, 0},
        {"52nd field empty", fields(51) + QStringLiteral(",##"), fiftyOne, 0},
        {"52nd field with text", fields(51) + QStringLiteral(",#x#"), fiftyOne, RuntimeError::SubscriptOutOfRange},
        {"unterminated field",
         QStringLiteral("#a#,#b"),
         {QStringLiteral("a"), QStringLiteral("b")},
         RuntimeError::Overflow},
        {"windows-1252 text", QStringLiteral("#Libertà#,#€ 5#"), {QStringLiteral("Libertà"), QStringLiteral("€ 5")}, 0},
    };
    // The views come after a line that filled every slot, as a file's lines follow one another.
    const QString previous = fields(51);
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Campi campi;
        // Stale values in every slot, and views left over from a full line, prove that
        // SpezzaRecord clears the slots it does not fill, even when it throws.
        campi.fill(QStringLiteral("stale"));
        VisteCampi viste;
        SpezzaRecord(previous, viste);
        int error = 0;
        int viewError = 0;
        try {
            SpezzaRecord(c.line, campi);
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        try {
            // The view overload must agree with the string overload case by case, error number
            // included.
            SpezzaRecord(QStringView(c.line), viste);
        } catch (const RuntimeError& e) {
            viewError = e.number();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(viewError, c.error);
        for (int i = 0; i < NumeroCampi; ++i) {
            // Slots past the expected list must be empty.
            const QString expected = i < c.expected.size() ? c.expected.at(i) : QString();
            EXPECT_EQ(campi[i], expected) << "slot " << i;
            EXPECT_EQ(viste[i].toString(), expected) << "view " << i;
        }
    }
}

TEST(SpezzaRecord, LongLinesHaveNoLimit)
{
    const QString value(40000, QLatin1Char('x'));
    Campi campi;
    // A 40000-character field shows that field length has no cap.
    SpezzaRecord(QStringLiteral("#") + value + QStringLiteral("#,#y#"), campi);
    EXPECT_EQ(campi[0], value);
    EXPECT_EQ(campi[1], QStringLiteral("y"));
}

TEST(EstraiToken, Pieces)
{
    const QChar hash = QLatin1Char('#');
    // Pieces are counted from 1. Piece 1 is the empty text before the first '#', and the
    // separators between fields appear as pieces of their own.
    EXPECT_EQ(EstraiToken(QStringLiteral("#a#,#b#"), hash, 1), QString());
    EXPECT_EQ(EstraiToken(QStringLiteral("#a#,#b#"), hash, 2), QStringLiteral("a"));
    EXPECT_EQ(EstraiToken(QStringLiteral("#a#,#b#"), hash, 3), QStringLiteral(","));
    EXPECT_EQ(EstraiToken(QStringLiteral("#a#,#b#"), hash, 4), QStringLiteral("b"));
    EXPECT_EQ(EstraiToken(QStringLiteral("#a#,#b#"), hash, 5), QStringLiteral("b"));
    // The last piece without a closing separator loses its final character, as it always did.
    EXPECT_EQ(EstraiToken(QStringLiteral("x#yz"), hash, 2), QStringLiteral("y"));
    EXPECT_EQ(EstraiToken(QStringLiteral("x#y"), hash, 2), QString());
    EXPECT_EQ(EstraiToken(QString(), hash, 1), QString());
    // With only a trailing separator, piece 1 is the whole text before it.
    EXPECT_EQ(EstraiToken(QStringLiteral("1.0.10#"), hash, 1), QStringLiteral("1.0.10"));
    // Field k of a record line is piece 2k + 2.
    EXPECT_EQ(EstraiToken(QStringLiteral("#A#,#123#,#ENTE#,#01#,#CF#"), hash, 10), QStringLiteral("CF"));
}

TEST(TextFile, LineEndsAndCodePage)
{
    // CR LF, a lone LF and a lone CR each end a line, and the empty line between two ends is kept.
    const QList<QByteArray> lines = TextFile::splitLines("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(lines, (QList<QByteArray>{"a", "b", "c", "d", "", "e"}));
    // An empty buffer gives no lines, while a single CR LF gives one empty line.
    EXPECT_TRUE(TextFile::splitLines("").isEmpty());
    EXPECT_EQ(TextFile::splitLines("\r\n"), QList<QByteArray>{""});
    // Bytes are decoded as Cp1252: 0x80 is the euro sign and 0x92 the right single quote. encode
    // maps them back.
    EXPECT_EQ(TextFile::decode("Libert\xe0 \x80 \x92"), QStringLiteral("Libertà € ’"));
    EXPECT_EQ(TextFile::encode(QStringLiteral("è€")), QByteArray("\xe8\x80"));
}

// A file read a piece at a time gives the lines the whole file gives, wherever a line end falls:
// a CR LF split between two pieces, a line longer than a piece, lone CRs and LFs, no final end.
TEST(TextFile, LinesReadInPiecesAreTheLinesOfTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("righe.txt"));
    const qsizetype piece = 256 * 1024;
    for (const qsizetype splitAt : {piece - 1, piece - 2, piece}) {
        QByteArray bytes = "prima\r\nseconda\nterza\rquarta\r\n\r\n";
        // The text before the padding is 31 bytes long. Padding with splitAt - 32 x's puts the CR
        // at splitAt - 1 and the LF at splitAt. With splitAt = piece, the CR is the last byte of
        // the first 256 KiB and the LF the first byte of the next.
        bytes += QByteArray(splitAt - bytes.size() - 1, 'x') + "\r\n"; // the CR at splitAt - 1
        // A line longer than a whole piece.
        bytes += QByteArray(piece + 10, 'y') + "\n";
        bytes += "Libert\xe0 \x80\r\nultima senza fine";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        QStringList read;
        TextLines lines(path);
        QString line;
        while (lines.next(line))
            read << line;
        // Once the end is reached, next keeps returning false.
        EXPECT_FALSE(lines.next(line));
        EXPECT_EQ(read, TextFile::readLines(path)) << splitAt;
        // Nine lines: prima, seconda, terza, quarta, the empty line, the x line, the y line, the
        // Cp1252 line and the last line, which has no end.
        EXPECT_EQ(read.size(), 9) << splitAt;
        EXPECT_EQ(read.last(), QStringLiteral("ultima senza fine"));
    }
}

TEST(FieldConversions, Table)
{
    EXPECT_EQ(testo(QStringLiteral(" AB"), 2), QStringLiteral("A")); // cut before trim
    EXPECT_EQ(testo(QStringLiteral("ABCDEF"), 3), QStringLiteral("ABC"));
    // Characters 5 to 8, counted from 1. A shorter text gives only the characters it has.
    EXPECT_EQ(caratteri(QStringLiteral("05031970"), 5, 8), QStringLiteral("1970"));
    EXPECT_EQ(caratteri(QStringLiteral("0503197"), 5, 8), QStringLiteral("197"));
    EXPECT_EQ(numero(QStringLiteral("  12 ")), 12);
    // Both comma and point are read as the decimal mark; 2.5 rounds to 2 and 3.5 to 4.
    EXPECT_EQ(numero(QStringLiteral("2,5")), 2); // half to even
    EXPECT_EQ(numero(QStringLiteral("3.5")), 4);
    // Unlike codice, numero refuses empty text and any text that is not a whole number.
    EXPECT_THROW(numero(QString()), RuntimeError);
    EXPECT_THROW(numero(QStringLiteral("1 OR 1=1")), RuntimeError);
    EXPECT_THROW(numero16(QStringLiteral("40000")), RuntimeError);
    // A 16- or 32-bit column takes the numbers at its limits and refuses, as an overflow, the next ones out.
    auto overflows = [](auto convert, const QString& field) {
        try {
            convert(field);
        } catch (const RuntimeError& e) {
            return e.number() == RuntimeError::Overflow;
        }
        return false;
    };
    EXPECT_EQ(numero16(QStringLiteral("32767")), 32767);
    EXPECT_EQ(numero16(QStringLiteral("-32768")), -32768);
    EXPECT_EQ(numero16(QStringLiteral("-32768,5")), -32768); // rounded before the range is looked at
    EXPECT_TRUE(overflows(numero16, QStringLiteral("32768")));
    EXPECT_TRUE(overflows(numero16, QStringLiteral("-32769")));
    // 32767,5 rounds half to even up to 32768, which is out of range and so overflows.
    EXPECT_TRUE(overflows(numero16, QStringLiteral("32767,5")));
    EXPECT_EQ(numero32(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(numero32(QStringLiteral("-2147483648")), -2147483647 - 1);
    EXPECT_TRUE(overflows(numero32, QStringLiteral("2147483648")));
    EXPECT_TRUE(overflows(numero32, QStringLiteral("-2147483649")));
    EXPECT_EQ(codice(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(codice(QStringLiteral("-2147483648")), -2147483647 - 1);
    EXPECT_TRUE(overflows(codice, QStringLiteral("2147483648")));
    EXPECT_TRUE(overflows(codice, QStringLiteral("-2147483649")));
    EXPECT_DOUBLE_EQ(numeroDecimale(QStringLiteral("1234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(numeroDecimale(QStringLiteral("1234.56")), 1234.56);
    // Reads the leading number after blanks and stops at the first other character, comma
    // included. A text that starts with a letter gives 0.
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral(" 12abc")), 12.0);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("12,5")), 12.0);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("x12")), 0.0);
    EXPECT_EQ(codice(QStringLiteral("2.5")), 2);
    EXPECT_EQ(codice(QStringLiteral("3.5")), 4);
    // Empty text gives 0 here, where numero throws.
    EXPECT_EQ(codice(QString()), 0);
    // Takes the text after the last '/' and trims it. "02/" leaves nothing after the slash, so it
    // gives empty text.
    EXPECT_EQ(SeatRecords::EstraiNumero(QStringLiteral("02/ 12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(SeatRecords::EstraiNumero(QStringLiteral("+39/02/1234")), QStringLiteral("1234"));
    EXPECT_EQ(SeatRecords::EstraiNumero(QStringLiteral(" 1234 ")), QStringLiteral("1234"));
    EXPECT_EQ(SeatRecords::EstraiNumero(QStringLiteral("02/")), QString());
}

TEST(RuntimeError, MessageForm)
{
    // A non-negative number has an extra space before it where a negative one has its minus sign:
    // 13 gets two spaces, -5 gets one. The description follows " --> ", and the detail text does
    // not appear in the prefix.
    EXPECT_EQ(RuntimeError(13).errorePrefix(), QStringLiteral("Errore  13 --> Tipo non corrispondente"));
    EXPECT_EQ(RuntimeError(-5, QStringLiteral("dettaglio")).errorePrefix(),
              QStringLiteral("Errore -5 --> Errore definito dall'applicazione o dall'oggetto"));
}
