// The run trace: lines written off the main thread reach it on the main thread, stamped with the
// frame that takes them.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Two tests check the JSON lines the trace gives out, one through a listener and one through a
// file. Each sends one line by Trace::Write and one by Log, since log messages join the same trace
// in call order. Lines from another thread wait for the main thread's next engine step, which
// hands them to the listener.
TEST(TraceTest, AWorkerThreadsLinesArriveOnTheMainThreadNextFrame) {
  testing::HeadlessEngine engine;
  std::vector<nlohmann::json> lines;
  std::vector<std::thread::id> threads;
  Trace::SetListener([&](const nlohmann::json& line) {
    lines.push_back(line);
    threads.push_back(std::this_thread::get_id());
  });
  engine.Step(2);
  std::thread worker([] {
    Log::Info("fetched on a worker");
    Trace::Write("analytics", {{"event", "remote_done"}});
  });
  // Joined before lines is read: the worker has surely written by then, so an empty list proves
  // that its lines are held back.
  worker.join();
  EXPECT_TRUE(lines.empty()) << "nothing is written from the worker itself";
  engine.Step();
  Trace::SetListener(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["message"], "fetched on a worker");
  EXPECT_EQ(lines[1]["event"], "remote_done");
  for (size_t i = 0; i < lines.size(); ++i) {
    // Two steps ran before the worker wrote, so the delivering step is frame 3.
    EXPECT_EQ(lines[i]["frame"], 3);
    EXPECT_EQ(threads[i], std::this_thread::get_id());
  }
}

TEST(TraceTest, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  testing::TempDir dir;
  const std::string path = dir.Path() + "/t.jsonl";
  ASSERT_TRUE(Trace::Open(path));
  const std::string broken = "Level_\xff\xfe";
  Trace::Write("scene_loaded", {{"scene", broken}});
  Log::Warning("stored last login '{}' is not a date", broken);
  Trace::Close();
  std::ifstream in(path);
  std::string text;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, text)) lines.push_back(nlohmann::json::parse(text));
  ASSERT_EQ(lines.size(), 2u);
  // The bytes FF and FE never occur in UTF-8; each becomes one U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(lines[0]["scene"], "Level_\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_NE(lines[1]["message"].get<std::string>().find("Level_\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace engine
