/*
 * Checks that a newly made clip already reports its definition's label, with no advance call.
 */
#include <gtest/gtest.h>

#include "runtime/runtime.h"

TEST(Smoke, Builds) {
  tov::Library lib;
  lib.define("Main", 3).label(1, "a1");
  tov::Runtime rt(lib);
  auto m = rt.make_clip("Main");
  EXPECT_EQ(m->current_label(), "a1");
}
