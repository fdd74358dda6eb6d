/*
 * Implements a tagged value that holds one kind at a time, plus the insertion-ordered dictionary
 * it can nest. type_ decides which member is meaningful: a_ is non-null while it says Array and d_
 * while it says Dict, so code checks the tag and then dereferences without a null test. Const
 * readers fall back to a default or a shared empty object, whereas the mutable accessors convert
 * the value first and drop what it held. The dictionary keeps its entries in a vector and a hash
 * index from key to position, and both must change together.
 */
#include "engine/io/variant.hpp"

#include <cmath>
#include <functional>

#include "engine/io/literal.hpp"

namespace eng {

size_t VariantKey::hash() const {
    // Equal keys must hash alike, so only the active member is hashed. The multiply and add merely
    // spread integers away from texts; a collision is harmless because operator== compares the
    // kind too.
    return is_int_ ? std::hash<int64_t>()(int_) * 31u + 1u : std::hash<std::string>()(text_);
}

// ---- Variant ------------------------------------------------------------------

Variant::Variant(VariantArray a) : type_(Type::Array), a_(std::make_unique<VariantArray>(std::move(a))) {}
Variant::Variant(VariantDict d) : type_(Type::Dict), d_(std::make_unique<VariantDict>(std::move(d))) {}

Variant::Variant(const Variant& o)
    : type_(o.type_), b_(o.b_), i_(o.i_), r_(o.r_), s_(o.s_), v_(o.v_), c_(o.c_) {
    // Containers are cloned recursively, so the copy shares no children with the source.
    if (o.a_) a_ = std::make_unique<VariantArray>(*o.a_);
    if (o.d_) d_ = std::make_unique<VariantDict>(*o.d_);
}

Variant::Variant(Variant&& o) noexcept
    : type_(o.type_), b_(o.b_), i_(o.i_), r_(o.r_), s_(std::move(o.s_)), v_(o.v_), c_(o.c_),
      a_(std::move(o.a_)), d_(std::move(o.d_)) {
    // The source has lost its containers; left tagged Array or Dict, it would make the next size()
    // or at() dereference null.
    o.type_ = Type::Nil;
}

Variant& Variant::operator=(const Variant& o) {
    if (this != &o) {
        // The full copy is made before anything here is released, so assigning a value's own
        // descendant, as in v = v.at(0), still reads live data.
        Variant tmp(o);
        *this = std::move(tmp);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept {
    if (this != &o) {
        type_ = o.type_;
        b_ = o.b_;
        i_ = o.i_;
        r_ = o.r_;
        s_ = std::move(o.s_);
        v_ = o.v_;
        c_ = o.c_;
        // Moving a child into its parent (v = std::move(v.array_mut()[0]))
        // frees the child when the old array goes: take everything from it
        // before dropping what we held, and touch it no more afterwards.
        auto a = std::move(o.a_);
        auto d = std::move(o.d_);
        o.type_ = Type::Nil;
        a_ = std::move(a);
        d_ = std::move(d);
    }
    return *this;
}

Variant::~Variant() = default;

void Variant::reset() {
    // The scalar members keep their old contents, which no accessor reads under a Nil tag.
    type_ = Type::Nil;
    s_.clear();
    a_.reset();
    d_.reset();
}

Variant Variant::make_array() { return Variant(VariantArray{}); }
Variant Variant::make_dict() { return Variant(VariantDict{}); }

const Variant& Variant::nil() {
    static const Variant n;
    return n;
}

const char* Variant::type_name(Type t) {
    switch (t) {
        case Type::Nil: return "nil";
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::Real: return "real";
        case Type::Text: return "text";
        case Type::Vec2: return "Vector2";
        case Type::Color: return "Color";
        case Type::Array: return "array";
        case Type::Dict: return "dictionary";
    }
    return "?";
}

bool Variant::is_finite_number() const {
    return type_ == Type::Int || (type_ == Type::Real && std::isfinite(r_));
}

bool Variant::all_finite() const {
    switch (type_) {
        case Type::Real: return std::isfinite(r_);
        case Type::Vec2: return std::isfinite(v_.x) && std::isfinite(v_.y);
        case Type::Color:
            return std::isfinite(c_.r) && std::isfinite(c_.g) && std::isfinite(c_.b) && std::isfinite(c_.a);
        case Type::Array:
            for (const auto& e : *a_)
                if (!e.all_finite()) return false;
            return true;
        case Type::Dict:
            for (const auto& e : *d_)
                if (!e.second.all_finite()) return false;
            return true;
        // Nil, bool, int and text hold no reals. Dictionary keys go unchecked above because they
        // can only be text or integers.
        default: return true;
    }
}

int64_t Variant::as_int(int64_t def) const {
    if (type_ == Type::Int) return i_;
    if (type_ == Type::Real && std::isfinite(r_)) {
        // Truncating comes before the range test, so -2.7 gives -2, while 1e19 fails the test and
        // gives def. Casting an out-of-range double would be undefined behaviour.
        double t = std::trunc(r_);
        // 2^63 itself does not fit; anything below it does.
        if (t >= -9223372036854775808.0 && t < 9223372036854775808.0) return static_cast<int64_t>(t);
    }
    return def;
}

double Variant::as_real(double def) const {
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    if (type_ == Type::Int) return static_cast<double>(i_);
    if (type_ == Type::Real && std::isfinite(r_)) return r_;
    return def;
}

const std::string& Variant::text() const {
    // A static object gives the returned reference something to refer to after the call when the
    // kind is wrong.
    static const std::string empty;
    return type_ == Type::Text ? s_ : empty;
}

size_t Variant::size() const {
    if (type_ == Type::Array) return a_->size();
    if (type_ == Type::Dict) return d_->size();
    return 0;
}

const Variant& Variant::at(size_t i) const {
    if (type_ == Type::Array && i < a_->size()) return (*a_)[i];
    return nil();
}

// v is taken by value, so it is already separate when array_mut() discards the old content or the
// vector reallocates.
void Variant::push_back(Variant v) { array_mut().push_back(std::move(v)); }

const VariantArray& Variant::array() const {
    static const VariantArray empty;
    return type_ == Type::Array ? *a_ : empty;
}

VariantArray& Variant::array_mut() {
    if (type_ != Type::Array) {
        reset();
        type_ = Type::Array;
        a_ = std::make_unique<VariantArray>();
    }
    return *a_;
}

bool Variant::has(const VariantKey& k) const { return type_ == Type::Dict && d_->has(k); }

const Variant& Variant::get(const VariantKey& k) const {
    if (type_ != Type::Dict) return nil();
    return d_->get(k);
}

Variant Variant::get(const VariantKey& k, const Variant& def) const {
    if (type_ != Type::Dict) return def;
    // Looking up by pointer tells a missing key from a stored nil: the stored nil is returned, not
    // def.
    const Variant* v = d_->find(k);
    return v ? *v : def;
}

void Variant::set(const VariantKey& k, Variant v) { dict_mut().set(k, std::move(v)); }

bool Variant::erase(const VariantKey& k) { return type_ == Type::Dict && d_->erase(k); }

std::vector<VariantKey> Variant::keys() const {
    // The keys are copies, so a caller can erase from the dictionary while looping over them.
    std::vector<VariantKey> out;
    if (type_ == Type::Dict) {
        out.reserve(d_->size());
        for (const auto& e : *d_) out.push_back(e.first);
    }
    return out;
}

const VariantDict& Variant::dict() const {
    static const VariantDict empty;
    return type_ == Type::Dict ? *d_ : empty;
}

VariantDict& Variant::dict_mut() {
    if (type_ != Type::Dict) {
        reset();
        type_ = Type::Dict;
        d_ = std::make_unique<VariantDict>();
    }
    return *d_;
}

bool Variant::operator==(const Variant& o) const {
    // Kinds are never converted for comparison: integer 1 differs from real 1.0.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Nil: return true;
        case Type::Bool: return b_ == o.b_;
        case Type::Int: return i_ == o.i_;
        // NaN counts as equal to NaN here, unlike plain ==, so a value holding one still equals
        // its copy.
        case Type::Real: return r_ == o.r_ || (std::isnan(r_) && std::isnan(o.r_));
        case Type::Text: return s_ == o.s_;
        case Type::Vec2: return v_ == o.v_;
        case Type::Color: return c_ == o.c_;
        case Type::Array: return *a_ == *o.a_;
        case Type::Dict: return *d_ == *o.d_;
    }
    return false;
}

std::string Variant::debug_string() const { return write_literal(*this); }

// ---- VariantDict --------------------------------------------------------------

VariantDict::VariantDict(std::initializer_list<Entry> init) {
    // Going through set() makes a repeated key keep its first place and take its last value.
    for (const auto& e : init) set(e.first, e.second);
}

const Variant* VariantDict::find(const VariantKey& k) const {
    auto it = index_.find(k);
    // The pointer leads into entries_, so adding a new key or erasing one can invalidate it.
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

Variant* VariantDict::find(const VariantKey& k) {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Variant& VariantDict::get(const VariantKey& k) const {
    const Variant* v = find(k);
    return v ? *v : Variant::nil();
}

void VariantDict::set(const VariantKey& k, Variant v) {
    auto it = index_.find(k);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(v);
        return;
    }
    // The size before the append is the position the new entry will get.
    index_.emplace(k, entries_.size());
    entries_.emplace_back(k, std::move(v));
}

bool VariantDict::erase(const VariantKey& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    // Saved now because erasing from the index invalidates it.
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Later entries moved down one place, so their positions must follow: erasing b from a=0, b=1,
    // c=2 leaves c=1. This keeps insertion order at a cost linear in the dictionary's size.
    for (auto& [key, idx] : index_)
        if (idx > pos) --idx;
    return true;
}

// Order matters: {a, b} differs from {b, a}. The index only mirrors the entries, so it needs no
// comparison.
bool VariantDict::operator==(const VariantDict& o) const { return entries_ == o.entries_; }

}  // namespace eng
