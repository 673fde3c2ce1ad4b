#pragma once
// The main() of a benchmark that needs a QApplication: offscreen unless
// QT_QPA_PLATFORM names another platform (so that it runs without a display
// and can still be watched on one), with the offscreen platform's notes on
// what it cannot do kept out of the figures.

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace varnex::bench {

inline void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& sText) {
    if (sText.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(sText));
}

inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&QuietOffscreen);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace varnex::bench
