#pragma once

#include "courses/CheckList.h"
#include "courses/CorsiWidgets.h"

#include <QList>
#include <QMap>

class QCheckBox;

namespace courses {

// The province's check list laid out on the course window's check-list pages (4 to 7): titles, lines
// of text and tick items placed as the original frames placed them, the pages after the first opened
// as the list needs them. Each tick box carries its item's ID.
class CorsiCheckList {
public:
    explicit CorsiCheckList(CorsiWidgets& w);

    // Builds the list of the items given (once, when the window loads).
    void costruisci(const QList<VoceChk>& voci);

    QMap<qint64, bool> spunte() const;
    // Every box as stored (a missing item unticked).
    void mostra(const QMap<qint64, bool>& spunte);
    void azzera();

private:
    CorsiWidgets& m_w;
    QList<std::pair<qint64, QCheckBox*>> m_caselle;
};

} // namespace courses
