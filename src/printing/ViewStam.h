#pragma once

#include "printing/LavoroStampa.h"

#include <QDialog>

#include <memory>

class QEventLoop;
class QLabel;
class QPushButton;

namespace printing {

// "Stampa in corso...": runs the print job of gTipoStampa as soon as it shows, with the page being
// made and a cancel button, then closes itself. Its result is Accepted only when the job created its
// PDF, so the opener knows whether a final print is done.
class ViewStam : public QDialog {
    Q_OBJECT
public:
    explicit ViewStam(QWidget* parent = nullptr);
    ~ViewStam() override;

    // Runs the job once and closes the window.
    void Form_Activate();
    void cmAnnStamp_Click();

    bool pdfCreato() const { return m_lavoro->pdfCreato(); }
    LavoroStampa& lavoro() { return *m_lavoro; }

signals:
    // The progress label changed (the page being made, then the PDF step).
    void paginaMostrata(const QString& testo);

protected:
    // The job starts once the window has been painted, so it is on screen while the job runs.
    void paintEvent(QPaintEvent* event) override;
    // Escape or the window's close button while the job runs cancel it, as the button does.
    void reject() override;

private:
    void mostraPagina(const QString& testo);
    void attendi(int ms);

    QLabel* m_Label4 = nullptr;
    QLabel* m_lblPagina = nullptr;
    QLabel* m_lblPag = nullptr;
    QPushButton* m_cmAnnStamp = nullptr;
    std::unique_ptr<LavoroStampa> m_lavoro;
    QEventLoop* m_attesa = nullptr;
    bool m_avviato = false;
    bool m_programmato = false;
    bool m_inCorso = false;
};

} // namespace printing
