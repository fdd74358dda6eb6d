/*
 * Writes Variant values as literal text and reads such text back. Writing recurses through
 * append_value, which puts null in place of what has no literal form and clears the caller's flag.
 * Reading runs a Reader, one cursor over the text: value looks at the first character and hands
 * over to the method for that kind, and lists and maps call value again for their contents. The
 * first failure stores a message and returns false through every level, leaving the cursor as the
 * error position. Writer and reader share the same escapes and the same depth limit, so what is
 * written without loss stays within what is read.
 */
#include "engine/io/literal.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/utf8.hpp"

namespace eng {

namespace {

// Instantiated for float and double separately, because the shortest form depends on the type:
// 0.1f gives "0.1" as a float but "0.10000000149011612" once widened to double.
template <typename F>
std::string format_shortest(F v) {
    // to_chars would write "inf" or "nan", which the reader refuses as unknown words.
    if (!std::isfinite(v)) return {};
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // "1" would read back as an integer; a real always shows it is one.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

const char HEX[] = "0123456789abcdef";

// Escapes to exactly the forms that Reader::text understands. Bytes from 0x80 up pass through
// unchanged, so UTF-8 stays readable.
void append_quoted(std::string& out, std::string_view s) {
    out += '"';
    // The unsigned type matters: as a signed char, a UTF-8 byte would be negative and fall under
    // the c < 0x20 test.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The outermost value has depth 0, so 64 containers can be nested; a 65th is written as null,
// while a plain value at that depth is still written. This matches the reader, which counts the
// same nesting from 1 in list and map.
void append_value(std::string& out, const Variant& v, int depth, bool* lossless) {
    // Only ever clears the flag. Setting it to true is left to append_literal, since doing it in
    // this recursive function would wipe out a loss found in an earlier element.
    auto lost = [&] {
        if (lossless) *lossless = false;
        out += "null";
    };
    switch (v.type()) {
        case Variant::Type::Nil: out += "null"; return;
        case Variant::Type::Bool: out += v.as_bool() ? "true" : "false"; return;
        case Variant::Type::Int: out += std::to_string(v.as_int()); return;
        case Variant::Type::Real: {
            if (!v.is_finite_number()) return lost();
            // as_real would hide a non-finite value; it is finite here.
            out += format_real(v.as_real());
            return;
        }
        case Variant::Type::Text: append_quoted(out, v.text()); return;
        case Variant::Type::Vec2: {
            Vec2 p = v.as_vec2();
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return lost();
            out += "Vector2(" + format_real(p.x) + ", " + format_real(p.y) + ")";
            return;
        }
        case Variant::Type::Color: {
            Color c = v.as_color();
            if (!v.all_finite()) return lost();
            out += "Color(" + format_real(c.r) + ", " + format_real(c.g) + ", " + format_real(c.b) + ", " +
                   format_real(c.a) + ")";
            return;
        }
        case Variant::Type::Array: {
            if (depth >= LITERAL_MAX_DEPTH) return lost();
            out += '[';
            bool first = true;
            for (const auto& e : v.array()) {
                if (!first) out += ", ";
                first = false;
                append_value(out, e, depth + 1, lossless);
            }
            out += ']';
            return;
        }
        case Variant::Type::Dict: {
            if (depth >= LITERAL_MAX_DEPTH) return lost();
            if (v.dict().empty()) {
                out += "{}";
                return;
            }
            out += "{ ";
            bool first = true;
            for (const auto& [k, e] : v.dict()) {
                if (!first) out += ", ";
                first = false;
                // Integer keys are written bare and text keys quoted, so 1 and "1" remain
                // different keys when read back.
                if (k.is_int())
                    out += std::to_string(k.int_value());
                else
                    append_quoted(out, k.text());
                out += ": ";
                append_value(out, e, depth + 1, lossless);
            }
            out += " }";
            return;
        }
    }
}

bool is_word_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_word_char(char c) { return is_word_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor p_ moving over t_. The methods for text, list and map expect p_ on the opening
// character, and on success each reading method leaves it just past what it read. After a false
// return err_ holds the reason, and the out value may be partly set, so callers must not use it.
class Reader {
public:
    Reader(std::string_view t, size_t pos) : t_(t), p_(pos) {}

    bool value(Variant& out, int depth) {
        // Every way into a deeper value passes here, so no nesting of any
        // kind can run the stack out.
        if (depth > LITERAL_MAX_DEPTH) return too_deep();
        // At depth 0 a line break is not skipped, so a value missing at the end of its line is
        // reported there instead of being taken from the next line.
        skip_space(depth > 0);
        if (p_ >= t_.size()) return fail("missing value");
        char c = t_[p_];
        if (c == '"') {
            std::string s;
            if (!text(s)) return false;
            out = Variant(std::move(s));
            return true;
        }
        if (c == '-' || is_digit(c)) return number(out);
        if (c == '[') return list(out, depth + 1);
        if (c == '{') return map(out, depth + 1);
        if (is_word_start(c)) return word(out);
        if (c == '\n' || c == '\r') return fail("missing value");
        return fail(std::string("unexpected character '") + printable(c) + "'");
    }

    size_t pos() const { return p_; }
    const std::string& error() const { return err_; }

private:
    // Keeps control and non-ASCII bytes out of error messages: the byte 0x1b is shown as \x1b.
    static std::string printable(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", u);
            return b;
        }
        return std::string(1, c);
    }

    // Returns false so that callers can report and leave in one statement.
    bool fail(std::string why) {
        err_ = std::move(why);
        return false;
    }

    bool too_deep() { return fail("nested deeper than " + std::to_string(LITERAL_MAX_DEPTH)); }

    // Spaces and tabs; inside lists and maps also line breaks.
    void skip_space(bool lines) {
        while (p_ < t_.size()) {
            char c = t_[p_];
            if (c == ' ' || c == '\t' || (lines && (c == '\n' || c == '\r')))
                ++p_;
            else
                break;
        }
    }

    // Appends the decoded characters to s. A raw line break ends the attempt, so a forgotten
    // closing quote is reported on its own line instead of swallowing the lines after it.
    bool text(std::string& s) {
        ++p_;  // opening quote
        while (true) {
            if (p_ >= t_.size()) return fail("unterminated text");
            unsigned char c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\n' || c == '\r') return fail("unterminated text");
            if (c < 0x20) return fail("control character inside text");
            if (c != '\\') {
                s += static_cast<char>(c);
                ++p_;
                continue;
            }
            if (p_ + 1 >= t_.size()) return fail("unterminated text");
            char e = t_[p_ + 1];
            // Steps over the backslash and the escape letter together, which puts p_ on the first
            // hex digit for hex4.
            p_ += 2;
            switch (e) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case 'n': s += '\n'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    uint32_t cp;
                    if (!hex4(cp)) return false;
                    // A low half may only follow a high one, and neither half alone is a character
                    // that UTF-8 can encode.
                    if (cp >= 0xdc00 && cp <= 0xdfff) return fail("lone low surrogate in \\u escape");
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        uint32_t lo;
                        if (p_ + 1 >= t_.size() || t_[p_] != '\\' || t_[p_ + 1] != 'u')
                            return fail("high surrogate without its low half");
                        p_ += 2;
                        if (!hex4(lo)) return false;
                        if (lo < 0xdc00 || lo > 0xdfff) return fail("high surrogate without its low half");
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
                    }
                    utf8::append(s, char32_t(cp));
                    break;
                }
                default:
                    // Back to the escape letter, so that the reported position is the unknown
                    // character and not the one after it.
                    p_ -= 1;
                    return fail(std::string("unknown escape '\\") + printable(e) + "'");
            }
        }
    }

    // Needs p_ on the first of four digits and moves it past them only when all four are valid; on
    // failure p_ stays at the first. The digits accumulate from the left: "0041" gives 0x41.
    bool hex4(uint32_t& cp) {
        if (p_ + 4 > t_.size()) return fail("short \\u escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            int h = hex_value(t_[p_ + i]);
            if (h < 0) return fail("bad \\u escape");
            cp = cp * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    }

    // -?digits(.digits)?([eE][+-]?digits)?
    bool number(Variant& out) {
        // Scans ahead with q while p_ stays at the start, so a number that is out of range is
        // reported at its first character. The two "no digits" failures move p_ to where the digit
        // was expected.
        size_t start = p_;
        size_t q = p_;
        if (t_[q] == '-') ++q;
        size_t digits = q;
        while (q < t_.size() && is_digit(t_[q])) ++q;
        if (q == digits) return fail("bad number");
        // A point or an exponent makes it a real, whatever its value: 1 is an integer, 1.0 and 1e3
        // are reals. This is why format_shortest adds ".0".
        bool real = false;
        if (q < t_.size() && t_[q] == '.') {
            ++q;
            size_t frac = q;
            while (q < t_.size() && is_digit(t_[q])) ++q;
            if (q == frac) {
                p_ = q;
                return fail("bad number: no digits after the decimal point");
            }
            real = true;
        }
        if (q < t_.size() && (t_[q] == 'e' || t_[q] == 'E')) {
            ++q;
            if (q < t_.size() && (t_[q] == '+' || t_[q] == '-')) ++q;
            size_t ex = q;
            while (q < t_.size() && is_digit(t_[q])) ++q;
            if (q == ex) {
                p_ = q;
                return fail("bad number: no digits in the exponent");
            }
            real = true;
        }
        const char* b = t_.data() + start;
        const char* e = t_.data() + q;
        if (real) {
            double d = 0;
            auto r = std::from_chars(b, e, d, std::chars_format::general);
            // Comparing r.ptr with e makes sure the whole scanned run was converted and not just a
            // prefix of it.
            if (r.ec != std::errc() || r.ptr != e || !std::isfinite(d))
                return fail("real number out of range");
            out = Variant(d);
        } else {
            int64_t i = 0;
            auto r = std::from_chars(b, e, i);
            // An integer beyond int64 is refused instead of becoming a real: 9223372036854775808
            // fails, while 9223372036854775808.0 reads as a real.
            if (r.ec != std::errc() || r.ptr != e) return fail("integer out of range");
            out = Variant(i);
        }
        p_ = q;
        // "12abc" or "1.5.2": a number runs straight into more text.
        if (p_ < t_.size() && (is_word_char(t_[p_]) || t_[p_] == '.' || t_[p_] == '"'))
            return fail("unexpected text after a number");
        return true;
    }

    // Skips line breaks as well, and real_part does the same, so the parts of a constructor may
    // span lines even at depth 0.
    bool expect(char c, const char* what) {
        skip_space(true);
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return fail(std::string("expected ") + what);
    }

    // A part is a plain number: anything else is refused before it is read,
    // so a constructor inside a constructor never recurses.
    bool real_part(double& d) {
        skip_space(true);
        if (p_ >= t_.size() || !(t_[p_] == '-' || is_digit(t_[p_])))
            return fail("vector and colour parts must be numbers");
        Variant v;
        if (!number(v)) return false;
        if (!v.is_finite_number()) return fail("vector and colour parts must be numbers");
        d = v.as_real();
        return true;
    }

    bool word(Variant& out) {
        size_t start = p_;
        while (p_ < t_.size() && is_word_char(t_[p_])) ++p_;
        // The whole run of word characters is compared, so "nullx" is an unknown word and not null
        // followed by junk.
        std::string_view w = t_.substr(start, p_ - start);
        if (w == "null") {
            out = Variant();
            return true;
        }
        if (w == "true" || w == "false") {
            out = Variant(w == "true");
            return true;
        }
        // Cut to 40 characters so that a very long word cannot fill the error message.
        std::string shown(w.substr(0, 40));
        // Looks for the parenthesis with a separate cursor: "Vector2 (1, 2)" counts as a call, and
        // p_ stays put unless a constructor is really entered.
        size_t q = p_;
        while (q < t_.size() && (t_[q] == ' ' || t_[q] == '\t')) ++q;
        bool call = q < t_.size() && t_[q] == '(';
        if (w == "Vector2" && call) {
            p_ = q + 1;
            double x, y;
            if (!real_part(x) || !expect(',', "',' in Vector2") || !real_part(y) ||
                !expect(')', "')' closing Vector2"))
                return false;
            out = Variant(Vec2{x, y});
            return true;
        }
        if (w == "Color" && call) {
            p_ = q + 1;
            double c[4];
            for (int i = 0; i < 4; ++i) {
                if (i > 0 && !expect(',', "',' in Color")) return false;
                if (!real_part(c[i])) return false;
                // A float holds the colour: a part beyond its range is no colour.
                if (std::fabs(c[i]) > std::numeric_limits<float>::max()) return fail("colour part out of range");
            }
            if (!expect(')', "')' closing Color")) return false;
            out = Variant(Color{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                static_cast<float>(c[3])});
            return true;
        }
        // Back to the start of the word, so the error points at it and not behind it.
        p_ = start;
        if (call) return fail("constructor '" + shown + "' is not allowed");
        return fail("unknown word '" + shown + "'");
    }

    // depth is that of the list itself, already one more than its parent's. Elements are read at
    // the same depth, and value adds one if an element is a container.
    bool list(Variant& out, int depth) {
        if (depth > LITERAL_MAX_DEPTH) return too_deep();
        ++p_;
        VariantArray arr;
        skip_space(true);
        if (p_ < t_.size() && t_[p_] == ']') {
            ++p_;
            out = Variant(std::move(arr));
            return true;
        }
        while (true) {
            Variant e;
            // Also runs straight after a comma, so a trailing comma is refused: in "[1, ]" value
            // meets the ']' and fails.
            if (!value(e, depth)) return false;
            arr.push_back(std::move(e));
            skip_space(true);
            if (p_ >= t_.size()) return fail("unterminated list");
            if (t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (t_[p_] == ']') {
                ++p_;
                break;
            }
            return fail("expected ',' or ']' in list");
        }
        out = Variant(std::move(arr));
        return true;
    }

    bool map(Variant& out, int depth) {
        if (depth > LITERAL_MAX_DEPTH) return too_deep();
        ++p_;
        VariantDict dict;
        skip_space(true);
        if (p_ < t_.size() && t_[p_] == '}') {
            ++p_;
            out = Variant(std::move(dict));
            return true;
        }
        while (true) {
            // After a comma a further key is required, so "{1: 2, }" fails on the '}' as a bad
            // key.
            skip_space(true);
            if (p_ >= t_.size()) return fail("unterminated map");
            VariantKey key;
            char c = t_[p_];
            if (c == '"') {
                std::string s;
                if (!text(s)) return false;
                key = VariantKey(std::move(s));
            } else if (c == '-' || is_digit(c)) {
                Variant n;
                if (!number(n)) return false;
                // number also accepts reals, so 1.0 as a key gets this far and is turned away
                // here.
                if (!n.is_int()) return fail("map keys must be texts or integers");
                key = VariantKey(n.as_int());
            } else {
                return fail("map keys must be texts or integers");
            }
            if (!expect(':', "':' after a map key")) return false;
            Variant v;
            if (!value(v, depth)) return false;
            dict.set(key, std::move(v));
            skip_space(true);
            if (p_ >= t_.size()) return fail("unterminated map");
            if (t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (t_[p_] == '}') {
                ++p_;
                break;
            }
            return fail("expected ',' or '}' in map");
        }
        out = Variant(std::move(dict));
        return true;
    }

    // A view, not a copy: the text must outlive the Reader.
    std::string_view t_;
    size_t p_;
    std::string err_;
};

}  // namespace

std::string format_real(double d) { return format_shortest(d); }
std::string format_real(float f) { return format_shortest(f); }

std::string quote_text(std::string_view s) {
    std::string out;
    // Room for the text and its two quotes; escapes make the string grow further.
    out.reserve(s.size() + 2);
    append_quoted(out, s);
    return out;
}

void append_literal(std::string& out, const Variant& v, bool* lossless) {
    // Reset on every call, so a caller that appends several values and shares one flag must check
    // it after each.
    if (lossless) *lossless = true;
    append_value(out, v, 0, lossless);
}

std::string write_literal(const Variant& v, bool* lossless) {
    std::string out;
    append_literal(out, v, lossless);
    return out;
}

bool parse_literal_at(std::string_view text, size_t& pos, Variant& out, std::string* err) {
    Reader r(text, pos);
    // Read into a local value, so a failure deep inside a list or map leaves no half-built data in
    // out.
    Variant v;
    if (!r.value(v, 0)) {
        pos = r.pos();
        out = Variant();
        if (err) *err = r.error();
        return false;
    }
    pos = r.pos();
    out = std::move(v);
    return true;
}

bool parse_literal(std::string_view text, Variant& out, std::string* err) {
    size_t pos = 0;
    if (!parse_literal_at(text, pos, out, err)) return false;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    // A line break after the value counts as trailing text: "42 " is accepted and "42\n" is not.
    // The value has already been stored in out by then, so it has to be cleared again.
    if (pos != text.size()) {
        out = Variant();
        if (err) *err = "unexpected text after the value";
        return false;
    }
    return true;
}

}  // namespace eng
