/*
 * Computes a course's grade and half mark in float steps, and writes a float as text for a
 * formula. The functions share no state.
 */
#include "reports/course_grade.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace reports {

std::optional<float> CourseGrade(float coefficient, std::optional<float> correct, float points, float questions,
                                 float maximum) {
  if (!correct) return std::nullopt;
  const float weighted = coefficient * *correct;
  const float total = weighted + points;
  const float attainable = coefficient * questions + maximum;
  const float half = attainable / 2.0f;
  const float d = total - half;
  // d - |d| is 0 from d = 0 up and 2d below it, so this is the smaller of d and 0. Coefficient 2,
  // 15 correct of 40, no points and maximum 20: total 30, half 50, d -20, grade 10.
  const float below = (d - std::fabs(d)) / 2.0f;
  return total + below;
}

float FormulaHalfMark(float coefficient, float questions, float maximum) {
  const float theory = coefficient * questions;
  const float attainable = maximum > 0 ? theory + maximum : theory;
  return attainable / 2.0f;
}

std::string SingleLiteral(float value) {
  // Infinity and NaN print without an exponent, so the search for 'e' below would find nothing.
  if (value == 0 || !std::isfinite(value)) return "0";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(value));  // d.dddddde±XX
  std::string text(digits);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string figures = mantissa.substr(0, 1) + mantissa.substr(2);  // seven digits
  while (figures.size() > 1 && figures.back() == '0') figures.pop_back();
  std::string out;
  if (exponent >= 7 || exponent < -5) {
    // Too wide for plain digits: d.dddddE+XX.
    out = figures.substr(0, 1);
    if (figures.size() > 1) out += "." + figures.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += tail;
  } else if (exponent < 0) {
    // 0.05 has exponent -2: one zero and the figure 5 make ".05".
    out = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + figures;
  } else {
    // 40 has the one figure 4 and two whole places, so a zero is added; 12.5 has the figures 125,
    // so the point goes after the second.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (figures.size() <= whole) {
      out = figures + std::string(whole - figures.size(), '0');
    } else {
      out = figures.substr(0, whole) + "." + figures.substr(whole);
    }
  }
  return negative ? "-" + out : out;
}

}  // namespace reports
