/*
 * Replaces the program's message-box service with a recorder tied to a ScriptedMessages object.
 * Each box is logged into the owner's list, with whether a wait cursor was overriding at that
 * moment, and is answered from the owner's queue in order. Outside such an object, a failing
 * service fails the test and answers None. The owner's destructor reinstalls that failing service,
 * then checks that every queued answer was used.
 */
#include "ScriptedMessages.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace test {

// Keeps a reference to its owner, so it must not outlive it; the owner's destructor replaces it
// before the owner goes.
class Recorder final : public ui::Messages {
public:
    explicit Recorder(ScriptedMessages& owner)
        : m_owner(owner)
    {
    }
    ui::Button show(ui::Icon icon, const QString& title, const QString& text, ui::Buttons buttons, ui::Button) override
    {
        // Only the application-wide override cursor counts; a wait cursor set on a single widget
        // is not seen.
        const QCursor* pointer = QGuiApplication::overrideCursor();
        m_owner.m_shown.append({icon, title, text, buttons, pointer && pointer->shape() == Qt::WaitCursor});
        if (m_owner.m_answers.isEmpty()) {
            ADD_FAILURE() << "Unexpected message box: [" << title.toStdString() << "] " << text.toStdString();
            return ui::Button::None;
        }
        // takeFirst keeps answers first-in first-out: answer(Yes).answer(No) gives Yes to the
        // first box and No to the second.
        return m_owner.m_answers.takeFirst();
    }

private:
    ScriptedMessages& m_owner;
};

namespace {

// Outside a ScriptedMessages no box is expected: a real box would wait for ever in a headless run.
class FailingMessages final : public ui::Messages {
public:
    ui::Button show(ui::Icon, const QString& title, const QString& text, ui::Buttons, ui::Button) override
    {
        ADD_FAILURE() << "Message box with no ScriptedMessages installed: [" << title.toStdString() << "] "
                      << text.toStdString();
        return ui::Button::None;
    }
};

} // namespace

void installFailingMessages()
{
    ui::Messages::install(std::make_unique<FailingMessages>());
}

ScriptedMessages::ScriptedMessages()
{
    ui::Messages::install(std::make_unique<Recorder>(*this));
}

ScriptedMessages::~ScriptedMessages()
{
    installFailingMessages();
    EXPECT_TRUE(m_answers.isEmpty()) << m_answers.size() << " queued answer(s) never used";
}

const ShownBox& ScriptedMessages::last() const
{
    if (m_shown.isEmpty()) {
        ADD_FAILURE() << "No message box was shown";
        // Static so the returned reference stays valid after the call returns.
        static const ShownBox none{ui::Icon::None, {}, {}, ui::Buttons::Ok};
        return none;
    }
    return m_shown.last();
}

ScriptedMessages& ScriptedMessages::answer(ui::Button button)
{
    m_answers.append(button);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerOk(int count)
{
    for (int i = 0; i < count; ++i)
        m_answers.append(ui::Button::Ok);
    return *this;
}

QString toString(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::None: return QStringLiteral("none");
    case ui::Icon::Information: return QStringLiteral("information");
    case ui::Icon::Exclamation: return QStringLiteral("exclamation");
    case ui::Icon::Critical: return QStringLiteral("critical");
    case ui::Icon::Question: return QStringLiteral("question");
    }
    // Reached only for a value outside the listed enumerators, which gives an empty string.
    return {};
}

QString toString(ui::Buttons buttons)
{
    switch (buttons) {
    case ui::Buttons::Ok: return QStringLiteral("Ok");
    case ui::Buttons::OkCancel: return QStringLiteral("OkCancel");
    case ui::Buttons::YesNo: return QStringLiteral("YesNo");
    case ui::Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    case ui::Buttons::RetryCancel: return QStringLiteral("RetryCancel");
    case ui::Buttons::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
    }
    return {};
}

} // namespace test
