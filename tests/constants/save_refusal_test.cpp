/*
 * Checks that a save which cannot finish leaves the tables and the exam context as they were,
 * whether a box is refused, a step fails halfway or another handle is writing. Each test takes
 * AllRows() first, calls Save() and compares afterwards. AllRows() covers the four constants
 * tables only, so poss0001, which a save would create, is checked separately with HasTable.
 */
#include <chrono>

#include "constants/save_values.h"
#include "save_test_support.h"

namespace {

using namespace constants;
using data::Value;
using savetest::EditorTest;

class SaveRefusalTest : public EditorTest {
 protected:
  // The rows must be there before Show(), which loads the boxes from them. The description set
  // last differs from the stored "Eski", so a save that touched the context would be noticed.
  void SetUp() override {
    EditorTest::SetUp();
    AddRowWith("sabit", {{"s_no", "0001"}, {"Aciklama", "Eski"}, {"Munit1", "Anatomi"}});
    AddRowWith("sabit2", {{"s_no", "0001"}, {"bar1", 1}, {"pra1", 10}});
    AddRowWith("sabit3", {{"s_no", "0001"}, {"or1", 60}});
    AddRowWith("Sorular", {{"S_No", "0001"}, {"A", 1}, {"B", 2}});
    Show();
    state.context.examDescription = "önceki";
  }
};

TEST_F(SaveRefusalTest, RefusedBoxStoresNothing) {
  struct Case {
    BoxArray array;
    int index;
    std::string text;
    std::string message;
  };
  // Each message starts with the label of its box. Some texts are readable but still refused:
  // 31.02.2026 has the form of a date but is no day, and 1e300 is a number too large for its
  // field.
  const Case cases[] = {
      {BoxArray::TxtFields1, kDescriptionBox, std::string(26, 'a'), "Sınav Açıklaması en çok 25 karakter olabilir."},
      {BoxArray::TxtFields1, kDateBox, "31.02.2026", "Tarih: tarih değil."},
      {BoxArray::TxtFields1, kPenaltyBox, "a", "Kaç Yanlış 1 Doğruyu Götürsün?: sayı değil."},
      {BoxArray::TxtFields1, kInstitutionBox, std::string(51, 'K'), "Kurum Adı en çok 50 karakter olabilir."},
      {BoxArray::Text1, 6, std::string(31, 'D'), "Ders 07 Ders Adı en çok 30 karakter olabilir."},
      {BoxArray::TxtFields, CountBox(7), "99999", "Ders 07 Soru Sayısı: değer alanın sınırları dışında."},
      {BoxArray::Text4, CoefficientBox(7), "1e300", "Ders 07 Katsayı: değer alanın sınırları dışında."},
      {BoxArray::Text4, PracticalBox(7), "12a", "Ders 07 Pratik: sayı değil."},
      {BoxArray::Text5, 6, "5x", "Ders 07 Baraj Oran %: sayı değil."},
      {BoxArray::Text3, BookletBox(7, 2), "99999", "Ders 07 Kitapçık C: değer alanın sınırları dışında."},
  };
  const std::vector<savetest::Fields> before = AllRows();
  const app::ExamContext context = state.context;
  for (const Case& c : cases) {
    // The good text is put back after each case, so just one box is wrong at a time.
    const std::string held = boxes->Text(c.array, c.index);
    Write(c.array, c.index, c.text);
    EXPECT_EQ(Save(), std::optional<std::string>(c.message));
    Write(c.array, c.index, held);
    EXPECT_EQ(AllRows(), before) << c.message;
    EXPECT_FALSE(state.sinavDb.HasTable("poss0001"));
    EXPECT_EQ(state.context.examDescription, context.examDescription);
  }
  // With all boxes restored the save succeeds, which proves that each refusal came from its own
  // box.
  ASSERT_EQ(Save(), std::nullopt);
}

TEST_F(SaveRefusalTest, FailureMidSaveRollsEverythingBack) {
  // sabit3 without its index: sabit, the practical table, Sorular and sabit2 are written first.
  state.sinavDb.DropTable("sabit3");
  // Same fields as needed, or1 to or30 included, but the empty last list leaves the table without
  // an index.
  data::TableDef unindexed{"sabit3", {data::TextField("s_no", 4)}, {}};
  for (int k = 1; k <= 30; ++k) unindexed.fields.push_back(data::SingleField("or" + std::to_string(k)));
  state.sinavDb.CreateTable(unindexed);
  // These edits give the steps before sabit3 something new to write, which the rollback then has
  // to undo.
  Write(BoxArray::Text1, 0, "Yeni");
  Write(BoxArray::Text3, BookletBox(1, 1), "5");
  boxes->WriteCheck3(0, kClear);
  // Taken after sabit3 was replaced, since the new table has lost its row.
  const std::vector<savetest::Fields> before = AllRows();
  std::optional<std::string> message = Save();
  ASSERT_TRUE(message.has_value());
  // rfind with position 0 tests for a prefix: the message begins with the step that failed,
  // followed by the cause.
  EXPECT_EQ(message->rfind("Baraj oranları kaydedilemedi: ", 0), 0u) << *message;
  EXPECT_NE(message->find("Hiçbir bilgi kaydedilmedi."), std::string::npos) << *message;
  EXPECT_EQ(AllRows(), before);
  // The rollback covers the creation of the table too, not only changed rows.
  EXPECT_FALSE(state.sinavDb.HasTable("poss0001"));
  EXPECT_EQ(state.context.examDescription, "önceki");
}

TEST_F(SaveRefusalTest, AnotherHandleHoldingAWriteTransaction) {
  const std::vector<savetest::Fields> before = AllRows();
  Write(BoxArray::Text1, 0, "Yeni");
  std::optional<std::string> message;
  {
    data::Database other = data::Database::Open(folder.path() / "sinav.mdb");
    // Never committed. The added row makes this handle a writer until the block ends.
    data::Transaction holding(other);
    data::Recordset rs = other.OpenTable("Gruplar");
    rs.AddNew();
    rs.Update();
    // Has to run inside the block, while the other transaction is still open.
    message = Save();
  }
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("Hiçbir bilgi kaydedilmedi."), std::string::npos);
  EXPECT_EQ(AllRows(), before);
  EXPECT_FALSE(state.sinavDb.HasTable("poss0001"));
}

}  // namespace
