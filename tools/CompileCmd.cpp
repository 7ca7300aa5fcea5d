#include "BankTool.h"
#include "Error.h"

namespace banktool {

int CmdCompile(const Args&) { qd::Raise(qd::kErrReserved, "not available yet"); }

}  // namespace banktool
