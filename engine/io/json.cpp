/*
 * Converts between JSON text, Json and Variant, and reads single members with a default. load_file
 * goes through parse, which counts bracket depth, parses without exceptions and, only after a
 * failure, parses again to learn the reason; save_file goes through dump. The two Variant
 * conversions recurse with a depth counter that their public wrappers start at 0. No state is kept
 * between calls.
 */
#include "engine/io/json.hpp"

#include <charconv>
#include <cmath>

#include "engine/io/files.hpp"

namespace eng::json {

namespace {

// Records the parser's reason for a failure; every other event is accepted
// and dropped, so this second pass runs only when the first one failed.
struct ErrorOnly : nlohmann::json_sax<Json> {
    std::string reason;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        reason = ex.what();
        return false;
    }
};

// Bracket depth outside strings; cheap and refuses stack-hungry input early.
bool too_deep(std::string_view t) {
    int depth = 0;
    bool in_str = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (in_str) {
            // Skips the escaped character, so the quote in \" does not end the string and expose
            // later brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_str = false;
        } else if (c == '"') {
            in_str = true;
        } else if (c == '[' || c == '{') {
            // Depth 128 passes; the bracket that would make it 129 is refused. Mismatched brackets
            // are left for the parser to reject.
            if (++depth > JSON_MAX_DEPTH) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// 0.1f as a double is 0.10000000149011612; the colour meant 0.1.
double clean_float(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // Starting from f means a failed read would still leave the plain widened value. Callers have
    // already turned away non-finite parts.
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Elements recurse with depth + 1. A container reached at depth 128 comes out empty instead of
// being descended into, which bounds the recursion; its contents are dropped.
Json from_variant_at(const Variant& v, int depth) {
    switch (v.type()) {
        case Variant::Type::Nil: return nullptr;
        case Variant::Type::Bool: return v.as_bool();
        case Variant::Type::Int: return v.as_int();
        case Variant::Type::Real:
            if (!v.is_finite_number()) return nullptr;
            return v.as_real();
        case Variant::Type::Text: return v.text();
        case Variant::Type::Vec2: {
            Vec2 p = v.as_vec2();
            if (!v.all_finite()) return nullptr;
            return Json::array({p.x, p.y});
        }
        case Variant::Type::Color: {
            Color c = v.as_color();
            if (!v.all_finite()) return nullptr;
            return Json::array({clean_float(c.r), clean_float(c.g), clean_float(c.b), clean_float(c.a)});
        }
        case Variant::Type::Array: {
            Json a = Json::array();
            if (depth >= JSON_MAX_DEPTH) return a;
            for (const auto& e : v.array()) a.push_back(from_variant_at(e, depth + 1));
            return a;
        }
        case Variant::Type::Dict: {
            Json o = Json::object();
            if (depth >= JSON_MAX_DEPTH) return o;
            // Keys become text, so if a dictionary holds both the integer 1 and the text "1", they
            // share one member and the later value stays.
            for (const auto& [k, e] : v.dict()) o[k.to_string()] = from_variant_at(e, depth + 1);
            return o;
        }
    }
    return nullptr;
}

Variant to_variant_at(const Json& j, int depth) {
    switch (j.type()) {
        case Json::value_t::null: return Variant();
        case Json::value_t::boolean: return Variant(j.get<bool>());
        case Json::value_t::number_integer: return Variant(j.get<int64_t>());
        // The parser stores non-negative integers as unsigned, so an ordinary 5 comes this way
        // too. Up to 9223372036854775807 the value stays exact; 18446744073709551615 becomes a
        // real, rounded to 18446744073709551616.
        case Json::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(INT64_MAX)) return Variant(static_cast<int64_t>(u));
            return Variant(static_cast<double>(u));
        }
        case Json::value_t::number_float: return Variant(j.get<double>());
        case Json::value_t::string: return Variant(j.get_ref<const std::string&>());
        case Json::value_t::array: {
            VariantArray a;
            if (depth < JSON_MAX_DEPTH)
                for (const auto& e : j) a.push_back(to_variant_at(e, depth + 1));
            return Variant(std::move(a));
        }
        case Json::value_t::object: {
            VariantDict d;
            if (depth < JSON_MAX_DEPTH)
                for (const auto& [k, e] : j.items()) d.set(VariantKey(k), to_variant_at(e, depth + 1));
            return Variant(std::move(d));
        }
        default: return Variant();
    }
}

}  // namespace

std::optional<Json> parse(std::string_view text, std::string* err) {
    if (too_deep(text)) {
        if (err) *err = "JSON nested deeper than " + std::to_string(JSON_MAX_DEPTH);
        return std::nullopt;
    }
    // With exceptions off, broken text yields a discarded value instead of a throw, so j has to be
    // tested before use.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (err) {
            ErrorOnly sax;
            Json::sax_parse(text.begin(), text.end(), &sax);
            *err = sax.reason.empty() ? "broken JSON" : sax.reason;
        }
        return std::nullopt;
    }
    return j;
}

std::optional<Json> load_file(const std::string& path, std::string* err) {
    std::string text;
    if (!files::read_text(path, text, err, JSON_MAX_FILE_BYTES)) return std::nullopt;
    std::string why;
    // The reason goes to a local string first so that the path can be put in front of it.
    auto j = parse(text, &why);
    if (!j && err) *err = path + ": " + why;
    return j;
}

std::string dump(const Json& j, int indent) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool save_file(const std::string& path, const Json& j, int indent, std::string* err) {
    return files::write_text(path, dump(j, indent) + "\n", err);
}

Json from_variant(const Variant& v) { return from_variant_at(v, 0); }
Variant to_variant(const Json& j) { return to_variant_at(j, 0); }

// The pointer refers into obj and holds only while obj lives unchanged. A value that is no object
// counts as having no members, so the typed getters fall back to their default.
const Json* member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string get_string(const Json& obj, std::string_view key, std::string def) {
    const Json* m = member(obj, key);
    return m && m->is_string() ? m->get<std::string>() : std::move(def);
}

int64_t get_int(const Json& obj, std::string_view key, int64_t def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    if (m->is_number_integer()) {
        // is_number_integer is true for unsigned values as well; one above INT64_MAX would turn
        // negative in the signed read below.
        if (m->is_number_unsigned() && m->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return def;
        return m->get<int64_t>();
    }
    if (m->is_number_float()) {
        double d = m->get<double>();
        // The upper bound is exclusive because 2^63 does not fit int64 and INT64_MAX has no exact
        // double. 3.0 gives 3; 3.5 and 1e19 give the default. The range is tested before the cast,
        // which is undefined outside it.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
    }
    return def;
}

double get_real(const Json& obj, std::string_view key, double def) {
    const Json* m = member(obj, key);
    if (!m || !m->is_number()) return def;
    double d = m->get<double>();
    return std::isfinite(d) ? d : def;
}

bool get_bool(const Json& obj, std::string_view key, bool def) {
    const Json* m = member(obj, key);
    return m && m->is_boolean() ? m->get<bool>() : def;
}

}  // namespace eng::json
