// SPDX-License-Identifier: MIT
// Crash safety of the file store: a writer process is killed with SIGKILL at random moments
// while it commits record after record; every time, the store must open with the last record
// the writer finished or a later one, complete and unreported, never a damaged file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <set>

#include "hosts/common/file_store.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

constexpr const char* kStore = "Tovermill_Exit-01";

// Record n: a payload whose size and letters depend on n, and a checksum over both.
std::string payload_for(uint64_t n) {
  size_t len = static_cast<size_t>((n * 2654435761u) % 50000) + 1;
  std::string s(len, 'a');
  for (size_t i = 0; i < len; ++i) s[i] = static_cast<char>('a' + (n + i * 7) % 26);
  return s;
}

uint64_t checksum(uint64_t n, const std::string& payload) {
  uint64_t h = 1469598103934665603ull ^ n;
  for (unsigned char c : payload) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Commits records from+1, from+2, ... for ever; tells the parent (through `fd`) the number of
// the first one it finished, so each round is known to make progress.
[[noreturn]] void writer(const std::string& dir, uint64_t from, int fd) {
  FileStoreProvider stores(dir, [](const std::string&) { _exit(3); });
  auto s = stores.open(kStore);
  for (uint64_t n = from + 1;; ++n) {
    std::string p = payload_for(n);
    s->set("counter", n);
    s->set("payload", p);
    s->set("checksum", checksum(n, p));
    if (!s->commit()) _exit(4);
    if (n == from + 1 && write(fd, &n, sizeof n) != sizeof n) _exit(5);
  }
}

TEST(StoreCrashSafety, KilledWriterAlwaysLeavesACompleteRecord) {
  std::string tmpl = (fs::temp_directory_path() / "tov-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl;
  struct RemoveAtEnd {
    std::string d;
    ~RemoveAtEnd() {
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  } remove_at_end{dir};
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> pause_us(0, 3000);
  uint64_t last = 0;  // number of the record on disk after the previous round
  int advanced = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(dir, last, fds[1]);
    }
    close(fds[1]);
    uint64_t finished = 0;
    pollfd pfd{fds[0], POLLIN, 0};
    bool told =
        poll(&pfd, 1, 30000) == 1 && read(fds[0], &finished, sizeof finished) == sizeof finished;
    close(fds[0]);
    if (told) usleep(static_cast<useconds_t>(pause_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(told) << "the writer finished no record; exit status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;

    std::vector<std::string> reports;
    FileStoreProvider stores(dir, [&](const std::string& l) { reports.push_back(l); });
    auto s = stores.open(kStore);
    ASSERT_TRUE(reports.empty()) << reports[0];
    ASSERT_EQ(s->keys(), (std::vector<std::string>{"counter", "payload", "checksum"}));
    uint64_t n = s->get("counter").get<uint64_t>();
    std::string p = s->get("payload").get<std::string>();
    ASSERT_GE(n, finished);
    ASSERT_EQ(p, payload_for(n));
    ASSERT_EQ(s->get("checksum").get<uint64_t>(), checksum(n, p));
    if (n > finished) ++advanced;
    last = n;
  }
  // Only the store file and the folder's lock file are left: nothing damaged, no temporary
  // file of a dead writer.
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{std::string(kStore) + ".json", ".tovermill.lock"}));
  RecordProperty("rounds_past_first_record", advanced);
}

}  // namespace
}  // namespace tov
