// SPDX-License-Identifier: MIT
// The settings file and the default locations: defaults for every value, a good file read
// whole, and a damaged or partly wrong file reported in one line with only its bad values
// replaced by defaults; links other than http, https and file are refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "hosts/common/paths.h"
#include "hosts/common/settings_file.h"
#include "runtime/services/links.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

// Checks how settings are loaded, by writing small files into a temporary folder and comparing the
// result with default_settings for the same pages folder. The fixture's load() writes the text,
// reads it back through load_settings and gathers the report lines in a shared vector, so a test
// that loads repeatedly clears that vector before it counts lines. Table-driven tests start from
// the defaults and change only the values a file should have set. The last tests leave the fixture
// aside and check the default paths, with environment variables replaced for the length of a
// scope.
const std::string kPages = "/opt/tov/pages";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters in place, so it needs a mutable string
    // and the final path is only known after the call.
    std::string tmpl = (fs::temp_directory_path() / "tov-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = (dir / "settings.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces the file's whole content, and the unnamed stream is closed before load_settings opens
  // the path. Reports are appended and not reset, so lines from an earlier load stay in the
  // vector.
  Settings load(const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return load_settings(path, kPages, [this](const std::string& l) { reports.push_back(l); });
  }

  fs::path dir;
  std::string path;
  std::vector<std::string> reports;
};

// Compares field by field, so a failure shows which setting differs and the others are still
// checked. A setting added to Settings is covered by these tests only once it has a line here.
void expect_same(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.privacy_link, b.privacy_link);
  EXPECT_EQ(a.walkthrough_links, b.walkthrough_links);
  EXPECT_EQ(a.banner_unit_id, b.banner_unit_id);
  EXPECT_EQ(a.interstitial_unit_id, b.interstitial_unit_id);
  EXPECT_EQ(a.rewarded_unit_id, b.rewarded_unit_id);
  EXPECT_EQ(a.ads, b.ads);
  EXPECT_EQ(a.scale, b.scale);
}

TEST_F(SettingsTest, DefaultsLinkTheBundledPages) {
  Settings d = default_settings(kPages);
  EXPECT_EQ(d.privacy_link, "file:///opt/tov/pages/privacy.html");
  // Pages are numbered from 1 and the list from 0, so index 0 links walkthrough-1.html and index 2
  // links walkthrough-3.html.
  EXPECT_EQ(d.walkthrough_links[0], "file:///opt/tov/pages/walkthrough-1.html");
  EXPECT_EQ(d.walkthrough_links[2], "file:///opt/tov/pages/walkthrough-3.html");
  EXPECT_EQ(d.banner_unit_id, Settings{}.banner_unit_id);
  EXPECT_EQ(d.ads, AdMode::House);
  EXPECT_EQ(d.scale, StageScale::Stretch);
  // A folder with spaces and non-ASCII letters still gives openable links.
  Settings odd = default_settings("/home/a b/Spiele ü/pages");
  // A space becomes %20, and ü is escaped byte by byte from its UTF-8 form, C3 BC, giving %C3%BC.
  // The slashes stay as they are.
  EXPECT_EQ(odd.privacy_link, "file:///home/a%20b/Spiele%20%C3%BC/pages/privacy.html");
  EXPECT_TRUE(is_openable_link(odd.privacy_link));

  // A missing file is no fault.
  Settings s = load_settings((dir / "none.json").string(), kPages,
                             [this](const std::string& l) { reports.push_back(l); });
  expect_same(s, d);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, GoodFileSetsEveryValue) {
  // The ads and scale values here differ from the defaults, so a loader that ignored them would
  // fail. The upper-case HTTP link must be accepted and come back exactly as written.
  Settings s = load(R"({
    "privacy_link": "https://example.org/privacy",
    "walkthrough_links": ["https://example.org/w1", "HTTP://example.org/w2", "file:///srv/w3.html"],
    "banner_unit_id": "b-1", "interstitial_unit_id": "i-2", "rewarded_unit_id": "r-3",
    "ads": "none", "scale": "fit"
  })");
  // GoogleTest evaluates the streamed message only when the check fails, so reports[0] is not
  // touched while the vector is empty.
  EXPECT_TRUE(reports.empty()) << reports[0];
  EXPECT_EQ(s.privacy_link, "https://example.org/privacy");
  EXPECT_EQ(s.walkthrough_links,
            (std::vector<std::string>{"https://example.org/w1", "HTTP://example.org/w2",
                                        "file:///srv/w3.html"}));
  EXPECT_EQ(s.banner_unit_id, "b-1");
  EXPECT_EQ(s.interstitial_unit_id, "i-2");
  EXPECT_EQ(s.rewarded_unit_id, "r-3");
  EXPECT_EQ(s.ads, AdMode::None);
  EXPECT_EQ(s.scale, StageScale::Fit);
  EXPECT_EQ(load(R"({"ads": "house"})").ads, AdMode::House);
  EXPECT_EQ(load(R"({"scale": "stretch"})").scale, StageScale::Stretch);
}

TEST_F(SettingsTest, DamagedFileIsReportedInOneLineAndOnlyBadValuesDefault) {
  const Settings d = default_settings(kPages);
  struct Case {
    const char* what;
    // Held as std::string and not as a C string because the binary case contains a zero byte: its
    // explicit length of 4 keeps the bytes from that point on.
    std::string text;
    std::vector<std::string> faults;  // parts of the one report line
    Settings want;
  };
  // Builds an expected result from the defaults plus the values that must survive, so each case
  // states only what its file still manages to set.
  auto with = [&](auto change) {
    Settings s = d;
    change(s);
    return s;
  };
  const std::vector<Case> cases = {
      {"not JSON", R"({"ads": "none")", {"not JSON"}, d},
      {"empty", "", {"empty file"}, d},
      {"not an object", R"(["ads", "none"])", {"not a JSON object"}, d},
      {"binary", std::string("\xff\xfe\x00\x01", 4), {"not UTF-8"}, d},
      {"deep", std::string(100000, '[') + std::string(100000, ']'), {"nested more than"}, d},
      {"wrong types",
       R"({"privacy_link": 5, "banner_unit_id": "kept", "ads": true, "rewarded_unit_id": ""})",
       {"privacy_link is not a text", "ads true is neither", "rewarded_unit_id \"\""},
       with([](Settings& s) { s.banner_unit_id = "kept"; })},
      {"unknown ads mode",
       R"({"ads": "sometimes", "interstitial_unit_id": "i"})",
       {"ads \"sometimes\" is neither \"house\" nor \"none\""},
       with([](Settings& s) { s.interstitial_unit_id = "i"; })},
      {"unknown scale",
       R"({"scale": "Fit", "ads": "none"})",
       {"scale \"Fit\" is neither \"stretch\" nor \"fit\""},
       with([](Settings& s) { s.ads = AdMode::None; })},
      {"walkthroughs not a list",
       R"({"walkthrough_links": "https://x.org"})",
       {"walkthrough_links is not a list of 3 links"},
       d},
      {"two walkthroughs",
       R"({"walkthrough_links": ["https://a.org", "https://b.org"]})",
       {"walkthrough_links has 2 entries instead of 3"},
       with([](Settings& s) {
         // Two entries are used although the list is short: the first two links come from the file
         // and the third keeps its default.
         s.walkthrough_links[0] = "https://a.org", s.walkthrough_links[1] = "https://b.org";
       })},
      {"one bad walkthrough",
       R"({"walkthrough_links": ["https://a.org", 7, "https://c.org"]})",
       {"walkthrough_links[1] is not a text"},
       with([](Settings& s) {
         s.walkthrough_links[0] = "https://a.org", s.walkthrough_links[2] = "https://c.org";
       })},
      {"other walkthrough form",
       R"({"walkthrough_1": "https://a.org", "ads": "none"})",
       {"unknown key \"walkthrough_1\" ignored"},
       with([](Settings& s) { s.ads = AdMode::None; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the lines of earlier cases would still be counted, and the check for exactly
    // one line would fail from the second case on.
    reports.clear();
    Settings s = load(c.text);
    expect_same(s, c.want);
    // Stops the test here when no line came, because the checks below index reports[0].
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].find('\n'), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].rfind("settings file " + path + ": ", 0), 0u) << reports[0];
    for (const auto& f : c.faults) EXPECT_NE(reports[0].find(f), std::string::npos) << reports[0];
  }
}

TEST_F(SettingsTest, UnreadableSettingsPathIsReported) {
  // A folder in place of the file cannot be read as one even by root, whereas removing read
  // permission would not stop root.
  fs::create_directory(path);
  Settings s = load_settings(path, kPages, [this](const std::string& l) { reports.push_back(l); });
  expect_same(s, default_settings(kPages));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(path), std::string::npos);
}

TEST_F(SettingsTest, ATooLargeFileIsReportedWithItsRealSize) {
  // The second size is 4 * 1024 * 1024 + 1, one byte past 4 MiB, so a file just over that mark
  // must be refused as well as one far beyond it.
  for (const std::uintmax_t size : {std::uintmax_t{50'000'000}, std::uintmax_t{4'194'305}}) {
    reports.clear();
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"ads\": \"none\"}"; }
    // The added bytes read as zeros after a valid JSON start. The result must still be all
    // defaults, so the "ads" value at the front may not be picked up from a refused file.
    fs::resize_file(path, size);  // sparse: no 50 MB written
    Settings s =
        load_settings(path, kPages, [this](const std::string& l) { reports.push_back(l); });
    expect_same(s, default_settings(kPages));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("too large (" + std::to_string(size) + " bytes"), std::string::npos)
        << reports[0];
  }
}

TEST_F(SettingsTest, LinksOtherThanHttpHttpsAndFileAreRefused) {
  const Settings d = default_settings(kPages);
  const std::vector<std::string> bad = {"javascript:alert(1)",
                                        "data:text/html,<b>x</b>",
                                        "https://example.org/a\nb",
                                        "https://example.org/\x01",
                                        "ftp://example.org/",
                                        " https://example.org",
                                        "https://",
                                        "example.org/privacy",
                                        "mailto:a@example.org"};
  for (const auto& link : bad) {
    // PrintToString escapes the line feed and the control byte in some of these links, which keeps
    // the trace readable.
    SCOPED_TRACE(testing::PrintToString(link));
    reports.clear();
    Json doc = {{"privacy_link", link},
                {"walkthrough_links", {"https://ok.example/1", link, "https://ok.example/3"}}};
    // dump() escapes control characters, so the file is valid JSON for every link and it is the
    // link check that has to refuse it. The good neighbours in the list must survive.
    Settings s = load(doc.dump());
    EXPECT_EQ(s.privacy_link, d.privacy_link);
    EXPECT_EQ(s.walkthrough_links[0], "https://ok.example/1");
    EXPECT_EQ(s.walkthrough_links[1], d.walkthrough_links[1]);
    EXPECT_EQ(s.walkthrough_links[2], "https://ok.example/3");
    ASSERT_EQ(reports.size(), 1u);
    // Both refused values share one line, even when the link itself contains a line feed.
    EXPECT_EQ(reports[0].find('\n'), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("privacy_link"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("walkthrough_links[1]"), std::string::npos) << reports[0];
  }
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
 public:
  // The old value is copied into a string because the pointer from getenv may become invalid once
  // the variable is changed. An empty optional unsets the variable, while an empty string sets it
  // to an empty value.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPaths, FollowXdgVariablesAndFallBackToHome) {
  struct Case {
    // No value means the variable is unset and "" means it is set but empty; the cases expect the
    // same fallback under HOME for both.
    std::optional<std::string> data_home, config_home;
    std::string data_dir, settings_path;
  };
  const std::vector<Case> cases = {
      {"/xdg/data", "/xdg/config", "/xdg/data/tovermill-exit",
       "/xdg/config/tovermill-exit/settings.json"},
      {std::nullopt, std::nullopt, "/home/pat/.local/share/tovermill-exit",
       "/home/pat/.config/tovermill-exit/settings.json"},
      {"", "", "/home/pat/.local/share/tovermill-exit",
       "/home/pat/.config/tovermill-exit/settings.json"},
      // Relative XDG values are ignored, as the XDG rules ask.
      {"rel/data", "rel/config", "/home/pat/.local/share/tovermill-exit",
       "/home/pat/.config/tovermill-exit/settings.json"},
  };
  EnvVar home("HOME", "/home/pat");
  for (const auto& c : cases) {
    // Both objects end with the loop body, so the variables are back to their old values before
    // the next case. HOME is set outside the loop and holds for all cases.
    EnvVar data("XDG_DATA_HOME", c.data_home), config("XDG_CONFIG_HOME", c.config_home);
    EXPECT_EQ(default_data_dir(), c.data_dir);
    EXPECT_EQ(default_settings_path(), c.settings_path);
  }
}

TEST(DefaultPaths, PagesFolderIsAnAbsolutePagesPath) {
  // Only the form of the path is checked, not that the folder exists.
  fs::path p = find_pages_dir();
  EXPECT_TRUE(p.is_absolute()) << p;
  EXPECT_EQ(p.filename(), "pages") << p;
}

}  // namespace
}  // namespace tov
