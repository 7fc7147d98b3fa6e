#include "MaintenanceFixture.h"
#include "ModalDriver.h"
#include "StandInFixture.h"
#include "maintenance/ReferenceTables.h"
#include "maintenance/RegisterInstallation.h"
#include "maintenance/frmInstOper.h"
#include "shell/State.h"
#include "ui/Modal.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The first installation with the real download window, answered by the stand-in from the sample register.
class FirstInstallationDownloadTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        standIn->setDataFolder(QStringLiteral(ORV_SAMPLE_DIR));
        // For as long as this registration stands, every window opened under the name frmInstOper
        // is built as the real window.
        ui::registerWindow(QStringLiteral("frmInstOper"),
                           [](QWidget* parent) { return new maintenance::frmInstOper(parent); });
    }
    void TearDown() override
    {
        // Registers a bare QDialog carrying the same object name, so tests run after this one do
        // not open the real window.
        ui::registerWindow(QStringLiteral("frmInstOper"), [](QWidget* parent) {
            auto* dialog = new QDialog(parent);
            dialog->setObjectName(QStringLiteral("frmInstOper"));
            return dialog;
        });
        StandInFixture::TearDown();
    }
};

} // namespace

TEST_F(FirstInstallationDownloadTest, DownloadedRegisterLoads)
{
    // Puts the sample tables folder's files in the program folder, for InstallaAggiornaTabelle to
    // install below.
    test::copySample(*folder, QStringLiteral("tabelle"));
    test::ModalDriver modals;
    // The handlers must be in place before InstallaBaseDati opens the windows; each answers the
    // window of its name when it appears.
    modals.on(QStringLiteral("frmInstOper"), [](QDialog& dialog) {
        auto& window = static_cast<maintenance::frmInstOper&>(dialog);
        // Three operators of group A are entered one at a time, each added by CmdIns_Click; this
        // is why CorsiOper must hold exactly 3 rows below.
        for (const char* code : {"118", "130", "163"}) {
            window.findChild<QLineEdit*>(QStringLiteral("TxtGrup"))->setText(QStringLiteral("A"));
            window.findChild<QLineEdit*>(QStringLiteral("TxtOper"))->setText(QLatin1String(code));
            window.CmdIns_Click();
        }
        window.cmdConferma_Click();
    });
    // The confirmation window is given an e-mail address before its confirm button is pressed.
    modals.on(QStringLiteral("frmConferma"), [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtEMail"))->setText(QStringLiteral("referente@esempio.it"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdConferma"))->click();
    });

    // As at start-up: the shipped tables first, then the installation, whose download brings the
    // update flag and ParamPFA.tx1 (which only the database update loads).
    maintenance::ReferenceTables::InstallaAggiornaTabelle();
    maintenance::RegisterInstallation::InstallaBaseDati();

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(modals.opened(), (QStringList{QStringLiteral("frmInstOper"), QStringLiteral("frmConferma")}));
    EXPECT_EQ(test::count(QStringLiteral("CorsiOper")), 3);
    // Every one of the three operators entered must be stored with Corrispondenza = 1.
    EXPECT_EQ(test::valueOf(QStringLiteral("SELECT count(*) FROM CorsiOper WHERE Corrispondenza = 1")).toInt(), 3);
    EXPECT_GE(test::count(QStringLiteral("CorsiCompo")), 3);
    EXPECT_GE(test::count(QStringLiteral("Comuni")), 25);
    EXPECT_TRUE(test::fileExists(*folder, QStringLiteral("CAR/oper.car")));
    // The downloaded oper.tx1 is found under CAR as oper.car, not left in the program folder.
    EXPECT_FALSE(test::fileExists(*folder, QStringLiteral("oper.tx1")));
    EXPECT_TRUE(shell::state().gInstallazione);
    // After the installation aggiorna.tab is gone, while ParamPFA.tx1 stays for the database
    // update that loads it.
    EXPECT_FALSE(test::fileExists(*folder, QStringLiteral("aggiorna.tab")));
    EXPECT_TRUE(test::fileExists(*folder, QStringLiteral("ParamPFA.tx1")));
}
