/*
 * Replays the first k file operations on a small file system model, then works out what the disk
 * could hold if power failed at that point. File data and folder names are tracked apart, because
 * flushing a file does not save its name and flushing the folder does not save its data.
 * CrashImages applies each subset of the unflushed folder changes to the durable folder, asks the
 * model for the possible contents of each file found there, and collects the combinations in a
 * set. The work multiplies with each unflushed change, so recorded sequences should be short.
 */
#include "tests/support/power_cut.h"

#include <algorithm>
#include <set>

namespace power_cut {
namespace {

using testing_support::FileOp;
using testing_support::FileOpKind;

// A change to a file's data that is not durable yet.
struct DataOp {
  // When set, the change empties the file, and offset and bytes are not used.
  bool truncate = false;
  size_t offset = 0;
  std::string bytes;
};

// The live content equals the durable one with the pending changes applied in order. Inodes are
// named by their index and stay in the list after their last name is gone, because the durable
// folder or a pending change may still point to them.
struct Inode {
  std::string durable;
  std::string live;
  std::vector<DataOp> pending;
};

// A change to the folder that is not durable yet; it moves one inode.
struct DirOp {
  enum Kind { create, rename, remove } kind;
  std::string name;  // the created or removed name, or the rename's source
  std::string to;
  int inode;
};

using Dir = std::map<std::string, int>;

// Applying pendingDir in order to durableDir gives liveDir, and each operation below keeps that
// true.
struct Model {
  std::vector<Inode> inodes;
  Dir durableDir, liveDir;
  std::vector<DirOp> pendingDir;
  std::map<int, std::pair<int, size_t>> handles;  // handle -> inode, write position

  explicit Model(const DiskImage& before) {
    for (const auto& [name, content] : before) {
      durableDir[name] = liveDir[name] = static_cast<int>(inodes.size());
      inodes.push_back({content, content, {}});
    }
  }

  void Apply(const FileOp& op) {
    if (!op.ok) return;  // a failed call changed nothing
    // Write, flush and close are recorded without a path, so they find their file through the
    // handle instead.
    const std::string name = op.path.filename().string();
    switch (op.kind) {
      case FileOpKind::open: {
        int ino;
        if (auto it = liveDir.find(name); it != liveDir.end()) {
          ino = it->second;
          // Emptying an existing file is itself unflushed, so the old content may still be on the
          // disk after a crash.
          inodes[ino].pending.push_back({true, 0, {}});
          inodes[ino].live.clear();
        } else {
          ino = static_cast<int>(inodes.size());
          inodes.push_back({});
          liveDir[name] = ino;
          pendingDir.push_back({DirOp::create, name, {}, ino});
        }
        handles[op.handle] = {ino, 0};
        break;
      }
      case FileOpKind::write: {
        // The binding is a reference, so advancing pos moves the stored position and the next
        // write follows on. A handle that no applied open produced makes at() throw.
        auto& [ino, pos] = handles.at(op.handle);
        Inode& f = inodes[ino];
        f.pending.push_back({false, pos, op.bytes});
        if (f.live.size() < pos + op.bytes.size()) f.live.resize(pos + op.bytes.size());
        std::copy(op.bytes.begin(), op.bytes.end(), f.live.begin() + static_cast<std::ptrdiff_t>(pos));
        pos += op.bytes.size();
        break;
      }
      case FileOpKind::flush: {
        Inode& f = inodes[handles.at(op.handle).first];
        // Only the data becomes durable here; a new file's name still waits for the folder flush.
        f.durable = f.live;
        f.pending.clear();
        break;
      }
      case FileOpKind::close: handles.erase(op.handle); break;
      case FileOpKind::rename: {
        const std::string to = op.to.filename().string();
        const int ino = liveDir.at(name);
        // The source goes first, so renaming a file to its own name keeps it. An inode that loses
        // its name to the rename stays in the list, since the durable folder may still link it.
        liveDir.erase(name);
        liveDir[to] = ino;
        pendingDir.push_back({DirOp::rename, name, to, ino});
        break;
      }
      case FileOpKind::flushFolder:
        for (const auto& d : pendingDir) ApplyDir(durableDir, d);
        pendingDir.clear();
        break;
      case FileOpKind::remove: {
        auto it = liveDir.find(name);
        if (it == liveDir.end()) break;
        pendingDir.push_back({DirOp::remove, name, {}, it->second});
        liveDir.erase(it);
        break;
      }
    }
  }

  // Folder changes act on the inode they named when they were made: a rename whose source
  // entry never reached the disk still links that inode under the new name.
  static void ApplyDir(Dir& dir, const DirOp& d) {
    switch (d.kind) {
      case DirOp::create: dir[d.name] = d.inode; break;
      case DirOp::rename: {
        auto it = dir.find(d.name);
        // The source is erased only if it still names the moved inode. Say the disk has a as inode
        // 0, and a is removed, created again as inode 1 and renamed to b: if only the rename
        // survives, b links 1 and a must keep 0.
        if (it != dir.end() && it->second == d.inode) dir.erase(it);
        dir[d.to] = d.inode;
        break;
      }
      case DirOp::remove: {
        auto it = dir.find(d.name);
        if (it != dir.end() && it->second == d.inode) dir.erase(it);
        break;
      }
    }
  }

  // Every content the inode may hold on the disk: each pending change kept or not; a write
  // also torn at its middle and at every page boundary, with its length but none of its bytes
  // (size updated before the data), or with only its second half (pages out of order).
  std::vector<std::string> Contents(int ino) const {
    const Inode& f = inodes[ino];
    std::vector<std::vector<std::string>> variants;  // per pending change; "" entry = dropped
    // A separate flag is needed because an empty string can also be a real form, such as a
    // one-byte write cut at its middle.
    std::vector<std::vector<bool>> dropped;
    for (const DataOp& op : f.pending) {
      std::vector<std::string> v;
      std::vector<bool> d;
      v.push_back({});
      d.push_back(true);
      if (op.truncate) {
        v.push_back({});
        d.push_back(false);
      } else {
        const size_t n = op.bytes.size();
        // The set merges a middle that falls on a page boundary. A write of 10000 bytes is cut at
        // 4096, 5000 and 8192, which with the whole, zeroed, second-half and dropped forms makes 7
        // choices.
        std::set<size_t> cuts{n / 2};
        for (size_t page = kPage; page < n; page += kPage) cuts.insert(page);
        std::vector<std::string> forms{op.bytes, std::string(n, '\0')};
        for (size_t c : cuts) forms.push_back(op.bytes.substr(0, c));
        forms.push_back(std::string(n / 2, '\0') + op.bytes.substr(n / 2));
        for (auto& form : forms) {
          v.push_back(std::move(form));
          d.push_back(false);
        }
      }
      variants.push_back(std::move(v));
      dropped.push_back(std::move(d));
    }
    std::set<std::string> out;
    std::vector<size_t> pick(f.pending.size(), 0);
    for (;;) {
      // Each combination starts from the durable content and replays the kept changes in their
      // original order, so a kept truncation wipes only what came before it.
      std::string c = f.durable;
      for (size_t i = 0; i < f.pending.size(); ++i) {
        if (dropped[i][pick[i]]) continue;
        const DataOp& op = f.pending[i];
        if (op.truncate) {
          c.clear();
          continue;
        }
        const std::string& bytes = variants[i][pick[i]];
        // If an earlier write was dropped, the gap before this one reads as zeros.
        if (c.size() < op.offset + bytes.size()) c.resize(op.offset + bytes.size(), '\0');
        std::copy(bytes.begin(), bytes.end(), c.begin() + static_cast<std::ptrdiff_t>(op.offset));
      }
      out.insert(std::move(c));
      size_t i = 0;
      // The picks count like an odometer: the first change moves fastest and wraps into the next,
      // and the loop ends when the last one wraps. Without pending changes it ends after the
      // durable content alone.
      for (; i < pick.size(); ++i) {
        if (++pick[i] < variants[i].size()) break;
        pick[i] = 0;
      }
      if (i == pick.size()) break;
    }
    return {out.begin(), out.end()};
  }

  static constexpr size_t kPage = 4096;
};

}  // namespace

std::vector<DiskImage> CrashImages(const DiskImage& before, const std::vector<FileOp>& ops, size_t k) {
  Model m(before);
  for (size_t i = 0; i < k && i < ops.size(); ++i) m.Apply(ops[i]);
  std::set<DiskImage> images;
  const size_t d = m.pendingDir.size();
  // Each bit keeps or drops one pending folder change: with two of them, masks 0 to 3 give
  // neither, the first, the second and both. The shift needs fewer pending changes than size_t has
  // bits.
  for (size_t mask = 0; mask < (size_t{1} << d); ++mask) {
    Dir dir = m.durableDir;
    for (size_t i = 0; i < d; ++i)
      if (mask & (size_t{1} << i)) Model::ApplyDir(dir, m.pendingDir[i]);
    // Product over the contents each linked inode may have.
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    for (const auto& [name, ino] : dir) files.push_back({name, m.Contents(ino)});
    // Index 0 is valid for each file because Contents returns at least one entry. A folder without
    // files yields one empty image.
    std::vector<size_t> pick(files.size(), 0);
    for (;;) {
      DiskImage image;
      for (size_t i = 0; i < files.size(); ++i) image[files[i].first] = files[i].second[pick[i]];
      images.insert(std::move(image));
      size_t i = 0;
      for (; i < pick.size(); ++i) {
        if (++pick[i] < files[i].second.size()) break;
        pick[i] = 0;
      }
      if (i == pick.size()) break;
    }
  }
  return {images.begin(), images.end()};
}

// Sizes stand in for the contents, which may be long or hold zero bytes.
std::string Describe(const DiskImage& image) {
  std::string s = "{";
  for (const auto& [name, content] : image) {
    if (s.size() > 1) s += ", ";
    s += name + ": " + std::to_string(content.size()) + " bytes";
  }
  return s + "}";
}

std::string Describe(const std::vector<FileOp>& ops, size_t k) {
  // The names are indexed by the enum's value, so they must keep the order of FileOpKind.
  static const char* names[] = {"open", "write", "flush", "close", "rename", "flushFolder", "remove"};
  std::string s;
  for (size_t i = 0; i < k && i < ops.size(); ++i) {
    if (!s.empty()) s += ", ";
    s += names[static_cast<int>(ops[i].kind)];
    if (!ops[i].path.empty() && ops[i].kind != FileOpKind::flushFolder) s += " " + ops[i].path.filename().string();
    if (ops[i].kind == FileOpKind::rename) s += "->" + ops[i].to.filename().string();
  }
  return "crash after [" + s + "]";
}

}  // namespace power_cut
