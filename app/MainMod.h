#pragma once
// The exam operations over the shared state: build, open, load, reset, load a
// question, write the status, end the exam, close.
#include <cstdint>
#include <functional>

#include "ExamState.h"

namespace MainMod {

void MkTest(std::int16_t category);
void OpenTest();
void LdIdData();
void InitExam();
void LdQue();
void SetStatus(std::uint8_t value);
void EndExam(std::uint8_t code);
void CloseQue();
void CloseTest();

// The exam screen registers how EndExam closes it (nothing by default).
void SetExamScreenCloser(std::function<void()> closer);

}  // namespace MainMod
