#pragma once

#include "ui/Messages.h"

#include <QList>
#include <QString>

namespace test {

// One message box as the program showed it.
struct ShownBox {
    ui::Icon icon;
    QString title;
    QString text;
    ui::Buttons buttons;
    // The hourglass was showing over the box.
    bool busyPointer = false;
};

// Installs itself as the program's message boxes for its lifetime. Each box takes the next queued
// answer; a box with no answer queued fails the test (and answers None).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Queues the answer to the next box; Ok for boxes with only OK.
    ScriptedMessages& answer(ui::Button button = ui::Button::Ok);
    ScriptedMessages& answerOk(int count = 1);

    const QList<ShownBox>& shown() const { return m_shown; }
    // The last box shown; with none, the test fails and an empty box comes back.
    const ShownBox& last() const;
    qsizetype pending() const { return m_answers.size(); }
    void clear() { m_shown.clear(); }

private:
    friend class Recorder;
    QList<ui::Button> m_answers;
    QList<ShownBox> m_shown;
};

// The default between tests: any box fails the test instead of waiting for a click.
void installFailingMessages();

QString toString(ui::Icon icon);
QString toString(ui::Buttons buttons);

} // namespace test
