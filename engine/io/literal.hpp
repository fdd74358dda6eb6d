#pragma once
// The value syntax of config files:
//   null  true  false  42  -7  1.0  0.1  -2.5  1e+20  "text\n"
//   Vector2(1.0, 2.0)  Color(1.0, 0.5, 0.0, 1.0)  [a, b]  { "key": v, 1: v }
// The reader builds data only. Any other word or constructor, trailing text,
// an unterminated text, nesting deeper than LITERAL_MAX_DEPTH, an integer
// outside int64 or a real outside the double range is refused.
#include <string>
#include <string_view>

#include "engine/io/variant.hpp"

namespace eng {

constexpr int LITERAL_MAX_DEPTH = 64;

// Shortest text that reads back to the same double, always with a decimal
// point or an exponent ("1.0", "0.1", "1e+20"). Empty for non-finite values.
std::string format_real(double d);
// The same for the float parts of a colour (shortest form of the float).
std::string format_real(float f);
// A double-quoted text; escapes quote, backslash and every control character,
// so no text can end a line, a key or a section.
std::string quote_text(std::string_view s);

// The literal form of v. Non-finite reals (and vectors or colours with one)
// and values nested deeper than LITERAL_MAX_DEPTH cannot be written and come
// out as null; *lossless is then set to false.
std::string write_literal(const Variant& v, bool* lossless = nullptr);
void append_literal(std::string& out, const Variant& v, bool* lossless = nullptr);

// Reads exactly one literal that fills the whole text (spaces and tabs
// around it allowed). On failure `out` is nil and *err says why.
bool parse_literal(std::string_view text, Variant& out, std::string* err = nullptr);

// Reads one literal starting at `pos` (leading spaces and tabs skipped) and
// leaves `pos` just past it. Inside lists and maps line breaks count as
// spaces, so a value may span lines there. On failure `pos` points at the
// offending character.
bool parse_literal_at(std::string_view text, size_t& pos, Variant& out, std::string* err = nullptr);

}  // namespace eng
