/*
 * Builds a tiny palette bitmap byte by byte in memory and writes it to a path the test chooses.
 */
#pragma once
// Small picture files for the tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// A 2 x 2 BMP of 8 bits per pixel with a four-colour palette.
inline std::vector<unsigned char> EightBitBmp() {
  std::vector<unsigned char> b = {'B', 'M'};
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
  // File header, info header and four palette entries come to 70 bytes; the 8 pixel bytes make 78.
  const std::uint32_t offset = 14 + 40 + 4 * 4;
  u32(offset + 8); u32(0); u32(offset);
  u32(40); u32(2); u32(2); u16(1); u16(8); u32(0); u32(8); u32(2835); u32(2835); u32(4); u32(0);
  for (std::uint32_t colour : {0x000000u, 0x0000FFu, 0x00FF00u, 0xFF0000u}) u32(colour);
  // Each row is two pixels padded to four bytes, as BMP requires: 0 2 0 0, then 1 3 0 0.
  for (unsigned char row : {0, 1}) { b.push_back(row); b.push_back(static_cast<unsigned char>(row + 2)); b.push_back(0); b.push_back(0); }
  return b;
}

inline void WriteEightBitBmp(const std::filesystem::path& path) {
  const auto bytes = EightBitBmp();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
