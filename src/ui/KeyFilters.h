#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <initializer_list>

class QLineEdit;
class QWidget;

namespace ui {

// Key codes the filters treat by name. A code is the character's code; 0 drops the key.
namespace Tasto {
constexpr int Backspace = 8;
constexpr int Invio = 13;
constexpr int Esc = 27;
constexpr int Cancelletto = 35;
constexpr int Virgola = 44;
constexpr int Punto = 46;
} // namespace Tasto

// The three key filters: each takes a key code and returns the code to use. A refused key is
// reported here (beep and message) and comes back as 0.
// "#" is refused ("Non è possibile inserire il carattere #.", title "Verifica cancelletto"): the
// character delimits the fields of the record lines in which the data leave the program.
int FiltroCancelletto(int key);
// "#" refused as above; any other key as its capital letter (accented letters included).
int FiltroMaiuscole(int key);
// Digits, "," and Backspace pass; "." becomes ","; Enter becomes 0 silently; anything else (Escape
// included) is refused with "Carattere non numerico" (title "Campo Numerico").
int FiltroNumerico(int key);

// True when the character can be written in Windows-1252, the code page of the exchanged files.
bool inWindows1252(QChar c);

// Whether a key press with this text types a character: keys without one (arrows, function keys),
// control codes, Tab, and Delete, which X11 sends with the character DEL, do not.
bool digitaCarattere(const QString& keyText);

enum class Filter {
    Cancelletto = 0x1,
    Maiuscole = 0x2, // includes Cancelletto
    Numerico = 0x4,
};
Q_DECLARE_FLAGS(Filters, Filter)
Q_DECLARE_OPERATORS_FOR_FLAGS(Filters)

// Text arriving in one piece (pasted, dropped, from an input method) filtered as if typed key by
// key; line ends are dropped from single-line boxes. Characters outside Windows-1252 are refused
// with a beep. A refusal is reported once (beep and the filter's message) unless reportRefusal is false.
struct FilteredText {
    QString text;
    bool refused = false;
};
FilteredText filtraTesto(const QString& text, Filters filters, bool singleLine, bool reportRefusal = true);

// Attaches the filters to a box (line edit, text edit or plain text edit): typed keys, pasted and
// dropped text and input-method text all go through them. A box holds one set of filters; attaching
// again replaces it.
void attachFilter(QWidget* box, Filters filters);

struct FilterBinding {
    QWidget* box;
    Filters filters;
};
void attachFilters(std::initializer_list<FilterBinding> table);
void attachFilters(const QList<FilterBinding>& table);

// A box's length limit on what the user types, pastes or drops. Unlike the box's own maximum length it
// never cuts a text that the program writes: an amount or a number with its thousands points is longer
// than the digits typed, and must reach the record whole.
void limitaDigitazione(QLineEdit* box, int length);

} // namespace ui
