// SPDX-License-Identifier: MIT
// Local stores kept as one JSON file each, written atomically and read defensively: a damaged
// file is renamed aside (never deleted) and reported, and nothing in a file can crash the reader.
#include "hosts/common/file_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

namespace tov {
namespace fs = std::filesystem;

// The advisory lock on a data directory, shared by the providers of one process and the stores
// they opened; released when the last of them goes (or the process ends).
struct FolderLock {
  int fd = -1;              // the lock file, locked; -1 when no lock could be had
  bool in_use = false;      // another game holds the directory: never write to it
  bool unlockable = false;  // no lock could be had at all: never write to it either
  pid_t owner = 0;          // a child made by fork holds its parent's lock but is another game
  bool blocks_saving() const { return in_use || unlockable; }
  ~FolderLock() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

FileOps system_ops{::write, ::fsync, ::rename, ::flock};

constexpr const char* kLockFile = ".tovermill.lock";
// A temporary file untouched this long, and not locked, is a dead writer's whatever its name.
constexpr std::time_t kStaleTempSeconds = 600;
// A temporary file of a writer in another process-id namespace, whose process cannot be seen
// from here, is judged by its age alone: unlocked and this old, its writer is gone. (A writer
// holds its lock from a moment after making the file, and makes another when it finds its own
// file removed in between.)
constexpr std::time_t kUnseenWriterSeconds = 5;

// The process-id namespace of this process, as the inode of /proc/self/ns/pid in hex ("0" when
// it cannot be told); temporary file names carry it.
const std::string& pid_namespace() {
  static const std::string tag = [] {
    struct stat st;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx",
                  ::stat("/proc/self/ns/pid", &st) == 0
                      ? static_cast<unsigned long long>(st.st_ino)
                      : 0ull);
    return std::string(buf);
  }();
  return tag;
}

constexpr auto kReplace = Json::error_handler_t::replace;

std::string one_line(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return s;
}

std::string json_text(const std::string& s) { return Json(s).dump(-1, ' ', false, kReplace); }

std::string errno_text(int e) { return std::strerror(e); }

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points above
// U+10FFFF included), or npos.
size_t invalid_utf8_at(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return i;
    }
    if (i + len > n) return i;
    if (p[i + 1] < lo || p[i + 1] > hi) return i;
    for (size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return i;
    i += len;
  }
  return std::string::npos;
}

// The deepest bracket nesting outside strings, stopping as soon as it passes `limit`; checked
// before parsing so that no parser or later recursive walk ever meets very deep input.
int bracket_depth(const std::string& s, int limit) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : s) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Counts the values of a JSON text (stopping past kMaxStoreValues) and keeps the keys of the
// outermost object in the order they first appear; a later duplicate replaces the value only.
struct Scan : nlohmann::json_sax<Json> {
  size_t values = 0;
  int depth = 0;
  std::vector<std::string> keys;
  std::set<std::string> seen;
  std::string error;

  bool value() { return ++values <= kMaxStoreValues; }
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return ++depth, value(); }
  bool end_object() override { return --depth, true; }
  bool start_array(std::size_t) override { return ++depth, value(); }
  bool end_array() override { return --depth, true; }
  bool key(string_t& k) override {
    if (depth == 1 && seen.insert(k).second) keys.push_back(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
};

const char* kind_name(const Json& j) {
  switch (j.type()) {
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "a Boolean";
    case Json::value_t::null:
      return "null";
    default:
      return "a number";
  }
}

void fsync_dir(const std::string& dir, std::string* err) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || system_ops.fsync(fd) != 0) {
    if (err) *err = "fsync of " + dir + ": " + errno_text(errno);
  }
  if (fd >= 0) ::close(fd);
}

bool write_all(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = system_ops.write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  return true;
}

// 64 random bits as 16 hex digits, for names no other writer can have chosen.
std::string random_part() {
  uint64_t r = 0;
  if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) {
    std::random_device rd;
    r = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(std::time(nullptr));
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(r));
  return buf;
}

// Makes a temporary file of this write's own: "<prefix><pid>-<random>-<pid namespace>", created
// exclusively and
// locked for as long as it is open, which tells a clean-up that a live writer has it. A
// clean-up that removed the file before the lock was taken leaves it unlinked: then another is
// made. -1 with `err` set on failure.
int make_temp(const std::string& prefix, std::string* tmp, std::string* err) {
  const std::string stem = prefix + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 16; ++attempt) {
    *tmp = stem + random_part() + "-" + pid_namespace();
    int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      *err = "cannot create " + *tmp + ": " + errno_text(errno);
      return -1;
    }
    while (system_ops.flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    return fd;
  }
  *err = "cannot create a temporary file " + stem + "*: every name tried was taken";
  return -1;
}

// Writes `bytes` to `target` through a temporary file of its own named from `temp_prefix` in
// the same directory: write, fsync, rename over the target, fsync of the directory. On failure
// the target is untouched (unless only the last fsync failed) and `err` says which step failed.
bool write_replacing(const std::string& dir, const std::string& temp_prefix,
                     const std::string& target, const std::string& bytes, std::string* err) {
  std::string tmp;
  int fd = make_temp(temp_prefix, &tmp, err);
  if (fd < 0) return false;
  const char* step = nullptr;
  int saved = 0;
  if (!write_all(fd, bytes))
    step = "write", saved = errno;
  else if (system_ops.fsync(fd) != 0)
    step = "fsync", saved = errno;
  // Renamed while still open and locked, so no clean-up can take it for a dead writer's.
  else if (system_ops.rename(tmp.c_str(), target.c_str()) != 0)
    step = "rename", saved = errno;
  ::close(fd);  // after fsync there is nothing left for close to report
  if (step) {
    ::unlink(tmp.c_str());
    *err = std::string(step) + " of " + tmp + ": " + errno_text(saved);
    return false;
  }
  std::string dir_err;
  fsync_dir(dir, &dir_err);
  if (!dir_err.empty()) {
    *err = dir_err;
    return false;
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// "<path>.damaged-<UTC time>", with a counter when that name is already taken.
std::string aside_path(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  std::string base = path + ".damaged-" + stamp;
  if (!exists(base)) return base;
  for (int i = 2; i < 10000; ++i) {
    std::string p = base + "-" + std::to_string(i);
    if (!exists(p)) return p;
  }
  return base + "-" + std::to_string(::getpid());
}

const char* file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

// The lock of `dir` for this process: the one already held when there is one, else a new one.
// Null while the directory is not there to hold a lock file. flock needs only a descriptor, so a
// lock file this game may not write (another user's, mode 000) is locked through one opened for
// reading. Anything in its place that is not a regular file (a FIFO, a directory, a socket, a
// link) is moved aside like a damaged save and a fresh lock file made. When no lock can be had
// at all, the lock blocks saving, as for a folder in use, and `why` says what went wrong; the
// stores then never write, so no other game's progress can be overwritten. Only a folder where
// the lock file neither exists nor can be made (a read-only folder) goes on without one: no
// save can be written there anyway, and each one that fails says so.
std::shared_ptr<FolderLock> lock_dir(const std::string& dir, std::string* why, std::string* moved) {
  static std::mutex mutex;
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<FolderLock>> held;
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  std::lock_guard<std::mutex> guard(mutex);
  auto key = std::make_pair(st.st_dev, st.st_ino);
  if (auto it = held.find(key); it != held.end()) {
    if (auto lock = it->second.lock(); lock && lock->owner == ::getpid()) return lock;
  }
  auto lock = std::make_shared<FolderLock>();
  lock->owner = ::getpid();
  const std::string path = dir + "/" + kLockFile;
  auto unlockable = [&](std::string reason) {
    *why = std::move(reason);
    lock->unlockable = true;
    held[key] = lock;
    return lock;
  };
  struct stat lf;
  if (::lstat(path.c_str(), &lf) == 0 && !S_ISREG(lf.st_mode)) {
    const char* kind = S_ISLNK(lf.st_mode) ? "a symbolic link" : file_kind(lf.st_mode);
    const std::string aside = aside_path(path);
    if (::rename(path.c_str(), aside.c_str()) != 0)
      return unlockable(path + " is " + kind + ", not a regular file, and cannot be moved aside (" +
                        errno_text(errno) + ")");
    fsync_dir(dir, nullptr);
    *moved = "lock file " + path + " was " + kind + ", not a regular file; moved aside to " + aside;
  }
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == ENOENT) return lock;  // a read-only folder: nothing is saved there
    // This game's own lock file with its permissions taken away (mode 000): given back.
    if (fd < 0 && errno == EACCES && ::lstat(path.c_str(), &lf) == 0 && S_ISREG(lf.st_mode) &&
        lf.st_uid == ::geteuid() && ::chmod(path.c_str(), 0644) == 0)
      fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) return unlockable("cannot open " + path + ": " + errno_text(errno));
  } else if (fd < 0) {
    return unlockable("cannot open " + path + ": " + errno_text(errno));
  }
  if (::fstat(fd, &lf) != 0 || !S_ISREG(lf.st_mode)) {
    ::close(fd);
    return unlockable(path + " is not a regular file");
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int e = errno;
    ::close(fd);
    if (e != EWOULDBLOCK) return unlockable("cannot lock " + path + ": " + errno_text(e));
    lock->in_use = true;
  } else {
    lock->fd = fd;
  }
  held[key] = lock;
  return lock;
}

class FileStore final : public LocalStore {
 public:
  FileStore(std::string name, std::string dir, std::string path, Report report,
            std::shared_ptr<FolderLock> lock)
      : name_(std::move(name)),
        dir_(std::move(dir)),
        path_(std::move(path)),
        report_(std::move(report)),
        lock_(std::move(lock)) {}

  const std::string& name() const override { return name_; }
  size_t size() const override { return values_.size(); }
  bool has(const std::string& key) const override { return find(key) >= 0; }
  Json get(const std::string& key) const override {
    int i = find(key);
    return i < 0 ? Json() : values_[static_cast<size_t>(i)].second;
  }
  void set(const std::string& key, Json value) override {
    int i = find(key);
    if (i >= 0)
      values_[static_cast<size_t>(i)].second = std::move(value);
    else
      values_.emplace_back(key, std::move(value));
  }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
  }

  bool commit() override {
    if (path_.empty()) {
      if (!memory_reported_)
        say("store " + json_text(name_) + " is kept in memory only; not saved");
      memory_reported_ = true;
      return false;
    }
    if (read_only()) return false;  // the provider said once that the folder is in use
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string err;
    if (!write_replacing(dir_, temp_prefix(), path_, format_store_file(values_), &err)) {
      say("cannot save store " + json_text(name_) + " to " + path_ + " (" + err +
          "); its values stay in memory");
      return false;
    }
    return true;
  }

  void clear() override {
    values_.clear();
    if (path_.empty() || read_only()) return;
    if (::unlink(path_.c_str()) != 0) {
      // No file, or no directory to hold one: nothing to remove.
      if (errno != ENOENT && errno != ENOTDIR)
        say("cannot remove store file " + path_ + ": " + errno_text(errno));
      return;
    }
    fsync_dir(dir_, nullptr);
  }

  void move_aside(const std::string& why) override {
    std::string reason = one_line(why);
    if (path_.empty()) {
      say("store " + json_text(name_) + ": " + reason + "; emptied (it has no file)");
    } else if (read_only()) {
      say("store " + json_text(name_) + ": " + reason + "; " + path_ +
          " is left as it is (the data folder is in use by another game), store starts empty");
    } else if (exists(path_)) {
      set_aside(": " + reason);
    } else {
      // Nothing on disk yet: keep the judged values themselves.
      std::string aside = aside_path(path_), err;
      if (write_replacing(dir_, temp_prefix(), aside, format_store_file(values_), &err)) {
        note_set_aside();
        say("store " + json_text(name_) + ": " + reason + "; its values were kept in " + aside +
            ", store starts empty");
      } else {
        say("store " + json_text(name_) + ": " + reason + "; could not keep a copy (" + err +
            "), store starts empty");
      }
    }
    values_.clear();
  }

  // Reads the file at open: missing means empty; anything unusable is set aside. Nothing in
  // the file's place can block the open (a FIFO, a device) and no link is followed: what is
  // not a regular file is judged before a byte is read.
  void load() {
    remove_stale_temps();
    std::string bytes, fault;
    bool missing = false;
    if (!read_regular_file(path_, &bytes, &fault, &missing)) {
      if (!missing) damaged(fault);
      return;
    }
    if (!parse_store_file(bytes, &values_, &fault)) damaged(fault);
  }

 private:
  int find(const std::string& key) const {
    for (size_t i = 0; i < values_.size(); ++i)
      if (values_[i].first == key) return static_cast<int>(i);
    return -1;
  }

  void say(const std::string& line) const {
    if (report_) report_(one_line(line));
  }

  bool read_only() const { return lock_ && lock_->blocks_saving(); }

  std::string temp_prefix() const { return dir_ + "/." + name_ + ".json.tmp-"; }

  // A process killed while committing leaves its temporary file behind. One is removed when no
  // live writer holds its lock and it is old or the process named in it is gone, or, when its
  // writer ran in another process-id namespace (whose process ids say nothing here), a few
  // seconds old; anything else, a writer of another game with the same process id included,
  // is left alone.
  void remove_stale_temps() const {
    if (read_only()) return;
    std::error_code ec;
    const std::string prefix = "." + name_ + ".json.tmp-";
    const std::time_t now = std::time(nullptr);
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
      std::string file = it->path().filename().string();
      if (file.rfind(prefix, 0) != 0) continue;
      const char* first = file.data() + prefix.size();
      const char* last = file.data() + file.size();
      long pid = 0;
      auto [p, e] = std::from_chars(first, last, pid);
      if (e != std::errc() || (p != last && *p != '-') || pid <= 0) continue;
      const std::string path = it->path().string();
      struct stat st;
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      // "-<random>-<namespace>" after the process id; names without it are of this namespace.
      const std::string_view rest(p, static_cast<size_t>(last - p));
      const size_t dash = rest.rfind('-');
      const bool unseen = dash != 0 && dash != std::string_view::npos &&
                          rest.substr(dash + 1) != pid_namespace();
      bool old = now - st.st_mtime > (unseen ? kUnseenWriterSeconds : kStaleTempSeconds);
      bool gone = !unseen && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
      if (!old && !gone) continue;
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
      if (fd < 0) continue;
      struct stat held;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
          held.st_ino == st.st_ino && held.st_dev == st.st_dev)
        ::unlink(path.c_str());
      ::close(fd);
    }
  }

  void damaged(const std::string& fault) {
    values_.clear();
    set_aside(" is damaged (" + one_line(fault) + ")");
  }

  void set_aside(const std::string& what) {
    if (read_only()) {
      say("store file " + path_ + what + "; left in place (the data folder is in use by " +
          "another game), store " + json_text(name_) + " starts empty");
      return;
    }
    std::string aside = aside_path(path_);
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
      fsync_dir(dir_, nullptr);
      note_set_aside();
      say("store file " + path_ + what + "; moved aside to " + aside + ", store " +
          json_text(name_) + " starts empty");
      return;
    }
    // The only copy must not be overwritten by a later commit: stay in memory.
    note_kept_in_place();
    say("store file " + path_ + what + " and could not be moved aside (" + errno_text(errno) +
        "); store " + json_text(name_) + " starts empty and keeps its values in memory");
    path_.clear();
    memory_reported_ = true;
  }

  std::string name_, dir_, path_;
  Report report_;
  std::shared_ptr<FolderLock> lock_;
  std::vector<std::pair<std::string, Json>> values_;
  bool memory_reported_ = false;
};

}  // namespace

FileOps& file_ops() { return system_ops; }

bool is_valid_store_name(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool parse_store_file(const std::string& bytes, std::vector<std::pair<std::string, Json>>* out,
                      std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = one_line(std::move(reason));
    return false;
  };
  if (out) out->clear();
  if (bytes.size() > kMaxStoreFileBytes)
    return fail("too large (" + std::to_string(bytes.size()) + " bytes; the limit is " +
                std::to_string(kMaxStoreFileBytes) + ")");
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return fail("empty file");
  if (size_t at = invalid_utf8_at(bytes); at != std::string::npos)
    return fail("not UTF-8 text (bad byte at offset " + std::to_string(at) + ")");
  if (bracket_depth(bytes, kMaxStoreDepth) > kMaxStoreDepth)
    return fail("nested more than " + std::to_string(kMaxStoreDepth) + " levels deep");
  // A first pass over the text checks it, counts its values and notes the order of the
  // record's keys; only then is it built, so memory stays in proportion to a sane record.
  Scan scan;
  if (!Json::sax_parse(bytes, &scan)) {
    if (scan.values > kMaxStoreValues)
      return fail("holds more than " + std::to_string(kMaxStoreValues) + " values");
    std::string msg = scan.error;
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    if (size_t tag = msg.find("] "); msg.rfind("[json.", 0) == 0 && tag != std::string::npos)
      msg.erase(0, tag + 2);
    return fail("not JSON: " + msg);
  }
  Json doc;
  try {
    doc = Json::parse(bytes);
  } catch (const std::exception& e) {
    return fail(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object())
    return fail(std::string("not a JSON object (it is ") + kind_name(doc) + ")");
  if (out) {
    out->reserve(scan.keys.size());
    for (auto& key : scan.keys) out->emplace_back(key, std::move(doc[key]));
  }
  return true;
}

std::string format_store_file(const std::vector<std::pair<std::string, Json>>& values) {
  std::string text = "{";
  for (size_t i = 0; i < values.size(); ++i) {
    text += i ? ",\n  " : "\n  ";
    text += json_text(values[i].first);
    text += ": ";
    text += values[i].second.dump(-1, ' ', false, kReplace);
  }
  text += values.empty() ? "}\n" : "\n}\n";
  return text;
}

bool replace_file(const std::string& dir, const std::string& temp_prefix, const std::string& target,
                  const std::string& bytes, std::string* err) {
  return write_replacing(dir, temp_prefix, target, bytes, err);
}

bool read_regular_file(const std::string& path, std::string* bytes, std::string* fault,
                       bool* missing) {
  if (missing) *missing = false;
  bytes->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT && missing) *missing = true;
    *fault = errno == ENOENT  ? "missing"
             : errno == ELOOP ? "is a symbolic link, not a regular file"
                              : "cannot be read: " + errno_text(errno);
    return false;
  }
  fault->clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *fault = "cannot be read: " + errno_text(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *fault = std::string("is ") + file_kind(st.st_mode) + ", not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxStoreFileBytes) {
    *fault = "too large (" + std::to_string(st.st_size) + " bytes; the limit is " +
             std::to_string(kMaxStoreFileBytes) + ")";
  } else {
    bytes->reserve(static_cast<size_t>(st.st_size) + 1);
    char buf[65536];
    while (bytes->size() <= kMaxStoreFileBytes) {
      ssize_t r = ::read(fd, buf, sizeof buf);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        *fault = "cannot be read: " + errno_text(errno);
        break;
      }
      if (r == 0) break;
      bytes->append(buf, static_cast<size_t>(r));
    }
    if (fault->empty() && bytes->size() > kMaxStoreFileBytes)
      *fault = "too large (over " + std::to_string(kMaxStoreFileBytes) + " bytes; the limit is " +
               std::to_string(kMaxStoreFileBytes) + ")";
  }
  ::close(fd);
  if (!fault->empty()) bytes->clear();
  return fault->empty();
}

FileStoreProvider::FileStoreProvider(std::string dir, Report report)
    : dir_(std::move(dir)), report_(std::move(report)) {
  if (dir_.empty()) dir_ = ".";
}

bool FileStoreProvider::folder_in_use() const { return lock_ && lock_->blocks_saving(); }

bool FileStoreProvider::folder_unlockable() const { return lock_ && lock_->unlockable; }

void FileStoreProvider::lock_folder() {
  if (lock_) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);  // when it cannot be made, the stores say so on open
  std::string why, moved;
  lock_ = lock_dir(dir_, &why, &moved);
  if (!report_ || !lock_) return;
  if (!moved.empty()) report_(one_line(moved));
  if (lock_->in_use)
    report_(one_line("data folder " + dir_ +
                     " is in use by another game; this game goes on without saving, so that "
                     "game's progress is never overwritten"));
  else if (lock_->unlockable)
    report_(one_line("data folder " + dir_ + " cannot be locked (" + why +
                     "); this game goes on without saving, so that no other game's progress "
                     "is overwritten"));
}

std::shared_ptr<LocalStore> FileStoreProvider::open(const std::string& name) {
  if (auto it = open_.find(name); it != open_.end()) return it->second;
  auto say = [&](const std::string& line) {
    if (report_) report_(one_line(line));
  };
  std::shared_ptr<FileStore> store;
  if (!is_valid_store_name(name)) {
    say("store name " + json_text(name) +
        " cannot be a file name (use 1 to 100 of A-Z a-z 0-9 _ . -, not starting with '.'); "
        "its values stay in memory");
    store = std::make_shared<FileStore>(name, dir_, "", report_, nullptr);
  } else {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::error_code dir_ec;
    bool made = !ec || fs::is_directory(dir_, dir_ec);
    if (made) lock_folder();
    store = std::make_shared<FileStore>(name, dir_, dir_ + "/" + name + ".json", report_, lock_);
    if (!made)
      say("cannot create data directory " + dir_ + " (" + ec.message() + "); store " +
          json_text(name) + " keeps its values in memory until it can be saved");
    else
      store->load();
  }
  open_.emplace(name, store);
  return store;
}

}  // namespace tov
