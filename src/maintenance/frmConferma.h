#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace maintenance {

// "Verifica dati immessi": lists the operators of the downloaded oper.tx1 and asks for the contact
// e-mail address. "CONFERMA" with a valid address stores it and accepts; "ANNULLA" (or closing the
// window) deletes the files this download unpacked and rejects.
class frmConferma : public QDialog {
    Q_OBJECT
public:
    // scaricati: the files the download unpacked into the program folder.
    explicit frmConferma(const QStringList& scaricati, QWidget* parent = nullptr);

    // The list line of one oper.tx1 record: group and number padded to six, tax code and name (cut at
    // 42 characters followed by "...").
    static QString rigaLista(const QString& record);

    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_lista;
    QLineEdit* m_txtEMail;
    QStringList m_scaricati;
    bool m_annullato = false;
};

} // namespace maintenance
