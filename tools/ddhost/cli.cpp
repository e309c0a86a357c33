#include "tools/ddhost/cli.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "catalogue/names.h"

namespace ddhost {

namespace {

int usage() {
  std::cerr << "usage: ddhost [--set NAME=VALUE]... [--device NAME=VALUE]... [--service-code NNNN] [--trace] COMMAND "
               "...\n"
               "  info | catalogue | dump\n"
               "  var|cmd|menu|method|refresh|array NAME\n"
               "  validity var|method NAME\n"
               "  run METHOD [--in-abort] [--abort-after N] [--abort-methods A,B,...]\n"
               "VALUE: an integer, a decimal number, or s:TEXT\n";
  return 2;
}

hm::Variant parseValue(const std::string& text) {
  if (text.rfind("s:", 0) == 0) return hm::Variant::str(text.substr(2));
  size_t used = 0;
  if (text.find_first_of(".eE") == std::string::npos) {
    long long v = std::stoll(text, &used);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(text);
    return hm::Variant::integer(v);
  }
  double d = std::stod(text, &used);
  if (used != text.size()) throw std::invalid_argument(text);
  return hm::Variant::r8(d);
}

void info(Identity& k, th::Json& j) {
  j.beginObject();
  j.key("ManufacturerIcon").integer(k.ManufacturerIcon());
  j.key("ManufacturerName").str(k.ManufacturerName());
  j.key("DeviceIcon").integer(k.DeviceIcon());
  j.key("DeviceName").str(k.DeviceName());
  j.key("DeviceDescription").str(k.DeviceDescription());
  j.key("ExternalHelpFile").str(k.ExternalHelpFile());
  j.key("StdMenuEntry").beginArray();
  for (int i = 0; i <= 13; ++i) {
    auto e = k.StdMenuEntry(i);
    if (e)
      j.str(*e);
    else
      j.null();
  }
  j.endArray();
  j.key("ExtMenuEntry").str(k.ExtMenuEntry(0));
  j.key("ServerPath").str(k.ServerPath());
  j.key("ServerName").str(k.ServerName());
  j.key("GetLocalVersion").str(k.GetLocalVersion());
  j.endObject();
}

void dump(th::Session& s, th::Json& j) {
  j.beginObject();
  j.key("variables").beginArray();
  for (auto n : cat::kVariableNames) th::writeVariable(j, *s.computeVar(std::string(n)));
  j.endArray();
  j.key("commands").beginArray();
  for (auto n : cat::kCommandNames) th::writeCommand(j, *s.computeCmd(std::string(n)));
  j.endArray();
  j.key("menus").beginArray();
  for (auto n : cat::kMenuNames) th::writeMenu(j, *s.computeMenu(std::string(n)));
  j.endArray();
  j.key("methods").beginArray();
  for (auto n : cat::kMethodNames) th::writeMethod(j, *s.computeMethod(std::string(n)));
  j.endArray();
  j.key("refresh_relations").beginArray();
  for (auto n : cat::kRelationNames) th::writeRelation(j, *s.computeRelation(std::string(n)));
  j.endArray();
  j.key("item_arrays").beginArray();
  for (auto n : cat::kArrayNames) th::writeArray(j, *s.computeArray(std::string(n)));
  j.endArray();
  j.endObject();
}

int runCommand(int argc, char** argv, Frontend& frontend) {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, hm::Variant>> sets, device;
  bool trace = false, inAbort = false;
  int abortAfter = 0;
  std::vector<std::string> abortMethods;
  std::optional<uint32_t> serviceCode;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--set" && i + 1 < argc) {
      std::string kv = argv[++i];
      auto eqPos = kv.find('=');
      if (eqPos == std::string::npos || eqPos == 0) return usage();
      sets.emplace_back(kv.substr(0, eqPos), parseValue(kv.substr(eqPos + 1)));
    } else if (a == "--service-code" && i + 1 < argc) {
      std::string code = argv[++i];
      if (code.empty() || code.size() > 9 || code.find_first_not_of("0123456789") != std::string::npos) return usage();
      serviceCode = static_cast<uint32_t>(std::stoul(code));
    } else if (a == "--device" && i + 1 < argc) {
      std::string kv = argv[++i];
      auto eqPos = kv.find('=');
      if (eqPos == std::string::npos || eqPos == 0) return usage();
      device.emplace_back(kv.substr(0, eqPos), parseValue(kv.substr(eqPos + 1)));
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--in-abort") {
      inAbort = true;
    } else if (a == "--abort-after" && i + 1 < argc) {
      abortAfter = std::stoi(argv[++i]);
    } else if (a == "--abort-methods" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      for (std::string m; std::getline(ss, m, ',');)
        if (!m.empty()) abortMethods.push_back(m);
    } else {
      args.push_back(a);
    }
  }
  if (args.empty()) return usage();
  const std::string& cmd = args[0];

  th::Session s;
  for (auto& [n, v] : sets) s.host.set(n, v);
  for (auto& [n, v] : device) s.host.state->device[n].push_back(v);
  s.host.state->abortAfter = abortAfter;
  s.host.state->abortMethods = abortMethods;
  s.settings.serviceCode = serviceCode;
  std::shared_ptr<void> connection = frontend.connect(s);
  th::Json j;
  int rc = 0;
  std::string plain;

  try {
    if (cmd == "info" && args.size() == 1) {
      info(*frontend.identity(), j);
    } else if (cmd == "catalogue" && args.size() == 1) {
      s.initAll();
      for (auto& [kind, name] : s.host.state->registrationOrder) plain += std::to_string(kind) + " " + name + "\n";
    } else if (cmd == "dump" && args.size() == 1) {
      s.initAll();
      dump(s, j);
    } else if (args.size() == 2 && cmd == "var") {
      s.initAll();
      th::writeVariable(j, *s.computeVar(args[1]));
    } else if (args.size() == 2 && cmd == "cmd") {
      s.initAll();
      th::writeCommand(j, *s.computeCmd(args[1]));
    } else if (args.size() == 2 && cmd == "menu") {
      s.initAll();
      th::writeMenu(j, *s.computeMenu(args[1]));
    } else if (args.size() == 2 && cmd == "method") {
      s.initAll();
      th::writeMethod(j, *s.computeMethod(args[1]));
    } else if (args.size() == 2 && cmd == "refresh") {
      s.initAll();
      th::writeRelation(j, *s.computeRelation(args[1]));
    } else if (args.size() == 2 && cmd == "array") {
      s.initAll();
      th::writeArray(j, *s.computeArray(args[1]));
    } else if (args.size() == 3 && cmd == "validity" && (args[1] == "var" || args[1] == "method")) {
      s.initAll();
      bool v = args[1] == "var" ? s.varValidity(args[2]) : s.methodValidity(args[2]);
      plain = v ? "true\n" : "false\n";
    } else if (args.size() == 2 && cmd == "run") {
      s.initAll();
      auto before = s.host.state->values;
      s.host.clearTrace();
      s.run(args[1], inAbort);
      th::writeRun(j, *s.host.state, before);
    } else {
      return usage();
    }
  } catch (const hm::HostError& e) {
    std::cerr << "ddhost: the call failed: " << e.what() << "\n";
    rc = 1;
  }
  connection.reset();
  if (trace)
    for (auto& l : s.host.traceLines()) std::cerr << l << "\n";
  if (cmd != "run")  // run prints its log
    for (auto& m : s.host.state->errors) std::cerr << "log: " << m << "\n";
  if (rc) return rc;
  if (!plain.empty())
    std::cout << plain;
  else
    std::cout << j.text() << "\n";
  return 0;
}

}  // namespace

int run(int argc, char** argv, Frontend& frontend) {
  try {
    return runCommand(argc, argv, frontend);
  } catch (const std::exception& e) {
    std::cerr << "ddhost: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace ddhost
