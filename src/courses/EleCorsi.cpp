/*
 * Lists the courses stored in CorsiProp for the current application, seat and plan, and returns
 * the one the operator picks. The constructor builds the widgets and calls Form_Load, which fills
 * the list, highlights the course in gCorsoCorrente and widens the list to its longest line.
 * Conferma or a double click takes the code from the current line; Esci keeps the code passed to
 * the constructor, which callers read through corsoScelto() after exec.
 */
#include "courses/EleCorsi.h"

#include "shell/DE.h"
#include "shell/Errors.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TextHelpers.h"
#include "shell/WindowLook.h"
#include "ui/WindowFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace courses {

EleCorsi::EleCorsi(const QString& corsoScelto, QWidget* parent)
    : QDialog(parent)
    , m_corsoScelto(corsoScelto)
{
    setObjectName(u"EleCorsi"_s);
    setWindowTitle(u"Elenco Corsi inseriti"_s);
    shell::tastoAiuto(this, HelpTopic);
    auto* label = new QLabel(u"Selezionare il corso che si vuole gestire"_s, this);
    m_lstAllCorsi = new QListWidget(this);
    m_lstAllCorsi->setObjectName(u"lstAllCorsi"_s);
    m_lstAllCorsi->setMinimumSize(520, 260);
    connect(m_lstAllCorsi, &QListWidget::itemDoubleClicked, this, [this] { cmdSele2_Click(); });
    QHBoxLayout* buttons = shell::rigaConfermaAnnulla(
        this, u"cmdSele2"_s, u"cmdEsci2"_s, [this] { cmdSele2_Click(); }, [this] { cmdEsci2_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_lstAllCorsi, 1);
    layout->addLayout(buttons);
    Form_Load();
}

void EleCorsi::Form_Load()
{
    const shell::State& s = shell::state();
    // Without a title of its own: Retry repeats the step, Cancel ends the program.
    const db::Rows rows = shell::riprovaOFine({}, [&] {
        // The bound values follow the placeholders: application, seat read from gComponente as an
        // integer after trimming, then plan.
        return shell::DE::CorsiDB().query(u"SELECT Corso, DenCorso FROM CorsiProp WHERE NumDoma = ? "
                                          "AND SedeInteressata = ? AND PFA = ? ORDER BY Corso"_s,
                                          {s.gNumDoma, s.gComponente.trimmed().toLongLong(), s.gPFA});
    });
    // Stays 0 when gCorsoCorrente is not among the rows, so the first course is highlighted.
    int selected = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString code = shell::NonNull(rows.rows[i].value(0));
        m_lstAllCorsi->addItem(code + u" "_s + shell::NonNull(rows.rows[i].value(1)));
        if (code == s.gCorsoCorrente)
            selected = int(i);
    }
    // An empty list sets no current row; currentItem then stays null and Conferma keeps the code
    // unchanged.
    if (m_lstAllCorsi->count() > 0)
        m_lstAllCorsi->setCurrentRow(selected);
    // The titles are read whole: the list is as wide as the longest, as far as the screen allows.
    const int widest = m_lstAllCorsi->sizeHintForColumn(0) + 2 * m_lstAllCorsi->frameWidth() +
                       m_lstAllCorsi->verticalScrollBar()->sizeHint().width() + 6;
    // Clamped between the 520 already set and the screen room less 60. Example: content 600, frame
    // 1 per side, scroll bar 16 gives 600+2+16+6 = 624; with 800 of room the upper bound is 740,
    // so the minimum becomes 624.
    m_lstAllCorsi->setMinimumWidth(qBound(m_lstAllCorsi->minimumWidth(), widest, ui::roomFor(*this).width() - 60));
}

void EleCorsi::cmdSele2_Click()
{
    // Each line starts with the course code, taken as its first four characters.
    if (QListWidgetItem* item = m_lstAllCorsi->currentItem())
        m_corsoScelto = item->text().left(4);
    accept();
}

void EleCorsi::cmdEsci2_Click()
{
    reject();
}

} // namespace courses
