/*
 * Triggers the same menu action in the vocational mode, where exams, keys and results live in
 * dbsDb and the reader file is named in an input prompt instead of being picked in a file dialog.
 * The mode must be switched before the exam is chosen, and the constants, keys and reader file
 * must exist before the trigger. One test follows a run to its ranked results, the other runs
 * twice to reach the question about evaluating again.
 */
#include <QApplication>
#include <QTest>
#include <fstream>

#include "app/forms/progress_panel.h"
#include "evaluation/faculty_run.h"
#include "evaluation/forms/evaluation_forms.h"
#include "evaluation/vocational_run.h"
#include "forms/ana_fixture.h"
#include "text/cp1254.h"

namespace {

class AnaVocationalEvaluationTest : public AnaTest {
 protected:
  // Started in the vocational mode with the run installed and a new exam chosen.
  void StartWithExam() {
    Started();
    InstallVocationalEvaluation(*ana);
    // Must come before Choose, so that the choice sets currentVocationalExamNo, from which every
    // later table access takes its number.
    ana->dbs_Click();
    Choose(0);
    examNo = state.context.currentVocationalExamNo;
    ASSERT_FALSE(examNo.empty());
  }
  void AddConstantsAndKeys() {
    data::Recordset sabit = state.dbsDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({data::Value(examNo)});
    // The exam may already have a constants row; editing that one avoids a second row under the
    // same number.
    if (sabit.NoMatch()) {
      sabit.AddNew();
      sabit.SetField("s_no", data::Value(examNo));
    } else {
      sabit.Edit();
    }
    sabit.SetField("dy", data::Value(4));
    sabit.SetField("SOZ_SAP", data::Value(2.0));
    sabit.Update();
    data::Recordset keys = state.dbsDb.OpenTable("Cevap");
    keys.AddNew();
    keys.SetField("s_no", data::Value(examNo));
    keys.SetField("sozel_a", data::Value("AB"));
    keys.Update();
  }
  // Against the key "AB" the first sheet answers AB, two right, and the second AA, one right and
  // one wrong. The different results give the ranking something to order.
  void WriteReaderFile() {
    std::ofstream out(folder / "DBS.dat", std::ios::binary);
    out << text::EncodeCp1254("ÖĞRENCİ             00000001010AAB") << "\r\n";
    out << text::EncodeCp1254("İKİNCİ              00000001020AAA") << "\r\n";
  }
  void ExpectRunEnded() {
    EXPECT_FALSE(ana->MenusLocked());
    EXPECT_TRUE(ana->Frame5->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  std::string examNo;
};

TEST_F(AnaVocationalEvaluationTest, CompletedRunFromTheMenuEndsOnItsStatus) {
  StartWithExam();
  AddConstantsAndKeys();
  WriteReaderFile();
  prompts.inputs = {QStringLiteral("DBS")};
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  EXPECT_TRUE(MessageTexts().empty());
  ASSERT_EQ(prompts.inputPrompts.size(), 1u);
  EXPECT_EQ(prompts.inputPrompts[0].text, QString(evaluation::kVocationalFilePrompt));
  EXPECT_EQ(ana->staLabel->text(), QString(evaluation::kCompletedStatus));
  EXPECT_EQ(ana->progressTotal, 6);  // twice the line count: two lines read, plus one
  EXPECT_EQ(ana->progressDone, 4);
  data::Recordset results = state.dbsDb.OpenTable("oss" + examNo);
  ASSERT_EQ(results.RecordCount(), 2);
  results.MoveFirst();
  // Two right answers at weight 2.0 give 4, which puts this sheet first in der_sos.
  EXPECT_FLOAT_EQ(static_cast<float>(results.Field("E_SOSPUAN").AsDouble()), 4.0f);
  EXPECT_EQ(results.Field("der_sos").AsDouble(), 1);
}

TEST_F(AnaVocationalEvaluationTest, ReevaluationQuestionCancelledEndsTheRun) {
  StartWithExam();
  AddConstantsAndKeys();
  WriteReaderFile();
  prompts.inputs = {QStringLiteral("DBS")};
  ana->degerlendirme->trigger();
  // The prompt needs its answer again for the second run. This time the results of the first run
  // exist, which brings up the question.
  prompts.inputs = {QStringLiteral("DBS")};
  // Without this the status of the first run would still stand, and the empty text checked below
  // could not show that the cancelled run wrote none.
  ana->staLabel->clear();
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  ASSERT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(prompts.okCancelQuestions[0].text,
            QString(evaluation::kReevaluationQuestion).replace(QChar('\r'), QChar('\n')));
  EXPECT_EQ(ana->staLabel->text(), QString());
}

}  // namespace
