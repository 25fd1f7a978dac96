// SPDX-License-Identifier: MIT
// The file-backed local store: values keep their types and order across runs, clear and
// move_aside behave, and damaged files, bad names and unusable directories are reported without
// losing a byte of what was on disk.
#include "hosts/common/file_store.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace tov {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the byte-for-byte checks. A file that cannot be opened
// reads as an empty string, so tests check existence separately.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, and the next line may already open the file.
void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Each test gets a directory of its own and one list of reports, which every provider made by
// provider() appends to. Tests that make several providers therefore count reports since the last
// clear, not per provider.
class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tov-store-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so tmpl must be a writable string and
    // is copied to dir after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh provider, as a new run of the game would make.
  std::unique_ptr<FileStoreProvider> provider(const fs::path& where = {}) {
    // An empty path stands for the test's own directory. The callback holds a pointer to the
    // fixture, so a provider must not outlive the test.
    return std::make_unique<FileStoreProvider>(
        (where.empty() ? dir : where).string(),
        [this](const std::string& l) { reports.push_back(l); });
  }
  // Matches part of the file name, directly in dir and not below it. Directory order is
  // unspecified, so callers expect a single match or compare the contents as a set.
  std::vector<fs::path> files_with(const std::string& part) const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
  }
  // The count is the total since reports was last cleared. A failing ASSERT here leaves this
  // helper but not the test that called it, so a caller may still run on with an empty list.
  void expect_one_line_reports(size_t n) {
    ASSERT_EQ(reports.size(), n) << (reports.empty() ? "" : reports.back());
    for (const auto& r : reports) EXPECT_EQ(r.find('\n'), std::string::npos) << r;
  }

  fs::path dir;
  std::vector<std::string> reports;
};

TEST_F(FileStoreTest, ValuesKeepTheirTypesAndOrderAcrossRuns) {
  const Json nested = Json::array({0, Json::array({1, 0, 1}), Json::array(), "x"});
  {
    // The provider is a temporary that is gone after this statement, so the store has to work and
    // commit without it.
    auto s = provider()->open("Tovermill_Exit-01");
    s->set("SameCount", 3);
    s->set("SAME_HIT_ARR", false);
    // Too large for 32 bits, so a store that narrowed its integers would fail here.
    s->set("Score", -1234567890123LL);
    s->set("ratio", 0.25);
    s->set("text", "Schlüssel \"a\"\n\ttab");
    s->set("GME_ARRAY", nested);
    s->set("SameCount", 4);  // replacing keeps the first position
    EXPECT_EQ(s->size(), 6u);
    EXPECT_TRUE(s->commit());
  }
  // A new provider has no open stores to hand back, so these values can come from the file alone.
  auto s = provider()->open("Tovermill_Exit-01");
  EXPECT_EQ(s->keys(), (std::vector<std::string>{"SameCount", "SAME_HIT_ARR", "Score", "ratio",
                                                 "text", "GME_ARRAY"}));
  // The type is checked apart from the value because JSON comparison treats 4 and 4.0 as equal, so
  // a count that came back as a float would pass the next line.
  EXPECT_TRUE(s->get("SameCount").is_number_integer());
  EXPECT_EQ(s->get("SameCount"), 4);
  EXPECT_TRUE(s->get("SAME_HIT_ARR").is_boolean());
  EXPECT_EQ(s->get("SAME_HIT_ARR"), false);
  EXPECT_EQ(s->get("Score").get<long long>(), -1234567890123LL);
  EXPECT_TRUE(s->get("ratio").is_number_float());
  EXPECT_EQ(s->get("ratio"), 0.25);
  EXPECT_EQ(s->get("text"), "Schlüssel \"a\"\n\ttab");
  EXPECT_EQ(s->get("GME_ARRAY"), nested);
  EXPECT_TRUE(s->get("missing").is_null());
  EXPECT_FALSE(s->has("missing"));
  EXPECT_TRUE(s->has("ratio"));
  expect_one_line_reports(0);

  // The file itself is one object in the same key order.
  auto doc = nlohmann::ordered_json::parse(read_file(dir / "Tovermill_Exit-01.json"));
  ASSERT_TRUE(doc.is_object());
  // ordered_json keeps the order of the text. Sorted keys would put GME_ARRAY first, so finding it
  // last and SameCount first shows that insertion order was written.
  EXPECT_EQ(doc.begin().key(), "SameCount");
  EXPECT_EQ((--doc.end()).key(), "GME_ARRAY");
}

TEST_F(FileStoreTest, SameNameGivesSameObjectAndNamesAreSeparate) {
  auto p = provider();
  auto a = p->open("Tovermill_Exit-01");
  // Compares the pointers, not the contents: one provider hands out one object per name.
  EXPECT_EQ(a, p->open("Tovermill_Exit-01"));
  auto b = p->open("Tovermill_Exit-02");
  EXPECT_NE(a, b);
  a->set("k", 1);
  // The value is seen through a second open before any commit, since both handles are the same
  // object.
  EXPECT_EQ(p->open("Tovermill_Exit-01")->get("k"), 1);
  EXPECT_EQ(b->size(), 0u);
  EXPECT_TRUE(a->commit());
  EXPECT_TRUE(b->commit());
  EXPECT_EQ(provider()->open("Tovermill_Exit-02")->size(), 0u);
  EXPECT_EQ(provider()->open("Tovermill_Exit-01")->get("k"), 1);
}

TEST_F(FileStoreTest, ClearEmptiesTheStoreAndRemovesItsFile) {
  auto p = provider();
  auto s = p->open("S");
  s->set("a", 1);
  s->set("b", Json::array({1, 2}));
  ASSERT_TRUE(s->commit());
  ASSERT_TRUE(fs::exists(dir / "S.json"));
  s->clear();
  EXPECT_EQ(s->size(), 0u);
  EXPECT_TRUE(s->keys().empty());
  // The file goes at once, without a commit, so a run that ends right after a clear does not bring
  // the old values back.
  EXPECT_FALSE(fs::exists(dir / "S.json"));
  EXPECT_EQ(provider()->open("S")->size(), 0u);
  s->clear();  // clearing an empty store is harmless
  s->set("c", true);
  EXPECT_EQ(s->keys(), std::vector<std::string>{"c"});
  // An empty committed store reads back empty too.
  auto e = p->open("E");
  // Nothing was ever set, yet the commit succeeds, and reopening must not take the result for a
  // damaged file: no report is expected below.
  ASSERT_TRUE(e->commit());
  EXPECT_EQ(provider()->open("E")->size(), 0u);
  expect_one_line_reports(0);
}

TEST_F(FileStoreTest, DamagedFilesAreMovedAsideReportedAndOpenEmpty) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;  // part of the report
  };
  // The offset in the bad UTF-8 case counts from zero: seven bytes come before \xc3, which needs a
  // continuation byte that \x28 is not. The binary case gives its length because the text starts
  // with a NUL; 14 counts the closing NUL too. The too large case passes the limit by the nine
  // bytes around the x's.
  const std::vector<Case> cases = {
      {"truncated", R"({"SameCount": 3, "GME_ARRAY": [1, 2)", "not JSON"},
      {"array", "[1, 2, 3]", "not a JSON object (it is a list)"},
      {"number", "17", "not a JSON object (it is a number)"},
      {"binary", std::string("\x00\x01\xfe\xff\x7f\x80garbage", 14), "not UTF-8"},
      {"bad utf8 in text", "{\"a\": \"\xc3\x28\"}", "not UTF-8 text (bad byte at offset 7)"},
      {"deep nesting", "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
       "nested more than 64 levels"},
      {"empty", "", "empty file"},
      {"blank", " \n\t ", "empty file"},
      {"two objects", "{} {}", "not JSON"},
      {"too large", "{\"a\": \"" + std::string(kMaxStoreFileBytes, 'x') + "\"}", "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reports add up over the cases, so each one starts from an empty list to expect exactly one.
    reports.clear();
    write_file(dir / "S.json", c.bytes);
    auto s = provider()->open("S");
    EXPECT_EQ(s->size(), 0u);
    expect_one_line_reports(1);
    // The ASSERT in the helper does not end this loop, so this keeps reports[0] from being read
    // when there is none.
    if (reports.size() != 1) continue;
    EXPECT_NE(reports[0].find((dir / "S.json").string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.fault), std::string::npos) << reports[0];
    // The damaged file is moved and not copied, which frees the name for the commit below.
    EXPECT_FALSE(fs::exists(dir / "S.json"));
    auto aside = files_with("S.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(reports[0].find(aside[0].string()), std::string::npos) << reports[0];
    EXPECT_EQ(read_file(aside[0]), c.bytes);  // kept byte for byte
    // The store works on: a new record is written and read back.
    s->set("ok", 1);
    EXPECT_TRUE(s->commit());
    EXPECT_EQ(provider()->open("S")->get("ok"), 1);
    // Without this the next case would find two files set aside. The S.json just committed can
    // stay, as the next case overwrites it.
    fs::remove(aside[0]);
  }
}

TEST_F(FileStoreTest, SecondDamageInTheSameSecondGetsItsOwnAsideName) {
  for (int i = 0; i < 3; ++i) {
    write_file(dir / "S.json", "oops" + std::to_string(i));
    // Opening is enough to move the damaged file away, so each round writes a new S.json.
    provider()->open("S");
  }
  auto aside = files_with("S.json.damaged-");
  ASSERT_EQ(aside.size(), 3u);
  std::set<std::string> contents;
  for (auto& a : aside) contents.insert(read_file(a));
  // All three texts survive, so no later move replaced an earlier file. A set is used because the
  // directory lists them in any order.
  EXPECT_EQ(contents, (std::set<std::string>{"oops0", "oops1", "oops2"}));
}

TEST_F(FileStoreTest, DirectoryInPlaceOfTheFileIsSetAside) {
  fs::create_directory(dir / "S.json");
  write_file(dir / "S.json" / "inner", "keep me");
  auto s = provider()->open("S");
  expect_one_line_reports(1);
  EXPECT_NE(reports[0].find("not a regular file"), std::string::npos) << reports[0];
  auto aside = files_with("S.json.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  // The folder is moved whole, with what it holds.
  EXPECT_EQ(read_file(aside[0] / "inner"), "keep me");
  s->set("a", 1);
  EXPECT_TRUE(s->commit());
}

// What is in the save's place is judged before it is read: nothing blocks the open and no link
// is followed. Each open runs in a child process, so a store that blocks fails the test (the
// child is ended by an alarm) instead of hanging it.
TEST_F(FileStoreTest, FifoSocketOrLinkInPlaceOfTheFileIsSetAsideWithoutBlocking) {
  write_file(dir / "record.json", "{\"a\": 1}");
  // Opening a FIFO for reading normally waits for a writer, and this one has none, so a store that
  // followed the link to it would hang.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::function<void()> make;
    mode_t kind;        // of what is set aside
    const char* fault;  // part of the report
  };
  const std::vector<Case> cases = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo((dir / "S.json").c_str(), 0644), 0); }, S_IFIFO, "a FIFO"},
      {"link to a FIFO", [&] { fs::create_symlink(dir / "pipe", dir / "S.json"); }, S_IFLNK,
       "symbolic link"},
      {"link to a record", [&] { fs::create_symlink(dir / "record.json", dir / "S.json"); },
       S_IFLNK, "symbolic link"},
      {"socket",
       [&] {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         std::string path = (dir / "S.json").string();
         // sun_path is a fixed array. The strict comparison leaves room for the closing NUL that
         // the copy below includes.
         ASSERT_LT(path.size(), sizeof addr.sun_path);
         std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
         // bind creates the socket's entry in the directory, and closing the descriptor does not
         // remove it, so the store meets a socket nobody listens on.
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         close(fd);
       },
       S_IFSOCK, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // The child has its own copy of memory, so its reports come back through a file. The name does
    // not match the search for files set aside.
    const fs::path said = dir / "reports.txt";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The default action of SIGALRM ends the process, which the parent tells apart from other
      // failures by the signal number.
      alarm(20);
      std::ofstream out(said);
      FileStoreProvider stores(dir.string(), [&](const std::string& l) { out << l << "\n"; });
      size_t size = stores.open("S")->size();
      // _exit runs no destructors, so the buffered report would be lost unless the stream is
      // closed first.
      out.close();
      // Leaves at once, so the child does not go on to run the rest of the tests. Status 7 means
      // the store did not open empty.
      _exit(size == 0 ? 0 : 7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the open blocked";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string line = read_file(said);
    fs::remove(said);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find((dir / "S.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    struct stat st;
    // lstat looks at the entry itself, so a link left in place would be found whatever it points
    // to.
    EXPECT_NE(lstat((dir / "S.json").c_str(), &st), 0);
    auto aside = files_with("S.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(lstat(aside[0].c_str(), &st), 0);
    // With stat in place of lstat, the link to a FIFO would show as S_IFIFO and the link to a
    // record as a regular file, hiding that the link itself was moved.
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    // The store works on with a file of its own; what a link pointed to is untouched.
    auto s = provider()->open("S");
    s->set("b", 2);
    EXPECT_TRUE(s->commit());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "S.json")));
    EXPECT_EQ(read_file(dir / "record.json"), "{\"a\": 1}");
    // Frees the name for the next case: mkfifo, create_symlink and bind all fail if the entry
    // exists.
    fs::remove(dir / "S.json");
    fs::remove(aside[0]);
  }
  expect_one_line_reports(0);
}

TEST_F(FileStoreTest, BadNamesGiveMemoryStoresAndTouchNoFile) {
  // The name of 101 letters is one longer than the longest good name below. The last one gives its
  // length so that the NUL and the x after it stay in the string.
  const std::vector<std::string> names = {"",
                                          ".hidden",
                                          "..",
                                          "../escape",
                                          "a/b",
                                          "with space",
                                          "line\nbreak",
                                          "tab\t",
                                          std::string(101, 'n'),
                                          "Schlüssel",
                                          std::string("nul\0x", 5)};
  for (const auto& name : names) {
    // PrintToString escapes line breaks and NULs, so the trace stays readable.
    SCOPED_TRACE(testing::PrintToString(name));
    reports.clear();
    auto p = provider();
    auto s = p->open(name);
    expect_one_line_reports(1);
    EXPECT_EQ(s->name(), name);
    EXPECT_EQ(p->open(name), s);  // still one object per name
    s->set("a", 1);
    EXPECT_EQ(s->get("a"), 1);
    EXPECT_FALSE(s->commit());
    EXPECT_FALSE(s->commit());
    EXPECT_EQ(reports.size(), 2u);  // the open, and the first refused commit only
    s->clear();
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(fs::is_empty(dir));
    // "../escape" would land beside the test's directory, where the check on dir cannot see it.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.json"));
  }
  // Exactly 100 characters still pass, and dots are accepted anywhere but at the start.
  for (const std::string& good :
       {std::string(100, 'n'), std::string("a.b-c_D9"), std::string("x..")}) {
    reports.clear();
    auto s = provider()->open(good);
    s->set("v", 2);
    EXPECT_TRUE(s->commit()) << good;
    EXPECT_TRUE(fs::exists(dir / (good + ".json")));
    expect_one_line_reports(0);
  }
}

TEST_F(FileStoreTest, MissingDirectoryIsMadeAndAnImpossibleOneKeepsValuesInMemory) {
  auto nested = provider(dir / "a" / "b" / "c");
  auto s = nested->open("S");
  s->set("x", 1);
  EXPECT_TRUE(s->commit());
  EXPECT_TRUE(fs::exists(dir / "a" / "b" / "c" / "S.json"));
  expect_one_line_reports(0);

  write_file(dir / "plain", "a file, not a folder");
  // A folder cannot be made below a regular file, so creating this one must fail.
  auto blocked = provider(dir / "plain" / "data");
  auto t = blocked->open("S");
  expect_one_line_reports(1);
  EXPECT_NE(reports[0].find((dir / "plain" / "data").string()), std::string::npos) << reports[0];
  t->set("x", 2);
  EXPECT_EQ(t->get("x"), 2);
  EXPECT_FALSE(t->commit());
  // Two in all: one from the open and one from the refused commit.
  expect_one_line_reports(2);
  t->clear();  // there is no file to remove, and nothing to say about it
  expect_one_line_reports(2);
  EXPECT_EQ(read_file(dir / "plain"), "a file, not a folder");
}

TEST_F(FileStoreTest, FailedCommitReportsKeepsValuesAndLeavesNoTemporaryFile) {
  auto s = provider()->open("S");
  s->set("x", 1);
  // A non-empty folder where the file goes: the final rename cannot replace it.
  fs::create_directory(dir / "S.json");
  write_file(dir / "S.json" / "inner", "");
  EXPECT_FALSE(s->commit());
  expect_one_line_reports(1);
  EXPECT_NE(reports[0].find("rename"), std::string::npos) << reports[0];
  EXPECT_EQ(s->get("x"), 1);
  EXPECT_TRUE(files_with(".tmp-").empty());
  fs::remove_all(dir / "S.json");
  // Nothing is set again before this second try, so the failed commit must have left the store
  // ready to be written.
  EXPECT_TRUE(s->commit());
  EXPECT_EQ(provider()->open("S")->get("x"), 1);
}

TEST_F(FileStoreTest, MoveAsideKeepsTheRecordAndEmptiesTheStore) {
  {
    auto s = provider()->open("S");
    s->set("GameComplete", false);
    ASSERT_TRUE(s->commit());
  }
  const std::string on_disk = read_file(dir / "S.json");
  // A new provider makes the store load the record from disk, as a later run would.
  auto p = provider();
  auto s = p->open("S");
  s->move_aside("record has 1 key instead of 17");
  EXPECT_EQ(s->size(), 0u);
  expect_one_line_reports(1);
  EXPECT_NE(reports[0].find("record has 1 key instead of 17"), std::string::npos);
  EXPECT_NE(reports[0].find((dir / "S.json").string()), std::string::npos);
  auto aside = files_with("S.json.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(aside[0]), on_disk);
  EXPECT_FALSE(fs::exists(dir / "S.json"));
  s->set("fresh", 1);
  EXPECT_TRUE(s->commit());
  EXPECT_EQ(provider()->open("S")->keys(), std::vector<std::string>{"fresh"});

  // Values never committed are still kept aside as a copy.
  auto t = p->open("T");
  t->set("only", "in memory");
  // T has no file that could be renamed, so the copy set aside has to be written from the values
  // in memory.
  t->move_aside("judged unusable");
  EXPECT_EQ(t->size(), 0u);
  auto t_aside = files_with("T.json.damaged-");
  ASSERT_EQ(t_aside.size(), 1u);
  std::vector<std::pair<std::string, Json>> kept;
  std::string why;
  ASSERT_TRUE(parse_store_file(read_file(t_aside[0]), &kept, &why)) << why;
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].second, "in memory");
}

TEST_F(FileStoreTest, TemporaryFilesOfDeadWritersAreRemovedAndLiveOnesKept) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child still holds its process number. After this call the
  // number belongs to no process, unless the system hands it out again.
  waitpid(child, nullptr, 0);
  const auto dead = dir / (".S.json.tmp-" + std::to_string(child));
  // The parent is a running process other than this one, so its half-written file must be left
  // alone.
  const auto live = dir / (".S.json.tmp-" + std::to_string(getppid()));
  // Carries the same dead number as the first file, so the store's name is the one difference that
  // keeps it.
  const auto other = dir / (".T.json.tmp-" + std::to_string(child));
  for (auto& f : {dead, live, other}) write_file(f, "{\"half");
  write_file(dir / "S.json", "{\"a\": 1}");
  auto s = provider()->open("S");
  EXPECT_EQ(s->get("a"), 1);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));  // another store's: left for its own open
  expect_one_line_reports(0);
}

TEST_F(FileStoreTest, TextsThatAreNotUtf8AreSavedWithReplacements) {
  auto s = provider()->open("S");
  // The byte \xff cannot occur in UTF-8. Written as it is, it would make the next open judge the
  // whole file damaged.
  s->set("t", std::string("ok\xff"));
  s->set(std::string("k\xfe"), 1);
  EXPECT_TRUE(s->commit());
  auto r = provider()->open("S");
  // Counts both pairs, so the key with a bad byte was kept as well and not dropped.
  EXPECT_EQ(r->size(), 2u);
  // The three bytes are U+FFFD, the replacement character, standing in for the single bad byte.
  EXPECT_EQ(r->get("t"), "ok\xEF\xBF\xBD");
  expect_one_line_reports(0);
}

// A record of one list of n zeros: n + 2 values with the object and the list.
std::string zeros(size_t n) {
  std::string s = "{\"a\": [";
  // The comma goes before each zero but the first: zeros(3) gives {"a": [0,0,0]}.
  for (size_t i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]}";
}

TEST(StoreFileParser, AcceptsRecordsAndGivesReasonsForTheRest) {
  struct Case {
    std::string bytes;
    bool ok;
    size_t pairs;
  };
  // The object counts as a level: 63 brackets inside it make 64 and pass, 64 make 65 and fail. The
  // value limit works alike: kMaxStoreValues - 2 zeros reach it exactly, and one more passes it.
  const std::vector<Case> cases = {
      {"{}", true, 0},
      {" \n{\"a\": [[[]]], \"b\": null}\r\n", true, 2},
      {"{\"a\": \"[[[[\\\"[[[\"}", true, 1},  // brackets inside texts are not nesting
      {"{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}", true, 1},
      {"{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}", false, 0},
      {"{\"a\": 1} // note", false, 0},
      {"{\"a\": NaN}", false, 0},
      {"\"text\"", false, 0},
      {"null", false, 0},
      {"\xef\xbb\xbf{}", true, 0},
      {"{\"\xed\xa0\x80\": 1}", false, 0},  // an encoded surrogate is not UTF-8
      {zeros(kMaxStoreValues - 2), true, 1},
      {zeros(kMaxStoreValues - 1), false, 0},  // judged before a value is built
  };
  for (const auto& c : cases) {
    // Some records run to many thousands of bytes, so the trace shows just the start.
    SCOPED_TRACE(c.bytes.substr(0, 40));
    // The stale pair shows that the parser replaces the output: a refused text must leave it
    // empty, and an accepted one must not add to it.
    std::vector<std::pair<std::string, Json>> out{{"stale", 1}};
    std::string why;
    EXPECT_EQ(parse_store_file(c.bytes, &out, &why), c.ok) << why;
    EXPECT_EQ(out.size(), c.pairs);
    // A reason is given exactly when the text is refused.
    EXPECT_EQ(why.empty(), c.ok) << why;
  }
  // The writer's text reads back to the same pairs.
  std::vector<std::pair<std::string, Json>> rec = {{"z", 1},
                                                   {"a", Json::array({true, "b", 2.5})},
                                                   {"m", Json::array()}},
                                            back;
  std::string why;
  ASSERT_TRUE(parse_store_file(format_store_file(rec), &back, &why)) << why;
  EXPECT_EQ(back, rec);
  // A key given twice keeps its first place and its last value.
  ASSERT_TRUE(parse_store_file(R"({"b": 1, "a": 2, "b": [3]})", &back, &why)) << why;
  // The first "b" sets the place and the second the value, so [3] comes before "a". The three
  // pairs left in back from the round trip are gone.
  EXPECT_EQ(back, (std::vector<std::pair<std::string, Json>>{{"b", Json::array({3})}, {"a", 2}}));
  EXPECT_FALSE(parse_store_file(zeros(kMaxStoreValues), &back, &why));
  EXPECT_NE(why.find("more than 100000 values"), std::string::npos) << why;
}

}  // namespace
}  // namespace tov
