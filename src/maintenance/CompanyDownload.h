#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace maintenance {

class FrmScaricoAziende;

// The download of the companies that can be promoting or supporting entities: the selection window,
// the request to the central service ([CONNESSIONE] AZIENDE), the package unpacked into Operatori.txt
// and Componenti.txt, the comparison with the companies asked for (Scarico.log) and the load into
// PromotoriSostenitori_Oper and PromotoriSostenitori_Compo, in one transaction. "LastUpdate" takes
// today's date after a download whose companies were loaded.
class CompanyDownload {
public:
    // The choice window's "OK" for companies: shows the selection window modally, loading it when it is
    // not loaded (with the list it had otherwise); "Annulla" unloads it.
    static void mostraSelezione(QWidget* parent);
    // The loaded selection window, or null.
    static FrmScaricoAziende* finestra();
    static void scaricaFinestra();

    // The download of the companies the selection window lists; the main window's waiting panel is
    // hidden when it ends. When no company arrives the user may correct the list and try again.
    // Failures are reported; nothing escapes.
    static void ScaricoAziende(QWidget* main);
    // Writes and shows Scarico.log when a requested company is not among those of Operatori.txt.
    static void ControllaScarico(const QStringList& richieste);
    // Loads both files and archives them; true when both loads succeeded.
    static bool CaricaAziende(QLabel* lblCont);
    // Writes the five company columns of every record of the file into the table, changing the row
    // whose key the prefixes name ("GrupOpe='", "Operatore=") or adding it; true when the whole file was
    // loaded. Runs inside the caller's transaction.
    static bool CaricaOperatoriPromotori(const QString& path, const QString& table, const QStringList& prefissi,
                                         QLabel* lblCont);

    // The waiting panel's cancel: stops the request under way.
    static void AnnullaInet();
};

} // namespace maintenance
