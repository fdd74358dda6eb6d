#pragma once
// JSON through nlohmann::ordered_json (keys keep their order), without
// exceptions: broken input gives nullopt and a reason.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/variant.hpp"

namespace eng::json {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused before nlohmann sees the text.
constexpr int JSON_MAX_DEPTH = 128;
constexpr size_t JSON_MAX_FILE_BYTES = 64u << 20;

std::optional<Json> parse(std::string_view text, std::string* err = nullptr);
std::optional<Json> load_file(const std::string& path, std::string* err = nullptr);
// Compact with indent < 0. Invalid UTF-8 in texts is replaced, never thrown.
std::string dump(const Json& j, int indent = -1);
bool save_file(const std::string& path, const Json& j, int indent = 2, std::string* err = nullptr);

// Variant -> JSON: Vector2 becomes [x, y], Color [r, g, b, a], integer map
// keys their decimal text; non-finite reals (JSON has none) become null.
Json from_variant(const Variant& v);
// JSON -> Variant: objects become dictionaries with text keys; unsigned
// integers beyond int64 become reals.
Variant to_variant(const Json& j);

// Typed reads of a member that never throw: the default when the key is
// missing or of another type. Numbers: integers convert to real; a real
// that is no whole number is not an int.
const Json* member(const Json& obj, std::string_view key);
std::string get_string(const Json& obj, std::string_view key, std::string def = {});
int64_t get_int(const Json& obj, std::string_view key, int64_t def = 0);
double get_real(const Json& obj, std::string_view key, double def = 0.0);
bool get_bool(const Json& obj, std::string_view key, bool def = false);

}  // namespace eng::json
