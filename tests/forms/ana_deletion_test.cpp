#include "ana_fixture.h"
#include "data/database.h"

namespace {

// A faculty exam with its constants row, as the constants editor leaves it.
void AddFacultyExam(app::AppState& state, const std::string& number, const std::string& description) {
  data::Recordset& sabit = state.recordsets.sabitRs;
  sabit.AddNew();
  sabit.SetField("s_no", number);
  sabit.SetField("Aciklama", description);
  sabit.Update();
}

TEST_F(AnaTest, DeletingAnExamThroughTheMenu) {
  Started();
  AddFacultyExam(state, "0001", "Vize");
  AddFacultyExam(state, "0002", "Final");
  ana->sinavdegis_Click();
  ASSERT_EQ(ana->Combo12->count(), 3);
  Choose(1);  // the first listed exam becomes current
  const std::string current = state.context.currentExamNo;
  const std::string other = current == "0001" ? "0002" : "0001";

  // Cancelled or empty: nothing, and the menus unlocked.
  std::vector<bool> lockedWhileAsked;
  prompts.whileShown = [&] { lockedWhileAsked.push_back(ana->MenusLocked()); };
  prompts.inputs = {std::nullopt, QString("")};
  ana->sinavsil->trigger();
  ana->sinavsil->trigger();
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(prompts.messages.empty());
  ASSERT_EQ(prompts.inputPrompts.size(), 2u);
  EXPECT_EQ(prompts.inputPrompts[0].text, "Silinecek sınav numarasını giriniz");

  // The current exam, typed in another case: refused with the two-line message.
  prompts.inputs = {QString::fromStdString(current).toLower()};
  ana->sinavsil_Click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            "Şu an aktif olan dosyayı silmeye çalıştınız.\nSınav No Değiştirdikten sonra deneyiniz.");
  EXPECT_FALSE(ana->MenusLocked());

  // Not a valid number: refused, nothing dropped.
  prompts.inputs = {QString("genel")};
  ana->sinavsil_Click();
  EXPECT_EQ(prompts.messages.size(), 2u);
  EXPECT_TRUE(state.sinavDb.HasTable("ossgenel"));

  // Another exam, with the chooser shown: the list loses it at once.
  ana->sinavdegis_Click();
  prompts.inputs = {QString::fromStdString(other)};
  ana->sinavsil_Click();
  EXPECT_EQ(prompts.messages.size(), 2u);
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_EQ(ana->Combo12->count(), 2);
  EXPECT_FALSE(ana->Frame13->isHidden());
  EXPECT_TRUE(ana->Frame13->isEnabled());
  state.recordsets.sabitRs.SetIndex("S_NO");
  state.recordsets.sabitRs.Seek({data::Value(other)});
  EXPECT_TRUE(state.recordsets.sabitRs.NoMatch());
  // Locked while the number is asked and while a refusal is shown.
  EXPECT_EQ(lockedWhileAsked, std::vector<bool>(lockedWhileAsked.size(), true));
  EXPECT_EQ(lockedWhileAsked.size(), 7u);
}

TEST_F(AnaTest, TheMaintenanceThroughItsMenuEntry) {
  Started();
  Choose(0);
  bool lockedDuring = false;
  ana->subsystems.releaseDataControls = [&] { lockedDuring = ana->MenusLocked(); };
  ana->dosduz->trigger();
  EXPECT_TRUE(lockedDuring);
  EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].text.toStdString();
  EXPECT_EQ(ana->staLabel->text(), "Dosya Düzenleme işlemi tamamlandı.");
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "ossyedek.mdb"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "dbsyedek.mdb"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "osstazu.mdb"));
  EXPECT_TRUE(state.recordsets.sabitRs.IsOpen());
  EXPECT_EQ(state.context.currentExamNo, "0001");
  EXPECT_EQ(ana->windowTitle(), " Sınav no: 0001");

  // Another handle on a database file: refused with a message, everything usable again.
  data::Database extra = data::Database::Open(folder.path() / "sinav.mdb");
  ana->dosduz_Click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_FALSE(prompts.messages[0].text.isEmpty());
  EXPECT_EQ(ana->staLabel->text(), "");
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(state.sinavDb.IsOpen());
  EXPECT_TRUE(state.recordsets.cevapRs.IsOpen());
}

}  // namespace
