// The progress panel inside a run: 10,000 updates through the panel, each followed by the event
// pass a run makes once per sheet, against 10,000 bare event passes. The panel repaints only when
// the shown percentage changes, so its share of a run stays small.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <clocale>
#include <memory>

#include "app/app_state.h"
#include "app/forms/ana.h"
#include "app/forms/prompts.h"

namespace {

constexpr int kUpdates = 10000;

struct Window {
  app::AppState state;
  forms::QtPrompts prompts;
  Ana ana{state, prompts, [] {}};
  Window() {
    ana.show();
    ana.ShowProgressPanel();
    QCoreApplication::processEvents();
  }
};

// Made by main after the application object and destroyed before it: a window must never
// outlive the application.
Window* sharedWindow = nullptr;

Window& SharedWindow() { return *sharedWindow; }

void BM_UpdatesThroughThePanel(benchmark::State& s) {
  Window& w = SharedWindow();
  for (auto _ : s) {
    w.ana.ShowProgressPanel();
    w.ana.progressTotal = kUpdates;
    for (int i = 1; i <= kUpdates; ++i) {
      w.ana.progressDone = i;
      w.ana.ShowProgressPercent();
      QCoreApplication::processEvents();
    }
  }
  s.SetItemsProcessed(s.iterations() * kUpdates);
}
BENCHMARK(BM_UpdatesThroughThePanel)->Unit(benchmark::kMillisecond);

void BM_BareEventPasses(benchmark::State& s) {
  SharedWindow();
  for (auto _ : s) {
    for (int i = 1; i <= kUpdates; ++i) QCoreApplication::processEvents();
  }
  s.SetItemsProcessed(s.iterations() * kUpdates);
}
BENCHMARK(BM_BareEventPasses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  {
    Window window;
    sharedWindow = &window;
    benchmark::RunSpecifiedBenchmarks();
    sharedWindow = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
