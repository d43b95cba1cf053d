/*
 * Runs a child program with its output discarded and reports how it ended. RunQuietly chains the
 * other two: the id from SpawnQuietly goes straight to WaitForExitStatus, and -1 stands for
 * failure in both.
 */
#include "tools/process/QuietProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace flingblade::tools {

pid_t SpawnQuietly(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return -1;
  // These pointers borrow the text of arguments, which must stay unchanged until posix_spawn
  // returns; the null at the end marks where the list stops.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions take effect in the child, so this process keeps its own output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitForExitStatus(pid_t child) {
  // A negative or zero id would wait for any child, or for the process group.
  if (child <= 0) return -1;
  int status = 0;
  pid_t ended = -1;
  do {
    ended = waitpid(child, &status, 0);
  } while (ended < 0 && errno == EINTR);
  // A child ended by a signal has no exit status.
  if (ended != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool RunQuietly(const std::vector<std::string>& arguments) {
  return WaitForExitStatus(SpawnQuietly(arguments)) == 0;
}

}  // namespace flingblade::tools
