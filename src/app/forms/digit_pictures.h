#pragma once
// The ten digit pictures of the progress panel: a yellow slanted seven-segment digit on blue,
// 43 x 65 pixels, drawn by the program itself.
#include <QPixmap>
#include <array>

namespace forms {

constexpr int kDigitWidth = 43;
constexpr int kDigitHeight = 65;

QPixmap DrawDigitPicture(int digit);
std::array<QPixmap, 10> DrawDigitPictures();

}  // namespace forms
