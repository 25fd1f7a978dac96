// SPDX-License-Identifier: MIT
// Fuzzing the store file reader: any bytes given to parse_store_file, and the same bytes opened
// as a store file, must neither crash nor read out of bounds; an accepted file must write back
// to a text that reads the same, and a refused one must be set aside, not lost.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/common/file_store.h"

namespace {
namespace fs = std::filesystem;

const fs::path& work_dir() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "tov-store-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    static std::string made = tmpl;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return fs::path(tmpl);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<std::string, tov::Json>> pairs, again;
  std::string why;
  const bool ok = tov::parse_store_file(bytes, &pairs, &why);
  if (ok != why.empty()) std::abort();
  if (ok) {
    // Writing is stable: what the writer produces reads back to the same pairs, and the
    // second text is the first.
    const std::string text = tov::format_store_file(pairs);
    if (!tov::parse_store_file(text, &again, &why)) std::abort();
    if (tov::format_store_file(again) != text) std::abort();
  }

  // The same bytes as a store file on disk, for one input in sixteen: the file work is slow
  // next to parsing. Chosen by content, so a crashing input reproduces.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  if (h % 16 != 0) return 0;
  const fs::path& dir = work_dir();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  std::ofstream(dir / "S.json", std::ios::binary).write(bytes.data(), std::streamsize(size));
  int reports = 0;
  tov::FileStoreProvider stores(dir.string(), [&](const std::string&) { ++reports; });
  auto store = stores.open("S");
  if (ok) {
    if (reports != 0 || store->size() != pairs.size()) std::abort();
    for (auto& [key, value] : pairs)
      if (store->get(key) != value) std::abort();
    store->set("fuzz", 1);
    if (!store->commit()) std::abort();
  } else {
    // Refused: reported once, opened empty, and the bytes kept aside.
    if (reports != 1 || store->size() != 0 || fs::exists(dir / "S.json")) std::abort();
  }
  return 0;
}
