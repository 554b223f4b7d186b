/*
 * Turns a choice in the exam list into the mode's current exam and fills the shared AppState from
 * its database rows. AcceptExamChoice resolves the number, checks it, stores it in state.context
 * and then calls LoadExamContext, whose loaders read the number back from there, so it must be set
 * first. The loaders position a recordset through SeekExamRow and copy fields inside Step, in
 * small separate steps, so that one failing field does not stop the others.
 */
#include "app/exam_context.h"

#include <functional>

#include "app/exam_numbers.h"
#include "data/exam_tables.h"
#include "text/cp1254.h"
#include "text/turkish.h"

namespace app {
namespace {

// Loading the context goes on past the failure of a step (an older database without a field, a
// refused write): the member that step would set keeps its value. This is the one place where
// those failures are caught.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const data::DbError&) {
  } catch (const text::TextError&) {
  }
}

// An empty return stands both for no number and for a refusal; the caller tells them apart by
// `refusal`, which is written only in the second case.
std::string NumberToChoose(AppState& state, Mode mode, int chosenItem, ChoiceResult& refusal) {
  if (chosenItem == 0) {
    try {
      std::optional<std::string> proposal = ProposeNextExamNumber(state, mode);
      if (!proposal) refusal = {ChoiceOutcome::Refused, kNoExamNumberLeftMessage, ""};
      return proposal.value_or("");
    } catch (const data::DbError& e) {
      refusal = {ChoiceOutcome::Refused, std::string("Yeni sınav numarası bulunamadı: ") + e.what(), ""};
      return "";
    }
  }
  // Item 1 is entry 0. A negative item wraps to a huge entry here, but the chosenItem > 0 test
  // below rejects it, and an item past the end of the list gives an empty number.
  std::size_t entry = static_cast<std::size_t>(chosenItem - 1);
  return chosenItem > 0 && entry < state.examListNumbers.size() ? state.examListNumbers[entry] : "";
}

}  // namespace

bool SeekExamRow(data::Recordset& exams, const std::string& number, const char* indexName) {
  exams.SetIndex(indexName);
  if (exams.RecordCount() == 0) return false;
  exams.MoveFirst();
  exams.Seek({data::Value(number)});
  return !exams.NoMatch();
}

ChoiceResult AcceptExamChoice(AppState& state, Mode mode, std::optional<int> chosenItem) {
  ChoiceResult result;
  if (!chosenItem) {
    state.ilkgecis = false;
    return result;
  }
  std::string number = std::string(text::Trim(NumberToChoose(state, mode, *chosenItem, result)));
  if (result.outcome == ChoiceOutcome::Refused) return result;
  if (number.empty()) {
    state.ilkgecis = false;
    return result;
  }
  // The number is judged by its form, never read as a numeric value.
  if (!data::IsValidExamNumber(number)) {
    result = {ChoiceOutcome::Refused, kInvalidExamNumberMessage, ""};
    return result;
  }
  state.ilkgecis = false;
  if (mode == Mode::Faculty) {
    // From here on "12" is "12  ": the context, the results table name and result.examNo share the
    // padded form.
    number = PaddedExamNumber(number);
    state.context.currentExamNo = number;
    // An exam without results yet, or one whose table has the index already, is not a failure.
    Step([&] { data::AddBookletRankIndex(state.sinavDb, data::ResultTableName(number)); });
  } else {
    state.context.currentVocationalExamNo = number;
  }
  LoadExamContext(state, mode);
  result.outcome = ChoiceOutcome::Accepted;
  result.examNo = number;
  return result;
}

void LoadExamContext(AppState& state, Mode mode) {
  if (mode == Mode::Faculty)
    LoadExamConstants(state);
  else
    LoadVocationalConstants(state);
  LoadAnswerKeys(state, mode);
}

void ReadExamConstantsRow(data::Recordset& exams, const Settings& settings, ExamContext& context) {
  // Cleared outside the step, so an empty or unreadable date leaves it empty, while the other
  // members keep their old value when their field cannot be read.
  context.examDate.clear();
  // An exam without its own institution or description must not show the previous exam's.
  Step([&] {
    data::Value institution = exams.Field("der_adi");
    context.institutionName = institution.IsEmpty() ? settings.institutionName : institution.AsText();
  });
  Step([&] {
    data::Value date = exams.Field("tarih");
    if (!date.IsEmpty()) context.examDate = date.AsText();
  });
  Step([&] {
    data::Value description = exams.Field("Aciklama");
    context.examDescription = description.IsEmpty() ? std::string() : description.AsText();
  });
  // All false at first, so a count that cannot be read does not end the courses in use either.
  std::array<bool, 30> countIsZero{};
  for (int k = 1; k <= 30; ++k) {
    Step([&] {
      std::string name = exams.Field("Munit" + std::to_string(k)).AsText();
      context.courseNames[k - 1] = name;
      context.courseTable[k - 1].displayName = name.empty() ? " " : name;
    });
    Step([&] {
      data::Value count = exams.Field("Munit" + std::to_string(k) + "ss");
      context.courseTable[k - 1].questionCount = count.IsEmpty() ? 0 : count.AsInteger();
      // A count that holds no value is not 0: it does not end the courses in use.
      countIsZero[k - 1] = !count.IsEmpty() && count.AsInteger() == 0;
    });
  }
  // The first zero count ends the courses: counts 20, 15, empty, 0 give courseCount 3, and a zero
  // in Munit1ss gives 0. Courses after it stay in courseTable.
  context.courseCount = 30;
  for (int k = 1; k <= 30; ++k)
    if (countIsZero[k - 1]) {
      context.courseCount = k - 1;
      break;
    }
}

void LoadExamConstants(AppState& state) {
  ExamContext& context = state.context;
  data::Recordset& exams = state.recordsets.sabitRs;
  bool found = false;
  Step([&] { found = SeekExamRow(exams, context.currentExamNo); });
  // A seek that throws leaves found false too, so the previous exam's constants stay.
  if (!found) return;

  ReadExamConstantsRow(exams, state.settings, context);

  Step([&] {
    std::string practical = data::PracticalTableName(context.currentExamNo);
    state.resultsRs.Close();
    if (!state.sinavDb.HasTable(practical)) data::CreatePracticalTable(state.sinavDb, practical);
  });
}

void LoadVocationalConstants(AppState& state) {
  ExamContext& context = state.context;
  data::Recordset& exams = state.recordsets.dbsSabitRs;
  bool found = false;
  Step([&] { found = SeekExamRow(exams, context.currentVocationalExamNo); });
  if (!found) return;
  // Cleared only once the row is found; after that an empty or unreadable field leaves its member
  // empty instead of showing the previous exam's.
  context.vocationalCourseName.clear();
  context.vocationalQuestionCount.clear();
  Step([&] {
    data::Value name = exams.Field("Ders1");
    if (!name.IsEmpty()) context.vocationalCourseName = name.AsText();
  });
  Step([&] {
    data::Value count = exams.Field("sosss");
    if (!count.IsEmpty()) context.vocationalQuestionCount = count.AsText();
  });
}

void LoadAnswerKeys(AppState& state, Mode mode) {
  const bool faculty = mode == Mode::Faculty;
  data::Recordset& keysRs = faculty ? state.recordsets.cevapRs : state.recordsets.dbsCevapRs;
  data::Recordset& firstRowRs = faculty ? state.recordsets.gecicicevapRs : state.recordsets.dbsGecicicevapRs;
  const std::string& number = CurrentExamNumber(state.context, mode);
  std::array<std::string, 5>& keys = faculty ? state.context.answerKeys : state.context.vocationalAnswerKeys;
  const std::size_t keyLength = faculty ? 250 : 100;
  static constexpr std::array<const char*, 5> kKeyFields = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"};

  // Emptied before the seek, so keys of the previous exam do not remain when the row or a field is
  // missing.
  keys.fill(std::string());
  bool found = false;
  Step([&] { found = SeekExamRow(keysRs, number, "S_No"); });
  if (found)
    for (std::size_t b = 0; b < kKeyFields.size(); ++b)
      Step([&] {
        data::Value key = keysRs.Field(kKeyFields[b]);
        keys[b] = key.IsEmpty() ? std::string(keyLength, ' ') : key.AsText();
      });

  // The first row of gecicicevap mirrors the keys; an empty key is stored as no value.
  Step([&] {
    if (firstRowRs.RecordCount() == 0) return;
    firstRowRs.MoveFirst();
    firstRowRs.Edit();
    // Nested steps let one refused field pass while the rest still reach Update. A key of blanks
    // is stored as blanks; only a zero-length key becomes no value.
    for (std::size_t b = 0; b < kKeyFields.size(); ++b)
      Step([&] { firstRowRs.SetField(kKeyFields[b], keys[b].empty() ? data::Value() : data::Value(keys[b])); });
    // A failed Update must end the edit before the exception goes on; the outer Step then absorbs
    // it if it is a DbError or TextError.
    try {
      firstRowRs.Update();
    } catch (...) {
      firstRowRs.CancelUpdate();
      throw;
    }
  });
}

}  // namespace app
