#include "ModalDriver.h"
#include "SampleApplication.h"
#include "ScreenShot.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "courses/EleCorsi.h"
#include "courses/Testo.h"
#include "net/ServiceClient.h"
#include "plan/frmElencoOperatori.h"
#include "register/FrmnReg.h"
#include "shell/Frm_Impostazioni.h"
#include "shell/HelpWindow.h"
#include "shell/Main.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/frmOpzioni.h"
#include "shell/frmServerClient.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>

#include <gtest/gtest.h>

namespace {

// The boxes a window shows while it opens, answered with their harmless button and listed in the
// test's output.
class RecordedMessages final : public ui::Messages {
public:
    ui::Button show(ui::Icon, const QString& title, const QString& text, ui::Buttons buttons, ui::Button) override
    {
        std::cout << "box \"" << title.toStdString() << "\": " << text.toStdString() << std::endl;
        switch (buttons) {
        case ui::Buttons::Ok: return ui::Button::Ok;
        case ui::Buttons::OkCancel:
        case ui::Buttons::RetryCancel: return ui::Button::Cancel;
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel: return ui::Button::No;
        case ui::Buttons::AbortRetryIgnore: return ui::Button::Ignore;
        }
        return ui::Button::None;
    }
};

class WindowFitTest : public ::testing::Test {
protected:
    WindowFitTest()
    {
        app::registerAllWindows();
        ui::Messages::install(std::make_unique<RecordedMessages>());
        // Each window as it opens is shown, checked and closed; the windows it opens in turn too.
        ui::setModalHook([this](QDialog& dialog) {
            controlla(dialog, dialog.objectName());
            dialog.reject();
            return true;
        });
    }
    ~WindowFitTest() override
    {
        test::installFailingModalHook();
        test::installFailingMessages();
    }

    // Shows the window and checks it: whole on the screen with its frame, centred on the window it
    // was opened from (or on the screen) unless the screen's edge moved it, every button outside a
    // scrolled area inside the window, on every page of its tabs. Saves a picture of the screen, one
    // per page, when ORV_SHOTS_DIR names a folder.
    void controlla(QWidget& window, const QString& nome)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << nome.toStdString();
        QCoreApplication::processEvents();
        m_controllate << nome;

        const QRect area = ui::screenArea(window);
        // The frame starts where the window was moved to.
        const QRect outer(window.pos(), window.size().grownBy(ui::frameOf(window)));
        const std::string what = nome.toStdString() + " at " + std::to_string(outer.x()) + "," +
                                 std::to_string(outer.y()) + " " + std::to_string(outer.width()) + "x" +
                                 std::to_string(outer.height()) + " with its frame";
        EXPECT_TRUE(area.contains(outer)) << what << " does not fit " << area.width() << "x" << area.height();

        const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        const QPoint centre = parent && parent->isVisible() ? parent->frameGeometry().center() : area.center();
        const QPoint offset = outer.center() - centre;
        const bool atEdge = outer.left() == area.left() || outer.right() == area.right() || outer.top() == area.top() ||
                            outer.bottom() == area.bottom();
        EXPECT_TRUE(atEdge || (qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2))
            << what << " is not centred on "
            << (parent ? parent->objectName().toStdString() : std::string("the screen")) << " " << centre.x() << ","
            << centre.y();

        pulsantiRaggiungibili(window, what);
        test::saveScreenShot(window, nome);
        // The other pages of its tabs, each in turn; the window is left on the page it opened with.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(&window) || tabs->window() != &window)
                continue;
            const int aperta = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == aperta || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                const QString pagina = nome + QLatin1Char('-') + QString::number(page + 1);
                pulsantiRaggiungibili(window, what + ", page \"" + tabs->tabText(page).toStdString() + "\"");
                test::saveScreenShot(window, pagina);
            }
            tabs->setCurrentIndex(aperta);
        }
    }

    static void pulsantiRaggiungibili(QWidget& window, const std::string& what)
    {
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&window) || button->window() != &window)
                continue;
            bool scrolled = false;
            for (const QWidget* w = button->parentWidget(); w && w != &window; w = w->parentWidget())
                scrolled = scrolled || qobject_cast<const QScrollArea*>(w);
            const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(scrolled || window.rect().contains(at))
                << what << ": button " << button->objectName().toStdString() << " out of reach";
        }
    }

    test::SampleApplication m_sample;
    QStringList m_controllate;
};

// The main window, then every window the program opens by name and the dialogs the shell and the
// windows open themselves, on the sample application: each opens whole on the screen, centred on
// the main window, with its buttons in reach. The names not built yet open their placeholder.
TEST_F(WindowFitTest, EveryWindowOpensWholeOnTheScreen)
{
    shell::Main main;
    main.Form_Load();
    ui::fitToScreen(main);
    controlla(main, QStringLiteral("Main"));
    // Two applications: the first activation opens the application list.
    main.Form_Activate();
    m_sample.aggiungiCorso();
    // The course and plan grids at their widest: a topic of 75 wide capitals, a seat and a member
    // with names of a hundred characters.
    m_sample.aggiungiArgomento(QStringLiteral("W").repeated(75));
    m_sample.aggiungiSediEMembri();

    QStringList nomi = ui::registeredWindows();
    for (const char* entry : {"SelBozza", "frmNOTEstampa", "Browser", "Corsi"})
        if (!nomi.contains(QLatin1String(entry)))
            nomi << QLatin1String(entry);
    for (const QString& nome : std::as_const(nomi)) {
        try {
            ui::openWindow(nome, &main);
        } catch (const shell::ProgramEnded&) {
            ADD_FAILURE() << nome.toStdString() << " ended the program";
        }
    }

    courses::ScambioTesto testo{QStringLiteral("TESTO DESCRITTIVO ").repeated(40), 0,
                                QStringLiteral("MOTIVAZIONE DEL CORSO."), 10, QStringLiteral("READWRITE")};
    const std::vector<std::function<QDialog*(QWidget*)>> altre = {
        [](QWidget* p) { return new shell::frmOpzioni(p); },
        [](QWidget* p) { return new shell::Frm_Impostazioni(p); },
        [](QWidget* p) { return new shell::frmServerClient(p); },
        [](QWidget* p) { return new shell::HelpWindow(shell::state().gFileHelp, 20000, p); },
        [](QWidget* p) { return new reg::FrmnReg(p); },
        [](QWidget* p) { return new courses::EleCorsi(QStringLiteral("0001"), p); },
        [&testo](QWidget* p) { return new courses::Testo(testo, p); },
        [](QWidget* p) {
            auto* picker = new plan::frmElencoOperatori(p);
            picker->Form_Activate();
            return picker;
        },
    };
    for (const auto& crea : altre) {
        std::unique_ptr<QDialog> dialog(crea(&main));
        ui::openModal(*dialog);
    }
    std::cout << "checked: " << m_controllate.join(QLatin1Char(' ')).toStdString() << std::endl;
}

} // namespace

namespace {

// A message box whose text is taller than the screen (the service's whole reply shown as its error)
// keeps to the screen: the text scrolls, whole, and the button stays in reach.
TEST_F(WindowFitTest, ALongMessageScrollsWithinTheScreen)
{
    shell::Main main;
    main.Form_Load();
    ui::fitToScreen(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();

    QString risposta;
    for (int i = 1; i <= 150; ++i)
        risposta += QStringLiteral("<p>Riga %1 della pagina restituita dal servizio</p>\r\n").arg(i);
    ui::Messages::install(nullptr);
    bool vista = false;
    QTimer::singleShot(0, &main, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        vista = true;
        controlla(*box, QStringLiteral("MessaggioLungo"));
        EXPECT_NE(box->findChild<QScrollArea*>(), nullptr);
        const QLabel* testo = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(testo, nullptr);
        EXPECT_TRUE(testo->text().contains(risposta)) << "the text is shown whole";
        EXPECT_EQ(testo->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    shell::state().gServizio = QStringLiteral("cgi-bin/fp/versione");
    net::ServiceClient::showServiceError(risposta);
    EXPECT_TRUE(vista);
}

} // namespace
