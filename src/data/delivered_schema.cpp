/*
 * Builds the initial database files and the initial password file for a folder, leaving alone what
 * already exists there. The table builders at the top return plain definitions, with widths and
 * optional fields as parameters because the databases use different variants of the same tables.
 * Each CreateDelivered function creates one file, adds its tables, then any starting row, and
 * closes it. WriteMissingDeliveredFiles runs them for the absent files and reports the names it
 * wrote. The databases carry .mdb names but are SQLite files, made through Database::Create.
 */
#include "data/delivered_schema.h"

#include <fstream>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/db_error.h"

namespace data {
namespace {

// These letters become the endings of field names, and their order here is the order of the fields
// in the tables.
const char* const kBooklets[] = {"a", "b", "c", "d", "e"};

// Cevap: one row per exam with the keys of booklets A to E.
TableDef AnswerKeyTable(int keyLength, bool withNumericKeys) {
  // The table has 6 fields without the numeric keys and 11 with them, the additional five
  // following all the sozel_ fields.
  TableDef t{"Cevap", {TextField("s_no", 4)}, {{"S_No", {"s_no"}}}};
  for (const char* b : kBooklets) t.fields.push_back(TextField(std::string("sozel_") + b, keyLength));
  if (withNumericKeys)  // kept from an earlier layout; nothing reads or writes them
    for (const char* b : kBooklets) t.fields.push_back(TextField(std::string("sayisal_") + b, keyLength));
  return t;
}

// There is no row number and no index, since the table is meant to start with a single row, which
// AddEmptyRow adds after the table is created.
TableDef CurrentKeysTable(int keyLength) {
  TableDef t{"gecicicevap", {}, {}};
  for (const char* b : kBooklets) t.fields.push_back(TextField(std::string("sozel_") + b, keyLength));
  return t;
}

// The fields common to the item-analysis tables; `groupWidth` > 0 adds the group of Frekans1.
TableDef ItemAnalysisTable(const std::string& name, int groupWidth) {
  // The group, when present, becomes the second field, directly after Kitap, so the positions of
  // all later fields differ between the two variants.
  TableDef t{name, {TextField("Kitap", 1)}, {}};
  if (groupWidth > 0) t.fields.push_back(TextField("grup", groupWidth));
  t.fields.push_back(TextField("SozelSayisal", 15));
  t.fields.push_back(IntegerField("SoruNo"));
  t.fields.push_back(TextField("dogru", 1));
  for (const char* f : {"a", "b", "c", "d", "e", "Bos", "gecersiz"}) t.fields.push_back(LongField(f));
  for (const char* f : {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE", "yuzdeBos", "yuzdeG"})
    t.fields.push_back(SingleField(f));
  // The index can name grup only where that field was added above. Zorluk exists only in the
  // variant without groups.
  if (groupWidth > 0) {
    t.indexes.push_back({"Kitap", {"Kitap", "grup", "SozelSayisal", "SoruNo"}});
  } else {
    t.fields.push_back(SingleField("Zorluk"));
    t.indexes.push_back({"Kitap", {"Kitap", "SozelSayisal", "SoruNo"}});
  }
  return t;
}

// Opened and held by the start-up; nothing reads or writes a field of it.
TableDef HeldOnlyTable() { return {"ossgenel", {TextField("s_no", 4)}, {}}; }

// The base of the faculty constants; the start-up appends the later fields.
TableDef FacultyConstantsBase() {
  TableDef t{"sabit",
             {TextField("s_no", 4), DateField("tarih"), TextField("der_adi", 50), IntegerField("dy"),
              IntegerField("b"), IntegerField("aoobp")},
             {{"S_NO", {"s_no"}}, {"TARIH", {"tarih"}}}};
  // Two loops keep Munit1 to Munit12 together, followed by Munit1ss to Munit12ss; a single loop
  // would interleave them and change the field order.
  for (int k = 1; k <= 12; ++k) t.fields.push_back(TextField("Munit" + std::to_string(k), 30));
  for (int k = 1; k <= 12; ++k) t.fields.push_back(IntegerField("Munit" + std::to_string(k) + "ss"));
  return t;
}

// Delivered with a number field narrower than 14 characters: the first start widens it.
TableDef FacultySheetTableDelivered() {
  return {"OSGECICI",
          {TextField("E_Adi", 20), TextField("E_Grno", 11), TextField("E_Kit", 1), TextField("E_CevSos", 250)},
          {}};
}

// The table must already exist, as OpenTable throws otherwise. No field is given a value between
// AddNew and Update.
void AddEmptyRow(Database& db, const std::string& table) {
  Recordset rs = db.OpenTable(table);
  rs.AddNew();
  rs.Update();
}

}  // namespace

// The path must not exist yet, because Database::Create fails on an existing file. An exception
// midway leaves a partial file behind, which WriteMissingDeliveredFiles removes.
void CreateDeliveredSinavDb(const std::filesystem::path& path) {
  Database db = Database::Create(path);
  db.CreateTable(AnswerKeyTable(250, true));
  db.CreateTable(CurrentKeysTable(250));
  db.CreateTable({"Gruplar", {TextField("E_Grno", 3), TextField("E_GrAd", 50)}, {{"E_Grno", {"E_Grno"}}}});
  db.CreateTable(ItemAnalysisTable("Frekans", 0));
  db.CreateTable(ItemAnalysisTable("Frekans1", 14));
  db.CreateTable(HeldOnlyTable());
  db.CreateTable(FacultyConstantsBase());
  db.CreateTable(FacultySheetTableDelivered());
  AddEmptyRow(db, "gecicicevap");
  db.Close();
}

// Differs from the sinav file in more than widths: keys are 100 long instead of 250, the group in
// Frekans1 is 11 wide instead of 14, and sabit has its own layout rather than
// FacultyConstantsBase.
void CreateDeliveredDbsDb(const std::filesystem::path& path) {
  Database db = Database::Create(path);
  db.CreateTable({"sabit",
                  {TextField("s_no", 4), DateField("tarih"), TextField("der_adi", 50), IntegerField("dy"),
                   IntegerField("sosss"), SingleField("SOZ_SAP"), TextField("Ders1", 10),
                   TextField("Aciklama", 25)},
                  {{"S_NO", {"s_no"}}, {"TARIH", {"tarih"}}}});
  db.CreateTable(AnswerKeyTable(100, false));
  db.CreateTable(CurrentKeysTable(100));
  // OSGECICI is spelled out for each file because its fields differ: here the third is E_Kt, while
  // the other two files have E_Kit.
  db.CreateTable({"OSGECICI",
                  {TextField("E_Adi", 20), TextField("E_Grno", 11), TextField("E_Kt", 1),
                   TextField("E_CevSos", 100), TextField("E_DERNO", 5), TextField("E_Grno1", 11)},
                  {}});
  // The vocational analysis uses the faculty layout, its later fields included.
  TableDef frekans = ItemAnalysisTable("Frekans", 0);
  // These go after Zorluk, the last field of the shared layout, bringing the table from 19 fields
  // to 23.
  for (const char* f : {"Ayirici", "ZorUst", "AyiriciUstUst", "AyiriciUstAlt"})
    frekans.fields.push_back(SingleField(f));
  db.CreateTable(frekans);
  db.CreateTable(ItemAnalysisTable("Frekans1", 11));
  db.CreateTable(HeldOnlyTable());
  AddEmptyRow(db, "gecicicevap");
  db.Close();
}

// This file has no gecicicevap table, so no starting row is added.
void CreateDeliveredGeciciDb(const std::filesystem::path& path) {
  Database db = Database::Create(path);
  db.CreateTable({"OSGECICI",
                  {TextField("E_Adi", 20), TextField("E_Grno", 14), TextField("E_Kit", 1),
                   TextField("E_CevSos", 250), TextField("E_Grno1", 14)},
                  {}});
  db.CreateTable(AnswerKeyTable(250, false));
  db.Close();
}

// Files are handled one at a time, so if one fails, those written before it stay and the next call
// skips them.
std::vector<std::string> WriteMissingDeliveredFiles(const std::filesystem::path& folder) {
  std::vector<std::string> written;
  const struct {
    const char* name;
    void (*create)(const std::filesystem::path&);
  } databases[] = {{"sinav.mdb", CreateDeliveredSinavDb},
                   {"dbs.mdb", CreateDeliveredDbsDb},
                   {"gecici.mdb", CreateDeliveredGeciciDb}};
  for (const auto& d : databases) {
    const auto path = folder / d.name;
    // Only existence is tested; the content of a file already there is not looked at.
    if (std::filesystem::exists(path)) continue;
    try {
      d.create(path);
    } catch (...) {
      // A half-made file would be taken for a delivered one by the next build.
      std::error_code ignored;
      // The error_code form does not throw on a failed removal, so the rethrow below still passes
      // on the original failure.
      std::filesystem::remove(path, ignored);
      throw;
    }
    written.emplace_back(d.name);
  }
  const auto passwordPath = folder / kInitialPasswordFileName;
  if (!std::filesystem::exists(passwordPath)) {
    // Binary mode writes the explicit "\r\n" as it stands; text mode on Windows would expand the
    // "\n" and double the carriage return.
    std::ofstream out(passwordPath, std::ios::binary);
    out << kDeliveredInitialPassword << "\r\n";
    // A failed open or write leaves the stream in a failed state, so this one test after the flush
    // covers all three steps.
    if (!out.flush()) throw DbError(passwordPath.string() + " dosyası yazılamadı");
    written.emplace_back(kInitialPasswordFileName);
  }
  return written;
}

}  // namespace data
