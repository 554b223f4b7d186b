// The opening of every report: its stops with their messages and no workbook, thresholds, masks
// and the hand-over into Raporlar.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "reports/report_conventions.h"
#include "reports/report_handover.h"
#include "report_fixture.h"
#include "test_pictures.h"
#include "text/system_reason.h"

namespace {

// Every report of the registry (the item analysis adds its own entries and tests their stops).
std::vector<const char*> AllReports() {
  // The list is read from the registry at the time of the call, so a report added to
  // FacultyReports falls under the loops below without a change here.
  std::vector<const char*> buttons;
  for (const reports::ReportEntry& entry : reports::FacultyReports()) buttons.push_back(entry.buttonName);
  return buttons;
}

TEST_F(ReportTest, WithoutAnExamEveryReportSaysSoAndWritesNothing) {
  for (const char* button : AllReports()) {
    // The dialogs object lives as long as the test and only appends, so it is emptied before each
    // button. The comparison with a one-element vector then also fails when a report says its
    // message twice.
    dialogs.messages.clear();
    EXPECT_FALSE(Run(button)) << button;
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoExamChosenMessage}) << button;
  }
}

TEST_F(ReportTest, AnExamNeverEvaluatedStopsEveryReport) {
  // ChooseExam writes the constants row and the context but no results table; CreateResults is
  // left out on purpose. The exam is thus chosen and known, and the missing table is what stops
  // the reports.
  ChooseExam({{1, 10}});
  for (const char* button : AllReports()) {
    dialogs.messages.clear();
    EXPECT_FALSE(Run(button)) << button;
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage}) << button;
  }
}

TEST_F(ReportTest, WithoutPracticalPointsTheReportsThatOpenThemStop) {
  ChooseExam({{1, 10}});
  CreateResults({{"101", "Ali", {}, {}}});
  // The buttons expected to stop when the table of practical points does not exist. The others
  // must give a workbook and stay silent. As the loop runs over the whole registry, a new report
  // that opens these points has to be named here.
  const std::set<std::string> stopping = {"Command26", "Command27", "Command30", "Command21", "Command31", "Command33", "Command32"};
  for (const char* button : AllReports()) {
    dialogs.messages.clear();
    const bool stops = stopping.count(button) > 0;
    EXPECT_EQ(Run(button).has_value(), !stops) << button;
    EXPECT_EQ(dialogs.messages, stops ? std::vector<std::string>{reports::kNotEvaluatedMessage} : std::vector<std::string>{})
        << button;
  }
}

// Every run and every stop leaves the tables it reads as they were.
TEST_F(ReportTest, NoReportWritesTheTablesItReads) {
  ChooseExam({{1, 10}, {2, 5}});
  SetFlags({{1, 1}});
  SetRatios(kExam, {{1, data::Value(60.0)}});
  // The two students differ in what they lack: 101 has course counts and practical points, 102 has
  // neither. The reports so meet Null fields and a student without a practical row while the
  // tables are watched.
  CreateResults({{"101", "Ali Veli", {{"E_KPPUAN", data::Value(50.0)}, {"E_KT", data::Value("A")}, {"der_KPS", data::Value(1.0)}},
                  {{1, {data::Value(3.0), data::Value(1.0), data::Value(2.75)}}}},
                 {"102", "Can", {{"tt", data::Value(1.0)}, {"der_KPS", data::Value(2.0)}}, {}}});
  CreatePractical({{"101", {{1, data::Value(5.0)}}}});
  // The snapshot is taken after the last write of the setup and before the first run. Each later
  // comparison is with this same text, so a change made by one report also shows up for those
  // after it.
  const std::string before = TablesRead();
  for (const char* button : AllReports()) {
    EXPECT_TRUE(Run(button)) << button;
    EXPECT_EQ(TablesRead(), before) << button;
  }
  const std::string exam = state.context.currentExamNo;
  // The empty number stands for no exam chosen, 0002 for an exam without tables. TablesRead goes
  // by kExam and not by the context, so it goes on reading the tables of 0001 while the context
  // points elsewhere.
  for (const char* stop : {"", "0002"}) {
    state.context.currentExamNo = stop;
    for (const char* button : AllReports()) {
      EXPECT_FALSE(Run(button)) << button;
      EXPECT_EQ(TablesRead(), before) << button;
    }
  }
  state.context.currentExamNo = exam;
}

TEST_F(ReportTest, WithoutTheGroupTableTheAnswerDetailsStop) {
  ChooseExam({{1, 10}});
  CreateResults({{"101", "Ali", {}, {}}});
  // The table is dropped after the setup, so the exam, its constants and its results are all there
  // and the group table is the one thing missing.
  state.sinavDb.DropTable("Gruplar");
  EXPECT_FALSE(Run("Command17"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
}

TEST_F(ReportTest, MissingConstantsTellWhichOfTheTwoCasesItIs) {
  CreateResults({{"101", "Ali", {}, {}}});
  CreatePractical({});
  // The number is set by hand because ChooseExam would add the sabit row whose absence is tested.
  // CreateResults and CreatePractical work without it, as they take their table names from kExam.
  state.context.currentExamNo = kExam;
  // No sabit row at all: the answer details stop, the detailed list goes on.
  EXPECT_FALSE(Run("Command17"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsAtAllMessage});
  dialogs.messages.clear();
  // The same message has two outcomes: Command17 gives no workbook, while Command26 shows it and
  // still gives one. A test of the message alone would not tell them apart.
  EXPECT_TRUE(Run("Command26"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsAtAllMessage});
  // Rows, but none for the exam.
  apptest::AddFacultyExam(state, "0002");
  dialogs.messages.clear();
  EXPECT_FALSE(Run("Command17"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsForExamMessage});
  // If the two texts were equal, the expectations above would pass whichever case the reports
  // took. The next check pins the carriage return that separates the two sentences of the message.
  EXPECT_NE(std::string(reports::kNoConstantsAtAllMessage), reports::kNoConstantsForExamMessage);
  EXPECT_NE(std::string(reports::kNoConstantsForExamMessage).find("girilmemiş.\rBilgileri"), std::string::npos);
  // The score list does not consult the constants.
  dialogs.messages.clear();
  EXPECT_TRUE(Run("Command25"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ReportTest, ARatioRowOnlyForOtherExamsStillGivesTheAnswerDetails) {
  ChooseExam({{1, 4}});
  CreateResults({{"101", "Ali", {{"E_KT", data::Value("A")}}, {}}});
  SetRatios("0009", {{1, data::Value(60.0)}});
  const auto workbook = Run("Command17");
  ASSERT_TRUE(workbook);
  EXPECT_TRUE(dialogs.messages.empty());
  // The missing ratio row is noted in the state without a dialog and without a stop. A ratio row
  // for the exam itself leaves this at 0, even when the course has no ratio in it, as a later test
  // shows.
  EXPECT_EQ(state.constantsMissing, 1);
  EXPECT_EQ(workbook->sheets.size(), 5u);
}

// One course's question count and ratio with the threshold they must give. The test puts them into
// slot 3, which is index 2 of the result arrays.
struct ThresholdCase {
  int questions;
  data::Value ratio;  // Null: no ratio row
  bool fractional;
  double expected;
};

TEST_F(ReportTest, ThresholdsFromCountsAndRatios) {
  // The ratio is a percentage of the questions, and without a ratio row half of them counts. 15
  // questions at 45 give 6.75, kept when fractions are on and cut to 6 when they are off; without
  // a ratio 7.5 becomes 7. The 6 shows that the value is cut, not rounded.
  const ThresholdCase cases[] = {
      {15, data::Value(), false, 7},  {15, data::Value(), true, 7.5},  {15, data::Value(45.0), false, 6},
      {15, data::Value(45.0), true, 6.75}, {16, data::Value(50.0), false, 8}, {0, data::Value(50.0), true, 0},
  };
  ChooseExam({{1, 15}, {2, 16}});
  CreateResults({});
  CreatePractical({});
  int i = 0;
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(i++);
    state.sinavDb.OpenTable("sabit3");
    {
      data::Recordset rs = state.sinavDb.OpenTable("sabit3");
      // The ratio row of the case before must go, or a case with a Null ratio would still find
      // one. The first record is deleted again and again until the count reaches 0.
      while (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Delete();
      }
    }
    if (!c.ratio.IsNull()) SetRatios(kExam, {{3, c.ratio}});
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({data::Value(kExam)});
    sabit.Edit();
    // The count is changed in the table alone; the context still holds 15 and 16 for slots 1 and 2
    // and 0 for slot 3. The total expected below, 46 for a case of 15 questions, can therefore
    // come only from the sabit row.
    sabit.SetField("Munit3ss", data::Value(c.questions));
    sabit.Update();
    state.settings.fractionalThresholds = c.fractional ? -1 : 0;
    reports::ReportRequest request{state, dialogs, "Numara", "01.01.2026"};
    const reports::PrologueResult result = reports::ReportPrologue(request, {1, 3, 4, 5, 6, 7, 8});
    ASSERT_FALSE(result.stopped);
    ASSERT_TRUE(result.constantsFound);
    EXPECT_DOUBLE_EQ(result.courseThreshold[2], c.expected);
    EXPECT_EQ(result.questionTotal, 31 + c.questions);
    EXPECT_EQ(result.courseThresholdOn[2], 0);  // no sabit2 row
  }
}

TEST_F(ReportTest, ARatioWithoutAValueGivesThresholdZero) {
  ChooseExam({{1, 15}});
  CreateResults({});
  // The exam has a ratio row, but it fills slot 2 and leaves slot 1 Null. Course 1 then gets 0 and
  // not 7, the half of its 15 questions that it would get without a row.
  SetRatios(kExam, {{2, data::Value(40.0)}});
  SetFlags({{1, 1}});
  reports::ReportRequest request{state, dialogs, "Numara", "01.01.2026"};
  const reports::PrologueResult result = reports::ReportPrologue(request, {1, 3, 4, 6, 7, 8});
  EXPECT_EQ(result.courseThreshold[0], 0);
  EXPECT_EQ(result.courseThresholdOn[0], 1);
  EXPECT_EQ(state.constantsMissing, 0);
  EXPECT_EQ(state.sortIndexName, "Numara");
}

TEST_F(ReportTest, TheLogoOnTheSheetsOfTheReportsThatPlaceIt) {
  ChooseExam({{1, 2}});
  CreateResults({{"101", "Ali", {{"E_KT", data::Value("A")}}, {}}});
  CreatePractical({});
  WriteEightBitBmp(folder / "logo.bmp");
  const auto scoreList = Run("Command25");
  ASSERT_EQ(scoreList->sheets[0].pictures.size(), 1u);
  const auto& logo = scoreList->sheets[0].pictures[0];
  // The picture sits in the first cell, and the last value says that it is stored in the workbook
  // and not linked to the file.
  EXPECT_EQ(std::make_tuple(logo.row, logo.column, logo.xOffset, logo.yOffset, logo.width, logo.height, logo.linked),
            std::make_tuple(1, 1, 17L, 17L, 100L, 100L, false));
  const auto answerDetails = Run("Command17");
  for (const auto& sheet : answerDetails->sheets) EXPECT_EQ(sheet.pictures.size(), 1u) << sheet.name;
  EXPECT_TRUE(Run("Command26")->sheets[0].pictures.empty());
  // A file that is no picture, or a folder of that name, leaves the picture out.
  std::ofstream(folder / "logo.bmp") << "no picture";
  EXPECT_TRUE(Run("Command25")->sheets[0].pictures.empty());
  // The file has to go first, since a directory cannot be created under a name that a file holds.
  std::filesystem::remove(folder / "logo.bmp");
  std::filesystem::create_directory(folder / "logo.bmp");
  EXPECT_TRUE(Run("Command25")->sheets[0].pictures.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(MaskStudentNumberTest, FirstThreeStarsLastTwo) {
  // Short numbers overlap instead of failing: ABC gives its three characters and then its last two
  // again, and a single character stays as it is. The Turkish letters show that characters are
  // counted and not bytes, and the last case that a trailing blank counts too.
  const std::pair<const char*, const char*> cases[] = {
      {"ABCDEFGHIJ", "ABC***IJ"}, {"ABCDEFGH", "ABC***GH"}, {"ABCD", "ABC***CD"}, {"ABC", "ABC***BC"},
      {"AB", "AB***AB"}, {"A", "A"}, {"", ""}, {"ÇĞİÖŞÜ", "ÇĞİ***ŞÜ"}, {"12 ", "12 ***2 "}};
  for (const auto& [number, shown] : cases) EXPECT_EQ(reports::MaskStudentNumber(number), shown) << number;
  // A Null number stays Null even with the mask on, so no stars appear for a student without a
  // number.
  EXPECT_TRUE(reports::ShownStudentNumber(data::Value(), true).IsNull());
  EXPECT_EQ(reports::ShownStudentNumber(data::Value("0012345"), false).AsText(), "0012345");
}

TEST(ReportFileNameTest, CaptionExamNumberAndCount) {
  EXPECT_EQ(reports::ReportFileName("Puan Sonuç Listesi", "0007", 1), "Puan Sonuç Listesi 0007.xlsx");
  // Trailing blanks of the exam number are dropped, and the count enters the name from 2 on. In
  // the next case the ampersand inside the caption disappears from the file name.
  EXPECT_EQ(reports::ReportFileName("Puan Sonuç Listesi", "7   ", 2), "Puan Sonuç Listesi 7 (2).xlsx");
  EXPECT_EQ(reports::ReportFileName("Öğ&renci Cevap Ayrıntıları (Excel)", "0001", 1),
            "Öğrenci Cevap Ayrıntıları (Excel) 0001.xlsx");
}

TEST_F(ReportTest, EachHandOverIsANewFileBesideTheEarlierOnes) {
  reports::Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "x");
  const auto first = reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
  const auto second = reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
  EXPECT_EQ(first, folder / "Raporlar" / "Puan Sonuç Listesi 0007.xlsx");
  EXPECT_EQ(second, folder / "Raporlar" / "Puan Sonuç Listesi 0007 (2).xlsx");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "Raporlar")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);  // no temporary file is left
  EXPECT_EQ(xlsxtest::ReadXlsx(second).sheets[0].At("A1")->value, "x");
}

// A report is handed on like any file the user saves: readable as the umask allows, not owner-only
// as its temporary name was made.
TEST_F(ReportTest, AHandedOverReportTakesTheUmasksPermissions) {
  reports::Workbook workbook({"S"});
  // The umask belongs to the whole process, so it is put back right after the hand-over, before
  // the expectations run. With 022 a new file of mode 666 ends as 644, which is the set of rights
  // expected below.
  const mode_t old = ::umask(022);
  const auto written = reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
  ::umask(old);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(written).permissions() & perms::all,
            perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

// A killed hand-over leaves its temporary file: the next one removes what no hand-over holds, and
// nothing else of the folder.
TEST_F(ReportTest, AHandOverRemovesTheTemporaryFilesOfKilledOnes) {
  const std::filesystem::path reports = folder / "Raporlar";
  std::filesystem::create_directory(reports);
  // The first two names have six characters after the prefix, as the temporary files do, and must
  // go. The third has four there and stays, like the ordinary file.
  for (const char* name : {".rapor-a1B2c3.xlsx", ".rapor-zzzzzz.xlsx", ".rapor-kisa.xlsx", "Notlar.xlsx"})
    std::ofstream(reports / name) << "yarım";
  // This name fits the pattern as well, with six letters, but belongs to a directory and must
  // stay.
  std::filesystem::create_directory(reports / ".rapor-klasor.xlsx");
  // A hand-over of another program at work holds its file locked.
  const std::filesystem::path held = reports / ".rapor-XyZ789.xlsx";
  std::ofstream(held) << "yazılıyor";
  // A flock lock belongs to the opened file, not to the process. A second open of the same file
  // inside this process therefore meets the lock just as another program would, and the descriptor
  // must stay open until the hand-over is done.
  const int heldFd = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
  reports::Workbook workbook({"S"});
  const auto written = reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
  ::close(heldFd);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(reports)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{".rapor-kisa.xlsx", "Notlar.xlsx", ".rapor-klasor.xlsx",
                                          ".rapor-XyZ789.xlsx", written.filename().string()}));
}

// A Raporlar that the user made a link to another folder is the user's choice: reports go there.
TEST_F(ReportTest, ARaporlarLinkedToAnotherFolderIsFollowed) {
  TempFolder elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), folder / "Raporlar");
  // The name fits the temporary pattern and no lock is held on it, so its removal shows that the
  // clean-up also works through the link.
  std::ofstream(elsewhere / ".rapor-eskiii.xlsx") << "yarım";
  reports::Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "x");
  const auto written = reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
  // Both paths are resolved before they are compared, because the returned one may lead through
  // the link while the other names the target folder directly.
  EXPECT_EQ(std::filesystem::canonical(written), std::filesystem::canonical(elsewhere / "Puan Sonuç Listesi 0007.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere / ".rapor-eskiii.xlsx"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "Raporlar"));
  EXPECT_EQ(xlsxtest::ReadXlsx(written).sheets[0].At("A1")->value, "x");
}

// The tool's file beside OUT: one a killed run left is taken over; one another run writes is not.
TEST_F(ReportTest, WritingOverOutTakesOverAStalePartialFileOnly) {
  reports::Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "yeni");
  const std::filesystem::path out = folder / "liste.xlsx";
  const std::filesystem::path partial = out.string() + reports::kPartialFileSuffix;
  std::ofstream(partial) << "yarım";
  reports::WriteWorkbookReplacing(workbook, out);
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(xlsxtest::ReadXlsx(out).sheets[0].At("A1")->value, "yeni");

  std::ofstream(partial) << "yazılıyor";
  const int heldFd = ::open(partial.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
  // The text is changed before the second attempt, so that the old text read at the end proves
  // that OUT was not touched.
  workbook.SheetAt(0).SetText(1, 1, "başka");
  try {
    reports::WriteWorkbookReplacing(workbook, out);
    ADD_FAILURE() << "written over a file another run writes";
  } catch (const reports::WorkbookError& e) {
    // The message names the partial file, not OUT, and gives the system's text for EBUSY after a
    // carriage return.
    EXPECT_EQ(std::string(e.what()), std::string(reports::kWorkbookNotWrittenMessage) + partial.string() +
                                         "\r" + text::SystemReason(EBUSY));
  }
  ::close(heldFd);
  EXPECT_TRUE(std::filesystem::exists(partial));
  EXPECT_EQ(xlsxtest::ReadXlsx(out).sheets[0].At("A1")->value, "yeni");
}

TEST_F(ReportTest, AHandOverThatCannotWriteSaysWhere) {
  // A plain file takes the name of the folder, so the folder can neither be created nor entered.
  // The error must carry that path.
  std::ofstream(folder / "Raporlar") << "a file in the folder's place";
  reports::Workbook workbook({"S"});
  try {
    reports::FinishReportWorkbook(workbook, folder.path(), "Puan Sonuç Listesi", "0007");
    ADD_FAILURE() << "written";
  } catch (const reports::WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find((folder / "Raporlar").string()), std::string::npos) << e.what();
  }
}

}  // namespace
