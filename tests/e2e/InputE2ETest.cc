// Clicks and keys reach the page.
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

constexpr uint32_t kVirtualKeyReturn = 0x0D;

class InputE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/button",
                 "<html><body style='margin:0'>"
                 "<div id=target style='width:100px;height:100px;background:#ff0000'"
                 " onclick=\"this.style.background='#00ff00'\"></div></body></html>");
    server_.Page("/form",
                 "<html><body style='margin:0'><form action='/typed'>"
                 "<input name=q style='position:absolute;left:0;top:0;width:200px;height:30px'></form></body></html>");
    // Scrolling shows outside the page as an address change: the handler rewrites the URL to
    // /scrolled without loading anything.
    server_.Page("/tall", "<html><body style='margin:0;height:2000px'>tall<script>"
                          "addEventListener('scroll', () => history.replaceState({}, '', '/scrolled'))"
                          "</script></body></html>");
    server_.Route("/typed", [](const HttpRequest& request) {
      HttpResponse response;
      // Echoes the query: "/typed?q=hi" gives "q=hi". Without a '?', npos + 1 wraps to 0 and the
      // whole target is echoed.
      response.body = "<html><body>typed: " + request.target.substr(request.target.find('?') + 1) + "</body></html>";
      return response;
    });
    StartWeb();
  }
};

TEST_F(InputE2ETest, ClickThatChangesThePageShowsInTheNextPaint) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/button", listener);
  ASSERT_GE(id, 1);
  // Colours are in B, G, R, A order, so this is the red square. Waiting for it makes sure that the
  // click meets a painted page and that the green seen later comes from the click.
  ASSERT_TRUE(listener.WaitForPixel(50, 50, {0, 0, 255, 255}));
  Click(id, 50, 50);
  ASSERT_TRUE(listener.WaitForPixel(50, 50, {0, 255, 0, 255}));
}

TEST_F(InputE2ETest, TypedKeysReachTheFocusedField) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/form", listener);
  ASSERT_GE(id, 1);
  // The form has no text of its own to wait for, so any text report together with a paint counts
  // as ready.
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.paints > 0 && !listener.texts.empty(); }));
  // (20, 15) lies inside the 200 by 30 field, so the click gives it the focus the keys need.
  Click(id, 20, 15);
  Type(id, 'h', 'H');
  Type(id, 'i', 'I');
  // Return submits the form, whose default GET puts the field into the query that /typed echoes.
  Type(id, '\r', kVirtualKeyReturn);
  ASSERT_TRUE(listener.WaitForText("typed: q=hi"));
}

TEST_F(InputE2ETest, WheelScrollsThePage) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/tall", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForText("tall"));
  // Towards the user: down the page.
  web::MouseInput wheel{web::Wheel, 0, -120, 0, 0};
  // The body is 2000px high, so there is room to scroll and the page's scroll handler fires.
  web_->SendMouseEvent(id, &wheel);
  ASSERT_TRUE(listener.WaitForAddress(server_.Url("/scrolled")));
}

}  // namespace
}  // namespace e2e
