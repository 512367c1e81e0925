// The cost of one paint from the engine's call of the view's render handler,
// through the handler and the view's listener guard in the shared library a
// host loads, to the host's listener, against the host's listener called
// directly, in one run. Also counts the heap allocations and mutex
// acquisitions of the paint path.
//
// The loops run on the scripted engine's UI thread, where the engine calls
// OnPaint, so the handler's thread check holds whether or not it is compiled
// in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CallCounters.h"
#include "Figures.h"
#include "MedianReporter.h"
#include "scripted/ScriptedEngine.h"
#include "web/Web.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kPixel = 0xFF336699;
constexpr char kPageUrl[] = "http://127.0.0.1/paint-bench";
constexpr double kGoalRatio = 2.0;

// A host that looks at what it was given: it counts the paint and reads one
// pixel.
class PeekingHost : public web::ViewListener {
 public:
  void OnPaint(const void* buffer, int width, int height) override {
    ++paints;
    std::memcpy(&lastPixel, buffer, sizeof lastPixel);
  }
  void OnFrameText(const char*) override {}
  void OnAddressChange(const char*) override {}
  void OnCursorChange(HCURSOR) override {}
  bool OnPopup(const char*) override { return false; }

  uint64_t paints = 0;
  uint32_t lastPixel = 0;
};

// A host that keeps every frame: it copies the pixels during the call, as a
// host must to keep them.
class CopyingHost : public PeekingHost {
 public:
  void OnPaint(const void* buffer, int width, int height) override {
    PeekingHost::OnPaint(buffer, width, height);
    frame.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(frame.data(), buffer, frame.size());
  }
  std::vector<uint8_t> frame;
};

// One view of the library on the scripted engine, and what the engine uses
// to paint it.
struct PaintedView {
  PeekingHost* host = nullptr;
  CefRefPtr<CefBrowser> browser;
  CefRefPtr<CefRenderHandler> render;
};

// The least a render handler can cost under the engine's interface: it
// passes the paint straight to the host, with no view and no guard.
class ForwardingHandler : public CefRenderHandler {
 public:
  explicit ForwardingHandler(web::ViewListener* host) : host_(host) {}
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    rect.Set(0, 0, kWidth, kHeight);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void* buffer,
               int width, int height) override {
    host_->OnPaint(buffer, width, height);
  }

 private:
  web::ViewListener* host_;
  IMPLEMENT_REFCOUNTING(ForwardingHandler);
};

bool OpenView(web::WebInterface& web, PeekingHost& host, PaintedView& out) {
  web::ViewDesc desc{};
  desc.width = kWidth;
  desc.height = kHeight;
  std::snprintf(desc.url, sizeof desc.url, "%s", kPageUrl);
  if (web.CreateView(&desc, &host) < 0 || !scripted::WaitUntilIdle()) return false;
  const std::vector<scripted::CreateBrowserCall> calls = scripted::CreateBrowserCalls();
  if (calls.empty() || !calls.back().accepted) return false;
  // The client the library gave the engine for this view: the engine reaches
  // the handler only through it.
  auto* client = const_cast<CefClient*>(calls.back().client);
  out.host = &host;
  out.browser = scripted::GetBrowser(calls.back().browserId);
  out.render = client->GetRenderHandler();
  return out.browser && out.render;
}

const std::vector<uint32_t>& Pixels() {
  static const std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, kPixel);
  return pixels;
}

void PaintOnce(const PaintedView& view) {
  static const CefRenderHandler::RectList dirty{CefRect(0, 0, kWidth, kHeight)};
  view.render->OnPaint(view.browser, PET_VIEW, dirty, Pixels().data(), kWidth, kHeight);
}

// Allocations and mutex locks of `paints` paints, counted outside the timed
// loops so that nothing of the benchmark's own bookkeeping is included. The
// first paint, which fills the benchmark's buffers and the copying host's
// frame, is not counted.
bench::CallCounts CountPaths(const PaintedView& view, int paints) {
  PaintOnce(view);
  const bench::CallCounts before = bench::CountsOnThisThread();
  for (int i = 0; i < paints; ++i) PaintOnce(view);
  return bench::CountsOnThisThread() - before;
}

void ThroughHandler(benchmark::State& state, const PaintedView& view) {
  const uint64_t paintsBefore = view.host->paints;
  for (auto _ : state) PaintOnce(view);
  // A path that dropped paints would measure nothing.
  if (view.host->paints - paintsBefore != static_cast<uint64_t>(state.iterations()) ||
      view.host->lastPixel != kPixel) {
    state.SkipWithError("the host did not receive every paint");
  }
}

void DirectCall(benchmark::State& state, PeekingHost* host) {
  for (auto _ : state) {
    web::ViewListener* listener = host;
    benchmark::DoNotOptimize(listener);  // a call through the table, as the library makes it
    listener->OnPaint(Pixels().data(), kWidth, kHeight);
  }
}

void Register(const std::string& name, std::function<void(benchmark::State&)> body) {
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kNanosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

constexpr int kCountedPaints = 10000;

struct HostCase {
  std::string kind;
  PaintedView library;     // through the library's handler and view
  PaintedView forwarding;  // through the forwarding handler
  bench::CallCounts counts;
};

void RegisterCase(HostCase& host) {
  Register("paint_through_library/" + host.kind,
           [&host](benchmark::State& state) { ThroughHandler(state, host.library); });
  Register("paint_forwarding_handler/" + host.kind,
           [&host](benchmark::State& state) { ThroughHandler(state, host.forwarding); });
  Register("paint_direct_call/" + host.kind,
           [&host](benchmark::State& state) { DirectCall(state, host.library.host); });
}

bool AddFigures(bench::Figures& figures, const bench::MedianReporter& reporter,
                const HostCase& host) {
  const auto* library = reporter.Find("paint_through_library/" + host.kind);
  const auto* forwarding = reporter.Find("paint_forwarding_handler/" + host.kind);
  const auto* direct = reporter.Find("paint_direct_call/" + host.kind);
  for (const auto* result : {library, forwarding, direct}) {
    if (!result || result->failed || result->medianNs <= 0) return false;
  }
  const std::string prefix = "paint " + host.kind + " 800x600: ";
  figures.Add({prefix + "through library", library->medianNs, "ns"});
  figures.Add({prefix + "forwarding handler", forwarding->medianNs, "ns"});
  figures.Add({prefix + "direct call", direct->medianNs, "ns"});
  figures.Add({prefix + "ratio library/direct", library->medianNs / direct->medianNs, "x",
               bench::Goal::AtMost, kGoalRatio});
  figures.Add({prefix + "ratio library/forwarding", library->medianNs / forwarding->medianNs, "x"});
  figures.Add({prefix + "allocations per paint", double(host.counts.allocations) / kCountedPaints,
               "count", bench::Goal::AtMost, 0});
  figures.Add({prefix + "mutex locks per paint", double(host.counts.mutexLocks) / kCountedPaints,
               "count", bench::Goal::AtMost, 0});
  return true;
}

std::string ThreadCheckNote() {
#ifdef NDEBUG
  const char* checks = "compiled out (NDEBUG)";
#else
  const char* checks = "active";
#endif
  return std::string("loops run on the scripted engine's UI thread (scripted::RunOn); "
                     "thread checks ") + checks;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Figures figures("paint_path", argc, argv);
  benchmark::Initialize(&argc, argv);

  scripted::PageScript page;
  page.paints = 0;  // only the benchmark paints
  scripted::SetPage(kPageUrl, page);

  web::WebInterface* web = nullptr;
  if (!CreateWebInterface(&web, WEB_SCRIPTED_ENGINE_DIR) || !web->Startup(WEB_SCRIPTED_ENGINE_DIR)) {
    std::fprintf(stderr, "the scripted engine did not start\n");
    return 1;
  }
  PeekingHost peeking;
  CopyingHost copying;
  HostCase cases[] = {{"peeking_host"}, {"copying_host"}};
  PeekingHost* hosts[] = {&peeking, &copying};
  for (int i = 0; i < 2; ++i) {
    if (!OpenView(*web, *hosts[i], cases[i].library)) {
      std::fprintf(stderr, "the view did not get its browser\n");
      return 1;
    }
    cases[i].forwarding = {hosts[i], cases[i].library.browser, new ForwardingHandler(hosts[i])};
    RegisterCase(cases[i]);
  }

  bench::MedianReporter reporter;
  const bool ran = scripted::RunOn(
      TID_UI,
      [&] {
        for (HostCase& host : cases) host.counts = CountPaths(host.library, kCountedPaints);
        benchmark::RunSpecifiedBenchmarks(&reporter);
      },
      60min);
  web->Shutdown();
  delete web;
  if (!ran) return 1;

  bool complete = true;
  for (const HostCase& host : cases) complete = AddFigures(figures, reporter, host) && complete;
  figures.Note(ThreadCheckNote());
  figures.Note("peeking_host counts the paint and reads one pixel; copying_host copies the frame");
  figures.Note("forwarding handler: a render handler that calls the host at once, the floor "
               "under the engine's interface (its by-value browser reference included)");
  return figures.Finish() && complete ? 0 : 1;
}
