// The library on the Chromium engine, end to end, side by side with the
// ceiling client of the same browser: paint rate and time to the first
// paint on an animating page, the host's CPU per delivered frame, the frame
// decode against another decoder, input latency, and scale with many views.
#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <mutex>
#include <string>
#include <vector>

#include "CeilingClient.h"
#include "Figures.h"
#include "LibpngRows.h"
#include "PngFrame.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessScan.h"
#include "support/WebLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kWindow = 5s;
constexpr auto kWait = 30s;
constexpr int kClicks = 300;
// A single start varies by tens of milliseconds with what else the browser
// is doing: the first paint and a page's load are the medians of several.
constexpr int kFirstPaintRuns = 9;
constexpr int kLoadRuns = 9;
constexpr int kSubresources = 100;
constexpr auto kFirstFrameWindow = 300ms;

// Every animation frame changes the whole page.
constexpr char kAnimatedPage[] =
    "<html><body style='margin:0;height:100vh;overflow:hidden'>"
    "<div id=box style='position:absolute;width:120px;height:120px;background:#fc0'></div><script>"
    "let n = 0; const box = document.getElementById('box');"
    "function step() { n++; document.body.style.background = 'rgb(' + (n % 256) + ',60,140)';"
    " box.style.left = (n * 7 % 600) + 'px'; box.style.top = (n * 3 % 400) + 'px';"
    " requestAnimationFrame(step); }"
    "requestAnimationFrame(step);</script></body></html>";

// Turns green on one click and red on the next.
constexpr char kClickPage[] =
    "<html><body style='margin:0;height:100vh;background:rgb(200,0,0)'><script>"
    "let on = false; document.addEventListener('mousedown', () => { on = !on;"
    " document.body.style.background = on ? 'rgb(0,200,0)' : 'rgb(200,0,0)'; });"
    "</script></body></html>";

// A document and kSubresources images, each a request of its own.
std::string ManyRequestsPage() {
  std::string page = "<html><body>";
  for (int i = 0; i < kSubresources; ++i) page += "<img src='/dot?" + std::to_string(i) + "'>";
  return page + "many requests</body></html>";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }


double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Resident memory of a process in MiB, from /proc.
double ResidentMiB(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// CPU time a process has used so far, in seconds, from /proc.
double CpuSecondsOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(file, text)) return 0;
  // The fields after the command's name, which may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);
  }
  return ticks / sysconf(_SC_CLK_TCK);
}

double BrowserCpuSeconds() {
  double total = 0;
  for (const e2e::ProcessInfo& process : e2e::Descendants()) total += CpuSecondsOf(process.pid);
  return total;
}

double BrowserResidentMiB() {
  double total = 0;
  for (const e2e::ProcessInfo& process : e2e::Descendants()) total += ResidentMiB(std::to_string(process.pid));
  return total;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

// The median of `runs` timed runs: the machine's other work lengthens a few
// of them, and a mean would carry that.
template <typename Run>
double MedianMsPerRun(int runs, Run run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    times.push_back(Ms(Clock::now() - start));
  }
  return Percentile(times, 0.5);
}

// A host's listener that counts its paints and can be waited on.
class CountingHost : public web::ViewListener {
 public:
  void OnPaint(const void* buffer, int width, int height) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paints_++ == 0) first_ = Clock::now();
    const auto* pixels = static_cast<const uint8_t*>(buffer);
    const size_t centre = (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    centreGreen_ = pixels[centre + 1];
    changed_.notify_all();
  }
  void OnFrameText(const char*) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!texts_++) textAt_ = Clock::now();
    changed_.notify_all();
  }
  void OnAddressChange(const char*) override {}
  void OnCursorChange(HCURSOR) override {}
  bool OnPopup(const char*) override { return true; }

  int Paints() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paints_;
  }
  bool WaitForPaints(int count, std::chrono::milliseconds bound = kWait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return paints_ >= count; });
  }
  // Until a paint shows the centre green (or not).
  bool WaitForGreen(bool green, std::chrono::milliseconds bound = kWait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return (centreGreen_ > 100) == green; });
  }
  Clock::time_point First() {
    std::lock_guard<std::mutex> lock(mutex_);
    return first_;
  }
  // Until the first frame text, which comes once a frame's load has ended:
  // when that was.
  bool WaitForText(Clock::time_point& at) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, kWait, [&] { return texts_ > 0; })) return false;
    at = textAt_;
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int paints_ = 0;
  int centreGreen_ = 0;
  Clock::time_point first_{};
  int texts_ = 0;
  Clock::time_point textAt_{};
};

class Bench {
 public:
  explicit Bench(bench::Figures& figures) : figures_(figures) {}

  bool Start() {
    server_.Page("/animated", kAnimatedPage);
    server_.Page("/click", kClickPage);
    if (!server_.Start()) return Fail("the loopback server did not start");
    if (!library_.Load(WEB_LIBRARY_PATH, WEB_CHROMIUM_ENGINE_DIR)) return Fail(library_.error().c_str());
    if (!library_.create()(&web_, WEB_CHROMIUM_ENGINE_DIR)) return Fail("CreateWebInterface");
    return web_->Startup(WEB_CHROMIUM_ENGINE_DIR) || Fail("Startup");
  }

  ~Bench() {
    if (web_) {
      web_->Shutdown();
      delete web_;
    }
    server_.Stop();
  }

  int Open(const char* path, int width, int height, CountingHost& host) {
    return OpenUrl(server_.Url(path), width, height, host);
  }
  int OpenUrl(const std::string& url, int width, int height, CountingHost& host) {
    web::ViewDesc desc{};
    desc.width = width;
    desc.height = height;
    std::snprintf(desc.url, sizeof desc.url, "%s", url.c_str());
    return web_->CreateView(&desc, &host);
  }

  // Paint rate, first paint and CPU through the library, then the same of
  // the ceiling client, at one size.
  bool SideBySide(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    CountingHost host;
    const Clock::time_point created = Clock::now();
    const int id = Open("/animated", width, height, host);
    if (id < 0 || !host.WaitForPaints(1)) return Fail("the view did not paint");
    std::vector<double> libraryFirst{Ms(host.First() - created)};
    const int before = host.Paints();
    const double cpuBefore = CpuSeconds();
    const Clock::time_point start = Clock::now();
    // Waits out the window on the host's paints, which never reach this count.
    host.WaitForPaints(1 << 30, std::chrono::duration_cast<std::chrono::milliseconds>(kWindow));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuBefore;
    const int frames = host.Paints() - before;
    web_->CloseView(id);
    const double fps = frames / seconds;

    bench::ScreencastRun ceiling;
    if (!ceiling_.Screencast(server_.Url("/animated"), width, height, kWindow, ceiling)) {
      return Fail("the ceiling client got no frames");
    }
    std::vector<double> ceilingFirst{ceiling.firstFrameMs};
    if (!MoreFirstPaints(width, height, libraryFirst, ceilingFirst)) return false;
    const double firstPaintMs = Percentile(libraryFirst, 0.5);
    const double firstFrameMs = Percentile(ceilingFirst, 0.5);
    figures_.Add({"library paints per second " + size, fps, "1/s"});
    figures_.Add({"ceiling frames per second " + size, ceiling.framesPerSecond, "1/s"});
    figures_.Add({"paint rate ratio library/ceiling " + size, fps / ceiling.framesPerSecond, "x",
                  bench::Goal::AtLeast, 0.95});
    figures_.Add({"library first paint " + size, firstPaintMs, "ms"});
    figures_.Add({"ceiling first frame " + size, firstFrameMs, "ms"});
    figures_.Add({"first paint ratio library/ceiling " + size, firstPaintMs / firstFrameMs, "x",
                  bench::Goal::AtMost, 1.1});
    figures_.Add({"host CPU per delivered frame " + size, frames ? cpu / frames * 1000 : 0, "ms"});
    figures_.Add({"host CPU during the window " + size, cpu / seconds, "cores"});
    if (width == 1280) {
      figures_.Add({"host CPU for 60 delivered frames/s " + size, frames ? cpu / frames * 60 : 0, "cores",
                    bench::Goal::AtMost, 0.25});
      Decoders(ceiling);
    }
    return true;
  }

  // Opens views one after another until each side has started
  // kFirstPaintRuns times, alternating so that both meet the same browser.
  bool MoreFirstPaints(int width, int height, std::vector<double>& library, std::vector<double>& ceiling) {
    while (static_cast<int>(library.size()) < kFirstPaintRuns) {
      CountingHost host;
      const Clock::time_point created = Clock::now();
      const int id = Open("/animated", width, height, host);
      if (id < 0 || !host.WaitForPaints(1)) return Fail("the view did not paint");
      library.push_back(Ms(host.First() - created));
      web_->CloseView(id);
      bench::ScreencastRun run;
      if (!ceiling_.Screencast(server_.Url("/animated"), width, height, kFirstFrameWindow, run)) {
        return Fail("the ceiling client got no frames");
      }
      ceiling.push_back(run.firstFrameMs);
    }
    web_->PurgeClosedViews();
    return true;
  }

  // From the start of a view (CreateView; the ceiling's target made on the
  // page) to its page's load end, on a page of many requests: what the
  // engine adds to a load's requests. Served apart, so that the server's
  // threads for these requests are gone before the host's memory is taken.
  bool PageLoads() {
    e2e::LoopbackHttpServer server;
    server.Page("/many", ManyRequestsPage());
    server.Page("/dot", "");
    if (!server.Start()) return Fail("the loopback server did not start");
    std::vector<double> library, ceiling;
    for (int i = 0; i < kLoadRuns; ++i) {
      CountingHost host;
      const Clock::time_point created = Clock::now();
      const int id = OpenUrl(server.Url("/many"), 800, 600, host);
      Clock::time_point loaded;
      if (id < 0 || !host.WaitForText(loaded)) return Fail("the page of many requests did not load");
      library.push_back(Ms(loaded - created));
      web_->CloseView(id);
      double ceilingMs = 0;
      if (!ceiling_.Load(server.Url("/many"), ceilingMs)) return Fail("the ceiling did not load the page");
      ceiling.push_back(ceilingMs);
    }
    web_->PurgeClosedViews();
    const std::string page = "page of " + std::to_string(kSubresources + 1) + " requests";
    const double libraryMs = Percentile(library, 0.5);
    const double ceilingMs = Percentile(ceiling, 0.5);
    figures_.Add({"library load of a " + page, libraryMs, "ms"});
    figures_.Add({"ceiling load of a " + page, ceilingMs, "ms"});
    figures_.Add({"load ratio library/ceiling, " + page, libraryMs / ceilingMs, "x"});
    return true;
  }

  // The engine's decoder (libspng) against libpng's, both exact, on the
  // last PNG frame; then JPEG frames of the same page with libjpeg-turbo,
  // lossy and so no candidate, for scale.
  void Decoders(const bench::ScreencastRun& frames) {
    constexpr int kRuns = 40;
    chromium::Bitmap bitmap;
    const double pngMs = MedianMsPerRun(kRuns, [&] { chromium::DecodePng(frames.lastPng, bitmap); });
    figures_.Add({"decode PNG to BGRA 1280x720 (libspng, used)", pngMs, "ms", bench::Goal::AtMost, 3});
    std::vector<uint8_t> pixels;
    const bool same = bench::DecodeWithLibpngRows(frames.lastPng, pixels) && pixels == bitmap.pixels;
    if (!same) figures_.Note("libpng's pixels differ from the engine's decoder's");
    const double libpngMs = MedianMsPerRun(kRuns, [&] { bench::DecodeWithLibpngRows(frames.lastPng, pixels); });
    figures_.Add({"decode PNG to BGRA 1280x720 (libpng rows, compared)", libpngMs, "ms"});
    figures_.Add({"PNG frame size 1280x720", frames.lastPng.size() / 1024.0, "KiB"});

    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    auto* jpeg = reinterpret_cast<unsigned char*>(const_cast<char*>(frames.jpeg.data()));
    if (!decoder || tjDecompressHeader3(decoder, jpeg, frames.jpeg.size(), &width, &height, &subsampling,
                                        &colourspace) != 0) {
      figures_.Note("no JPEG frame to compare with");
      if (decoder) tjDestroy(decoder);
      return;
    }
    std::vector<unsigned char> jpegPixels(static_cast<size_t>(width) * height * 4);
    const double jpegMs = MedianMsPerRun(kRuns, [&] {
      tjDecompress2(decoder, jpeg, frames.jpeg.size(), jpegPixels.data(), width, 0, height, TJPF_BGRA, 0);
    });
    tjDestroy(decoder);
    figures_.Add({"decode JPEG q90 to BGRA 1280x720 (libjpeg-turbo, compared)", jpegMs, "ms"});
    figures_.Add({"JPEG frame size 1280x720", frames.jpeg.size() / 1024.0, "KiB"});
  }

  // From the click's SendMouseEvent to the first paint that shows it.
  bool InputLatency() {
    CountingHost host;
    const int id = Open("/click", 800, 600, host);
    if (id < 0 || !host.WaitForPaints(1) || !host.WaitForGreen(false)) return Fail("the click page did not paint");
    std::vector<double> latencies;
    bool green = false;
    for (int i = 0; i < kClicks; ++i) {
      green = !green;
      const Clock::time_point sent = Clock::now();
      for (uint8_t down : {1, 0}) {
        web::MouseInput click{web::Button, 400, 300, 0, down};
        web_->SendMouseEvent(id, &click);
      }
      if (!host.WaitForGreen(green)) return Fail("a click was never shown");
      latencies.push_back(Ms(Clock::now() - sent));
    }
    web_->CloseView(id);
    figures_.Add({"click to first paint showing it, median", Percentile(latencies, 0.5), "ms"});
    figures_.Add({"click to first paint showing it, p95", Percentile(latencies, 0.95), "ms"});
    return true;
  }

  // Memory and paint rate with `count` animating views at once.
  bool Scale(int count, std::vector<std::unique_ptr<CountingHost>>& hosts, std::vector<int>& ids) {
    while (static_cast<int>(ids.size()) < count) {
      hosts.push_back(std::make_unique<CountingHost>());
      ids.push_back(Open("/animated", 800, 600, *hosts.back()));
      if (ids.back() < 0) return Fail("a view was refused");
    }
    for (auto& host : hosts) {
      if (!host->WaitForPaints(1)) return Fail("a view did not paint");
    }
    auto total = [&] {
      int paints = 0;
      for (auto& host : hosts) paints += host->Paints();
      return paints;
    };
    const int before = total();
    const double browserCpuBefore = BrowserCpuSeconds();
    const Clock::time_point start = Clock::now();
    hosts[0]->WaitForPaints(1 << 30, std::chrono::duration_cast<std::chrono::milliseconds>(kWindow));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double browserCpu = BrowserCpuSeconds() - browserCpuBefore;
    const std::string views = std::to_string(count) + (count == 1 ? " view" : " views");
    figures_.Add({"paints per second, all of " + views + " 800x600", (total() - before) / seconds, "1/s"});
    figures_.Add({"browser processes' CPU with " + views, browserCpu / seconds, "cores"});
    figures_.Add({"host resident memory with " + views, ResidentMiB("self"), "MiB"});
    figures_.Add({"browser processes' resident memory with " + views, BrowserResidentMiB(), "MiB"});
    return true;
  }

  bool ScaleAndShutdown() {
    std::vector<std::unique_ptr<CountingHost>> hosts;
    std::vector<int> ids;
    for (int count : {1, 4, 16}) {
      if (!Scale(count, hosts, ids)) return false;
    }
    const Clock::time_point start = Clock::now();
    web_->Shutdown();
    figures_.Add({"Shutdown with 16 views open", Ms(Clock::now() - start), "ms"});
    delete web_;
    web_ = nullptr;
    return true;
  }

  bool StartCeiling() { return ceiling_.Start(WEB_CHROMIUM_ENGINE_DIR "/WebSubproc") || Fail("the ceiling's browser"); }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "end-to-end benchmark: %s\n", what);
    return false;
  }

  bench::Figures& figures_;
  e2e::LoopbackHttpServer server_;
  e2e::WebLibrary library_;
  web::WebInterface* web_ = nullptr;
  bench::CeilingClient ceiling_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::Figures figures("end_to_end", argc, argv);
  bool ok = false;
  {
    Bench run(figures);
    ok = run.Start() && run.StartCeiling() && run.SideBySide(800, 600) && run.SideBySide(1280, 720) &&
         run.PageLoads() && run.InputLatency() && run.ScaleAndShutdown();
  }
  figures.Note("library: the host process runs the library and the engine, which decodes PNG frames; "
               "ceiling: one thread that acknowledges and decodes the same browser's frames");
  figures.Note("first paint and load: from CreateView (the ceiling: from making its target on the page, its "
               "browser already started and answering) to the first paint (frame) and to the load end (the "
               "library: its first frame text; the ceiling: the page's load event)");
  figures.Note("windows of " + std::to_string(kWindow.count()) + " s; first paints and loads: the median of " +
               std::to_string(kFirstPaintRuns) + " starts each, the two sides alternating; " +
               std::to_string(kClicks) + " clicks");
  return figures.Finish() && ok ? 0 : 1;
}
