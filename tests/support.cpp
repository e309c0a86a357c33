/*
 * Runs the ddhost executable through a shell with the given arguments, discards its stderr,
 * collects all of its stdout, and reports the exit status through the pointer when one is given.
 */
#include "tests/support.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace test {

std::string ddhost(const std::string& args, int* exitCode) {
  std::string cmd = std::string(DDHOST_PATH) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  if (exitCode) *exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

}  // namespace test
