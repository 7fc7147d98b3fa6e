/*
 * Tests SaveFlow, which runs a save callback and turns its failures into dialogs. A deleted row
 * asks whether to reinsert; other errors offer retry or cancel; diagnostic mode shows only the
 * description and stops after a fixed number of attempts. Script builds a flow whose save throws
 * the queued errors in order and logs each call. Each test compares that log and the captured
 * boxes with the Outcome returned by run().
 */
#include "ScriptedMessages.h"

#include "db/Connection.h"
#include "shell/SaveFlow.h"

#include <gtest/gtest.h>

using shell::SaveFlow;

namespace {

QString s(const char* text)
{
    // Decodes as UTF-8 so accented expected texts such as "è" compare correctly.
    return QString::fromUtf8(text);
}

// A save that fails with the queued errors, then succeeds; records what ran.
struct Script {
    // Consumed front first, one per save call; once empty, the save succeeds.
    QList<int> failures; // error codes, DeletedRow for a deleted row
    QStringList log;

    // Passing false builds a flow without a reinsert step, so a deleted row is handled like any
    // other error.
    SaveFlow flow(bool withReinsert = true)
    {
        // This text appears as the title of the retry box, while the deleted-row boxes are titled
        // "Accesso concorrente".
        SaveFlow f(s("AggQuery - Accesso concorrente"));
        f.save([this] {
            log << s("save");
            if (!failures.isEmpty()) {
                const int code = failures.takeFirst();
                // A deleted row is thrown as its own exception type, so the flow can tell it apart
                // from other codes.
                if (code == db::Error::DeletedRow)
                    throw db::DeletedRowError(s("CorsiProp"));
                throw db::Error(code, s("vincolo violato"));
            }
        });
        if (withReinsert)
            f.reinsert([this] { log << s("reinsert"); }, s("Corso reinserito."));
        return f;
    }
};

const QString deletedQuestion = s("Il record che si sta cercando di aggiornare è stato cancellato da un altro "
                                  "operatore.\nReinserire il record?");

TEST(SaveFlow, ASaveThatGoesThroughShowsNothing)
{
    test::ScriptedMessages boxes;
    Script script;
    EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::Saved);
    EXPECT_EQ(script.log, QStringList{s("save")});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST(SaveFlow, ADeletedRowIsPutBackWholeThenSavedAndConfirmed)
{
    test::ScriptedMessages boxes;
    // Yes answers the reinsert question, and Ok dismisses the confirmation that follows.
    boxes.answer(ui::Button::Yes).answerOk();
    Script script{{db::Error::DeletedRow}, {}};
    EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::Saved);
    EXPECT_EQ(script.log, (QStringList{s("save"), s("reinsert"), s("save")}));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, deletedQuestion);
    EXPECT_EQ(boxes.shown()[0].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[1].text, s("Corso reinserito."));
    EXPECT_EQ(boxes.shown()[1].title, s("Accesso concorrente"));
    EXPECT_EQ(boxes.shown()[1].icon, ui::Icon::Information);
}

TEST(SaveFlow, DecliningTheReinsertLeavesItToTheCaller)
{
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::No);
    Script script{{db::Error::DeletedRow}, {}};
    // Declining stops after the first save: no reinsert and no second attempt.
    EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::NotReinserted);
    EXPECT_EQ(script.log, QStringList{s("save")});
}

TEST(SaveFlow, OtherErrorsOfferRetryUntilTheSaveGoesThroughOrTheUserCancels)
{
    {
        test::ScriptedMessages boxes;
        boxes.answer(ui::Button::Retry).answer(ui::Button::Retry);
        // Two failures answered with two retries give three saves, the last one succeeding.
        Script script{{19, 19}, {}};
        EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::Saved);
        EXPECT_EQ(script.log.size(), 3);
        ASSERT_EQ(boxes.shown().size(), 2);
        // The text is built as "Errore <code>", the error's description, a blank line, then the
        // fixed advice.
        EXPECT_EQ(boxes.shown()[0].text,
                  s("Errore 19\nvincolo violato\n\nSi è verificato un errore inaspettato durante l'aggiornamento del "
                    "record.\nScegliere riprova per cercare di ripetere l'operazione, altrimenti annullare."));
        EXPECT_EQ(boxes.shown()[0].title, s("AggQuery - Accesso concorrente"));
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::RetryCancel);
    }
    {
        test::ScriptedMessages boxes;
        boxes.answer(ui::Button::Cancel);
        Script script{{19, 19}, {}};
        EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::Cancelled);
        // Cancel on the first failure stops at one save.
        EXPECT_EQ(script.log.size(), 1);
    }
}

TEST(SaveFlow, AFailingReinsertedSaveGoesThroughTheSameHandler)
{
    test::ScriptedMessages boxes;
    // Deleted, re-inserted, then a constraint error retried, then confirmed.
    boxes.answer(ui::Button::Yes).answer(ui::Button::Retry).answerOk();
    Script script{{db::Error::DeletedRow, 19}, {}};
    EXPECT_EQ(script.flow().run(), SaveFlow::Outcome::Saved);
    // The save after the reinsert fails too, is retried through the same retry box, and only then
    // is the confirmation shown.
    EXPECT_EQ(script.log, (QStringList{s("save"), s("reinsert"), s("save"), s("save")}));
    EXPECT_EQ(boxes.last().text, s("Corso reinserito."));
}

TEST(SaveFlow, WithoutAReinsertADeletedRowIsAnOrdinaryError)
{
    test::ScriptedMessages boxes;
    boxes.answer(ui::Button::Cancel);
    Script script{{db::Error::DeletedRow}, {}};
    EXPECT_EQ(script.flow(false).run(), SaveFlow::Outcome::Cancelled);
    EXPECT_EQ(boxes.last().buttons, ui::Buttons::RetryCancel);
    // Without a reinsert, the deleted row's error code appears in an ordinary retry message.
    EXPECT_TRUE(boxes.last().text.startsWith(s("Errore -2147217864\n")));
}

TEST(SaveFlow, DiagnosticModeShowsOnlyTheDescriptionAndRetriesABoundedNumberOfTimes)
{
    {
        test::ScriptedMessages boxes;
        boxes.answerOk();
        Script script{{db::Error::DeletedRow}, {}};
        // In diagnostic mode, each failure shows only its description with a plain Ok and the save
        // is retried, so one failure still ends in Saved.
        EXPECT_EQ(script.flow().diagnostic(true).run(), SaveFlow::Outcome::Saved);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::None);
        EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(boxes.shown()[0].title, ui::Messages::programTitle());
        EXPECT_EQ(boxes.shown()[0].text, db::DeletedRowError(s("CorsiProp")).description());
    }
    {
        test::ScriptedMessages boxes;
        // One Ok is queued for each allowed attempt; the log shows saves stop at
        // diagnosticAttempts and run reports GaveUp.
        boxes.answerOk(SaveFlow::diagnosticAttempts);
        Script script{{19, 19, 19, 19, 19}, {}};
        EXPECT_EQ(script.flow().diagnostic(true).run(), SaveFlow::Outcome::GaveUp);
        EXPECT_EQ(script.log.size(), SaveFlow::diagnosticAttempts);
        EXPECT_EQ(boxes.last().text, s("vincolo violato"));
    }
}

} // namespace
