// SPDX-License-Identifier: MIT
// The local stores of the desktop and headless hosts: one JSON file per store name in the data
// directory, "<dir>/<name>.json", holding one object whose keys keep the order they were first
// set in. commit() replaces the file atomically (temporary file, fsync, rename, fsync of the
// directory), so a crash at any moment leaves either the old record or the new one. Every
// write has a temporary file of its own, made exclusively under a name with a random part and
// locked while it is written, so two writers never share one, even with the same process id.
//
// The provider takes an advisory lock on the data directory (flock on "<dir>/.tovermill.lock")
// in lock_folder() or at its first open. When another game holds it, the folder is in use: one
// line says so, and the stores read what is there but never write, move or remove a file, so
// that game's progress is never overwritten. The lock is taken through a descriptor opened for
// reading when the lock file may not be written; a lock file that is not a regular file is moved
// aside and made again; when no lock can be had at all, the stores do not write either, and one
// line says so. Providers of one process share the lock.
//
// A file that cannot be read or parsed, or anything in its place that is not a regular file (a
// directory, a FIFO, a socket, a symbolic link: judged without blocking or following it), is
// never deleted: it is renamed to "<name>.json.damaged-<UTC time>", one line naming it and the
// fault goes to `report`, and the store opens empty. A name that cannot be a file name, or a
// directory that cannot be made, gives a store that keeps its values in memory (also reported).
//
//   FileStoreProvider stores(default_data_dir(), [](const std::string& l) { std::cerr << l; });
//   auto s = stores.open("Tovermill_Exit-01");
#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/services/local_store.h"

namespace tov {

struct FolderLock;

// Receives one clear line (no trailing newline) per problem, e.g. to print on stderr.
using Report = std::function<void(const std::string&)>;

// Largest store or settings file read; anything bigger is judged damaged.
constexpr size_t kMaxStoreFileBytes = 4u << 20;
// Deepest nesting of lists and objects accepted in such a file.
constexpr int kMaxStoreDepth = 64;
// Most values (lists, objects, numbers, texts, ...) in such a file; a record has a few hundred.
constexpr size_t kMaxStoreValues = 100000;

class FileStoreProvider : public StoreProvider {
 public:
  FileStoreProvider(std::string dir, Report report);
  // The same name gives the same object for the provider's life.
  std::shared_ptr<LocalStore> open(const std::string& name) override;

  const std::string& dir() const { return dir_; }
  // Takes the data directory's lock now, making the directory if need be; the first open of a
  // store does it otherwise. A folder in use is reported once.
  void lock_folder();
  // True when another game holds the data directory, or no lock on it could be had: nothing
  // this provider opens is saved.
  bool folder_in_use() const;
  // True when saving is off because no lock on the data directory could be had at all.
  bool folder_unlockable() const;

 private:
  std::string dir_;
  Report report_;
  std::shared_ptr<FolderLock> lock_;
  std::map<std::string, std::shared_ptr<LocalStore>> open_;
};

// True for names usable as a store file name: 1 to 100 characters of [A-Za-z0-9_.-], not
// starting with '.'.
bool is_valid_store_name(const std::string& name);

// Parses a store file's bytes into its (key, value) pairs in file order. False with a one-line
// reason when the bytes are not such a file: too large, not UTF-8, nested too deeply, not JSON,
// holding too many values, or not an object.
bool parse_store_file(const std::string& bytes, std::vector<std::pair<std::string, Json>>* out,
                      std::string* why);

// The file text for a record; parse_store_file reads it back to the same pairs. Texts that are
// not valid UTF-8 are written with replacement characters rather than failing.
std::string format_store_file(const std::vector<std::pair<std::string, Json>>& values);

// The file-system calls a save is written with (the temporary file's lock, write, fsync of the
// file and of its folder, rename). They are the system's own; tests put theirs in to watch the
// order of the steps or to fail one of them, and put the system's back.
struct FileOps {
  ssize_t (*write)(int fd, const void* buf, size_t n);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*flock)(int fd, int op);
};
FileOps& file_ops();

// Writes `bytes` to `target` as a save is written: a temporary file of its own, made exclusively
// and without following links under "<temp_prefix><pid>-<random>", fsync, rename over the
// target, fsync of `dir` (the target's folder). False with the failed step in `err`; the target
// is then untouched unless only the last fsync failed.
bool replace_file(const std::string& dir, const std::string& temp_prefix, const std::string& target,
                  const std::string& bytes, std::string* err);

// Reads a whole regular file of at most kMaxStoreFileBytes without blocking on what stands in
// its place (a FIFO, a device) and without following a link at the last step. False with a
// one-line fault ("is a FIFO, not a regular file", "too large (...)", ...); a missing file is
// the fault "missing" with `*missing` set.
bool read_regular_file(const std::string& path, std::string* bytes, std::string* fault,
                       bool* missing = nullptr);

}  // namespace tov
