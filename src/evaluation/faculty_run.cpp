#include "evaluation/faculty_run.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "data/exam_tables.h"
#include "evaluation/characters.h"
#include "evaluation/result_rows.h"
#include "evaluation/roster_import.h"
#include "evaluation/run_failure.h"
#include "evaluation/run_constants.h"
#include "evaluation/sheet_result.h"
#include "evaluation/sheet_transfer.h"
#include "intake/reader_transfer.h"
#include "keys/answer_key_string.h"
#include "keys/key_row.h"
#include "text/system_reason.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

// How a stretch of the run ended, with the message to show once the transaction is undone.
struct Ending {
  RunOutcome outcome;
  std::string message;
};

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(path), error);
}

// The keys of booklets 1 to 5 from the exam's Cevap row; nullopt when there is none.
std::optional<std::array<std::u32string, kBooklets + 1>> ReadAnswerKeys(app::AppState& state) {
  if (!keys::FindKeyRow(state, app::Mode::Faculty)) return std::nullopt;
  data::Recordset& cevap = keys::KeyRecordset(state, app::Mode::Faculty);
  std::array<std::u32string, kBooklets + 1> sheetKeys;
  for (int b = 1; b <= kBooklets; ++b)
    sheetKeys[static_cast<size_t>(b)] =
        DecodeUtf8(keys::ScoringKey(cevap.Field(keys::kKeyFields[static_cast<size_t>(b - 1)]), keys::kFacultyKeyLength));
  return sheetKeys;
}

// From the roster replacement to the ranked rows, inside the run's transaction.
class TransactedRun {
 public:
  TransactedRun(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress,
                const RunConstants& constants)
      : state_(state), dialogs_(dialogs), progress_(progress), constants_(constants) {}

  Ending Run(const std::optional<std::vector<RosterEntry>>& importedRoster) {
    RecreateTables(importedRoster);
    dialogs_.SetWaitPointer(true);
    dialogs_.SetStatus(kTransferStatus);
    const bool namesFromRoster = state_.settings.namesFromRoster != 0;
    if (namesFromRoster) ReadRoster();
    try {
      transfer_ = TransferReaderFile(state_, state_.readerFilePath, roster_);
    } catch (const intake::ReaderFileError& error) {
      return {RunOutcome::Failed, error.what()};
    }
    state_.readerLineCount = transfer_.lineCount;

    dialogs_.SetStatus(kScoringStatus);
    const auto keys = ReadAnswerKeys(state_);
    if (!keys) return {RunOutcome::Failed, kNoAnswerKeyMessage};
    if (!ScoreSheets(*keys)) return {RunOutcome::Failed, kInvalidKeyMessage};
    if (namesFromRoster) Reconcile();
    StoreRankedRows();
    data::AddExamResultIndexes(state_.sinavDb, data::ResultTableName(state_.context.currentExamNo));
    return {RunOutcome::Completed, ""};
  }

 private:
  struct ScoredSheet {
    ResultValues values;
    std::string markString;
    std::optional<int> presence;  // tt: 0 for a sheet the roster lists
  };

  void RecreateTables(const std::optional<std::vector<RosterEntry>>& importedRoster) {
    const std::string tableName = data::ResultTableName(state_.context.currentExamNo);
    if (importedRoster) {
      state_.recordsets.isimlerRs.Close();
      ReplaceRoster(state_.sinavDb, *importedRoster);
      ReopenRecordset(state_.sinavDb, state_.recordsets.isimlerRs, "Isimler");
    }
    state_.resultsRs.Close();
    if (state_.sinavDb.HasTable(tableName)) state_.sinavDb.DropTable(tableName);
    // The indexes are built once the rows are stored (StoreRankedRows).
    data::CreateExamResultTableWithoutIndexes(state_.sinavDb, tableName);
    state_.resultsRs = state_.sinavDb.OpenTable(tableName);
  }

  void ReadRoster() {
    if (!state_.sinavDb.HasTable("Isimler")) return;
    data::Recordset isimler = state_.sinavDb.OpenTable("Isimler");
    rosterRows_ = ReadRosterTable(isimler);
    for (const RosterEntry& entry : rosterRows_) roster_.Add(entry.number, entry.name);
  }

  // Every sheet in table order; false at the first that answers a question whose key character
  // is no key letter. The results are kept until they are stored with their ranks.
  bool ScoreSheets(const std::array<std::u32string, kBooklets + 1>& keys) {
    // The expected total and what each position scores depend on the booklet only.
    std::array<float, kBooklets + 1> expectedTotals{};
    std::vector<BookletScoring> scorings;  // booklet b at b - 1
    scorings.reserve(kBooklets);
    for (int b = 1; b <= kBooklets; ++b) {
      const auto i = static_cast<size_t>(b);
      expectedTotals[i] =
          ExpectedTotal(keys[i], constants_.booklets[i], constants_.questionTotal, constants_.courseWeight);
      scorings.emplace_back(keys[i], constants_.booklets[i], constants_.questionPoints[i], constants_.penaltyDivisor);
    }
    scored_.reserve(transfer_.sheets.size());
    const double total = transfer_.lineCount;
    progress_(0, total);
    SheetCounts counts;
    std::u32string answers;
    double done = 0;
    for (Sheet& sheet : transfer_.sheets) {
      progress_(++done, total);
      const auto booklet = static_cast<size_t>(BookletIndex(sheet.booklet));
      const BlockLookup& lookup = constants_.booklets[booklet];
      const BookletScoring& scoring = scorings[booklet - 1];
      ScoringResult result;
      if (text::IsAscii(sheet.answers)) {
        result = ScoreSheetQuestions(scoring, std::string_view(sheet.answers), counts);
      } else {
        DecodeUtf8(sheet.answers, answers);
        result = ScoreSheetQuestions(scoring, answers, counts);
      }
      if (result == ScoringResult::InvalidKeyCharacter) return false;
      std::string().swap(sheet.answers);  // scored: only the mark string is kept
      scored_.push_back({ComputeResultValues(counts, lookup, constants_, expectedTotals[booklet]),
                         std::move(counts.markString), std::nullopt});
    }
    return true;
  }

  // Each roster number once, in roster order: the first sheet of that number is present, or the
  // student is absent and gets a row after the sheets; numbers compared with their blanks
  // removed at both ends.
  void Reconcile() {
    const std::vector<Sheet>& sheets = transfer_.sheets;
    std::unordered_map<std::string, size_t> firstRowOf;
    for (size_t i = 0; i < sheets.size(); ++i)
      if (!sheets[i].number.IsEmpty()) firstRowOf.try_emplace(RosterIndex::KeyOf(sheets[i].number), i);
    std::unordered_map<std::string, bool> seen;
    for (const RosterEntry& entry : rosterRows_) {
      const std::string key = RosterIndex::KeyOf(entry.number);
      if (!seen.try_emplace(key, true).second) continue;
      if (const auto found = firstRowOf.find(key); found != firstRowOf.end()) {
        scored_[found->second].presence = 0;
      } else {
        absent_.push_back(&entry);
      }
    }
  }

  // The ranks depend only on the stored totals and the order the rows are added, so every row
  // is stored once, with its presence mark and its rank.
  void StoreRankedRows() {
    ResultRowWriter writer(state_.sinavDb, data::ResultTableName(state_.context.currentExamNo),
                           state_.context.currentExamNo);
    const double total = transfer_.lineCount;
    progress_(0, total);
    dialogs_.SetStatus(kRankingStatus);
    std::vector<std::optional<float>> totals;
    totals.reserve(scored_.size() + absent_.size());
    for (const ScoredSheet& row : scored_) totals.push_back(writer.StoredTotal(row.values.total));
    totals.resize(scored_.size() + absent_.size());  // absent students have no total
    const std::vector<int> ranks = Ranks(totals);
    size_t row = 0;
    for (; row < scored_.size(); ++row) {
      progress_(static_cast<double>(row + 1), total);
      ScoredSheet& sheet = scored_[row];
      // The last use of the sheet and its results: their texts move into the row.
      writer.WriteSheetRow(std::move(transfer_.sheets[row]), sheet.values, std::move(sheet.markString), sheet.presence,
                           ranks[row]);
    }
    for (const RosterEntry* entry : absent_) {
      progress_(static_cast<double>(row + 1), total);
      writer.WriteAbsentRow(entry->number, entry->name, ranks[row++]);
    }
  }

  app::AppState& state_;
  app::RunDialogs& dialogs_;
  const app::ProgressCallback& progress_;
  const RunConstants& constants_;
  RosterIndex roster_;
  std::vector<RosterEntry> rosterRows_;
  TransferResult transfer_;
  std::vector<ScoredSheet> scored_;
  std::vector<const RosterEntry*> absent_;
};

// The roster question and, on Yes, the workbook read whole; an ending when the run stops here.
std::optional<Ending> ChooseRoster(app::RunDialogs& dialogs, std::optional<std::vector<RosterEntry>>& imported) {
  const app::RunAnswer answer = dialogs.AskYesNoCancel(kRosterQuestion);
  if (answer == app::RunAnswer::No) return std::nullopt;
  if (answer != app::RunAnswer::Yes) return Ending{RunOutcome::Cancelled, ""};
  const std::string workbook = dialogs.ChooseFile(kOpenDialogTitle, "", kRosterFileFilter, kPathMustExistFlags);
  if (workbook.empty()) return Ending{RunOutcome::Cancelled, ""};
  if (!FileExists(workbook)) return Ending{RunOutcome::Failed, workbook + kFileNotFoundSuffix};
  try {
    imported = ReadRosterWorkbook(workbook);
  } catch (const data::DbError& error) {
    return Ending{RunOutcome::Failed, error.what()};
  }
  return std::nullopt;
}

Ending RunToTheEnd(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress) {
  dialogs.SetStatus("");
  RunConstants constants;
  const std::string missing = LoadRunConstants(state, constants);
  if (!missing.empty()) dialogs.Message(missing);
  if (state.constantsMissing == 1) {
    dialogs.OpenConstantsEditor();
    return {RunOutcome::HandedToConstantsEditor, ""};
  }

  state.readerFilePath = dialogs.ChooseFile(kOpenDialogTitle, "", kReaderFileFilter, kPathMustExistFlags);
  if (state.readerFilePath.empty()) return {RunOutcome::Cancelled, ""};
  if (!FileExists(state.readerFilePath)) return {RunOutcome::Failed, state.readerFilePath + kFileNotFoundSuffix};

  ReopenRecordset(state.sinavDb, state.recordsets.isimlerRs, "Isimler");
  std::optional<std::vector<RosterEntry>> importedRoster;
  if (state.settings.namesFromRoster)
    if (std::optional<Ending> ended = ChooseRoster(dialogs, importedRoster)) return *ended;
  // An exam number that cannot name a table is refused before anything is dropped.
  data::ResultTableName(state.context.currentExamNo);
  Ending ending;
  {
    data::Transaction transaction(state.sinavDb);
    ending = TransactedRun(state, dialogs, progress, constants).Run(importedRoster);
    if (ending.outcome == RunOutcome::Completed) transaction.Commit();
  }
  if (ending.outcome == RunOutcome::Completed) dialogs.SetStatus(kCompletedStatus);
  return ending;
}

}  // namespace

RunOutcome EvaluateFacultyExam(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress) {
  Ending ending;
  try {
    ending = RunToTheEnd(state, dialogs, progress);
  } catch (const std::exception& error) {
    // A database step, memory or anything else failed: the transaction was undone.
    ending = {RunOutcome::Failed, text::UnchangedFailureMessage(kEvaluationWork, error)};
  }
  if (ending.outcome == RunOutcome::Failed) {
    // The transaction was undone: the recordsets stand again on the tables as they were.
    ReopenRecordset(state.sinavDb, state.recordsets.isimlerRs, "Isimler");
    ReopenResultsAfterUndo(state.sinavDb, state.resultsRs, state.context.currentExamNo);
  }
  dialogs.SetWaitPointer(false);
  if (!ending.message.empty()) dialogs.Message(ending.message);
  return ending.outcome;
}

}  // namespace evaluation
