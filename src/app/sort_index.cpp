/*
 * Looks up a sort box's text in its panel's own three-row table through one shared search, which
 * overwrites the caller's index name only on a match.
 */
#include "app/sort_index.h"

#include <array>
#include <utility>

namespace app {
namespace {

using SortChoices = std::array<std::pair<std::string_view, std::string_view>, 3>;

// The match is byte for byte, so a different case or a trailing blank keeps the previous order.
void SortIndexFromChoices(const SortChoices& choices, std::string_view comboText, std::string& sortIndexName) {
  for (const auto& [item, indexName] : choices)
    if (comboText == item) {
      sortIndexName = indexName;
      return;
    }
}

}  // namespace

void SortIndexFromCombo2(std::string_view comboText, std::string& sortIndexName) {
  static constexpr SortChoices kChoices = {{{"Numara", "Numara"}, {"Adı Soyadı", "E_Adi"}, {"Toplam Puan", "der_KPS"}}};
  SortIndexFromChoices(kChoices, comboText, sortIndexName);
}

void SortFieldFromCombo6(std::string_view comboText, std::string& sortIndexName) {
  // A fourth row needs a larger SortChoices, whose size both tables share.
  static constexpr SortChoices kChoices = {{{"Adı Soyadı", "E_Adi"}, {"Öğrenci No", "E_DERNO"}, {"Puan", "der_sos"}}};
  SortIndexFromChoices(kChoices, comboText, sortIndexName);
}

}  // namespace app
