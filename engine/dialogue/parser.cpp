// Reading a dialogue file into a Program: the file structure. A node is its headers
// ("key: value" lines) up to "---", then a body up to "==="; '#' file tags and // comments
// may stand between nodes. Bodies are compiled by node_compiler.
//
// Errors carry the file's line number. A node with any error is dropped whole, after the
// rest of it was still read so that every error is reported.
#include <fmt/format.h>

#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/dialogue/line_scan.hpp"
#include "engine/dialogue/node_compiler.hpp"
#include "engine/dialogue/program.hpp"

namespace fw::dialogue {

std::string ScriptError::text() const { return fmt::format("{}:{}: {}", file, line, message); }

namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 byte-order mark
  std::vector<std::string_view> out;
  std::size_t b = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string_view l = text.substr(b, i - b);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      if (i < text.size() || !l.empty()) out.push_back(l);
      b = i + 1;
    }
  }
  return out;
}

BodyLine bodyLine(std::string_view raw, int number) {
  BodyLine l;
  l.number = number;
  std::size_t i = 0;
  for (; i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'); ++i) l.indent = raw[i] == '\t' ? (l.indent / 4 + 1) * 4 : l.indent + 1;
  l.content = trim(raw.substr(i));
  l.blank = l.content.empty();
  return l;
}

std::vector<std::string> splitWords(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > b) out.emplace_back(s.substr(b, i - b));
  }
  return out;
}

// Jumps to titles the file does not have are likely typos; the runner reports them again
// if they are ever reached.
void warnUnknownJumps(const Program& p) {
  for (const Node& n : p.nodes) {
    for (const Instruction& in : n.code) {
      const auto* j = std::get_if<op::JumpNode>(&in.op);
      if (j && j->target.op == ExprOp::Literal && !p.find(j->target.literal.str()))
        log::debugf("dialogue: {}:{}: warning: <<jump {}>>: no node of that title", p.fileName, in.line,
                    j->target.literal.str());
    }
  }
}

}  // namespace

ParseResult parseScript(std::string_view text, std::string_view fileName) {
  ParseResult r;
  r.program.fileName = std::string(fileName);
  const std::vector<std::string_view> lines = splitLines(text);
  std::unordered_set<std::string> seenTitles;
  auto error = [&](int line, std::string msg) { r.errors.push_back({std::string(fileName), line, std::move(msg)}); };
  auto skipPastNodeEnd = [&](std::size_t& i) {
    while (i < lines.size() && trim(lines[i]) != "===") ++i;
    ++i;
  };

  std::size_t i = 0;
  while (i < lines.size()) {
    std::string_view t = trim(lines[i]);
    if (t.empty() || t.substr(0, 2) == "//" || t.front() == '#') {
      ++i;
      continue;
    }
    // Headers, up to "---".
    Node node;
    node.line = static_cast<int>(i) + 1;
    bool headersOk = true, sawBodyStart = false;
    for (; i < lines.size(); ++i) {
      t = trim(lines[i]);
      if (t == "---") {
        sawBodyStart = true;
        ++i;
        break;
      }
      if (t.empty() || t.substr(0, 2) == "//") continue;
      const std::size_t colon = t.find(':');
      const std::string_view key = colon == std::string_view::npos ? "" : trim(t.substr(0, colon));
      if (key.empty() || key.find_first_of(" \t") != std::string_view::npos) {
        error(static_cast<int>(i) + 1, fmt::format("expected a header \"key: value\" or \"---\", found \"{}\"", t));
        headersOk = false;
        break;
      }
      node.headers.emplace_back(std::string(key), std::string(trim(t.substr(colon + 1))));
    }
    if (!headersOk) {
      skipPastNodeEnd(i);
      continue;
    }
    if (!sawBodyStart) {
      error(node.line, "the file ends inside a node's headers (no \"---\")");
      break;
    }
    // Body, up to "===".
    std::vector<BodyLine> body;
    bool closed = false;
    for (; i < lines.size(); ++i) {
      if (trim(lines[i]) == "===") {
        closed = true;
        ++i;
        break;
      }
      BodyLine l = bodyLine(lines[i], static_cast<int>(i) + 1);
      if (l.content.substr(0, 2) == "//") continue;  // a comment line is no line at all
      body.push_back(l);
    }

    for (const auto& [k, v] : node.headers) {
      if (k == "title") node.title = v;
      else if (k == "tags") node.tags = splitWords(v);
    }
    const std::size_t errorsBefore = r.errors.size();
    if (node.title.empty()) error(node.line, "a node without a \"title:\" header");
    else if (node.title.find_first_of(" \t") != std::string::npos)
      error(node.line, fmt::format("node title \"{}\" has spaces", node.title));
    else if (!seenTitles.insert(node.title).second)
      error(node.line, fmt::format("a second node titled \"{}\"", node.title));
    if (!closed) error(node.line, fmt::format("node \"{}\" has no closing \"===\"", node.title));

    std::unordered_map<std::string, Value> declared;
    compileNodeBody(body, node, r.program, declared, r.errors, fileName);
    if (r.errors.size() == errorsBefore) {
      for (auto& [name, v] : declared) r.program.declared[name] = v;
      r.program.byTitle.emplace(node.title, r.program.nodes.size());
      r.program.nodes.push_back(std::move(node));
    }
  }
  warnUnknownJumps(r.program);
  return r;
}

}  // namespace fw::dialogue
