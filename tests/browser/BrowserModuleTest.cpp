// The support request window as the program opens it: made by its module, which the program loads only
// then, so the web engine starts late. This program links no part of the engine itself.

#include "../transmission/SendSeed.h"
#include "StandInFixture.h"
#include "app/Windows.h"
#include "shell/UserSettings.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

class BrowserModuleTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        app::registerAllWindows();
    }
};

// Without its module the user is told why, each time the window is asked for, and nothing opens. (First
// in the file: a module once loaded stays loaded.)
TEST_F(BrowserModuleTest, WithoutItsModuleTheUserIsToldAndNothingOpens)
{
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({folder->path()});
    messages.answerOk(2);
    EXPECT_EQ(ui::showWindow(u"Browser"_s, nullptr), nullptr);
    EXPECT_EQ(ui::openWindow(u"Browser"_s, nullptr), QDialog::Rejected);
    QCoreApplication::setLibraryPaths(paths);
    ASSERT_EQ(messages.shown().size(), 2);
    for (const test::ShownBox& box : messages.shown()) {
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(box.title, u"Errore"_s);
        const QString prefix =
            u"Browser: il modulo del browser integrato (orvanteskal-browser) non può essere caricato: "_s;
        EXPECT_TRUE(box.text.startsWith(prefix)) << box.text.toStdString();
        EXPECT_GT(box.text.size(), prefix.size()) << "the loader's reason follows";
    }
}

// The window comes from its module; "Accedi" starts the engine, which draws through the graphics context
// it shares with the application, and loads the stand-in's support form.
TEST_F(BrowserModuleTest, TheWindowFromItsModuleLoadsTheSupportForm)
{
    sendseed::richiestaAssistenza();
    shell::SaveSetting(u"E-Mail"_s, u"mario.rossi@example.it"_s);
    QDialog* window = ui::showWindow(u"Browser"_s, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->metaObject()->className(), "transmission::Browser");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->findChild<QWidget*>(u"WebBrowser1"_s), nullptr);

    QTest::mouseClick(window->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    QWidget* view = window->findChild<QWidget*>(u"WebBrowser1"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
    QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.last().at(0).toBool());
    EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathAssistenza()).size(), 1);
    delete window;
}

} // namespace
