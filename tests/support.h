#pragma once
// Shared helpers for tests that drive the component through the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testhost/session.h"

namespace test {

// A host with every item registered, its trace cleared.
struct Loaded : th::Session {
  Loaded() {
    initAll();
    host.clearTrace();
  }
  // Trace lines of one member call, rendered "Iface.member(args)".
  std::vector<std::string> traceOf(const std::string& var) {
    host.clearTrace();
    computeVar(var);
    return host.traceLines();
  }
};

inline std::vector<std::string> filter(const std::vector<std::string>& lines, const std::string& needle) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  return out;
}

inline std::string json(const th::Variable& v) {
  th::Json j;
  th::writeVariable(j, v);
  return j.text();
}

// Runs ddhost with arguments; answers stdout and sets the exit code.
std::string ddhost(const std::string& args, int* exitCode = nullptr);

}  // namespace test
