// SPDX-License-Identifier: MIT
// Every service the game uses, handed to it by the host in one bundle. Pointers are never null
// once a host has wired them.
#pragma once
#include "runtime/services/ads.h"
#include "runtime/services/app.h"
#include "runtime/services/links.h"
#include "runtime/services/local_store.h"
#include "runtime/services/network.h"
#include "runtime/services/sound.h"

namespace tov {

struct Settings;

struct Services {
  SoundService* sound = nullptr;
  StoreProvider* stores = nullptr;
  NetworkInfo* network = nullptr;
  LinkOpener* links = nullptr;
  AdExtension* ads = nullptr;
  App* app = nullptr;
  const Settings* settings = nullptr;
};

}  // namespace tov
