// SPDX-License-Identifier: MIT
// Input scripts that serve more than one run. The first line "# args: ..." gives the options of
// the script as it stands; each line "# variant NAME: ..." adds a run with those options in which
// every line "#NAME COMMAND" is a step (in the plain run it is a comment). Room 1's walkthrough
// runs without adverts as it stands and with house adverts as its "ads" variant:
//
//   # args: --ads none
//   # variant ads: --ads house
//   #ads tap overlay.interstitial.close
//
//   for (const ScriptVariant& v : script_variants(text)) run(v.text, v.args);
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace tov {

struct ScriptVariant {
  std::string name;               // "" for the script as it stands
  std::vector<std::string> args;  // the options of the run, split at blanks
  std::string text;               // the script of the run
};

inline std::vector<std::string> split_words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

inline std::vector<ScriptVariant> script_variants(const std::string& text) {
  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  std::vector<ScriptVariant> out(1);
  const std::string args_tag = "# args:", variant_tag = "# variant ";
  if (!lines.empty() && lines[0].rfind(args_tag, 0) == 0)
    out[0].args = split_words(lines[0].substr(args_tag.size()));
  out[0].text = text;
  for (const std::string& l : lines) {
    if (l.rfind(variant_tag, 0) != 0) continue;
    const size_t colon = l.find(':');
    if (colon == std::string::npos) continue;
    ScriptVariant v;
    v.name = l.substr(variant_tag.size(), colon - variant_tag.size());
    if (v.name.empty() || v.name.find(' ') != std::string::npos) continue;
    v.args = split_words(l.substr(colon + 1));
    const std::string step = "#" + v.name + " ";
    for (const std::string& s : lines)
      v.text += (s.rfind(step, 0) == 0 ? s.substr(step.size()) : s) + "\n";
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace tov
