#include "transmission/browser/Browser.h"

#include "../transmission/SendSeed.h"
#include "ScreenShot.h"
#include "StandInFixture.h"
#include "shell/State.h"
#include "shell/UserSettings.h"
#include "ui/FileDialogs.h"
#include "ui/WindowFit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using transmission::Browser;

namespace {

constexpr int Attesa = 30000; // the longest any step of the engine may take, in ms

// Runs a script in the page and waits for its value.
QVariant script(QWebEnginePage* page, const QString& code)
{
    struct Esito {
        bool done = false;
        QVariant value;
    };
    auto esito = std::make_shared<Esito>();
    page->runJavaScript(code, [esito](const QVariant& value) {
        esito->value = value;
        esito->done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return esito->done; }, Attesa)) << code.toStdString();
    return esito->value;
}

// The centre of the form's element found by selector, scrolled into view, in the view's coordinates.
QPoint centro(Browser& w, const QString& selector)
{
    const QVariantList box =
        script(
            w.WebBrowser1()->page(),
            u"(function(){var e=document.querySelector('%1');e.scrollIntoView({block:'center'});"
            u"var r=e.getBoundingClientRect();return [r.left + r.width / 2, r.top + r.height / 2];})()"_s.arg(selector))
            .toList();
    EXPECT_EQ(box.size(), 2) << selector.toStdString();
    const qreal zoom = w.WebBrowser1()->zoomFactor();
    return box.size() == 2 ? QPoint(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom)) : QPoint();
}

class BrowserTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        folder->createDatabase();
        sendseed::richiestaAssistenza();
        shell::SaveSetting(u"E-Mail"_s, u"mario.rossi@example.it"_s);
    }

    static QString label1(Browser& w) { return w.findChild<QLabel*>(u"Label1"_s)->text(); }

    // Presses "Accedi" and waits for the page's load to end; returns whether it loaded.
    static bool accedi(Browser& w)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
        if (!w.WebBrowser1())
            return false;
        QSignalSpy loaded(w.WebBrowser1(), &QWebEngineView::loadFinished);
        EXPECT_TRUE(loaded.wait(Attesa));
        return !loaded.isEmpty() && loaded.last().at(0).toBool();
    }

    QString archivio() const { return folder->filePath(sendseed::archivioAssistenza()); }
};

// The window opens whole on the screen without starting the web engine, which "Accedi" starts.
TEST_F(BrowserTest, OpensOnTheScreenWithoutTheEngine)
{
    Browser w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), u"Richiesta Assistenza"_s);
    EXPECT_EQ(label1(w), u"Verifica che la connessione a internet sia attiva e premi il pulsante LogIn"_s);
    EXPECT_EQ(w.findChild<QPushButton*>(u"Command2"_s)->text(), u"Accedi"_s);
    EXPECT_EQ(w.findChild<QPushButton*>(u"Command1"_s)->text(), u"Esci"_s);
    EXPECT_EQ(w.WebBrowser1(), nullptr);
    EXPECT_TRUE(w.testoBrowser().startsWith(u"     Qt WebEngine ver. 6."_s)) << w.testoBrowser().toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.frameGeometry().width(), qMin(screen.width(), 1366));
    EXPECT_LE(w.frameGeometry().height(), qMin(screen.height(), 768));
    QTest::mouseClick(w.findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// "Accedi" archives the database and loads the stand-in's form with the request's query; the user
// chooses the archive in the form and sends it.
TEST_F(BrowserTest, AccediOpensTheFormAndTheArchiveIsSentFromIt)
{
    Browser w;
    // Placed as every window that opens.
    ui::fitToScreen(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(accedi(w));
    EXPECT_EQ(label1(w), u"Collegamento effettuato"_s);
    EXPECT_EQ(w.WebBrowser1()->objectName(), u"WebBrowser1"_s);
    // With the form in it, the window is still whole on the screen.
    EXPECT_TRUE(ui::screenArea(w).contains(QRect(w.pos(), w.size().grownBy(ui::frameOf(w)))));
    EXPECT_TRUE(w.rect().contains(QRect(w.WebBrowser1()->mapTo(&w, QPoint()), w.WebBrowser1()->size())));
    test::saveScreenShot(w, u"Browser-modulo"_s);

    const auto requests = standIn->receivedOn(standin::StandIn::pathAssistenza());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target,
              standin::StandIn::pathAssistenza().toLatin1() + '?' + shell::state().gParametriAssistenza.toLatin1());
    const auto form = requests[0].form();
    ASSERT_EQ(form.size(), 15);
    EXPECT_EQ(form[0], std::make_pair(u"fr"_s, u"mario.rossi@example.it"_s));
    EXPECT_EQ(form[4], std::make_pair(u"d"_s, u"ENTE 1"_s));
    EXPECT_EQ(form[6], std::make_pair(u"so"_s, w.testoSistema()));
    EXPECT_EQ(form[8], std::make_pair(u"ie"_s, w.testoBrowser()));
    EXPECT_EQ(form[14], std::make_pair(u"file"_s, archivio()));

    QWebEnginePage* page = w.WebBrowser1()->page();
    EXPECT_EQ(script(page, u"document.querySelector('input[name=file]').value"_s).toString(), archivio());

    // The menu of a text box of the form speaks Italian and offers nothing that leaves the form.
    QTest::mouseClick(w.WebBrowser1()->focusProxy(), Qt::RightButton, {}, centro(w, u"[name=tel]"_s));
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                    menu = m;
            return menu != nullptr;
        },
        Attesa));
    QStringList voci;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            voci << action->text();
    menu->close();
    EXPECT_TRUE(voci.contains(u"Incolla"_s)) << voci.join(u'|').toStdString();
    EXPECT_TRUE(voci.contains(u"Seleziona tutto"_s)) << voci.join(u'|').toStdString();
    for (const char* inglese : {"Paste", "Select", "Copy", "Undo", "Back", "Reload", "Save", "View", "Inspect"})
        for (const QString& voce : std::as_const(voci))
            EXPECT_FALSE(voce.contains(QLatin1String(inglese))) << voce.toStdString();

    // A click on the form's file box opens the program's chooser, on the archive.
    QList<ui::FileDialogRequest> chooser;
    ui::setFileDialogHook([&](const ui::FileDialogRequest& r) {
        chooser << r;
        return r.directory;
    });
    QTest::mouseClick(w.WebBrowser1()->focusProxy(), Qt::LeftButton, {}, centro(w, u"#allegato"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return script(page, u"document.getElementById('allegato').files.length"_s).toInt() == 1; }, Attesa));
    ASSERT_EQ(chooser.size(), 1);
    EXPECT_EQ(chooser[0].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(chooser[0].directory, archivio());

    QSignalSpy loaded(w.WebBrowser1(), &QWebEngineView::loadFinished);
    script(page, u"document.forms[0].submit()"_s);
    ASSERT_TRUE(loaded.wait(Attesa));
    QFile sent(QDir(standIn->uploadFolder()).filePath(sendseed::archivioAssistenza()));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    QFile made(archivio());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), made.readAll());
}

// The form's server is trusted by the service client's rules: without the configured CA file the
// stand-in's certificate is refused with the certificate advice and nothing reaches it; with it, the
// form loads.
TEST_F(BrowserTest, CertificatesAreCheckedAsTheServiceClientDoes)
{
    startStandIn(true, false);
    Browser w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    messages.answer();
    EXPECT_FALSE(accedi(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown().isEmpty(); }, Attesa));
    EXPECT_EQ(messages.last().title, u"Errore di trasmissione"_s);
    EXPECT_TRUE(messages.last().text.startsWith(u"Si è verificato un errore in trasmissione, 12045 : "_s))
        << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(u" (servizio: cgi-bin/fp/upload/form_allegato_bin_upload.cgi)"_s));
    EXPECT_TRUE(messages.last().text.contains(u"E' necessario installare il certificato"_s));
    EXPECT_TRUE(standIn->receivedOn(standin::StandIn::pathAssistenza()).isEmpty());

    startStandIn(true, true);
    ASSERT_TRUE(accedi(w));
    EXPECT_EQ(standIn->receivedOn(standin::StandIn::pathAssistenza()).size(), 1);
    EXPECT_EQ(messages.shown().size(), 1);
}

} // namespace
