#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QLineEdit;
class QListWidget;
class QProgressBar;

namespace maintenance {

// The selection of the companies to download: single companies by group and code, or ranges of codes
// of a group, kept in a sorted list of at most 5000 items. "Conferma" turns the list into the request
// body (single codes first, then runs of consecutive codes) and accepts the window with gModoScarico
// "aziende"; "Annulla" and closing the window reject it with "annulla". The window is kept, with its
// list, by the company download between the choice and the download (see CompanyDownload).
class FrmScaricoAziende : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxVoci = 5000;
    static constexpr int MaxSingoli = 100;
    static constexpr int MaxRange = 50;

    using Coppie = QList<std::pair<QString, QString>>;
    // The request body built from list items, in list order.
    struct Parametri {
        Coppie coppie;   // g/c pairs of the single items, then grda/da/a of the runs
        QString testo;   // the same joined as "g=A&c=5&grda=A&da=1&a=3" (gParametriScarico)
        int singoli = 0; // single items
        int range = 0;   // runs of two or more consecutive codes of one group
    };
    static Parametri parametri(const QStringList& voci);

    explicit FrmScaricoAziende(QWidget* parent = nullptr);

    // The list items, in list order.
    QStringList voci() const;
    // The body of the last successful "Conferma".
    const Coppie& coppie() const { return m_coppie; }
    QListWidget* LstElenco() const { return m_lstElenco; }

    void CmdIns_Click();
    void CmdCanc_Click();
    void cmdOk_Click();
    void cmdEsci_Click();
    void reject() override;

    // Builds gParametriScarico from the list; false (after its message when a limit is passed) when it
    // did not.
    bool CreaParametriScarico();
    bool EsisteInElenco(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LstElenco_Click();
    void aggiornaBarra();
    static void limiteRaggiunto();

    QLineEdit* m_txtGrup;
    QLineEdit* m_txtOper;
    QLineEdit* m_txtGr1;
    QLineEdit* m_txtda1;
    QLineEdit* m_txta1;
    QListWidget* m_lstElenco;
    QProgressBar* m_prgBar;
    Coppie m_coppie;
};

} // namespace maintenance
