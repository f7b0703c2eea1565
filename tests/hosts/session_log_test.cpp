// Sessions as key scripts: the script written back from scheduled keys,
// and the file --save-keys writes and --play reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "run/key_script.hpp"
#include "outputs/run_outputs.hpp"
#include "run/session_log.hpp"

namespace ml {
namespace {

TEST(WriteKeyScript, WritesWhatParsesBackToTheSameKeys) {
  struct Case {
    const char* script;
    const char* written;
  };
  const Case cases[] = {
      {"", ""},
      {"enter ESC space Tab backspace", "Enter Esc Space Tab Backspace"},
      {"@3 #0 #59 F12 #0 #72", "@3 F1 F12 Up"},
      {"#0 #200 #0", "#0 #200 #0"},          // no name, and a lone lead
      {"@ # #7 #127 ~ #13", "@ # #7 #127 ~ Enter"},
      {"@2 #0 @3 #59", "@2 #0 @3 ;"},        // a lead and a scan code in different ticks
      {"a @1 b @1 c @40 F1 Enter", "a @1 b c @40 F1 Enter"},
  };
  for (const Case& c : cases) {
    std::vector<ScheduledKey> keys, again;
    std::string error;
    ASSERT_TRUE(parse_key_script(c.script, keys, error)) << error;
    const std::string written = write_key_script(keys);
    EXPECT_EQ(written, c.written) << c.script;
    ASSERT_TRUE(parse_key_script(written, again, error)) << error;
    ASSERT_EQ(again.size(), keys.size()) << c.script;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(again[i].tick, keys[i].tick) << c.script << " key " << i;
      EXPECT_EQ(again[i].ch, keys[i].ch) << c.script << " key " << i;
    }
  }
}

TEST(SessionLog, KeysAreWrittenAtTheTicksTheyAreDueAt) {
  SessionLog log;
  log.add(0, 13);
  log.add(61, 'h');
  log.add(61, PcKeystroke::extended(59));
  log.add(62, 13);
  EXPECT_EQ(log.script(), "Enter @61 h F1 @62 Enter");
}

TEST(SessionFile, RoundTripsAndNamesWhatIsWrong) {
  const SessionFile saved{4321, "Enter @60 h", 900};
  SessionFile read;
  std::string error;
  ASSERT_TRUE(parse_session_file(session_file_text(saved), read, error)) << error;
  EXPECT_EQ(read.seed, 4321);
  EXPECT_EQ(read.keys, "Enter @60 h");
  EXPECT_EQ(read.ticks, 900u);
  ASSERT_TRUE(parse_session_file("seed 0\r\nkeys\r\nticks 1\r\n", read, error)) << error;
  EXPECT_EQ(read.keys, "");

  const std::pair<const char*, const char*> bad[] = {
      {"", "first line"},
      {"seed 65536\nkeys a\nticks 1\n", "first line"},
      {"seed -1\nkeys a\nticks 1\n", "first line"},
      {"seedling 1\nkeys a\nticks 1\n", "first line"},
      {"seed 1\n", "second line"},
      {"seed 1\nkey a\nticks 1\n", "second line"},
      {"seed 1\nkeys a\n", "third line"},
      {"seed 1\nkeys a\nticks 4294967296\n", "third line"},
      {"seed 1\nkeys a\nticks 0\n", "third line"},  // a replay without an end
  };
  for (const auto& [text, named] : bad) {
    EXPECT_FALSE(parse_session_file(text, read, error)) << text;
    EXPECT_NE(error.find(named), std::string::npos) << text << ": " << error;
  }
}

// A window closed before its first tick has no session that a replay could
// end: it writes no file rather than one --play cannot use.
TEST(SessionFile, NoneIsWrittenForARunThatEndedBeforeItsFirstTick) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("moirelight-session-" + std::to_string(::getpid()));
  OutputPaths paths;
  paths.save_keys_path = path.string();
  RunOutputs outputs(paths);
  std::string error;
  ASSERT_TRUE(outputs.open(error)) << error;
  const Engine engine(2);
  EXPECT_FALSE(outputs.finish(engine, SessionFile{2, "", 0}, error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_NE(error.find("first tick"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ml
