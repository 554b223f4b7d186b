/*
 * Checks how values are converted on their way into a field and out again. SetField on a Recordset
 * converts the Value to the type of the field, or throws DbError and leaves the pending record as
 * it was; Update then writes the record. StoredValue is tested directly for text, with the size
 * counted in characters. The last test covers reading a Value as text or number, which is more
 * lenient than storing one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "data/database.h"
#include "data/field_value.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class FieldValues : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "f.mdb");
    // One field for each kind of rule. Ad and Bos differ in the last argument: Bos accepts empty
    // text, Ad does not. Kisa holds 16 bits, Uzun 32 bits and Tek a float.
    db.CreateTable(TableDef{"t",
                            {TextField("Ad", 5), TextField("Bos", 3, true), IntegerField("Kisa"), LongField("Uzun"),
                             SingleField("Tek"), DateField("Tarih")},
                            {}});
    rs = db.OpenTable("t");
  }
  TempFolder folder;
  Database db;
  Recordset rs;
};

// An empty Value() in stored means that Null is written and read back, which is not the same as
// nullopt.
struct Assignment {
  const char* field;
  Value value;
  std::optional<Value> stored;  // nullopt: refused
};

TEST_F(FieldValues, EachFieldStoresOrRefusesItsValues) {
  // Halves round to the even neighbour: 2.5 is stored as 2 and "3,5" as 4. Numeric text may have
  // blanks around it and a comma or a point. "1e40" is refused because a float ends near 3.4e38.
  // Dates are days counted from 30.12.1899, so 05.03.2024 is 45356, and 31.02.2024 is no date.
  const Assignment cases[] = {
      {"Ad", "abcde", Value("abcde")},
      {"Ad", "abcdef", std::nullopt},
      {"Ad", "çğıİş", Value("çğıİş")},  // Turkish letters count one each
      {"Ad", "çğıİşö", std::nullopt},
      {"Ad", "", std::nullopt},
      {"Ad", Value(), Value()},
      {"Ad", 12, Value("12")},
      {"Ad", 3.5, Value("3.5")},
      {"Bos", "", Value("")},
      {"Kisa", 32767, Value(32767)},
      {"Kisa", -32768, Value(-32768)},
      {"Kisa", 32768, std::nullopt},
      {"Kisa", -32769, std::nullopt},
      {"Kisa", "12", Value(12)},
      {"Kisa", " 7 ", Value(7)},
      {"Kisa", 2.5, Value(2)},
      {"Kisa", "3,5", Value(4)},
      {"Kisa", "abc", std::nullopt},
      {"Kisa", "", std::nullopt},
      {"Uzun", 2147483647L, Value(2147483647L)},
      {"Uzun", 2147483648LL, std::nullopt},
      {"Tek", 0.1, Value(0.100000001490116)},
      {"Tek", "3.5", Value(3.5)},
      {"Tek", "3,5", Value(3.5)},
      {"Tek", "1e40", std::nullopt},
      {"Tek", "x", std::nullopt},
      {"Tarih", "05.03.2024", Value(DateValue{45356})},
      {"Tarih", "31.02.2024", std::nullopt},
      {"Tarih", 45356, Value(DateValue{45356})},
      // A value that is not finite is refused, never stored as Null or 0.
      {"Kisa", std::nan(""), std::nullopt},
      {"Uzun", std::nan(""), std::nullopt},
      {"Tek", std::nan(""), std::nullopt},
      {"Tek", -HUGE_VAL, std::nullopt},
      {"Tarih", std::nan(""), std::nullopt},
      {"Tarih", HUGE_VAL, std::nullopt},
  };
  for (const auto& c : cases) {
    rs.AddNew();
    if (!c.stored) {
      EXPECT_THROW(rs.SetField(c.field, c.value), DbError) << c.field << " " << c.value.AsText();
      // Drops the started record, so the next round begins with a new one and no refused row is
      // left.
      rs.CancelUpdate();
      continue;
    }
    rs.SetField(c.field, c.value);
    rs.Update();
    // Update does not put the recordset on the new row here; the bookmark of the last change does.
    rs.SetBookmark(rs.LastModified());
    const Value read = rs.Field(c.field);
    if (c.stored->IsDouble()) {
      EXPECT_NEAR(read.AsDouble(), c.stored->AsDouble(), 1e-15) << c.field;
      // Needed beside the comparison, because AsDouble also converts text and would accept a
      // number stored as a string.
      EXPECT_TRUE(read.IsDouble());
    } else {
      EXPECT_EQ(read, *c.stored) << c.field << " " << c.value.AsText();
    }
  }
}

// SQLite turns a NaN into NULL, so it has to be stopped before it is written. As a search value
// NaN is allowed but matches nothing, not even the row with 2.5.
TEST_F(FieldValues, ANonFiniteNumberIsRefusedAndNotFound) {
  rs.AddNew();
  rs.SetField("Tek", 2.5);
  rs.Update();
  rs.AddNew();
  try {
    rs.SetField("Tek", std::nan(""));
    FAIL() << "NaN stored";
  } catch (const DbError& e) {
    EXPECT_STREQ(e.what(), "'Tek' alanına sonlu olmayan bir sayı yazılamaz");
  }
  rs.CancelUpdate();
  rs.FindFirst({Criterion{"Tek", Criterion::Op::Equals, std::nan("")}});
  EXPECT_TRUE(rs.NoMatch());
  EXPECT_EQ(rs.RecordCount(), 1);
}

// The value passes through a float, so 0.1 comes back as about 0.100000001490116. A comparison
// with the double 0.1 fails; compare with the float constant instead.
TEST_F(FieldValues, SingleHoldsFloatPrecision) {
  rs.AddNew();
  rs.SetField("Tek", 0.1);
  rs.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("Tek").AsDouble(), static_cast<double>(0.1f));
  EXPECT_NE(rs.Field("Tek").AsDouble(), 0.1);
}

// A refused SetField changes neither its own field nor the others and does not end the edit, so
// Update afterwards still stores "abc" and 5. The same holds after Edit on an existing row.
TEST_F(FieldValues, ARefusedFieldLeavesTheOthersAndNamesTheField) {
  rs.AddNew();
  rs.SetField("Ad", "abc");
  rs.SetField("Kisa", 5);
  try {
    rs.SetField("Ad", "abcdefgh");
    FAIL() << "too long";
  } catch (const DbError& e) {
    EXPECT_STREQ(e.what(), "'Ad' alanına en çok 5 karakter yazılabilir");
  }
  EXPECT_THROW(rs.SetField("Kisa", 40000), DbError);
  rs.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("Ad").AsText(), "abc");
  EXPECT_EQ(rs.Field("Kisa").AsInteger(), 5);
  rs.Edit();
  EXPECT_THROW(rs.SetField("Ad", ""), DbError);
  EXPECT_EQ(rs.Field("Ad").AsText(), "abc");
  rs.SetField("Uzun", 9);
  EXPECT_EQ(rs.Field("Uzun").AsInteger(), 9) << "the assigned value, before Update";
  rs.Update();
  EXPECT_EQ(rs.Field("Ad").AsText(), "abc");
  EXPECT_EQ(rs.Field("Uzun").AsInteger(), 9);
}

// A text is checked whole whatever its length: well-formed UTF-8 past a run of ASCII, characters
// (not bytes) against the size, on a copied value as on a moved one.
TEST(StoredText, WellFormedAndCountedInCharacters) {
  const FieldDef field = TextField("Not", 12);
  struct Case {
    std::string text;
    bool stored;
  };
  // The malformed texts are at most 12 bytes long, so they are refused for their bytes and not for
  // their length. In the case with "bcd" the literal is split because b, c and d are hex digits
  // and would be read as part of the \xC4 escape.
  const Case cases[] = {
      {"abcdefghijkl", true},
      {"abcdefghijklm", false},
      {"abcdefghİİİİ", true},  // 16 bytes, 12 characters
      {"abcdefghİİİİİ", false},
      {"İabcdefghijk", true},
      {"abcdefghijk\xFF", false},      // a byte that starts nothing, after eight ASCII ones
      {"abcdefghijk\xC4", false},      // a sequence cut short at the end
      {"abcdefgh\xC4" "bcd", false},  // a lead byte followed by ASCII
      {"abcdefgh\xC0\xAF", false},    // an overlong form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Value copied(c.text);
    if (c.stored) {
      // The first call gets a temporary and the second a named constant, so both the moving and
      // the copying way must give the same result.
      EXPECT_EQ(StoredValue(field, Value(c.text)), copied);
      EXPECT_EQ(StoredValue(field, copied), copied);
    } else {
      EXPECT_THROW(StoredValue(field, Value(c.text)), DbError);
      EXPECT_THROW(StoredValue(field, copied), DbError);
    }
  }
}

// AsText writes a decimal point, while text is read with a comma too. The time of day is dropped:
// 45356.75 prints as 05.03.2024. Text that is no number reads as 0 here, although a numeric field
// refuses to store it. AsInteger rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -1.5 gives
// -2.
TEST(ValueText, NumbersAndDatesAsText) {
  EXPECT_EQ(Value(3.5).AsText(), "3.5");
  EXPECT_EQ(Value(12).AsText(), "12");
  EXPECT_EQ(Value(-0.25).AsText(), "-0.25");
  EXPECT_EQ(Value(DateValue{45356.75}).AsText(), "05.03.2024");
  EXPECT_EQ(Value(DateValue{2}).AsText(), "01.01.1900");
  EXPECT_EQ(Value().AsText(), "");
  EXPECT_DOUBLE_EQ(Value("3,25").AsDouble(), 3.25);
  EXPECT_DOUBLE_EQ(Value("x").AsDouble(), 0);
  EXPECT_EQ(Value(2.5).AsInteger(), 2);
  EXPECT_EQ(Value(3.5).AsInteger(), 4);
  EXPECT_EQ(Value("-1.5").AsInteger(), -2);
}

}  // namespace
}  // namespace data
