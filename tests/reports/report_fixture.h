#pragma once
// A program folder with an exam whose results and practical points the test writes through the
// data layer, scripted run dialogs, and the report run through its registry entry.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "data/exam_tables.h"
#include "reports/report_registry.h"
#include "support/program_folder.h"
#include "support/xlsx_reader.h"

class RecordingDialogs : public app::RunDialogs {
 public:
  void Message(const std::string& text, app::RunIcon, const std::string&) override { messages.push_back(text); }
  app::RunAnswer AskYesNoCancel(const std::string&) override { return app::RunAnswer::Cancel; }
  app::RunAnswer AskOkCancel(const std::string&) override { return app::RunAnswer::Cancel; }
  std::optional<std::string> Input(const std::string&, const std::string&) override { return std::nullopt; }
  std::string ChooseFile(const std::string&, const std::string&, const std::string&, long) override { return ""; }
  void SetStatus(const std::string&) override {}
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override {}
  std::vector<std::string> messages;
};

// One student's row of the results table: fields by name, course counts by slot.
struct Student {
  std::string number;  // "" for none
  std::string name;    // "" for none
  std::map<std::string, data::Value> fields;  // E_KPPUAN, E_KT, E_CEVSOS, tt, der_KPS ...
  std::map<int, std::array<data::Value, 3>> courses;  // slot -> correct, wrong, value
};

class ReportTest : public apptest::ProgramFolderTest, public ::testing::Test {
 protected:
  static constexpr const char* kExam = "0001";

  // The exam current in the context, with its sabit row (question counts per slot).
  void ChooseExam(const std::map<int, int>& questionCounts, const std::map<int, std::string>& names = {}) {
    apptest::AddFacultyExam(state, kExam, data::Value("Vize Sınavı"), 0, data::Value("Örnek Fakültesi"));
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({data::Value(kExam)});
    sabit.Edit();
    for (const auto& [slot, count] : questionCounts) {
      sabit.SetField("Munit" + std::to_string(slot) + "ss", data::Value(count));
      const std::string name = names.count(slot) ? names.at(slot) : "Ders" + std::to_string(slot);
      if (!name.empty()) sabit.SetField("Munit" + std::to_string(slot), data::Value(name));  // "" stays Null
    }
    sabit.Update();
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = "Vize Sınavı";
    c.examDate = "12.06.2026";
    c.institutionName = "Örnek Fakültesi";
    for (int k = 1; k <= 30; ++k) {
      const auto found = questionCounts.find(k);
      c.courseTable[k - 1].questionCount = found != questionCounts.end() ? found->second : 0;
      c.courseNames[k - 1] = found != questionCounts.end() ? (names.count(k) ? names.at(k) : "Ders" + std::to_string(k)) : "";
      // As the exam context holds it: an empty name as one blank.
      c.courseTable[k - 1].displayName = c.courseNames[k - 1].empty() ? " " : c.courseNames[k - 1];
    }
    // The leading slots with questions, as the exam's loading counts them.
    c.courseCount = 0;
    while (c.courseCount < 30 && c.courseTable[c.courseCount].questionCount > 0) ++c.courseCount;
  }

  void CreateResults(const std::vector<Student>& students) {
    data::CreateExamResultTable(state.sinavDb, data::ResultTableName(kExam));
    data::AddNumberIndex(state.sinavDb, data::ResultTableName(kExam));
    data::Recordset rs = state.sinavDb.OpenTable(data::ResultTableName(kExam));
    for (const Student& s : students) {
      rs.AddNew();
      rs.SetField("s_no", data::Value(kExam));
      if (!s.number.empty()) rs.SetField("E_Grno", data::Value(s.number));  // "" stays Null
      if (!s.name.empty()) rs.SetField("E_Adi", data::Value(s.name));  // "" leaves the name Null
      for (const auto& [field, value] : s.fields) rs.SetField(field, value);
      for (const auto& [slot, counts] : s.courses) {
        const int first = slot <= 12 ? 13 + 3 * slot : 21 + 3 * slot;
        for (int i = 0; i < 3; ++i) rs.SetField(first + i, counts[i]);
      }
      rs.Update();
    }
  }

  void CreatePractical(const std::vector<std::pair<std::string, std::map<int, data::Value>>>& rows) {
    data::Database& db = state.sinavDb;
    if (!db.HasTable(data::PracticalTableName(kExam))) data::CreatePracticalTable(db, data::PracticalTableName(kExam));
    data::Recordset rs = db.OpenTable(data::PracticalTableName(kExam));
    for (const auto& [number, points] : rows) {
      rs.AddNew();
      if (!number.empty()) rs.SetField("E_Grno", data::Value(number));
      for (const auto& [slot, value] : points) rs.SetField(slot + 1, value);
      rs.Update();
    }
  }

  void SetFlags(const std::map<int, double>& flags) {
    data::Recordset rs = state.sinavDb.OpenTable("sabit2");
    rs.AddNew();
    rs.SetField("s_no", data::Value(kExam));
    for (const auto& [slot, flag] : flags) rs.SetField("bar" + std::to_string(slot), data::Value(flag));
    rs.Update();
  }

  void SetRatios(const std::string& exam, const std::map<int, data::Value>& ratios) {
    data::Recordset rs = state.sinavDb.OpenTable("sabit3");
    rs.AddNew();
    rs.SetField("s_no", data::Value(exam));
    for (const auto& [slot, ratio] : ratios) rs.SetField("or" + std::to_string(slot), ratio);
    rs.Update();
  }

  // The exam's Cevap row with the keys of booklets "A" to "E" (Null: the field left without value).
  void AddKeys(const std::array<data::Value, 5>& keys) {
    data::Recordset rs = state.sinavDb.OpenTable("Cevap");
    rs.AddNew();
    rs.SetField("s_no", data::Value(kExam));
    for (int k = 0; k < 5; ++k)
      if (!keys[k].IsNull()) rs.SetField(std::string("sozel_") + static_cast<char>('a' + k), keys[k]);
    rs.Update();
  }

  // A fixture every report runs on: two courses, their constants and flags, practical points, the
  // keys, and `students` students of booklet "A".
  void ChooseExamForEveryReport(int students) {
    ChooseExam({{1, 3}, {2, 2}});
    SetFlags({{1, 1}});
    AddKeys({data::Value("ABCDE"), data::Value("EDCBA"), data::Value(), data::Value(), data::Value()});
    std::vector<Student> rows;
    std::vector<std::pair<std::string, std::map<int, data::Value>>> points;
    for (int i = 1; i <= students; ++i) {
      const std::string number = std::to_string(20240000 + i);
      rows.push_back({number, "Öğrenci " + std::to_string(i),
                      {{"E_KT", data::Value("A")}, {"E_CEVSOS", data::Value("AbC D")}, {"der_KPS", data::Value(double(i))},
                       {"E_KPPUAN", data::Value(40.0 + i)}, {"E_GYD", data::Value(2.0)}, {"E_GKD", data::Value(1.0)}},
                      {{1, {data::Value(2.0), data::Value(1.0), data::Value(1.75)}},
                       {2, {data::Value(1.0), data::Value(0.0), data::Value(1.0)}}}});
      points.push_back({number, {{1, data::Value(5.0)}}});
    }
    CreateResults(rows);
    CreatePractical(points);
  }

  // With as many rows as its largest sheet takes the report is made; with one row fewer it is
  // refused before it writes a cell, saying how many students would fit (one fewer than the
  // largest sheet's).
  void ExpectRefusedOneRowShort(const char* button, long long studentsOnLargestSheet) {
    const reports::ReportEntry* entry = reports::FindReport(button);
    ASSERT_NE(entry, nullptr) << button;
    const auto build = [&](long long rows) {
      reports::ReportRequest request{state, dialogs, "Toplam Puan", "27.12.2026"};
      request.sheetRows = rows;
      return entry->build(request);
    };
    const std::optional<reports::Workbook> whole = build(reports::kLastSheetRow);
    ASSERT_TRUE(whole) << button;
    int lastRow = 0;
    for (int k = 0; k < whole->SheetCount(); ++k) lastRow = std::max(lastRow, whole->SheetAt(k).LastRow());
    dialogs.messages.clear();
    EXPECT_TRUE(build(lastRow)) << button;
    EXPECT_TRUE(dialogs.messages.empty()) << button;
    EXPECT_FALSE(build(lastRow - 1)) << button;
    ASSERT_EQ(dialogs.messages.size(), 1u) << button;
    const std::string fit = "Bir sayfaya en çok " + std::to_string(studentsOnLargestSheet - 1) + " öğrenci sığar";
    EXPECT_NE(dialogs.messages[0].find(fit), std::string::npos) << button << ": " << dialogs.messages[0];
    dialogs.messages.clear();
  }

  // The report of the button through its registry entry; the workbook read back, or nullopt.
  std::optional<xlsxtest::WorkbookData> Run(const char* button, const std::string& sort = "Toplam Puan") {
    const reports::ReportEntry* entry = reports::FindReport(button);
    EXPECT_NE(entry, nullptr) << button;
    reports::ReportRequest request{state, dialogs, sort, "27.12.2026"};
    std::optional<reports::Workbook> workbook = entry->build(request);
    if (!workbook) return std::nullopt;
    const auto path = folder / (std::string(button) + ".xlsx");
    workbook->Save(path);
    // The reference ExpectGolden compares the file with.
    workbook->Save(HeldWholeCopy(path), reports::Workbook::Writing::HeldWhole);
    return xlsxtest::ReadXlsx(path);
  }

  static std::filesystem::path HeldWholeCopy(const std::filesystem::path& file) {
    return std::filesystem::path(file).replace_extension(".held.xlsx");
  }

  // The dump of the workbook against tests/fixtures/reports/<name>.txt; SINAV_UPDATE_GOLDEN=1
  // writes the file instead.
  // The file, written row by row, reads back as the writer holding the workbook whole wrote it.
  void ExpectGolden(const xlsxtest::WorkbookData& workbook, const std::string& name) {
    const xlsxtest::WorkbookData heldWhole = xlsxtest::ReadXlsx(HeldWholeCopy(workbook.file));
    EXPECT_EQ(xlsxtest::FullDump(workbook), xlsxtest::FullDump(heldWhole)) << name;
    const std::string dump = xlsxtest::Dump(workbook);
    const std::filesystem::path golden = std::filesystem::path(SINAV_FIXTURES) / "reports" / (name + ".txt");
    if (std::getenv("SINAV_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(golden.parent_path());
      std::ofstream(golden, std::ios::binary) << dump;
      return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(dump, expected) << name;
  }

  // Every row of the tables a report may read, as text, to show that a run left them as they were.
  std::string TablesRead() {
    std::string rows;
    for (const std::string& table : {data::ResultTableName(kExam), data::PracticalTableName(kExam), std::string("sabit"),
                                     std::string("sabit2"), std::string("sabit3"), std::string("Cevap"),
                                     std::string("Gruplar")}) {
      rows += "table " + table + "\n";
      if (!state.sinavDb.HasTable(table)) continue;
      data::Recordset rs = state.sinavDb.OpenTable(table);
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (int f = 0; f < rs.FieldCount(); ++f) rows += (rs.Field(f).IsNull() ? "\\N" : rs.Field(f).AsText()) + "\t";
        rows += "\n";
      }
    }
    return rows;
  }

  static std::string Text(const xlsxtest::SheetData& sheet, const std::string& address) {
    const xlsxtest::Cell* cell = sheet.At(address);
    return cell ? cell->value : "<none>";
  }

  // The texts of `count` cells down a column from `firstRow` ("<none>" for a missing cell).
  static std::vector<std::string> ColumnTexts(const xlsxtest::SheetData& sheet, const std::string& column, int firstRow,
                                              int count) {
    std::vector<std::string> texts;
    for (int r = firstRow; r < firstRow + count; ++r) texts.push_back(Text(sheet, column + std::to_string(r)));
    return texts;
  }

  // Each address holds its text ("<none>": no cell; "": a blank cell).
  static void ExpectTexts(const xlsxtest::SheetData& sheet,
                          std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [address, text] : texts) EXPECT_EQ(Text(sheet, address), text) << address;
  }

  RecordingDialogs dialogs;
};
