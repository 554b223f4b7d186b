#pragma once
// Pictures for the report sheets: a picture file decoded and made a PNG held in memory, so that
// the workbook embeds it and links to no local path.
#include <filesystem>
#include <optional>
#include <vector>

namespace reports {

struct PngPicture {
  std::vector<unsigned char> png;
  int width = 0;
  int height = 0;
};

// Any BMP depth (and the other formats stb reads); nullopt for a file that is no such picture.
std::optional<PngPicture> ReadPictureAsPng(const std::filesystem::path& path);

}  // namespace reports
