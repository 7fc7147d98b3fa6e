#pragma once

#include "db/Connection.h"
#include "printing/LavoroFoglio.h"
#include "printing/clsCreaPDF.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace printing {

// One print job, from the first sheet to the PDF, without a window: the print window supplies what
// it shows and how it yields, tests drive it directly. Kinds, as gTipoStampa names them: "BOZZA" and
// "ORIGINALE" (the application), "BOZZA CORSO" (the course of the course window), "PROVA-VUOTA"
// (the empty templates).
class LavoroStampa : public LavoroFoglio {
public:
    static QString bozza() { return QStringLiteral("BOZZA"); }
    static QString originale() { return QStringLiteral("ORIGINALE"); }
    static QString bozzaCorso() { return QStringLiteral("BOZZA CORSO"); }
    static QString provaVuota() { return QStringLiteral("PROVA-VUOTA"); }

    // What the print window does for the job; every member may be left empty.
    struct Finestra {
        std::function<void(const QString&)> mostraPagina; // the progress label
        std::function<void(bool sinistra)> mostraCreazionePdf;
        std::function<void()> cedi;          // lets the user interface run (a cancel click)
        std::function<void(int ms)> attendi; // the pause after a sheet
    };

    // A sheet's failure as it was reported.
    struct ErroreFoglio {
        int pagina;
        QString modello;
        int numero;
        QString descrizione;
    };

    // Takes the kind, today's date and the program's version as the print window does when it loads.
    explicit LavoroStampa(const QString& tipo, Finestra finestra = {});

    // Runs the job of the kind; true when its PDF was created.
    bool esegui();

    // Asks the job to stop: it notices at the next sheet and ends without a PDF or a message.
    void annulla() { m_annullato = true; }
    bool annullato() const { return m_annullato; }
    bool pdfCreato() const { return m_pdfCreato; }

    // Name of the job's PDF in the program folder.
    QString nomeFilePdf() const;

    QString DataStampa;
    QString TestoVersione;
    int NumPaginaCorrente = 0;
    bool StampaInterrotta = false;
    clsCreaPDF objCreaPDF;
    const QList<ErroreFoglio>& errori() const { return m_errori; }

    // ---- what its sheets see ----
    bool fermatoPrimaDelFoglio() override;
    void mostraAvanzamento(const QString& etichetta) override;
    int paginaCorrente() const override { return NumPaginaCorrente; }
    void avanzaPagine(int pagine) override { NumPaginaCorrente += pagine; }
    void erroreFoglio(const QString& modello, int numero, const QString& descrizione) override;
    QString tipo() const override { return m_tipo; }
    QString dataStampa() const override { return DataStampa; }
    bool definitiva() const override { return m_tipo == originale(); }
    QString testoVersione() const override { return TestoVersione; }
    void conservaFoglio(int primaPagina, std::unique_ptr<SheetDocument> documento) override;
    void attendi(int ms) override;

    // A step of the job that reads the database: Retry repeats it (a few times at most), Cancel ends
    // the job without a PDF. Empty after Cancel.
    template <typename Step> auto passoLavoro(Step step) -> std::optional<decltype(step())>;

    // The job steps, in the order the kinds run them.
    void StampaDomanda();
    void StampaBozzaCorso();
    void StampaProvaVUOTA();
    // The two sheets of each course, in the rows' order; false when the job stops.
    bool StampaCorsi(const std::shared_ptr<const db::Rows>& corsi);

private:
    bool interrompi();
    void passoPdf(bool sinistra, const QString& titolo);
    bool riprovaLavoro(int numero, const QString& descrizione, int tentativo);

    QString m_tipo;
    Finestra m_finestra;
    QList<ErroreFoglio> m_errori;
    bool m_annullato = false;
    bool m_pdfCreato = false;
    bool m_lavoroFallito = false;
};

template <typename Step> auto LavoroStampa::passoLavoro(Step step) -> std::optional<decltype(step())>
{
    for (int tentativo = 1;; ++tentativo) {
        try {
            return step();
        } catch (const db::Error& errore) {
            if (!riprovaLavoro(errore.code(), errore.description(), tentativo)) {
                m_lavoroFallito = true;
                return std::nullopt;
            }
        }
    }
}

} // namespace printing
