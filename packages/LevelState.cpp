/*
 * Reads and marks the level's progress: flags that were hit and item pieces that were taken. Both
 * are kept as 1 in arrays counted from 1, and a bad index reads as 0 and is ignored on writing.
 */
#include "packages/LevelState.h"

namespace tov {
namespace {
int flag_at(const Json& arr, int i) {
  if (!arr.is_array() || i < 1 || i >= static_cast<int>(arr.size())) return 0;
  const Json& v = arr[i];
  // Just the number 1 counts as set; true, "1" or 2 read as 0.
  return v.is_number() && v.get<double>() == 1 ? 1 : 0;
}
}  // namespace

int LevelState::hit(int n) const { return flag_at(HIT_ID_ARR, n); }

void LevelState::set_hit(int n) {
  if (HIT_ID_ARR.is_array() && n >= 1 && n < static_cast<int>(HIT_ID_ARR.size())) HIT_ID_ARR[n] = 1;
}

int LevelState::taken(int item, int piece) const {
  if (!OBJECTTAKE_ARR.is_array() || item < 1 || item >= static_cast<int>(OBJECTTAKE_ARR.size()))
    return 0;
  return flag_at(OBJECTTAKE_ARR[item], piece);
}

void LevelState::set_taken(int item, int piece) {
  if (!OBJECTTAKE_ARR.is_array() || item < 1 || item >= static_cast<int>(OBJECTTAKE_ARR.size()))
    return;
  Json& row = OBJECTTAKE_ARR[item];
  if (row.is_array() && piece >= 1 && piece < static_cast<int>(row.size())) row[piece] = 1;
}

}  // namespace tov
