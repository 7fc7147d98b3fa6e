/*
 * Lays out the check-list items as labels and tick boxes on the frames in CorsiWidgets::Frm.
 * Positions and sizes are given in twips and converted to pixels. ImpaginaChk chooses each item's
 * page and top, and each page used has its tab shown. The tick boxes are kept with their item IDs
 * in m_caselle, through which spunte, mostra and azzera read and set them.
 */
#include "courses/CorsiCheckList.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace courses {

namespace {

// Integer division truncates: 11145 twips give 743 pixels and 225 give 15.
constexpr int TwipsPerPixel = 15;
// The tab of the first check-list page; page n is tab PaginaChk + n.
constexpr int PaginaChk = 4;

int px(int twips)
{
    return twips / TwipsPerPixel;
}

QFont carattere(double points, bool title)
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSizeF(points);
    font.setBold(title);
    font.setItalic(title);
    return font;
}

} // namespace

CorsiCheckList::CorsiCheckList(CorsiWidgets& w)
    : m_w(w)
{
    for (QFrame* frame : m_w.Frm)
        frame->setFixedSize(px(11145), px(ImpaginaChk::AltezzaPagina));
}

void CorsiCheckList::costruisci(const QList<VoceChk>& voci)
{
    ImpaginaChk pagine;
    for (const VoceChk& voce : voci) {
        const bool titolo = voce.tipo == u"T"_s;
        const bool casella = voce.tipo == u"C"_s;
        // Titles sit further left and run wider. Tick items are narrower than text lines, leaving
        // room for the box at 9090.
        const int left = titolo ? 210 : 315;
        const int width = titolo ? 10845 : (casella ? 8640 : 10680);
        auto* label = new QLabel(titolo ? voce.etichetta : TestoVoce(voce));
        label->setFont(carattere(titolo ? 9 : 8.25, titolo));
        label->setWordWrap(!titolo);
        label->setFixedWidth(px(width));
        // A title keeps its one line; the others grow with their text.
        const int height = titolo ? px(240) : label->heightForWidth(px(width));
        label->setFixedHeight(height);
        // The height goes to posiziona in twips, the unit of its tops.
        const ImpaginaChk::Posto posto = pagine.posiziona(voce.tipo, height * TwipsPerPixel);
        QFrame* frame = m_w.Frm[size_t(posto.pagina)];
        label->setParent(frame);
        label->move(px(left), px(posto.top));
        label->show();
        m_w.SSTab1->setTabVisible(PaginaChk + posto.pagina, true);
        if (casella) {
            auto* box = new QCheckBox(frame);
            box->setObjectName(u"ChkTipoC_"_s + QString::number(voce.id));
            box->setProperty("chkId", voce.id);
            box->setAccessibleName(voce.etichetta);
            box->setGeometry(px(9090), px(posto.top), px(225) + 6, px(285));
            box->show();
            m_caselle.append({voce.id, box});
        }
        // The last page grows with what does not fit on the pages before it.
        if (posto.pagina == ImpaginaChk::Pagine - 1 && pagine.fondo() > ImpaginaChk::AltezzaPagina)
            frame->setFixedHeight(px(pagine.fondo() + 90));
    }
}

// Keyed by item ID; if two boxes shared an ID, the later one's state would win.
QMap<qint64, bool> CorsiCheckList::spunte() const
{
    QMap<qint64, bool> ticks;
    for (const auto& [id, box] : m_caselle)
        ticks.insert(id, box->checkState() == Qt::Checked);
    return ticks;
}

void CorsiCheckList::mostra(const QMap<qint64, bool>& spunte)
{
    for (const auto& [id, box] : m_caselle)
        box->setChecked(spunte.value(id, false));
}

void CorsiCheckList::azzera()
{
    for (const auto& [id, box] : m_caselle)
        box->setChecked(false);
}

} // namespace courses
