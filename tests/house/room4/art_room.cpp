// SPDX-License-Identifier: MIT
// Room 4's own art: the exit door on its one wall, its lock close-up and the exit key.
#include "kit/art_kit.h"
#include "kit/closeup_builder.h"
#include "kit/scene_kit.h"
#include "rooms/closeup_rows.h"
#include "tests/house/room4/Level4.h"

namespace tov {

namespace {

namespace sk = scene_kit;
const Color kPlum = Color::hex(0x8a4f7d);

// The lock close-up, from the door's row through the kit's builder: the door, the key's socket
// on it, the key going in.
void build_lock(Library& lib) {
  sk::CloseupLook look;
  look.name = "R4_m1_1";
  look.body = sk::Body::Door;
  look.box = sk::closeup_box(look.body);
  look.colour = kPlum;
  look.title = "Exit lock";
  look.backdrop = sk::Backdrop::Wall;
  look.drop_symbol = sk::make_socket_symbol(lib, "R4_KeySocket", "R4_Key").name();
  look.drop_at = sk::body_socket(look.body, look.box);
  look.item_symbol = "R4_Key";
  sk::build_closeup(lib, closeup_plan(*closeup_row(level4_scene_rows(), 1), 12), look);
}

void build_door(Library& lib) {
  build_lock(lib);
  Symbol& wall = lib.define("R4_m1_2", 2);
  wall.label(1, "a1").label(2, "a2");
  sk::make_door_symbol(lib, "R4_Door", {120, 200}, kPlum);
  wall.shape(1, 1, kit::gradient_box({0, 0, 120, 200}, 4, kit::shade(kPlum, 1.2), kPlum));
  wall.child(2, 2, "door", "R4_Door");
  sk::HotspotLooks h;
  h.n = 1;
  h.box = {290, 90, 120, 200};
  h.colour = kPlum;
  h.closeup = "R4_m1_1";
  h.wall_look = "R4_m1_2";
  h.caption = "exit";
  sk::make_hotspot_symbol(lib, "R4_m1", h);
}

void key_picture(Symbol& s) {
  s.shape(1, 1, kit::gradient_box({-26, -10, 30, 20}, 10, kit::kGold, kit::shade(kit::kGold, 0.7)));
  s.shape(1, 1, kit::gradient_box({2, -4, 26, 8}, 2, kit::kGold, kit::shade(kit::kGold, 0.7)));
}

}  // namespace

RoomArt room_art_4() {
  RoomArt r;
  r.view = [](Library& lib, Symbol& container, int) {
    key_picture(lib.define("R4_Key"));
    build_door(lib);
    container.child(1, 1, "m1", "R4_m1", kit::at(290, 90));
    sk::make_pickup_symbol(lib, "R4_KeySpot", "R4_Key");
    sk::pickup(container, 1, 1, 1, "R4_KeySpot", {560, 320});
  };
  r.item = [](Library&, Symbol& picture, int) { key_picture(picture); };
  r.item_name = [](int) { return std::string("exit key"); };
  return r;
}

}  // namespace tov
