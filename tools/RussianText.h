#pragma once
// Which characters a Russian (QLANG 3) text may hold. The exam screen draws
// Russian with a Cyrillic single-byte font through Unicode2Russian, which
// stops the program on a character it cannot convert.
namespace banktool {

// True when Unicode2Russian converts the character (the bank check's rule).
[[nodiscard]] bool RussianConvertible(char32_t c);

// True when the converted character is also shown as the one written: a
// narrower set than RussianConvertible, since for instance "é" converts to
// the code of "й" and "ђ" to that of "№". α, β and γ count as shown rightly:
// they are the answer markers, drawn as А, В and Г. The compiler holds the
// sources to this set.
[[nodiscard]] bool RussianShownRightly(char32_t c);

}  // namespace banktool
