// SPDX-License-Identifier: MIT
// Opening a web link outside the app. Only http, https and file links are ever opened.
#pragma once
#include <string>

namespace tov {

// True for http://, https:// and file:// links (scheme case-insensitive) with no control
// characters; everything else is refused.
bool is_openable_link(const std::string& url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens the link in a new browser window; false (and nothing opened) when refused or failed.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace tov
