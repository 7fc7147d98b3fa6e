#include "ModalDriver.h"
#include "SampleApplication.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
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
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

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
    // scrolled area inside the window. Saves a picture of the screen when ORV_SHOTS_DIR names a folder.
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

        const QString shots = qEnvironmentVariable("ORV_SHOTS_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(150);
            const QSize screen = window.screen()->geometry().size();
            QDir().mkpath(shots);
            window.screen()->grabWindow(0).save(
                QStringLiteral("%1/%2x%3-%4.png").arg(shots).arg(screen.width()).arg(screen.height()).arg(nome));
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

    const std::vector<std::function<QDialog*(QWidget*)>> altre = {
        [](QWidget* p) { return new shell::frmOpzioni(p); },
        [](QWidget* p) { return new shell::Frm_Impostazioni(p); },
        [](QWidget* p) { return new shell::frmServerClient(p); },
        [](QWidget* p) { return new shell::HelpWindow(shell::state().gFileHelp, 20000, p); },
        [](QWidget* p) { return new reg::FrmnReg(p); },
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
