// SPDX-License-Identifier: MIT
#include "runtime/symbol.h"

namespace tov {

// Builds the timelines that clips are made from and keeps them by name. shape(), text() and
// child() each fill in a Placement and hand it to place(), where spans are corrected and the frame
// count grows. Symbol's methods here return the symbol itself so that calls chain.
Symbol& Symbol::label(int frame, std::string name) {
  labels_[frame] = std::move(name);
  return *this;
}

Symbol& Symbol::sound(int frame, std::string name) {
  // One sound per frame: a later call for the same frame replaces the earlier, and the timeline is
  // not lengthened.
  sounds_[frame] = std::move(name);
  return *this;
}

Symbol& Symbol::shape(int first, int last, Shape s, Transform t) {
  Placement p;
  p.kind = Placement::Kind::Shape;
  p.first = first, p.last = last, p.shape = std::move(s), p.transform = t;
  return place(std::move(p));
}

Symbol& Symbol::text(int first, int last, std::string name, std::string text, TextStyle style,
                     Transform t) {
  Placement p;
  p.kind = Placement::Kind::Text;
  p.first = first, p.last = last, p.name = std::move(name), p.text = std::move(text);
  p.style = style, p.transform = t;
  return place(std::move(p));
}

Symbol& Symbol::child(int first, int last, std::string name, std::string symbol, Transform t,
                      bool visible) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.first = first, p.last = last, p.name = std::move(name), p.symbol = std::move(symbol);
  p.transform = t, p.visible = visible;
  return place(std::move(p));
}

Symbol& Symbol::place(Placement p) {
  // first is corrected before last is compared with it, so a span of 0 to -3 becomes 1 to 1.
  if (p.first < 1) p.first = 1;
  if (p.last < p.first) p.last = p.first;
  if (p.last > frames_) frames_ = p.last;
  placements_.push_back(std::move(p));
  return *this;
}

Symbol& Library::define(const std::string& name, int frames, bool autoplay) {
  auto& slot = symbols_[name];
  // Defining a name again destroys the earlier Symbol, so references and pointers to it must not
  // be kept.
  slot = std::make_unique<Symbol>(name, frames, autoplay);
  return *slot;
}

const Symbol* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

}  // namespace tov
