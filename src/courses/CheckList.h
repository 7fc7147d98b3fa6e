#pragma once

#include "courses/CourseStore.h"
#include "db/Connection.h"

#include <QList>
#include <QMap>
#include <QString>

// The province's check list of a course: its items (titles, lines of text and tick items) from the
// province's reference data, how they are laid out on the check-list pages, and the ticks each course
// stores. Database failures throw db::Error.
namespace courses {

struct VoceChk {
    QString tipo; // "T" title, "L" line of text, "C" tick item
    QString numero;
    QString etichetta;
    qint64 id = 0;
};

// The items of the province in the order of display (the province's Ordine, then ID); rows of any
// other kind are left out.
QList<VoceChk> CaricaMetadati(const db::Connection& c, const QString& prov);
// The text of a line or tick item: its number, " - " and its label, or four blanks and the label.
QString TestoVoce(const VoceChk& voce);

// Places the items one after the other on the check-list pages, in twips of the page's frame (5175
// high): a title 180 below the item before, anything else 90; an item that does not fit starts the
// next page at the top. The last page takes whatever comes after it, growing as needed.
class ImpaginaChk {
public:
    static constexpr int AltezzaPagina = 5175;
    static constexpr int Pagine = 4;

    struct Posto {
        int pagina;
        int top;
    };
    // The place of the next item of that kind and height (twips).
    Posto posiziona(const QString& tipo, int altezza);
    int pagina() const { return m_pagina; }
    // The bottom of the last item placed.
    int fondo() const { return m_top; }

private:
    int m_top = 90;
    int m_pagina = 0;
};

// The ticks the course has stored for the province's items, by item ID (a missing row is unticked).
QMap<qint64, bool> LeggiValoriChk(const db::Connection& c, const CourseKey& key, const QString& prov);
// Stores every tick under the course: an existing row is updated, a missing one added, all in one
// transaction. Nothing is written for an application printed in final (db::Error(SolaLettura)).
void SalvaValoriChk(db::Connection& c, const CourseKey& key, const QString& prov, const QMap<qint64, bool>& ticks);

} // namespace courses
