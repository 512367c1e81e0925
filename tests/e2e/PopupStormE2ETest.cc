// Many views opening popups at once, through window.open and through links
// to a new window, some declined and some taken: a popup's own target never
// reaches the server, whatever the browser is doing meanwhile, and the
// popup is closed.
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/WebE2ETest.h"

namespace e2e {
namespace {

constexpr int kViews = 20;
constexpr int kRounds = 8;

// The part of a request's target after "v=", the view's own tag.
std::string TagOf(const HttpRequest& request) {
  size_t at = request.target.find("v=");
  return at == std::string::npos ? std::string() : request.target.substr(at + 2);
}

HttpResponse Html(const std::string& body) {
  HttpResponse response;
  response.body = "<html><body style='margin:0'>" + body + "</body></html>";
  return response;
}

struct PopupKind {
  const char* name;
  const char* path;  // the view's page
  bool clicked;      // the popup comes from a click on the page's link
  bool taken;        // what the host answers
  bool toldGone;     // the opener stays to tell that its popup closed
};

const PopupKind kKinds[] = {
    {"window.open declined", "/opens", false, false, false},
    {"window.open taken", "/opens", false, true, true},
    {"link declined", "/links", true, false, false},
    {"link taken", "/links", true, true, false},
};

class PopupStormE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Route("/opens", [](const HttpRequest& request) {
      std::string tag = TagOf(request);
      // Tells when its popup is gone, while it is still there to tell.
      return Html("opener " + tag + "<script>addEventListener('load', () => {"
                  " const popup = window.open('/target?v=" + tag + "');"
                  " const poll = setInterval(() => {"
                  "  if (popup.closed) { clearInterval(poll); fetch('/gone?v=" + tag + "'); } }, 20); })</script>");
    });
    server_.Route("/links", [](const HttpRequest& request) {
      std::string tag = TagOf(request);
      return Html("links " + tag + "<a href='/target?v=" + tag +
                  "' target='_blank' style='display:block;width:240px;height:160px'>new window</a>");
    });
    server_.Route("/target", [](const HttpRequest& request) { return Html("target " + TagOf(request)); });
    server_.Page("/later", "<html><body>later</body></html>");
    StartWeb();
  }

  struct OpenedView {
    const PopupKind* kind;
    std::string tag;
    RecordingViewListener* listener;
    int id;
  };

  // kViews views at once, every kind alike often.
  std::vector<OpenedView> OpenStorm(int round) {
    std::vector<OpenedView> views;
    for (int i = 0; i < kViews; ++i) {
      const PopupKind& kind = kKinds[i % std::size(kKinds)];
      std::string tag = std::to_string(round) + "-" + std::to_string(i);
      RecordingViewListener& listener = NewListener();
      listener.takePopups = kind.taken;
      int id = OpenView(std::string(kind.path) + "?v=" + tag, listener);
      views.push_back({&kind, tag, &listener, id});
    }
    return views;
  }

  // Until every view's popup has been offered and every declined one shown
  // in its view.
  void AwaitPopups(const std::vector<OpenedView>& views) {
    for (const OpenedView& view : views) {
      ASSERT_GE(view.id, 1);
      if (view.kind->clicked) {
        ASSERT_TRUE(view.listener->WaitForText("links " + view.tag));
        Click(view.id, 120, 80);
      }
    }
    for (const OpenedView& view : views) {
      ASSERT_TRUE(view.listener->monitor.WaitUntil([&] { return !view.listener->popups.empty(); }))
          << view.kind->name << " " << view.tag;
      if (!view.kind->taken) {
        ASSERT_TRUE(view.listener->WaitForText("target " + view.tag)) << view.tag;
      }
      if (view.kind->toldGone) {
        ASSERT_TRUE(PollUntil([&] { return HasRequest("/gone?v=" + view.tag); })) << "popup left open " << view.tag;
      }
    }
  }

  // A later page of each view's own: the browser has moved past the
  // popups when each has been asked for.
  void MovePast(const std::vector<OpenedView>& views) {
    for (const OpenedView& view : views) web_->Navigate(view.id, server_.Url("/later?v=" + view.tag).c_str());
    ASSERT_TRUE(PollUntil([&] { return server_.RequestsFor("/later").size() >= seen_ + views.size(); }));
    seen_ += views.size();
    for (const OpenedView& view : views) web_->CloseView(view.id);
  }

  bool HasRequest(const std::string& target) {
    for (const HttpRequest& request : server_.RequestsFor("/gone")) {
      if (request.target == target) return true;
    }
    return false;
  }

  size_t seen_ = 0;
};

TEST_F(PopupStormE2ETest, EachDeclinedTargetIsRequestedOnceByItsViewAndEachTakenOneNever) {
  std::vector<OpenedView> all;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<OpenedView> views = OpenStorm(round);
    AwaitPopups(views);
    if (HasFatalFailure()) return;
    MovePast(views);
    all.insert(all.end(), views.begin(), views.end());
  }
  std::map<std::string, std::vector<HttpRequest>> requestsByTag;
  for (const HttpRequest& request : server_.RequestsFor("/target")) requestsByTag[TagOf(request)].push_back(request);

  int wrong = 0;
  for (const OpenedView& view : all) {
    const std::vector<HttpRequest>& requests = requestsByTag[view.tag];
    std::vector<std::string> offered = view.listener->monitor.Read([&] { return view.listener->popups; });
    EXPECT_EQ(offered, std::vector<std::string>{server_.Url("/target?v=" + view.tag)}) << view.tag;
    // The view's own load has no referrer; the popup's would be the opener's.
    size_t byTheView = 0;
    for (const HttpRequest& request : requests) byTheView += request.Header("Referer").empty();
    size_t expected = view.kind->taken ? 0 : 1;
    bool right = requests.size() == expected && byTheView == expected;
    wrong += !right;
    EXPECT_TRUE(right) << view.kind->name << " " << view.tag << ": requested " << requests.size()
                       << " times, by the view " << byTheView;
  }
  EXPECT_EQ(wrong, 0) << "of " << all.size() << " popups";
}

}  // namespace
}  // namespace e2e
