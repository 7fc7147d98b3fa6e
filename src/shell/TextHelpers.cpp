/*
 * Converts between edit boxes, numbers and texts in the program's Italian conventions: comma as
 * decimal mark, dot as thousands separator, dates as dd/MM/yyyy and True/False for flags.
 * Formatting and rounding work on decimal digit strings (decimalForm, then roundDecimal) rather
 * than on double arithmetic, so halves round away from zero on the value as written. The null-safe
 * conversions read an invalid or null QVariant as empty text, 0 or false.
 */
#include "shell/TextHelpers.h"

#include "ui/Messages.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace shell {

namespace {

// The original trimmed only the blank (the space character), never tabs or other spaces.
QString trimBlanks(const QString& text)
{
    // Only ' ' is stripped, so " \tx " becomes "\tx".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString blanks(qsizetype count)
{
    // A negative count, which means the text is already wider than the field, gives no padding
    // instead of an error; every padding helper below relies on this.
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool isDigit(QChar c)
{
    // Only ASCII digits are accepted; QChar::isDigit would also accept digits from other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Rounds the decimal digits intDigits.fracDigits at decimals places, half away from zero.
void roundDecimal(QString& intDigits, QString& fracDigits, int decimals)
{
    // There is nothing to round when there are no more digits than places.
    if (fracDigits.size() <= decimals)
        return;
    // Only the first dropped digit decides: at 2 places 0.1249 gives 0.12 and 0.125 gives 0.13.
    const bool up = fracDigits.at(decimals) >= QLatin1Char('5');
    fracDigits.truncate(decimals);
    if (!up)
        return;
    // The carry runs across the integer and fraction digits joined. For example, 9.995 at 2 places
    // truncates to "999", the carry makes "1000", and this splits back into 10 and "00".
    QString all = intDigits + fracDigits;
    qsizetype i = all.size() - 1;
    for (; i >= 0; --i) {
        if (all.at(i) == QLatin1Char('9')) {
            all[i] = QLatin1Char('0');
        } else {
            all[i] = QChar(all.at(i).unicode() + 1);
            break;
        }
    }
    if (i < 0)
        all.prepend(QLatin1Char('1'));
    // With 0 decimals the fraction comes back empty and every digit goes to the integer part.
    intDigits = all.left(all.size() - decimals);
    fracDigits = all.right(decimals);
}

// The decimal value of a non-negative double: its 15 significant digits (all a double holds
// reliably), so 105 + 9.415 reads 114.415 and not the 114.41499999999999 of its shortest form.
void decimalForm(double value, QString& intDigits, QString& fracDigits)
{
    // 'e' with 14 decimals gives 15 significant digits. For 114.415 this is
    // "1.14415000000000e+02": the digits are "114415000000000" and the exponent is 2.
    const QString e = QString::number(value, 'e', 14); // d.dddddddddddddde[+-]x
    const qsizetype mark = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, mark - 2);
    const int exponent = e.mid(mark + 1).toInt();
    // With a negative exponent, 0.00123 (exponent -3) gets -exponent-1 = 2 zeros before its digits
    // in the fraction.
    if (exponent < 0) {
        intDigits = QStringLiteral("0");
        fracDigits = QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        intDigits = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        fracDigits.clear();
    } else {
        // Otherwise the exponent places the point: exponent 2 puts the first 3 digits before it.
        intDigits = digits.left(exponent + 1);
        fracDigits = digits.mid(exponent + 1);
    }
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each digit that has a multiple of three digits after it, so "1234567"
        // becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

void anomaliaNonNumerico()
{
    ui::msgBox(QStringLiteral("ANOMALIA: parametro non numerico"), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("NonNull_Num (debug)"));
}

} // namespace

// ---- Boxes ----------------------------------------------------------------------------------

QString TestoControllo(const QWidget* box)
{
    // Each supported box type is tried in turn; any other widget, or a null pointer, gives empty
    // text.
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(box))
        return edit->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    return {};
}

bool CampoObbligatorio(QWidget* box, const QString& message)
{
    // Only empty text fails, so a box that holds just blanks passes.
    if (!TestoControllo(box).isEmpty())
        return true;
    // A validation may have set the hourglass; whoever set it still restores it later.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Verifica dati"));
    // Focus moves only to a box that can take it. A hidden or disabled box is left alone, and the
    // caller still gets false.
    if (box->isEnabled() && box->isVisible())
        box->setFocus();
    return false;
}

void FormattaNumero(QLineEdit* box, const QString& format)
{
    // The caret is saved first, because replacing the text moves it.
    const int caret = box->cursorPosition();
    const QString current = box->text();
    const std::optional<double> typed = LeggiNumero(current);
    // A text that is not a number is left as it is by the formatting, then emptied below.
    box->setText(typed ? FormatoNumero(*typed, format) : current);

    // value stays 0 when the box has been emptied, so the caret shift below is then 0.
    double value = 0;
    if (const std::optional<double> shown = LeggiNumero(box->text()))
        value = *shown;
    else
        box->setText(QString());

    // shift roughly counts the thousands dots the formatting added before the caret. With a
    // grouping format, "12345" with the caret at 5 becomes "12.345" with the caret at 6. Negatives
    // and values that fall between the ranges, such as 999.5, take 4, and the move is capped at
    // the text length.
    int shift = 4;
    if (value >= 0 && value <= 999)
        shift = 0;
    else if (value >= 1000 && value <= 999999)
        shift = 1;
    else if (value >= 1000000 && value <= 999999999)
        shift = 2;
    else if (value >= 1000000000 && value <= 999999999999.0)
        shift = 3;
    box->setCursorPosition(std::min<qsizetype>(caret + shift, box->text().size()));
}

// ---- Numbers --------------------------------------------------------------------------------

std::optional<double> LeggiNumero(const QString& text)
{
    // Accepts the Italian form: an optional sign, digits with dots anywhere after the first digit,
    // at most one comma, then an optional exponent. "1.234,5" gives 1234.5 and ",5" gives 0.5, but
    // ".5" is rejected because a dot before any digit ends the digits.
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    QString plain; // C-locale form for the conversion
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        plain += t.at(i++);
    int digits = 0;
    while (i < n) {
        if (isDigit(t.at(i))) {
            plain += t.at(i);
            ++digits;
        } else if (t.at(i) == QLatin1Char('.') && digits > 0) {
            // thousands separator: skipped wherever it stands after a digit
        } else {
            break;
        }
        ++i;
    }
    if (i < n && t.at(i) == QLatin1Char(',')) {
        plain += QLatin1Char('.');
        ++i;
        while (i < n && isDigit(t.at(i))) {
            plain += t.at(i++);
            ++digits;
        }
    }
    // digits counts both parts, so a comma or a sign on its own gives nullopt.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            exponent += t.at(i++);
        int expDigits = 0;
        while (i < n && isDigit(t.at(i))) {
            exponent += t.at(i++);
            ++expDigits;
        }
        // An 'e' without exponent digits makes the whole text invalid, so "12e" gives nullopt,
        // while Val would ignore it.
        if (expDigits == 0)
            return std::nullopt;
        plain += exponent;
    }
    // Any character left over rejects the text: "12 kg" and "1,2,3" both give nullopt.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Overflowing input such as "1e999" is rejected here as well.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double Val(const QString& text)
{
    // Spaces, tabs and line breaks are removed wherever they stand, so "1 2 3" reads as 123.
    QString t;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            t += c;
    }
    // Reads the longest prefix in C form (dot as decimal mark, no grouping) and ignores the rest:
    // "12,5" gives 12, "3.5kg" gives 3.5 and "abc" gives 0.
    qsizetype i = 0;
    const qsizetype n = t.size();
    QString plain;
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        plain += t.at(i++);
    int digits = 0;
    while (i < n && isDigit(t.at(i))) {
        plain += t.at(i++);
        ++digits;
    }
    if (i < n && t.at(i) == QLatin1Char('.')) {
        plain += t.at(i++);
        while (i < n && isDigit(t.at(i))) {
            plain += t.at(i++);
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent without digits is dropped rather than fatal, so "5e" and "5e+" both read 5.
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-')))
            exponent += t.at(j++);
        const qsizetype firstDigit = j;
        while (j < n && isDigit(t.at(j)))
            exponent += t.at(j++);
        if (j > firstDigit)
            plain += exponent;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Any failure or overflow gives 0, never an error.
    return ok && std::isfinite(value) ? value : 0;
}

QString FormatoNumero(double value, const QString& format)
{
    // NaN and infinities give empty text.
    if (!std::isfinite(value))
        return {};
    // Formats follow patterns like "#,##0.00". Before the dot, each '0' sets a minimum integer
    // digit and any ',' turns on grouping. After it, each '0' is always shown and each '#' only
    // when it is not a trailing zero.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString intFormat = point < 0 ? format : format.left(point);
    const QString fracFormat = point < 0 ? QString() : format.mid(point + 1);
    // A format with no digit placeholder at all falls back to the plain text of the value.
    if (!intFormat.contains(QLatin1Char('#')) && !intFormat.contains(QLatin1Char('0')) &&
        !fracFormat.contains(QLatin1Char('#')) && !fracFormat.contains(QLatin1Char('0')))
        return TestoDiValore(value);

    // With "#,##0.00", 1234.5 gives grouping on, minInt 1 and two fraction places. The digits
    // "1234" and "50" then become "1.234,50".
    const bool grouping = intFormat.contains(QLatin1Char(','));
    const int minInt = int(intFormat.count(QLatin1Char('0')));
    const int minFrac = int(fracFormat.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracFormat.count(QLatin1Char('#')));

    QString intDigits;
    QString fracDigits;
    // Working on the absolute value makes rounding half away from zero; the sign is added back at
    // the end.
    decimalForm(std::abs(value), intDigits, fracDigits);
    roundDecimal(intDigits, fracDigits, maxFrac);
    // Zeros beyond the '0' places are dropped: with "0.0#", 2.5 shows as "2,5" and 2 as "2,0".
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    while (fracDigits.size() < minFrac)
        fracDigits += QLatin1Char('0');

    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    // A zero integer part is emptied first, so "#.00" prints 0.5 as ",50" while "0.00" prints
    // "0,50".
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));

    // The minus sign is left off when every printed digit is zero, so -0.001 with "0.00" shows
    // "0,00".
    bool zero = true;
    for (const QChar c : QString(intDigits + fracDigits))
        zero = zero && c == QLatin1Char('0');
    QString out = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    out += grouping ? groupThousands(intDigits) : intDigits;
    if (!fracDigits.isEmpty())
        out += QLatin1Char(',') + fracDigits;
    return out;
}

double ArrotondaImporto(double value, int decimals)
{
    // NaN and infinities are returned unchanged.
    if (!std::isfinite(value))
        return value;
    QString intDigits;
    QString fracDigits;
    decimalForm(std::abs(value), intDigits, fracDigits);
    // This is the same decimal rounding as FormatoNumero, so 2.675 at 2 places gives 2.68 even
    // though the stored double lies just below 2.675; -2.675 gives -2.68.
    roundDecimal(intDigits, fracDigits, decimals);
    const QString text = fracDigits.isEmpty() ? intDigits : intDigits + QLatin1Char('.') + fracDigits;
    // The digits are read back with a dot, giving the double nearest to the rounded decimal.
    const double rounded = text.toDouble();
    return value < 0 ? -rounded : rounded;
}

double ArrotondaPari(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

// ---- Texts ----------------------------------------------------------------------------------

bool isNumberType(const QVariant& value)
{
    // Only these eight types count as numbers; a number held as text does not.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

QString TestoDiValore(const QVariant& value)
{
    if (isNull(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    // Flags come out in English as "True" and "False".
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Uses 15 significant digits, 'E' as the exponent mark and a comma as the decimal point:
        // 1234.5 gives "1234,5" and 1e20 gives "1E+20".
        QString text = QString::number(value.toDouble(), 'g', 15);
        text.replace(QLatin1Char('e'), QLatin1Char('E'));
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Integers and every other type use QVariant's own text, so 1234 gives "1234" with no
    // grouping.
    default: return value.toString();
    }
}

QString RiempiSpazi(const QVariant& value, int length)
{
    const QString text = TestoDiValore(value);
    // Pads on the left up to length, and a longer text is returned whole rather than cut: 12345 at
    // length 3 stays "12345".
    return blanks(length - text.size()) + text;
}

QString RiempiZeri(const QVariant& value, int length)
{
    const QString text = TestoDiValore(value);
    // 7 at length 3 gives "007"; a longer text comes back unchanged.
    return QString(std::max<qsizetype>(0, length - text.size()), QLatin1Char('0')) + text;
}

QString AllineaDestra(const QString& text, int width)
{
    // The width is measured without outer blanks, but the text is added untrimmed, so "ab " at
    // width 4 gives "  ab ".
    return blanks(width - trimBlanks(text).size()) + text;
}

QString AllineaTesto(const QString& text, int width, const QString& side)
{
    if (side == QLatin1String("dx"))
        return blanks(width - text.size()) + text;
    if (side == QLatin1String("sx"))
        return text + blanks(width - text.size());
    // Any side other than exactly "dx" or "sx" gives empty text.
    return {};
}

QString SegnoTroncamento(const QString& text, int limit)
{
    // The mark is always one character: "." when the text is longer than limit, a blank otherwise.
    return text.size() > limit ? QStringLiteral(".") : QStringLiteral(" ");
}

QString RaddoppiaApici(const QString& text)
{
    QString out = text;
    // Each single quote is doubled, as SQL string literals need, so l'area becomes l''area.
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

QString RaddoppiaApiciVar(const QVariant& value)
{
    return RaddoppiaApici(TestoDiValore(value));
}

QString TestoDopoTrattino(const QVariant& value)
{
    const QString text = TestoDiValore(value);
    if (text.isEmpty())
        return {};
    // The character just after the dash is skipped along with it: "AB - Roma" has the dash at 4,
    // takes 9-4-1 = 4 characters and gives "Roma".
    const qsizetype p = text.indexOf(QLatin1Char('-')) + 1; // 1-based, 0 when none
    const qsizetype take = text.size() - p - 1;
    // A dash in the last or next-to-last place leaves nothing to take.
    if (take <= 0)
        return {};
    return trimBlanks(text.right(take));
}

int ContaOccorrenze(const QString& text, const QString& sought, bool caseSensitive)
{
    // An empty sought text counts 0; without this check the search below would never advance.
    if (sought.isEmpty())
        return 0;
    // Case is ignored by upper-casing both sides. Matches do not overlap, so "aa" occurs twice in
    // "aaaa".
    const QString haystack = caseSensitive ? text : text.toUpper();
    const QString needle = caseSensitive ? sought : sought.toUpper();
    int count = 0;
    qsizetype from = 0;
    while (from < haystack.size()) {
        const qsizetype found = haystack.indexOf(needle, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        ++count;
        from = found + needle.size();
    }
    return count;
}

QString EstraiElemento(const QString& text, const QString& separator, int index)
{
    if (text.isEmpty())
        return {};
    // Empty parts are kept so indexes follow the separators: in "a;;b" with ";", "b" is at index
    // 2.
    const QStringList parts =
        separator.isEmpty() ? QStringList{text} : text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // An index outside the parts throws std::out_of_range, while empty text has already returned
    // empty above.
    if (index < 0 || index >= parts.size())
        throw std::out_of_range("EstraiElemento: index out of range");
    return trimBlanks(parts.at(index));
}

// ---- Null-safe conversions ------------------------------------------------------------------

QString NonNull(const QVariant& value)
{
    if (isNull(value))
        return {};
    // Text is returned exactly, blanks included; other types go through TestoDiValore and lose
    // their outer blanks.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return trimBlanks(TestoDiValore(value));
}

qint32 NonNull_Num(const QVariant& value)
{
    if (isNull(value))
        return 0;
    std::optional<double> number;
    // Bools give 1 or 0, numeric types give their value, and text is read in the Italian form. Any
    // other type has no number.
    if (value.typeId() == QMetaType::Bool)
        number = value.toBool() ? 1 : 0;
    else if (isNumberType(value))
        number = value.toDouble();
    else if (value.typeId() == QMetaType::QString)
        number = LeggiNumero(value.toString());
    if (number) {
        // Rounds half to even, then checks the range: "2,5" gives 2, 3.5 gives 4, and 3e9 falls
        // outside qint32 and is reported.
        const double whole = ArrotondaPari(*number);
        if (whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
            return qint32(whole);
    }
    // Every failure, text such as "abc" included, shows the anomaly box and returns 0.
    anomaliaNonNumerico();
    return 0;
}

int BoolToNum(const QVariant& flag)
{
    if (isNull(flag))
        return 0;
    // Any non-zero number gives 1, so 2 and -1 count as true. Other types use QVariant::toBool,
    // under which the strings "0" and "false" are false.
    if (isNumberType(flag))
        return flag.toDouble() != 0 ? 1 : 0;
    return flag.toBool() ? 1 : 0;
}

bool NumToBool(const QVariant& value)
{
    if (isNull(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Unlike BoolToNum, only exactly 1 is true: 2 and -1 give false, and text must read as 1, like
    // "1" or "1,0".
    if (isNumberType(value))
        return value.toDouble() == 1;
    if (value.typeId() == QMetaType::QString) {
        const std::optional<double> number = LeggiNumero(value.toString());
        return number && *number == 1;
    }
    return false;
}

bool NumToBool(Qt::CheckState state)
{
    return state == Qt::Checked;
}

Qt::CheckState StatoCasella(const QVariant& flag)
{
    // Checked for any value BoolToNum maps to 1.
    return BoolToNum(flag) == 1 ? Qt::Checked : Qt::Unchecked;
}

bool DataValida(const QString& giorno, const QString& mese, const QString& anno)
{
    const auto cifre = [](const QString& text, qsizetype minimo, qsizetype massimo) {
        if (text.size() < minimo || text.size() > massimo)
            return false;
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // Only digits are allowed: one or two for day and month and exactly four for the year, so " 5"
    // and "+5" fail. QDate then rejects impossible days, such as day 31 in month 4.
    return cifre(giorno, 1, 2) && cifre(mese, 1, 2) && cifre(anno, 4, 4) &&
           QDate(anno.toInt(), mese.toInt(), giorno.toInt()).isValid();
}

} // namespace shell
