/*
 * These tests open the modal record picker over real tables and check what it shows and which row
 * it hands back. A reader file is imported first, then Picker builds the form from a Faculty or
 * Vocational configuration that sets its name, colour, columns and database. The starting row
 * comes in through state.recordPosition and the chosen row goes out through the same field when
 * the picker closes, so a test sets it before opening and reads it after closing.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "app/forms/form_units.h"
#include "intake/forms/frm_grid.h"
#include "intake/reader_transfer.h"
#include "sheet_editor_fixture.h"

namespace {

using intake::forms::FrmGrid;

class FrmGridTest : public SheetEditorTest {
 protected:
  // Imports numbered sheets through the real reader import. The bytes are already in code page
  // 1254, where \xDD is "İ", and the blank after it keeps the next character out of the hex
  // escape. The number is padded to 10, the length given to the layout.
  void FillFaculty(int sheets) {
    std::string bytes;
    for (int i = 1; i <= sheets; ++i) bytes += SheetLine("OGRENC\xDD " + std::to_string(i), std::to_string(i), "B", "AB") + "\r\n";
    intake::ImportReaderFile(WriteFile(bytes), intake::ReaderLayout::Faculty(10, false), intake::kFacultyIntake,
                             state.sinavDb);
  }
  // Started must have run before, since the main window is passed as the parent. The form is shown
  // without a modal loop, so the test goes on while the picker is open.
  std::unique_ptr<FrmGrid> Picker(FrmGrid::Config config) {
    auto grid = std::make_unique<FrmGrid>(ana.get(), state, prompts, std::move(config));
    grid->show();  // the activation
    return grid;
  }
  static QStringList Headers(const FrmGrid& grid) {
    QStringList headers;
    for (int c = 0; c < grid.model->columnCount(); ++c)
      headers << grid.model->headerData(c, Qt::Horizontal).toString();
    return headers;
  }
  static QString Cell(const FrmGrid& grid, int row, int column) {
    return grid.model->index(row, column).data().toString();
  }
};

TEST_F(FrmGridTest, FacultyPickerShowsItsColumnsInItsColour) {
  Started();
  FillFaculty(3);
  auto grid = Picker(FrmGrid::Faculty());
  EXPECT_EQ(grid->objectName(), QStringLiteral("FrmGrid"));
  EXPECT_EQ(grid->windowTitle(), QStringLiteral("Son Kontrol"));
  EXPECT_TRUE(grid->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(grid->isModal());
  EXPECT_EQ(::forms::BackgroundOf(grid.get()), QColor(128, 128, 128));
  EXPECT_EQ(::forms::BackgroundOf(grid->picButtons), QColor(128, 128, 128));
  EXPECT_EQ(Headers(*grid), (QStringList{"Dersane No", "Ad Soyad", "Grup", "No", "Kitap", "Sözel", "Sayisal"}));
  ASSERT_EQ(grid->model->rowCount(), 3);
  EXPECT_EQ(Cell(*grid, 0, 0), QString());
  // The stored values keep their column width: "OGRENCİ 2" has 9 characters and 11 blanks fill it
  // to 20, and the number "3" gets 9 blanks to reach 10.
  EXPECT_EQ(Cell(*grid, 1, 1), QStringLiteral("OGRENCİ 2") + QString(11, ' '));
  EXPECT_EQ(Cell(*grid, 2, 2), QStringLiteral("3") + QString(9, ' '));
  EXPECT_EQ(Cell(*grid, 0, 4), QString());  // the faculty booklet is E_Kit, not E_KT
  EXPECT_EQ(Cell(*grid, 0, 5), QStringLiteral("AB"));
  EXPECT_EQ(grid->grdDataGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(grid->grdDataGrid->verticalHeader()->isVisibleTo(grid.get()));
  EXPECT_EQ(grid->grdDataGrid->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(grid->cmdClose->text(), QStringLiteral("&Seç"));
  EXPECT_EQ(grid->cmdClose->font().family(), QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(grid->cmdClose->font().pointSizeF(), 8.25);
}

TEST_F(FrmGridTest, WithoutTheMaximisedStateThePickerStillFillsTheScreen) {
  Started();
  FillFaculty(1);
  auto grid = Picker(FrmGrid::Faculty());
  // normalGeometry is the size the window has outside the maximised state, so this holds even
  // where maximising has no effect.
  EXPECT_EQ(grid->normalGeometry(), grid->screen()->availableGeometry());
}

TEST_F(FrmGridTest, VocationalPickerOverDbs) {
  Started();
  // This sheet goes into the other database. The single row expected below shows that the
  // vocational picker reads dbsDb and not this one.
  FillFaculty(1);
  // The line is built by hand because the vocational number is 11 long, while SheetLine pads to
  // 10.
  intake::ImportReaderFile(WriteFile(std::string(20, 'V') + "12345678901" + "D" + "ABC" + "\r\n", "d.dat"),
                           intake::ReaderLayout::Vocational(), intake::kVocationalEditor, state.dbsDb);
  auto grid = Picker(FrmGrid::Vocational());
  EXPECT_EQ(grid->objectName(), QStringLiteral("FrmGridD"));
  EXPECT_EQ(::forms::BackgroundOf(grid.get()), QColor(0, 192, 192));
  EXPECT_EQ(::forms::BackgroundOf(grid->picButtons), QColor(0, 192, 192));
  EXPECT_EQ(Headers(*grid), (QStringList{"Ad Soyad", "Grup", "No", "Kit", "Test", ""}));
  ASSERT_EQ(grid->model->rowCount(), 1);
  EXPECT_EQ(Cell(*grid, 0, 0), QString(20, 'V'));
  EXPECT_EQ(Cell(*grid, 0, 1), QStringLiteral("12345678901"));
  EXPECT_EQ(Cell(*grid, 0, 2), QString());
  EXPECT_EQ(Cell(*grid, 0, 3), QStringLiteral("D"));
  EXPECT_EQ(Cell(*grid, 0, 4), QStringLiteral("ABC"));
  EXPECT_EQ(Cell(*grid, 0, 5), QString());
}

TEST_F(FrmGridTest, PositionInAndOut) {
  Started();
  FillFaculty(8);
  struct Case {
    std::optional<long> in;
    int shown;
  };
  // With eight rows the valid positions are 0 to 7. No position, a negative one, or one past the
  // end such as 8 falls back to the first row.
  const Case cases[] = {{std::nullopt, 0}, {0, 0}, {4, 4}, {7, 7}, {8, 0}, {-1, 0}, {100, 0}};
  for (const Case& c : cases) {
    // -99 stands for "no position" in the trace, as it is not among the cases.
    SCOPED_TRACE(c.in.value_or(-99));
    state.recordPosition = c.in;
    auto grid = Picker(FrmGrid::Faculty());
    EXPECT_EQ(grid->CurrentRow(), c.shown);
    // The caption counts from one while the position counts from zero: row 4 reads "Record: 5".
    EXPECT_EQ(grid->datPrimaryRSCaption->text(), QStringLiteral("Record: %1").arg(c.shown + 1));
    // Closing overwrites the position that was handed in, so an invalid 100 comes back as 0.
    grid->cmdClose->click();
    EXPECT_EQ(state.recordPosition, c.shown);
  }
  // The navigation bar, then the close box.
  state.recordPosition = 2;
  auto grid = Picker(FrmGrid::Faculty());
  // Two steps from position 2 lead to row 4, the fifth record.
  grid->nextButton->click();
  grid->nextButton->click();
  EXPECT_EQ(grid->datPrimaryRSCaption->text(), QStringLiteral("Record: 5"));
  grid->lastButton->click();
  // A step past either end stays where it is: row 7 here, row 0 further down.
  grid->nextButton->click();
  EXPECT_EQ(grid->CurrentRow(), 7);
  grid->firstButton->click();
  grid->previousButton->click();
  EXPECT_EQ(grid->CurrentRow(), 0);
  // Selecting a cell in the grid moves the current record as the buttons do, and the caption
  // follows.
  grid->grdDataGrid->setCurrentIndex(grid->model->index(6, 1));
  EXPECT_EQ(grid->datPrimaryRSCaption->text(), QStringLiteral("Record: 7"));
  // The close box hands the row back just as the button does; there is no way out that discards
  // the choice.
  grid->close();
  EXPECT_EQ(state.recordPosition, 6);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A double click picks as well.
  state.recordPosition = 3;
  // The new picker is built before the assignment destroys the old one, which is already closed
  // and has written its position.
  grid = Picker(FrmGrid::Faculty());
  grid->grdDataGrid_DblClick();
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(state.recordPosition, 3);
}

TEST_F(FrmGridTest, EmptyTableAndViewError) {
  Started();
  // A position of 0 is handed in so that the -1 read later must come from the picker: an empty
  // table has no current row.
  state.recordPosition = 0;
  auto grid = Picker(FrmGrid::Faculty());
  EXPECT_EQ(grid->model->rowCount(), 0);
  EXPECT_EQ(grid->CurrentRow(), -1);
  EXPECT_EQ(grid->datPrimaryRSCaption->text(), QStringLiteral(" "));
  grid->close();
  EXPECT_EQ(state.recordPosition, -1);
  EXPECT_TRUE(prompts.messages.empty());

  // A database file that does not exist gives one message, and the form still opens, without rows.
  // It must not be created by the attempt, which the last check confirms.
  FrmGrid::Config missing = FrmGrid::Faculty();
  missing.database = "yok.mdb";
  grid = Picker(missing);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Bu sınav değerlendirilmemiş"));
  EXPECT_EQ(prompts.messages[0].icon, ::forms::Icon::None);
  EXPECT_TRUE(grid->isVisible());
  grid->cmdClose->click();
  EXPECT_EQ(state.recordPosition, -1);
  EXPECT_FALSE(std::filesystem::exists(folder / "yok.mdb"));
}

}  // namespace
