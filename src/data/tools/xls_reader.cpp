// xls_reader <file.xls>: the reader program of the workbooks users pick. It reads the first
// worksheet and writes the cells (or a Turkish refusal) to its standard output for the program,
// which starts it in a child process with limits so that a damaged file never takes it down.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>

#include "data/xls_grid.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path path = argv[1];
  std::string answer;
  try {
    answer = data::ReadXlsGridEncoded(path);
  } catch (const std::bad_alloc&) {
    answer = data::EncodeXlsRefusal(path.filename().string() + " dosyası okunamadı: okumak için bellek yetmedi");
  } catch (const std::exception&) {
    answer = data::EncodeXlsRefusal(path.filename().string() + " dosyası okunamadı");
  }
  return WriteAll(1, answer) ? 0 : 3;
}
