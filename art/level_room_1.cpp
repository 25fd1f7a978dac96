// Room 1's own art (warm study): its hotspots, wall clips, item pictures and window views. The
// room's scenes arrive with its own change; until then the walls stay bare, the items are
// numbered tiles and the window shows the enlarged item.
#include "art/level_art.h"

namespace tov {

RoomArt room_art_1() { return {}; }

}  // namespace tov
