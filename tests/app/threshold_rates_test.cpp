/*
 * Checks that LoadThresholdRates fills the thirty rates of the current exam from sabit3, or sets
 * them to 50 when it finds no row.
 */
#include "app/threshold_rates.h"

#include <gtest/gtest.h>

#include "support/program_folder.h"

namespace app {
namespace {

class ThresholdRatesTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // Fields not listed stay empty. The numbers start at 1, so or1 ends up in thresholdRates[0].
  void AddRates(const std::string& number, const std::vector<std::pair<int, data::Value>>& rates) {
    data::Recordset rs = state.sinavDb.OpenTable("sabit3");
    rs.AddNew();
    rs.SetField("s_no", data::Value(number));
    for (const auto& [k, v] : rates) rs.SetField("or" + std::to_string(k), v);
    rs.Update();
  }
};

TEST_F(ThresholdRatesTest, EmptyTableLeavesFiftyAndTheFlag) {
  state.context.currentExamNo = "0001";
  // Neither 0 nor 1, so an untouched flag can be told from one that was set.
  state.constantsMissing = 7;
  LoadThresholdRates(state);
  for (double rate : state.thresholdRates) EXPECT_EQ(rate, 50);
  EXPECT_EQ(state.constantsMissing, 7);
}

TEST_F(ThresholdRatesTest, StoredRatesEmptyAsZeroAndMissingRow) {
  AddRates("12  ", {{1, 40}, {3, 62.5}, {4, 0}});
  AddRates("0002", {{1, 10}});
  state.context.currentExamNo = "12  ";
  state.constantsMissing = 1;
  LoadThresholdRates(state);
  EXPECT_EQ(state.constantsMissing, 0);
  EXPECT_EQ(state.thresholdRates[0], 40);
  // or2 was left empty in a row that exists, so it counts as 0 and not as 50.
  EXPECT_EQ(state.thresholdRates[1], 0);
  EXPECT_EQ(state.thresholdRates[2], 62.5);
  EXPECT_EQ(state.thresholdRates[3], 0);
  EXPECT_EQ(state.thresholdRates[29], 0);

  // The table has rows but none for this number: the flag becomes 1 and the rates loaded before
  // are overwritten.
  state.context.currentExamNo = "0009";
  LoadThresholdRates(state);
  EXPECT_EQ(state.constantsMissing, 1);
  for (double rate : state.thresholdRates) EXPECT_EQ(rate, 50);
}

}  // namespace
}  // namespace app
