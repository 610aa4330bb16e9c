#pragma once
// A power-cut simulator for the save. It replays a recorded sequence of file operations on a
// model of a file system and lists every folder a power cut after the first k operations could
// leave on the disk: what a flush made durable survives; of the rest, any subset may have
// reached the disk (file data written but not flushed, also only partly or as zeros, and
// folder entries created, renamed or removed but not flushed in their folder).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tests/support/recording_storage_files.h"

namespace power_cut {

// A folder as the disk holds it: file name -> content.
using DiskImage = std::map<std::string, std::string>;

// Every distinct folder a crash right after ops[0..k) could leave, starting from `before`
// (which is wholly durable). File names in the ops are taken by their last component; every
// operation is taken to be in the one folder.
std::vector<DiskImage> CrashImages(const DiskImage& before, const std::vector<testing_support::FileOp>& ops,
                                   size_t k);

// Short text of an image for failure messages: names with sizes.
std::string Describe(const DiskImage& image);
std::string Describe(const std::vector<testing_support::FileOp>& ops, size_t k);

}  // namespace power_cut
