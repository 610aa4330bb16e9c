#pragma once
// Peak resident memory of one benchmark, not of the whole run: the kernel's high-water mark
// is reset at the benchmark's start, after glibc hands back what earlier benchmarks freed, so
// the figure is the growth over the benchmark's own start.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

class PeakMemory {
 public:
  // Marks the start: the resident size now, and the high-water mark brought down to it.
  PeakMemory() {
    malloc_trim(0);
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.close();
    resetOk_ = static_cast<bool>(reset);
    startKb_ = Read("VmRSS:");
  }
  // MB the peak rose above the start; -1 when the kernel would not reset its mark.
  double GrowthMb() const {
    if (!resetOk_ || startKb_ < 0) return -1;
    const long peak = Read("VmHWM:");
    return peak < 0 ? -1 : static_cast<double>(peak - startKb_) / 1024.0;
  }

 private:
  static long Read(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
  }
  bool resetOk_ = false;
  long startKb_ = -1;
};

}  // namespace bench
