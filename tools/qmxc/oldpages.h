// qmxc's forms for old style sheets and pages: the rules that set scrollbar colours, listed
// for people, as JSON for scripts, or as one modern style sheet.
#pragma once

#include "quillmere/oldrules.h"

#include <string>
#include <string_view>
#include <vector>

namespace qmxc::oldpages {

enum class Form { List, Json, Modern };

// "body, line 12: face #DEE3E7, track #EFEFEF", then a line for each note.
std::string List(const std::vector<quillmere::ScrollbarRule>& rules);
// "FILE:12: body: face #DEE3E7, track #EFEFEF", as grep and compilers write a place, then
// "FILE:12: note: ..." for each note.
// Rules left out by the reader ("line N: why") follow as "FILE:N: why".
std::string ListWithFile(std::string_view file, const std::vector<quillmere::ScrollbarRule>& rules,
                         const std::vector<std::string>& leftOut = {});
// {"rules": [{"selector": "body", "line": 12, "parts": {"face": "buttonface"},
//   "colors": {"face": "#C0C0C0"}, "notes": []}]}: parts as declared, colors as the designer
// takes them.
// Rules left out by the reader add "left_out": ["line N: why", ...].
std::string Json(const std::vector<quillmere::ScrollbarRule>& rules,
                 const std::vector<std::string>& leftOut = {});
// The same for one file of many, on one line: {"file": "FILE", "rules": [...]}
// Rules left out by the reader add "left_out": ["line N: why", ...].
std::string JsonLine(std::string_view file, const std::vector<quillmere::ScrollbarRule>& rules,
                     const std::vector<std::string>& leftOut = {});
// The modern sheet is drawn in the given style; the JSON tells the rules left out.
std::string Convert(const std::vector<quillmere::ScrollbarRule>& rules, Form form,
                    const quillmere::ModernStyle& style = {},
                    const std::vector<std::string>& leftOut = {});

// The whole file, where the design-file reader looked at its start only. Empty error on
// success.
std::string ReadWhole(const std::string& path, std::string& content);

} // namespace qmxc::oldpages
