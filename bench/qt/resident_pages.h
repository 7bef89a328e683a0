#pragma once
// The memory a group of processes would take alone on the machine: their
// resident pages, each counted once however many of them (or of other
// programs) map it. Pss splits a shared library's pages among every process
// that maps it, so on a machine where other programs run the same libraries
// it falls and rises with them; this does not.
#include <vector>

namespace velora::platform::qt::bench {

// MiB of distinct resident pages of the processes; 0 when their page frames
// cannot be read (/proc/PID/pagemap gives them only with CAP_SYS_ADMIN).
double DistinctResidentMiB(const std::vector<int>& processes);

}  // namespace velora::platform::qt::bench
