/*
 * Edits or shows a course's long text, capped at righe × 70 counted characters, where
 * LunghezzaTesto counts a line break as two. Text and caret arrive and leave through a
 * ScambioTesto held by reference. The constructor loads them and sets the mode. Each change is
 * passed through LimitaTesto against m_ultimo, the last accepted text, and the editor is rewritten
 * when an insertion went past the cap. Conferma writes the text back; Annulla leaves the exchange
 * untouched.
 */
#include "courses/Testo.h"

#include "shell/WindowLook.h"
#include "ui/KeyFilters.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace courses {

qsizetype LunghezzaTesto(const QString& text)
{
    // Example: "ab\ncd" has 5 characters and 1 break, so it counts 6.
    return text.size() + text.count(QLatin1Char('\n'));
}

QString LimitaTesto(const QString& before, const QString& after, qsizetype limit)
{
    const qsizetype grown = LunghezzaTesto(after);
    // Edits that stay within the limit, or that do not lengthen the text, pass unchanged; deleting
    // from an over-long text is therefore always accepted.
    if (grown <= limit || grown <= LunghezzaTesto(before))
        return after;
    qsizetype prefix = 0;
    const qsizetype shortest = std::min(before.size(), after.size());
    while (prefix < shortest && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // prefix and suffix are the characters common to both ends, kept from overlapping by shortest
    // - prefix; between them lies what the edit replaced in before and inserted in after.
    while (suffix < shortest - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const QString kept = before.left(prefix) + before.right(suffix);
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    // A text already over the limit keeps its own length as the cap, so a replacement can reuse
    // the room of what it replaced.
    const qsizetype cap = std::max(limit, LunghezzaTesto(before));
    qsizetype room = cap - LunghezzaTesto(kept);
    QString taken;
    for (const QChar c : inserted) {
        const qsizetype weight = c == QLatin1Char('\n') ? 2 : 1;
        // Stops at the first character that does not fit; later, smaller ones are not tried.
        // Example: limit 140, before counts 138, "x\ny" inserted at the end: 'x' uses 1, leaving
        // 1, and '\n' weighs 2, so only "x" is kept.
        if (weight > room)
            break;
        taken += c;
        room -= weight;
    }
    return before.left(prefix) + taken + before.right(suffix);
}

Testo::Testo(ScambioTesto& scambio, QWidget* parent)
    : QDialog(parent)
    , m_scambio(scambio)
{
    setObjectName(u"Testo"_s);
    setWindowTitle(u"Testo Descrittivo"_s);
    shell::tastoAiuto(this, HelpTopic);

    m_lblTesto = new QLabel(scambio.titolo, this);
    m_lblTesto->setObjectName(u"lblTesto"_s);
    QFont bold = m_lblTesto->font();
    bold.setBold(true);
    m_lblTesto->setFont(bold);
    m_lblMaxRighe = new QLabel(u"Numero massimo di righe: "_s + u" "_s + QString::number(scambio.righe), this);
    m_lblMaxRighe->setObjectName(u"lblMaxRighe"_s);
    m_txtTesto = new QPlainTextEdit(this);
    m_txtTesto->setObjectName(u"txtTesto"_s);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({u"Courier New"_s, u"Liberation Mono"_s, fixed.family()});
    m_txtTesto->setFont(fixed);
    m_txtTesto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtTesto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Room for 74 'M's of the fixed font across and 12 lines down.
    m_txtTesto->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(CaratteriPerRiga + 4, u'M')),
                               QFontMetrics(fixed).lineSpacing() * 12);
    m_lblNonModif = new QLabel(u"Testo descrittivo NON MODIFICABILE"_s, this);
    m_lblNonModif->setObjectName(u"lblNonModif"_s);
    m_lblNonModif->setStyleSheet(u"color: red; font-weight: bold;"_s);
    m_cmdConfTesto = new QPushButton(u"Conferma"_s, this);
    m_cmdConfTesto->setObjectName(u"cmdConfTesto"_s);
    m_cmAnnTesto = new QPushButton(u"Annulla"_s, this);
    m_cmAnnTesto->setObjectName(u"cmAnnTesto"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_lblNonModif);
    buttons->addStretch();
    buttons->addWidget(m_cmdConfTesto);
    buttons->addWidget(m_cmAnnTesto);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTesto);
    layout->addWidget(m_lblMaxRighe);
    layout->addWidget(m_txtTesto, 1);
    layout->addLayout(buttons);

    // Letters keep their case here; only "#" is refused, typed or pasted.
    ui::attachFilter(m_txtTesto, ui::Filter::Cancelletto);
    m_txtTesto->setPlainText(scambio.testo);
    QTextCursor caret = m_txtTesto->textCursor();
    // Clamped so a selStart outside the text cannot place the caret out of range.
    caret.setPosition(std::clamp(scambio.selStart, 0, int(scambio.testo.size())));
    m_txtTesto->setTextCursor(caret);
    // The given text is the baseline, so one longer than the limit is accepted as is and may only
    // shrink.
    m_ultimo = scambio.testo;
    // Connected after setPlainText, so loading the text does not pass through the limit.
    connect(m_txtTesto, &QPlainTextEdit::textChanged, this, [this] { txtTesto_Change(); });
    connect(m_cmdConfTesto, &QPushButton::clicked, this, [this] { cmdConfTesto_Click(); });
    connect(m_cmAnnTesto, &QPushButton::clicked, this, [this] { cmAnnTesto_Click(); });

    if (scambio.modo == u"READWRITE"_s) {
        m_lblNonModif->hide();
        m_cmdConfTesto->setEnabled(true);
        m_cmAnnTesto->setText(u"Annulla"_s);
        m_txtTesto->setReadOnly(false);
    } else if (scambio.modo == u"READ"_s) {
        m_lblNonModif->show();
        m_cmdConfTesto->setEnabled(false);
        m_cmAnnTesto->setText(u"Esci"_s);
        m_txtTesto->setReadOnly(true);
    }
    m_txtTesto->setFocus();
}

void Testo::txtTesto_Change()
{
    // Set around the rewrite below, whose own textChanged would otherwise re-enter.
    if (m_limitando)
        return;
    const QString now = m_txtTesto->toPlainText();
    const QString kept = LimitaTesto(m_ultimo, now, qsizetype(m_scambio.righe) * CaratteriPerRiga);
    if (kept != now) {
        // Where the kept insertion ends, the caret stays.
        const int caret = m_txtTesto->textCursor().position() - int(now.size() - kept.size());
        m_limitando = true;
        m_txtTesto->setPlainText(kept);
        m_limitando = false;
        QTextCursor cursor = m_txtTesto->textCursor();
        cursor.setPosition(std::clamp(caret, 0, int(kept.size())));
        m_txtTesto->setTextCursor(cursor);
    }
    // Updated on every change, kept or cut, as the baseline for the next edit.
    m_ultimo = kept;
}

void Testo::cmdConfTesto_Click()
{
    m_scambio.testo = m_txtTesto->toPlainText();
    // The caret handed back is always 0 after confirming.
    m_scambio.selStart = 0;
    accept();
}

void Testo::cmAnnTesto_Click()
{
    reject();
}

} // namespace courses
