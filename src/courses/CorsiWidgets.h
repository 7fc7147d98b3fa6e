#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace db {
class RowsModel;
}

namespace courses {

// The controls of the course window, named as the window's controls are (object names too), laid out
// on the window's tab pages: 0 the course card and its classification lists, 1 certification,
// duration, students, purpose, flag pairs and professional area, 2 the cost estimate, 3 the
// priorities, 4 to 7 the province check list, 8 the long texts, 9 the itinerary and tool grids.
struct CorsiWidgets {
    // Header "Domanda e corso selezionati"
    QLabel* lblGrOpe = nullptr;
    QLabel* lblOpe = nullptr;
    QLabel* lblDenOpe = nullptr;
    QLabel* lblProposta = nullptr;
    QLabel* lblProvincia = nullptr;
    QLabel* lblPiano = nullptr;
    QLabel* lblCorso = nullptr;
    QLabel* lblDenCorso = nullptr;

    // In the order of Comando and Navigazione (CourseModes.h).
    std::array<QToolButton*, 7> comandi{};
    std::array<QToolButton*, 5> navigazione{};

    QTabWidget* SSTab1 = nullptr;

    // Page 0
    QLineEdit* txtDenCorso = nullptr;
    QFrame* Shape37 = nullptr;
    QComboBox* cmbQualifica = nullptr;
    QCheckBox* chkIF_1 = nullptr;
    QLineEdit* txtPresenza = nullptr;
    QComboBox* cmbAsse = nullptr;
    QComboBox* cmbMisura = nullptr;
    QComboBox* cmbAzione = nullptr;
    QComboBox* cmbDest = nullptr;
    QComboBox* cmbScol = nullptr;
    QComboBox* cmbSetto = nullptr;
    QComboBox* cmbCompa = nullptr;

    // Page 1
    QComboBox* cmbCert = nullptr;
    QLineEdit* txtDurataOre = nullptr;
    QLineEdit* txtDurataOreFaD = nullptr;
    QLineEdit* txtNumAll = nullptr;
    QComboBox* cmbFinalita = nullptr;
    QCheckBox* chkGISI = nullptr;
    QCheckBox* chkGINO = nullptr;
    QCheckBox* chkSLSI = nullptr;
    QCheckBox* chkSLNO = nullptr;
    QComboBox* cmbArea = nullptr;
    QComboBox* cmbSottoArea = nullptr;

    // Page 2
    QLineEdit* txt11A1 = nullptr;
    QLineEdit* txt11Ore = nullptr;
    QLineEdit* txt11C1 = nullptr;
    QLabel* lbl11Tot = nullptr;
    QLineEdit* txtSpesa1_10euro = nullptr;
    QLineEdit* txtSpesa1_10NumAll = nullptr;
    QLabel* lblSpesa1_10Tot = nullptr;
    QLabel* lblTot = nullptr;

    // Page 3
    std::array<QCheckBox*, 5> chkPOC{};

    // Pages 4 to 7: one frame each, inside a scrolling area.
    std::array<QFrame*, 4> Frm{};
    std::array<QScrollArea*, 4> pagineChk{};

    // Page 8
    QPlainTextEdit* txtMotivCorso = nullptr;
    QPlainTextEdit* txtConAzi = nullptr;
    QPlainTextEdit* txtProfIn = nullptr;
    QPushButton* cmdViewA = nullptr; // contents
    QPushButton* cmdViewB = nullptr; // recipients
    QPushButton* cmdViewC = nullptr; // motivation

    // Page 9
    QTableView* GrdIter = nullptr;
    QTableView* GrdStrum = nullptr;
    db::RowsModel* righeIter = nullptr;
    db::RowsModel* righeStrum = nullptr;
    QPushButton* cmdInsIter = nullptr;
    QPushButton* cmdModIter = nullptr;
    QPushButton* cmdCancIter = nullptr;
    QPushButton* cmdInsStru = nullptr;
    QPushButton* cmdModStru = nullptr;
    QPushButton* cmdCancStru = nullptr;

    // Builds every control into window, with its layout.
    static CorsiWidgets build(QDialog* window);
};

} // namespace courses
