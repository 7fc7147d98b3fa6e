#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QLineEdit;
class QWidget;

namespace shell {

// Small procedures every window uses on typed input and on column values. A "value" is a database
// column value or a control value: text, number, Boolean or Null (a null or invalid QVariant).
// None keeps state, none touches the database.

// ---- Boxes ----------------------------------------------------------------------------------

// The text of a box: line edit, text edit, plain text edit, combo box or spin box.
QString TestoControllo(const QWidget* box);

// False, with message under "Verifica dati" (critical), when the box's text is empty; a text of
// blanks counts as filled. The focus goes to the box only when it is enabled and visible.
bool CampoObbligatorio(QWidget* box, const QString& message);

// Reformats the number in box with format while the user types, keeping the caret after the
// digits typed: the caret moves right by the number of thousands separators a value of that size
// carries. A text that is not a number empties the box. Italian separators whatever the system.
void FormattaNumero(QLineEdit* box, const QString& format);

// ---- Numbers --------------------------------------------------------------------------------

// The number a text reads as under Italian settings: blanks around it, an optional sign, "." as
// thousands separator between digits, "," as decimal separator, an optional exponent.
std::optional<double> LeggiNumero(const QString& text);

// The number at the start of a text, as the configuration values are read: blanks anywhere are
// ignored, "." is the decimal point, reading stops at the first other character; 0 when the text
// does not start with a number.
double Val(const QString& text);

// Amounts and every other figure shown or written with decimals are rounded here, half away from
// zero on the value's decimal form: its 15 significant digits, never the shortest text of the binary
// double (10,5 x 10 x 1 + 9,415 is 114,415 and rounds to 114,42).

// value with a numeric format of the original: "#" optional digit, "0" required digit, ","
// thousands grouping, "." decimal point; shown with "." grouping and "," decimals.
QString FormatoNumero(double value, const QString& format);
// value rounded to decimals places, for amounts that are compared or summed rather than shown.
double ArrotondaImporto(double value, int decimals = 2);

// A whole number from a real one, the half going to the even neighbour.
double ArrotondaPari(double value);

// ---- Texts ----------------------------------------------------------------------------------

// The text form of a value: a text as it stands, whole numbers in decimal, real numbers with the
// decimal comma, Booleans as "True"/"False", Null as the empty text.
QString TestoDiValore(const QVariant& value);
// Whether the value is a number, whole or real (not a text that reads as one, a flag or a date).
bool isNumberType(const QVariant& value);

// The value as text with blanks (zeros) put in front up to length; a longer text comes back
// unchanged.
QString RiempiSpazi(const QVariant& value, int length);
QString RiempiZeri(const QVariant& value, int length);

// Blanks for width minus the length of the text without its outer blanks, then the text itself
// (outer blanks included). A longer text gets no blanks.
QString AllineaDestra(const QString& text, int width);
// side "dx": blanks then the text; "sx": the text then blanks (to width); any other side, compared
// with case: the empty text.
QString AllineaTesto(const QString& text, int width, const QString& side);
// "." when text is longer than limit, else one blank.
QString SegnoTroncamento(const QString& text, int limit);

// Every "'" doubled.
QString RaddoppiaApici(const QString& text);
QString RaddoppiaApiciVar(const QVariant& value);

// The text after the first "-" and the character following it, trimmed of blanks; "" for an empty
// text or a "-" at the very end. Without "-" the text loses only its first character.
QString TestoDopoTrattino(const QVariant& value);

// Non-overlapping occurrences of sought in text, from the left; without case when caseSensitive
// is false. An empty sought text is found 0 times.
int ContaOccorrenze(const QString& text, const QString& sought, bool caseSensitive);

// Element index (from 0) of text split at separator (a whole string, compared with case), trimmed
// of blanks; "" for an empty text. Throws std::out_of_range for an index past the last element.
QString EstraiElemento(const QString& text, const QString& separator, int index);

// ---- Null-safe conversions ------------------------------------------------------------------

// Null: ""; a text: unchanged (not trimmed); anything else: its text form trimmed of blanks.
QString NonNull(const QVariant& value);
// Null: 0; a number, or a text that reads as one: rounded half to even. Anything else (or a value
// outside the 32-bit range) shows "ANOMALIA: parametro non numerico" and gives 0.
qint32 NonNull_Num(const QVariant& value);

// 1 for a true (non-zero) flag, 0 for false or Null: sets a check box from a Boolean column.
int BoolToNum(const QVariant& flag);
// True only for the value 1 (a ticked check box); 0, 2 (greyed), Null and anything else are False.
bool NumToBool(const QVariant& value);
// The same for a Qt check box state: only Qt::Checked is True (Qt's "checked" is 2, not 1).
bool NumToBool(Qt::CheckState state);
Qt::CheckState StatoCasella(const QVariant& flag);

// A date as the program stores it (day, month, year texts): day and month of one or two digits, the
// year of four, together a real calendar date ("29-02-1900" is not).
bool DataValida(const QString& giorno, const QString& mese, const QString& anno);

} // namespace shell
