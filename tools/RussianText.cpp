#include "RussianText.h"

namespace banktool {

bool RussianConvertible(char32_t c) {
  if (c <= 0xFF) return true;
  if (c >= 0x03B1 && c <= 0x03B3) return true;  // α β γ, shown as А В Г
  if (c == 0x2013 || c == 0x2116) return true;  // en dash, numero sign
  return c >= 0x0410 && c <= 0x0498;
}

bool RussianShownRightly(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if ((c >= 0x0410 && c <= 0x044F) || c == 0x0451) return true;  // А..я, ё
  if (c >= 0x03B1 && c <= 0x03B3) return true;
  if (c == 0x2013 || c == 0x2116) return true;
  // The Latin-1 characters that have the same code in Windows-1251.
  switch (c) {
    case 0xA0: case 0xA4: case 0xA6: case 0xA7: case 0xA9: case 0xAB: case 0xAC:
    case 0xAD: case 0xAE: case 0xB0: case 0xB1: case 0xB5: case 0xB6: case 0xB7: case 0xBB:
      return true;
    default:
      return false;
  }
}

}  // namespace banktool
