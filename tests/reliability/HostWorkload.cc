#include "HostWorkload.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "support/WaitFor.h"

namespace reliability {

namespace {

// Repaints itself on every animation frame.
constexpr char kAnimatedPage[] =
    "<html><body style='margin:0;height:100vh'><script>"
    "let n = 0;"
    "function step() { n = (n + 3) % 256;"
    " document.body.style.background = 'rgb(' + n + ',80,160)';"
    " requestAnimationFrame(step); }"
    "requestAnimationFrame(step);"
    "</script></body></html>";

// Changes colour and text at every click and key.
constexpr char kInputPage[] =
    "<html><body style='margin:0;height:100vh;background:#fff'>"
    "<input id=field style='width:200px'><p id=out>0</p><script>"
    "let clicks = 0;"
    "document.body.addEventListener('mousedown', () => {"
    " clicks++; document.body.style.background = clicks % 2 ? '#0a0' : '#a00';"
    " document.getElementById('out').textContent = clicks; });"
    "document.body.addEventListener('keydown', () => document.getElementById('field').focus());"
    "</script></body></html>";

constexpr char kCookiePage[] = "<html><body>cookie set</body></html>";

const char* const kPaths[] = {"/animated", "/input", "/cookie", "/missing"};

}  // namespace

void AddWorkloadPages(e2e::LoopbackHttpServer& server) {
  server.Page("/animated", kAnimatedPage);
  server.Page("/input", kInputPage);
  server.Route("/cookie", [](const e2e::HttpRequest&) {
    e2e::HttpResponse response;
    response.body = kCookiePage;
    response.extraHeaders.push_back("Set-Cookie: visit=1; Path=/");
    response.extraHeaders.push_back("Set-Cookie: secret=2; Path=/; HttpOnly");
    return response;
  });
}

// Counts what its view tells it, and where.
class HostWorkload::Listener : public web::ViewListener {
 public:
  explicit Listener(std::shared_ptr<WorkloadCounts> counts)
      : counts_(std::move(counts)), hostThread_(std::this_thread::get_id()) {}

  void OnPaint(const void* buffer, int width, int height) override {
    Note();
    // A host keeps a copy; reading the whole frame catches a buffer that
    // is shorter than its size says.
    const auto* pixels = static_cast<const uint8_t*>(buffer);
    uint32_t sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(width) * height * 4; i += 4093) sum += pixels[i];
    if (width > 0 && height > 0) sum += pixels[static_cast<size_t>(width) * height * 4 - 1];
    lastSum_ = sum;
    counts_->paints++;
    paints_++;
    painted_.Update([&] { paintedOnce_ = true; });
  }
  bool Painted() {
    return painted_.Read([&] { return paintedOnce_; });
  }
  int Paints() const { return paints_.load(); }
  bool WaitUntilPainted(std::chrono::milliseconds bound) {
    return painted_.WaitUntil([&] { return paintedOnce_; }, bound);
  }
  void OnFrameText(const char*) override { Note(); }
  void OnAddressChange(const char*) override { Note(); }
  void OnCursorChange(HCURSOR) override { Note(); }
  bool OnPopup(const char*) override {
    Note();
    return true;
  }

 private:
  void Note() {
    if (std::this_thread::get_id() == hostThread_) counts_->callsOnHostThread++;
  }
  std::shared_ptr<WorkloadCounts> counts_;
  const std::thread::id hostThread_;
  uint32_t lastSum_ = 0;
  std::atomic<int> paints_{0};
  e2e::Monitor painted_;
  bool paintedOnce_ = false;  // guarded by painted_
};

HostWorkload::HostWorkload(web::WebInterface& web, const e2e::LoopbackHttpServer& server,
                           uint32_t generatorSeed)
    : web_(web), server_(server), random_(generatorSeed), counts_(std::make_shared<WorkloadCounts>()) {}

bool HostWorkload::RoundTrip(std::chrono::milliseconds bound) {
  struct Answer {
    e2e::Monitor monitor;
    bool given = false;
  };
  // The engine reports every query's cookies to the callback of the latest
  // query, so an earlier query's late answer would pass for this one's. This
  // one is known by the value it finds: set just before, through the same
  // engine threads, so that no earlier query can see it.
  const int round = ++roundTrips_;
  web_.SetCookie(server_.Url("/").c_str(), "roundtrip", std::to_string(round).c_str(), "/");
  auto answer = std::make_shared<Answer>();
  const std::string other = "soak" + std::to_string(std::uniform_int_distribution<int>(0, 7)(random_));
  const char* names[] = {"roundtrip", other.c_str(), "visit", "secret"};
  const int count = std::uniform_int_distribution<int>(0, 4)(random_);  // 0: every cookie
  std::shared_ptr<WorkloadCounts> counts = counts_;
  web_.GetCookies(server_.Url("/").c_str(), names, count,
                  [answer, counts, round](const char* name, const char* value) {
                    counts->cookiesReported++;
                    if (std::string_view(name) != "roundtrip" || std::atoi(value) < round) return;
                    answer->monitor.Update([&] { answer->given = true; });
                  },
                  std::bernoulli_distribution(0.5)(random_));
  return answer->monitor.WaitUntil([&] { return answer->given; }, bound);
}

HostWorkload::~HostWorkload() {
  if (!open_.empty()) CloseAll();
}

void HostWorkload::ForgetViews() { open_.clear(); }

std::string HostWorkload::Step() {
  if (open_.empty()) return Open();
  switch (std::uniform_int_distribution<int>(0, 9)(random_)) {
    case 0: case 1: return open_.size() < kMaxOpenViews ? Open() : Close();
    case 2: return Navigate();
    case 3: case 4: case 5: return Input();
    case 6: case 7: return Cookies();
    case 8: return Close();
    default:
      web_.PurgeClosedViews();
      return "purge";
  }
}

bool HostWorkload::AllPainted(std::chrono::milliseconds bound) {
  for (OpenView& view : open_) {
    if (!view.listener->WaitUntilPainted(bound)) return false;
  }
  return true;
}

void HostWorkload::CloseAll() {
  for (OpenView& view : open_) web_.CloseView(view.id);
  open_.clear();  // the listeners go: CloseView has returned
  web_.PurgeClosedViews();
}

std::string HostWorkload::PageUrl() {
  const size_t which = std::uniform_int_distribution<size_t>(0, std::size(kPaths) - 1)(random_);
  return server_.Url(kPaths[which]);
}

HostWorkload::OpenView* HostWorkload::PickView() {
  if (open_.empty()) return nullptr;
  return &open_[std::uniform_int_distribution<size_t>(0, open_.size() - 1)(random_)];
}

std::string HostWorkload::Open() {
  web::ViewDesc desc{};
  desc.width = kWidth;
  desc.height = kHeight;
  desc.transparent = std::bernoulli_distribution(0.3)(random_);
  const std::string url = PageUrl();
  std::snprintf(desc.url, sizeof desc.url, "%s", url.c_str());
  auto listener = std::make_unique<Listener>(counts_);
  const int id = web_.CreateView(&desc, listener.get());
  if (id < 0) return "open refused";
  allIds_.push_back(id);
  ++viewsOpened_;
  open_.push_back({id, std::move(listener)});
  return "open " + url;
}

std::string HostWorkload::Navigate() {
  OpenView* view = PickView();
  // As a user would, navigate a view again only once it has shown
  // something since the last time: otherwise a view picked often enough
  // piles up navigations faster than any browser finishes them, and never
  // paints.
  const int paints = view->listener->Paints();
  if (paints == view->paintsAtNavigate) return "navigate skipped: nothing shown since the last one";
  view->paintsAtNavigate = paints;
  const std::string url = PageUrl();
  web_.Navigate(view->id, url.c_str());
  return "navigate " + url;
}

std::string HostWorkload::Input() {
  OpenView* view = PickView();
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  const int px = x(random_), py = y(random_);
  for (uint8_t down : {1, 0}) {
    web::MouseInput click{web::Button, px, py, 0, down};
    web_.SendMouseEvent(view->id, &click);
  }
  web::MouseInput move{web::Move, x(random_), y(random_), 0, 0};
  web_.SendMouseEvent(view->id, &move);
  web::MouseInput wheel{web::Wheel, 0, -120, 0, 0};
  web_.SendMouseEvent(view->id, &wheel);
  web::KeyInput keys[] = {{0x100, 'A', 0x1E0001}, {0x102, 'a', 0x1E0001},
                          {0x101, 'A', static_cast<int32_t>(0xC01E0001u)}};
  for (const web::KeyInput& key : keys) web_.SendKeyEvent(view->id, &key);
  return "input";
}

std::string HostWorkload::Cookies() {
  const std::string url = server_.Url("/");
  const std::string name = "soak" + std::to_string(std::uniform_int_distribution<int>(0, 7)(random_));
  web_.SetCookie(url.c_str(), name.c_str(), "value", "/");
  return "set cookie " + name;
}

std::string HostWorkload::Close() {
  // Only views whose browser has shown a page, as a host closes what it
  // has seen: a view closed before its browser exists is a case of its own
  // (its browser is closed as it arrives), tested apart.
  std::vector<size_t> painted;
  for (size_t i = 0; i < open_.size(); ++i) {
    if (open_[i].listener->Painted()) painted.push_back(i);
  }
  if (painted.empty()) {
    web_.PurgeClosedViews();
    return "purge";
  }
  const size_t which = painted[std::uniform_int_distribution<size_t>(0, painted.size() - 1)(random_)];
  const int id = open_[which].id;
  web_.CloseView(id);
  // The interface promises that no listener call runs any more: free it.
  open_.erase(open_.begin() + which);
  return "close " + std::to_string(id);
}

}  // namespace reliability
