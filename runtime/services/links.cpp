// SPDX-License-Identifier: MIT
#include "runtime/services/links.h"

#include <algorithm>
#include <cctype>

namespace tov {

// Judges a link by its text alone: length and control characters first, then the scheme, with at
// least one character required after it.
bool is_openable_link(const std::string& url) {
  if (url.empty() || url.size() > 4096) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  auto starts = [&](const char* p) { return lower.rfind(p, 0) == 0; };
  if (starts("https://")) return url.size() > 8;
  if (starts("http://")) return url.size() > 7;
  if (starts("file://")) return url.size() > 7;
  return false;
}

}  // namespace tov
