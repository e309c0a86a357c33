#include "tools/ddhost/cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalogue/names.h"

namespace ddhost {

namespace {

void usage(std::ostream& out) {
  out << "usage: ddhost [--set NAME=VALUE]... [--device NAME=VALUE]... [--service-code N] [--trace] COMMAND ...\n"
         "  info | catalogue | dump\n"
         "  var|cmd|menu|method|refresh|array NAME\n"
         "  validity var|method NAME\n"
         "  run METHOD [--in-abort] [--abort-after N] [--abort-methods A,B,...]\n"
         "  passes N   computes every item N times (N >= 1); prints the first pass's and the\n"
         "             median of the others' milliseconds\n"
         "VALUE: an integer, a decimal number, or s:TEXT\n";
}

// A value the command line refuses; ddhost names what it was for and the value, and exits with 2.
struct BadValue : std::runtime_error {
  BadValue(const std::string& what, const std::string& value)
      : std::runtime_error("invalid value for " + what + ": " + th::quote(value)) {}
};

// A command line ddhost cannot make out; it names what is wrong, points at --help and exits with 2.
struct BadUsage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A name as the trace writes it: control characters escaped, so that the message stays one line.
std::string escaped(const std::string& name) {
  std::string q = th::quote(name);
  return q.substr(1, q.size() - 2);
}

// A host value, parsed whole: an integer (beyond 32 bits a double, the widest number a host
// value holds), a finite decimal number, or s:TEXT.
hm::Variant parseValue(const std::string& option, const std::string& text) {
  if (text.rfind("s:", 0) == 0) return hm::Variant::str(text.substr(2));
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no plus sign; one before a digit or a point is fine.
  if (text.size() > 1 && text[0] == '+' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
    ++first;
  int64_t i = 0;
  auto ri = std::from_chars(first, last, i);
  if (ri.ptr == last && ri.ec == std::errc()) {
    if (i >= INT32_MIN && i <= INT32_MAX) return hm::Variant::integer(i);
    return hm::Variant::r8(static_cast<double>(i));
  }
  bool integral =
      first != last && std::all_of(first + (*first == '-'), last, [](char c) { return c >= '0' && c <= '9'; });
  if (integral) throw BadValue(option, text);  // an integer beyond 64 bits
  double d = 0;
  auto rd = std::from_chars(first, last, d, std::chars_format::general);
  if (rd.ptr != last || first == last) throw BadValue(option, text);
  if (rd.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero (of its sign); too large is refused.
    d = std::strtod(std::string(first, last).c_str(), nullptr);
  } else if (rd.ec != std::errc()) {
    throw BadValue(option, text);
  }
  if (!std::isfinite(d)) throw BadValue(option, text);
  return hm::Variant::r8(d);
}

// NAME=VALUE, for --set and --device; a refused value names the variable too.
std::pair<std::string, hm::Variant> parseAssignment(const std::string& option, const std::string& text) {
  auto eqPos = text.find('=');
  if (eqPos == std::string::npos || eqPos == 0) throw BadValue(option, text);
  std::string name = text.substr(0, eqPos);
  return {name, parseValue(option + " " + escaped(name), text.substr(eqPos + 1))};
}

// Digits only, at most `max`.
std::optional<uint32_t> count(const std::string& text, uint32_t max) {
  uint32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || r.ec != std::errc() || r.ptr != text.data() + text.size() || v > max) return std::nullopt;
  return v;
}

uint32_t parseCount(const std::string& option, const std::string& text, uint32_t max) {
  if (auto v = count(text, max)) return *v;
  throw BadValue(option, text);
}

struct Options {
  std::vector<std::pair<std::string, hm::Variant>> sets, devices;
  std::optional<uint32_t> serviceCode;
  bool trace = false, inAbort = false, help = false;
  int32_t abortAfter = 0;
  std::vector<std::string> abortMethods;
};

// The options: a flag, or an option that takes the next argument as its value.
struct Option {
  const char* name;
  void (*flag)(Options&);
  void (*value)(Options&, const std::string& option, const std::string& text);
};
const Option kOptions[] = {
    {"--set", nullptr, [](Options& o, auto& n, auto& t) { o.sets.push_back(parseAssignment(n, t)); }},
    {"--device", nullptr, [](Options& o, auto& n, auto& t) { o.devices.push_back(parseAssignment(n, t)); }},
    {"--service-code", nullptr,
     [](Options& o, auto& n, auto& t) {
       // The code is a secret: its refusal says what the option takes, never what it was given.
       o.serviceCode = count(t, UINT32_MAX);
       if (!o.serviceCode) throw std::runtime_error("invalid value for " + n + ": not an integer from 0 to 4294967295");
     }},
    {"--trace", [](Options& o) { o.trace = true; }, nullptr},
    {"--in-abort", [](Options& o) { o.inAbort = true; }, nullptr},
    {"--abort-after", nullptr,
     [](Options& o, auto& n, auto& t) { o.abortAfter = static_cast<int32_t>(parseCount(n, t, INT32_MAX)); }},
    {"--abort-methods", nullptr,
     [](Options& o, auto&, auto& t) {
       std::stringstream ss(t);
       for (std::string m; std::getline(ss, m, ',');)
         if (!m.empty()) o.abortMethods.push_back(m);
     }},
    {"--help", [](Options& o) { o.help = true; }, nullptr},
    {"-h", [](Options& o) { o.help = true; }, nullptr},
};

// An argument that is neither an option nor its value is a word of the command, unless it reads
// as an option; a negative number does not.
bool looksLikeOption(const std::string& a) {
  return a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1])) && a[1] != '.';
}

// The commands and the words each takes after it, as the usage names them.
struct Command {
  std::string_view name;
  std::vector<std::string_view> operands;
};
const Command kCommands[] = {
    {"info", {}},        {"catalogue", {}},   {"dump", {}},         {"var", {"NAME"}},
    {"cmd", {"NAME"}},   {"menu", {"NAME"}},  {"method", {"NAME"}}, {"refresh", {"NAME"}},
    {"array", {"NAME"}}, {"run", {"METHOD"}}, {"passes", {"N"}},    {"validity", {"var|method", "NAME"}},
};

// Refuses a command line that names no known command or gives it too few or too many words.
void checkCommand(const std::vector<std::string>& args) {
  auto c = std::find_if(std::begin(kCommands), std::end(kCommands), [&](auto& x) { return args[0] == x.name; });
  if (c == std::end(kCommands)) throw BadUsage("unknown command: " + th::quote(args[0]));
  size_t given = args.size() - 1;
  if (c->name == "validity" && given >= 1 && args[1] != "var" && args[1] != "method")
    throw BadValue("validity", args[1]);
  if (given > c->operands.size()) throw BadUsage("extra argument: " + th::quote(args[c->operands.size() + 1]));
  if (given < c->operands.size()) {
    std::string missing;
    for (size_t i = given; i < c->operands.size(); ++i) missing.append(" ").append(c->operands[i]);
    throw BadUsage(args[0] + " needs" + missing);
  }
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

// Times `passes` passes in this one process: the first (it builds the definitions) apart, the
// median of the rest as the steady cost.
void timePasses(th::Session& s, uint32_t passes, th::Json& j) {
  using Ms = std::chrono::duration<double, std::milli>;
  s.initAll();
  std::vector<double> ms;
  for (uint32_t i = 0; i < passes; ++i) {
    auto start = std::chrono::steady_clock::now();
    s.computeEveryItem();
    ms.push_back(Ms(std::chrono::steady_clock::now() - start).count());
  }
  std::vector<double> rest(ms.size() > 1 ? ms.begin() + 1 : ms.begin(), ms.end());
  std::sort(rest.begin(), rest.end());
  size_t mid = rest.size() / 2;
  double median = rest.size() % 2 ? rest[mid] : (rest[mid - 1] + rest[mid]) / 2;
  j.beginObject().key("passes").integer(passes);
  j.key("first_pass_ms").real(ms.front()).key("median_pass_ms").real(median).endObject();
}

int runCommand(int argc, char** argv, Frontend& frontend) {
  std::vector<std::string> args;
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto opt = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const Option& x) { return a == x.name; });
    if (opt == std::end(kOptions)) {
      if (looksLikeOption(a)) throw BadUsage("unknown option: " + th::quote(a));
      args.push_back(a);
    } else if (opt->flag) {
      opt->flag(o);
    } else if (i + 1 < argc) {
      opt->value(o, a, argv[++i]);
    } else {
      std::cerr << "ddhost: " << a << " needs a value\n";
      return 2;
    }
  }
  if (o.help) {
    usage(std::cout);
    return 0;
  }
  if (args.empty()) {
    usage(std::cerr);
    return 2;
  }
  checkCommand(args);
  const std::string& cmd = args[0];
  uint32_t passes = 0;
  if (cmd == "passes") {
    passes = parseCount("passes", args[1], INT32_MAX);
    if (passes == 0) throw BadValue("passes", args[1]);
  }

  th::Session s;
  s.host.state->tracing = o.trace;  // nobody reads a trace that was not asked for
  for (auto& [n, v] : o.sets) s.host.set(n, v);
  for (auto& [n, v] : o.devices) s.host.state->device[n].push_back(v);
  s.host.state->abortAfter = o.abortAfter;
  s.host.state->abortMethods = o.abortMethods;
  s.settings.serviceCode = o.serviceCode;
  std::shared_ptr<void> connection = frontend.connect(s);
  th::Json j;
  int rc = 0;
  std::string plain;

  try {
    if (cmd == "info") {
      info(*frontend.identity(), j);
    } else if (cmd == "catalogue") {
      s.initAll();
      for (auto& [kind, name] : s.host.state->registrationOrder) plain += std::to_string(kind) + " " + name + "\n";
    } else if (cmd == "dump") {
      s.initAll();
      dump(s, j);
    } else if (passes) {
      timePasses(s, passes, j);
    } else if (cmd == "var") {
      s.initAll();
      th::writeVariable(j, *s.computeVar(args[1]));
    } else if (cmd == "cmd") {
      s.initAll();
      th::writeCommand(j, *s.computeCmd(args[1]));
    } else if (cmd == "menu") {
      s.initAll();
      th::writeMenu(j, *s.computeMenu(args[1]));
    } else if (cmd == "method") {
      s.initAll();
      th::writeMethod(j, *s.computeMethod(args[1]));
    } else if (cmd == "refresh") {
      s.initAll();
      th::writeRelation(j, *s.computeRelation(args[1]));
    } else if (cmd == "array") {
      s.initAll();
      th::writeArray(j, *s.computeArray(args[1]));
    } else if (cmd == "validity") {
      s.initAll();
      bool v = args[1] == "var" ? s.varValidity(args[2]) : s.methodValidity(args[2]);
      plain = v ? "true\n" : "false\n";
    } else if (cmd == "run") {
      s.initAll();
      auto before = s.host.state->values;
      s.host.clearTrace();
      s.run(args[1], o.inAbort);
      th::writeRun(j, *s.host.state, before);
    }
  } catch (const hm::HostError& e) {
    std::cerr << "ddhost: the call failed: " << e.what() << "\n";
    rc = 1;
  }
  connection.reset();
  if (o.trace)
    for (auto& l : s.host.traceLines()) std::cerr << l << "\n";
  // run prints its log; passes repeats dump's log each pass and prints only its figures
  if (cmd != "run" && !passes)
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
  } catch (const BadUsage& e) {
    std::cerr << "ddhost: " << e.what() << "\ntry: ddhost --help\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "ddhost: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace ddhost
