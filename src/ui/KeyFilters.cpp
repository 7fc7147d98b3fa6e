/*
 * Filters what the user types, pastes, drops or commits through an input method into line and text
 * edits. rule applies the flags to one code and records a Refusal: Numerico keeps digits, Virgola
 * and Backspace and turns Punto into Virgola, while Cancelletto and Maiuscole refuse the
 * Cancelletto key and Maiuscole also capitalises. report turns a Refusal into a beep and possibly
 * a message box, and filterText applies rule to a whole string, also dropping characters outside
 * Windows-1252. KeyFilter, one per box and found again by its object name, intercepts the box's
 * events and feeds them through these.
 */
#include "ui/KeyFilters.h"

#include "ui/Messages.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

namespace ui {

namespace {

// How a refused key is reported; a later kind of higher value wins when text arrives in one piece.
enum class Refusal { None, Silent, Beep, Cancelletto, Numerico };

bool isDigitCode(int key)
{
    return key >= '0' && key <= '9';
}

int upperCode(int key)
{
    // Zero, negative codes and codes beyond one UTF-16 unit pass unchanged, since a single QChar
    // cannot hold them.
    if (key <= 0 || key > 0xFFFF)
        return key;
    const QChar upper = QChar(char16_t(key)).toUpper();
    // A capital the exchanged files cannot hold (the capital of "µ" is Greek) leaves the key as it is.
    return inWindows1252(upper) ? upper.unicode() : key;
}

// The filters' rules without their reports.
int rule(int key, Filters filters, Refusal& refusal)
{
    // Each call starts from no refusal, so the caller's variable never carries an earlier one.
    refusal = Refusal::None;
    // Numerico wins over the other flags: with it set, every branch returns here and Maiuscole and
    // Cancelletto are never consulted.
    if (filters & Filter::Numerico) {
        if (isDigitCode(key) || key == Tasto::Virgola || key == Tasto::Backspace)
            return key;
        // Punto is converted into Virgola rather than refused.
        if (key == Tasto::Punto)
            return Tasto::Virgola;
        // Invio gives 0 with only a Silent refusal: no beep and no message.
        if (key == Tasto::Invio) {
            refusal = Refusal::Silent;
            return 0;
        }
        refusal = Refusal::Numerico;
        return 0;
    }
    // Either flag refuses Cancelletto; only Maiuscole capitalises, so Cancelletto alone lets every
    // other key through unchanged.
    if (filters & (Filter::Maiuscole | Filter::Cancelletto)) {
        if (key == Tasto::Cancelletto) {
            refusal = Refusal::Cancelletto;
            return 0;
        }
        return (filters & Filter::Maiuscole) ? upperCode(key) : key;
    }
    // With no filter flag, every key passes as it is.
    return key;
}

void report(Refusal refusal)
{
    // None and Silent make no sound, Beep only beeps, and the two named refusals beep and then
    // show an information message box.
    switch (refusal) {
    case Refusal::None:
    case Refusal::Silent: return;
    case Refusal::Beep: beep(); return;
    case Refusal::Cancelletto:
        beep();
        msgBox(QStringLiteral("Non è possibile inserire il carattere #."), Buttons::Ok, Icon::Information,
               QStringLiteral("Verifica cancelletto"));
        return;
    case Refusal::Numerico:
        beep();
        msgBox(QStringLiteral("Carattere non numerico"), Buttons::Ok, Icon::Information,
               QStringLiteral("Campo Numerico"));
        return;
    }
}

// Rule and report in one call: the caller gets the key to use, or 0 when refused, and the user has
// already been told.
int filterReported(int key, Filters filters)
{
    Refusal refusal = Refusal::None;
    const int result = rule(key, filters, refusal);
    report(refusal);
    return result;
}

QString filterText(const QString& text, Filters filters, bool singleLine, Refusal& worst)
{
    // Nothing is reported here; worst keeps the refusal of highest enum value, so one paste with
    // many refused characters is reported once. Example: "1a2" under Numerico gives "12" with
    // worst Numerico.
    worst = Refusal::None;
    const auto note = [&worst](Refusal r) {
        if (r > worst)
            worst = r;
    };
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Line ends are handled before rule, so Numerico never reports them as non-numeric, and a
        // multi-line box without Numerico keeps them even under Maiuscole.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A single-line box holds no line ends; a numeric one treats them as Enter.
            if (singleLine || (filters & Filter::Numerico))
                note(Refusal::Silent);
            else
                out += c;
            continue;
        }
        // A surrogate half is never in Windows-1252, so characters outside the basic plane are
        // dropped with a beep.
        if (c.isSurrogate()) {
            note(Refusal::Beep);
            continue;
        }
        Refusal refusal = Refusal::None;
        const int key = rule(c.unicode(), filters, refusal);
        note(refusal);
        if (key == 0)
            continue;
        const QChar result{char16_t(key)};
        // The result of rule is what gets checked, not the input, so a Punto turned into Virgola
        // is judged as Virgola.
        if (!inWindows1252(result)) {
            note(Refusal::Beep);
            continue;
        }
        out += result;
    }
    return out;
}

// A box out of use (read-only, or disabled itself or through its window) takes no text from the user:
// the filters leave it to Qt, which gives it none.
bool isReadOnly(const QWidget* box)
{
    if (!box->isEnabled())
        return true;
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(box))
        return edit->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->isReadOnly();
    // Any other widget counts as read-only, so the filter leaves it alone.
    return true;
}

// Ctrl with a letter gives the control codes 1 to 26 (Ctrl+V is 22), as the original's key codes.
int controlLetterCode(const QKeyEvent* event)
{
    // Shift and keypad do not count: Ctrl+Shift+A still gives 1, while Ctrl together with Alt or
    // Meta gives 0.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::ControlModifier)
        return 0;
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    return 0;
}

// The name by which attachFilter finds a box's filter again instead of adding a second one.
const QString FilterObjectName = QStringLiteral("ui_KeyFilter");

// The paste entry of a box's standard menu: text edits name it "edit-paste"; a line edit's is
// known by its caption, translated as the line edit translates it.
QAction* pasteAction(const QMenu* menu)
{
    if (auto* named = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
        return named;
    const QString caption = QLineEdit::tr("&Paste");
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // Only the text before a tab is compared, since a shortcut may follow it, so "&Paste"
        // followed by a tab and a key still matches.
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

// Owned by its box; it also watches the viewport of scroll areas, where their mouse and drop
// events arrive. m_singleLine is fixed at construction by whether the box is a QLineEdit, while
// the filters can be changed later through setFilters.
class KeyFilter final : public QObject {
public:
    KeyFilter(QWidget* box, Filters filters)
        : QObject(box)
        , m_box(box)
        , m_filters(filters)
        , m_singleLine(qobject_cast<QLineEdit*>(box) != nullptr)
    {
        setObjectName(FilterObjectName);
        box->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
            area->viewport()->installEventFilter(this);
    }

    void setFilters(Filters filters) { m_filters = filters; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Its own forwarded replacement passes untouched, so it is not filtered twice; with no
        // filter flag, or a box out of use, every event goes on as usual.
        if (m_forwarding || !(m_filters & (Filter::Cancelletto | Filter::Maiuscole | Filter::Numerico)) ||
            isReadOnly(m_box))
            return false;
        switch (event->type()) {
        // Only key presses sent to the box itself are filtered, not those reaching its viewport.
        case QEvent::KeyPress: return watched == m_box && keyPress(static_cast<QKeyEvent*>(event));
        // The commit string is changed in place and the event continues, so the widget inserts the
        // filtered text itself.
        case QEvent::InputMethod: inputMethod(static_cast<QInputMethodEvent*>(event)); return false;
        case QEvent::ContextMenu: return contextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop: return drop(watched, static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease: return middleClick(watched, static_cast<QMouseEvent*>(event));
        default: return false;
        }
    }

private:
    bool keyPress(QKeyEvent* event)
    {
        const int control = controlLetterCode(event);
        const bool numeric = m_filters.testFlag(Filter::Numerico);
        // Paste is checked first and the event is always consumed, so the widget's own paste never
        // runs. Shift+Insert gives no control code, so it pastes filtered text even into a numeric
        // box.
        if (event->matches(QKeySequence::Paste)) {
            // Ctrl+V reaches a numeric box as a control code, which its filter refuses.
            if (numeric && control != 0)
                filterReported(control, m_filters);
            else
                pasteFiltered();
            return true;
        }
        // Other Ctrl+letter shortcuts reach the widget unless the box is numeric, where they are
        // refused like any non-digit.
        if (control != 0) {
            if (!numeric)
                return false;
            filterReported(control, m_filters);
            return true;
        }
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A nonzero result lets Enter reach the box as usual; only Numerico drops it.
            if (filterReported(Tasto::Invio, m_filters) != 0)
                return false;
            // Dropped for the box; the window (its default button) may still take it.
            event->ignore();
            return true;
        // Backspace always reaches the widget, numeric or not.
        case Qt::Key_Backspace: return false;
        case Qt::Key_Escape:
            // A numeric box refuses it like any other key; elsewhere the window handles it.
            if (!numeric)
                return false;
            filterReported(Tasto::Esc, m_filters);
            return true;
        default: break;
        }
        const QString text = event->text();
        // Keys that type no character (Tab included, which the window handles) are not the filters' business.
        if (!digitaCarattere(text))
            return false;

        // Each character is filtered and reported on its own, so a key giving several characters
        // may bring several reports.
        QString accepted;
        for (const QChar c : text) {
            if (c.isSurrogate()) {
                beep();
                continue;
            }
            const int key = filterReported(c.unicode(), m_filters);
            if (key == 0)
                continue;
            const QChar result{char16_t(key)};
            if (!inWindows1252(result)) {
                beep();
                continue;
            }
            accepted += result;
        }
        // Nothing changed: the original event goes on untouched.
        if (accepted == text)
            return false;
        // When every character was refused, the event is consumed and nothing is typed.
        if (!accepted.isEmpty()) {
            // The copy keeps key, modifiers, auto-repeat and count, and differs only in its text;
            // forward keeps this filter from taking it again.
            QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), accepted, event->isAutoRepeat(),
                               event->count());
            forward(m_box, &replaced);
        }
        return true;
    }

    void inputMethod(QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        // Only committed text is filtered; the composition shown while typing is left as it is.
        if (commit.isEmpty())
            return;
        const FilteredText filtered = filtraTesto(commit, m_filters, m_singleLine);
        // The replacement range is kept, so the filtered text replaces exactly what the original
        // commit would have replaced.
        if (filtered.text != commit)
            event->setCommitString(filtered.text, event->replacementStart(), event->replacementLength());
    }

    // The standard menu, with its paste entry going through the filters.
    bool contextMenu(QContextMenuEvent* event)
    {
        // Only these three box types get a menu built here; for any other the widget handles the
        // event itself.
        QMenu* menu = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(m_box))
            menu = line->createStandardContextMenu();
        else if (auto* edit = qobject_cast<QTextEdit*>(m_box))
            menu = edit->createStandardContextMenu();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_box))
            menu = plain->createStandardContextMenu();
        if (!menu)
            return false;
        QAction* paste = pasteAction(menu);
        // Without a recognisable paste entry, the menu is discarded and the widget shows its own.
        if (!paste) {
            delete menu;
            return false;
        }
        // The entry's own connection is cut first, or the unfiltered paste would run as well.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QObject::connect(paste, &QAction::triggered, this, [this] { pasteFiltered(); });
        // popup returns at once, so the menu deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    // The widget takes the drop as usual, with the filtered text in place of the dragged one.
    bool drop(QObject* watched, QDropEvent* event)
    {
        const QMimeData* data = event->mimeData();
        if (!data || !data->hasText())
            return false;
        const QString text = data->text();
        Refusal refusal = Refusal::None;
        const QString filtered = filterText(text, m_filters, m_singleLine, refusal);
        // Unchanged text keeps the original drop event.
        if (filtered == text)
            return false;
        // The replacement data only needs to live through the synchronous forward below, during
        // which the target reads it.
        QMimeData replacement;
        replacement.setText(filtered);
        QDropEvent replaced(event->position(), event->possibleActions(), &replacement, event->buttons(),
                            event->modifiers());
        replaced.setDropAction(event->proposedAction());
        forward(watched, &replaced);
        // The outcome is copied back, so the dragging side learns whether and how the drop was
        // taken.
        event->setDropAction(replaced.dropAction());
        event->setAccepted(replaced.isAccepted());
        // Not from inside the drop: the dragging side is still waiting for its answer.
        QTimer::singleShot(0, this, [refusal] { report(refusal); });
        return true;
    }

    // The X11 selection pasted with the middle button.
    bool middleClick(QObject* watched, QMouseEvent* event)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Only the middle button, and only where the system keeps a selection clipboard.
        if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        Refusal refusal = Refusal::None;
        const QString filtered = filterText(text, m_filters, m_singleLine, refusal);
        if (filtered == text)
            return false;
        // The filter inserts the text itself: a line edit at its cursor after clearing its
        // selection, a text edit at the clicked position.
        if (auto* line = qobject_cast<QLineEdit*>(m_box)) {
            line->deselect();
            line->insert(filtered);
        } else if (auto* edit = qobject_cast<QTextEdit*>(m_box)) {
            edit->setTextCursor(edit->cursorForPosition(event->position().toPoint()));
            edit->insertPlainText(filtered);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_box)) {
            plain->setTextCursor(plain->cursorForPosition(event->position().toPoint()));
            plain->insertPlainText(filtered);
        }
        Q_UNUSED(watched);
        // The report comes after the insertion, so the box already shows what was kept.
        report(refusal);
        return true;
    }

    void pasteFiltered()
    {
        const QString text = QGuiApplication::clipboard()->text();
        const FilteredText filtered = filtraTesto(text, m_filters, m_singleLine);
        // Nothing left to insert leaves the box and its selection as they were.
        if (filtered.text.isEmpty())
            return;
        // insert and insertPlainText replace the current selection, as an ordinary paste does.
        if (auto* line = qobject_cast<QLineEdit*>(m_box))
            line->insert(filtered.text);
        else if (auto* edit = qobject_cast<QTextEdit*>(m_box))
            edit->insertPlainText(filtered.text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_box))
            plain->insertPlainText(filtered.text);
    }

    void forward(QObject* target, QEvent* event)
    {
        // sendEvent delivers synchronously, so the flag covers exactly this one delivery and
        // eventFilter lets it through.
        m_forwarding = true;
        QCoreApplication::sendEvent(target, event);
        m_forwarding = false;
    }

    QWidget* m_box;
    Filters m_filters;
    bool m_singleLine;
    bool m_forwarding = false;
};

} // namespace

// One-key entry points: each applies a single rule to a key code and reports any refusal,
// returning 0 when the key is dropped.
int FiltroCancelletto(int key)
{
    return filterReported(key, Filter::Cancelletto);
}

int FiltroMaiuscole(int key)
{
    return filterReported(key, Filter::Maiuscole);
}

int FiltroNumerico(int key)
{
    return filterReported(key, Filter::Numerico);
}

bool inWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII and 0xA0-0xFF are accepted directly; 0x80-0x9F fail this test and none of them is in
    // the list below, so they are refused.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // The printable characters of 0x80-0x9F.
    static constexpr char16_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                         0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (const char16_t e : extra) {
        if (u == e)
            return true;
    }
    return false;
}

bool digitaCarattere(const QString& keyText)
{
    if (keyText.isEmpty())
        return false;
    // A key types something when it gives more than one unit, or one unit that is neither a C0
    // control nor DEL. Example: Tab gives 0x09, so it does not; "a" does.
    const char16_t first = keyText.at(0).unicode();
    return keyText.size() > 1 || (first >= 0x20 && first != 0x7F);
}

FilteredText filtraTesto(const QString& text, Filters filters, bool singleLine, bool reportRefusal)
{
    Refusal refusal = Refusal::None;
    FilteredText out;
    out.text = filterText(text, filters, singleLine, refusal);
    // refused counts only refusals the user notices; a line end dropped silently leaves it false.
    out.refused = refusal >= Refusal::Beep;
    if (reportRefusal)
        report(refusal);
    return out;
}

void attachFilter(QWidget* box, Filters filters)
{
    // A null box is ignored.
    if (!box)
        return;
    // Only direct children carrying the filter name are searched, so a second call changes the
    // existing filter's flags instead of stacking another filter.
    const QList<QObject*> existing = box->findChildren<QObject*>(FilterObjectName, Qt::FindDirectChildrenOnly);
    for (QObject* object : existing) {
        if (auto* filter = dynamic_cast<KeyFilter*>(object)) {
            filter->setFilters(filters);
            return;
        }
    }
    new KeyFilter(box, filters);
}

void attachFilters(std::initializer_list<FilterBinding> table)
{
    // Rows are applied in order, so a box listed twice ends with the flags of its last row.
    for (const FilterBinding& binding : table)
        attachFilter(binding.box, binding.filters);
}

void attachFilters(const QList<FilterBinding>& table)
{
    for (const FilterBinding& binding : table)
        attachFilter(binding.box, binding.filters);
}

namespace {

// An edit is the user's when it leaves the box modified: writing the text from the program clears the
// flag before the text is checked, so such a text is always accepted.
class LimiteDigitazione : public QValidator {
public:
    LimiteDigitazione(QLineEdit* box, int length)
        : QValidator(box)
        , m_box(box)
        , m_length(length)
    {
    }
    State validate(QString& input, int&) const override
    {
        // Text within the length always passes; longer text passes only while the box is
        // unmodified. Example: with length 5, a typed sixth character makes the text Invalid, so
        // it is refused.
        return input.size() <= m_length || !m_box->isModified() ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_box;
    int m_length;
};

} // namespace

void limitaDigitazione(QLineEdit* box, int length)
{
    // Any lower maximum set earlier is lifted, so text the program writes that is longer than
    // length is not cut; only the validator limits typing.
    box->setMaxLength(32767);
    // The validator is parented to the box and replaces any validator set before.
    box->setValidator(new LimiteDigitazione(box, length));
}

} // namespace ui
