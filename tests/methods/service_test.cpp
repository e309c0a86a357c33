// The service methods, the reset-level actions and the offline access-code action.
#include "tests/methods/runs.h"

namespace {

using test::replyHandling;
using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

// Runs the service methods, the reset-level actions and the offline access-code action, and
// compares the host calls, trace lines and committed values. Every run starts with the online-mode
// read kept here. In mode 1 the online methods go on to send their commands; in modes 0 and 2 they
// stop after that read. The access-code action acts only in mode 0 and turns a comparison with the
// configured service code into one of two user levels.
const Calls kGate = {"GetIntValue(\"__QVT__OnlineMode\")"};

// In mode 1, every SendCommand is followed by GetAborted and every method ends with SaveValues.
// The online reset-level action also saves once right after setting __QVT__INVOKEFUNCTIONID to -2.
TEST(ServiceMethods, OnlineEachSendsItsCommandsCheckingAfterEveryOneThenCommits) {
  struct Case {
    std::string method;
    Calls steps;
  };
  for (auto& c : std::vector<Case>{
           {"TRJ_Method_ResetDevTempMinMax_1",
            {"PutIntValue(\"TRJ_ResetDevTempMinMax_1\", 1)", "PutIntValue(\"write_index\", 8192)", "SendCommand(171)",
             "GetAborted()", "SendCommand(186)", "GetAborted()", "SaveValues()"}},
           {"ST_Method_ResetSensorMinMaxValues_1",
            {"PutIntValue(\"ST_ResetMinMaxValues_1\", 1)", "PutIntValue(\"write_index\", 6193)", "SendCommand(171)",
             "GetAborted()", "PutIntValue(\"read_index\", 6193)", "SendCommand(170)", "GetAborted()",
             "SendCommand(186)", "GetAborted()", "SaveValues()"}},
           {"HO_Method_ResetConfigChanged_1",
            {"SendCommand(38)", "GetAborted()", "SendCommand(181)", "GetAborted()", "SaveValues()"}},
           {"post_edit_STD_ResetLevel_1_online",
            {"PutIntValue(\"__QVT__INVOKEFUNCTIONID\", -2)", "SaveValues()", "PutIntValue(\"read_index\", 44)",
             "SendCommand(170)", "GetAborted()", "SaveValues()"}},
       }) {
    Runs s;
    s.online(1);
    s.go(c.method);
    EXPECT_EQ(s.calls(), replyHandling() + kGate + c.steps) << c.method;
    // The first trace line shows the method fetching its own context by its name.
    EXPECT_EQ(s.host.traceLines().front(), "IComponentModel.GetMethodContext(IDDItem, \"" + c.method + "\")");
  }
}

// Both methods run on one host, so the second run's commits are checked after the first's.
TEST(ServiceMethods, WhatTheySetIsCommitted) {
  Runs s;
  s.online(1);
  s.go("ST_Method_ResetSensorMinMaxValues_1");
  EXPECT_EQ(s.committed("ST_ResetMinMaxValues_1"), hm::Variant::i2(1));
  s.go("post_edit_STD_ResetLevel_1_online");
  EXPECT_EQ(s.committed("__QVT__INVOKEFUNCTIONID"), hm::Variant::i2(-2));
  EXPECT_EQ(s.committed("read_index"), hm::Variant::i2(44));
}

// Modes 0 and 2 both stop after the gate read, with no save.
TEST(ServiceMethods, OfflineOrSynchronousTheySendAndWriteNothing) {
  for (int mode : {0, 2}) {
    for (auto m : {"TRJ_Method_ResetDevTempMinMax_1", "ST_Method_ResetSensorMinMaxValues_1",
                   "HO_Method_ResetConfigChanged_1", "post_edit_STD_ResetLevel_1_online"}) {
      Runs s;
      s.online(mode);
      s.go(m);
      EXPECT_EQ(s.calls(), replyHandling() + kGate) << m << " mode " << mode;
      EXPECT_EQ(s.host.state->saves, 0);
    }
  }
}

// In mode 0 and mode 1 alike, the offline reset-level action makes no host call and only fetches
// its method context.
TEST(ServiceMethods, OfflineResetLevelActionOnlyObtainsItsContext) {
  for (int mode : {0, 1}) {
    Runs s;
    s.online(mode);
    s.go("post_edit_STD_ResetLevel_1_offline");
    EXPECT_TRUE(s.calls().empty());
    EXPECT_EQ(s.host.traceLines(), std::vector<std::string>{"IComponentModel.GetMethodContext(IDDItem, "
                                                            "\"post_edit_STD_ResetLevel_1_offline\")"});
  }
}

// An entered code equal to settings.serviceCode gives level 33064, and anything else gives 33014.
// A zero setting matches a zero entry, while an unset setting matches nothing. A setting of 4711 +
// 65536 is not cut down to 16 bits to match 4711.
TEST(AccessCode, OnlyTheServiceAccessCodeGivesTheServiceLevel) {
  struct Case {
    std::optional<uint32_t> setting;
    int entered;
    int mode;
    std::optional<int> level;  // nothing: nothing written
  };
  for (auto& c : std::vector<Case>{
           {4711, 4711, 0, 33064},
           {4711, 4712, 0, 33014},
           {4711, 0, 0, 33014},
           {0, 0, 0, 33064},
           {9999, 9999, 0, 33064},
           {std::nullopt, 0, 0, 33014},  // unset: nothing matches
           {12345, 12345, 0, 33014},     // not four digits: nothing matches
           {4711 + 65536, 4711, 0, 33014},
           {4711, 4711, 1, std::nullopt},
           {4711, 4711, 2, std::nullopt},
       }) {
    Runs s;
    s.settings.serviceCode = c.setting;
    s.online(c.mode);
    s.host.set("STD_AccessCode_1", hm::Variant::integer(c.entered));
    s.go("post_edit_STD_AccessCode_1_offline");
    std::string what = std::to_string(c.setting.value_or(0)) + " / " + std::to_string(c.entered);
    // Modes 1 and 2 stop after the gate without even reading the code.
    if (!c.level) {
      EXPECT_EQ(s.calls(), kGate) << what;
      continue;
    }
    EXPECT_EQ(s.calls(),
              (kGate + Calls{"GetIntValue(\"STD_AccessCode_1\")",
                             "PutLongValue(\"STD_UserLevel_1\", " + std::to_string(*c.level) + ")", "SaveValues()"}))
        << what;
    EXPECT_EQ(s.committed("STD_UserLevel_1"), hm::Variant::i4(*c.level)) << what;
  }
}

// ddhost takes the service code as an option and its output never contains it. A run without the
// option gets 33014. A code that is not a number ends the run with exit code 2.
TEST(AccessCode, DdhostTakesTheCodeForOneRunAndNeverShowsIt) {
  const std::string run = "--set STD_AccessCode_1=4711 run post_edit_STD_AccessCode_1_offline";
  auto matched = test::ddhost("--service-code 4711 " + run);
  EXPECT_NE(matched.find("\"values\": {\"STD_UserLevel_1\": 33064}"), std::string::npos) << matched;
  auto other = test::ddhost("--service-code 4712 " + run);
  EXPECT_NE(other.find("\"values\": {\"STD_UserLevel_1\": 33014}"), std::string::npos) << other;
  EXPECT_NE(test::ddhost(run).find("33014"), std::string::npos);
  EXPECT_EQ(matched.find("4711"), std::string::npos);
  EXPECT_EQ(other.find("4712"), std::string::npos);
  int rc = 0;
  test::ddhost("--service-code 47x1 " + run, &rc);
  EXPECT_EQ(rc, 2);
}

}  // namespace
