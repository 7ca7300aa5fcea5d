// quendrill-bank-sources: the bank tool's commands that read bank sources,
// pictures or JSON, with Qt, the one that reads aloud, and the history
// commands, which may ask the school's server; quendrill-bank starts it for
// them.
#include "Commands.h"

namespace {

const banktool::Command kCommands[] = {
    {"compile", banktool::CmdCompile},     {"check", banktool::CmdCheck},
    {"quality", banktool::CmdQuality},     {"import", banktool::CmdImport},
    {"decompile", banktool::CmdDecompile}, {"say", banktool::CmdSay},
    {"history", banktool::CmdHistory},     {"history-server", banktool::CmdHistoryServer},
};

}  // namespace

int main(int argc, char** argv) { return banktool::RunCommand(std::begin(kCommands), std::end(kCommands), argc, argv); }
