// The browser handler on its own: its reference counting, the interfaces it
// hands out, its callbacks with the view alive and with the view gone, and
// its text visitor outliving it. Callbacks run on the engine thread they
// belong to.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrowserHandler.h"
#include "HandledView.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "TextVisitor.h"
#include "scripted/ScriptedRouter.h"
#include "View.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Remembers the buffer of the last paint, to show that it is passed on
// unchanged.
class BufferListener : public RecordingListener {
 public:
  void OnPaint(const void* buffer, int width, int height) override {
    lastBuffer = buffer;
    RecordingListener::OnPaint(buffer, width, height);
  }
  const void* lastBuffer = nullptr;  // written on the UI thread, read after RunOn returned
};

// A view of our own with its handler, as CreateView makes them.
class BrowserHandlerTest : public ScriptedWebTest {
 protected:
  CefRefPtr<CefBrowser> OpenBrowser() {
    CefRefPtr<CefBrowser> browser = OpenOtherBrowser(*web_);
    EXPECT_TRUE(browser);
    return browser;
  }
  static void On(CefThreadId thread, std::function<void()> task) {
    ASSERT_TRUE(scripted::RunOn(thread, std::move(task)));
  }
  void DestroyView() { handled_.DestroyView(); }

  BufferListener listener_;
  HandledView handled_{&listener_, kWidth, kHeight};
  std::shared_ptr<web::View>& view_ = handled_.view;
  CefRefPtr<web::BrowserHandler>& handler_ = handled_.handler;
};

// The engine's counting: 0 after construction, HasOneRef only at exactly
// one, and only the Release that drops the last reference deletes the
// object and says so.
template <typename T>
void ExpectEngineCounting(T* object, const std::function<bool()>& destroyed) {
  EXPECT_FALSE(object->HasOneRef());
  object->AddRef();
  EXPECT_TRUE(object->HasOneRef());
  object->AddRef();
  EXPECT_FALSE(object->HasOneRef());
  EXPECT_FALSE(object->Release());
  EXPECT_TRUE(object->HasOneRef());
  EXPECT_FALSE(destroyed());
  EXPECT_TRUE(object->Release());
  EXPECT_TRUE(destroyed());
}

TEST_F(BrowserHandlerTest, CountsReferencesAndReleasesItsVisitorWhenDeleted) {
  auto* handler = new web::BrowserHandler(view_);
  CefRefPtr<web::TextVisitor> visitor = handler->GetTextVisitor();
  ASSERT_TRUE(visitor);
  // While the handler lives it holds the visitor too.
  ExpectEngineCounting(handler, [&] { return visitor->HasOneRef(); });
}

TEST_F(BrowserHandlerTest, TextVisitorCountsReferencesAndDestroysItsCallback) {
  auto token = std::make_shared<int>(0);
  auto* visitor = new web::TextVisitor();
  visitor->SetCallback([token](const CefString&) {});
  ExpectEngineCounting(visitor, [&] { return token.use_count() == 1; });
}

// A text that reaches a visitor before its callback is set goes nowhere.
TEST_F(BrowserHandlerTest, TextVisitorWithoutACallbackDropsTheText) {
  CefRefPtr<web::TextVisitor> visitor = new web::TextVisitor();
  On(TID_UI, [visitor] { visitor->Visit("dropped"); });
  EXPECT_TRUE(listener_.Calls().empty());
}

TEST_F(BrowserHandlerTest, HoldsTheViewOnlyWeaklyAndStronglyOnlyDuringACallback) {
  EXPECT_EQ(view_.use_count(), 1);
  long countDuringCall = 0;
  listener_.SetDuringCall([&](const RecordingListener::Call&) { countDuringCall = view_.use_count(); });
  CefRefPtr<web::TextVisitor> visitor = handler_->GetTextVisitor();
  On(TID_UI, [visitor] { visitor->Visit("text"); });
  ASSERT_EQ(listener_.TextsOf(Kind::FrameText), std::vector<std::string>{"text"});
  EXPECT_EQ(countDuringCall, 2) << "the callback holds the view while it runs";
  EXPECT_EQ(view_.use_count(), 1);
  EXPECT_EQ(handler_->GetView(), view_);
  DestroyView();
  EXPECT_FALSE(handler_->GetView());
}

struct Getter {
  const char* name;
  CefRefPtr<CefBase> (*get)(CefClient&);
  bool returnsHandler;
};

template <typename Handler>
CefRefPtr<CefBase> AsBase(CefRefPtr<Handler> handler) {
  return CefRefPtr<CefBase>(handler.get());
}

const Getter kGetters[] = {
    {"GetDisplayHandler", [](CefClient& c) { return AsBase(c.GetDisplayHandler()); }, true},
    {"GetLifeSpanHandler", [](CefClient& c) { return AsBase(c.GetLifeSpanHandler()); }, true},
    {"GetLoadHandler", [](CefClient& c) { return AsBase(c.GetLoadHandler()); }, true},
    {"GetRenderHandler", [](CefClient& c) { return AsBase(c.GetRenderHandler()); }, true},
    {"GetContextMenuHandler", [](CefClient& c) { return AsBase(c.GetContextMenuHandler()); }, false},
    {"GetDialogHandler", [](CefClient& c) { return AsBase(c.GetDialogHandler()); }, false},
    {"GetDownloadHandler", [](CefClient& c) { return AsBase(c.GetDownloadHandler()); }, false},
    {"GetDragHandler", [](CefClient& c) { return AsBase(c.GetDragHandler()); }, false},
    {"GetFocusHandler", [](CefClient& c) { return AsBase(c.GetFocusHandler()); }, false},
    {"GetGeolocationHandler", [](CefClient& c) { return AsBase(c.GetGeolocationHandler()); }, false},
    {"GetJSDialogHandler", [](CefClient& c) { return AsBase(c.GetJSDialogHandler()); }, false},
    {"GetKeyboardHandler", [](CefClient& c) { return AsBase(c.GetKeyboardHandler()); }, false},
    {"GetRequestHandler", [](CefClient& c) { return AsBase(c.GetRequestHandler()); }, false},
};

TEST_F(BrowserHandlerTest, GettersHandOutItselfWithOneMoreReferenceOrNothing) {
  for (const Getter& getter : kGetters) {
    SCOPED_TRACE(getter.name);
    ASSERT_TRUE(handler_->HasOneRef());
    CefRefPtr<CefBase> result = getter.get(*handler_);
    if (getter.returnsHandler) {
      EXPECT_EQ(dynamic_cast<web::BrowserHandler*>(result.get()), handler_.get());
      EXPECT_FALSE(handler_->HasOneRef()) << "the result holds a reference of its own";
    } else {
      EXPECT_FALSE(result);
      EXPECT_TRUE(handler_->HasOneRef());
    }
    result = nullptr;
    EXPECT_TRUE(handler_->HasOneRef());
  }
}

class Message : public CefProcessMessage {
  IMPLEMENT_REFCOUNTING(Message);
};

// Every handler makes its router for the page functions "webQuery" and
// "webQueryCancel" and gives it nothing afterwards: no query handler, and
// none of the events a router is passed, so a renderer's message for a
// query (or any other) is answered by no one.
TEST_F(BrowserHandlerTest, HandlesNoProcessMessageAndPassesItsRouterNothing) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  const CefRefPtr<CefProcessMessage> messages[] = {new Message(), nullptr};
  for (const CefRefPtr<CefProcessMessage>& message : messages) {
    for (CefProcessId source : {PID_RENDERER, PID_BROWSER}) {
      SCOPED_TRACE(testing::Message() << "message " << (message ? "set" : "null") << ", source "
                                      << source);
      On(TID_UI, [&] { EXPECT_FALSE(handler_->OnProcessMessageReceived(browser, source, message)); });
    }
  }
  // The other view's browser runs its close too.
  On(TID_UI, [&] { handler_->OnBeforeClose(browser); });
  browser->GetHost()->CloseBrowser(false);
  Settle();

  const std::vector<scripted::RouterRecord> routers = scripted::Routers();
  ASSERT_EQ(routers.size(), 2u) << "one router for each of the two handlers";
  for (const scripted::RouterRecord& router : routers) {
    EXPECT_EQ(router.queryFunction, "webQuery");
    EXPECT_EQ(router.cancelFunction, "webQueryCancel");
    EXPECT_TRUE(router.created);
    EXPECT_EQ(router.handlersAdded, 0);
    EXPECT_EQ(router.eventsPassedOn, 0);
  }
}

TEST_F(BrowserHandlerTest, AnswersTheDescriptionsRectangleWhateverItWasGiven) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  const CefRect given[] = {CefRect(), CefRect(5, 6, 7, 8), CefRect(-1, -1, 4000, 3000)};
  for (bool withBrowser : {false, true}) {
    if (withBrowser) On(TID_UI, [&] { handler_->OnAfterCreated(browser); });
    for (const CefRect& start : given) {
      SCOPED_TRACE(testing::Message() << "browser " << withBrowser << ", start " << start.x << ","
                                      << start.y << " " << start.width << "x" << start.height);
      CefRect rect = start;
      bool answered = false;
      On(TID_UI, [&] { answered = handler_->GetViewRect(browser, rect); });
      EXPECT_TRUE(answered);
      EXPECT_EQ(rect, CefRect(0, 0, kWidth, kHeight));
    }
  }
}

TEST_F(BrowserHandlerTest, GivesAndTakesTheViewsBrowser) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  ASSERT_TRUE(browser);
  On(TID_UI, [&] { handler_->OnAfterCreated(browser); });
  EXPECT_EQ(view_->GetBrowser().get(), browser.get());
  EXPECT_EQ(view_->GetBrowserId(), browser->GetIdentifier());
  On(TID_UI, [&] { handler_->OnBeforeClose(browser); });
  EXPECT_FALSE(view_->GetBrowser());
  EXPECT_EQ(view_->GetBrowserId(), 0);
  EXPECT_TRUE(listener_.Calls().empty());
}

struct PaintCase {
  const char* name;
  CefRenderHandler::PaintElementType type;
  int width, height;
  uint32_t pixel;
};

const PaintCase kPaints[] = {
    {"view", PET_VIEW, kWidth, kHeight, 0xFF102030},
    {"popup widget", PET_POPUP, 40, 30, 0x80405060},
};

TEST_F(BrowserHandlerTest, PassesPaintsOfTheViewAndOfPopupWidgetsAlike) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  for (const PaintCase& paint : kPaints) {
    SCOPED_TRACE(paint.name);
    std::vector<uint32_t> pixels(static_cast<size_t>(paint.width) * paint.height, paint.pixel);
    const CefRenderHandler::RectList dirty{CefRect(1, 1, 2, 2)};
    const size_t before = listener_.CallsOf(Kind::Paint).size();
    On(TID_UI, [&] {
      handler_->OnPaint(browser, paint.type, dirty, pixels.data(), paint.width, paint.height);
    });
    std::vector<RecordingListener::Call> paints = listener_.CallsOf(Kind::Paint);
    ASSERT_EQ(paints.size(), before + 1);
    EXPECT_EQ(paints.back().width, paint.width);
    EXPECT_EQ(paints.back().height, paint.height);
    EXPECT_EQ(paints.back().firstPixel, paint.pixel);
    EXPECT_EQ(paints.back().thread, scripted::UiThread());
    EXPECT_EQ(listener_.lastBuffer, pixels.data()) << "the engine's buffer, not a copy";
  }
}

TEST_F(BrowserHandlerTest, PassesOnlyTheCursorHandleAndNothingOnceClosing) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  CefCursorInfo custom;
  custom.size.width = 16;
  On(TID_UI, [&] { handler_->OnCursorChange(browser, scripted::CursorHandle(CT_HAND), CT_POINTER, custom); });
  std::vector<RecordingListener::Call> cursors = listener_.CallsOf(Kind::CursorChange);
  ASSERT_EQ(cursors.size(), 1u);
  EXPECT_EQ(cursors[0].cursor, scripted::CursorHandle(CT_HAND)) << "the handle, not the type";
  EXPECT_EQ(cursors[0].thread, scripted::UiThread());

  view_->Close();
  On(TID_UI, [&] { handler_->OnCursorChange(browser, scripted::CursorHandle(CT_POINTER), CT_POINTER, custom); });
  EXPECT_EQ(listener_.CallsOf(Kind::CursorChange).size(), 1u);
}

TEST_F(BrowserHandlerTest, RefusesToCloseTheBrowserItselfAndIgnoresPopupSizes) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  On(TID_UI, [&] { handler_->OnAfterCreated(browser); });
  for (bool viewAlive : {true, false}) {
    SCOPED_TRACE(viewAlive ? "view alive" : "view gone");
    if (!viewAlive) DestroyView();
    bool closesItself = true;
    On(TID_UI, [&] {
      closesItself = handler_->DoClose(browser);
      handler_->OnPopupSize(browser, CefRect(3, 4, 50, 60));
    });
    EXPECT_FALSE(closesItself);
    if (viewAlive) {
      EXPECT_EQ(view_->GetBrowser().get(), browser.get());
      EXPECT_EQ(view_->GetState(), web::Open);
    }
  }
  EXPECT_TRUE(listener_.Calls().empty());
}

// What each callback does once the view is gone: nothing, with the neutral
// answer. A callback that reached a destroyed view would be caught by the
// address sanitizer; one that reached the listener or the engine, below.
// (A browser that arrives once its view is gone is asked to close: see the
// closing protocol's tests.)
struct GoneCase {
  const char* name;
  CefThreadId thread;
  std::function<void(web::BrowserHandler&, CefRefPtr<CefBrowser>)> call;
};

const GoneCase kGoneCases[] = {
    {"OnBeforeClose", TID_UI, [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) { h.OnBeforeClose(b); }},
    {"OnPaint", TID_UI,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) {
       const uint32_t pixels[4] = {};
       h.OnPaint(b, PET_VIEW, CefRenderHandler::RectList{CefRect(0, 0, 2, 2)}, pixels, 2, 2);
     }},
    {"OnCursorChange", TID_UI,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) {
       h.OnCursorChange(b, scripted::CursorHandle(CT_HAND), CT_HAND, CefCursorInfo());
     }},
    {"OnAddressChange", TID_UI,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) {
       h.OnAddressChange(b, b->GetMainFrame(), "https://gone.test/");
     }},
    {"OnLoadEnd", TID_UI,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) { h.OnLoadEnd(b, b->GetMainFrame(), 200); }},
    {"OnBeforePopup", TID_IO,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) {
       CefWindowInfo windowInfo;
       CefRefPtr<CefClient> client;
       CefBrowserSettings settings;
       bool noScriptAccess = false;
       EXPECT_TRUE(h.OnBeforePopup(b, b->GetMainFrame(), "https://popup.test/", "", CefPopupFeatures(),
                                   windowInfo, client, settings, &noScriptAccess));
     }},
    {"GetViewRect", TID_UI,
     [](web::BrowserHandler& h, CefRefPtr<CefBrowser> b) {
       CefRect rect(1, 2, 3, 4);
       EXPECT_FALSE(h.GetViewRect(b, rect));
       EXPECT_EQ(rect, CefRect(1, 2, 3, 4));
     }},
};

TEST_F(BrowserHandlerTest, DoesNothingOnceTheViewIsGone) {
  CefRefPtr<CefBrowser> browser = OpenBrowser();
  ASSERT_TRUE(browser);
  DestroyView();
  Settle();
  scripted::ClearEvents();
  for (const GoneCase& gone : kGoneCases) {
    SCOPED_TRACE(gone.name);
    On(gone.thread, [&] { gone.call(*handler_, browser); });
  }
  Settle();
  EXPECT_TRUE(listener_.Calls().empty());
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::GetText).empty());
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::LoadURL).empty());
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::PopupCreated).empty());
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::CloseBrowser).empty());
}

TEST_F(BrowserHandlerTest, FrameTextReachesTheListenerAsUtf8) {
  struct TextCase {
    const char* name;
    CefString text;
    std::string utf8;
  };
  // UTF-16 units, a surrogate pair among them.
  const CefString::char_type wide[] = {0x00E9, 't', 0x00E9, ' ', 0x2713, ' ', 0xD83D, 0xDE00, 0};
  const TextCase cases[] = {
      {"empty, not null", CefString(), ""},
      {"ASCII", CefString("plain"), "plain"},
      {"beyond ASCII", CefString(wide), "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
  };
  CefRefPtr<web::TextVisitor> visitor = handler_->GetTextVisitor();
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = listener_.CallsOf(Kind::FrameText).size();
    On(TID_UI, [&] { visitor->Visit(c.text); });
    std::vector<std::string> texts = listener_.TextsOf(Kind::FrameText);
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back(), c.utf8);
  }
}

// Text that the engine delivers after the handler is gone still goes by the
// visitor's own weak reference: to the view while it exists, nowhere after.
class LateTextTest : public BrowserHandlerTest, public testing::WithParamInterface<bool> {};

TEST_P(LateTextTest, ReachesTheViewOnlyWhileItExists) {
  const bool viewAlive = GetParam();
  CefRefPtr<web::TextVisitor> visitor = handler_->GetTextVisitor();
  handler_ = nullptr;
  ASSERT_TRUE(visitor->HasOneRef()) << "the handler is gone";
  if (!viewAlive) DestroyView();
  On(TID_UI, [visitor] { visitor->Visit("late text"); });
  if (viewAlive) {
    std::vector<RecordingListener::Call> texts = listener_.CallsOf(Kind::FrameText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "late text");
    EXPECT_EQ(texts[0].thread, scripted::UiThread());
  } else {
    EXPECT_TRUE(listener_.Calls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(View, LateTextTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Alive" : "Destroyed";
                         });

}  // namespace
}  // namespace webtest
