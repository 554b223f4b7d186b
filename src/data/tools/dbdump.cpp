// dbdump FILE: prints the layout of a database file (tables, fields, indexes).
#include <iostream>

#include "data/db_error.h"
#include "data/layout_dump.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Kullanım: dbdump DOSYA\n";
    return 2;
  }
  try {
    std::cout << data::DumpLayoutOfFile(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
