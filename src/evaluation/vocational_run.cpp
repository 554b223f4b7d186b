#include "evaluation/vocational_run.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <optional>
#include <vector>

#include "data/exam_tables.h"
#include "data/names.h"
#include "data/sort_key.h"
#include "evaluation/characters.h"
#include "evaluation/question_scoring.h"
#include "evaluation/result_rows.h"
#include "evaluation/run_failure.h"
#include "evaluation/run_constants.h"
#include "evaluation/scoring_rules.h"
#include "evaluation/sheet_result.h"
#include "intake/reader_transfer.h"
#include "keys/answer_key_string.h"
#include "keys/booklet_layout.h"
#include "keys/key_row.h"
#include "text/regular_file.h"
#include "text/system_reason.h"

namespace evaluation {
namespace {

struct Ending {
  RunOutcome outcome;
  std::string message;
};

// The values of the constants row the run uses.
struct VocationalConstants {
  float coefficient = 0;  // SOZ_SAP as stored; an empty one counts 0
};

// A sheet as OSGECICI received it (UTF-8; "" where the line had nothing).
struct VocationalSheet {
  std::string name, number, booklet, answers;
};

data::Value ValueOf(const std::string& text) { return text.empty() ? data::Value() : data::Value(text); }

int PositionOf(data::Recordset& rs, const char* name) {
  for (int i = 0; i < rs.FieldCount(); ++i)
    if (data::NamesEqual(rs.FieldName(i), name)) return i;
  throw data::DbError("'" + rs.TableName() + "' tablosunda '" + name + "' alanı yok");
}

// A bare name is taken in the program folder, which the program keeps current.
std::filesystem::path ResolvedReaderPath(const app::AppState& state, const std::string& typed) {
  const std::filesystem::path path(typed);
  if (path.has_parent_path() || path.is_absolute() || state.programFolder.empty()) return path;
  return state.programFolder / path;
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Step 2: the message when the constants are missing, "" when found (and then applied).
std::string ReadConstants(app::AppState& state, VocationalConstants& constants) {
  data::Recordset& sabit = state.recordsets.dbsSabitRs;
  const std::string& examNo = state.context.currentVocationalExamNo;
  sabit.SetIndex("S_NO");
  if (sabit.RecordCount() == 0) return keys::kConstantsTableEmptyMessage;
  // Without a current exam there is nothing to seek: the constants are missing.
  if (examNo.empty()) return keys::kNoConstantsForExamMessage;
  sabit.Seek({data::Value(examNo)});
  state.constantsMissing = 0;
  if (sabit.NoMatch()) return keys::kNoConstantsForExamMessage;
  // An empty divisor or coefficient reads as 0, as the constants editor shows it.
  const data::Value dy = sabit.Field("dy");
  state.penaltyDivisor = dy.IsEmpty() ? 0 : static_cast<std::int16_t>(dy.AsInteger());
  const data::Value coefficient = sabit.Field("SOZ_SAP");
  constants.coefficient = coefficient.IsEmpty() ? 0.0f : static_cast<float>(coefficient.AsDouble());
  state.context.vocationalCourseName = sabit.Field("Ders1").AsText();
  return "";
}

std::optional<std::array<std::u32string, kBooklets + 1>> ReadAnswerKeys(app::AppState& state) {
  if (!keys::FindKeyRow(state, app::Mode::Vocational)) return std::nullopt;
  data::Recordset& cevap = keys::KeyRecordset(state, app::Mode::Vocational);
  std::array<std::u32string, kBooklets + 1> sheetKeys;
  for (int b = 1; b <= kBooklets; ++b)
    sheetKeys[static_cast<size_t>(b)] = DecodeUtf8(
        keys::ScoringKey(cevap.Field(keys::kKeyFields[static_cast<size_t>(b - 1)]), keys::kVocationalKeyLength));
  return sheetKeys;
}

// Step 5: OSGECICI reloaded from the file (nested in the run's transaction); the sheets as stored.
std::vector<VocationalSheet> TransferSheets(app::AppState& state, const std::filesystem::path& path) {
  std::vector<VocationalSheet> sheets;
  long lines = 1;
  intake::ImportHooks hooks;
  hooks.lineRead = [&lines] { ++lines; };
  hooks.beforeStore = [&sheets](intake::ReaderSheet& sheet) {
    sheets.push_back({sheet.name, sheet.number, sheet.booklet, sheet.answers});
  };
  intake::ImportReaderFile(path, intake::ReaderLayout::Vocational(), intake::kVocationalEvaluation, state.dbsDb,
                           hooks);
  state.readerLineCount = static_cast<std::int16_t>(std::min(lines, 32767L));
  return sheets;
}

// A sheet scored, waiting for its ranks: the results row is stored once, ranks included.
struct ScoredRow {
  size_t sheet = 0;
  int correct = 0, wrong = 0;
  std::string markString;
  float net = 0, points = 0;
  std::string groupKey;  // E_Grno as the index GrupSos orders and compares it, empty as ""
  int overallRank = 0;
  int groupRank = 0;
};

class ResultsPhase {
 public:
  ResultsPhase(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress,
               const VocationalConstants& constants)
      : state_(state), dialogs_(dialogs), progress_(progress), constants_(constants), rs_(state.resultsRs) {}

  // Steps 8 to 13, inside the caller's transaction.
  Ending Run(const std::vector<VocationalSheet>& sheets, const std::array<std::u32string, kBooklets + 1>& keys,
             const std::string& tableName) {
    state_.dbsDb.DeleteAllRows(tableName);
    ResolveFields();
    const double total = state_.readerLineCount;
    progress_(0, total);
    std::vector<ScoredRow> rows;
    rows.reserve(sheets.size());
    SingleBlockScore score;
    double done = 0;
    const bool negativeNetAllowed = state_.settings.negativeNetAllowed != 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
      const VocationalSheet& sheet = sheets[i];
      progress_(++done, total);
      const std::u32string& key = keys[static_cast<size_t>(BookletIndex(ValueOf(sheet.booklet)))];
      if (ScoreSingleBlock(key, DecodeUtf8(sheet.answers), kVocationalQuestions, score) ==
          ScoringResult::InvalidKeyCharacter)
        return {RunOutcome::Failed, kInvalidKeyMessage};
      ScoredRow row;
      row.sheet = i;
      row.correct = score.correct;
      row.wrong = score.wrong;
      row.markString = score.markString;
      // Both as the Single fields store them: the score is the stored net times the stored coefficient.
      row.net = static_cast<float>(Net(score.correct, score.wrong, state_.penaltyDivisor, negativeNetAllowed));
      row.points = row.net * constants_.coefficient;
      data::AppendSortKey(row.groupKey, data::Value(sheet.number));
      rows.push_back(std::move(row));
    }

    dialogs_.SetStatus(kRankingStatus);
    progress_(0, 2 * total);
    Rank(rows);
    // Each row is stored once, both ranks with it; the second pass only reports its progress.
    done = 0;
    for (const ScoredRow& row : rows) {
      progress_(++done, 2 * total);
      Store(sheets[row.sheet], row);
    }
    for (size_t i = 0; i < rows.size(); ++i) progress_(++done, 2 * total);
    return {RunOutcome::Completed, ""};
  }

 private:
  void ResolveFields() {
    sNo_ = PositionOf(rs_, "s_no");
    adi_ = PositionOf(rs_, "E_Adi");
    grno_ = PositionOf(rs_, "E_Grno");
    kt_ = PositionOf(rs_, "E_KT");
    sd_ = PositionOf(rs_, "E_SD");
    sy_ = PositionOf(rs_, "E_SY");
    cevsos_ = PositionOf(rs_, "E_CEVSOS");
    sn_ = PositionOf(rs_, "E_SN");
    puan_ = PositionOf(rs_, "E_SOSPUAN");
    derSos_ = PositionOf(rs_, "der_sos");
    gderSos_ = PositionOf(rs_, "gder_sos");
  }

  void Store(const VocationalSheet& sheet, const ScoredRow& row) {
    rs_.AddNew();
    rs_.SetField(sNo_, data::Value(state_.context.currentVocationalExamNo));
    rs_.SetField(adi_, ValueOf(sheet.name));
    rs_.SetField(grno_, ValueOf(sheet.number));
    rs_.SetField(kt_, ValueOf(sheet.booklet));
    rs_.SetField(sd_, data::Value(row.correct));
    rs_.SetField(sy_, data::Value(row.wrong));
    rs_.SetField(cevsos_, ValueOf(row.markString));
    rs_.SetField(sn_, data::Value(row.net));
    rs_.SetField(puan_, data::Value(row.points));
    rs_.SetField(derSos_, data::Value(row.overallRank));
    rs_.SetField(gderSos_, data::Value(row.groupRank));
    rs_.Update();
  }

  // Overall: the walk of the ascending E_SOSPUAN index from its last row. Groups: the walk of
  // GrupSos (E_Grno, then der_sos), a group being the rows whose numbers the index holds equal.
  static void Rank(std::vector<ScoredRow>& rows) {
    std::vector<std::optional<float>> totals;
    totals.reserve(rows.size());
    for (const ScoredRow& row : rows) totals.emplace_back(row.points);
    const std::vector<int> ranks = Ranks(totals);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].overallRank = ranks[i];
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (rows[a].groupKey != rows[b].groupKey) return rows[a].groupKey < rows[b].groupKey;
      return rows[a].overallRank < rows[b].overallRank;
    });
    const std::string* group = nullptr;
    int n = 0;
    for (size_t i : order) {
      if (!group || *group != rows[i].groupKey) {
        group = &rows[i].groupKey;
        n = 0;
      }
      rows[i].groupRank = ++n;
    }
  }

  app::AppState& state_;
  app::RunDialogs& dialogs_;
  const app::ProgressCallback& progress_;
  const VocationalConstants& constants_;
  data::Recordset& rs_;
  int sNo_ = 0, adi_ = 0, grno_ = 0, kt_ = 0, sd_ = 0, sy_ = 0, cevsos_ = 0, sn_ = 0, puan_ = 0, derSos_ = 0,
      gderSos_ = 0;
};

// Step 4, before any write: resultsRs on the exam's results table when it exists; false when the
// operator declines the re-evaluation.
bool AcceptsResultsTable(app::AppState& state, app::RunDialogs& dialogs, const std::string& tableName) {
  state.resultsRs.Close();
  if (!state.dbsDb.HasTable(tableName)) return true;
  state.resultsRs = state.dbsDb.OpenTable(tableName);
  return dialogs.AskOkCancel(kReevaluationQuestion) == app::RunAnswer::Ok;
}

// Steps 4 (a missing results table made) to 13, inside the caller's transaction.
Ending TransferAndScore(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress,
                        const VocationalConstants& constants, const std::filesystem::path& path,
                        const std::string& tableName) {
  if (!state.resultsRs.IsOpen()) {
    data::CreateVocationalResultTable(state.dbsDb, tableName);
    state.resultsRs = state.dbsDb.OpenTable(tableName);
  }
  dialogs.SetWaitPointer(true);
  dialogs.SetStatus(kTransferStatus);
  std::vector<VocationalSheet> sheets;
  try {
    sheets = TransferSheets(state, path);
  } catch (const intake::ReaderFileError& error) {
    return {RunOutcome::Failed, text::FileReadMessage(state.readerFilePath, error.reason())};
  }

  dialogs.SetStatus(kScoringStatus);
  const auto keys = ReadAnswerKeys(state);
  if (!keys) return {RunOutcome::Failed, kNoAnswerKeyMessage};

  Ending ending;
  {
    data::Transaction results(state.dbsDb);
    ending = ResultsPhase(state, dialogs, progress, constants).Run(sheets, *keys, tableName);
    if (ending.outcome == RunOutcome::Completed) results.Commit();
  }
  return ending;
}

Ending RunSteps(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress) {
  dialogs.SetStatus("");
  VocationalConstants constants;
  const std::string missing = ReadConstants(state, constants);
  if (!missing.empty()) {
    dialogs.Message(missing);
    state.constantsMissing = 1;
    dialogs.OpenConstantsEditor();
    return {RunOutcome::HandedToConstantsEditor, ""};
  }

  const std::optional<std::string> typed = dialogs.Input(kVocationalFilePrompt, kVocationalFileDefault);
  state.readerFilePath = typed.value_or("");
  if (state.readerFilePath.empty()) return {RunOutcome::Cancelled, ""};
  state.readerFilePath += kReaderFileExtension;
  const std::filesystem::path path = ResolvedReaderPath(state, state.readerFilePath);
  if (!FileExists(path)) return {RunOutcome::Failed, state.readerFilePath + kFileNotFoundSuffix};

  const std::string tableName = data::ResultTableName(state.context.currentVocationalExamNo);
  if (!AcceptsResultsTable(state, dialogs, tableName)) return {RunOutcome::Cancelled, ""};

  // Every way out keeps what the steps leave (the reloaded sheets, a new results table); only a
  // failure undoes them all.
  data::Transaction run(state.dbsDb);
  const Ending ending = TransferAndScore(state, dialogs, progress, constants, path, tableName);
  run.Commit();
  if (ending.outcome == RunOutcome::Completed) dialogs.SetStatus(kCompletedStatus);
  return ending;
}

}  // namespace

RunOutcome EvaluateVocationalExam(app::AppState& state, app::RunDialogs& dialogs,
                                  const app::ProgressCallback& progress) {
  Ending ending;
  try {
    ending = RunSteps(state, dialogs, progress);
  } catch (const std::exception& error) {
    // Whatever failed (the database, memory), the run's transaction was undone.
    ending = {RunOutcome::Failed, text::UnchangedFailureMessage(kEvaluationWork, error)};
    ReopenResultsAfterUndo(state.dbsDb, state.resultsRs, state.context.currentVocationalExamNo);
  }
  dialogs.SetWaitPointer(false);
  if (!ending.message.empty()) dialogs.Message(ending.message);
  return ending.outcome;
}

}  // namespace evaluation
