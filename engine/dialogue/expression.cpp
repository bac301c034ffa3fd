// Expression lexer and recursive-descent parser (evaluation is in evaluate.cpp).
//
// Sections: tokens (Lexer) · parser (Parser, one function per precedence level) · numbers.
//
// Depth: the parser recurses once per "(", call, or unary operator, and evaluation and the
// tree's destructor recurse once per level of the tree (a chain "1+1+1…" is a tree as deep
// as it is long). Both are bounded by kMaxExpressionDepth, so no script can exhaust the
// stack: a deeper expression is refused with an error naming the limit.
#include "engine/dialogue/expression.hpp"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace fw::dialogue {

namespace {

// ---------------------------------------------------------------------------------------
// Tokens

enum class Tok { End, Number, Text, Variable, Name, Symbol, Error };

// One lexed unit. Number tokens fill `number`; the other kinds that carry something put it in
// `text`, as an owned copy that outlives the lexer's move to the next token.
struct Token {
  Tok kind = Tok::End;
  std::string text;  // symbol, name, variable name (no '$'), decoded text, or error message
  double number = 0;
};

// Bytes from 0x80 up count as name characters, so UTF-8 names pass through without being decoded.
// Digits and '.' count too, even at the start of a name.
bool isNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || u >= 0x80;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  Token next() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    // The end can be read again and again: each further call answers End without moving, so the
    // parser may advance past it freely.
    if (pos_ >= s_.size()) return {Tok::End, "", 0};
    const char c = s_[pos_];
    // Must come before the name branch, because digits are name characters as well. "2x" is
    // therefore the number 2 followed by the name x, which parseAll refuses as a leftover.
    if (isDigit(c)) return number();
    if (c == '"') return text();
    if (c == '$') {
      std::size_t b = ++pos_;
      while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
      if (pos_ == b) return error("'$' without a variable name");
      return {Tok::Variable, std::string(s_.substr(b, pos_ - b)), 0};
    }
    if (isNameChar(c)) {
      std::size_t b = pos_;
      while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
      return {Tok::Name, std::string(s_.substr(b, pos_ - b)), 0};
    }
    // Two-character symbols are tried before single ones. Otherwise "<=" would be read as "<"
    // followed by a stray "=", which is an error of its own.
    static constexpr std::string_view kTwo[] = {"==", "!=", "<=", ">=", "&&", "||"};
    for (std::string_view two : kTwo) {
      if (s_.substr(pos_, 2) == two) {
        pos_ += 2;
        return {Tok::Symbol, std::string(two), 0};
      }
    }
    if (std::string_view("+-*/%<>!^(),").find(c) != std::string_view::npos) {
      ++pos_;
      return {Tok::Symbol, std::string(1, c), 0};
    }
    if (c == '=') return error("'=' in an expression (compare with '==' or 'is')");
    return error(fmt::format("unexpected character '{}'", c));
  }

 private:
  // Takes a '.' only when a digit follows it, so "1.5" is one token while "1." is the number 1 and
  // then a name ".". No sign is read here: "-3" is the symbol "-" and the number 3, joined by
  // parseUnary.
  Token number() {
    std::size_t b = pos_;
    while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && isDigit(s_[pos_ + 1])) {
      ++pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    }
    // The span scanned above has the form parseNumber accepts, so the fallback 0 only unwraps the
    // optional.
    return {Tok::Number, "", parseNumber(s_.substr(b, pos_ - b)).value_or(0)};
  }

  // "…" with \" and \\ (any other escaped character stands for itself).
  Token text() {
    std::string out;
    ++pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') return {Tok::Text, std::move(out), 0};
      if (c == '\\' && pos_ < s_.size()) {
        const char e = s_[pos_++];
        // An escaped n becomes a line break, the one escape that does not yield its own character.
        out += e == 'n' ? '\n' : e;
      } else {
        out += c;
      }
    }
    return error("unterminated text (missing '\"')");
  }

  // Jumps to the end of the input, so the next call answers End and nothing after the faulty spot
  // is lexed.
  Token error(std::string msg) {
    pos_ = s_.size();
    return {Tok::Error, std::move(msg), 0};
  }

  // A view of the caller's text, which must stay alive while the lexer is in use.
  std::string_view s_;
  std::size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------
// Parser

struct BinaryForm {
  std::string_view spelling;
  ExprOp op;
};

// Works with one token of lookahead: `tok_` is the first token not yet consumed, and each parse
// function leaves it just past what it took. After a failure the functions still return an
// expression, possibly incomplete, and parseAll discards it. Each one also leaves the height of
// its tree in `height_` for its caller to read.
class Parser {
 public:
  // Loads the first token, which can already fail, for instance on an unterminated text; parseAll
  // then finds `failed_` set.
  Parser(std::string_view s, std::string& error) : lex_(s), error_(error) { advance(); }

  std::optional<Expr> parseAll() {
    Expr e = parseOr();
    if (failed_) return std::nullopt;
    // Whatever is left over makes the whole text invalid: "1 2" parses the 1 and is refused at the
    // 2.
    if (tok_.kind != Tok::End) {
      fail(fmt::format("unexpected '{}' after the expression", describe(tok_)));
      return std::nullopt;
    }
    return e;
  }

 private:
  void advance() {
    tok_ = lex_.next();
    if (tok_.kind == Tok::Error) fail(tok_.text);
  }
  // Counts one more level of parser recursion; false (and the error) past the limit.
  bool enter() {
    // On refusal callers return without leave(). The count is then off by one, but the parse has
    // failed and its result is dropped.
    if (++nesting_ <= kMaxExpressionDepth) return true;
    fail(fmt::format("nested deeper than {} levels", kMaxExpressionDepth));
    return false;
  }
  void leave() { --nesting_; }
  // The tree grows one level over children of height `h`; fails past the limit.
  void grow(int h) {
    height_ = h + 1;
    if (height_ > kMaxExpressionDepth) fail(fmt::format("nested deeper than {} levels", kMaxExpressionDepth));
  }

  void fail(std::string msg) {
    // Keeps the first message, since later failures are usually consequences of it.
    if (!failed_) error_ = std::move(msg);
    failed_ = true;
  }
  static std::string describe(const Token& t) {
    switch (t.kind) {
      case Tok::End: return "end";
      case Tok::Number: return fmt::format("{}", t.number);
      case Tok::Text: return "\"" + t.text + "\"";
      case Tok::Variable: return "$" + t.text;
      default: return t.text;
    }
  }
  bool isSymbol(std::string_view s) const { return tok_.kind == Tok::Symbol && tok_.text == s; }

  // Matches one of the operator spellings (symbols or words) at the current token.
  const BinaryForm* match(std::span<const BinaryForm> forms) const {
    // The kind is checked because a quoted text has the same `text` as a word operator: in `$a
    // "or" $b` the middle token is a value, not an operator.
    if (tok_.kind != Tok::Symbol && tok_.kind != Tok::Name) return nullptr;
    for (const BinaryForm& f : forms)
      if (tok_.text == f.spelling) return &f;
    return nullptr;
  }

  // One left-associative precedence level.
  template <typename Next>
  Expr level(std::span<const BinaryForm> forms, Next next) {
    // Folds to the left: "1-2-3" gives Sub(1,2) of height 1, then Sub(Sub(1,2),3) of height 2. A
    // chain of 100 operators over plain values still fits the limit, and the next one fails in
    // grow(). `h` holds the height of `lhs`, because parsing the right side overwrites `height_`.
    Expr lhs = (this->*next)();
    int h = height_;
    while (!failed_) {
      const BinaryForm* f = match(forms);
      if (!f) break;
      // Copied before advance() replaces the token it comes from.
      const std::string spelled = tok_.text;
      advance();
      // Caught here so that the message can name the operator; parsePrimary would only say that a
      // value is expected.
      if (tok_.kind == Tok::End) {
        fail(fmt::format("expected a value after '{}'", spelled));
        break;
      }
      Expr rhs = (this->*next)();
      grow(std::max(h, height_));
      h = height_;
      if (failed_) break;
      Expr bin{f->op, {}, {}, {}};
      // Moved, not copied: a copy at each link would duplicate the whole tree built so far.
      bin.args.push_back(std::move(lhs));
      bin.args.push_back(std::move(rhs));
      lhs = std::move(bin);
    }
    height_ = h;
    return lhs;
  }

  Expr parseOr() {
    static constexpr BinaryForm f[] = {{"||", ExprOp::Or}, {"or", ExprOp::Or}};
    return level(f, &Parser::parseXor);
  }
  Expr parseXor() {
    static constexpr BinaryForm f[] = {{"^", ExprOp::Xor}, {"xor", ExprOp::Xor}};
    return level(f, &Parser::parseAnd);
  }
  Expr parseAnd() {
    static constexpr BinaryForm f[] = {{"&&", ExprOp::And}, {"and", ExprOp::And}};
    return level(f, &Parser::parseEq);
  }
  Expr parseEq() {
    static constexpr BinaryForm f[] = {{"==", ExprOp::Eq}, {"is", ExprOp::Eq}, {"eq", ExprOp::Eq},
                                       {"!=", ExprOp::Ne}, {"neq", ExprOp::Ne}};
    return level(f, &Parser::parseCmp);
  }
  // Comparisons chain to the left like the other levels, so "1 < 2 < 3" compares the result of 1 <
  // 2 with 3.
  Expr parseCmp() {
    static constexpr BinaryForm f[] = {{"<", ExprOp::Lt},   {"lt", ExprOp::Lt},  {"<=", ExprOp::Le},
                                       {"lte", ExprOp::Le}, {">", ExprOp::Gt},   {"gt", ExprOp::Gt},
                                       {">=", ExprOp::Ge},  {"gte", ExprOp::Ge}};
    return level(f, &Parser::parseSum);
  }
  Expr parseSum() {
    static constexpr BinaryForm f[] = {{"+", ExprOp::Add}, {"-", ExprOp::Sub}};
    return level(f, &Parser::parseProd);
  }
  Expr parseProd() {
    static constexpr BinaryForm f[] = {{"*", ExprOp::Mul}, {"/", ExprOp::Div}, {"%", ExprOp::Mod}};
    return level(f, &Parser::parseUnary);
  }

  // Binds tighter than every binary operator, the word form included: `not $a == $b` is (not $a)
  // == $b, and "-2 * 3" is (-2) * 3.
  Expr parseUnary() {
    ExprOp op;
    if (isSymbol("-")) op = ExprOp::Neg;
    else if (isSymbol("!") || (tok_.kind == Tok::Name && tok_.text == "not")) op = ExprOp::Not;
    else return parsePrimary();
    advance();
    Expr u{op, {}, {}, {}};
    if (!enter()) return u;
    u.args.push_back(parseUnary());
    leave();
    grow(height_);
    return u;
  }

  Expr parsePrimary() {
    Expr e;
    // A leaf has height 0. Brackets overwrite this through parseOr and add no height themselves,
    // so "((1))" uses up nesting but no tree level.
    height_ = 0;
    switch (tok_.kind) {
      case Tok::Number: e.literal = tok_.number; advance(); return e;
      case Tok::Text: e.literal = tok_.text; advance(); return e;
      case Tok::Variable:
        e.op = ExprOp::Variable;
        e.name = tok_.text;
        advance();
        return e;
      case Tok::Name: {
        // Tested before the call form, so a script cannot call a function named true or false.
        if (tok_.text == "true" || tok_.text == "false") {
          e.literal = tok_.text == "true";
          advance();
          return e;
        }
        e.op = ExprOp::Call;
        e.name = tok_.text;
        advance();
        if (!isSymbol("(")) {
          fail(fmt::format("'{}' is not a value (a function call needs '(…)', a variable '$')", e.name));
          return e;
        }
        advance();
        if (!enter()) return e;
        int h = 0;
        if (!isSymbol(")")) {
          while (!failed_) {
            // After a comma the loop demands another argument, so "f(1,)" fails at the ")".
            e.args.push_back(parseOr());
            h = std::max(h, height_);
            if (isSymbol(",")) { advance(); continue; }
            break;
          }
        }
        leave();
        // The call sits one level above its highest argument; without arguments `h` is 0 and the
        // call has height 1.
        grow(h);
        if (!failed_ && !isSymbol(")")) fail(fmt::format("expected ')' to close the call of {}", e.name));
        advance();
        return e;
      }
      case Tok::Symbol:
        if (isSymbol("(")) {
          advance();
          if (!enter()) return e;
          e = parseOr();
          leave();
          if (!failed_ && !isSymbol(")")) fail("expected ')'");
          advance();
          return e;
        }
        fail(fmt::format("unexpected '{}'", tok_.text));
        return e;
      case Tok::End: fail("expected a value"); return e;
      // advance() has already recorded the message when it loaded this token.
      case Tok::Error: return e;
    }
    return e;
  }

  Lexer lex_;
  Token tok_;
  // The caller's string, written only when parsing fails.
  std::string& error_;
  bool failed_ = false;
  int nesting_ = 0;  // parser recursion open now ("(", calls, unary operators)
  int height_ = 0;   // height of the tree the last parse function answered
};

}  // namespace

// Any variable or call below this one makes the whole tree variable, whatever its arguments are.
// <<declare>> relies on this to evaluate a value at load.
bool Expr::isConstant() const {
  if (op == ExprOp::Variable || op == ExprOp::Call) return false;
  for (const Expr& a : args)
    if (!a.isConstant()) return false;
  return true;
}

std::optional<Expr> parseExpression(std::string_view text, std::string& error) {
  // The parser and its views end with this call, while the tree owns its strings, so `text` need
  // not outlive it.
  return Parser(text, error).parseAll();
}

// Checks the form by hand before converting, because from_chars alone would also take an exponent
// or stop at trailing characters. "-1.5" and "007" pass; "1.", ".5", "+1", "1e3" and "-" do not.
std::optional<double> parseNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  if (i == digits) return std::nullopt;
  if (i < s.size() && s[i] == '.') {
    ++i;
    const std::size_t frac = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == frac) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

}  // namespace fw::dialogue
