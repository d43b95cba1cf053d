// The run trace: lines written off the main thread reach it on the main thread, stamped with the
// frame that takes them.

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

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
  worker.join();
  EXPECT_TRUE(lines.empty()) << "nothing is written from the worker itself";
  engine.Step();
  Trace::SetListener(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["message"], "fetched on a worker");
  EXPECT_EQ(lines[1]["event"], "remote_done");
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["frame"], 3);
    EXPECT_EQ(threads[i], std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace engine
