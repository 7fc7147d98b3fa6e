#include "ProgramFolder.h"
#include "ScriptedMessages.h"

#include "app/Windows.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Without its module the user is told why, each time the window is asked for, and nothing opens. (First
// in the file: a module once loaded stays loaded.)
TEST(BrowserModule, WithoutItsModuleTheUserIsToldAndNothingOpens)
{
    test::ProgramFolder folder;
    app::registerAllWindows();
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({folder.path()});
    test::ScriptedMessages messages;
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

// The support request window comes from its module, found where the program looks for it.
TEST(BrowserModule, TheSupportWindowOpensFromItsModule)
{
    test::ProgramFolder folder;
    app::registerAllWindows();
    QDialog* window = ui::showWindow(u"Browser"_s, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->metaObject()->className(), "transmission::Browser");
    EXPECT_EQ(window->windowTitle(), u"Richiesta Assistenza"_s);
    EXPECT_TRUE(window->isVisible());
    delete window;
}

} // namespace
