#pragma once

// What the benchmark programs share: they run headless, and a message box they do not expect ends
// them, since a run that asked the user anything measured another road.

#include "ui/Messages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {

[[noreturn]] inline void unexpectedMessage(const QString& title, const QString& text)
{
    std::fprintf(stderr, "Unexpected message: %s - %s\n", qPrintable(title), qPrintable(text));
    std::abort();
}

// Every box is unexpected.
class NoMessages final : public ui::Messages {
public:
    ui::Button show(ui::Icon, const QString& title, const QString& text, ui::Buttons, ui::Button) override
    {
        unexpectedMessage(title, text);
    }
};

// The program's main: the application object, the boxes the benchmarks expect, then every benchmark.
inline int main(int argc, char** argv, std::unique_ptr<ui::Messages> messages = std::make_unique<NoMessages>())
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::Messages::install(std::move(messages));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
