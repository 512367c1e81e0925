// A host that uses the library the way a busy application does: it opens
// views on loopback pages, navigates them, feeds them mouse and keyboard
// input, reads and sets cookies, closes and purges views, in an order drawn
// from a generator started at a fixed value. Each listener is freed as soon as its view's
// CloseView returns, as the interface allows.
#ifndef WEB_TESTS_RELIABILITY_HOSTWORKLOAD_H_
#define WEB_TESTS_RELIABILITY_HOSTWORKLOAD_H_

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "web/WebInterface.h"

namespace reliability {

// The pages the workload visits; add them to the server before it starts.
void AddWorkloadPages(e2e::LoopbackHttpServer& server);

// What the listeners and cookie callbacks saw, from the engine's threads.
struct WorkloadCounts {
  std::atomic<int> paints{0};
  std::atomic<int> cookiesReported{0};
  std::atomic<int> callsOnHostThread{0};
};

class HostWorkload {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int kMaxOpenViews = 3;

  HostWorkload(web::WebInterface& web, const e2e::LoopbackHttpServer& server, uint32_t generatorSeed);
  // Closes the views still open before their listeners go; after
  // ForgetViews it touches the interface no more.
  ~HostWorkload();

  // One operation, chosen at random; returns what it did, for messages.
  std::string Step();
  // A query of the cookies (some names, or all) through the browser and
  // back, which also paces the workload to the browser's speed. False when
  // no answer came in `bound`.
  bool RoundTrip(std::chrono::milliseconds bound);
  // Waits, bounded, until every open view has painted once.
  bool AllPainted(std::chrono::milliseconds bound);
  // Closes every open view and purges the closed ones.
  void CloseAll();
  // After Shutdown, which closed the views: forgets them and their listeners.
  void ForgetViews();

  int viewsOpened() const { return viewsOpened_; }
  // Every id CreateView returned.
  const std::vector<int>& allIds() const { return allIds_; }
  const WorkloadCounts& counts() const { return *counts_; }

 private:
  class Listener;
  struct OpenView {
    int id;
    std::unique_ptr<Listener> listener;
    int paintsAtNavigate = 0;  // the listener's paints when last navigated
  };

  std::string Open();
  std::string Navigate();
  std::string Input();
  std::string Cookies();
  std::string Close();
  OpenView* PickView();
  std::string PageUrl();

  web::WebInterface& web_;
  const e2e::LoopbackHttpServer& server_;
  std::mt19937 random_;
  std::shared_ptr<WorkloadCounts> counts_;
  std::vector<OpenView> open_;
  int roundTrips_ = 0;
  std::vector<int> allIds_;
  int viewsOpened_ = 0;
};

}  // namespace reliability

#endif  // WEB_TESTS_RELIABILITY_HOSTWORKLOAD_H_
