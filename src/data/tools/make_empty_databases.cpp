// make_empty_databases FOLDER: writes the delivered empty databases (sinav.mdb, dbs.mdb,
// gecici.mdb) and ilksifre.ini into the program folder; files that exist are left alone.
#include <iostream>

#include "data/delivered_schema.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Kullanım: make_empty_databases KLASÖR\n";
    return 2;
  }
  try {
    for (const std::string& name : data::WriteMissingDeliveredFiles(argv[1]))
      std::cout << name << " yazıldı\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
