#pragma once
// The demo course for the Qt benchmarks: BUILD/course when `make course` has
// made it, else one built for the tests and benchmarks in BUILD/course-e2e.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace velora::platform::qt::bench {

// The course's program folder (local-folder form), built when missing.
std::optional<std::filesystem::path> DemoProgramFolder();

// A fresh copy of it in into (the program writes its working page there).
std::filesystem::path CopyProgramFolder(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& into);

// Peak resident memory in MiB of a process (VmHWM), 0 when unknown.
double PeakMemoryMiB(int pid);
// A process's proportional share of memory now (Pss: pages shared with
// others count by their share), in MiB; 0 when unknown.
double SharedMemoryMiB(int pid);
// The processes below root (for this process: the web engine's helpers and
// renderers).
std::vector<int> DescendantProcesses(int root = getpid());
// Processor time (user and system) a process has used so far, in seconds;
// 0 when unknown.
double CpuSeconds(int pid);
// A process and those below it, at one moment: processor time by pid, and
// (withMemory; read after the times) memory (Pss, MiB) of them all together.
struct ProcessSample {
  std::map<int, double> cpuSeconds;
  double pssMiB = 0;
};
ProcessSample SampleProcesses(int root = getpid(), bool withMemory = true);
// A process and those below it.
std::vector<int> ProcessTree(int root = getpid());
// The middle value (of an even count, the mean of the two in the middle).
double Median(std::vector<double> values);
// Processor time used by the sampled processes between two samples.
double CpuSecondsBetween(const ProcessSample& before, const ProcessSample& after);

}  // namespace velora::platform::qt::bench
