// Named sounds: the game plays a sound asset by the name it was registered under, any number at
// once, and can stop every sound that plays (timeline sounds included).
#pragma once
#include <string>

namespace tov {

class SoundService {
 public:
  virtual ~SoundService() = default;
  virtual bool has(const std::string& name) const = 0;
  virtual void play(const std::string& name) = 0;  // unknown names do nothing
  virtual void stop_all() = 0;
};

}  // namespace tov
