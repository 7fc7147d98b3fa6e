#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>

class QCalendarWidget;
class QFrame;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace shell {

// The main window: the hub of the program. Its menu entries (a picture button and a label that does
// the same) check their gates and open the windows of the sections, prints and services; its header
// shows the current application; closing it ends the program and, on a SERVER, keeps the rotating
// copy of the database.
class Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // Loading: caption with the role, clock, pictures, options; ends the program when the
    // configuration names no valid role.
    void Form_Load();
    // Activation: at the first one makes sure an application is current (or ends the program), at
    // every one refreshes the header and the update entry.
    void Form_Activate();
    // Form_Activate with unexpected errors reported, for the event loop.
    void attiva();
    // Closing: connection closed, rotating copy on a SERVER, program ended.
    void Form_Unload();

    // Menu entries.
    void cmdSelDoma_Click();
    void cmdOpe_Click();
    void cmdSoggPromotori_Click();
    void cmdPianoArea_Click();
    void cmdCorsi_Click();
    void cmdAllega_Click();
    void cmdStBozza_Click();
    void cmdInvia1_Click();
    void cmdAggInst_Click();
    void cmdAnnullaAgg_Click();
    void cmdBackup_Click();
    void cmdOpzioni_Click();
    void cmdHelp_Click();
    void cmdMailHelp_Click();
    void cmdProvaStampa_Click();
    void cmdEsci_Click();

    void lblCalendario_Click();
    void Timer_Timer();
    // Highlights the named label and resets the others, as the display options say.
    void EvidenziaEtichetta(const QString& nome);
    // Asks, then opens the address with its associated program.
    void ApriCollegamento(const QString& descrizione, const QString& indirizzo);
    // The completeness check of the prints (see MainHooks).
    bool ControllaDatiStampa();

    // The wait panels other windows show and hide.
    QFrame* panel_Attesa() const { return m_panelAttesa; }
    QProgressBar* PB1() const { return m_pb1; }
    QFrame* pnlAttesa() const { return m_pnlAttesa; }
    QLabel* pnlAttesaCaption() const { return m_pnlAttesaCaption; }
    QLabel* LblCont() const { return m_lblCont; }

    // The backup window takes the main window out of use while it is open.
    void setInUso(bool inUso);
    bool primaAttivazione() const { return m_primaAttivazione; }

    // How addresses are opened (tests replace it); returns false when none could be.
    using ApriIndirizzo = std::function<bool(const QUrl&)>;
    static void setApriIndirizzo(ApriIndirizzo opener);

    static QString titoloBase();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Voce;
    void costruisci();
    void aggiungiVoce(const Voce& voce, QGridLayout* grid, QWidget* parent, int column, int row);
    void mostraStato();
    void aggiornaVoceAggiorna();
    void posizionaPannelli();
    // The mouse is off every entry: no hint, no highlight.
    void lasciaVoce();
    void suClick(const std::function<void()>& handler, const QString& step);
    bool gateDomanda();
    void apri(const QString& window);
    void ripristinaLabel21();

    bool m_primaAttivazione = true;
    bool m_inAttivazione = false;
    bool m_chiusa = false;

    QWidget* m_centrale = nullptr;
    QList<QLabel*> m_etichette;             // every label of the window, in order, that the highlight visits
    QHash<QString, QString> m_suggerimenti; // hint by control name
    QHash<QObject*, QString> m_etichettaDi; // label name by button or label
    QHash<QObject*, std::function<void()>> m_click;

    QLabel* m_lblGrOpe = nullptr;
    QLabel* m_lblCodOpe = nullptr;
    QLabel* m_lblDenOpe = nullptr;
    QLabel* m_lblDenProv = nullptr;
    QLabel* m_lblNumDoma = nullptr;
    QLabel* m_lblCalendario = nullptr;
    QCalendarWidget* m_calendario = nullptr;
    QLabel* m_stBar[3] = {};
    QFrame* m_panelAttesa = nullptr;
    QProgressBar* m_pb1 = nullptr;
    QFrame* m_pnlAttesa = nullptr;
    QLabel* m_pnlAttesaCaption = nullptr;
    QLabel* m_lblCont = nullptr;
    QTimer* m_timer = nullptr;
    QToolButton* m_cmdAggInst = nullptr;
    QLabel* m_lblAggiorna = nullptr;
    QList<QWidget*> m_azzeranoSolo; // controls over which the mouse only resets the highlight
};

} // namespace shell
