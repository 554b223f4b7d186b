#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // With a Turkish desktop locale, printf-style code and libxlsxwriter would write "3,5" for 3.5.
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}
