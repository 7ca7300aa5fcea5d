#include "BankTool.h"
#include "Error.h"

namespace banktool {

int CmdCheck(const Args&) { qd::Raise(qd::kErrReserved, "not available yet"); }

}  // namespace banktool
