#pragma once
// Taking one line of a node body apart: the text with its {…} parts and escapes, a
// trailing <<if …>> condition, #tags and a // comment; the <<…>> of a command; and a
// command's arguments. Used by the parser only.
//
// Escapes: a backslash before any ASCII punctuation character ("\{", "\[", "\#", "\/",
// "\\", "\<" ...) stands for that character and keeps its special meaning away; before
// anything else the backslash is kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/expression.hpp"

namespace fw::dialogue {

struct ScannedLine {
  Expr text;                      // Concat of literal parts and {…} expressions
  std::optional<Expr> condition;  // from a trailing <<if …>>
  std::vector<std::string> tags;  // without the '#'
};

// A line's or option's content (indentation and any "->" already removed).
bool scanLine(std::string_view s, ScannedLine& out, std::string& error);

// Text with escapes and {…} parts into a Concat expression (no tags, no comments).
bool parseTemplate(std::string_view s, Expr& out, std::string& error);

// `s` starts with "<<": splits off the command's inside (trimmed) and what follows ">>".
// Quoted texts and {…} may hold ">>".
struct CommandText {
  std::string_view body;
  std::string_view rest;
};
std::optional<CommandText> splitCommand(std::string_view s, std::string& error);

// What may follow a command or a line's text: #tags and a // comment.
bool parseTail(std::string_view s, std::vector<std::string>& tags, std::string& error);

// Command arguments separated by spaces: "quoted text" (a text), a whole {expression}
// (its value, of any kind), a number, true / false (flags), or a bare word (a text; {…}
// parts inside it are substituted).
bool parseArguments(std::string_view s, std::vector<Expr>& out, std::string& error);

std::string_view trim(std::string_view s);

// `s` as quoted in an error: whole when short, else its first 60 bytes and "…" (cut at a
// character boundary), so a hostile line does not make a debug line as long as itself.
std::string excerpt(std::string_view s);

}  // namespace fw::dialogue
