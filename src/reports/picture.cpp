/*
 * Turns a picture file into PNG bytes held in memory: the whole file is read, stb decodes it to
 * raw pixels, and its encoder hands its output to AppendBytes, which collects it in the result.
 */
#include "reports/picture.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace reports {

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<PngPicture> ReadPictureAsPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // The last 0 keeps the picture's own channel count, so a row takes width * channels bytes: 100
  // px of 3 channels give 300.
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 0);
  if (!pixels) return std::nullopt;
  PngPicture picture;
  picture.width = width;
  picture.height = height;
  const int written = stbi_write_png_to_func(AppendBytes, &picture.png, width, height, channels, pixels,
                                             width * channels);
  // Freed before the result is checked, so a failed encoding releases the pixels too.
  stbi_image_free(pixels);
  if (!written || picture.png.empty()) return std::nullopt;
  return picture;
}

}  // namespace reports
