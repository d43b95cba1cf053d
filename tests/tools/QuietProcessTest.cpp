/*
 * Checks that child processes started through SpawnQuietly and RunQuietly report how they ended
 * and keep their output out of ours. SpawnQuietly and WaitForExitStatus are tested as a pair, with
 * -1 standing for a child that never started or left no exit status, and RunQuietly as the short
 * form that only tells success from failure. The children are /bin/sh commands, so the tests need
 * a POSIX shell.
 */
#include "tools/process/QuietProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace flingblade::tools {
namespace {

TEST(QuietProcess, GivesTheExitStatusOrMinusOneWhenNoneCameBack) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
  };
  // In the signal case $$ is the shell's own process id, so it kills itself and has no exit status
  // to give.
  const std::vector<Case> cases = {
      {"success", {"/bin/sh", "-c", "exit 0"}, 0},
      {"a failure's own status", {"/bin/sh", "-c", "exit 3"}, 3},
      {"killed by a signal", {"/bin/sh", "-c", "kill -9 $$"}, -1},
      {"a program that is not there", {"/no/such/program"}, -1},
      {"nothing to start", {}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitForExitStatus(SpawnQuietly(c.arguments)), c.status) << c.what;
    // Only status 0 counts as success, so 3 and -1 must both give false.
    EXPECT_EQ(RunQuietly(c.arguments), c.status == 0) << c.what;
  }
}

TEST(QuietProcess, WaitsForNoOtherChildWhenGivenNoChild) {
  // waitpid(-1) or waitpid(0) would reap this child and report its status as the missing one's.
  const pid_t other = SpawnQuietly({"/bin/sh", "-c", "exit 0"});
  ASSERT_GT(other, 0);
  EXPECT_EQ(WaitForExitStatus(-1), -1);
  EXPECT_EQ(WaitForExitStatus(0), -1);
  // A child's status can be collected once, so getting 0 here shows that neither call above took
  // it.
  EXPECT_EQ(WaitForExitStatus(other), 0);
}

TEST(QuietProcess, TheChildWritesNothingToOurOutput) {
  engine::testing::TempDir folder;
  const std::string written = folder.Path() + "/written";
  // The child writes to its output and errors, and proves it ran by making a file.
  ASSERT_TRUE(RunQuietly({"/bin/sh", "-c", "echo out; echo err >&2; touch '" + written + "'"}));
  EXPECT_TRUE(std::filesystem::exists(written));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Kept in a variable and checked after both captures end, so that a failure message is not
  // itself captured.
  const bool ran = RunQuietly({"/bin/sh", "-c", "echo out; echo err >&2"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace flingblade::tools
