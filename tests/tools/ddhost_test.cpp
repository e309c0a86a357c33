// ddhost as outside tools run it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>

#include "tests/support.h"

namespace {

// The catalogue command prints 513 lines, each a number and a name.
TEST(Ddhost, CatalogueListsTheRegistrations) {
  int rc = -1;
  auto out = test::ddhost("catalogue", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 513);
  // Exactly 13 characters: "0 read_index" and its newline.
  EXPECT_EQ(out.substr(0, 13), "0 read_index\n");
  EXPECT_NE(out.find("\n1 reset_configuration_change_flag\n2 upload_variables\n"), std::string::npos);
  // The device_types array is registered at number 8.
  EXPECT_NE(out.find("\n8 device_types\n"), std::string::npos);
}

TEST(Ddhost, InfoPrintsTheIdentityAndMenuEntries) {
  auto out = test::ddhost("info");
  EXPECT_NE(out.find("\"StdMenuEntry\": [null, \"upload_variables\", \"Menu_root_menu\", \"Menu_root_menu\", "
                     "\"observe_menu\", \"trend_menu\", \"\", \"\", \"\", \"diagnosis_menu\", \"\", "
                     "\"simulation_menu\", \"\", null]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\"GetLocalVersion\": \" 1.4.188.38\""), std::string::npos);
}

// Both var and menu print an object holding only the name when the name is not registered.
TEST(Ddhost, UnregisteredNamePrintsAFreshObject) {
  EXPECT_EQ(test::ddhost("var no_such_item"), "{\"name\": \"no_such_item\"}\n");
  EXPECT_EQ(test::ddhost("menu ST_SensorType_1"), "{\"name\": \"ST_SensorType_1\"}\n");
}

// Malformed --set values and unknown commands end with exit code 2.
TEST(Ddhost, BadArgumentsAreRefused) {
  int rc = 0;
  test::ddhost("--set novalue var x", &rc);
  EXPECT_EQ(rc, 2);
  test::ddhost("--set X=12abc var x", &rc);
  EXPECT_EQ(rc, 2);
  test::ddhost("frobnicate", &rc);
  EXPECT_EQ(rc, 2);
}

}  // namespace

// ---- bad input and strict output ----
namespace {

// rc stays -1 when the spawn fails or the child does not exit normally.
struct Outcome {
  int rc = -1;
  std::string out, err;
};

// Reads the whole file as bytes. A file that could not be opened reads as an empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// ddhost with exactly these arguments, no shell in between.
Outcome ddhostArgs(const std::vector<std::string>& args) {
  // The process id keeps the temporary files of test processes run side by side apart. Calls
  // within one process run one after another and reuse the same paths.
  std::string base = ::testing::TempDir() + "ddhost_" + std::to_string(getpid());
  std::string outPath = base + ".out", errPath = base + ".err";
  // argv[0] is the program path. The args strings must outlive the spawn, because argv points into
  // them.
  std::vector<char*> argv{const_cast<char*>(DDHOST_PATH)};
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn needs a null-terminated argv.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Standard output and standard error go to separate files, so each stream can be checked
  // exactly.
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Outcome r;
  pid_t pid = 0;
  // The child gets the test's own environment. If the spawn fails, rc stays -1 and both streams
  // read as empty.
  if (posix_spawn(&pid, DDHOST_PATH, &fa, nullptr, argv.data(), environ) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    // A child ended by a signal reports -1, never an exit code.
    r.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  // The files are removed after reading, so the next call starts from nothing.
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return r;
}

// Joins the arguments with single blanks, for failure messages only. Arguments that hold blanks
// are not quoted.
std::string joined(const std::vector<std::string>& args) {
  std::string s;
  for (auto& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

TEST(DdhostInput, BadArgumentsAreRefusedByName) {
  // Each: the arguments and the first line printed. A refusal is one line on stderr, exit code 2;
  // one that is not about a value may add a line that points at --help. The usage goes to stdout
  // when asked for, to stderr when the command is missing.
  enum Stream { kErr, kOut };
  // Most cases expect a refusal on stderr with exit code 2, so these are the defaults.
  struct Case {
    std::vector<std::string> args;
    std::string line;
    int rc = 2;
    Stream stream = kErr;
  };
  const std::string usage =
      "usage: ddhost [--set NAME=VALUE]... [--device NAME=VALUE]... [--service-code N] [--trace] "
      "COMMAND ...";
  // Pairs such as 9223372036854775807 (accepted in the next test) and 9223372036854775808 (refused
  // here) pin each range at its exact edge.
  const Case cases[] = {
      {{"--set", "X=5abc", "var", "x"}, R"(ddhost: invalid value for --set X: "5abc")"},
      {{"--set", "X=1.5 ", "var", "x"}, R"(ddhost: invalid value for --set X: "1.5 ")"},
      {{"--set", "X= 1", "var", "x"}, R"(ddhost: invalid value for --set X: " 1")"},
      {{"--set", "ProbeVar=", "var", "x"}, R"(ddhost: invalid value for --set ProbeVar: "")"},
      {{"--set", "X=0x10", "var", "x"}, R"(ddhost: invalid value for --set X: "0x10")"},
      {{"--set", "X=nan", "var", "x"}, R"(ddhost: invalid value for --set X: "nan")"},
      {{"--set", "X=nan(e)", "var", "x"}, "ddhost: invalid value for --set X: \"nan(e)\""},
      {{"--set", "X=-nan(e)", "var", "x"}, "ddhost: invalid value for --set X: \"-nan(e)\""},
      {{"--set", "X=inf", "var", "x"}, R"(ddhost: invalid value for --set X: "inf")"},
      {{"--set", "X=-Infinity", "var", "x"}, R"(ddhost: invalid value for --set X: "-Infinity")"},
      {{"--set", "X=1e999", "var", "x"}, R"(ddhost: invalid value for --set X: "1e999")"},
      {{"--set", "X=-1e999", "var", "x"}, R"(ddhost: invalid value for --set X: "-1e999")"},
      {{"--set", "X=9223372036854775808", "var", "x"}, R"(ddhost: invalid value for --set X: "9223372036854775808")"},
      {{"--set", "X=-9223372036854775809", "var", "x"}, R"(ddhost: invalid value for --set X: "-9223372036854775809")"},
      {{"--set", "novalue", "var", "x"}, R"(ddhost: invalid value for --set: "novalue")"},
      {{"--set", "=1", "var", "x"}, R"(ddhost: invalid value for --set: "=1")"},
      // The name stays on its line.
      {{"--set", "A\nB=x", "var", "x"}, R"(ddhost: invalid value for --set A\nB: "x")"},
      {{"--device", "X=inf", "var", "x"}, R"(ddhost: invalid value for --device X: "inf")"},
      {{"--device", "Y=12abc", "var", "x"}, R"(ddhost: invalid value for --device Y: "12abc")"},
      {{"--abort-after", "5abc", "run", "m"}, R"(ddhost: invalid value for --abort-after: "5abc")"},
      {{"--abort-after", "1e3", "run", "m"}, R"(ddhost: invalid value for --abort-after: "1e3")"},
      {{"--abort-after", "-1", "run", "m"}, R"(ddhost: invalid value for --abort-after: "-1")"},
      {{"--abort-after", " 5", "run", "m"}, R"(ddhost: invalid value for --abort-after: " 5")"},
      {{"--abort-after", "2147483648", "run", "m"}, R"(ddhost: invalid value for --abort-after: "2147483648")"},
      // The service access code is a secret: its refusal never shows the value.
      {{"--service-code", "12a", "var", "x"},
       "ddhost: invalid value for --service-code: not an integer from 0 to "
       "4294967295"},
      {{"--service-code", "-1", "var", "x"},
       "ddhost: invalid value for --service-code: not an integer from 0 to "
       "4294967295"},
      {{"--service-code", "4294967296", "var", "x"},
       "ddhost: invalid value for --service-code: not an integer from 0 "
       "to 4294967295"},
      {{"passes", "0"}, R"(ddhost: invalid value for passes: "0")"},
      {{"passes", "-1"}, R"(ddhost: invalid value for passes: "-1")"},
      {{"passes", "2x"}, R"(ddhost: invalid value for passes: "2x")"},
      {{"passes", "2147483648"}, R"(ddhost: invalid value for passes: "2147483648")"},
      {{"validity", "item", "x"}, R"(ddhost: invalid value for validity: "item")"},
      // Words the command line does not take.
      {{"frobnicate"}, R"(ddhost: unknown command: "frobnicate")"},
      {{"--set", "X=1", "Var", "x"}, R"(ddhost: unknown command: "Var")"},
      {{"--bogus", "var", "x"}, R"(ddhost: unknown option: "--bogus")"},
      {{"var", "x", "-v"}, R"(ddhost: unknown option: "-v")"},
      {{"var", "x", "extra"}, R"(ddhost: extra argument: "extra")"},
      {{"info", "x\ty"}, R"(ddhost: extra argument: "x\ty")"},
      {{"validity", "var", "x", "y"}, R"(ddhost: extra argument: "y")"},
      {{"passes", "2", "3"}, R"(ddhost: extra argument: "3")"},
      // Missing words.
      {{"var"}, "ddhost: var needs NAME"},
      {{"run", "--in-abort"}, "ddhost: run needs METHOD"},
      {{"passes"}, "ddhost: passes needs N"},
      {{"validity"}, "ddhost: validity needs var|method NAME"},
      {{"validity", "method"}, "ddhost: validity needs NAME"},
      // The usage.
      {{}, usage},
      {{"--trace"}, usage},
      {{"--help"}, usage, 0, kOut},
      {{"-h"}, usage, 0, kOut},
      {{"frobnicate", "--help"}, usage, 0, kOut},
  };
  for (const Case& c : cases) {
    Outcome r = ddhostArgs(c.args);
    // Each failure message names the argument list that caused it.
    SCOPED_TRACE(joined(c.args));
    const std::string& printed = c.stream == kOut ? r.out : r.err;
    EXPECT_EQ(r.rc, c.rc);
    // The stream not expected to carry the message must stay completely empty.
    EXPECT_EQ(c.stream == kOut ? r.err : r.out, "");
    // Only the first line is compared. With no newline, find gives npos and the whole output
    // counts as the first line.
    EXPECT_EQ(printed.substr(0, printed.find('\n')), c.line) << printed;
    // The usage may take several lines, so its line count is not checked.
    if (c.line != usage) {
      size_t lines = std::count(printed.begin(), printed.end(), '\n');
      // A refusal about a value is exactly one line. Other refusals may add a second line that
      // mentions --help.
      bool aboutValue = c.line.find("value") != std::string::npos;
      EXPECT_TRUE(lines == 1 || (!aboutValue && lines == 2 && printed.find("--help") != std::string::npos)) << printed;
    }
  }
}

// Each argument list must give exit code 0 and print nothing on stderr. This includes the values
// just inside the ranges refused above: 2147483647, 4294967295, the 64-bit integer limits and
// subnormal reals.
TEST(DdhostInput, EveryFiniteNumberAndEveryCountInRangeIsAccepted) {
  const std::vector<std::string> cases[] = {
      {"--set", "X=1e-310", "var", "x"},
      {"--set", "X=-4.9e-324", "var", "x"},
      {"--set", "X=1e-400", "var", "x"},
      {"--set", "X=1.7976931348623157e308", "var", "x"},
      {"--set", "X=9223372036854775807", "var", "x"},
      {"--set", "X=-9223372036854775808", "var", "x"},
      {"--set", "X=+5", "var", "x"},
      {"--set", "X=s:", "var", "x"},
      {"--device", "X=1e-310", "var", "x"},
      {"--abort-after", "2147483647", "run", "m"},
      {"--service-code", "4294967295", "var", "x"},
      {"--service-code", "0", "var", "x"},
  };
  for (auto& args : cases) {
    Outcome r = ddhostArgs(args);
    EXPECT_EQ(r.rc, 0) << joined(args) << "\n" << r.err;
    EXPECT_EQ(r.err, "") << joined(args);
  }
}

TEST(DdhostInput, AnOptionWithoutItsValueIsRefused) {
  // The option comes last with nothing after it, so its value is missing.
  for (const char* option : {"--set", "--device", "--service-code", "--abort-after", "--abort-methods"}) {
    Outcome r = ddhostArgs({"var", "x", option});
    EXPECT_EQ(r.rc, 2) << option;
    EXPECT_EQ(r.out, "") << option;
    // The refusal must name the option that lacks its value.
    EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
  }
}

TEST(DdhostOutput, PassesPrintsItsTimingsAsOneJsonLine) {
  // The whole output must be this single JSON line, with nothing before or after it.
  const std::regex shape(R"(\{"passes": (\d+), "first_pass_ms": ([0-9.e+-]+), "median_pass_ms": ([0-9.e+-]+)\}\n)");
  for (const char* n : {"1", "3"}) {
    Outcome r = ddhostArgs({"passes", n});
    std::smatch m;
    // ASSERT, so the match groups read below exist.
    ASSERT_TRUE(std::regex_match(r.out, m, shape)) << r.out;
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    // The pass count is printed back exactly as given.
    EXPECT_EQ(m[1], n);
    EXPECT_GT(std::stod(m[2]), 0.0);
    EXPECT_GT(std::stod(m[3]), 0.0);
    // One pass is its own median.
    if (std::string(n) == "1") {
      // Compared as printed text, not as parsed numbers.
      EXPECT_EQ(m[2], m[3]);
    }
  }
}

// Uses var with unregistered names, so the output is just the name object and only the escaping is
// tested.
TEST(DdhostOutput, NamesPrintAsStrictJson) {
  // Control characters escaped (C0, DEL, C1); bytes that are not UTF-8 become U+FFFD, one per
  // broken sequence; well-formed UTF-8 passes as it is.
  struct Case {
    std::string name, json;
  };
  // Each broken byte that cannot start or continue a valid sequence gets its own U+FFFD: the
  // overlong pair gives two, the surrogate three, the sequence above U+10FFFF four.
  const Case cases[] = {
      {"a\nb\tc\x01", R"("a\nb\tc\u0001")"},
      {"del\x7f", R"("del\u007f")"},
      {"nel\xC2\x85", R"("nel\u0085")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"x\xFFy", "\"x\xEF\xBF\xBDy\""},
      {"x\xE2\x82y", "\"x\xEF\xBF\xBDy\""},                                            // truncated sequence
      {"x\xC0\xAF", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""},                                  // overlong form
      {"x\xED\xA0\x80", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // a surrogate
      {"x\xF4\x90\x80\x80", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
      {"end\xE2", "\"end\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    Outcome r = ddhostArgs({"var", c.name});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "{\"name\": " + c.json + "}\n") << c.json;
  }
}

TEST(DdhostOutput, NonFiniteNumbersPrintAsStrings) {
  // Drives the JSON writer directly, with no ddhost process.
  th::Json j;
  // NaN and each infinity print as quoted strings, whether they come from a double, a float or a
  // Variant. Finite 1.0 keeps its ".0".
  j.beginArray()
      .real(std::numeric_limits<double>::quiet_NaN())
      .real(std::numeric_limits<double>::infinity())
      .single(-std::numeric_limits<float>::infinity())
      .value(hm::Variant::r8(-std::numeric_limits<double>::infinity()))
      .real(1.0)
      .endArray();
  EXPECT_EQ(j.text(), R"(["NaN", "Infinity", "-Infinity", "-Infinity", 1.0])");
}

TEST(DdhostOutput, TheTraceEscapesControlCharactersInTextsAndNames) {
  th::TestHost h;
  // The raw newline, 0x01 and DEL in the logged text must come out escaped in the trace.
  h.model->log->LogError("two\nlines\x01\x7f");
  auto ref = th::make<th::ItemRef>(h.state);
  ref->name = "odd\nname";
  ref->kind = 0;
  h.kernel->GetVariable(ref);
  auto lines = h.traceLines();
  // Exactly two lines: the escaped newlines do not split either trace line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"(IDDLog.LogError("two\nlines\u0001\u007f"))");
  // Inside IDDItemRef(...) the name is escaped but not quoted, unlike the LogError text.
  EXPECT_EQ(lines[1], R"(IDDKernel.GetVariable(IDDItemRef(odd\nname,0)))");
}

}  // namespace
