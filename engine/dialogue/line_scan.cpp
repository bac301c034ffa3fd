/*
 * Scans node lines at the character level and hands the pieces that hold expressions to
 * parseExpression. The skip and find helpers locate where quoted texts and {…} parts end, so that
 * a '}', "#" or ">>" inside them is not taken for a delimiter. scanLine combines the rest: it
 * finds the end of the text, parses it as a template, then an optional condition, then the tail.
 * The parsing functions answer failure through their result and put the reason in `error`; output
 * filled before the failure may remain.
 */
#include "engine/dialogue/line_scan.hpp"

#include <fmt/format.h>

namespace fw::dialogue {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Printable ASCII other than letters, digits and the space. "\n" in a line's text therefore stays
// a backslash and an n, unlike inside a quoted text of an expression.
bool isEscapable(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 32 && u < 127 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}

// Index just past a quoted text that opens at `open`; npos when it never closes.
std::size_t skipQuoted(std::string_view s, std::size_t open) {
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] == '\\') ++i;
    else if (s[i] == '"') return i + 1;
  }
  return std::string_view::npos;
}

// Index of the '}' closing the '{' at `open`, skipping quoted texts; npos when unclosed.
std::size_t findClose(std::string_view s, std::size_t open) {
  // Braces do not nest: the first '}' outside quotes closes, which suits expressions since their
  // grammar has no braces. In `{f("}")}` the quoted one is passed over.
  for (std::size_t i = open + 1; i < s.size();) {
    if (s[i] == '"') {
      i = skipQuoted(s, i);
      if (i == std::string_view::npos) return i;
    } else if (s[i] == '}') {
      return i;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

// Index just past a quoted command argument that opens at `open`, whose {…} parts may
// hold quotes of their own; npos when it never closes.
std::size_t skipQuotedTemplate(std::string_view s, std::size_t open) {
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] == '\\') {
      ++i;
    } else if (s[i] == '{') {
      // Leaves i on the closing '}', and the loop's own increment steps past it. A quote inside
      // the braces thus does not end the argument.
      i = findClose(s, i);
      if (i == std::string_view::npos) return i;
    } else if (s[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// Where a line's text ends: at the first unescaped '#', "<<" or "//" outside {…}.
std::size_t findTextEnd(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\') {
      // May land one past the end after a final backslash; the loop then stops and s.size() is
      // answered.
      i += 2;
    } else if (c == '{') {
      const std::size_t close = findClose(s, i);
      if (close == std::string_view::npos) return s.size();  // parseTemplate reports it
      i = close + 1;
    } else if (c == '#' || s.substr(i, 2) == "<<" || s.substr(i, 2) == "//") {
      return i;
    } else {
      ++i;
    }
  }
  return s.size();
}

bool parseBraced(std::string_view inner, Expr& out, std::string& error) {
  std::string why;
  auto e = parseExpression(inner, why);
  if (!e) {
    error = fmt::format("in {{{}}}: {}", excerpt(inner), why);
    return false;
  }
  out = std::move(*e);
  return true;
}

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string excerpt(std::string_view s) {
  constexpr std::size_t kShown = 60;
  if (s.size() <= kShown) return std::string(s);
  // s[n] is the first byte dropped. If it continues a character, the cut moves back to that
  // character's lead byte: with a three-byte character at 59 to 61, n goes from 60 to 59 and the
  // character is left out whole.
  std::size_t n = kShown;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // not inside a UTF-8 character
  return std::string(s.substr(0, n)) + "…";
}

bool parseTemplate(std::string_view s, Expr& out, std::string& error) {
  // Builds alternating parts: "Hi {$n}!" becomes the text "Hi ", the expression $n and the text
  // "!".
  out = Expr{ExprOp::Concat, {}, {}, {}};
  std::string lit;
  auto flush = [&] {
    // Empty literals are not stored, so an empty input gives a Concat without parts. The node
    // compiler tests for that to refuse lines and options without a text.
    if (!lit.empty()) out.args.push_back(Expr::text(std::move(lit)));
    lit.clear();
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size() && isEscapable(s[i + 1])) {
      // Joins the literal directly, so an escaped brace never reaches the tests below.
      lit += s[++i];
    } else if (c == '{') {
      const std::size_t close = findClose(s, i);
      if (close == std::string_view::npos) {
        error = "'{' without its '}' (write \\{ for the character)";
        return false;
      }
      flush();
      Expr e;
      if (!parseBraced(s.substr(i + 1, close - i - 1), e, error)) return false;
      out.args.push_back(std::move(e));
      // The loop's increment then moves past the '}'.
      i = close;
    } else if (c == '}') {
      error = "'}' without its '{' (write \\} for the character)";
      return false;
    } else {
      lit += c;
    }
  }
  flush();
  return true;
}

std::optional<CommandText> splitCommand(std::string_view s, std::string& error) {
  // Starts behind the "<<" that the caller has already checked for.
  std::size_t i = 2;
  while (i < s.size()) {
    if (s[i] == '"') {
      i = skipQuoted(s, i);
      if (i == std::string_view::npos) break;
    } else if (s[i] == '{') {
      i = findClose(s, i);
      if (i == std::string_view::npos) break;
      ++i;
    } else if (s.substr(i, 2) == ">>") {
      // Both parts are views into `s`, so its storage must outlive the result.
      return CommandText{trim(s.substr(2, i - 2)), s.substr(i + 2)};
    } else {
      ++i;
    }
  }
  error = "'<<' without its '>>'";
  return std::nullopt;
}

bool parseTail(std::string_view s, std::vector<std::string>& tags, std::string& error) {
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size() || s.substr(i, 2) == "//") return true;
    // A tag runs to the next blank, so "#a#b" is the single tag "a#b", and "//" starts a comment
    // only where a new word would begin.
    if (s[i] != '#') {
      error = fmt::format("unexpected '{}' after the tags", trim(s.substr(i)));
      return false;
    }
    std::size_t b = ++i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    if (i == b) {
      error = "'#' without a tag";
      return false;
    }
    tags.emplace_back(s.substr(b, i - b));
  }
}

bool scanLine(std::string_view s, ScannedLine& out, std::string& error) {
  // The text stops at whichever comes first, which fixes the order of the line: text, condition,
  // tags. A condition after a tag is refused by parseTail as unexpected.
  const std::size_t end = findTextEnd(s);
  if (!parseTemplate(trim(s.substr(0, end)), out.text, error)) return false;
  std::string_view rest = s.substr(end);
  if (rest.substr(0, 2) == "<<") {
    auto cmd = splitCommand(rest, error);
    if (!cmd) return false;
    std::string_view body = cmd->body;
    // The keyword must end here: "if $x" and "if($x)" pass, "iffy" does not.
    if (body.substr(0, 2) != "if" || (body.size() > 2 && !isSpace(body[2]) && body[2] != '(')) {
      error = fmt::format("only <<if …>> may follow a line's text, found <<{}>>", excerpt(body));
      return false;
    }
    std::string why;
    auto cond = parseExpression(trim(body.substr(2)), why);
    if (!cond) {
      error = fmt::format("in <<{}>>: {}", excerpt(body), why);
      return false;
    }
    out.condition = std::move(*cond);
    rest = cmd->rest;
  }
  return parseTail(rest, out.tags, error);
}

bool parseArguments(std::string_view s, std::vector<Expr>& out, std::string& error) {
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) return true;
    const std::size_t b = i;
    if (s[i] == '"') {
      // A quoted text groups words; {…} parts inside it are still substituted.
      i = skipQuotedTemplate(s, i);
      if (i == std::string_view::npos) {
        error = "unterminated text argument (missing '\"')";
        return false;
      }
      if (i < s.size() && !isSpace(s[i])) {
        error = fmt::format("text after the closing quote in {}", s.substr(b));
        return false;
      }
      Expr e;
      // i is just past the closing quote, so two characters are dropped: for `"ab"` at b = 0, i is
      // 4 and the length is 2.
      if (!parseTemplate(s.substr(b + 1, i - b - 2), e, error)) return false;
      out.push_back(std::move(e));
      continue;
    }
    // A bare word, which may hold {…} parts with spaces inside.
    while (i < s.size() && !isSpace(s[i])) {
      if (s[i] == '{') {
        const std::size_t close = findClose(s, i);
        if (close == std::string_view::npos) {
          error = "'{' without its '}' in the arguments";
          return false;
        }
        // Jumps over the braces whole, so day_{$n + 1} remains one argument despite its spaces.
        i = close + 1;
      } else {
        i += s[i] == '\\' ? 2 : 1;
      }
    }
    // A backslash as the last character takes i one past the end; this brings it back.
    i = std::min(i, s.size());
    const std::string_view word = s.substr(b, i - b);
    Expr e;
    // Only a word that is one {…} from end to end keeps the kind of its value. In {$a}{$b} the
    // first close is at 3 and not at the last index 7, so it becomes a joined text.
    if (word.front() == '{' && findClose(word, 0) == word.size() - 1) {
      if (!parseBraced(word.substr(1, word.size() - 2), e, error)) return false;
    } else if (auto n = parseNumber(word)) {
      e.literal = *n;
    } else if (word == "true" || word == "false") {
      e.literal = word == "true";
    } else if (!parseTemplate(word, e, error)) {
      return false;
    }
    out.push_back(std::move(e));
  }
}

}  // namespace fw::dialogue
