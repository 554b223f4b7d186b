// dbdump FILE: prints the layout of a database file (tables, fields, indexes).
// dbdump FILE --rows TABLE: prints the table's rows (see data/rows_dump.h).
#include <cstring>
#include <iostream>

#include "data/db_error.h"
#include "data/layout_dump.h"
#include "data/rows_dump.h"

int main(int argc, char** argv) {
  const bool layout = argc == 2;
  const bool rows = argc == 4 && std::strcmp(argv[2], "--rows") == 0;
  if (!layout && !rows) {
    std::cerr << "Kullanım: dbdump DOSYA [--rows TABLO]\n";
    return 2;
  }
  try {
    if (layout)
      std::cout << data::DumpLayoutOfFile(argv[1]);
    else
      data::DumpRowsOfFile(argv[1], argv[3], std::cout);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
