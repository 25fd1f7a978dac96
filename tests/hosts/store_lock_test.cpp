// SPDX-License-Identifier: MIT
// Games and writers sharing one data folder: two writers with the same process id never share
// a temporary file or leave a save that is neither record; a temporary file is removed only
// when no live writer holds it; and a second game on a folder in use says so, reads, and never
// writes over the first game's save (in the store and in the real binary).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/odd_files.h"
#include "hosts/common/file_store.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

constexpr const char* kStore = "Tovermill_Exit-01";

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

struct TempDir {
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tov-lock-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Record n of writer w: a payload whose size and letters depend on both, and a sum over it.
std::string payload_for(int w, int n) {
  size_t len = static_cast<size_t>((n * 2654435761u + w * 40503u) % 30000) + 1;
  std::string s(len, 'a');
  for (size_t i = 0; i < len; ++i) s[i] = static_cast<char>('a' + (n + w + i * 7) % 26);
  return s;
}

uint64_t checksum(int w, int n, const std::string& payload) {
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(w) << 32) ^ n;
  for (unsigned char c : payload) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Empty when `bytes` are one whole record of some writer, else what is wrong with them.
std::string judge_record(const std::string& bytes) {
  std::vector<std::pair<std::string, Json>> kv;
  std::string why;
  if (!parse_store_file(bytes, &kv, &why)) return why;
  if (kv.size() != 4) return "has " + std::to_string(kv.size()) + " keys";
  int w = kv[0].second.get<int>(), n = kv[1].second.get<int>();
  std::string p = kv[2].second.get<std::string>();
  if (p != payload_for(w, n) || kv[3].second.get<uint64_t>() != checksum(w, n, p))
    return "a mixture of records";
  return "";
}

// Two games of the same process id on one folder (as in two containers) are two writers that
// share a process id; threads of one process are exactly that.
TEST(StoreWriters, TwoWritersWithOneProcessIdNeverLeaveASaveThatIsNeitherRecord) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const std::string dir = tmp.path.string();
  const fs::path file = tmp.path / (std::string(kStore) + ".json");
  constexpr int kCommits = 150;
  std::atomic<int> failed{0}, reports{0}, running{2};
  std::atomic<bool> start{false};
  auto writer = [&](int w) {
    while (!start) std::this_thread::yield();
    // Each makes its provider while the other may be writing: a start-up must not take the
    // other's temporary file for a stale one.
    FileStoreProvider stores(dir, [&](const std::string&) { ++reports; });
    auto s = stores.open(kStore);
    for (int n = 1; n <= kCommits; ++n) {
      std::string p = payload_for(w, n);
      s->set("writer", w);
      s->set("n", n);
      s->set("payload", p);
      s->set("checksum", checksum(w, n, p));
      if (!s->commit()) ++failed;
    }
    --running;
  };
  std::thread a(writer, 1), b(writer, 2);
  start = true;
  std::set<std::string> faults;
  int reads = 0;
  while (running > 0) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;  // before the first commit
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    ++reads;
    if (std::string why = judge_record(bytes); !why.empty()) faults.insert(why);
  }
  a.join();
  b.join();
  EXPECT_EQ(failed, 0) << "commits failed";
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(faults.empty()) << faults.size() << " kinds of bad save seen in " << reads
                              << " reads, e.g. " << *faults.begin();
  // The last rename of all was one writer's last record, whole.
  std::string last = read_file(file);
  EXPECT_EQ(judge_record(last), "");
  std::vector<std::pair<std::string, Json>> kv;
  std::string why;
  ASSERT_TRUE(parse_store_file(last, &kv, &why)) << why;
  EXPECT_EQ(kv[1].second, kCommits);
  // Every temporary file went away with its write.
  EXPECT_EQ(names_in(tmp.path),
            (std::set<std::string>{file.filename().string(), ".tovermill.lock"}));
}

TEST(StoreWriters, StartUpRemovesOnlyTemporaryFilesNoLiveWriterHolds) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string me = std::to_string(getpid()), parent = std::to_string(getppid()),
                    dead = std::to_string(child);
  struct Case {
    std::string name;
    bool locked, old, removed;
    int age_s = 0;  // seconds since it was last written, when not old
  };
  char ns[24];
  struct stat nst;
  std::snprintf(ns, sizeof ns, "%llx",
                stat("/proc/self/ns/pid", &nst) == 0 ? (unsigned long long)nst.st_ino : 0ull);
  const std::string here = ns, elsewhere = "f00d" + here;
  // clang-format off
  const std::vector<Case> cases = {
      // A writer of another game that happens to have this process id, still writing.
      {".S.json.tmp-" + me + "-00000000000000a1",     true,  false, false},
      // A live writer in another process namespace, where its id names no process here.
      {".S.json.tmp-" + dead + "-00000000000000a2",   true,  true,  false},
      {".S.json.tmp-" + dead,                         true,  false, false},
      // Left by a writer that is gone.
      {".S.json.tmp-" + dead + "-00000000000000a3",   false, false, true},
      {".S.json.tmp-" + dead,                         false, false, true},
      // Nobody holds it and it was untouched for an hour, whoever's id it carries.
      {".S.json.tmp-" + me + "-00000000000000a4",     false, true,  true},
      {".S.json.tmp-" + parent + "-00000000000000a5", false, true,  true},
      // Fresh, unheld and of a live process: it may be between its making and its lock.
      {".S.json.tmp-" + parent + "-00000000000000a6", false, false, false},
      // Made in this process-id namespace: judged by its process as ever.
      {".S.json.tmp-" + parent + "-00000000000000b1-" + here, false, false, false, 30},
      {".S.json.tmp-" + dead + "-00000000000000b2-" + here,   false, false, true},
      // Made in another namespace, where the id names some other process here: by age alone,
      // once a few seconds went by, and never while its writer holds it.
      {".S.json.tmp-" + parent + "-00000000000000b3-" + elsewhere, false, false, true, 30},
      {".S.json.tmp-1-00000000000000b4-" + elsewhere,              false, false, true, 30},
      {".S.json.tmp-" + parent + "-00000000000000b5-" + elsewhere, true,  false, false, 30},
      {".S.json.tmp-" + parent + "-00000000000000b6-" + elsewhere, false, false, false},
      // Another store's, or not a temporary file's name at all.
      {".T.json.tmp-" + dead,                         false, true,  false},
      {".S.json.tmp-x" + dead,                        false, true,  false},
  };
  // clang-format on
  std::vector<int> held;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Two cases share a name on purpose (held and not held): give each its own folder.
    fs::path dir = tmp.path / std::to_string(i);
    fs::create_directory(dir);
    write_file(dir / c.name, "{\"half");
    write_file(dir / "S.json", "{\"a\": 1}");
    if (c.old || c.age_s) {
      const std::time_t at = std::time(nullptr) - (c.old ? 3600 : c.age_s);
      struct timespec times[2] = {{at, 0}, {at, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, (dir / c.name).c_str(), times, 0), 0);
    }
    if (c.locked) {
      int fd = open((dir / c.name).c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(flock(fd, LOCK_EX), 0);
      held.push_back(fd);
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name + (c.locked ? " held" : "") + (c.old ? " old" : ""));
    fs::path dir = tmp.path / std::to_string(i);
    std::vector<std::string> reports;
    FileStoreProvider stores(dir.string(), [&](const std::string& l) { reports.push_back(l); });
    EXPECT_EQ(stores.open("S")->get("a"), 1);
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed);
    EXPECT_TRUE(reports.empty()) << reports[0];
  }
  for (int fd : held) close(fd);
}

// A game in a child process that holds the folder `dir` with one committed record until
// finish(), then commits once more and ends; finish() gives its exit status.
class FirstGame {
 public:
  explicit FirstGame(const std::string& dir) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      FileStoreProvider stores(dir, [](const std::string&) { _exit(3); });
      auto s = stores.open(kStore);
      s->set("who", "first");
      if (!s->commit()) _exit(4);
      char c = 1;
      if (write(up[1], &c, 1) != 1 || read(down[0], &c, 1) != 1) _exit(5);
      // Still its folder after the second game came and went: it saves as ever.
      s->set("who", "first, later");
      _exit(s->commit() ? 0 : 6);
    }
    close(up[1]);
    close(down[0]);
    up_ = up[0];
    down_ = down[1];
    char c = 0;
    pollfd pfd{up_, POLLIN, 0};
    ready_ = poll(&pfd, 1, 30000) == 1 && read(up_, &c, 1) == 1;
  }
  ~FirstGame() { finish(); }
  bool ready() const { return ready_; }

  int finish() {
    if (pid_ <= 0) return -1;
    char c = 1;
    if (write(down_, &c, 1) != 1) kill(pid_, SIGKILL);
    close(up_);
    close(down_);
    int status = -1;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int up_ = -1, down_ = -1;
  bool ready_ = false;
};

// Runs `body` in a child process, as the user nobody when the test runs as root (so that the
// folder's permissions hold for it); its exit status, or -1.
int in_child(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = -1;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A game's view of `dir`: 0 when it holds the lock and saves, 1 when it is told the folder is
// in use, 2 when it has no lock and saves nothing, 3 when it saves without holding the lock.
int game_on(const std::string& dir, std::vector<std::string>* reports = nullptr) {
  FileStoreProvider stores(dir, [&](const std::string& l) {
    if (reports) reports->push_back(l);
  });
  stores.lock_folder();
  auto s = stores.open("Tovermill_Exit-02");
  s->set("who", "game " + std::to_string(getpid()));
  const bool saved = s->commit();
  if (stores.folder_in_use()) return saved ? 9 : stores.folder_unlockable() ? 2 : 1;
  return saved ? 0 : 4;
}

// A lock file the game may not write, or anything in its place that is not a regular file,
// never makes two games both save: the lock is taken through a descriptor opened for reading,
// or the odd thing is moved aside and the lock taken on a fresh file.
TEST(StoreFolderLock, ALockFileTheGameCannotWriteOrThatIsNoFileStillKeepsASecondGameOut) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    bool moved_aside;
  };
  const std::vector<Case> cases = {
      {"owned by root, mode 0644", [](const fs::path& p) { write_file(p, ""), chmod(p.c_str(), 0644); },
       false},
      {"the game's own, mode 000",
       [](const fs::path& p) {
         write_file(p, ""), chmod(p.c_str(), 0);
         if (geteuid() == 0) {
           ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
         }
       },
       false},
      {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }, true},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, true},
      {"a link", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, true},
      {"a socket",
       [](const fs::path& p) { make_socket_at(p.string()); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    chmod(tmp.path.c_str(), 0777);  // the games' folder, theirs to write
    const fs::path lock = tmp.path / ".tovermill.lock";
    c.make(lock);
    // The first game holds the folder while a second one tries it.
    const int status = in_child([&] {
      std::vector<std::string> reports;
      FileStoreProvider first(tmp.path.string(), [&](const std::string& l) { reports.push_back(l); });
      first.lock_folder();
      if (first.folder_in_use()) return 10;
      auto s = first.open("Tovermill_Exit-02");
      s->set("who", "first");
      if (!s->commit()) return 11;
      if (reports.size() != (c.moved_aside ? 1u : 0u)) return 12;
      if (c.moved_aside && reports[0].find("moved aside") == std::string::npos) return 13;
      pid_t second = fork();
      if (second == 0) _exit(game_on(tmp.path.string()));
      int st = -1;
      waitpid(second, &st, 0);
      if (!WIFEXITED(st)) return 14;
      return WEXITSTATUS(st);
    });
    EXPECT_EQ(status, 1) << "the second game should be told the folder is in use";
    EXPECT_NE(read_file(tmp.path / "Tovermill_Exit-02.json").find("first"), std::string::npos);
    bool aside = false;
    for (auto& e : fs::directory_iterator(tmp.path))
      aside = aside || e.path().filename().string().rfind(".tovermill.lock.damaged-", 0) == 0;
    EXPECT_EQ(aside, c.moved_aside);
  }
}

// When no lock can be had at all (another user's lock file of mode 000, or a FIFO in its place
// that the game may not move, in a folder with the sticky bit), the game says so in one line
// and saves nothing.
TEST(StoreFolderLock, WithNoLockAtAllTheGameSaysSoAndSavesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a lock file of another user";
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO it may not move" : "another user's, mode 000");
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    chmod(tmp.path.c_str(), 01777);
    const fs::path lock = tmp.path / ".tovermill.lock";
    if (fifo) {
      ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    } else {
      write_file(lock, "");
      chmod(lock.c_str(), 0);
    }
    const int status = in_child([&] {
      std::vector<std::string> reports;
      const int seen = game_on(tmp.path.string(), &reports);
      if (reports.size() != 1 || reports[0].find("cannot be locked") == std::string::npos ||
          reports[0].find(tmp.path.string()) == std::string::npos)
        return 20;
      return seen;
    });
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(fs::exists(tmp.path / "Tovermill_Exit-02.json"));
  }
}

TEST(StoreFolderLock, SecondGameSaysTheFolderIsInUseReadsAndNeverWritesOverTheFirst) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const std::string dir = tmp.path.string();
  const fs::path file = tmp.path / (std::string(kStore) + ".json");
  FirstGame first(dir);
  ASSERT_TRUE(first.ready());
  const std::string saved = read_file(file);
  const auto before = names_in(tmp.path);
  {
    std::vector<std::string> reports;
    FileStoreProvider second(dir, [&](const std::string& l) { reports.push_back(l); });
    second.lock_folder();
    EXPECT_TRUE(second.folder_in_use());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(dir), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("in use"), std::string::npos) << reports[0];
    // It may show what the first game saved, but nothing it does reaches the folder.
    auto s = second.open(kStore);
    EXPECT_EQ(s->get("who"), "first");
    s->set("who", "second");
    EXPECT_FALSE(s->commit());
    EXPECT_FALSE(s->commit());
    s->clear();
    auto t = second.open("Tovermill_Exit-02");
    t->set("who", "second");
    EXPECT_FALSE(t->commit());
    t->move_aside("judged unusable");
    s->move_aside("judged unusable");
    EXPECT_EQ(reports.size(), 3u);  // the folder once, and each move aside not done
    for (const auto& r : reports) EXPECT_EQ(r.find('\n'), std::string::npos) << r;
    // A damaged file is named but left where it is.
    write_file(tmp.path / "Tovermill_Exit-03.json", "{\"half");
    EXPECT_EQ(second.open("Tovermill_Exit-03")->size(), 0u);
    EXPECT_TRUE(fs::exists(tmp.path / "Tovermill_Exit-03.json"));
    fs::remove(tmp.path / "Tovermill_Exit-03.json");
  }
  EXPECT_EQ(read_file(file), saved);
  EXPECT_EQ(names_in(tmp.path), before);
  int status = first.finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The first game is gone: the folder is free again.
  std::vector<std::string> reports;
  FileStoreProvider next(dir, [&](const std::string& l) { reports.push_back(l); });
  auto s = next.open(kStore);
  EXPECT_FALSE(next.folder_in_use());
  EXPECT_EQ(s->get("who"), "first, later");
  s->set("who", "next");
  EXPECT_TRUE(s->commit());
  EXPECT_TRUE(reports.empty()) << reports[0];
}

// The real game, headless, on a folder another game holds: one line on stderr naming the
// folder, the script runs to its end, and the save on disk is untouched.
TEST(StoreFolderLock, HeadlessGameOnAFolderInUseSaysSoAndLeavesTheSaveAlone) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const fs::path script = tmp.path / "save.script";
  write_file(script,
             "waitfor root label a2 20000\ntap play_btn\nwaitfor root label a3\n"
             "tap next_btns\nwaitfor root label a4\ntap L1\nwaitfor root label a5\nwait 100\n"
             "waitfor Loadpan_mc frame 1 1 5000\n"
             "waitfor StartGameMc.MainGameMc1 label PLAYPAGE 10000\n"
             "tap StartGameMc.MainGameMc1.Play_level\nexpect StartGameMc.MainGameMc1 label a1\n"
             "deactivate\n");
  auto run = [&](const fs::path& data, const std::string& name) {
    std::string cmd = std::string("'") + TOV_BINARY + "' --headless --ads none --network online" +
                      " --settings '" + (tmp.path / "settings.json").string() + "' --script '" +
                      script.string() + "' --data-dir '" + data.string() + "' >'" +
                      (tmp.path / (name + ".out")).string() + "' 2>'" +
                      (tmp.path / (name + ".err")).string() + "'";
    return std::system(cmd.c_str());
  };
  // On a folder of its own the script saves room 1.
  const fs::path own = tmp.path / "own", shared = tmp.path / "shared";
  ASSERT_EQ(run(own, "own"), 0) << read_file(tmp.path / "own.err");
  ASSERT_TRUE(fs::exists(own / (std::string(kStore) + ".json")));
  EXPECT_EQ(read_file(tmp.path / "own.err"), "");

  // The other game holds the folder, which has the same room-1 save.
  fs::create_directory(shared);
  const fs::path file = shared / (std::string(kStore) + ".json");
  {
    std::vector<std::pair<std::string, Json>> kv;
    std::string why;
    ASSERT_TRUE(parse_store_file(read_file(own / file.filename()), &kv, &why)) << why;
    for (auto& [k, v] : kv)
      if (k == "Score") v = 4242;  // its own score: a save by the new game would differ
    write_file(file, format_store_file(kv));
  }
  FileStoreProvider holder(shared.string(), [](const std::string&) {});
  holder.lock_folder();
  ASSERT_FALSE(holder.folder_in_use());
  const std::string saved = read_file(file);
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  ASSERT_EQ(run(shared, "shared"), 0) << read_file(tmp.path / "shared.err");
  std::string err = read_file(tmp.path / "shared.err");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(shared.string() + " is in use"), std::string::npos) << err;
  // Neither cleared by the new game nor replaced by its save (a rename makes a new file).
  struct stat after;
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(read_file(file), saved);
  EXPECT_EQ(names_in(shared),
            (std::set<std::string>{std::string(kStore) + ".json", ".tovermill.lock"}));
}

}  // namespace
}  // namespace tov
