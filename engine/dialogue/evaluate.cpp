// Evaluating expression trees against the runner's variables and functions.
#include <cmath>
#include <fmt/format.h>

#include "engine/dialogue/expression.hpp"

namespace fw::dialogue {

namespace {

// The empty value of `like`'s kind, standing in for a variable that was never set.
Value emptyLike(const Value& like) {
  switch (like.kind()) {
    case Value::Kind::Bool: return false;
    case Value::Kind::Real: return 0;
    case Value::Kind::String: return "";
    default: return {};
  }
}

// Lets an unset variable act as the other operand's empty value: unset < 5 becomes 0 < 5, and
// unset + "x" becomes "" + "x". If both are undefined both stay so, and arithmetic() and compare()
// then report them.
void fillUndefined(Value& a, Value& b) {
  if (a.isUndefined()) a = emptyLike(b);
  if (b.isUndefined()) b = emptyLike(a);
}

const char* opSpelling(ExprOp op) {
  switch (op) {
    case ExprOp::Add: return "+";
    case ExprOp::Sub: return "-";
    case ExprOp::Mul: return "*";
    case ExprOp::Div: return "/";
    case ExprOp::Mod: return "%";
    case ExprOp::Lt: return "<";
    case ExprOp::Le: return "<=";
    case ExprOp::Gt: return ">";
    case ExprOp::Ge: return ">=";
    default: return "?";
  }
}

// A text the script would build past kMaxTextLength: halts the node, answers undefined.
// Checked before the text is joined, so the long text is never allocated.
Value tooLong(std::size_t size, ExprContext& ctx) {
  ctx.halt(fmt::format("a text of {} bytes, longer than the {} a script may build", size, kMaxTextLength));
  return {};
}

Value arithmetic(ExprOp op, Value a, Value b, ExprContext& ctx) {
  fillUndefined(a, b);
  // One text operand is enough to turn + into joining: "a" + 1 gives "a1". Two flags or numbers
  // add instead, so 1 + true is 2.
  if (op == ExprOp::Add && (a.isString() || b.isString())) {
    std::string x = toText(a), y = toText(b);
    if (x.size() + y.size() > kMaxTextLength) return tooLong(x.size() + y.size(), ctx);
    return x + y;
  }
  if (!a.isNumber() || !b.isNumber()) {
    ctx.report(fmt::format("'{}' needs numbers, got {} and {}", opSpelling(op), a.debugString(), b.debugString()));
    return {};
  }
  const double x = a.real(), y = b.real();
  switch (op) {
    case ExprOp::Add: return x + y;
    case ExprOp::Sub: return x - y;
    case ExprOp::Mul: return x * y;
    case ExprOp::Div:
    case ExprOp::Mod:
      // Tested before dividing, as x / 0 would give infinity or NaN and carry it into later
      // results. The script goes on with 0 rather than undefined.
      if (y == 0) {
        ctx.report(fmt::format("division by zero in '{}'", opSpelling(op)));
        return 0;
      }
      // fmod takes the sign of the left operand: -7 % 3 is -1.
      return op == ExprOp::Div ? x / y : std::fmod(x, y);
    default: return {};
  }
}

Value compare(ExprOp op, Value a, Value b, ExprContext& ctx) {
  fillUndefined(a, b);
  int order;
  if (a.isNumber() && b.isNumber()) {
    order = a.real() < b.real() ? -1 : (a.real() > b.real() ? 1 : 0);
  } else if (a.isString() && b.isString()) {
    // Texts order by character, not by numeric value, so "10" comes before "9".
    order = a.str().compare(b.str());
  } else {
    ctx.report(fmt::format("cannot order {} and {} with '{}'", a.debugString(), b.debugString(), opSpelling(op)));
    // False answers all four operators here, so for operands that cannot be ordered, a < b and a
    // >= b are both false.
    return false;
  }
  switch (op) {
    case ExprOp::Lt: return order < 0;
    case ExprOp::Le: return order <= 0;
    case ExprOp::Gt: return order > 0;
    // Only Ge is left, as evaluate() passes no operator but the four orderings.
    default: return order >= 0;
  }
}

}  // namespace

// Walks the tree depth first. Operands are read from e.args without a size check, so a unary node
// must hold one and a binary node two.
Value evaluate(const Expr& e, ExprContext& ctx) {
  switch (e.op) {
    case ExprOp::Literal: return e.literal;
    case ExprOp::Variable: return ctx.variable(e.name);
    case ExprOp::Call: {
      std::vector<Value> args;
      args.reserve(e.args.size());
      // Arguments are evaluated left to right, all before the call itself.
      for (const Expr& a : e.args) args.push_back(evaluate(a, ctx));
      return ctx.call(e.name, args);
    }
    case ExprOp::Concat: {
      std::string out;
      for (const Expr& a : e.args) {
        const std::string part = toText(evaluate(a, ctx));
        // Checks the running total before each append, so parts after the one that passes the
        // limit are not evaluated.
        if (out.size() + part.size() > kMaxTextLength) return tooLong(out.size() + part.size(), ctx);
        out += part;
      }
      return out;
    }
    case ExprOp::Neg: {
      Value v = evaluate(e.args[0], ctx);
      // With no second operand to take a kind from, an unset variable is negated as the number 0.
      if (v.isUndefined()) return 0;
      if (!v.isNumber()) {
        ctx.report(fmt::format("'-' needs a number, got {}", v.debugString()));
        return {};
      }
      return -v.real();
    }
    case ExprOp::Not: return !evaluate(e.args[0], ctx).truthy();
    // Short-circuit, so a condition can guard a function call that would fail.
    case ExprOp::And: return evaluate(e.args[0], ctx).truthy() && evaluate(e.args[1], ctx).truthy();
    case ExprOp::Or: return evaluate(e.args[0], ctx).truthy() || evaluate(e.args[1], ctx).truthy();
    // Both sides always run, since neither alone decides the result.
    case ExprOp::Xor: return evaluate(e.args[0], ctx).truthy() != evaluate(e.args[1], ctx).truthy();
    case ExprOp::Eq:
    case ExprOp::Ne: {
      Value a = evaluate(e.args[0], ctx), b = evaluate(e.args[1], ctx);
      // Makes an unset variable equal to 0, false or "", whichever kind it is compared with.
      fillUndefined(a, b);
      // Ne reuses the equality test by expecting false: for 1 and 2, a == b is false, which
      // matches, so Ne answers true.
      return (a == b) == (e.op == ExprOp::Eq);
    }
    case ExprOp::Lt:
    case ExprOp::Le:
    case ExprOp::Gt:
    case ExprOp::Ge: return compare(e.op, evaluate(e.args[0], ctx), evaluate(e.args[1], ctx), ctx);
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::Mul:
    case ExprOp::Div:
    case ExprOp::Mod: return arithmetic(e.op, evaluate(e.args[0], ctx), evaluate(e.args[1], ctx), ctx);
  }
  return {};
}

std::string toText(const Value& v) {
  switch (v.kind()) {
    // An unset variable vanishes from shown text, where debugString() would print "undefined".
    case Value::Kind::Undefined: return "";
    case Value::Kind::String: return v.str();
    case Value::Kind::Real: {
      const double d = v.real();
      if (d == 0) return "0";  // also -0
      return v.debugString();  // whole numbers without ".0", others shortest round-trip
    }
    // Flags read "true" or "false"; containers take their debug form, in which nested texts keep
    // their quotes.
    default: return v.debugString();
  }
}

}  // namespace fw::dialogue
