#pragma once

#include "ui/Messages.h"

#include <QList>
#include <QString>

// Whether a plan card may be saved: the card's own rules block, most faults of the application's
// temporary association only warn. Reads the database (lists and association rows as stored);
// throws db::Error on a database failure.
namespace plan {

struct DatiScheda {
    QString denPFA;
    int area = 0; // 0 none, 1 Territoriale, 2 Settoriale, 3 Professionale
    QString professionale;
};

struct Avviso {
    QString text;
    ui::Icon icon = ui::Icon::None;
    QString title;
};

struct EsitoVerifica {
    enum class Fuoco { Nessuno, Denominazione, Professionale };
    bool ok = true;
    QList<Avviso> messaggi; // shown in order, each with OK only
    Fuoco fuoco = Fuoco::Nessuno;
    int pagina = -1; // tab page to bring to the front, -1 none
};

EsitoVerifica VerificaDati(qint32 numDoma, const QString& pfa, const DatiScheda& dati);
// All sector rows of the plan carry one section code (true without rows).
bool VerificaSezioneATECO(qint32 numDoma, const QString& pfa);
// False when a member has both a seatless row and a row with a seat.
bool VerificaSediMiste(qint32 numDoma);

} // namespace plan
