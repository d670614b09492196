/*
 * Converts single JSON values to field values and back, without a scene file around them. The
 * field types come from the Probe registration, and the layers and sprites from the fixture's
 * context. Refused values are checked by their exact error, and accepted ones are stored in a real
 * Probe and dumped again. Curves are also evaluated, to show that the parsed mode and tangents
 * take effect.
 */
#include "engine/data/field_json.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/curve_json.h"

namespace {

using dl::Json;

class FieldJson : public dltest::DataTest {
 protected:
  // The type is looked up in the global registry, which the base SetUp fills, so this works from a
  // test body on.
  const dl::FieldType& typeOf(const char* field) {
    const dl::FieldInfo* f = dl::TypeRegistry::global().find("Probe")->field(field);
    EXPECT_NE(f, nullptr) << field;
    return f->type;
  }
  // Holds pointers into the fixture's context and sets nothing for resolving objects, which is why
  // the "target" case below expects a refusal even though the value is a string.
  dl::FieldReadContext reading() {
    dl::FieldReadContext r;
    r.project = &dl::projectSettingsOf(ctx);
    r.assets = &ctx.assets;
    return r;
  }
};

struct BadValue {
  const char* field;
  const char* json;
  const char* error;
};

TEST_F(FieldJson, ValuesTheFieldCannotHoldExactlyAreErrors) {
  // The errors begin with the place inside the value, such as [1] or keys[1], and do not name the
  // field, because the conversion is given just the field's type. Numbers are refused rather than
  // rounded or wrapped: 3.7 does not become 3, and 300 does not become 44 in eight bits. The
  // limits are tried one past the end, as with 2147483648 and 4294967296. The number is printed as
  // parsed, so 1e300 comes back as 1e+300.
  const BadValue cases[] = {
      {"count", "3.7", "expected a whole number, got 3.7"},
      {"count", "1e300", "1e+300 is out of range (-2147483648 to 2147483647)"},
      {"count", "2147483648", "2147483648 is out of range (-2147483648 to 2147483647)"},
      {"count", "\"3\"", "expected a whole number, got \"3\""},
      {"small", "300", "300 is out of range (0 to 255)"},
      {"small", "-1", "-1 is out of range (0 to 255)"},
      {"big", "-1", "-1 is out of range (0 to 4294967295)"},
      {"big", "4294967296", "4294967296 is out of range (0 to 4294967295)"},
      {"flag", "1", "expected true or false, got 1"},
      {"speed", "1e300", "1e+300 is out of range for a float"},
      {"speed", "\"fast\"", "expected a number, got \"fast\""},
      {"label", "null", "expected a string, got null"},
      {"offset", "[1]", "expected [x, y], got [1]"},
      {"offset", "[1, \"a\"]", "[1]: expected a number, got \"a\""},
      {"point", "[1, 2, 3, 4]", "expected [x, y] or [x, y, z], got [1,2,3,4]"},
      {"tint", "\"#ff00zz\"", "expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\", got \"#ff00zz\""},
      {"state", "\"Ajar\"", "\"Ajar\" is not one of (Open, Closed, Locked)"},
      {"state", "1", "expected one of (Open, Closed, Locked), got 1"},
      {"mask", "[\"Light\", \"Water\"]", "[1]: no layer is named \"Water\""},
      {"mask", "[40]", "[0]: layer 40 is out of range (0 to 31)"},
      {"mask", "\"Light\"", "expected a list of layer names, got \"Light\""},
      {"numbers", "[1, 2.5]", "[1]: expected a whole number, got 2.5"},
      {"curve", "{\"mode\": \"cubic\", \"keys\": []}", "mode: expected \"smooth\" or \"linear\", got \"cubic\""},
      {"curve", "[[0, 1], [1]]", "keys[1]: expected [time, value] or [time, value, in, out], got [1]"},
      {"curve", "[{\"time\": 0}]", "keys[0]: a key point needs a time and a value"},
      {"curve", "{\"keys\": [], \"wrap\": 1}", "unknown curve property \"wrap\" (expected mode, keys)"},
      {"sprite", "\"bad.png\"", "bad.png: no such sprite"},
      {"sprite", "5", "expected the path of a sprite asset or null, got 5"},
      {"target", "\"Player\"", "references cannot be set here"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.json);
    const dl::FieldReadResult r = dl::fieldFromJson(Json::parse(c.json), typeOf(c.field), reading());
    EXPECT_EQ(r.error, c.error);
  }
}

struct GoodValue {
  const char* field;
  const char* json;
  const char* dumped;  // how the dump writes it back
};

TEST_F(FieldJson, AcceptedValuesAreStoredAndDumpedBackInTheFileFormat) {
  // Several values come back in another form. The alpha byte 80 is 128, and 128 / 255 gives
  // 0.5019608. A mask mixing names and numbers is dumped as names in layer order, here 0, 3 and 7.
  // Curve keys are sorted by time, so the key at 0 moves ahead of the key at 1. A key with one
  // tangent stays an object, as the list form has room for none or both.
  const GoodValue cases[] = {
      {"flag", "true", "true"},
      {"count", "-2147483648", "-2147483648"},
      {"count", "2.0", "2"},
      {"small", "255", "255"},
      {"big", "4294967295", "4294967295"},
      {"speed", "0.1", "0.1"},
      {"speed", "3", "3.0"},
      {"label", "\"lit\"", "\"lit\""},
      {"offset", "[0.5, -2]", "[0.5, -2.0]"},
      {"point", "[1, 2]", "[1.0, 2.0, 0.0]"},
      {"tint", "[1, 0, 0]", "[1.0, 0.0, 0.0, 1.0]"},
      {"tint", "\"#FF000080\"", "[1.0, 0.0, 0.0, 0.5019608]"},
      {"state", "\"Locked\"", "\"Locked\""},
      {"mask", "[\"Light\", 3, \"Default\"]", "[\"Default\", \"Player\", \"Light\"]"},
      {"mask", "[]", "[]"},
      {"numbers", "[3, 1, 2]", "[3, 1, 2]"},
      {"curve", "[[1, 2], [0, 0, 0.5, 0.5]]", "{\"mode\": \"smooth\", \"keys\": [[0.0, 0.0, 0.5, 0.5], [1.0, 2.0]]}"},
      {"curve", "{\"mode\": \"linear\", \"keys\": [{\"time\": 1, \"value\": 1, \"in\": 2}]}",
       "{\"mode\": \"linear\", \"keys\": [{\"time\": 1.0, \"value\": 1.0, \"in\": 2.0}]}"},
      {"sprite", "\"sprites/ok_lamp.png\"", "\"sprites/ok_lamp.png\""},
      {"sprite", "null", "null"},
  };
  for (const GoodValue& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.json);
    const dl::FieldInfo& field = *dl::TypeRegistry::global().find("Probe")->field(c.field);
    const dl::FieldReadResult r = dl::fieldFromJson(Json::parse(c.json), field.type, reading());
    ASSERT_TRUE(r.ok()) << r.error;
    // A new Probe for each case, so a value left by an earlier case cannot make a later one pass.
    dltest::Probe probe;
    ASSERT_TRUE(field.set(probe, r.value));
    // The value has gone through the member and back by now, so a loss in the float or 8-bit
    // member would show here. For 0.1 the dump must give the short decimal and not the widened
    // float.
    EXPECT_EQ(dl::fieldToJson(field.get(probe), field.type, &dl::projectSettingsOf(ctx)), Json::parse(c.dumped));
  }
}

TEST(CurveJson, ParsedCurvesEvaluateInTheirModeAndHoldTheEndValues) {
  // Checks with EXPECT because GoogleTest's fatal assertions work just in functions that return
  // void, and this one returns the curve.
  auto curve = [](const char* text) {
    dl::Curve c;
    std::string error;
    EXPECT_TRUE(dl::curveFromJson(Json::parse(text), c, error)) << error;
    return c;
  };
  const dl::Curve linear = curve(R"({"mode": "linear", "keys": [[0, 0], [2, 4]]})");
  // Time 1 is halfway from 0 to 4, so 2; the two times outside the keys give the nearest key's
  // value.
  EXPECT_FLOAT_EQ(linear.evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.evaluate(5), 4);
  // Smooth with flat ends: the Hermite basis alone.
  const dl::Curve eased = curve("[[0, 0], [1, 1]]");
  EXPECT_FLOAT_EQ(eased.evaluate(0.5f), 0.5f);
  // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625. The midpoint above would be 0.5 on a straight
  // line as well, so this is the check that tells the modes apart.
  EXPECT_FLOAT_EQ(eased.evaluate(0.25f), 0.15625f);
  // Tangents of 1 at both ends make the same segment a straight line.
  const dl::Curve straight = curve("[[0, 0, 1, 1], [1, 1, 1, 1]]");
  EXPECT_FLOAT_EQ(straight.evaluate(0.25f), 0.25f);
}

}  // namespace
