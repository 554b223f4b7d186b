// Reports of evaluated exams, each timed through its registry entry into a file and, in the same
// run, against its floor: raw sqlite3 reading the same rows and raw libxlsxwriter writing the same
// cells, formats, fills, borders, font sizes, hidden columns and cached values, row by row as the
// layer writes; the best of three runs of each side, taken in turn; each case prints layer_s,
// raw_s, their ratio and the peak memory of each side (layer_MB, raw_MB).
// The exam of 10,000 students has 10 courses (every row carries the counts of all 30 slots, as the
// evaluation writes them; practical points for half of them, some below the threshold): the
// detailed result list, the posting list, the grade list, and the all-courses workbook with all 30
// slots in use. The score list runs on 100,000 students; the all-courses theory-practical list on
// 10,000 students in all 30 slots (practical points for half of them in two slots of every three,
// so that the practical and total columns of the third are hidden). The threshold grade workbook
// (20 slots) and its formula layout (15 slots) run on 10,000 students with 285 page breaks. The
// answer details run on 100,000 students of 250 questions in five booklets.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
