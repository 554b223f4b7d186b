#pragma once
// The report order chosen in the sort boxes, as an index name of the results table.
#include <string>
#include <string_view>

namespace app {

// Combo2 of the faculty report panel: "Numara" -> "Numara", "Adı Soyadı" -> "E_Adi",
// "Toplam Puan" -> "der_KPS"; any other text leaves sortIndexName unchanged.
void SortIndexFromCombo2(std::string_view comboText, std::string& sortIndexName);

// Combo6 of the vocational list panel: "Adı Soyadı" -> "E_Adi", "Öğrenci No" -> "E_DERNO",
// "Puan" -> "der_sos"; any other text leaves sortIndexName unchanged.
void SortFieldFromCombo6(std::string_view comboText, std::string& sortIndexName);

}  // namespace app
