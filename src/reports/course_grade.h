#pragma once
// The course grade of the threshold grade workbooks, computed in single precision step by step as
// the sheet shows it, and the form in which a single-precision number enters a formula as text.
#include <optional>
#include <string>

namespace reports {

// total = coefficient x correct + points; half = (coefficient x questions + maximum) / 2; the
// grade is total + (d - |d|) / 2 with d = total - half: the total at or above the half, else
// twice the total less the half (every missing point below the half counts twice; it can be
// negative). Empty when the correct count is. Every intermediate is a float.
std::optional<float> CourseGrade(float coefficient, std::optional<float> correct, float points, float questions,
                                 float maximum);

// The half of the formula layout: the maximum left out when it is 0 or below.
float FormulaHalfMark(float coefficient, float questions, float maximum);

// The float rounded to seven significant digits, trailing zeros and point dropped, no zero before
// the point (".75", "-.5", "0", "40", "1.234568E+07"): a number literal of a formula.
std::string SingleLiteral(float value);

}  // namespace reports
