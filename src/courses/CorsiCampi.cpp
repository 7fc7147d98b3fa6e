/*
 * Keeps the course window's boxes consistent while they change, whether the user types or a course
 * is loaded into them. Key filters, an event filter and textChanged handlers do the work. The
 * change handlers chain: duration feeds txt11Ore, students feed txt11C1, and both of those plus A1
 * refresh the training total. The transfer amount refreshes its own total, and every total ends in
 * CalcolaTotale. Typing flags are set on focus-in and cleared on focus-out, so an amount is
 * reformatted only when it is not being typed. The three long-text boxes are edited in the Testo
 * dialog rather than in place, and the flag boxes' rules come from CliccaCasella.
 */
#include "courses/CorsiCampi.h"

#include "courses/CourseCost.h"
#include "courses/Testo.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

// The pattern handed to shell::FormattaNumero for the hour and presence boxes.
const QString FormatoOre = u"#,###,##0"_s;

// A box is zero when its text reads as the number 0.
bool zero(const QLineEdit* box)
{
    // Text that does not read as a number gives no value, so an empty or non-numeric box is not
    // zero.
    const std::optional<double> value = shell::LeggiNumero(box->text());
    return value && *value == 0;
}

// Focus that moves inside the window: a box is entered or left, not a window covering it.
bool nellaFinestra(const QEvent* event)
{
    // The cast holds because the filter calls this only for FocusIn and FocusOut. Focus lost to a
    // message box or the long-text dialog, or regained from one, is ignored, so boxes are not
    // cleared or refilled just because a window opened over them.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// The object is parented to the window and keeps a reference to its widgets, so those widgets must
// live as long as it does.
CorsiCampi::CorsiCampi(CorsiWidgets& w, QWidget* window)
    : QObject(window)
    , m_w(w)
    , m_window(window)
{
    ui::attachFilters({
        {w.txtDenCorso, ui::Filter::Maiuscole},
        {w.txtDurataOre, ui::Filter::Numerico},
        {w.txtDurataOreFaD, ui::Filter::Numerico},
        {w.txtNumAll, ui::Filter::Numerico},
        {w.txt11A1, ui::Filter::Numerico},
        {w.txtSpesa1_10euro, ui::Filter::Numerico},
        {w.txtSpesa1_10NumAll, ui::Filter::Numerico},
    });
    // These boxes get the filter for focus handling: clearing zeros on entry and refilling empties
    // on exit. txtPresenza also gets it for its key rule.
    for (QLineEdit* box : {w.txtDurataOre, w.txtDurataOreFaD, w.txtNumAll, w.txt11A1, w.txt11Ore, w.txt11C1,
                           w.txtSpesa1_10euro, w.txtPresenza})
        box->installEventFilter(this);
    // A QPlainTextEdit takes mouse presses on its viewport and keys on itself, so both get the
    // filter. StrongFocus lets the box be tabbed into and receive keys.
    for (QPlainTextEdit* box : {w.txtMotivCorso, w.txtConAzi, w.txtProfIn}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        box->setFocusPolicy(Qt::StrongFocus);
    }

    connect(w.txtDenCorso, &QLineEdit::textChanged, this, [this](const QString& t) { m_w.lblDenCorso->setText(t); });
    connect(w.txtPresenza, &QLineEdit::textChanged, this, [this] { txtPresenza_Change(); });
    connect(w.txtDurataOre, &QLineEdit::textChanged, this, [this] { txtDurataOre_Change(); });
    connect(w.txtNumAll, &QLineEdit::textChanged, this, [this] { txtNumAll_Change(); });
    connect(w.txt11A1, &QLineEdit::textChanged, this, [this] { txt11A1_Change(); });
    connect(w.txt11Ore, &QLineEdit::textChanged, this, [this] { txt11Ore_Change(); });
    connect(w.txt11C1, &QLineEdit::textChanged, this, [this] { CalcolaTotFormazione(); });
    connect(w.txtSpesa1_10euro, &QLineEdit::textChanged, this, [this] { txtSpesa1_10euro_Change(); });
    // stateChanged also fires when the program sets a box, so loading a course runs these handlers
    // too.
    connect(w.chkIF_1, &QCheckBox::stateChanged, this, [this] { chkIF_1_Click(); });
    // The position in this array is the index handed to casella, which converts it to Casella.
    const std::array<QCheckBox*, 4> pairs = {w.chkGISI, w.chkGINO, w.chkSLSI, w.chkSLNO};
    for (int i = 0; i < 4; ++i)
        connect(pairs[size_t(i)], &QCheckBox::stateChanged, this, [this, i] { casella(i); });
    // The view buttons open the texts without writing anything back.
    connect(w.cmdViewC, &QPushButton::clicked, this, [this] { ApriTestoMotivazione(u"READ"_s); });
    connect(w.cmdViewA, &QPushButton::clicked, this, [this] { ApriTestoContenuti(u"READ"_s); });
    connect(w.cmdViewB, &QPushButton::clicked, this, [this] { ApriTestoDestinatari(u"READ"_s); });
}

// The loading flag is left as it is; only the typing and preset flags are cleared.
void CorsiCampi::azzera()
{
    m_DigitazioneA1 = false;
    m_DigitazioneSpesa1_10 = false;
    m_PresetMassimali = false;
}

bool CorsiCampi::eventFilter(QObject* watched, QEvent* event)
{
    // Boxes being destroyed still send their events through here: the long-text boxes are touched for a
    // press only.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        // A click on an enabled box's viewport opens its dialog read-write and swallows the click.
        // A key on the box goes to tastoTestoLungo. Disabled boxes let both through.
        for (QPlainTextEdit* box : {m_w.txtMotivCorso, m_w.txtConAzi, m_w.txtProfIn}) {
            if (watched == box->viewport() && event->type() == QEvent::MouseButtonPress && box->isEnabled()) {
                apriTestoDi(box, u"READWRITE"_s);
                return true;
            }
            if (watched == box && event->type() == QEvent::KeyPress && box->isEnabled())
                return tastoTestoLungo(box, static_cast<QKeyEvent*>(event)->text());
        }
    }
    // Everything below concerns single-line boxes only; other widgets pass their events on.
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (!line)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // The minimum presence takes keys only for a course with particular constraints.
        if (line == m_w.txtPresenza && !m_w.chkIF_1->isChecked()) {
            // Returning true swallows the key, so character keys are dropped while movement keys
            // still work.
            return ui::digitaCarattere(static_cast<QKeyEvent*>(event)->text());
        }
        return false;
    // focusIn and focusOut always return false, so the box still gets its focus event.
    case QEvent::FocusIn: return nellaFinestra(event) && focusIn(line);
    case QEvent::FocusOut: return nellaFinestra(event) && focusOut(line);
    default: return false;
    }
}

// A count box showing zero is emptied so that typing replaces it rather than appending. For A1 and
// the transfer amount, the typing flag also stops their change handlers from reformatting every
// keystroke.
bool CorsiCampi::focusIn(QLineEdit* box)
{
    if (box == m_w.txtDurataOre || box == m_w.txtDurataOreFaD || box == m_w.txtNumAll || box == m_w.txt11C1) {
        if (zero(box))
            box->clear();
    } else if (box == m_w.txt11A1 || box == m_w.txtSpesa1_10euro) {
        (box == m_w.txt11A1 ? m_DigitazioneA1 : m_DigitazioneSpesa1_10) = true;
        if (box->text() == u"0,00"_s || box->text() == u"0"_s)
            box->clear();
    }
    return false;
}

// The typing flag is cleared before setText, so the change handler runs with formatting on. An
// amount that does not read as a number becomes "0". A count box left empty becomes "0".
bool CorsiCampi::focusOut(QLineEdit* box)
{
    if (box == m_w.txt11A1 || box == m_w.txtSpesa1_10euro) {
        (box == m_w.txt11A1 ? m_DigitazioneA1 : m_DigitazioneSpesa1_10) = false;
        // "0" becomes "0,00" in the box's change handler.
        if (!shell::LeggiNumero(box->text()))
            box->setText(u"0"_s);
        else
            box->setText(TestoImporto(box->text()));
    } else if (box == m_w.txtDurataOre || box == m_w.txtDurataOreFaD || box == m_w.txtNumAll || box == m_w.txt11Ore ||
               box == m_w.txt11C1) {
        if (box->text().isEmpty())
            box->setText(u"0"_s);
    }
    return false;
}

void CorsiCampi::txtPresenza_Change()
{
    shell::FormattaNumero(m_w.txtPresenza, FormatoOre);
}

// Copying into txt11Ore fires its own handler, which formats it and recomputes the training total.
void CorsiCampi::txtDurataOre_Change()
{
    shell::FormattaNumero(m_w.txtDurataOre, FormatoOre);
    m_w.txt11Ore->setText(m_w.txtDurataOre->text());
}

// txt11C1's textChanged recomputes the training total, so no call is needed here.
void CorsiCampi::txtNumAll_Change()
{
    m_w.txt11C1->setText(m_w.txtNumAll->text());
}

// A rejected A1 keeps its text, takes focus back and leaves the totals as they were. While it is
// typed, the text is not reformatted, so the caret is not moved.
void CorsiCampi::txt11A1_Change()
{
    if (!A1Ammesso(m_w.txt11A1->text())) {
        ui::msgBox(MessaggioA1(), ui::Buttons::Ok, ui::Icon::Critical, TitoloA1());
        m_w.txt11A1->setFocus();
        return;
    }
    if (!m_DigitazioneA1)
        m_w.txt11A1->setText(TestoImporto(m_w.txt11A1->text()));
    CalcolaTotFormazione();
}

void CorsiCampi::txt11Ore_Change()
{
    shell::FormattaNumero(m_w.txt11Ore, FormatoOre);
    CalcolaTotFormazione();
}

void CorsiCampi::txtSpesa1_10euro_Change()
{
    if (!m_DigitazioneSpesa1_10)
        m_w.txtSpesa1_10euro->setText(TestoImporto(m_w.txtSpesa1_10euro->text()));
    Tot_1_10();
}

// The training total comes from A1, hours and C1, then the grand total follows.
void CorsiCampi::CalcolaTotFormazione()
{
    m_w.lbl11Tot->setText(
        FormatoImporto(TotFormazione(m_w.txt11A1->text(), m_w.txt11Ore->text(), m_w.txt11C1->text())));
    CalcolaTotale();
}

void CorsiCampi::Tot_1_10()
{
    m_w.lblSpesa1_10Tot->setText(FormatoImporto(TotTrasferta(m_w.txtSpesa1_10euro->text())));
    CalcolaTotale();
}

void CorsiCampi::CalcolaTotale()
{
    // The total of what the two labels show.
    m_w.lblTot->setText(FormatoImporto(NumeroOZero(m_w.lbl11Tot->text()) + NumeroOZero(m_w.lblSpesa1_10Tot->text())));
}

// The maxima are read on every call. The A1 preset runs only while the flag is set, and the flag
// is cleared even when PresetA1 gives nothing and A1 is left unchanged.
void CorsiCampi::ImpostaMassimali()
{
    m_MassimaleA1 = MassimaleA1(shell::state().gProv);
    m_MassimaleC1 = MassimaleC1;
    if (!m_PresetMassimali)
        return;
    if (const std::optional<QString> a1 =
            PresetA1(NumeroOZero(m_w.lblTot->text()), m_w.txt11A1->isEnabled(), m_MassimaleA1))
        m_w.txt11A1->setText(*a1);
    m_PresetMassimali = false;
}

// The presence is cleared on both ticking and unticking.
void CorsiCampi::chkIF_1_Click()
{
    m_w.txtPresenza->clear();
    // A course shown read-only keeps every box off, whatever its constraints.
    m_w.txtPresenza->setEnabled(m_w.chkIF_1->isChecked() && m_w.chkIF_1->isEnabled());
}

// All four boxes are read, CliccaCasella may correct them and says whether to warn, and then the
// corrected state is written back to every box.
void CorsiCampi::casella(int box)
{
    FlagCorso flags{m_w.chkGISI->isChecked(), m_w.chkGINO->isChecked(), m_w.chkSLSI->isChecked(),
                    m_w.chkSLNO->isChecked()};
    const bool messaggio = CliccaCasella(flags, Casella(box), m_CaricamentoCorso);
    if (messaggio)
        ui::msgBox(MessaggioIntervento(), ui::Buttons::Ok, ui::Icon::Critical, TitoloIntervento());
    // Unticking from here runs the handlers again; they find their box unticked and do nothing.
    m_w.chkGISI->setChecked(flags.giSi);
    m_w.chkGINO->setChecked(flags.giNo);
    m_w.chkSLSI->setChecked(flags.slSi);
    m_w.chkSLNO->setChecked(flags.slNo);
}

// A character the filter keeps is appended at the end of the text, the caret is put there, and
// typing goes on in the dialog. A character the filter drops still swallows the key.
bool CorsiCampi::tastoTestoLungo(QPlainTextEdit* box, const QString& text)
{
    // Keys that type no character (arrows, Tab, Delete) move about as usual.
    if (!ui::digitaCarattere(text))
        return false;
    const ui::FilteredText typed = ui::filtraTesto(text, ui::Filter::Maiuscole, false);
    if (typed.text.isEmpty())
        return true;
    QTextCursor caret = box->textCursor();
    caret.movePosition(QTextCursor::End);
    caret.insertText(typed.text);
    box->setTextCursor(caret);
    apriTestoDi(box, u"READWRITE"_s);
    return true;
}

// Any box other than the first two is treated as the recipients' box.
void CorsiCampi::apriTestoDi(QPlainTextEdit* box, const QString& modo)
{
    if (box == m_w.txtMotivCorso)
        ApriTestoMotivazione(modo);
    else if (box == m_w.txtConAzi)
        ApriTestoContenuti(modo);
    else
        ApriTestoDestinatari(modo);
}

void CorsiCampi::ApriTestoMotivazione(const QString& modo)
{
    ApriTesto(m_w.txtMotivCorso, u"MOTIVAZIONE DEL CORSO."_s, 10, modo);
}

void CorsiCampi::ApriTestoContenuti(const QString& modo)
{
    ApriTesto(m_w.txtConAzi, u"CONTENUTI."_s, 10, modo);
}

void CorsiCampi::ApriTestoDestinatari(const QString& modo)
{
    ApriTesto(m_w.txtProfIn, u"DESTINATARI."_s, 6, modo);
}

// In read-write mode the dialog's text and caret come back through scambio. The text is set only
// when it changed. The caret is clamped to the text, so a position of 50 on a 30-character text
// becomes 30.
void CorsiCampi::ApriTesto(QPlainTextEdit* box, const QString& titolo, int righe, const QString& modo)
{
    ScambioTesto scambio{box->toPlainText(), box->textCursor().position(), titolo, righe, modo};
    Testo dialog(scambio, m_window);
    ui::openModal(dialog);
    if (modo != u"READWRITE"_s)
        return;
    if (box->toPlainText() != scambio.testo)
        box->setPlainText(scambio.testo);
    QTextCursor caret = box->textCursor();
    caret.setPosition(std::clamp(scambio.selStart, 0, int(scambio.testo.size())));
    box->setTextCursor(caret);
}

} // namespace courses
