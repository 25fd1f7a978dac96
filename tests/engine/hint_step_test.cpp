// SPDX-License-Identifier: MIT
// The hint that opens at the player's step: at every cut of each room's walkthrough, the step
// the hint link names is the one the next part of the walkthrough performs; a link that is not
// the bundled walkthrough page opens as it is; the shell's hint button sends the step.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/hint_step.h"
#include "tests/support/level_host.h"
#include "tests/support/script_run.h"

namespace tov {
namespace {

using namespace script_run;

TEST(HintLink, OnlyTheRoomsBundledPageOpensAtAStep) {
  struct Case {
    const char* link;
    int level, step;
    const char* want;
  } cases[] = {
      {"file:///usr/share/tovermill-exit/pages/walkthrough-2.html", 2, 14,
       "file:///usr/share/tovermill-exit/pages/walkthrough-2.html#step-14"},
      {"pages/walkthrough-3.html", 3, 1, "pages/walkthrough-3.html#step-1"},
      {"walkthrough-1.html", 1, 38, "walkthrough-1.html#step-38"},
      {"rooms/room2/walkthrough.html", 2, 5, "rooms/room2/walkthrough.html#step-5"},
      // Anything else opens unchanged.
      {"https://video.invalid/room-2", 2, 14, "https://video.invalid/room-2"},
      {"pages/walkthrough-2.html", 3, 4, "pages/walkthrough-2.html"},  // another room's page
      {"pages/walkthrough-2.html#intro", 2, 4, "pages/walkthrough-2.html#intro"},
      {"pages/mywalkthrough-2.html", 2, 4, "pages/mywalkthrough-2.html"},
      {"pages/walkthrough-2.html", 2, 0, "pages/walkthrough-2.html"},  // every step done
      {"", 2, 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(hint_link(c.link, c.level, c.step), c.want) << c.link;
}

// The live record as a level state: its hit and take flags.
LevelState state_of(const Json& rec) {
  LevelState st;
  st.HIT_ID_ARR = rec.value("HIT_ID_ARR", Json::array({""}));
  st.OBJECTTAKE_ARR = rec.value("OBJECTTAKE_ARR", Json::array({""}));
  return st;
}

// The flags set in a record, as "h<n>" and "t<item>.<piece>".
std::set<std::string> flags_of(const Json& rec) {
  std::set<std::string> f;
  const Json hits = rec.value("HIT_ID_ARR", Json::array());
  for (size_t n = 1; n < hits.size(); ++n)
    if (hits[n] == 1) f.insert("h" + std::to_string(n));
  const Json takes = rec.value("OBJECTTAKE_ARR", Json::array());
  for (size_t k = 1; k < takes.size(); ++k)
    for (size_t p = 1; takes[k].is_array() && p < takes[k].size(); ++p)
      if (takes[k][p] == 1) f.insert("t" + std::to_string(k) + "." + std::to_string(p));
  return f;
}

TEST(HintStep, AtEveryCutOfEachWalkthroughTheLinkNamesTheNextStepItPerforms) {
  const std::regex header(R"(^# (\d+)\..*)");
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("room " + std::to_string(level));
    const HintChain* chain = hint_chain(level);
    ASSERT_TRUE(chain);
    // The walkthrough with the live record printed after every command of every section,
    // marked with the section it belongs to; the first print of a section is its cut.
    std::string script;
    std::vector<int> section_of;  // per printed record
    int section = 0;
    for (const std::string& line : split_lines(read_file(room_script(level, "walkthrough.script")))) {
      if (line.rfind("state", 0) == 0 || line.rfind("store", 0) == 0) continue;
      std::smatch m;
      if (std::regex_match(line, m, header)) {
        section = std::stoi(m[1]);
        script += "state\n";  // the cut before the section
        section_of.push_back(-section);
      }
      script += line + "\n";
      if (section && !line.empty() && line[0] != '#') {
        script += "state\n";
        section_of.push_back(section);
      }
    }
    Scratch s(level);
    const ScriptRun r = s.run(script, "--ads none");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> recs = r.json();
    ASSERT_EQ(recs.size(), section_of.size());
    const int steps = section;
    ASSERT_EQ(static_cast<int>(chain->size()), steps) << "one chain step per walkthrough step";
    // The flags seen by the end of each section (the level clears its tables on the
    // level-complete page, so the union of what was seen).
    std::vector<std::set<std::string>> by_end(steps + 1);
    for (size_t i = 0; i < recs.size(); ++i)
      if (section_of[i] > 0)
        for (const std::string& f : flags_of(recs[i])) by_end[section_of[i]].insert(f);
    for (int k = 2; k <= steps; ++k) by_end[k].insert(by_end[k - 1].begin(), by_end[k - 1].end());

    for (size_t i = 0; i < recs.size(); ++i) {
      if (section_of[i] > 0) continue;
      const int cut = -section_of[i];
      const std::set<std::string> now = flags_of(recs[i]);
      // The next part of the walkthrough performs the first section that sets a new flag.
      int next = 0;
      for (int k = cut; k <= steps && !next; ++k)
        for (const std::string& f : by_end[k])
          if (!now.count(f)) {
            next = k;
            break;
          }
      const std::string page = "pages/walkthrough-" + std::to_string(level) + ".html";
      EXPECT_EQ(hint_link(page, level, hint_step(*chain, state_of(recs[i]))),
                page + "#step-" + std::to_string(next))
          << "cut before step " << cut;
    }
  }
}

// Every step the chain names is a step of the page.
TEST(HintStep, EveryPageHasTheStepsItsChainNames) {
  for (int level = 1; level <= 3; ++level) {
    const std::string page = read_file(fs::path(TOV_SOURCE_DIR) / "rooms" /
                                       ("room" + std::to_string(level)) / "walkthrough.html");
    const HintChain* chain = hint_chain(level);
    ASSERT_TRUE(chain);
    for (size_t k = 1; k <= chain->size(); ++k)
      EXPECT_NE(page.find("<li id=\"step-" + std::to_string(k) + "\">"), std::string::npos)
          << "room " << level << " step " << k;
    EXPECT_EQ(page.find("<li id=\"step-" + std::to_string(chain->size() + 1) + "\""),
              std::string::npos);
    EXPECT_NE(page.find("<script src=\"walkthrough-steps.js\""), std::string::npos);
  }
}

TEST(HintStep, TheHintButtonOpensTheBundledPageAtTheFirstStepNotDone) {
  leveltest::LevelHost h;
  h.settings.walkthrough_links[1] = "file:///opt/tov/pages/walkthrough-2.html";
  h.start_shell();
  LevelBase* lv = h.enter(2);
  ASSERT_TRUE(lv);
  const HintChain& chain = *hint_chain(2);
  auto hint = [&] {
    h.shell->HINT_PRESSED = true;
    h.shell->HINT_CHECK_FUN();
    return h.links.opened.empty() ? std::string() : h.links.opened.back();
  };
  EXPECT_EQ(hint(), "file:///opt/tov/pages/walkthrough-2.html#step-1");
  for (const ChainFlag& f : chain[0]) f.kind == 't' ? lv->set_taken(f.n, f.piece) : lv->set_hit(f.n);
  EXPECT_EQ(hint(), "file:///opt/tov/pages/walkthrough-2.html#step-2");
  h.shell->settings.walkthrough_links[1] = "https://video.invalid/room-2";
  EXPECT_EQ(hint(), "https://video.invalid/room-2") << "a link set elsewhere opens unchanged";
}

}  // namespace
}  // namespace tov
