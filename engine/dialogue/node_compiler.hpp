#pragma once
// Compiling one node's body (its lines between "---" and "===") into instructions.
// Used by the parser only.
//
// Blocks: option bodies are the lines indented deeper than their "->"; an option group is
// the run of "->" lines at one indentation with no blank line between them. <<if>>,
// <<elseif>>, <<else>> and <<endif>> pair up by order, whatever their indentation.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dialogue/program.hpp"

namespace fw::dialogue {

// Deepest nesting of <<if>> blocks and option bodies inside one another. Hand-written
// scripts stay under ten; a deeper node is reported and left out.
inline constexpr int kMaxBlockDepth = 100;

struct BodyLine {
  int number = 0;  // 1-based line in the file
  int indent = 0;  // columns; a tab moves to the next multiple of 4
  std::string_view content;  // without indentation and trailing spaces
  bool blank = false;
};

// Appends the body's code to node.code and its <<declare>>s to `declared` (checked against
// the file's earlier declarations in `program`). Errors go to `errors`; answers whether
// there was none.
bool compileNodeBody(const std::vector<BodyLine>& lines, Node& node, const Program& program,
                     std::unordered_map<std::string, Value>& declared, std::vector<ScriptError>& errors,
                     std::string_view file);

}  // namespace fw::dialogue
