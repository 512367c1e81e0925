// A window.open popup is offered to the listener, loaded in the view when
// declined, and never created as a window of its own.
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

class PopupE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/opener", "<html><body>opener<script>"
                            "addEventListener('load', () => window.open('/target'))</script></body></html>");
    // Reports whether it runs in a window that something opened.
    server_.Page("/target", "<html><body>popup target text<script>"
                            "fetch('/beacon?opened=' + (window.opener ? 1 : 0))</script></body></html>");
    server_.Page("/beacon", "ok");
    // Opens a window on nothing, keeps scripting it and tells when it is gone.
    server_.Route("/opens-nothing", [](const HttpRequest& request) {
      HttpResponse response;
      response.body = "<html><body>opener<script>"
                      "const popup = window.open('" + request.target.substr(request.target.find('=') + 1) + "');"
                      "const later = setInterval(() => {"
                      "  if (popup.closed) { clearInterval(later); fetch('/beacon?gone'); return; }"
                      "  popup.location = '/scripted';"
                      "  try { popup.document.write('<img src=/written>'); } catch (e) {}"
                      "}, 20);</script></body></html>";
      return response;
    });
    server_.Page("/link", "<html><body style='margin:0'>"
                          "<a href='/target' target='_blank' style='display:block;width:200px;height:100px'>new window</a>"
                          "</body></html>");
    StartWeb();
  }
};

TEST_F(PopupE2ETest, DeclinedPopupLoadsInTheViewAndNoWindowIsCreated) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/opener", listener), 1);
  ASSERT_TRUE(listener.WaitForText("popup target text"));
  ASSERT_TRUE(listener.WaitForAddress(server_.Url("/target")));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.popups; }), (std::vector<std::string>{server_.Url("/target")}));
  ASSERT_TRUE(PollUntil([&] { return !server_.RequestsFor("/beacon").empty(); }));
  // Loaded once, in the view itself, which nothing opened.
  EXPECT_EQ(server_.RequestsFor("/target").size(), 1u);
  for (const HttpRequest& beacon : server_.RequestsFor("/beacon")) EXPECT_EQ(beacon.target, "/beacon?opened=0");
}

TEST_F(PopupE2ETest, PopupTheHostTakesIsNeitherLoadedNorCreated) {
  RecordingViewListener& listener = NewListener();
  listener.takePopups = true;
  int id = OpenView("/opener", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return !listener.popups.empty(); }));
  // A later page of the view's own shows that the browser has moved past it.
  web_->Navigate(id, server_.Url("/beacon?later").c_str());
  ASSERT_TRUE(PollUntil([&] { return !server_.RequestsFor("/beacon").empty(); }));
  EXPECT_TRUE(server_.RequestsFor("/target").empty());
  EXPECT_EQ(server_.RequestsFor("/beacon").size(), 1u);
}

TEST_F(PopupE2ETest, LinkToANewWindowIsOfferedAndLoadedInTheView) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/link", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForText("new window"));
  Click(id, 50, 50);
  ASSERT_TRUE(listener.WaitForText("popup target text"));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.popups; }), (std::vector<std::string>{server_.Url("/target")}));
  ASSERT_TRUE(PollUntil([&] { return !server_.RequestsFor("/beacon").empty(); }));
  EXPECT_EQ(server_.RequestsFor("/target").size(), 1u);
  EXPECT_EQ(server_.RequestsFor("/beacon")[0].target, "/beacon?opened=0");
}

// A window opened on nothing makes no request to be failed: it is closed
// all the same, and what its opener does with it later loads nothing.
class PopupOnNothingE2ETest : public PopupE2ETest, public testing::WithParamInterface<const char*> {};

TEST_P(PopupOnNothingE2ETest, IsClosedAndLoadsNothingItsOpenerAsksFor) {
  RecordingViewListener& listener = NewListener();
  listener.takePopups = true;  // the opener stays to script it
  ASSERT_GE(OpenView(std::string("/opens-nothing?url=") + GetParam(), listener), 1);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return !listener.popups.empty(); }));
  ASSERT_TRUE(PollUntil([&] { return !server_.RequestsFor("/beacon").empty(); }));
  EXPECT_TRUE(server_.RequestsFor("/scripted").empty());
  EXPECT_TRUE(server_.RequestsFor("/written").empty());
}

INSTANTIATE_TEST_SUITE_P(EmptyAndBlank, PopupOnNothingE2ETest, testing::Values("", "about:blank"));

}  // namespace
}  // namespace e2e
