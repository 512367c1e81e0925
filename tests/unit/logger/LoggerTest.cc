#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>

#include "Logger.h"
#include "OutputCapture.h"
#include "RecordingLogSink.h"
#include "ScriptedWebTest.h"
#include "web/Web.h"

namespace webtest {
namespace {

using web::Logger;

// Text whose every position is distinguishable from its neighbours, so a
// cut in the wrong place shows.
std::string PatternText(size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Output written to standard output and the debugger output while `action` runs.
struct Written {
  std::string out, debug;
};
template <typename Action>
Written Capture(Action action) {
  StdoutCapture out;
  DebugOutputCapture debug;
  action();
  Written written;
  written.out = out.Text();
  written.debug = debug.Text();
  return written;
}

// --- Line length ---------------------------------------------------------

struct LengthCase {
  const char* name;
  size_t formatted;
  size_t delivered;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class LoggerLineLength : public ::testing::TestWithParam<LengthCase> {
 protected:
  void TearDown() override { Logger::Instance().SetSink(nullptr); }
};

TEST_P(LoggerLineLength, LongTextIsCutToTheBufferAndStaysTerminated) {
  RecordingLogSink sink;
  Logger::Instance().SetSink(&sink);
  const std::string text = PatternText(GetParam().formatted);
  Logger::Instance().Log(web::Info, "%s", text.c_str());

  const auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The recorded text ends at the first NUL, so equal sizes prove the
  // terminator sits right after the last character delivered.
  EXPECT_EQ(lines[0].text, text.substr(0, GetParam().delivered));
  EXPECT_EQ(lines[0].length, static_cast<int>(GetParam().delivered));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LoggerLineLength,
    ::testing::Values(LengthCase{"Empty", 0, 0}, LengthCase{"Short", 17, 17},
                      LengthCase{"OneBelowTheLimit", 4094, 4094},
                      LengthCase{"ExactlyTheLimit", 4095, 4095},
                      LengthCase{"OneOverTheLimit", 4096, 4095},
                      LengthCase{"FarOverTheLimit", 10000, 4095}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Logger, FormatExpansionBeyondTheBufferIsCutToo) {
  RecordingLogSink sink;
  Logger::Instance().SetSink(&sink);
  Logger::Instance().Log(web::Info, "%6000d|", 42);
  Logger::Instance().SetSink(nullptr);

  const auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].length, 4095);
  EXPECT_EQ(lines[0].text, std::string(4095, ' '));
}

// --- Where a line goes, by level ----------------------------------------

enum class Output { NoSink, DefaultSink, HostSink };

struct LevelCase {
  int level;
  const char* prefix;
};

void PrintTo(Output output, std::ostream* os) { *os << static_cast<int>(output); }
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class LoggerOutput : public ::testing::TestWithParam<std::tuple<Output, LevelCase>> {
 protected:
  void TearDown() override { Logger::Instance().SetSink(nullptr); }
};

TEST_P(LoggerOutput, LineGoesToTheSinkOrToBothDefaultOutputs) {
  const auto [output, levelCase] = GetParam();
  web::DefaultLogSink defaultSink;
  RecordingLogSink hostSink;
  if (output == Output::DefaultSink) Logger::Instance().SetSink(&defaultSink);
  if (output == Output::HostSink) Logger::Instance().SetSink(&hostSink);

  const Written written =
      Capture([&] { Logger::Instance().Log(levelCase.level, "line %d of %s", 7, "the test"); });

  const std::string line = "line 7 of the test";
  if (output == Output::HostSink) {
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.debug, "");
    const auto lines = hostSink.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, levelCase.level);
    EXPECT_EQ(lines[0].text, line);
    EXPECT_EQ(lines[0].length, static_cast<int>(line.size()));
    EXPECT_EQ(lines[0].thread, std::this_thread::get_id());
  } else {
    EXPECT_EQ(written.out, levelCase.prefix + line + "\n");
    EXPECT_EQ(written.debug, line + "\n");
    EXPECT_TRUE(hostSink.Lines().empty());
  }
}

std::string OutputCaseName(const ::testing::TestParamInfo<LoggerOutput::ParamType>& info) {
  static const char* const kOutputs[] = {"NoSink", "DefaultSink", "HostSink"};
  const int level = std::get<1>(info.param).level;
  return std::string(kOutputs[static_cast<int>(std::get<0>(info.param))]) + "Level" +
         (level < 0 ? "Minus" + std::to_string(-level) : std::to_string(level));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoggerOutput,
    ::testing::Combine(::testing::Values(Output::NoSink, Output::DefaultSink, Output::HostSink),
                       ::testing::Values(LevelCase{0, "[INFO] "}, LevelCase{1, "[WARNING] "},
                                         LevelCase{2, "[ERROR] "}, LevelCase{3, "[INFO] "},
                                         LevelCase{-1, "[INFO] "})),
    OutputCaseName);

// --- The system's own lines, through the interface -----------------------

// Two interfaces of one process, the engine not started; the sink is
// uninstalled at the end so that no later line reaches a dead sink.
class LoggerThroughInterfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateWebInterface(&first_, WEB_SCRIPTED_ENGINE_DIR));
    ASSERT_TRUE(CreateWebInterface(&second_, WEB_SCRIPTED_ENGINE_DIR));
  }
  void TearDown() override {
    Logger::Instance().SetSink(nullptr);
    delete first_;
    delete second_;
  }

  web::WebInterface* first_ = nullptr;
  web::WebInterface* second_ = nullptr;
};

// Printf directives in a URL must come out as they are (and "%n" would
// write through a bogus pointer if the line were ever used as a format).
constexpr char kPercentUrl[] = "http://percent.test/%s%n%d%%/?q=100%";
constexpr char kPercentLine[] =
    "web:CreateView: wdith 8, height 6, url http://percent.test/%s%n%d%%/?q=100%";

TEST_F(LoggerThroughInterfaces, PercentInUrlPrintsUnchanged) {
  const web::ViewDesc desc = MakeDesc(8, 6, kPercentUrl);
  int id = 0;
  // The engine is not running, so it refuses the view: the line is written
  // all the same.
  const Written written = Capture([&] { id = first_->CreateView(&desc, nullptr); });
  EXPECT_EQ(id, -1);
  EXPECT_EQ(written.out, std::string("[INFO] ") + kPercentLine + "\n");
  EXPECT_EQ(written.debug, std::string(kPercentLine) + "\n");
}

TEST_F(LoggerThroughInterfaces, SinkOfOneInterfaceServesAnotherEvenAfterItsDeletion) {
  RecordingLogSink sink;
  first_->SetLogSink(&sink);
  const web::ViewDesc desc = MakeDesc(8, 6, kPercentUrl);
  const Written written = Capture([&] {
    second_->CreateView(&desc, nullptr);
    delete first_;
    first_ = nullptr;
    ASSERT_TRUE(second_->Startup(WEB_SCRIPTED_ENGINE_DIR));
    second_->Shutdown();
  });

  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.debug, "");
  const std::vector<std::string> expected = {kPercentLine, "Web Engine Startup",
                                             "Web Engine Shutdown"};
  EXPECT_EQ(sink.Texts(), expected);
  for (const auto& line : sink.Lines()) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(line.level, web::Info);
    EXPECT_EQ(line.length, static_cast<int>(line.text.size()));
    EXPECT_EQ(line.thread, std::this_thread::get_id());
  }
}

TEST_F(LoggerThroughInterfaces, NullSinkRestoresTheDefaultOutputs) {
  RecordingLogSink sink;
  first_->SetLogSink(&sink);
  const web::ViewDesc desc = MakeDesc(3, 4, "http://after.test/");
  first_->CreateView(&desc, nullptr);
  second_->SetLogSink(nullptr);
  const Written written = Capture([&] { first_->CreateView(&desc, nullptr); });

  const std::string line = "web:CreateView: wdith 3, height 4, url http://after.test/";
  EXPECT_EQ(sink.Texts(), std::vector<std::string>{line});
  EXPECT_EQ(written.out, "[INFO] " + line + "\n");
  EXPECT_EQ(written.debug, line + "\n");
}

}  // namespace
}  // namespace webtest
