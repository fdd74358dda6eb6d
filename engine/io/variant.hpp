#pragma once
// The one dynamic value of the engine. It lives only at the file boundary
// (config files, JSON, save and load); game state itself is typed.
//
// Accessors never throw: a value of the wrong kind, a missing key or an index
// out of range gives the caller's default (or a nil value), so code that reads
// outside input can treat "wrong type" exactly like "missing".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Variant;
class VariantDict;
using VariantArray = std::vector<Variant>;

// A dictionary key: text or integer. The integer 1 and the text "1" are two
// different keys, as in the file format.
class VariantKey {
public:
    VariantKey() = default;
    VariantKey(const char* s) : text_(s ? s : "") {}
    VariantKey(std::string s) : text_(std::move(s)) {}
    VariantKey(std::string_view s) : text_(s) {}
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    VariantKey(I i) : is_int_(true), int_(static_cast<int64_t>(i)) {}

    bool is_int() const { return is_int_; }
    bool is_text() const { return !is_int_; }
    int64_t int_value() const { return is_int_ ? int_ : 0; }
    const std::string& text() const { return text_; }
    // Text form for places that only know text keys (JSON objects, logs).
    std::string to_string() const { return is_int_ ? std::to_string(int_) : text_; }

    bool operator==(const VariantKey& o) const {
        return is_int_ == o.is_int_ && (is_int_ ? int_ == o.int_ : text_ == o.text_);
    }
    size_t hash() const;

private:
    bool is_int_ = false;
    int64_t int_ = 0;
    std::string text_;
};

struct VariantKeyHash {
    size_t operator()(const VariantKey& k) const { return k.hash(); }
};

class Variant {
public:
    enum class Type { Nil, Bool, Int, Real, Text, Vec2, Color, Array, Dict };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : type_(Type::Bool), b_(b) {}
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    Variant(I i) : type_(Type::Int), i_(static_cast<int64_t>(i)) {}
    Variant(double r) : type_(Type::Real), r_(r) {}
    Variant(float r) : type_(Type::Real), r_(r) {}
    Variant(const char* s) : type_(Type::Text), s_(s ? s : "") {}
    Variant(std::string s) : type_(Type::Text), s_(std::move(s)) {}
    Variant(std::string_view s) : type_(Type::Text), s_(s) {}
    Variant(Vec2 v) : type_(Type::Vec2), v_(v) {}
    Variant(Color c) : type_(Type::Color), c_(c) {}
    Variant(VariantArray a);
    Variant(VariantDict d);

    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant();

    static Variant make_array();
    static Variant make_dict();

    Type type() const { return type_; }
    static const char* type_name(Type t);
    const char* type_name() const { return type_name(type_); }

    bool is_nil() const { return type_ == Type::Nil; }
    bool is_bool() const { return type_ == Type::Bool; }
    bool is_int() const { return type_ == Type::Int; }
    bool is_real() const { return type_ == Type::Real; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Real; }
    // An integer, or a real that is neither infinite nor NaN.
    bool is_finite_number() const;
    bool is_string() const { return type_ == Type::Text; }
    bool is_vec2() const { return type_ == Type::Vec2; }
    bool is_color() const { return type_ == Type::Color; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_dict() const { return type_ == Type::Dict; }
    // True when every real inside (also vector and colour parts, and nested
    // values) is finite.
    bool all_finite() const;

    bool as_bool(bool def = false) const { return type_ == Type::Bool ? b_ : def; }
    // Integers as they are; finite reals inside the int64 range truncated
    // toward zero; anything else gives def.
    int64_t as_int(int64_t def = 0) const;
    // Integers convert; non-finite reals count as missing and give def.
    double as_real(double def = 0.0) const;
    std::string as_string(std::string def = {}) const { return type_ == Type::Text ? s_ : std::move(def); }
    // Borrowed text; empty for any other kind.
    const std::string& text() const;
    Vec2 as_vec2(Vec2 def = {}) const { return type_ == Type::Vec2 ? v_ : def; }
    Color as_color(Color def = {}) const { return type_ == Type::Color ? c_ : def; }

    // ---- arrays -------------------------------------------------------------
    // Element count of an array or dictionary; 0 for anything else.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // Element i, or nil when out of range or not an array.
    const Variant& at(size_t i) const;
    const Variant& operator[](size_t i) const { return at(i); }
    // Turns this value into an array when it is not one, then appends.
    void push_back(Variant v);
    // The array inside; an empty one when this is not an array.
    const VariantArray& array() const;
    // Mutable access; turns this value into an empty array when it is not one.
    VariantArray& array_mut();

    // ---- dictionaries -------------------------------------------------------
    bool has(const VariantKey& k) const;
    // The value of k, or nil when missing or this is not a dictionary.
    const Variant& get(const VariantKey& k) const;
    Variant get(const VariantKey& k, const Variant& def) const;
    // Turns this value into a dictionary when it is not one, then sets k
    // (a new key goes last; an existing key keeps its place).
    void set(const VariantKey& k, Variant v);
    bool erase(const VariantKey& k);
    std::vector<VariantKey> keys() const;
    const VariantDict& dict() const;
    VariantDict& dict_mut();

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    // Short readable form for logs and test messages (the config literal).
    std::string debug_string() const;

    static const Variant& nil();

private:
    void reset();
    Type type_ = Type::Nil;
    bool b_ = false;
    int64_t i_ = 0;
    double r_ = 0.0;
    std::string s_;
    Vec2 v_;
    Color c_;
    std::unique_ptr<VariantArray> a_;
    std::unique_ptr<VariantDict> d_;
};

// Ordered dictionary: keeps insertion order; keys are text or integers.
class VariantDict {
public:
    using Entry = std::pair<VariantKey, Variant>;
    VariantDict() = default;
    VariantDict(std::initializer_list<Entry> init);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool has(const VariantKey& k) const { return index_.count(k) != 0; }
    // Null when missing.
    const Variant* find(const VariantKey& k) const;
    Variant* find(const VariantKey& k);
    const Variant& get(const VariantKey& k) const;
    void set(const VariantKey& k, Variant v);
    bool erase(const VariantKey& k);
    void clear() { entries_.clear(); index_.clear(); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Same keys in the same order with equal values.
    bool operator==(const VariantDict& o) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<VariantKey, size_t, VariantKeyHash> index_;
};

}  // namespace eng
