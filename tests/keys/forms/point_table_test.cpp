/*
 * Drives the point table from the constants editor the way a user would, with real clicks and
 * typing, and checks the result in the table's model and in the database. The fixture opens the
 * editor for a chosen exam. Each test then hands WithTable a callback that runs while the modal
 * table is up, and once the table has closed it looks at what was stored. StoreConstants must run
 * before the numbering button is clicked, because the expected booklet numbers come from the
 * counts and course order it writes.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "constants/forms/frm_sabitler.h"
#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "keys/booklet_layout.h"
#include "keys/forms/answer_key_panels.h"
#include "keys/forms/frm_dbs_puan.h"
#include "keys/forms/question_point_model.h"
#include "support/program_folder.h"

namespace {

using keysforms::frmDBSPuan;

class PointTableTest : public AnaTest {
 protected:
  // The editor is closed before the base fixture goes, and the pending deleteLater calls are
  // carried out by hand because no event loop runs at this point to do it.
  void TearDown() override {
    if (frmSABITLER* editor = OpenConstantsEditor()) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnaTest::TearDown();
  }
  frmSABITLER& Open() {
    Started();
    FrmSabitlerActions& actions = InstallConstantsEditor(*ana);
    keysforms::InstallAnswerKeyPanels(*ana, {&actions.pointTable});
    Choose(0);
    ana->sabit->trigger();
    frmSABITLER* editor = OpenConstantsEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // "Tablo"; `act` runs while the table is shown, then the table is closed through its frame.
  // Returns whether the table was shown.
  bool WithTable(frmSABITLER& editor, const std::function<void(frmDBSPuan&)>& act) {
    bool shown = false;
    // The click below does not return while the modal table is up, so the work is queued first and
    // runs inside the table's own event loop. An ASSERT that fails in `act` leaves only `act`; the
    // close after it still runs and lets the click return.
    QTimer::singleShot(0, [&] {
      auto* table = editor.findChild<frmDBSPuan*>();
      if (!table) return;
      shown = true;
      EXPECT_TRUE(table->isModal());
      EXPECT_EQ(QApplication::activeModalWidget(), table);
      act(*table);
      table->close();
    });
    editor.Command9->click();
    return shown;
  }
  static QStringList Column(const frmDBSPuan& table, int column) {
    QStringList cells;
    for (int r = 0; r < table.model->rowCount(); ++r) cells << table.model->index(r, column).data().toString();
    return cells;
  }
  // The cell box the grid has open (a closed one may linger until deleted).
  static QLineEdit* OpenPointBox(const frmDBSPuan& table) {
    // isHidden() tells whether the box itself was hidden, whatever the state of its parents, so a
    // finished box awaiting deletion is passed over.
    for (QLineEdit* box : table.DBGrid1->findChildren<QLineEdit*>())
      if (!box->isHidden()) return box;
    return nullptr;
  }
  static QStringList Numbers(int from, int to) {
    QStringList n;
    for (int q = from; q <= to; ++q) n << QString::number(q);
    return n;
  }
  std::string StoredPoint(const std::string& a) {
    data::Recordset rs = state.dbsDb.OpenQuery(
        {"PuanTablo", {{"s_no", data::Criterion::Op::Equals, data::Value("0001")}, {"A", data::Criterion::Op::Equals, data::Value(a)}}, {}});
    if (rs.RecordCount() == 0) return "<none>";
    rs.MoveFirst();
    return rs.Field("Puan").AsText() + "|" + rs.Field("B").AsText();
  }
  // Gives courses 1, 2, 3 the counts 10, 5, 8 and the places 2, 3, 1 in booklet B. B therefore
  // holds course 3 as questions 1 to 8, course 1 as 9 to 18 and course 2 as 19 to 23.
  void StoreConstants() {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({data::Value("0001")});
    ASSERT_FALSE(sabit.NoMatch());
    sabit.Edit();
    sabit.SetField("Munit1ss", data::Value(10));
    sabit.SetField("Munit2ss", data::Value(5));
    sabit.SetField("Munit3ss", data::Value(8));
    sabit.Update();
    data::Recordset sorular = state.sinavDb.OpenTable("Sorular");
    for (auto [course, b] : {std::pair{1, 2}, {2, 3}, {3, 1}}) {
      sorular.AddNew();
      sorular.SetField("S_No", data::Value("0001"));
      sorular.SetField("A", data::Value(course));
      sorular.SetField("B", data::Value(b));
      sorular.Update();
    }
  }
};

TEST_F(PointTableTest, TabloSeedsOnceAndShowsTheRowsInNumericOrder) {
  frmSABITLER& editor = Open();
  const int activations = editor.ActivationCount();
  EXPECT_TRUE(WithTable(editor, [&](frmDBSPuan& table) {
    EXPECT_EQ(table.windowTitle(), "DBS Soru No ve Puan Girişi");
    EXPECT_EQ(table.parentWidget(), &editor);
    QStringList headers;
    for (int c = 0; c < 8; ++c) headers << table.model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"s_no", "A", "B", "C", "D", "E", "", "Puan"}));
    // Sorted as text, "10" would come before "2"; the comparison with 1, 2, 3, ... rules that out.
    EXPECT_EQ(Column(table, 1), Numbers(1, 250));
    EXPECT_EQ(Column(table, 0).front(), "0001");
    EXPECT_FALSE(table.model->flags(table.model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(table.model->flags(table.model->index(0, 7)) & Qt::ItemIsEditable);
  }));
  EXPECT_EQ(editor.ActivationCount(), activations + 1);  // the editor reloads after the close
  // The second opening finds the rows in place; seeding again would leave 500 rows instead of 250.
  EXPECT_TRUE(WithTable(editor, [](frmDBSPuan&) {}));
  EXPECT_EQ(apptest::RowsOf(state.dbsDb, "PuanTablo", "0001"), 250);
  EXPECT_EQ(data::Database::OpenHandleCount(folder.path() / "dbs.mdb"), 1);  // its handles are gone
}

TEST_F(PointTableTest, TypedPointIsStoredAndTheNumberingOrdersByBooklet) {
  frmSABITLER& editor = Open();
  StoreConstants();
  EXPECT_TRUE(WithTable(editor, [&](frmDBSPuan& table) {
    // A point typed into row 3 and left for another cell, one typed into row 5 and left open.
    const QModelIndex third = table.model->index(2, keysforms::kPointColumn);
    table.DBGrid1->setCurrentIndex(third);
    table.DBGrid1->edit(third);
    QLineEdit* box = OpenPointBox(table);
    ASSERT_NE(box, nullptr);
    TypeText(box, QStringLiteral("2,5"));
    // Moving to another cell is what commits the open box, so the point is expected in the
    // database right after it, with the table still open.
    table.DBGrid1->setCurrentIndex(table.model->index(3, keysforms::kPointColumn));
    EXPECT_EQ(StoredPoint("3"), "2,5|");

    table.Command16->click();
    // Courses 1 and 2 take questions 1 to 15 of booklet A, so 16 is the first of course 3, which
    // opens B. Question 1 follows those 8 questions and becomes 9.
    EXPECT_EQ(StoredPoint("16"), "|1");
    EXPECT_EQ(StoredPoint("1"), "|9");
    EXPECT_EQ(Column(table, 2).mid(0, 3), (QStringList{"9", "10", "11"}));

    table.Image1[1]->click();  // ordered by B: the 0s first, then 1, 2, ...
    // Questions 24 to 250 belong to no course and carry 0, so the comparison has to be numeric and
    // allow equal neighbours.
    QStringList b = Column(table, 2);
    for (int r = 1; r < b.size(); ++r) EXPECT_LE(b[r - 1].toInt(), b[r].toInt()) << r;
    EXPECT_EQ(Column(table, 1).at(b.indexOf("1")), "16");
    table.Image1[0]->click();
    EXPECT_EQ(Column(table, 1), Numbers(1, 250));

    const QModelIndex fifth = table.model->index(4, keysforms::kPointColumn);
    table.DBGrid1->setCurrentIndex(fifth);
    table.DBGrid1->edit(fifth);
    box = OpenPointBox(table);
    ASSERT_NE(box, nullptr);
    // The box is left open on purpose: WithTable closes the table next, and the text must be
    // committed by that close.
    TypeText(box, QStringLiteral("12345"));
  }));
  // Of the five typed characters four are stored, and question 5 of course 1 has the number 5 + 8
  // = 13 in booklet B.
  EXPECT_EQ(StoredPoint("5"), "1234|13");
}

TEST_F(PointTableTest, FailedSeedingShowsItsMessageAndNoTable) {
  frmSABITLER& editor = Open();
  // Without its table the seeding cannot succeed, so the click must end in a message and WithTable
  // must report that nothing was shown.
  state.dbsDb.DropTable("PuanTablo");
  EXPECT_FALSE(WithTable(editor, [](frmDBSPuan&) {}));
  ASSERT_FALSE(prompts.messages.empty());
  EXPECT_FALSE(prompts.messages.back().text.isEmpty());
}

}  // namespace
