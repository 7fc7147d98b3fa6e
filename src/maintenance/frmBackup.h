#pragma once

#include "db/Connection.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace maintenance {

// "Salvataggio/Recupero Dati": backs the database up into a ZIP archive (page 0) and puts the
// archive's copy in place of the database (page 1). While the window is open the shared connection
// is closed and the main window is out of use; closing the window, in whatever way, reopens the
// connection with the path and mode it had and gives the main window back.
class frmBackup : public QDialog {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    void SSTab1_Click(int page);
    void cmdSfogliaBak_Click();
    void cmdSfogliaZip_Click();
    void cmdConfermaBak_Click();
    void cmdConfermaZip_Click();
    void cmdEsci_Click();

    // The file chooser's settings as the page shown left them (tests).
    QString cartellaIniziale() const { return m_cartellaIniziale; }
    QString nomeProposto() const { return m_nomeProposto; }

    // "Backup Predefinito (ORVANTESKAL.zip)" and all ZIP files.
    static QString filtro();

public slots:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void preparaDialogo(int page);
    QString percorsoBaseDati() const;
    QString cartellaDi(const QString& path) const;

    QTabWidget* m_sstab;
    QLineEdit* m_txtFileBak;
    QLineEdit* m_txtFileZip;
    QPushButton* m_cmdSfogliaBak;
    QPushButton* m_cmdSfogliaZip;
    QToolButton* m_cmdConfermaBak;
    QToolButton* m_cmdConfermaZip;
    QToolButton* m_cmdEsci[2];
    QRadioButton* m_optSost;
    QRadioButton* m_optAll;

    // The connection's settings when the window opened.
    QString m_percorso;
    db::OpenMode m_modo = db::OpenMode::Shared;
    bool m_scaricata = false;
    bool m_recuperato = false; // a restore replaced the database

    QString m_cartellaIniziale;
    QString m_nomeProposto;
};

} // namespace maintenance
