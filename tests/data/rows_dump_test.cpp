/*
 * Compares the tab-separated text that data::DumpRows writes for one table with exact strings,
 * then runs the dbdump program and checks its exit status. The fixture creates a database with a
 * single table in a temporary folder, and the tests fill it through a recordset. For the program,
 * output and error text are redirected to files in that folder and read back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "data/rows_dump.h"
#include "support/temp_folder.h"

namespace {

using data::Value;

class RowsDump : public ::testing::Test {
 protected:
  void SetUp() override {
    db = data::Database::Create(folder / "t.mdb");
    db.CreateTable({"Karma",
                    {data::TextField("Ad", 20, true), data::IntegerField("Sayi"), data::LongField("Uzun"),
                     data::SingleField("Oran"), data::DateField("Tarih")},
                    {{"Ad", {"Ad"}}}});
  }
  void Add(const Value& ad, const Value& sayi, const Value& uzun, const Value& oran, const Value& tarih) {
    data::Recordset rs = db.OpenTable("Karma");
    rs.AddNew();
    rs.SetField("Ad", ad);
    rs.SetField("Sayi", sayi);
    rs.SetField("Uzun", uzun);
    rs.SetField("Oran", oran);
    rs.SetField("Tarih", tarih);
    rs.Update();
  }
  std::string Dump() {
    std::ostringstream out;
    // The table was created as "Karma"; the lower-case name shows that the lookup ignores case.
    data::DumpRows(db, "karma", out);
    return out.str();
  }
  TempFolder folder;
  data::Database db;
};

TEST_F(RowsDump, CellsOfEveryKindInTheOrderAdded) {
  Add(Value("ZEYNEP ŞAHİN"), Value(-3), Value(70000), Value(0.1), Value(data::DateValue{45000.5}));
  // An empty text gives an empty cell while a null gives \N, so the two stay apart in the dump.
  // Date 2.0 is 1900-01-01, as day 0 is 1899-12-30.
  Add(Value(""), Value(), Value(), Value(2.5), Value(data::DateValue{2.0}));
  // The length 11 is needed because the text holds a zero byte, where a plain C string would end.
  // One third comes back as 0.33333334, the shortest text for the stored single-precision value.
  Add(Value(std::string("a\\b\tc\rd\ne\0f", 11)), Value(32767), Value(-1), Value(1.0 / 3.0), Value());
  // 0.999999 of a day is 86399.91 seconds; rounded to whole seconds this is midnight, so the date
  // moves on to 16 March.
  Add(Value("Ali"), Value(0), Value(0), Value(100.0), Value(data::DateValue{45000.999999}));
  EXPECT_EQ(Dump(),
            "Ad\tSayi\tUzun\tOran\tTarih\n"
            "ZEYNEP ŞAHİN\t-3\t70000\t0.1\t2023-03-15 12:00:00\n"
            "\t\\N\t\\N\t2.5\t1900-01-01 00:00:00\n"
            "a\\\\b\\tc\\rd\\ne\\0f\t32767\t-1\t0.33333334\t\\N\n"
            "Ali\t0\t0\t100\t2023-03-16 00:00:00\n");
}

TEST_F(RowsDump, EmptyTableGivesTheNamesAndAMissingTableThrows) {
  EXPECT_EQ(Dump(), "Ad\tSayi\tUzun\tOran\tTarih\n");
  std::ostringstream out;
  EXPECT_THROW(data::DumpRows(db, "Yok", out), data::DbError);
}

int RunDbdump(const std::string& arguments, const std::filesystem::path& outFile) {
  const std::string command = std::string(SINAV_PROGRAM_DIR) + "/dbdump " + arguments + " >" + outFile.string() +
                              " 2>" + outFile.string() + ".err";
  const int status = std::system(command.c_str());
  // A program that did not exit normally gives -1, which matches none of the expected statuses.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(RowsDump, ToolExitsAsDocumented) {
  Add(Value("Ali"), Value(1), Value(2), Value(0.5), Value());
  const auto file = (folder / "t.mdb").string();
  const auto out = folder / "out.txt";
  EXPECT_EQ(RunDbdump(file + " --rows Karma", out), 0);  // while the database is open here
  EXPECT_EQ(Read(out), "Ad\tSayi\tUzun\tOran\tTarih\nAli\t1\t2\t0.5\t\\N\n");
  // Status 1 stands for a table or database that cannot be found, status 2 for wrong arguments.
  EXPECT_EQ(RunDbdump(file + " --rows Yok", out), 1);
  EXPECT_FALSE(Read(out.string() + ".err").empty());
  EXPECT_EQ(RunDbdump((folder / "yok.mdb").string() + " --rows Karma", out), 1);
  // Asking for a missing database must not create it.
  EXPECT_FALSE(std::filesystem::exists(folder / "yok.mdb"));
  EXPECT_EQ(RunDbdump(file + " --rows", out), 2);
  EXPECT_EQ(RunDbdump(file + " --satir Karma", out), 2);
  EXPECT_EQ(RunDbdump("", out), 2);
}

}  // namespace
