/*
 * Checks the whole way from a reader file into the OSGECICI table and back, on real files and
 * databases in the test's own folder. ImportReaderFile replaces the rows of the table with the
 * sheets of the file and returns their count; ExportReaderFile writes the rows out as lines of
 * full width. A load that fails must leave the old rows, and a failed export the old file, so many
 * tests first put something there to lose. Import hooks let a caller count lines, change sheets
 * before they are stored and take over the undo.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "data/db_error.h"
#include "intake/reader_transfer.h"
#include "support/program_folder.h"
#include "support/memory_limit.h"
#include "text/lines.h"
#include "text/regular_file.h"
#include "text/system_reason.h"

namespace {

using intake::ReaderLayout;

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Only the name is padded, so name must not exceed 20 bytes: the unsigned subtraction would wrap
// and the string constructor throw. A number shorter than its column pulls the booklet and answers
// into the number's columns.
std::string FacultyLine(const std::string& name, const std::string& number, const std::string& booklet,
                        const std::string& answers) {
  return name + Repeat(' ', 20 - name.size()) + number + booklet + answers;
}

// Fields stay data::Value so that a test can tell null from an empty or blank text.
struct Row {
  data::Value name, number, identity, booklet, answers;
};

std::vector<Row> FacultyRows(data::Database& db) {
  std::vector<Row> rows;
  data::Recordset rs = db.OpenTable("OSGECICI");
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    rows.push_back({rs.Field("E_Adi"), rs.Field("E_Grno"), rs.Field("E_Grno1"), rs.Field("E_Kit"),
                    rs.Field("E_CevSos")});
  return rows;
}

// File, ImportFaculty and ExportFaculty make up the round trip most tests run. The table does not
// record the layout, so length and identity passed to the export must match those of the import.
class ReaderTransfer : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // Calls without a name reuse okuma.dat and overwrite what it held.
  std::filesystem::path File(const std::string& bytes, const std::string& name = "okuma.dat") {
    const auto path = folder / name;
    WriteBytes(path, bytes);
    return path;
  }
  int ImportFaculty(const std::filesystem::path& path, int length = 10, bool identity = false) {
    return intake::ImportReaderFile(path, ReaderLayout::Faculty(length, identity), intake::kFacultyIntake,
                                    state.sinavDb);
  }
  std::string ExportFaculty(int length = 10, bool identity = false) {
    const auto path = folder / "geri.dat";
    intake::ExportReaderFile(path, ReaderLayout::Faculty(length, identity), state.sinavDb);
    return text::ReadFileBytes(path);
  }
};

TEST_F(ReaderTransfer, FullLineLoadsWithItsBlanksAndNoIdentity) {
  const std::string name = "AYSE YILMAZ";  // 11 letters, 9 blanks
  // The star sits in column 250 of the answers, 5 + 244 + 1, so a cut one short or trimmed blanks
  // would show.
  const std::string answers = "ABCDE" + Repeat(' ', 244) + "*";
  EXPECT_EQ(ImportFaculty(File(FacultyLine(name, "1234567890", "B", answers) + "\r\n")), 1);
  const auto rows = FacultyRows(state.sinavDb);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, data::Value(name + Repeat(' ', 9)));
  EXPECT_EQ(rows[0].number, data::Value("1234567890"));
  EXPECT_TRUE(rows[0].identity.IsNull());
  EXPECT_EQ(rows[0].booklet, data::Value("B"));
  EXPECT_EQ(rows[0].answers, data::Value(answers));
}

TEST_F(ReaderTransfer, IdentityColumnAndNumberWidths) {
  for (int length : {3, 10, 14}) {
    for (bool identity : {false, true}) {
      SCOPED_TRACE(testing::Message() << length << " " << identity);
      const std::string number = Repeat('7', static_cast<std::size_t>(length));
      const std::string tc = identity ? "12345678901" : "";
      const std::string raw = "AL\xDD" + Repeat(' ', 17) + number + tc + "C" + "ABC";
      // One row after every pass shows that each load replaces the rows of the one before.
      EXPECT_EQ(ImportFaculty(File(raw + "\r\n"), length, identity), 1);
      const auto rows = FacultyRows(state.sinavDb);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].name, data::Value("ALİ" + Repeat(' ', 17)));
      EXPECT_EQ(rows[0].number, data::Value(number));
      if (identity)
        EXPECT_EQ(rows[0].identity, data::Value(tc));
      else
        EXPECT_TRUE(rows[0].identity.IsNull());
      EXPECT_EQ(rows[0].booklet, data::Value("C"));
      EXPECT_EQ(rows[0].answers, data::Value("ABC"));
      // The layout's 250 answer columns come back filled, 3 letters and 247 blanks, although the
      // table holds only ABC.
      EXPECT_EQ(ExportFaculty(length, identity), FacultyLine("AL\xDD", number, "", "") + tc + "C" + "ABC" +
                                                     Repeat(' ', 247) + "\r\n");
    }
  }
}

TEST_F(ReaderTransfer, LineEndsOfEveryKind) {
  const std::string a = FacultyLine("A", "1", "", ""), b = FacultyLine("B", "2", "", ""),
                    c = FacultyLine("C", "3", "", "");
  // CRLF, a lone CR and a lone LF each end a line, even mixed in one file. The last line needs no
  // end, and the empty lines of the last case give no sheets.
  const std::string files[] = {
      a + "\r\n" + b + "\r\n" + c + "\r\n", a + "\r" + b + "\r" + c + "\r", a + "\n" + b + "\n" + c + "\n",
      a + "\r\n" + b + "\n" + c,           a + "\r\n\r\n" + b + "\n\n" + c + "\r\r",
  };
  for (const std::string& bytes : files) {
    EXPECT_EQ(ImportFaculty(File(bytes)), 3);
    const auto rows = FacultyRows(state.sinavDb);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].number, data::Value("2"));
    EXPECT_EQ(rows[2].name, data::Value(c.substr(0, 20)));
  }
}

TEST_F(ReaderTransfer, EveryByteButCrAndLfComesBackUnchanged) {
  std::string all;
  // CR and LF are left out because they would end the line. Everything else counts, including NUL
  // and bytes to which Windows-1254 gives no letter.
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all += static_cast<char>(b);
  // 254 bytes: the name columns take 20 of them at a time, the answers 250.
  std::string bytes;
  // 254 bytes in steps of 20 make 13 lines, the last with 14 bytes and 6 fillers. The answers hold
  // only the first 250 bytes, so the last four are covered by the names alone. Every line is
  // already full width, which lets the export be compared byte for byte.
  for (std::size_t at = 0; at < all.size(); at += 20) {
    std::string name = all.substr(at, 20);
    name.resize(20, 'x');
    std::string answers = all.substr(0, 250);
    bytes += name + "1234567890" + "A" + answers + "\r\n";
  }
  const auto path = File(bytes);
  ImportFaculty(path);
  EXPECT_EQ(ExportFaculty(), bytes);
}

TEST_F(ReaderTransfer, WriteBackFillsCutsAndDropsEmptyLines) {
  const std::string full = FacultyLine("TAM", "1111111111", "D", Repeat('E', 250));
  // EXTRA lies past column 281 and is dropped, and the empty line gives no sheet. KISA has no
  // number or booklet, so blanks fill the number and the intake rule supplies A. In the last line
  // the blank meant as booklet falls into the number column after the 2, so that booklet counts as
  // missing and becomes A too.
  const std::string bytes = full + "EXTRA\r\n" + "\r\n" + "KISA" + "\r\n" + FacultyLine("B", "2", " ", "") + "\r\n";
  EXPECT_EQ(ImportFaculty(File(bytes)), 3);
  const std::string back = ExportFaculty();
  EXPECT_EQ(back, full + "\r\n" + "KISA" + Repeat(' ', 16) + Repeat(' ', 10) + "A" + Repeat(' ', 250) + "\r\n" +
                      FacultyLine("B", "2", "", "") + Repeat(' ', 9) + "A" + Repeat(' ', 250) + "\r\n");
}

TEST_F(ReaderTransfer, LongValuesAreCutToTheirColumns) {
  // The row is stored directly, because an import would already have cut the values to their
  // columns. Booklet and answers stay null and are written as blanks; the A for a blank booklet
  // belongs to reading, not to writing.
  data::Recordset rs = state.sinavDb.OpenTable("OSGECICI");
  rs.AddNew();
  rs.SetField("E_Adi", data::Value("ÖMER"));
  rs.SetField("E_Grno", data::Value("12345678901234"));
  rs.SetField("E_Grno1", data::Value("98765432109876"));
  rs.Update();
  const std::string line = ExportFaculty(10, true);
  EXPECT_EQ(line, "\xD6MER" + Repeat(' ', 16) + "1234567890" + "98765432109" + " " + Repeat(' ', 250) + "\r\n");
}

TEST_F(ReaderTransfer, EmptyFileAndEmptyTable) {
  ImportFaculty(File(FacultyLine("ESKİ", "1", "A", "") + "\r\n"));
  // A file of nothing but line ends is a valid load of 0 sheets, so the old row goes. Exporting
  // the empty table then gives a file of 0 bytes.
  EXPECT_EQ(ImportFaculty(File("\r\n\n\r")), 0);
  EXPECT_TRUE(FacultyRows(state.sinavDb).empty());
  EXPECT_EQ(ExportFaculty(), "");
  EXPECT_EQ(ImportFaculty(File("")), 0);
}

// Every refusal names the file and says why; the table keeps its rows.
TEST_F(ReaderTransfer, EveryRefusedFileSaysWhyAndLeavesTheTableAsItWas) {
  ImportFaculty(File(FacultyLine("KALIR", "1", "A", "") + "\r\n"));
  ASSERT_EQ(::mkfifo((folder / "fifo.dat").c_str(), 0600), 0);  // no writer: a blocking open would hang
  // The link leads to a device that never ends. The check has to look at the link's target, since
  // reading up to the end would not finish.
  std::filesystem::create_symlink("/dev/zero", folder / "sifir.dat");
  {
    std::ofstream oversized(folder / "buyuk.dat", std::ios::binary);  // sparse: nothing is written
  }
  // One byte over the cap is the smallest size that must be refused. resize_file needs an existing
  // file, which is why the stream above creates and closes it first.
  std::filesystem::resize_file(folder / "buyuk.dat", text::kReaderFileCap + 1);
  std::string tooMany;
  // The loop runs to the limit inclusive, giving one sheet too many. Each line holds an x because
  // empty lines would be skipped and not count.
  for (int i = 0; i <= intake::kMaxReaderSheets; ++i) tooMany += "x\n";
  File(tooMany, "kalabalik.dat");
  struct Case {
    std::filesystem::path path;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {folder / "yok.dat", "dosya ya da klasör bulunamadı"},
      {folder.path(), "bu ad bir klasörün"},
      {folder / "fifo.dat", "normal bir dosya değil"},
      {folder / "sifir.dat", "normal bir dosya değil"},
      {folder / "buyuk.dat", "dosya çok büyük (en çok " + std::to_string(text::kReaderFileCap) + " bayt okunur)"},
      {folder / "kalabalik.dat",
       "dosyada çok fazla kağıt var (en çok " + std::to_string(intake::kMaxReaderSheets) + " kağıt okunur)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      ImportFaculty(c.path);
      ADD_FAILURE() << "read";
    } catch (const intake::ReaderFileError& e) {
      EXPECT_EQ(e.what(), text::FileReadMessage(c.path.string(), c.reason));
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
  // Root reads files whatever their permissions, so the refusal can only be expected for other
  // users.
  if (::geteuid() != 0) {
    const auto locked = File("x\r\n", "kilitli.dat");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_THROW(ImportFaculty(locked), intake::ReaderFileError);
  }
  ASSERT_EQ(FacultyRows(state.sinavDb).size(), 1u);
  EXPECT_EQ(FacultyRows(state.sinavDb)[0].name, data::Value("KALIR" + Repeat(' ', 15)));
}

// Lines are cut as views into the bytes read: a file of millions of empty lines costs its size,
// not a string per line (which took 32 bytes a line, 256 MB here).
TEST_F(ReaderTransfer, ManyEmptyLinesLoadWithinTheFilesOwnSize) {
  const auto path = File(std::string(8'000'000, '\n'), "bos.dat");
  // The limit of 96 MB leaves ample room for the 8 MB file but not for a string per line. The code
  // is 0 only if the import finished and reported no sheets.
  const int code = apptest::RunUnderMemoryLimit(96u << 20, [&] {
    data::Database db = data::Database::Open(folder / "sinav.mdb");
    return intake::ImportReaderFile(path, ReaderLayout::Faculty(10, false), intake::kFacultyIntake, db) == 0 ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
}

// What the caller keeps of each sheet past the memory there is: the refusal says so in Turkish, and
// the table keeps its rows.
TEST_F(ReaderTransfer, RowsKeptPastTheMemoryThereIsAreRefusedInTurkish) {
  const auto kept = File("KALIR\r\n", "kalir.dat");
  // The vocational evaluation does not skip empty lines, so each of the 900,000 line ends below
  // becomes a sheet and reaches the hook.
  intake::ImportReaderFile(kept, ReaderLayout::Vocational(), intake::kVocationalEvaluation, state.dbsDb);
  const auto path = File(std::string(900'000, '\n'), "bos.dat");
  const auto said = folder / "said.txt";
  const int code = apptest::RunUnderMemoryLimit(32u << 20, [&] {
    data::Database db = data::Database::Open(folder / "dbs.mdb");
    std::vector<intake::ReaderSheet> kept;
    intake::ImportHooks hooks;
    // Copying every sheet is what uses up the memory: five strings of 32 bytes, their size in
    // 64-bit libstdc++, make 160 bytes, or 144 MB for 900,000 sheets against a limit of 32 MB.
    hooks.beforeStore = [&](intake::ReaderSheet& sheet) { kept.push_back(sheet); };
    try {
      intake::ImportReaderFile(path, ReaderLayout::Vocational(), intake::kVocationalEvaluation, db, hooks);
    } catch (const intake::ReaderFileError& e) {
      // Only a number comes back from the limited run, so the message travels through a file. Code
      // 1 means the refusal expected, 2 another exception, 0 a load that went through.
      std::ofstream(said) << e.what();
      return 1;
    } catch (const std::exception& e) {
      std::ofstream(said) << e.what();
      return 2;
    }
    return 0;
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(text::ReadFileBytes(said), text::FileReadMessage(path.string(), text::kOutOfMemoryReason));
  data::Recordset sheets = state.dbsDb.OpenTable("OSGECICI");
  EXPECT_EQ(sheets.RecordCount(), 1);
}

// A refused row: alone, or inside a caller's transaction, the load undoes itself; a caller that
// undoes its whole transaction on failure takes the undo over.
TEST_F(ReaderTransfer, RefusedRowLeavesTheTableAsItWas) {
  // A sheet table whose name field is too narrow for the file's names.
  data::Database db = data::Database::Create(folder / "dar.mdb");
  // Names are cut with their blanks, so even AB arrives as 20 characters and does not fit a field
  // of 5.
  db.CreateTable({"OSGECICI",
                  {data::TextField("E_Adi", 5), data::TextField("E_Grno", 14), data::TextField("E_Kit", 1),
                   data::TextField("E_CevSos", 250), data::TextField("E_Grno1", 14)},
                  {}});
  {
    data::Recordset rs = db.OpenTable("OSGECICI");
    rs.AddNew();
    rs.SetField("E_Adi", data::Value("ESKI"));
    rs.Update();
  }
  const auto path = File(FacultyLine("AB", "1", "A", "") + "\r\n" + FacultyLine("UZUN", "2", "A", "") + "\r\n");
  struct Case {
    bool inTransaction, callerUndoes;
  };
  // All four combinations matter, because callerUndoesFailure counts only when there is a
  // transaction of the caller. Without one the load must undo itself even if the hook is set.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.inTransaction) + std::to_string(c.callerUndoes));
    intake::ImportHooks hooks;
    hooks.callerUndoesFailure = c.callerUndoes;
    {
      // Destroying the transaction without a Commit rolls it back, which happens at the end of
      // this block. The optional lets one block serve the cases with and without a caller.
      std::optional<data::Transaction> caller;
      if (c.inTransaction) caller.emplace(db);
      EXPECT_THROW(intake::ImportReaderFile(path, ReaderLayout::Faculty(10, false), intake::kFacultyIntake, db, hooks),
                   data::DbError);
      // With both flags set the table may be half changed until the caller's rollback, so nothing
      // is expected of it yet.
      if (!(c.inTransaction && c.callerUndoes)) {
        EXPECT_EQ(FacultyRows(db).size(), 1u) << "before the caller's undo";
      }
    }
    // ESKI must be back in each case. A load replaces the old rows, so its survival shows that
    // their removal was undone too.
    ASSERT_EQ(FacultyRows(db).size(), 1u);
    EXPECT_EQ(FacultyRows(db)[0].name, data::Value("ESKI"));
  }
}

TEST_F(ReaderTransfer, NestsInsideTheCallersTransaction) {
  const auto path = File(FacultyLine("A", "1", "A", "") + "\r\n");
  {
    data::Transaction outer(state.sinavDb);
    EXPECT_EQ(ImportFaculty(path), 1);
    // not committed: rolled back with the caller's run
  }
  EXPECT_TRUE(FacultyRows(state.sinavDb).empty());
  // The same load now lasts, because the outer transaction commits; the load's own success settles
  // nothing while a caller's transaction is open.
  data::Transaction outer(state.sinavDb);
  ImportFaculty(path);
  outer.Commit();
  EXPECT_EQ(FacultyRows(state.sinavDb).size(), 1u);
}

TEST_F(ReaderTransfer, HooksSeeEveryLineAndEverySheet) {
  const auto path = File(FacultyLine("A", "1", "A", "") + "\r\n\r\n" + FacultyLine("B", "2", "A", "") + "\r\n");
  int lines = 0;
  intake::ImportHooks hooks;
  // Called for the empty line as well, hence 3 lines but only 2 sheets stored.
  hooks.lineRead = [&] { ++lines; };
  // The sheet comes by reference and before the store, so the changed name is what the table
  // receives, without padding to 20.
  hooks.beforeStore = [](intake::ReaderSheet& sheet) { sheet.name = "ROSTER"; };
  EXPECT_EQ(intake::ImportReaderFile(path, ReaderLayout::Faculty(10, false), intake::kFacultyEvaluation,
                                     state.sinavDb, hooks),
            2);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(FacultyRows(state.sinavDb)[1].name, data::Value("ROSTER"));
}

TEST_F(ReaderTransfer, VocationalReadersAndWriteBack) {
  const std::string full = Repeat('V', 20) + "12345678901" + "C" + Repeat('B', 100);
  const std::string nul = std::string(31, '\0') + "D";
  const std::string bytes = full + "\r\n" + "\r\n" + nul + "\r\n" + Repeat('K', 20) + "1" + "\r\n";
  data::Database& db = state.dbsDb;
  // Both readers return 3 from the same four lines, but not the same 3: the editor skips the empty
  // line and keeps the NUL one, the evaluation does the opposite. The rows are therefore checked
  // one by one, after the second load has replaced the first.
  EXPECT_EQ(intake::ImportReaderFile(File(bytes), ReaderLayout::Vocational(), intake::kVocationalEditor, db), 3);
  EXPECT_EQ(intake::ImportReaderFile(File(bytes), ReaderLayout::Vocational(), intake::kVocationalEvaluation, db), 3);
  data::Recordset rs = db.OpenTable("OSGECICI");
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("E_Kt"), data::Value("C"));
  rs.MoveNext();  // the empty line
  EXPECT_TRUE(rs.Field("E_Adi").IsNull());
  EXPECT_TRUE(rs.Field("E_Kt").IsNull());
  rs.MoveNext();
  EXPECT_EQ(rs.Field("E_Grno"), data::Value("1"));  // the all-NUL line was skipped
  EXPECT_TRUE(rs.Field("E_DERNO").IsNull());
  rs.Close();
  const auto back = folder / "dbs.dat";
  intake::ExportReaderFile(back, ReaderLayout::Vocational(), db);
  const std::string written = text::ReadFileBytes(back);
  // Each line is 132 columns and CRLF, 134 bytes. The row of nulls from the empty line comes back
  // as 132 blanks, not as an empty line.
  EXPECT_EQ(written.substr(0, 134), full + "\r\n");
  EXPECT_EQ(written.substr(134, 134), Repeat(' ', 132) + "\r\n");
  EXPECT_EQ(written.size(), 134u * 3);
}

TEST_F(ReaderTransfer, FailedWriteBackKeepsTheOldFile) {
  ImportFaculty(File(FacultyLine("A", "1", "A", "") + "\r\n"));
  const auto target = folder / "geri.dat";
  WriteBytes(target, "ESKI");
  if (::geteuid() != 0) {
    // Write permission is taken from the folder, not from the file. Overwriting geri.dat in place
    // would still work, so the refusal relies on the export having to create an entry in the
    // folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    try {
      intake::ExportReaderFile(target, ReaderLayout::Faculty(10, false), state.sinavDb);
      ADD_FAILURE();
    } catch (const intake::ReaderFileError& e) {
      // rfind with position 0 tests only the start of the message; the system's reason follows it.
      EXPECT_EQ(std::string(e.what()).rfind(target.string() + " dosyasına yazılamadı: ", 0), 0u) << e.what();
    }
    // Permissions must be back before the next export, or it would fail for this reason and not
    // for the letter it is meant to test.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(text::ReadFileBytes(target), "ESKI");
  }
  // A value the code page cannot hold.
  {
    data::Recordset rs = state.sinavDb.OpenTable("OSGECICI");
    rs.MoveFirst();
    rs.Edit();
    // The database accepts this letter, but the export cannot encode it. The failure must come
    // before the old file is touched.
    rs.SetField("E_Adi", data::Value("名"));
    rs.Update();
  }
  EXPECT_THROW(intake::ExportReaderFile(target, ReaderLayout::Faculty(10, false), state.sinavDb),
               intake::ReaderFileError);
  EXPECT_EQ(text::ReadFileBytes(target), "ESKI");
  // A folder that does not exist.
  EXPECT_THROW(intake::ExportReaderFile(folder / "yok" / "x.dat", ReaderLayout::Faculty(10, false), state.sinavDb),
               intake::ReaderFileError);
}

}  // namespace

namespace {

TEST_F(ReaderTransfer, SampleReaderFileOfTheFixtures) {
  const std::filesystem::path sample = std::filesystem::path(SINAV_FIXTURES) / "sample_reader.dat";
  // The fixture can be read in place, since the export goes to geri.dat in the test's folder.
  EXPECT_EQ(ImportFaculty(sample), 8);
  const auto rows = FacultyRows(state.sinavDb);
  EXPECT_EQ(rows[0].name, data::Value("YILMAZ AYŞE" + Repeat(' ', 9)));
  EXPECT_EQ(rows[3].name, data::Value("ÇELİK ALİ" + Repeat(' ', 11)));
  EXPECT_EQ(rows[5].booklet, data::Value("A"));
  // A line is 281 columns and CRLF, 283 bytes, so the 8 sheets make 2264.
  EXPECT_EQ(ExportFaculty().size(), 8u * 283);
}

}  // namespace
