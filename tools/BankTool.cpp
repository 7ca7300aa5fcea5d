// quendrill-bank: makes and checks the station's data files. The commands
// over the station's own databases run here, without Qt or the PostgreSQL
// client; the commands that read bank sources, pictures or JSON, read
// aloud or may ask the school's server run in quendrill-bank-sources,
// beside this program, which is started in its place.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"
#include "Error.h"

namespace {

constexpr const char* kSourcesTool = "quendrill-bank-sources";

// Replaces this process by the sources tool beside it, with the same
// command and arguments.
int HandOn(const char* command, const banktool::Args& args) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string tool = (ec ? std::filesystem::path(kSourcesTool) : self.parent_path() / kSourcesTool).string();
  std::vector<std::string> words{tool, command};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  ::execv(tool.c_str(), argv.data());
  qd::Raise(qd::kErrFileAccess, "Cannot run '" + tool + "': " + std::strerror(errno));
}

int Compile(const banktool::Args& args) { return HandOn("compile", args); }
int Check(const banktool::Args& args) { return HandOn("check", args); }
int Quality(const banktool::Args& args) { return HandOn("quality", args); }
int Import(const banktool::Args& args) { return HandOn("import", args); }
int Decompile(const banktool::Args& args) { return HandOn("decompile", args); }
int Say(const banktool::Args& args) { return HandOn("say", args); }
int History(const banktool::Args& args) { return HandOn("history", args); }
int HistoryServer(const banktool::Args& args) { return HandOn("history-server", args); }

const banktool::Command kCommands[] = {
    {"template", banktool::CmdTemplate},
    {"workgroup", banktool::CmdWorkgroup},
    {"adduser", banktool::CmdAddUser},
    {"compile", Compile},
    {"check", Check},
    {"quality", Quality},
    {"import", Import},
    {"decompile", Decompile},
    {"draw", banktool::CmdDraw},
    {"mark", banktool::CmdMark},
    {"history", History},
    {"history-server", HistoryServer},
    {"say", Say},
};

}  // namespace

int main(int argc, char** argv) { return banktool::RunCommand(std::begin(kCommands), std::end(kCommands), argc, argv); }
