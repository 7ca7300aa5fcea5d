#pragma once
// The test builder: draws one test from the question bank for a category and
// the language chosen on the home screen, and writes it to a new test
// database made from the template. Create one builder per test, set its
// properties, call CreateTest, release it.
#include <array>
#include <cstdint>
#include <string>

#include "Engine.h"

class ClMkTest {
 public:
  // Write-only properties.
  void CandSex(bool value);
  void FileName(const std::string& value);  // ".mdb" is appended
  void KategCode(std::int32_t value);
  void TestCode(std::int32_t value);
  void CandSurN(const std::string& value);
  void CandFirN(const std::string& value);
  void CandIdN(const std::string& value);
  void CandProN(const std::string& value);

  void CreateTest();
  void LdKPic();
  [[nodiscard]] std::int16_t Status() const;

  // (private members: see the builder's source)
};
