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
#include <set>
#include <sstream>
#include <thread>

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
  };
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
    if (c.old) {
      struct timespec times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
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
