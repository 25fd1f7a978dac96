// SPDX-License-Identifier: MIT
// The steps of a save, watched one by one through the store's file calls. A store's commit and
// the settings file's mute write each lock a temporary file of their own, write it, fsync it,
// rename it over the file and fsync the folder, in that order, so that power lost at any moment
// leaves the old file or the new one; the page cache hides a missing fsync from any test that
// only kills the writer. A failure of any step fails the write and leaves no temporary file,
// and before the rename the old file exactly as it was. A writer in another process holds each
// temporary file's lock for as long as it writes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "hosts/common/file_store.h"
#include "hosts/common/settings_file.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

constexpr const char* kStore = "Tovermill_Exit-01";

struct TempDir {
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tov-steps-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> temporaries_in(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos)
      out.push_back(e.path().filename().string());
  return out;
}

ino_t inode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// One watched call: "lock", "write" (a run of writes counts once), "fsync file",
// "fsync folder" or "rename"; the inode it acted on, and for a rename the name it gave.
struct Call {
  std::string op;
  ino_t ino = 0;
  std::string to;
};

struct Watch {
  std::vector<Call> calls;
  std::string fail_op;  // the step made to fail, with fail_errno; empty: none
  int fail_errno = 0;
};
Watch* watch = nullptr;

ino_t inode_of(int fd, bool* dir = nullptr) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return 0;
  if (dir) *dir = S_ISDIR(st.st_mode);
  return st.st_ino;
}

// Records the call; true when it is the one to fail (errno is then set).
bool seen(const std::string& op, ino_t ino, const std::string& to = "") {
  if (op != "write" || watch->calls.empty() || watch->calls.back().op != "write")
    watch->calls.push_back({op, ino, to});
  if (watch->fail_op != op) return false;
  errno = watch->fail_errno;
  return true;
}

ssize_t watched_write(int fd, const void* buf, size_t n) {
  return seen("write", inode_of(fd)) ? -1 : ::write(fd, buf, n);
}
int watched_fsync(int fd) {
  bool dir = false;
  ino_t ino = inode_of(fd, &dir);
  return seen(dir ? "fsync folder" : "fsync file", ino) ? -1 : ::fsync(fd);
}
int watched_rename(const char* from, const char* to) {
  return seen("rename", inode(from), to) ? -1 : ::rename(from, to);
}
int watched_flock(int fd, int op) { return seen("lock", inode_of(fd)) ? -1 : ::flock(fd, op); }

// Puts the watched calls in for its life, then the system's back.
struct Watched {
  explicit Watched(std::string fail_op = "", int fail_errno = 0) {
    w.fail_op = std::move(fail_op);
    w.fail_errno = fail_errno;
    saved = file_ops();
    watch = &w;
    file_ops() = {watched_write, watched_fsync, watched_rename, watched_flock};
  }
  ~Watched() {
    file_ops() = saved;
    watch = nullptr;
  }
  Watch w;
  FileOps saved;
};

// A file written as a save is: how to make its old version, write its new one, and read back
// which of the two a fresh reader finds ("old", "new", or what it found instead).
struct Target {
  const char* name;
  std::function<fs::path(const fs::path& dir)> file;
  std::function<void(const fs::path& dir)> write_old;
  std::function<bool(const fs::path& dir, const Report& report)> write_new;
  std::function<std::string(const fs::path& dir)> read_back;
};

bool commit_level(const fs::path& dir, const char* level, const Report& report) {
  FileStoreProvider stores(dir.string(), report);
  auto s = stores.open(kStore);
  s->set("level", level);
  s->set("notes", std::string(20000, 'n'));  // more than one page, so write has work to do
  return s->commit();
}

const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
      {"store", [](const fs::path& dir) { return dir / (std::string(kStore) + ".json"); },
       [](const fs::path& dir) { ASSERT_TRUE(commit_level(dir, "old", nullptr)); },
       [](const fs::path& dir, const Report& r) { return commit_level(dir, "new", r); },
       [](const fs::path& dir) {
         std::string lines;
         FileStoreProvider stores(dir.string(), [&](const std::string& l) { lines += l; });
         Json level = stores.open(kStore)->get("level");
         return lines.empty() && level.is_string() ? level.get<std::string>() : lines;
       }},
      {"settings", [](const fs::path& dir) { return dir / "settings.json"; },
       [](const fs::path& dir) {
         std::ofstream(dir / "settings.json") << "{\"scale\": \"fit\", \"mute\": false}\n";
       },
       [](const fs::path& dir, const Report& r) {
         return save_mute_setting((dir / "settings.json").string(), true, r);
       },
       [](const fs::path& dir) {
         std::string lines;
         Settings s = load_settings((dir / "settings.json").string(), dir.string(),
                                    [&](const std::string& l) { lines += l; });
         if (!lines.empty()) return lines;
         if (s.scale != StageScale::Fit) return std::string("scale lost");
         return std::string(s.mute ? "new" : "old");
       }},
  };
  return all;
}

TEST(StoreCommitSteps, LockWriteFsyncRenameFsyncFolderInThatOrder) {
  for (const Target& t : targets()) {
    SCOPED_TRACE(t.name);
    TempDir d;
    t.write_old(d.path);
    std::vector<std::string> lines;
    Watched watched;
    ASSERT_TRUE(t.write_new(d.path, [&](const std::string& l) { lines.push_back(l); }));
    EXPECT_TRUE(lines.empty()) << lines.front();
    std::vector<std::string> ops;
    for (const Call& c : watched.w.calls) ops.push_back(c.op);
    ASSERT_EQ(ops, (std::vector<std::string>{"lock", "write", "fsync file", "rename",
                                             "fsync folder"}));
    // One temporary file is locked, written, made durable and becomes the file; then the
    // folder holding its new name is made durable.
    const auto& c = watched.w.calls;
    const ino_t written = inode(t.file(d.path).string());
    EXPECT_NE(written, 0u);
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(c[i].ino, written) << c[i].op;
    EXPECT_EQ(c[3].to, t.file(d.path).string());
    EXPECT_EQ(c[4].ino, inode(d.path.string()));
    EXPECT_TRUE(temporaries_in(d.path).empty());
    EXPECT_EQ(t.read_back(d.path), "new");
  }
}

TEST(StoreCommitSteps, AFailedStepFailsTheWriteAndKeepsTheOldFile) {
  struct Case {
    const char* op;
    const char* says;   // the step the report names
    bool renamed;       // the new file is already in place when the step fails
  };
  const Case cases[] = {{"write", "write of", false},
                        {"fsync file", "fsync of", false},
                        {"rename", "rename of", false},
                        {"fsync folder", "fsync of", true}};
  for (const Target& t : targets()) {
    for (const Case& k : cases) {
      for (int e : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::string(t.name) + ", " + k.op + " fails with " + std::strerror(e));
        TempDir d;
        t.write_old(d.path);
        const std::string before = read_file(t.file(d.path));
        std::vector<std::string> lines;
        {
          Watched watched(k.op, e);
          EXPECT_FALSE(t.write_new(d.path, [&](const std::string& l) { lines.push_back(l); }));
          ASSERT_FALSE(watched.w.calls.empty());
          EXPECT_EQ(watched.w.calls.back().op, k.op) << "went on after the failed step";
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(k.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::strerror(e)), std::string::npos) << lines[0];
        EXPECT_EQ(temporaries_in(d.path), std::vector<std::string>{});
        if (k.renamed) {
          // Past the rename nothing can be undone: the file is the whole new one, and the
          // caller, told the write failed, writes again later.
          EXPECT_EQ(t.read_back(d.path), "new");
        } else {
          EXPECT_EQ(read_file(t.file(d.path)), before);
          EXPECT_EQ(t.read_back(d.path), "old");
        }
      }
    }
  }
}

// While a game in another process commits records of a few megabytes in a loop, every
// temporary file seen in the folder is tried with a lock of our own. Taking it while the file
// still stands under its temporary name with bytes in it means the writer wrote it unlocked: a
// writer takes its lock before its first byte and keeps it until after the rename.
TEST(StoreCommitSteps, AnotherProcessNeverGetsTheLockOfATemporaryFileBeingWritten) {
  TempDir d;
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(stop[1]);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    FileStoreProvider stores(d.path.string(), nullptr);
    auto s = stores.open(kStore);
    char c;
    for (int n = 0; n < 100000 && read(stop[0], &c, 1) < 0 && errno == EAGAIN; ++n) {
      s->set("n", n);
      const size_t bytes = (1u << 20) + (n % 8) * (1u << 18);
      s->set("payload", std::string(bytes, static_cast<char>('a' + n % 26)));
      if (!s->commit()) _exit(2);
    }
    _exit(0);
  }
  close(stop[0]);
  const std::string prefix = std::string(".") + kStore + ".json.tmp-";
  std::set<std::string> names;
  int refused = 0;
  std::vector<std::string> taken;
  int status = 0;
  bool ended = false;
  while (refused < 40 && taken.empty() && names.size() < 3000) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    for (auto& e : fs::directory_iterator(d.path)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      names.insert(name);
      const std::string path = e.path().string();
      int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) ++refused;
      } else {
        struct stat held;
        // Size first, then the name, both while the lock is ours.
        if (::fstat(fd, &held) == 0 && held.st_size > 0 && inode(path) == held.st_ino)
          taken.push_back(name + " (" + std::to_string(held.st_size) + " bytes)");
        ::flock(fd, LOCK_UN);
      }
      ::close(fd);
    }
  }
  close(stop[1]);
  if (!ended) {
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
  EXPECT_EQ(taken, std::vector<std::string>{}) << "locked while being written";
  EXPECT_GT(refused, 0) << "no temporary file was ever caught being written, of "
                        << names.size() << " seen";
}

}  // namespace
}  // namespace tov
