// SPDX-License-Identifier: MIT
// The input-script runner: one command at a time on the runtime's virtual clock. Touches go
// through Runtime::press/move/release, so hit testing, touch switches and the input lock apply
// exactly as they do to a finger.
#include "hosts/headless/script_runner.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "runtime/keyboard.h"
#include "runtime/services/sound.h"

namespace tov {
namespace {

// Formats a number for messages and the print command. A value within 1e-9 of a whole number
// prints as an integer; others get two decimals, then lose their trailing zeros. 7.504 becomes
// 7.50, then 7.5; 2.999 becomes 3.00, then 3.
std::string num(double v) {
  if (std::fabs(v - std::round(v)) < 1e-9) {
    long long r = std::llround(v);
    return std::to_string(r == 0 ? 0 : r);  // never "-0"
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  // The zero strip stops at the point, so zeros of the whole part survive: 100.001 goes to 100.00,
  // then to 100 with a bare point, which is cut here.
  if (s.back() == '.') s.pop_back();
  // A small negative such as -0.001 prints as -0.00 and is cut down to -0, so the sign has to go
  // last.
  return s == "-0" ? "0" : s;
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// The indent of -1 keeps the whole value on one line, so each record is one line of output.
std::string json_line(const Json& j) {
  // Replace rather than throw on text that is not UTF-8: output must never end a run.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* kind_name(const Node& n) {
  switch (n.kind()) {
    case NodeKind::Clip:
      return "a clip";
    case NodeKind::Shape:
      return "a shape";
    case NodeKind::Text:
      return "a text field";
  }
  return "a node";
}

// Carries out one command per call of run(). The keyboard it makes is kept between calls, so one
// Runner has to serve a whole script. It holds references, so the environment, the runtime and the
// stream must outlive it.
class Runner {
 public:
  // env.rt is dereferenced here, so it must not be null; run_script checks that before it builds a
  // Runner.
  Runner(ScriptEnv& env, std::ostream& out) : env_(env), rt_(*env.rt), out_(out) {}

  // Returns "" when the command did what it says, else what happened.
  std::string run(const ScriptCommand& c) {
    switch (c.op) {
      case ScriptOp::Wait:
        run_for(c.ms);
        return "";
      case ScriptOp::TapPath:
        return tap_path(c.path);
      case ScriptOp::TapPoint:
        tap_at(c.a);
        return "";
      case ScriptOp::DragPath:
        return drag_path(c.path, c.path2);
      case ScriptOp::DragPoint:
        drag(c.a, c.b);
        return "";
      // Press, Move and Release each run one frame and leave the touch as it is, so a script can
      // hold a finger down across other commands.
      case ScriptOp::Press:
        rt_.press(c.a);
        frame();
        return "";
      case ScriptOp::Move:
        rt_.move(c.a);
        frame();
        return "";
      case ScriptOp::Release:
        rt_.release(c.a);
        frame();
        return "";
      case ScriptOp::Key:
        return key(c.key);
      case ScriptOp::KeyPlay:
        return key_play(c.text, c.count);
      case ScriptOp::KeysTap:
        return keys_tap(c.path);
      case ScriptOp::KeysDrag:
        return keys_drag(c.path, c.path2);
      case ScriptOp::Deactivate:
        if (!env_.app) return "this host has no app events";
        env_.app->fire_deactivate();
        return "";
      case ScriptOp::Activate:
        if (!env_.app) return "this host has no app events";
        env_.app->fire_activate();
        return "";
      case ScriptOp::Network:
        if (!env_.set_online) return "this host cannot change the network";
        env_.set_online(c.online);
        return "";
      case ScriptOp::WaitforLabel:
      case ScriptOp::WaitforFrame:
        return waitfor(c);
      case ScriptOp::ExpectFrame:
      case ScriptOp::ExpectLabel:
      case ScriptOp::ExpectVisible:
      case ScriptOp::ExpectHidden:
      case ScriptOp::ExpectMissing:
      case ScriptOp::ExpectText:
        return expect(c);
      case ScriptOp::ExpectQuit:
        return quit() ? "" : "the app has not quit";
      case ScriptOp::Print:
        return print(c.path);
      case ScriptOp::State:
        out_ << json_line(env_.state ? env_.state() : Json::object()) << "\n";
        return "";
      case ScriptOp::Store:
        return store(c.text);
      case ScriptOp::Screenshot:
        return screenshot(c.text);
    }
    return "unknown command";
  }

  // A host without app events counts as never having quit, so there the quit check fails and the
  // time loops end by the clock alone.
  bool quit() const { return env_.app && env_.app->quit_requested(); }

 private:
  // --- time: once the app has quit nothing runs any more, as in a real host's main loop.
  void frame() {
    if (!quit()) rt_.tick();
  }
  void run_for(double ms) {
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
    // frame. Waits round up to whole frames: if a frame took 40 ms, a wait of 100 would run 3. A
    // wait of 0 runs none.
    double until = rt_.now_ms() + ms - 1e-9;
    while (rt_.now_ms() < until && !quit()) rt_.tick();
  }

  // --- paths
  struct Found {
    NodePtr node;
    std::string problem;  // why nothing was found
  };

  // Walks a dotted path down from the main timeline or the overlay, one child name at a time.
  // `root.menu` and `menu` find the same node, and `root` alone is the timeline itself. A child
  // that is itself named overlay or root needs the `root.` prefix, since a first name of that kind
  // picks the starting point.
  Found resolve(const std::string& path) const {
    ClipPtr start = rt_.root();
    std::string last = "root";
    size_t pos = 0;
    auto next_name = [&]() {
      size_t dot = path.find('.', pos);
      std::string n = path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
      // One past the end means no names are left. A position equal to the size still yields an
      // empty name, so a trailing dot is looked up as a child with no name instead of being
      // ignored. For `root.menu`, 9 characters long, pos goes 0, 5, 10 and the loop stops.
      pos = dot == std::string::npos ? path.size() + 1 : dot + 1;
      return n;
    };
    std::string first = next_name();
    if (first == "overlay") {
      start = rt_.overlay(), last = "overlay";
    } else if (first != "root") {
      pos = 0;  // the first name is a child of the main timeline
    }
    if (!start) return {nullptr, "there is no " + last + " to look in"};
    NodePtr node = start;
    while (pos <= path.size()) {
      std::string name = next_name();
      if (node->kind() != NodeKind::Clip)
        return {nullptr, path + " names nothing: the last name found was " + in_quotes(last) +
                             ", " + kind_name(*node) + " with no children"};
      NodePtr child = static_cast<const Clip&>(*node).find(name);
      if (!child)
        return {nullptr, path + " names nothing: the last name found was " + in_quotes(last) +
                             ", which has no " + in_quotes(name)};
      node = std::move(child);
      last = name;
    }
    return {node, ""};
  }

  // A node or the reason there is none, for commands that need a clip.
  ClipPtr as_clip(const Found& f, const std::string& path, std::string* problem) const {
    // problem is written only on failure, and a failed lookup passes on the reason resolve() gave.
    if (!f.node) {
      *problem = f.problem;
      return nullptr;
    }
    if (f.node->kind() != NodeKind::Clip) {
      *problem = path + " is " + kind_name(*f.node) + ", not a clip";
      return nullptr;
    }
    return std::static_pointer_cast<Clip>(f.node);
  }

  // Why a node is not visible on stage ("" when it is).
  static std::string why_hidden(const Node& n, const std::string& path) {
    // The causes are tried from the nearest outwards: the node itself, then its parents from the
    // bottom up, then whether it is on the stage at all. The message therefore names the closest
    // hidden clip.
    if (!n.visible()) return path + " is hidden";
    for (const Clip* p = n.parent(); p; p = p->parent())
      if (!p->visible())
        return path + " is hidden: " + in_quotes(p->name().empty() ? "(unnamed)" : p->name()) +
               " above it is hidden";
    if (!n.on_stage()) return path + " is not on the stage";
    return "";
  }

  // The stage point a finger aims at to touch PATH.
  std::string aim(const std::string& path, Point* at) const {
    // Writes the point only when each test has passed. The target is the centre of the bounds, so
    // a node partly off the stage can be touched as long as its centre is on it, edges included.
    // Whether the node itself answers there is left to hit testing: something lying above it may
    // take the touch.
    Found f = resolve(path);
    if (!f.node) return f.problem;
    if (std::string why = why_hidden(*f.node, path); !why.empty()) return why;
    Rect b = f.node->stage_bounds();
    if (b.empty()) return path + " has nothing visible to touch";
    Point c = b.centre();
    if (c.x < 0 || c.x > Runtime::kStageWidth || c.y < 0 || c.y > Runtime::kStageHeight)
      return path + " is off the stage (its centre is at " + num(c.x) + " " + num(c.y) + ")";
    *at = c;
    return "";
  }

  // --- touch
  void tap_at(Point p) {
    // A tap takes two frames, one with the finger down and one after it lifts, so the game gets to
    // run between press and release. If the first frame quits the app, no release is sent.
    if (quit()) return;
    rt_.press(p);
    frame();
    if (quit()) return;
    rt_.release(p);
    frame();
  }

  std::string tap_path(const std::string& path) {
    Point p;
    if (std::string e = aim(path, &p); !e.empty()) return e;
    tap_at(p);
    return "";
  }

  // Takes 22 frames when the app does not quit: 1 for the press, 10 moving, 10 holding still and 1
  // for the release.
  void drag(Point from, Point to) {
    rt_.press(from);
    frame();
    for (int i = 1; i <= kDragMoveFrames && !quit(); ++i) {
      // Without the cast the integer division would give 0 until the last step. From x 100 to x
      // 200 the moves go to 110, 120 and so on up to 200.
      double t = static_cast<double>(i) / kDragMoveFrames;
      rt_.move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frame();
    }
    // Needs no quit test of its own, because frame() does nothing once the app has quit.
    for (int i = 0; i < kDragHoldFrames; ++i) frame();
    if (quit()) return;
    rt_.release(to);
    frame();
  }

  std::string drag_path(const std::string& a, const std::string& b) {
    Point from, to;
    // Both ends are resolved before the finger goes down, so a bad path fails without leaving a
    // touch behind. It also means the target must already be visible before the drag starts.
    if (std::string e = aim(a, &from); !e.empty()) return e;
    if (std::string e = aim(b, &to); !e.empty()) return e;
    drag(from, to);
    return "";
  }

  std::string key(Key k) {
    if (!env_.app) return "this host has no app events";
    // The game sees the key first and decides through the event whether Back goes on to quit the
    // app. No frame is run here, so a script that wants to see the effect over time has to wait.
    KeyEvent ev = env_.app->fire_key(k);
    // The host's default action, which the game may keep from happening.
    if (!ev.default_prevented && k == Key::Back) env_.app->quit();
    return "";
  }

  // --- play by keys: the one keyboard of runtime/keyboard.h, as the desktop and the page use
  Keyboard& keyboard() {
    // Made on first use and then kept, so later key commands act on the same keyboard object and
    // whatever focus it holds.
    if (!kb_) kb_ = env_.keyboard ? env_.keyboard() : std::make_unique<Keyboard>(rt_);
    return *kb_;
  }
  // A key's taps and drags take frames, as a finger's do; then one frame more, as after a tap.
  void settle() {
    while (keyboard().busy() && !quit()) frame();
    frame();
  }

  // Plays a named key up to `times` times and stops at the first press that is refused; the
  // presses before it stay done. The m and space keys return before the loop, so the count does
  // not apply to them.
  std::string key_play(const std::string& k, int times) {
    if (quit()) return "";
    if (k == "m") {
      SoundService* s = rt_.sound();
      if (!s) return "this host has no sound";
      s->set_muted(!s->muted());
      return "";
    }
    if (k == "space down" || k == "space up") {
      keyboard().set_reveal(k == "space down");  // takes no game time
      return "";
    }
    using A = Keyboard::Action;
    // Any name not listed falls through to Escape, so a new key needs its own branch here.
    const A a = k == "tab"         ? A::Tab
                : k == "shift+tab" ? A::ShiftTab
                : k == "enter"     ? A::Enter
                : k == "left"      ? A::Left
                : k == "right"     ? A::Right
                : k == "down"      ? A::Down
                                   : A::Escape;
    for (int i = 0; i < times; ++i) {
      if (!keyboard().act(a)) {
        if (a == A::Tab || a == A::ShiftTab) return "nothing in the view can be tapped";
        if (a == A::Enter) return "nothing has the focus";
        if (a == A::Escape) return "no item is carried";
        return "no " + k + " arrow shows";
      }
      // Moving the focus takes no time; a tap does.
      if (a != A::Tab && a != A::ShiftTab && keyboard().busy()) settle();
    }
    return "";
  }

  // Moves the focus to target i of `ts` by the shorter way round and says so.
  void focus_on(const std::vector<KeyTarget>& ts, int i) {
    // Treats the targets as a ring. With 5 targets, the focus on 4 and the goal 1, forward takes
    // (1 - 4 + 5) % 5 = 2 steps and back 3, so Tab is pressed twice. A tie goes forward.
    const int n = static_cast<int>(ts.size());
    NodePtr f = keyboard().focused();
    int cur = -1;
    for (int j = 0; j < n; ++j)
      if (f && ts[static_cast<size_t>(j)].node == f) cur = j;
    // With no target focused, the first Tab is taken to land on target 0 and the first Shift+Tab
    // on the last one. For goal 3 of 4 that makes 4 steps forward against 1 back.
    const int fwd = cur < 0 ? i + 1 : (i - cur + n) % n;
    const int back = cur < 0 ? n - i : (cur - i + n) % n;
    const bool forward = fwd <= back;
    const int k = forward ? fwd : back;
    for (int j = 0; j < k; ++j)
      keyboard().act(forward ? Keyboard::Action::Tab : Keyboard::Action::ShiftTab);
    if (k > 0) out_ << "key " << (forward ? "tab" : "shift+tab") << (k > 1 ? " " + std::to_string(k) : "") << "\n";
  }

  // Does by keys what a finger tap on the path would do, and prints the keys it uses. aim()
  // applies first, so whatever a finger could not touch is refused here too.
  std::string keys_tap(const std::string& path) {
    Point p;
    if (std::string e = aim(path, &p); !e.empty()) return e;
    ClipPtr answers = keyboard().answering_at(p);
    // This passes instead of failing, since a finger's tap would have no effect under the lock
    // either.
    if (!answers && rt_.input_locked()) {
      // A tap the lock swallows: by keys there is nothing to focus.
      out_ << "# key: the input lock holds, no key reaches the game\n";
      return "";
    }
    if (!answers) return "nothing answers a tap on " + path;
    const std::vector<KeyTarget> ts = keyboard().targets();
    int i = -1;
    for (size_t j = 0; j < ts.size(); ++j)
      if (ts[j].clip == answers) i = static_cast<int>(j);
    if (i < 0) return path + " cannot be reached by the focus";
    const std::string& name = answers->name();
    // These three buttons have keys of their own, so the focus stays where it is and the matching
    // arrow key is played.
    for (auto [arrow, key] : {std::pair{"RightBtn", "right"}, {"LeftBtn", "left"}, {"DownBtn", "down"}}) {
      if (name == arrow) {
        out_ << "key " << key << "\n";
        return key_play(key, 1);
      }
    }
    focus_on(ts, i);
    out_ << "key enter\n";
    if (std::string e = key_play("enter", 1); !e.empty()) return e;
    // ts was read before Enter, so this tells what the target was then, whatever the key press has
    // changed since.
    if (ts[static_cast<size_t>(i)].picks_up) {  // picked up: Enter again taps it in place
      out_ << "key enter\n";
      return key_play("enter", 1);
    }
    return "";
  }

  // Picks the item up with Enter, moves the focus to the drop area and presses Enter again. The
  // start must be a target that can be picked up; one that merely answers a tap is refused.
  std::string keys_drag(const std::string& from, const std::string& to) {
    Point p;
    if (std::string e = aim(from, &p); !e.empty()) return e;
    ClipPtr item = keyboard().answering_at(p);
    std::vector<KeyTarget> ts = keyboard().targets();
    int i = -1;
    for (size_t j = 0; j < ts.size(); ++j)
      if (item && ts[j].clip == item && ts[j].picks_up) i = static_cast<int>(j);
    if (i < 0) return "nothing to pick up at " + from;
    focus_on(ts, i);
    out_ << "key enter\n";
    if (std::string e = key_play("enter", 1); !e.empty()) return e;
    // Unlike drag_path, the destination is looked up only after the pick-up, so it may be
    // something that appears once an item is carried.
    Found f = resolve(to);
    if (!f.node) return f.problem;
    NodePtr area = f.node;
    // A clip with a child named hitMc is represented by that child, because the targets are
    // compared by node and the clip itself would not match.
    if (area->kind() == NodeKind::Clip && area->name() != "hitMc")
      if (NodePtr h = std::static_pointer_cast<Clip>(area)->find("hitMc")) area = h;
    // The list has to be read again: the earlier one dates from before the pick-up, and its
    // indices need not fit the current targets.
    ts = keyboard().targets();
    int k = -1;
    for (size_t j = 0; j < ts.size(); ++j)
      if (ts[j].node == area) k = static_cast<int>(j);
    if (k < 0) return to + " is no drop area the focus can reach";
    focus_on(ts, k);
    out_ << "key enter\n";
    return key_play("enter", 1);
  }

  // --- checks
  static std::string where(const Clip& c) {
    return "frame " + std::to_string(c.current_frame()) + ", label " + in_quotes(c.current_label());
  }

  static bool reached(const Clip& c, const ScriptCommand& cmd) {
    if (cmd.op == ScriptOp::WaitforLabel) return c.current_label() == cmd.text;
    return c.current_frame() >= cmd.first && c.current_frame() <= cmd.last;
  }

  std::string waitfor(const ScriptCommand& c) {
    std::string goal = c.op == ScriptOp::WaitforLabel ? "label " + in_quotes(c.text)
                                                      : "a frame from " + std::to_string(c.first) +
                                                            " to " + std::to_string(c.last);
    // Uses the same rounding slack as run_for, so a limit that falls on a frame boundary does not
    // run one frame too many.
    double deadline = rt_.now_ms() + c.ms - 1e-9;
    while (true) {
      // The path is resolved again for every frame, because the clip may appear or be replaced
      // during the wait. A missing node is therefore no failure until time runs out, while a node
      // of another kind fails at once.
      Found f = resolve(c.path);
      if (f.node && f.node->kind() != NodeKind::Clip)
        return c.path + " is " + kind_name(*f.node) + ", not a clip";
      ClipPtr clip = std::static_pointer_cast<Clip>(f.node);
      // Tested before the quit and the deadline, so a goal that already holds takes no game time,
      // a limit of 0 still gets one look, and a goal reached in the very frame that quits counts.
      if (clip && reached(*clip, c)) return "";
      std::string now = clip ? "it stands on " + where(*clip) : f.problem;
      if (quit()) return "the app quit before " + c.path + " reached " + goal + " (" + now + ")";
      if (rt_.now_ms() >= deadline)
        return c.path + " did not reach " + goal + " within " + num(c.ms) + " ms (" + now + ")";
      rt_.tick();
    }
  }

  std::string expect(const ScriptCommand& c) {
    Found f = resolve(c.path);
    // Has to come before the null test below, since for this check alone finding nothing is the
    // success.
    if (c.op == ScriptOp::ExpectMissing)
      return f.node ? c.path + " is there (" + kind_name(*f.node) + ")" : "";
    if (!f.node) return f.problem;
    switch (c.op) {
      case ScriptOp::ExpectFrame:
      case ScriptOp::ExpectLabel: {
        std::string problem;
        ClipPtr clip = as_clip(f, c.path, &problem);
        if (!clip) return problem;
        if (c.op == ScriptOp::ExpectFrame && clip->current_frame() != c.first)
          return c.path + " stands on " + where(*clip) + ", not frame " + std::to_string(c.first);
        if (c.op == ScriptOp::ExpectLabel && clip->current_label() != c.text)
          return c.path + " stands on " + where(*clip) + ", not label " + in_quotes(c.text);
        return "";
      }
      case ScriptOp::ExpectVisible:
        return why_hidden(*f.node, c.path);
      case ScriptOp::ExpectHidden:
        return f.node->on_stage_visible() ? c.path + " is visible" : "";
      case ScriptOp::ExpectText: {
        if (f.node->kind() != NodeKind::Text)
          return c.path + " is " + kind_name(*f.node) + ", not a text field";
        const std::string& t = static_cast<const TextNode&>(*f.node).text();
        return t == c.text ? "" : c.path + " shows " + in_quotes(t) + ", not " + in_quotes(c.text);
      }
      default:
        return "unknown check";
    }
  }

  // --- output
  std::string print(const std::string& path) {
    Found f = resolve(path);
    if (!f.node) return f.problem;
    // Nodes other than clips have no timeline and print frame 0 with an empty label.
    int frame = 0;
    std::string label;
    if (f.node->kind() == NodeKind::Clip) {
      const auto& clip = static_cast<const Clip&>(*f.node);
      frame = clip.current_frame(), label = clip.current_label();
    }
    Rect b = f.node->stage_bounds();
    out_ << path << " frame=" << frame << " label=" << label
         << " visible=" << (f.node->on_stage_visible() ? 1 : 0) << " x=" << num(b.x)
         << " y=" << num(b.y) << " w=" << num(b.w) << " h=" << num(b.h) << "\n";
    return "";
  }

  std::string store(const std::string& name) {
    if (!env_.stores) return "this host has no local stores";
    auto s = env_.stores->open(name);
    if (!s) return "the store " + in_quotes(name) + " could not be opened";
    Json j = Json::object();
    for (const auto& k : s->keys()) j[k] = s->get(k);
    out_ << json_line(j) << "\n";
    return "";
  }

  std::string screenshot(const std::string& file) {
    if (!env_.screenshot) return "this host cannot take screenshots";
    std::string error;
    if (!env_.screenshot(file, &error))
      return "could not write " + file + (error.empty() ? "" : ": " + error);
    return "";
  }

  ScriptEnv& env_;
  // Null until the first command that needs the keyboard.
  std::unique_ptr<Keyboard> kb_;
  Runtime& rt_;
  std::ostream& out_;
};

}  // namespace

ScriptResult run_script(const Script& script, ScriptEnv& env, std::ostream& out,
                        std::ostream& err) {
  ScriptResult result;
  // Records the failure and returns a copy of the result. out is flushed first so that, when both
  // streams share a terminal, earlier output appears before the failure line.
  auto fail = [&](const ScriptCommand& c, const std::string& what) {
    result.status = 1;
    result.failure = "line " + std::to_string(c.line) + ": " + c.word + ": " + what;
    out.flush();
    err << result.failure << "\n";
    return result;
  };
  if (!env.rt) {
    result.status = 1;
    result.failure = "no runtime to run the script on";
    err << result.failure << "\n";
    return result;
  }
  Runner runner(env, out);
  for (const ScriptCommand& c : script.commands) {
    // After a quit only the quit check may follow; anything else fails here instead of passing
    // without effect.
    if (runner.quit() && c.op != ScriptOp::ExpectQuit) return fail(c, "the app has quit");
    std::string problem;
    // An exception from the game becomes an ordinary failure that names the script line, so the
    // caller still gets a result.
    try {
      problem = runner.run(c);
    } catch (const std::exception& e) {
      problem = std::string("the game failed: ") + e.what();
    } catch (...) {
      problem = "the game failed";
    }
    if (!problem.empty()) return fail(c, problem);
    // A failed command is not counted: if the fourth one fails, commands_run stays at 3.
    ++result.commands_run;
  }
  out << "script passed: " << result.commands_run << " commands\n";
  return result;
}

}  // namespace tov
