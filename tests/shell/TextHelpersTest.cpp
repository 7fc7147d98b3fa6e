/*
 * Tests the text and number helpers: Italian number formatting and reading, rounding of amounts,
 * padding and alignment, small string utilities, conversions from QVariant values that may be
 * null, and the required-field check. Numbers are shown with "." for thousands and "," for
 * decimals, whatever the default locale. Most checks are table-driven, and helpers that report
 * errors are checked through the message boxes ScriptedMessages captures.
 */
#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "shell/TextHelpers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace shell;

namespace {

TEST(FormattaNumero, CaretStaysAfterTheDigitsTyped)
{
    struct Case {
        QString typed;
        int caret;
        QString shown;
        int caretAfter;
    };
    // The number of digits left of the caret is the same before and after. For example, "12345"
    // with the caret at 2 becomes "12.345" with the caret at 3, right after "12.". Text without
    // digits empties the box and puts the caret at 0.
    const QList<Case> cases = {
        {QStringLiteral("1"), 1, QStringLiteral("1"), 1},
        {QStringLiteral("12"), 2, QStringLiteral("12"), 2},
        {QStringLiteral("123"), 3, QStringLiteral("123"), 3},
        {QStringLiteral("1234"), 4, QStringLiteral("1.234"), 5},
        // a digit typed after an existing separator: the text regroups, the caret stays at the end
        {QStringLiteral("1.2345"), 6, QStringLiteral("12.345"), 6},
        {QStringLiteral("1234567"), 7, QStringLiteral("1.234.567"), 9},
        // typed in the middle: the caret moves right by the value's separators
        {QStringLiteral("12345"), 2, QStringLiteral("12.345"), 3},
        {QStringLiteral("abc"), 3, QString(), 0},
        {QString(), 0, QString(), 0},
    };
    // One box is reused, so each case sets both the text and the caret first.
    QLineEdit box;
    for (const Case& c : cases) {
        box.setText(c.typed);
        box.setCursorPosition(c.caret);
        FormattaNumero(&box, QStringLiteral("#,###,##0"));
        EXPECT_EQ(box.text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(box.cursorPosition(), c.caretAfter) << c.typed.toStdString();
    }
}

TEST(FormattaNumero, ItalianSeparatorsWhateverTheSystemLocale)
{
    // setDefault changes the locale for the rest of the run, so the old default is saved and
    // restored; under the English default the expected output stays Italian.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QLineEdit box(QStringLiteral("1234567"));
    box.setCursorPosition(7);
    FormattaNumero(&box, QStringLiteral("#,###,##0"));
    EXPECT_EQ(box.text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(FormatoNumero(1234.5, QStringLiteral("##,##0.00")), QStringLiteral("1.234,50"));
    QLocale::setDefault(saved);
}

TEST(FormatoNumero, Patterns)
{
    struct Case {
        double value;
        const char* format;
        QString expected;
    };
    // In a pattern, "," marks grouping, "." the decimals and a trailing "0" a digit always shown.
    // Rounding happens before grouping: 999.5 becomes "1.000". A value that rounds to zero, such
    // as -0.001, loses its minus sign.
    const QList<Case> cases = {
        {1234.5, "##,##0.00", QStringLiteral("1.234,50")},
        {0, "##,##0.00", QStringLiteral("0,00")},
        {0.125, "##,##0.00", QStringLiteral("0,13")}, // half away from zero on the decimal value
        {2.675, "##,##0.00", QStringLiteral("2,68")},
        {-1234.5, "##,##0.00", QStringLiteral("-1.234,50")},
        {-0.001, "##,##0.00", QStringLiteral("0,00")},
        {0, "#,###,##0", QStringLiteral("0")},
        {0.5, "#,###,##0", QStringLiteral("1")},
        {999.5, "#,###,##0", QStringLiteral("1.000")},
        {1e12, "#,###,##0", QStringLiteral("1.000.000.000.000")},
        {1234567.891, "###########0.00", QStringLiteral("1234567,89")},
        // Computed values just below their decimal .xx5 in binary round up all the same.
        {10.5 * 10 * 1 + 9.415, "###########0.00", QStringLiteral("114,42")},
        {0.7 * 1 * 3 + 0.005, "##,##0.00", QStringLiteral("2,11")},
        {-(0.7 * 3 + 0.005), "##,##0.00", QStringLiteral("-2,11")},
        {0.1 + 0.2, "##,##0.00", QStringLiteral("0,30")},
        {123456789012.345, "###########0.00", QStringLiteral("123456789012,35")},
        {1e-7, "##,##0.00", QStringLiteral("0,00")},
        {5e-3, "##,##0.00", QStringLiteral("0,01")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatoNumero(c.value, QString::fromLatin1(c.format)), c.expected) << c.value << " " << c.format;
}

TEST(ArrotondaImporto, HalfAwayFromZeroOnTheDecimalValue)
{
    // The sum is meant to be 114.415; it rounds up to 114.42, and its negative rounds down to
    // -114.42.
    EXPECT_EQ(ArrotondaImporto(10.5 * 10 * 1 + 9.415), 114.42);
    EXPECT_EQ(ArrotondaImporto(-(10.5 * 10 * 1 + 9.415)), -114.42);
    EXPECT_EQ(ArrotondaImporto(0.1 + 0.2), 0.3);
    // Two decimal places are the default; with 0 places, 2.5 gives 3.
    EXPECT_EQ(ArrotondaImporto(2.5, 0), 3);
    EXPECT_EQ(ArrotondaImporto(1234.004), 1234);
    EXPECT_EQ(ArrotondaImporto(1e20), 1e20);
}

TEST(Numbers, ItalianReadingAndVal)
{
    struct Read {
        QString text;
        std::optional<double> value;
    };
    // LeggiNumero reads the Italian form: "." is a thousands mark wherever it stands, so "1.2345"
    // reads as 12345. Blanks around the number and a trailing "," are accepted; leftover
    // characters or no digits at all give no value.
    const QList<Read> reads = {
        {QStringLiteral("1.234,5"), 1234.5}, {QStringLiteral("2,5"), 2.5},
        {QStringLiteral(" 12 "), 12},        {QStringLiteral("-3"), -3},
        {QStringLiteral("12,"), 12},         {QStringLiteral("1.2345"), 12345},
        {QStringLiteral("abc"), {}},         {QString(), {}},
        {QStringLiteral("12abc"), {}},       {QStringLiteral("."), {}},
    };
    for (const Read& r : reads)
        EXPECT_EQ(LeggiNumero(r.text), r.value) << r.text.toStdString();

    // Val reads a leading number, skipping blanks even inside it, and stops at the first other
    // character. It takes "." as the decimal point and gives 0 when no number is found.
    EXPECT_EQ(Val(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(Val(QStringLiteral("1 2")), 12);
    EXPECT_EQ(Val(QStringLiteral("12.7")), 12.7);
    EXPECT_EQ(Val(QStringLiteral("abc")), 0);
    EXPECT_EQ(Val(QString()), 0);
}

TEST(Padding, FillAndAlign)
{
    // RiempiSpazi pads on the left with blanks and RiempiZeri with zeros, up to the given width.
    EXPECT_EQ(RiempiSpazi(12, 5), QStringLiteral("   12"));
    EXPECT_EQ(RiempiZeri(7, 4), QStringLiteral("0007"));
    EXPECT_EQ(RiempiZeri(QStringLiteral("0007"), 4), QStringLiteral("0007"));
    EXPECT_EQ(RiempiSpazi(QString(), 3), QStringLiteral("   "));
    // A longer value comes back as it is (the original looped for ever).
    EXPECT_EQ(RiempiZeri(123456, 4), QStringLiteral("123456"));
    EXPECT_EQ(RiempiSpazi(QStringLiteral("ABCDEF"), 5), QStringLiteral("ABCDEF"));

    // Width counted without the outer blanks, the text appended with them.
    EXPECT_EQ(AllineaDestra(QStringLiteral(" 12 "), 5), QStringLiteral("    12 "));
    EXPECT_EQ(AllineaDestra(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(AllineaDestra(QStringLiteral("123456"), 5), QStringLiteral("123456"));

    // Only lowercase "dx" and "sx" align; any other value gives an empty string.
    EXPECT_EQ(AllineaTesto(QStringLiteral("ab"), 4, QStringLiteral("dx")), QStringLiteral("  ab"));
    EXPECT_EQ(AllineaTesto(QStringLiteral("ab"), 4, QStringLiteral("sx")), QStringLiteral("ab  "));
    EXPECT_EQ(AllineaTesto(QStringLiteral("ab"), 4, QStringLiteral("DX")), QString());
    EXPECT_EQ(AllineaTesto(QStringLiteral("abcdef"), 4, QStringLiteral("sx")), QStringLiteral("abcdef"));

    // SegnoTroncamento gives "." when the text is longer than the width and a blank otherwise.
    EXPECT_EQ(SegnoTroncamento(QStringLiteral("abc"), 3), QStringLiteral(" "));
    EXPECT_EQ(SegnoTroncamento(QStringLiteral("abcd"), 3), QStringLiteral("."));
}

TEST(Texts, QuotesDashesOccurrencesElements)
{
    // Each single quote is doubled, as SQL string literals need.
    EXPECT_EQ(RaddoppiaApici(QStringLiteral("SANT'ANGELO D'ALIFE")), QStringLiteral("SANT''ANGELO D''ALIFE"));
    EXPECT_EQ(RaddoppiaApiciVar(QVariant()), QString());

    // A list item of the download windows: group, "      - ", the operator right-aligned to five.
    const QString item = QStringLiteral("A") + QStringLiteral("      - ") + AllineaDestra(QStringLiteral("123"), 5);
    // Takes the text after the "-", without the blanks that right-aligned it, so the item gives
    // back "123".
    EXPECT_EQ(TestoDopoTrattino(item), QStringLiteral("123"));
    EXPECT_EQ(TestoDopoTrattino(QString()), QString());
    EXPECT_EQ(TestoDopoTrattino(QStringLiteral("abc")), QStringLiteral("bc"));
    EXPECT_EQ(TestoDopoTrattino(QStringLiteral("abc-")), QString());

    // Matches do not overlap, so "aaaa" holds "aa" twice; the flag makes the count case-sensitive;
    // an empty pattern counts 0.
    EXPECT_EQ(ContaOccorrenze(QStringLiteral("aaaa"), QStringLiteral("aa"), true), 2);
    EXPECT_EQ(ContaOccorrenze(QStringLiteral("xEOFyeofz"), QStringLiteral("EOF"), false), 2);
    EXPECT_EQ(ContaOccorrenze(QStringLiteral("xEOFyeofz"), QStringLiteral("EOF"), true), 1);
    EXPECT_EQ(ContaOccorrenze(QStringLiteral("abc"), QString(), false), 0);

    // Splits on the whole separator and returns the element at a 0-based index. The match is
    // case-sensitive, so "aXb" split on "x" is one element. An index past the end of a non-empty
    // text throws std::out_of_range, while an empty text gives an empty string.
    EXPECT_EQ(EstraiElemento(QStringLiteral("001  MILANO"), QStringLiteral("  "), 0), QStringLiteral("001"));
    EXPECT_EQ(EstraiElemento(QStringLiteral("001  MILANO"), QStringLiteral("  "), 1), QStringLiteral("MILANO"));
    EXPECT_EQ(EstraiElemento(QStringLiteral("A - B - C"), QStringLiteral(" - "), 2), QStringLiteral("C"));
    EXPECT_EQ(EstraiElemento(QStringLiteral("aXb"), QStringLiteral("x"), 0), QStringLiteral("aXb"));
    EXPECT_EQ(EstraiElemento(QString(), QStringLiteral("  "), 5), QString());
    EXPECT_THROW(EstraiElemento(QStringLiteral("001"), QStringLiteral("  "), 1), std::out_of_range);
}

TEST(NullSafe, Conversions)
{
    test::ScriptedMessages messages;
    // NonNull turns null into an empty string and numbers into text with the Italian decimal
    // comma: 2.5 gives "2,5".
    EXPECT_EQ(NonNull(QVariant()), QString());
    EXPECT_EQ(NonNull(QStringLiteral(" a ")), QStringLiteral(" a "));
    EXPECT_EQ(NonNull(12), QStringLiteral("12"));
    EXPECT_EQ(NonNull(qlonglong(12)), QStringLiteral("12"));
    EXPECT_EQ(NonNull(2.5), QStringLiteral("2,5"));

    struct Num {
        QVariant value;
        qint32 expected;
    };
    // NonNull_Num rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text is read
    // in the Italian form, and true gives 1.
    const QList<Num> nums = {
        {2.5, 2},        {3.5, 4},          {-2.5, -2}, {QStringLiteral("3,5"), 4}, {QStringLiteral("12"), 12},
        {QVariant(), 0}, {qlonglong(7), 7}, {true, 1},
    };
    for (const Num& n : nums)
        EXPECT_EQ(NonNull_Num(n.value), n.expected) << n.value.toString().toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());

    // A non-numeric text, a value beyond qint32 and an empty string each show one debug box and
    // give 0.
    for (const QVariant& bad : {QVariant(QStringLiteral("12abc")), QVariant(1e12), QVariant(QString())}) {
        messages.answerOk();
        EXPECT_EQ(NonNull_Num(bad), 0);
        EXPECT_EQ(messages.last().text, QStringLiteral("ANOMALIA: parametro non numerico"));
        EXPECT_EQ(messages.last().title, QStringLiteral("NonNull_Num (debug)"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    }
    EXPECT_EQ(messages.shown().size(), 3);

    // BoolToNum gives 1 for any non-zero value, including -1.
    EXPECT_EQ(BoolToNum(true), 1);
    EXPECT_EQ(BoolToNum(qlonglong(-1)), 1);
    EXPECT_EQ(BoolToNum(5), 1);
    EXPECT_EQ(BoolToNum(0), 0);
    EXPECT_EQ(BoolToNum(QVariant()), 0);
    // NumToBool accepts 1 and "1" but not 2, while Qt::Checked counts as true and PartiallyChecked
    // as false.
    EXPECT_TRUE(NumToBool(1));
    EXPECT_TRUE(NumToBool(QStringLiteral("1")));
    EXPECT_FALSE(NumToBool(2));
    EXPECT_FALSE(NumToBool(0));
    EXPECT_FALSE(NumToBool(QVariant()));
    EXPECT_TRUE(NumToBool(Qt::Checked));
    EXPECT_FALSE(NumToBool(Qt::PartiallyChecked));
    // StatoCasella maps 1 to Checked and null to Unchecked.
    EXPECT_EQ(StatoCasella(qlonglong(1)), Qt::Checked);
    EXPECT_EQ(StatoCasella(QVariant()), Qt::Unchecked);
}

TEST(CampoObbligatorio, EmptyBoxReportedAndFocused)
{
    test::ScriptedMessages messages;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* box = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    layout->addWidget(hidden);
    hidden->hide();
    window.show();
    // The window must be exposed and active for the check to move focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    other->setFocus();

    // Blanks alone still count as filled: the result is true and no box is shown.
    box->setText(QStringLiteral("   "));
    EXPECT_TRUE(CampoObbligatorio(box, QStringLiteral("Manca il dato")));
    EXPECT_TRUE(messages.shown().isEmpty());

    // A wait cursor is set first; after the call the override cursor is the arrow, and one restore
    // removes the test's own override.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    box->clear();
    messages.answerOk();
    EXPECT_FALSE(CampoObbligatorio(box, QStringLiteral("Manca il dato")));
    EXPECT_EQ(messages.last().text, QStringLiteral("Manca il dato"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Verifica dati"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::focusWidget(), box);

    other->setFocus();
    messages.answerOk();
    // A hidden box still gets the message and false, but focus cannot move to it.
    EXPECT_FALSE(CampoObbligatorio(hidden, QStringLiteral("Manca")));
    box->setEnabled(false);
    messages.answerOk();
    // A disabled box also gets the message and false, and focus stays on the other box.
    EXPECT_FALSE(CampoObbligatorio(box, QStringLiteral("Manca")));
    EXPECT_EQ(QApplication::focusWidget(), other);
    // Three boxes in all, one for each empty-field call.
    EXPECT_EQ(messages.shown().size(), 3);
}

} // namespace
