// The report tool on a folder with an evaluated exam, and its workbooks recalculated by
// LibreOffice: every formula's recalculated value equals the value stored with it.
#include <algorithm>
#include <fstream>
#include <set>
#include <pugixml.hpp>

#include "evaluation/faculty_exam_fixture.h"
#include "reports/report_prologue.h"
#include "support/tool_run.h"
#include "support/xlsx_reader.h"

namespace {

using data::Value;

using apptest::Quoted;
using apptest::ToolRun;

// Standard error is discarded, so warnings printed there cannot disturb the comparisons of a
// command's output.
ToolRun RunCommand(const std::string& command) { return apptest::RunCommand(command + " 2>/dev/null"); }

// The tests run the report tool as a separate program on the folder that SetUp fills. What a test
// changes in the tables has to reach it through the files there, since the two share no memory.
class ReportToolTest : public evaluation::FacultyExamTest {
 protected:
  void SetUp() override {
    // The order matters: constants, keys and the reader file have to be there before Evaluate
    // runs, and the practical points are added to the evaluated exam afterwards.
    AddConstants({4, 3}, {1, 1}, Value(4));
    AddKeys({{'A', "ABCDABC"}, {'B', "DCBADCB"}});
    {
      data::Recordset rs = state.sinavDb.OpenTable("sabit2");
      rs.AddNew();
      rs.SetField("s_no", Value("0001"));
      rs.SetField("bar1", Value(1.0));
      rs.SetField("pra1", Value(8.0));
      rs.SetField("pra2", Value(5.0));
      rs.Update();
    }
    // Four students for different paths: one matches key A, one leaves blanks at the end, one uses
    // booklet B under a name that begins like a formula, and one has no answers at all.
    dialogs.paths = {WriteReaderFile({Line("ALİ VELİ", "0000000101", "A", "ABCDABC"),
                                      Line("AYŞE ŞEN", "0000000102", "A", "ABBBA  "),
                                      Line("=CAN", "0000000103", "B", "DCBAAAA"),
                                      Line("DENİZ", "0000000104", "B", "       ")})};
    // A fatal failure in SetUp keeps the test body from running, so no test works on an exam that
    // was not evaluated.
    ASSERT_EQ(Evaluate(), evaluation::RunOutcome::Completed);
    const std::string poss = data::PracticalTableName("0001");
    if (!state.sinavDb.HasTable(poss)) data::CreatePracticalTable(state.sinavDb, poss);
    data::Recordset rs = state.sinavDb.OpenTable(poss);
    rs.AddNew();
    rs.SetField("E_Grno", Value("0000000101"));
    // Field 2 holds the points of slot 1, as practical fields stand at slot + 1. Only the first
    // student gets a row, and slot 2 stays without points for everyone, which the hidden columns
    // tested below depend on.
    rs.SetField(2, Value(12.5));
    rs.Update();
  }

  ToolRun Tool(const std::string& arguments) {
    // The program and folder paths are quoted here, but the arguments go to the shell as they are.
    // A caller has to quote its own paths and values with blanks, such as the sort name.
    return RunCommand(Quoted(std::string(SINAV_PROGRAM_DIR) + "/report") + " " + Quoted(folder.path().string()) + " " +
                      arguments);
  }
  std::string Out(const std::string& button) { return (folder / (button + ".xlsx")).string(); }
};

// The buttons both the tool test and the LibreOffice test run through. The question analysis fre1
// is not among them; the LibreOffice test adds it together with the answer its run needs.
const char* const kReports[] = {"Command25", "Command26", "Command17", "Command27", "Command39",
                                "Command41", "Command12", "Command30", "Command42", "Command21",
                                "Command31", "Command29", "Command43", "Command33", "Command32"};

TEST_F(ReportToolTest, WritesEachReportAndSaysWhyItStops) {
  for (const char* button : kReports) {
    // The date is given so that the cell holding it can be compared with a fixed text. The sort by
    // name puts =CAN in front of the other students, which fixes the rows read below.
    const ToolRun run = Tool(std::string("faculty 0001 ") + button + " " + Quoted(Out(button)) +
                             " --sort 'Adı Soyadı' --mask --today 01.02.2026");
    EXPECT_EQ(run.exitCode, 0) << button << run.output;
    const auto workbook = xlsxtest::ReadXlsx(Out(button));
    EXPECT_FALSE(workbook.sheets.empty());
  }
  const auto scoreList = xlsxtest::ReadXlsx(Out("Command25"));
  const auto& sheet = scoreList.sheets[0];
  // The search from position 0 checks only how the text begins. Together with the type s it shows
  // that a name starting with an equals sign is stored as text and not as a formula.
  EXPECT_EQ(sheet.At("C9")->value.rfind("=CAN", 0), 0u);
  EXPECT_EQ(sheet.At("C9")->type, "s");
  EXPECT_EQ(sheet.At("B9")->value, "000***03");
  EXPECT_EQ(sheet.At("D4")->value, "01.02.2026");
  // The posting list adds the practical points to the same total; the grade list splits the name.
  const auto posting = xlsxtest::ReadXlsx(Out("Command27"));
  EXPECT_EQ(posting.sheets[0].At("B10")->value, "000***01");
  // Row 10 is the same student in both lists, the second one by name. His 12.5 practical points
  // are the whole difference between the two totals.
  EXPECT_NEAR(posting.sheets[0].At("D10")->Number(), sheet.At("D10")->Number() + 12.5, 1e-4);
  const auto grades = xlsxtest::ReadXlsx(Out("Command39"));
  EXPECT_EQ(grades.sheets[0].At("B3")->value, "ALİ");
  EXPECT_EQ(grades.sheets[0].At("C3")->value, "VELİ");
  // The all-courses theory-practical list hides the practical and total columns of the course
  // without points (slot 2: I and J).
  const auto theoryPractical = xlsxtest::ReadXlsx(Out("Command31"));
  EXPECT_EQ(theoryPractical.sheets[0].hiddenColumns, (std::set<int>{9, 10}));
  EXPECT_EQ(theoryPractical.sheets[0].At("F10")->value, "12.5");  // ALİ VELİ after "=CAN"
  // Replacing OUT is allowed.
  EXPECT_EQ(Tool("faculty 0001 Command25 " + Quoted(Out("Command25"))).exitCode, 0);

  // The single constants row, that of 0001, is deleted and an exam 0002 that was never evaluated
  // takes its place. From here on the old number is unknown to the tool, and the new one is known
  // but has no results.
  data::Recordset rs = state.sinavDb.OpenTable("sabit");
  rs.MoveFirst();
  rs.Delete();
  apptest::AddFacultyExam(state, "0002");
  EXPECT_EQ(Tool("faculty 0001 Command17 " + Quoted(Out("x"))).exitCode, 2);  // no longer in the list
  for (const char* button : kReports) {
    const ToolRun stopped = Tool(std::string("faculty 0002 ") + button + " " + Quoted(Out("y")));
    // Exit code 1 means that a report was started and stopped with a message, 0 that the workbook
    // was written, and 2 that the call itself could not be served. A stop also leaves no file at
    // OUT.
    EXPECT_EQ(stopped.exitCode, 1) << button;
    EXPECT_EQ(stopped.output, std::string("MESSAGE\t") + reports::kNotEvaluatedMessage + "\n") << button;
    EXPECT_FALSE(std::filesystem::exists(Out("y"))) << button;
  }
  const ToolRun constants = Tool("faculty 0002 Command26 " + Quoted(Out("y")));
  EXPECT_EQ(constants.exitCode, 1);
  EXPECT_EQ(Tool("vocational 0001 Command25 " + Quoted(Out("z"))).exitCode, 2);
  EXPECT_EQ(Tool("faculty 0001 Command99 " + Quoted(Out("z"))).exitCode, 2);
  // The call without OUT ends with 2 as well, like the unknown button and the vocational call
  // before it.
  EXPECT_EQ(Tool("faculty 0001 Command25").exitCode, 2);
}

// ---- LibreOffice

struct OdfCell {
  // One cell as LibreOffice saved it. The number is in value, while the text of a string or an
  // error is in text. An error is recognised by calculatedType, which comes from the calcext
  // attribute and not from the office one.
  std::string type;  // float, string, ...
  std::string value;
  std::string text;
  bool formula = false;
  std::string calculatedType;  // float, string, error ...
};

// What the comparison needs from a converted file. Cells are keyed by row and column counted from
// 1, like those of the xlsx reader, so that one key finds the same cell in both.
struct FlatOdf {
  std::vector<std::string> order;  // the tables in order
  std::map<std::string, std::map<std::pair<int, int>, OdfCell>> sheets;
  std::map<std::string, std::vector<std::string>> charts;  // by table, each chart's source ranges
};

// The texts LibreOffice shows for an error the spreadsheet names by its text.
bool SameError(const std::string& shown, const std::string& error) {
  // LibreOffice shows its own code Err:502 where the workbook says #NUM!; other errors must have
  // the same text on both sides.
  return shown == error || (error == "#NUM!" && shown == "Err:502");
}

std::string ParagraphText(pugi::xml_node cell) {
  // A cell's text comes as one paragraph per line, and these are joined by line feeds. A run of
  // blanks is stored as a text:s element with a count, 1 when the count is absent: a, text:s with
  // count 2, and b give a and b with two blanks between them.
  std::string text;
  bool first = true;
  for (pugi::xml_node p : cell.children("text:p")) {
    if (!first) text += "\n";
    first = false;
    for (pugi::xml_node part : p.children()) {
      if (part.type() == pugi::node_pcdata) text += part.value();
      else if (std::string(part.name()) == "text:s") text += std::string(part.attribute("text:c").as_uint(1), ' ');
      else text += part.text().get();
    }
  }
  return text;
}

FlatOdf ReadFlatOdf(const std::filesystem::path& path) {
  FlatOdf odf;
  pugi::xml_document doc;
  // By default pugixml drops text nodes made of white space alone; the extra flag keeps them, so
  // that a blank between two elements is not lost. A file that cannot be read gives an empty
  // result, which then fails the comparison of the sheet order.
  if (!doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) return odf;
  const pugi::xml_node spreadsheet = doc.child("office:document").child("office:body").child("office:spreadsheet");
  for (pugi::xml_node table : spreadsheet.children("table:table")) {
    const std::string name = table.attribute("table:name").value();
    odf.order.push_back(name);
    for (pugi::xml_node frame : table.child("table:shapes").children("draw:frame"))
      if (const pugi::xml_node object = frame.child("draw:object"))
        odf.charts[name].push_back(object.attribute("draw:notify-on-update-of-ranges").value());
    auto& cells = odf.sheets[name];
    int row = 0;
    for (pugi::xml_node r : table.children("table:table-row")) {
      // Equal neighbours are stored once with a repeat count, so the position cannot be taken from
      // the element's index. Row and column are advanced by the counts instead: after one empty
      // cell repeated 3 times, the next cell is in column 4.
      const int rowRepeat = r.attribute("table:number-rows-repeated").as_int(1);
      int column = 0;
      for (pugi::xml_node c : r.children()) {
        const std::string name = c.name();
        // Cells covered by a merge hold a place in the row too. If they were skipped, the cells to
        // their right would land in the wrong columns.
        if (name != "table:table-cell" && name != "table:covered-table-cell") continue;
        const int repeat = c.attribute("table:number-columns-repeated").as_int(1);
        if (c.attribute("office:value-type") || c.attribute("table:formula")) {
          OdfCell cell{c.attribute("office:value-type").value(), c.attribute("office:value").value(), ParagraphText(c),
                       static_cast<bool>(c.attribute("table:formula")), c.attribute("calcext:value-type").value()};
          // A repeated cell is entered for each column it stands for, because the workbook lists
          // those cells one by one.
          for (int k = 0; k < repeat; ++k) cells[{row + 1, column + k + 1}] = cell;
        }
        column += repeat;
      }
      row += rowRepeat;
    }
  }
  return odf;
}

// The files converted to flat ODF by LibreOffice under a private profile that recalculates every
// file on load; the folder of the .fods files.
std::filesystem::path ConvertedByLibreOffice(const std::filesystem::path& folder, const std::vector<std::string>& files) {
  // With its own profile the conversion depends neither on the user's settings nor on a
  // LibreOffice that is already open. The recalculation setting has to be written before soffice
  // starts, as it is read from the profile.
  const auto profile = folder / "lo-profile";
  std::filesystem::create_directories(profile / "user");
  std::ofstream(profile / "user" / "registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
         "oor:op=\"fuse\"><value>0</value></prop></item>\n</oor:items>\n";
  const auto converted = folder / "fods";
  std::string command = "HOME=" + Quoted(folder.string()) + " soffice -env:UserInstallation=file://" +
                        Quoted(profile.string()) + " --headless --norestore --convert-to fods --outdir " +
                        Quoted(converted.string());
  // One soffice run converts the whole list, which saves a program start for each workbook.
  for (const std::string& file : files) command += " " + Quoted(file);
  const ToolRun conversion = RunCommand(command);
  EXPECT_EQ(conversion.exitCode, 0) << conversion.output;
  return converted;
}

// The page layout LibreOffice reads from a sheet: the rows a manual break stands above, the hidden
// columns.
struct OdfLayout {
  std::set<int> breakRows;
  std::set<int> collapsedColumns;
};

OdfLayout ReadFlatOdfLayout(const std::filesystem::path& path, const std::string& sheetName) {
  OdfLayout layout;
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return layout;
  // A row does not carry its page break itself, only the name of a style. The names of the styles
  // with a break before the row are therefore collected first, and the rows are checked against
  // them afterwards.
  std::set<std::string> breakingStyles;
  for (pugi::xml_node style : doc.child("office:document").child("office:automatic-styles").children("style:style"))
    if (std::string(style.child("style:table-row-properties").attribute("fo:break-before").value()) == "page")
      breakingStyles.insert(style.attribute("style:name").value());
  const pugi::xml_node spreadsheet = doc.child("office:document").child("office:body").child("office:spreadsheet");
  for (pugi::xml_node table : spreadsheet.children("table:table")) {
    if (sheetName != table.attribute("table:name").value()) continue;
    int column = 0;
    for (pugi::xml_node c : table.children("table:table-column")) {
      const int repeat = c.attribute("table:number-columns-repeated").as_int(1);
      if (std::string(c.attribute("table:visibility").value()) == "collapse")
        for (int k = 1; k <= repeat; ++k) layout.collapsedColumns.insert(column + k);
      column += repeat;
    }
    int row = 0;
    for (pugi::xml_node r : table.children("table:table-row")) {
      if (breakingStyles.count(r.attribute("table:style-name").value())) layout.breakRows.insert(row + 1);
      row += r.attribute("table:number-rows-repeated").as_int(1);
    }
  }
  return layout;
}

TEST_F(ReportToolTest, LibreOfficeRecalculatesTheStoredValues) {
  // Where soffice is absent the test counts as skipped, not as failed, because it has nothing to
  // compare with.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  std::vector<std::string> files;
  // The panel's reports, and the question analysis workbook of "&Soru Analizi (Genel)" after its run.
  std::vector<std::string> buttons(std::begin(kReports), std::end(kReports));
  buttons.push_back("fre1");
  for (const std::string& button : buttons) {
    const std::string answer = button == "fre1" ? " --answer Evet" : "";
    ASSERT_EQ(Tool("faculty 0001 " + button + " " + Quoted(Out(button)) + answer).exitCode, 0) << button;
    files.push_back(Out(button));
  }
  const auto converted = ConvertedByLibreOffice(folder.path(), files);
  int formulas = 0, errors = 0, charts = 0;
  for (const std::string& button : buttons) {
    SCOPED_TRACE(button);
    const auto fods = converted / (button + ".fods");
    ASSERT_TRUE(std::filesystem::exists(fods));
    const FlatOdf recalculated = ReadFlatOdf(fods);
    const auto written = xlsxtest::ReadXlsx(Out(button));
    // Every sheet in its order; a chart sheet becomes a sheet holding its chart.
    std::vector<std::string> order;
    for (const auto& sheet : written.sheets) order.push_back(sheet.name);
    EXPECT_EQ(recalculated.order, order);
    for (const auto& sheet : written.sheets) {
      ASSERT_EQ(recalculated.sheets.count(sheet.name), 1u) << sheet.name;
      if (sheet.chartSheet) {
        ASSERT_EQ(recalculated.charts.count(sheet.name), 1u) << sheet.name;
        const std::string& ranges = recalculated.charts.at(sheet.name).at(0);
        // Each series takes its values from one range written as first cell, colon, last cell.
        // Counting the colons therefore counts the series that LibreOffice found for the chart.
        EXPECT_EQ(static_cast<size_t>(std::count(ranges.begin(), ranges.end(), ':')), sheet.charts.at(0).series.size())
            << sheet.name << " " << ranges;
        ++charts;
      }
      const auto& cells = recalculated.sheets.at(sheet.name);
      for (const auto& [place, cell] : sheet.cells) {
        if (cell.type.empty()) continue;  // a formatted blank
        const auto found = cells.find(place);
        ASSERT_NE(found, cells.end()) << sheet.name << "!" << cell.address;
        const OdfCell& odf = found->second;
        // The error branch comes first, because such a cell has a formula but a text as its stored
        // result and would fit neither of the branches below.
        if (cell.errorResult) {
          // The stand-in text recalculates to the error it names.
          EXPECT_EQ(odf.calculatedType, "error") << cell.address << " " << cell.formula;
          EXPECT_TRUE(SameError(odf.text, cell.value)) << cell.address << " " << odf.text << " " << cell.value;
          EXPECT_TRUE(odf.formula) << cell.address;
          ++errors;
        } else if (cell.type == "s") {
          EXPECT_EQ(odf.type, "string") << cell.address;
          EXPECT_EQ(odf.text, cell.value) << cell.address;
        } else {
          EXPECT_EQ(odf.type, "float") << cell.address;
          EXPECT_NEAR(std::stod(odf.value), cell.Number(), 1e-9) << cell.address << " " << cell.formula;
          // The check works both ways: a written formula must still be one after the conversion,
          // and a plain number must not have become one.
          EXPECT_EQ(odf.formula, cell.type == "f") << cell.address;
          formulas += cell.type == "f";
        }
      }
    }
  }
  // Without these counts the test would also pass if no formula or error had been compared at all.
  EXPECT_GT(formulas, 10);
  EXPECT_GT(errors, 0);
  EXPECT_EQ(charts, 2);  // the booklets with students of the correlation workbook
}

// 40 students: both threshold grade layouts start a printed page with the title row before the
// 35th, and LibreOffice reads the break, the hidden columns and the same averages.
TEST_F(ReportToolTest, TheThresholdGradeLayoutsOfMoreThan35Students) {
  {
    data::Recordset rs = state.sinavDb.OpenTable(data::ResultTableName("0001"));
    for (int i = 5; i <= 40; ++i) {
      rs.AddNew();
      // Adding 10 gives the numbers and names two digits throughout, 15 to 50. The numbers keep
      // ten characters, and the names sort as text in the same order as by value.
      rs.SetField("E_Grno", Value("00000002" + std::to_string(10 + i)));
      rs.SetField("E_Adi", Value("ÖĞRENCİ " + std::to_string(10 + i)));
      rs.SetField("E_TURD", Value(static_cast<double>(i % 5)));
      rs.SetField("E_MATD", Value(static_cast<double>(i % 4)));
      rs.Update();
    }
  }
  const char* const layouts[] = {"Command33", "Command32"};
  for (const char* button : layouts) {
    const ToolRun run = Tool(std::string("faculty 0001 ") + button + " " + Quoted(Out(button)) +
                             " --sort 'Adı Soyadı' --mask --today 27.12.2026");
    ASSERT_EQ(run.exitCode, 0) << button << run.output;
    const auto workbook = xlsxtest::ReadXlsx(Out(button));
    const auto& sheet = workbook.sheets[0];
    // Student 35 stands in row 45 below the repeated titles, so student 40 is in row 50 and the
    // averages follow in row 51.
    EXPECT_EQ(sheet.pageBreaks, std::vector<int>{43}) << button;
    EXPECT_EQ(sheet.At("A44")->value, "S/N") << button;
    EXPECT_EQ(sheet.At("A45")->value, "35") << button;
    EXPECT_EQ(sheet.At("B51")->value, "Ortalamalar") << button;
    // Masked in the main layout only.
    EXPECT_EQ(sheet.At("B8")->value.find("***") != std::string::npos, std::string(button) == "Command33") << button;
  }
  // The skip comes after the checks of the workbooks themselves, so those run even where soffice
  // is not installed.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  const auto converted = ConvertedByLibreOffice(folder.path(), {Out("Command33"), Out("Command32")});
  for (const char* button : layouts) {
    SCOPED_TRACE(button);
    const auto fods = converted / (std::string(button) + ".fods");
    const auto written = xlsxtest::ReadXlsx(Out(button));
    const auto& sheet = written.sheets[0];
    const OdfLayout layout = ReadFlatOdfLayout(fods, "@");
    EXPECT_EQ(layout.breakRows, std::set<int>{43});
    // The hidden columns are compared as a whole set with those of the workbook. The next check
    // names one column per layout, so that two empty sets could not pass.
    EXPECT_EQ(layout.collapsedColumns, sheet.hiddenColumns);
    EXPECT_TRUE(layout.collapsedColumns.count(std::string(button) == "Command33" ? 6 : 5));  // always hidden
    // The averages over the rows with the break and the repeated titles.
    const FlatOdf recalculated = ReadFlatOdf(fods);
    const auto& cells = recalculated.sheets.at("@");
    for (const auto& [place, cell] : sheet.cells) {
      // Only the formulas of row 51, the averages, are compared here. A range that took in the
      // repeated title row wrongly or ended at the break would give another value after the
      // recalculation.
      if (place.first != 51 || cell.type != "f") continue;
      ASSERT_EQ(cells.count(place), 1u) << cell.address;
      EXPECT_NEAR(std::stod(cells.at(place).value), cell.Number(), 1e-9) << cell.address << " " << cell.formula;
    }
  }
}

}  // namespace
