/*
 * Decodes base64 in one pass, gathering six bits per character and emitting three bytes for every
 * four characters. On false, out may hold the bytes decoded so far.
 */
#include "Base64.h"

#include <array>

namespace chromium {

namespace {

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    int8_t value = kTable[static_cast<unsigned char>(c)];
    // Whitespace and line breaks are refused as well, and so is any character after the first '='.
    if (value < 0 || padding > 0) return false;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A single leftover character carries six bits, too few for a byte.
  if (count == 1 || padding > 2) return false;
  if (count == 2) out.push_back(static_cast<char>(bits >> 4));
  // "TWE=" leaves 19, 22 and 4, so bits is 79236: shifted by 10 it gives 77 ('M'), by 2 the low
  // byte 97 ('a').
  if (count == 3) {
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  }
  return true;
}

}  // namespace chromium
