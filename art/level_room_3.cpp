// Room 3's own art (green conservatory): its hotspots, wall clips, item pictures and window views.
// The room's scenes arrive with its own change; until then the walls stay bare, the items are
// numbered tiles and the window shows the enlarged item.
#include "art/level_art.h"

namespace tov {

RoomArt room_art_3() { return {}; }

}  // namespace tov
