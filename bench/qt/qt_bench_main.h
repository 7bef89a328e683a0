#pragma once
// main() of the in-process Qt benchmarks: the QApplication (offscreen unless
// another platform is asked for, screen 800 x 600), then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "driver/offscreen_screen.h"
#include "platform/qt/web_engine_setup.h"

#define VELORA_QT_BENCHMARK_MAIN()                                       \
  int main(int argc, char** argv) {                                      \
    velora::platform::qt::driver::UseOffscreenScreen(800, 600);          \
    velora::platform::qt::PrepareWebEngine();                            \
    QApplication app(argc, argv);                                        \
    benchmark::Initialize(&argc, argv);                                  \
    benchmark::RunSpecifiedBenchmarks();                                 \
    benchmark::Shutdown();                                               \
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); \
    return 0;                                                            \
  }
