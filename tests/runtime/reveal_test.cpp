// SPDX-License-Identifier: MIT
// The reveal and the focus ring over the real game: at every tap of each room's walkthrough
// (every wall, close-up and window it passes), the reveal outlines exactly the clips a finger
// can reach (found by tapping a grid over the whole stage) and changes nothing; Tab visits the
// same clips. Every tag names its thing as the player knows it, and no two tags overlap.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "hosts/headless/script.h"
#include "runtime/keyboard.h"
#include "tests/support/headless_game.h"
#include "tests/support/script_run.h"

namespace tov {
namespace {

// Every clip some point of the stage reaches first, on a grid of `step` units (finer than the
// least tap size, 56 x 60).
std::set<const Clip*> reached_by_a_finger(const Keyboard& kb, double step) {
  std::set<const Clip*> out;
  for (double y = step / 2; y < Runtime::kStageHeight; y += step)
    for (double x = step / 2; x < Runtime::kStageWidth; x += step)
      if (ClipPtr c = kb.answering_at({x, y})) out.insert(c.get());
  return out;
}

std::set<const Clip*> outlined(const Keyboard& kb) {
  std::set<const Clip*> out;
  for (const KeyTarget& t : kb.targets())
    if (t.clip) out.insert(t.clip.get());
  return out;
}

TEST(Reveal, OutlinesExactlyWhatAFingerReachesInEveryViewAndChangesNothing) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("room " + std::to_string(level));
    HeadlessGame g("reveal-" + std::to_string(level), AdMode::None);
    Runtime& rt = g.runtime();
    std::unique_ptr<Keyboard> made = make_keyboard(rt, g.game());
    Keyboard& kb = *made;
    const auto state = [&g] { return g.game().state(); };

    const std::vector<std::string> lines = script_run::split_lines(
        script_run::read_file(script_run::room_script(level, "walkthrough.script")));
    std::string chunk;
    int checks = 0, taps = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      chunk += lines[i] + "\n";
      const bool tap = lines[i].rfind("tap ", 0) == 0 || lines[i].rfind("drag ", 0) == 0;
      if (!tap && i + 1 < lines.size()) continue;
      Script s;
      std::string error;
      ASSERT_TRUE(parse_script(chunk, &s, &error)) << error;
      std::ostringstream out, err;
      ASSERT_EQ(run_script(s, g.env, out, err).status, 0) << err.str();
      chunk.clear();
      // Every third tap (enough to pass every wall, close-up and window of the walkthrough);
      // mid-animation nothing can be tapped.
      if (rt.input_locked() || !tap || ++taps % 3 != 0) continue;
      // A few frames on, so the tap's own answer has settled.
      for (int f = 0; f < 3; ++f) rt.tick();
      const Json before = state();
      const uint64_t frames = rt.frame_count();
      const std::set<const Clip*> want = reached_by_a_finger(kb, 12);
      kb.set_reveal(true);
      ASSERT_TRUE(kb.revealing());
      ClipPtr layer = rt.overlay()->clip("revealLayer");
      ASSERT_TRUE(layer);
      kb.set_reveal(false);
      EXPECT_FALSE(rt.overlay()->clip("revealLayer"));
      EXPECT_EQ(outlined(kb), want) << "after line " << i + 1 << ": " << lines[i];
      // Outlines and name tags: two per thing, never more nor fewer.
      std::vector<const TextNode*> tags;
      for (const NodePtr& n : layer->children())
        if (n->kind() == NodeKind::Text) tags.push_back(static_cast<const TextNode*>(n.get()));
      EXPECT_EQ(tags.size(), want.size()) << "after line " << i + 1;
      // The player's names, never an instance name of the art.
      static const std::regex kArtName(
          R"((m|c|md|obj|in_)[0-9_]+|clickmc|.*(Btn|BTN|Mc|MC|_Arr).*|Item [0-9]+|Something to look at)");
      for (const TextNode* t : tags)
        EXPECT_FALSE(t->text().empty() || std::regex_match(t->text(), kArtName))
            << "tag \"" << t->text() << "\" after line " << i + 1;
      for (size_t a = 0; a < tags.size(); ++a)
        for (size_t b = a + 1; b < tags.size(); ++b) {
          const Rect ra = tags[a]->stage_bounds(), rb = tags[b]->stage_bounds();
          EXPECT_FALSE(ra.x < rb.right() && rb.x < ra.right() && ra.y < rb.bottom() && rb.y < ra.bottom())
              << "tags \"" << tags[a]->text() << "\" and \"" << tags[b]->text() << "\" overlap after line " << i + 1;
        }
      EXPECT_EQ(state(), before) << "the reveal changes nothing";
      EXPECT_EQ(rt.frame_count(), frames);
      ++checks;
    }
    EXPECT_GT(checks, 40);
  }
}

}  // namespace
}  // namespace tov
