#pragma once

// What the benchmark programs share: they run headless, and a message box or window they do not
// expect, or a window name without a window, ends them, since a run that asked the user anything
// measured another road (and would wait for an answer no one gives). With --quick every benchmark
// runs one iteration on the same road: CI runs each program so, and a benchmark that hangs or aborts
// fails there.

#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// A benchmark with its iteration count (0: as many as the library decides).
struct Entry {
    const char* name;
    void (*function)(benchmark::State&);
    int iterations;
};

inline std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

inline bool add(const char* name, void (*function)(benchmark::State&), int iterations)
{
    entries().push_back({name, function, iterations});
    return true;
}

// Windows the benchmark expects and closes as the user would (Cancel); any other window ends the run.
inline QSet<QString>& cancelledWindows()
{
    static QSet<QString> names;
    return names;
}

inline void cancelWindow(const QString& name)
{
    cancelledWindows().insert(name);
}

// The program's main: the application object, the boxes and windows the benchmarks expect, then every
// benchmark, once each with --quick.
inline int main(int argc, char** argv, std::unique_ptr<ui::Messages> messages = std::make_unique<NoMessages>())
{
    bool quick = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::Messages::install(std::move(messages));
    ui::setUnregisteredWindowFatal(true);
    ui::setModalHook([](QDialog& dialog) {
        if (!cancelledWindows().contains(dialog.objectName())) {
            std::fprintf(stderr, "Unexpected window: %s\n", qPrintable(dialog.objectName()));
            std::abort();
        }
        dialog.reject();
        return true;
    });
    for (const Entry& entry : entries()) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(entry.name, entry.function);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (quick)
            b->Iterations(1);
        else if (entry.iterations > 0)
            b->Iterations(entry.iterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

// Registers a benchmark with its iteration count (0: the library decides), in milliseconds of real time.
#define ORV_BENCHMARK(function, iterations)                                                                            \
    [[maybe_unused]] static const bool function##Registered = bench::add(#function, function, iterations)
