#include "BankTool.h"
#include "Error.h"

namespace banktool {

int CmdDraw(const Args&) { qd::Raise(qd::kErrReserved, "not available yet"); }

}  // namespace banktool
