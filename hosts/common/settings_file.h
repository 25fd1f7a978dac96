// SPDX-License-Identifier: MIT
// Reading the game's settings file. It is one JSON object; every key is optional:
//
//   {
//     "privacy_link": "https://example.org/privacy",
//     "walkthrough_links": ["https://...level-1", "https://...level-2", "https://...level-3"],
//     "banner_unit_id": "...", "interstitial_unit_id": "...", "rewarded_unit_id": "...",
//     "ads": "house",           (or "none": no adverts at all)
//     "scale": "stretch"        (or "fit": the stage keeps its proportions, with margins)
//     "mute": false             (true: no sound; the game's speaker switch and M key write it)
//   }
//
// The walkthroughs are one list of links, one per room, level 1 first. Links must be http,
// https or file links. A bad value is reported (one line naming the file and every fault) and
// replaced by its default; the good values are kept. Unknown keys are reported and ignored.
#pragma once
#include <string>

#include "hosts/common/file_store.h"
#include "runtime/settings.h"

namespace tov {

// Links to the bundled pages: file://<pages>/privacy.html and file://<pages>/walkthrough-N.html;
// unit ids and advert mode as in runtime/settings.h.
Settings default_settings(const std::string& pages_dir);

// The settings in `path` over the defaults. A missing file gives the defaults silently.
Settings load_settings(const std::string& path, const std::string& pages_dir, Report report);

// Writes the "mute" key into the settings file, keeping every other key as it stands (the file
// and its folder are made when missing). A file that cannot be read as settings is left alone:
// one line goes to `report` and false comes back.
bool save_mute_setting(const std::string& path, bool mute, Report report);

}  // namespace tov
