// SPDX-License-Identifier: MIT
// The "mute" key of the settings file: read like every other value, and written back by the
// speaker switch without touching the player's other keys or a damaged file; the switch in front
// of a host's sound keeps a loop for when the sound comes back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <fstream>
#include <sstream>

#include "tests/support/odd_files.h"
#include "hosts/common/headless_services.h"
#include "hosts/common/settings_file.h"
#include "hosts/common/sound_switch.h"

namespace tov {
namespace {
namespace fs = std::filesystem;

class MuteSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tov-mute-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = (dir / "config" / "settings.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  Report report() {
    return [this](const std::string& l) { reports.push_back(l); };
  }
  void write(const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string text() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Settings load() { return load_settings(path, "/pages", report()); }

  fs::path dir;
  std::string path;
  std::vector<std::string> reports;
};

TEST_F(MuteSetting, IsReadAsABooleanAndAnythingElseIsReportedAndIgnored) {
  EXPECT_FALSE(load().mute);  // no file: sound on
  write(R"({"mute": true})");
  EXPECT_TRUE(load().mute);
  EXPECT_TRUE(reports.empty());
  for (const char* bad : {R"({"mute": "yes"})", R"({"mute": 1})", R"({"mute": null})"}) {
    SCOPED_TRACE(bad);
    reports.clear();
    write(bad);
    EXPECT_FALSE(load().mute);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("mute"), std::string::npos) << reports[0];
  }
}

TEST_F(MuteSetting, SavingKeepsTheOtherKeysAndNeverOverwritesADamagedFile) {
  // No file and no folder yet: both are made.
  ASSERT_TRUE(save_mute_setting(path, true, report()));
  EXPECT_TRUE(load().mute);
  // The player's own keys stay as they are, in their order; the key changes in its place.
  write(R"({"ads": "none", "mute": true, "privacy_link": "https://example.org/p"})");
  ASSERT_TRUE(save_mute_setting(path, false, report()));
  Settings s = load();
  EXPECT_FALSE(s.mute);
  EXPECT_EQ(s.ads, AdMode::None);
  EXPECT_EQ(s.privacy_link, "https://example.org/p");
  EXPECT_LT(text().find("\"ads\""), text().find("\"mute\""));
  EXPECT_LT(text().find("\"mute\""), text().find("\"privacy_link\""));
  EXPECT_TRUE(reports.empty()) << reports[0];
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // A file that is not settings is the player's to mend: left byte for byte, one line said.
  const std::string damaged = "{\"ads\": \"none\", oops";
  write(damaged);
  EXPECT_FALSE(save_mute_setting(path, true, report()));
  EXPECT_EQ(text(), damaged);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(path), std::string::npos);
  EXPECT_NE(reports[0].find("not saved"), std::string::npos) << reports[0];
}

// Something in the settings' place that is not a file (a FIFO, a socket, a device) is never
// opened to wait on and is left alone: saving says so in one line and gives up at once. Run in
// a child that an alarm ends, so a save that waits fails the test instead of hanging it.
TEST_F(MuteSetting, AFifoSocketOrDeviceInPlaceOfTheFileIsLeftAloneWithoutWaiting) {
  fs::create_directories(fs::path(path).parent_path());
  struct Case {
    const char* name;
    std::function<void()> make;
    fs::file_type type;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [&] { mkfifo(path.c_str(), 0644); }, fs::file_type::fifo},
      {"a socket",
       [&] { make_socket_at(path); },
       fs::file_type::socket},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", path); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    c.make();
    pid_t pid = fork();
    if (pid == 0) {
      alarm(5);
      std::vector<std::string> lines;
      bool saved = save_mute_setting(path, true, [&](const std::string& l) { lines.push_back(l); });
      Settings s = load_settings(path, "/pages", [&](const std::string& l) { lines.push_back(l); });
      _exit(!saved && !s.mute && lines.size() == 2 &&
                    lines[0].find("not saved") != std::string::npos &&
                    lines[0].find(path) != std::string::npos
                ? 0
                : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the save waited on " << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::status(path).type(), c.type);
  }
}

// The settings are written like a save: a temporary file of their own (a link where the old
// fixed name was is never written through), and a link to the settings stays a link.
TEST_F(MuteSetting, SavingNeverWritesThroughALinkAndKeepsALinkedSettingsFile) {
  write(R"({"ads": "none"})");
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, path + ".tmp");
  ASSERT_TRUE(save_mute_setting(path, true, report()));
  EXPECT_TRUE(load().mute);
  std::ifstream in(victim);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "keep me");
  // Only the settings and the link someone left: no temporary file stays behind.
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"settings.json", "settings.json.tmp"}));

  // settings.json a link to the player's file elsewhere: that file changes, the link stays.
  const fs::path real = dir / "dotfiles" / "tovermill.json";
  fs::create_directories(real.parent_path());
  std::ofstream(real) << R"({"scale": "fit", "mute": true})";
  fs::remove(path);
  fs::create_symlink(real, path);
  ASSERT_TRUE(save_mute_setting(path, false, report()));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
  Settings s = load();
  EXPECT_FALSE(s.mute);
  EXPECT_EQ(s.scale, StageScale::Fit);
  EXPECT_TRUE(reports.empty()) << reports[0];
}

TEST(SoundSwitch, MutedPlaysNothingSilencesWhatPlaysAndBringsTheLoopBack) {
  RecordingSound inner;
  for (const char* n : {"Button", "RoomTone1", "RoomTone2"}) inner.register_sound(n);
  std::vector<bool> remembered;
  SoundSwitch sw(&inner, false, [&](bool on) { remembered.push_back(on); });
  sw.play("Button");
  sw.loop("RoomTone1");
  sw.loop("Missing");  // unknown: the loop asked for stays
  EXPECT_EQ(inner.looping, "RoomTone1");
  EXPECT_EQ(sw.looping(), "RoomTone1");
  sw.set_muted(true);
  EXPECT_EQ(inner.looping, "");  // silenced at once
  sw.play("Button");
  sw.loop("RoomTone2");  // asked for while muted: kept, not heard
  EXPECT_EQ(inner.looping, "");
  sw.set_muted(true);  // no change, nothing to remember
  sw.set_muted(false);
  EXPECT_EQ(inner.looping, "RoomTone2");
  EXPECT_EQ(inner.played, std::vector<std::string>{"Button"});
  EXPECT_EQ(remembered, (std::vector<bool>{true, false}));
  // stop_all ends the loop for good: unmuting later brings nothing back.
  sw.stop_all();
  sw.set_muted(true);
  sw.set_muted(false);
  EXPECT_EQ(inner.looping, "");
  sw.loop("RoomTone1");
  sw.stop_loop();
  sw.set_muted(true);
  sw.set_muted(false);
  EXPECT_EQ(inner.looping, "");
  // A switch starting muted hears nothing from the first play.
  RecordingSound quiet;
  quiet.register_sound("Button");
  SoundSwitch off(&quiet, true);
  off.play("Button");
  EXPECT_TRUE(off.muted());
  EXPECT_TRUE(quiet.played.empty());
}

}  // namespace
}  // namespace tov
