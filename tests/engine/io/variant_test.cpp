/*
 * Checks the value type that holds nil, numbers, text, vectors, arrays or dicts. Reading a value
 * as another kind gives the caller's default or nil instead of failing, and a nil turns into an
 * array or dict on its first push_back or set. Copies share nothing with their source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/variant.hpp"

using eng::Variant;
using eng::VariantDict;

TEST(Variant, AccessorsGiveDefaultsForOtherKinds) {
    Variant t("hi"), i(7), r(2.5), n;
    EXPECT_EQ(t.as_int(-1), -1);
    EXPECT_EQ(t.as_real(-1.0), -1.0);
    EXPECT_EQ(i.as_string("d"), "d");
    EXPECT_EQ(i.as_real(), 7.0);
    EXPECT_EQ(r.as_int(), 2);
    // Reals are cut towards zero: -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(Variant(-2.9).as_int(), -2);
    EXPECT_FALSE(n.as_bool(false));
    EXPECT_TRUE(n.as_bool(true));
    EXPECT_EQ(i.as_vec2(eng::Vec2(1, 2)), eng::Vec2(1, 2));
    EXPECT_TRUE(n.get("x").is_nil());
    EXPECT_TRUE(i.at(3).is_nil());
    EXPECT_EQ(t.size(), 0u);
}

TEST(Variant, NonFiniteRealsCountAsMissing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double bad : {inf, -inf, nan}) {
        Variant v(bad);
        EXPECT_TRUE(v.is_real());
        EXPECT_FALSE(v.is_finite_number());
        EXPECT_FALSE(v.all_finite());
        EXPECT_EQ(v.as_real(3.0), 3.0);
        EXPECT_EQ(v.as_int(4), 4);
    }
    // The largest int64 is about 9.2e18, and converting a larger real is undefined in C++, so the
    // default has to come back before any cast.
    EXPECT_EQ(Variant(1e300).as_int(5), 5);  // outside int64
    EXPECT_TRUE(Variant(1).is_finite_number());
    Variant list = Variant::make_array();
    list.push_back(Variant(eng::Vec2(0, nan)));
    EXPECT_FALSE(list.all_finite());
}

TEST(Variant, DictKeepsInsertionOrderAndKeyKinds) {
    Variant d;
    d.set("b", 1);
    d.set("a", 2);
    d.set(1, "int key");
    d.set("1", "text key");
    d.set("b", 3);  // existing key keeps its place
    ASSERT_TRUE(d.is_dict());
    auto keys = d.keys();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].text(), "b");
    EXPECT_EQ(keys[1].text(), "a");
    EXPECT_TRUE(keys[2].is_int());
    EXPECT_EQ(keys[3].text(), "1");
    EXPECT_EQ(d.get("b").as_int(), 3);
    EXPECT_EQ(d.get(1).as_string(), "int key");
    EXPECT_EQ(d.get("1").as_string(), "text key");
    EXPECT_TRUE(d.erase("a"));
    EXPECT_FALSE(d.has("a"));
    // Erasing "a" moves the integer key from place 2 to place 1, so a stored position for it must
    // move too.
    EXPECT_EQ(d.get(1).as_string(), "int key");  // index still right after erase
    EXPECT_EQ(d.get("missing", 9).as_int(), 9);
}

TEST(Variant, CopiesAreDeepAndSelfAssignmentFromChildIsSafe) {
    Variant a;
    a.push_back(1);
    Variant inner;
    inner.set("k", "v");
    a.push_back(inner);
    Variant b = a;
    b.array_mut()[1].set("k", "changed");
    EXPECT_EQ(a.at(1).get("k").as_string(), "v");
    EXPECT_NE(a, b);

    Variant nest;
    nest.push_back(Variant(VariantDict{{"x", 5}}));
    nest = nest.at(0);
    EXPECT_EQ(nest.get("x").as_int(), 5);
    Variant nest2;
    nest2.push_back(Variant("deep"));
    // The source lives inside the target's own array. Dropping the old content before the new
    // value is taken out would destroy the text being moved.
    nest2 = std::move(nest2.array_mut()[0]);
    EXPECT_EQ(nest2.as_string(), "deep");
}
