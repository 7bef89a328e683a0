/*
 * Turns Windows command lines into running host processes. Both runner methods map a path through
 * the file layer, check it and pass an argument list to SpawnDetached. That function forks twice
 * and learns the outcome from a close-on-exec pipe: end of file with no data means the program
 * started, while an int in it means failure. The caller waits only for the short-lived middle
 * process, and the program itself is left to be reaped by the system.
 */
#include "platform/host/host_program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "common/path_helpers.h"
#include "platform/host/file_system.h"

namespace velora::platform {
namespace {

// Reported instead of an errno when the program started but failed soon.
constexpr int kProgramFailed = -1;

// Runs of spaces give no empty words: "a  b" yields "a" and "b". Quotes are not interpreted and
// stay in the words.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find(' ', position);
    if (end == std::string::npos) end = text.size();
    if (end > position) words.push_back(text.substr(position, end - position));
    position = end + 1;
  }
  return words;
}

bool IsRegularHostFile(const std::filesystem::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, int failsWithinMs) {
  if (argv.empty()) return false;
  // Everything the children use is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> arguments;
  // These pointers borrow from argv, which outlives the exec call.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  int report[2];
  // A successful exec closes the program's copy of the write end, which is how the reader sees
  // success.
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::setsid();
    pid_t program = ::fork();
    if (program == 0) {
      // A signal mask survives exec, so signals blocked in the calling thread would stay blocked
      // in the program.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execvp(arguments[0], arguments.data());
      int error = errno;
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      (void)ignored;
      ::_exit(127);
    }
    if (program < 0) ::_exit(1);
    // The report pipe stays open until this child ends: the caller waits.
    for (int waited = 0; waited < failsWithinMs; waited += 20) {
      int programStatus = 0;
      // Polled every 20 ms, so 1000 allows up to 50 checks; 0 skips the loop. Death by a signal
      // counts as a failure.
      if (::waitpid(program, &programStatus, WNOHANG) == program) {
        const bool failed = !WIFEXITED(programStatus) || WEXITSTATUS(programStatus) != 0;
        int error = kProgramFailed;
        if (failed) {
          ssize_t ignored = ::write(report[1], &error, sizeof error);
          (void)ignored;
        }
        break;
      }
      const timespec step{0, 20 * 1000 * 1000};
      ::nanosleep(&step, nullptr);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  // The middle process may be gone before the program has reached exec; this read blocks until
  // every write end is closed or an error arrives. Only the first int matters, as any data means
  // failure.
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return forked && got == 0;
}

CommandLine SplitCommandLine(const std::string& commandLine, const FileSystem& files) {
  if (!commandLine.empty() && commandLine.front() == '"') {
    size_t close = commandLine.find('"', 1);
    if (close == std::string::npos) return {commandLine.substr(1), {}};
    return {commandLine.substr(1, close - 1), Words(commandLine.substr(close + 1))};
  }
  // For "C:\Program Files\app.exe -x" this tries "C:\Program", then "C:\Program Files\app.exe",
  // and the rest becomes the arguments.
  for (size_t space = commandLine.find(' '); space != std::string::npos;
       space = commandLine.find(' ', space + 1)) {
    std::string candidate = commandLine.substr(0, space);
    if (files.exists(candidate, Visibility::IncludingHidden))
      return {candidate, Words(commandLine.substr(space + 1))};
  }
  // The loop stops at spaces, so the whole line is still untested: a path with spaces and no
  // arguments is found here.
  if (files.exists(commandLine, Visibility::IncludingHidden)) return {commandLine, {}};
  std::vector<std::string> words = Words(commandLine);
  if (words.empty()) return {};
  std::string program = words.front();
  words.erase(words.begin());
  return {program, words};
}

bool HostProgramRunner::start(const std::string& commandLine, ShowStyle) {
  CommandLine command = SplitCommandLine(commandLine, files_);
  auto host = files_.toHost(command.program);
  if (!host || !IsRegularHostFile(*host)) return false;
  std::vector<std::string> argv;
  // The shell reads the script as a file, so it needs no execute bit.
  if (LowerCase(host->extension().string()) == ".bat") argv.push_back("/bin/sh");
  argv.push_back(host->string());
  argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
  return SpawnDetached(argv);
}

bool HostProgramRunner::shellOpen(const std::string& path, ShowStyle) {
  auto host = files_.toHost(path);
  // Unlike start, this accepts folders too.
  if (!host || !std::filesystem::exists(*host)) return false;
  return SpawnDetached({"xdg-open", host->string()}, 1000);
}

}  // namespace velora::platform
