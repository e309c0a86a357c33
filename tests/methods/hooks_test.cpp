// The upload and download hooks: device-type check, download signal, status poll, abort codes.
#include "methods/hooks.h"

#include "tests/methods/effects.h"

namespace {

using test::committedNumber;
using test::effects;
using test::replyHandling;
using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

// Status answers the post-download poll is fed. Only kSucceeded ends the poll before its eleventh
// read; every other value here, including kFailed, keeps it polling, as the cases at the poll test
// show.
constexpr int kSucceeded = 32865, kWarnings = 32867, kFailed = 32864, kActive = 32863, kInactive = 33111,
              kImpossible = 32866;

// A dataset whose PV is device variable 3 with limits -50 to 150 and span 5, range 0 to 100.
struct Transfer : Runs {
  // Online mode 1, and the device answers type 204 to every read; the tests treat 204 as this
  // device's own type. With PV variable 3 (-50 to 150, span 5) and range 0 to 100, a refresh gives
  // the bounds in kRefresh: -50, 100 - 5 = 95, 0 + 5 = 5, and 150.
  Transfer() {
    online(1);
    set("DV_PVAssign_1", 3);
    set("DV_Var3_LowerLimit_1", -50.0);
    set("DV_Var3_UpperLimit_1", 150.0);
    set("DV_Var3_MinSpan_1", 5.0);
    set("DV_Var6_LowerLimit_1", -40.0);
    set("DV_Var6_UpperLimit_1", 400.0);
    set("CO_Input04mA_1", 0.0);
    set("CO_Input20mA_1", 100.0);
    set("MS_Unit_1", 33);
    set("ST_SensorType_1", 12);
    set("ST_SensorType_2", 137);
    device("HO_DeviceType_1", {204});
  }
  // What the device answers on successive reads, the last one from then on.
  void device(const std::string& var, std::vector<int> answers) {
    // Indexing creates the entry when it is missing. Clearing it lets a test replace the
    // constructor's answers, as the case loops do for HO_DeviceType_1.
    auto& d = host.state->device[var];
    d.clear();
    // Each answer is stored as a plain integer variant, whatever width the method later reads it
    // with.
    for (int a : answers) d.push_back(hm::Variant::integer(a));
  }
  // Counts the SendCommand entries with this number in the call trace, so 170 gives the number of
  // status reads in the poll tests.
  size_t sends(int command) const {
    return test::filter(calls(), "SendCommand(" + std::to_string(command) + ")").size();
  }
  // What the last send of a command carried for a variable.
  std::optional<hm::Variant> carried(int command, const std::string& var) const {
    // Every send is scanned and a later match overwrites an earlier one, so the last send wins. It
    // stays empty when the command was never sent or never carried the variable.
    std::optional<hm::Variant> out;
    for (auto& c : host.state->sent)
      if (c.number == command)
        for (auto& [name, v] : c.values)
          if (name == var) out = v;
    return out;
  }
};

// The device type read that opens both init hooks: index 4110 put, then command 170 sent.
const Calls kReadDeviceType = {"read_index := 4110", "send 170"};
// The bounds of the fixture's range and device variable 3, then the set-point bounds and the
// unit shadow.
const Calls kRefresh = {"CO_EDDOnlyInput04mAMinValue_1 := -50",
                        "CO_EDDOnlyInput04mAMaxValue_1 := 95",
                        "CO_EDDOnlyInput20mAMinValue_1 := 5",
                        "CO_EDDOnlyInput20mAMaxValue_1 := 150",
                        "MS_EDDOnlyThresholdMinValue_1 <- DV_Var6_LowerLimit_1",
                        "MS_EDDOnlyThresholdMaxValue_1 <- DV_Var6_UpperLimit_1",
                        "old_MS_UnitLocal_online <- MS_Unit_1",
                        "commit"};

// The device is read in every online mode, including 0. Only a type other than 204 commits abort
// code 5.
TEST(InitUpload, OnlyAnotherDeviceTypeStopsTheUpload) {
  struct Case {
    int mode, type;
    Calls tail;  // after the device type was read
  };
  for (auto& c : std::vector<Case>{
           {1, 204, {}},
           {0, 204, {}},  // no online gate: the device is asked all the same
           {1, 17, {"__QVT__abort_process := 5", "commit"}},
           {2, 0, {"__QVT__abort_process := 5", "commit"}},
       }) {
    Transfer s;
    s.online(c.mode);
    s.device("HO_DeviceType_1", {c.type});
    s.go("__QVT__init_upload");
    EXPECT_EQ(effects(s), kReadDeviceType + c.tail) << c.mode << " " << c.type;
    // With a matching type, the nine calls are replyHandling's followed by the six listed at the
    // end of the test. Each tail entry, a put or a SaveValues, adds exactly one call.
    EXPECT_EQ(s.calls().size(), 3 + 5 + 1 + c.tail.size()) << c.type;
    // The device type is read through a single builtin 4002 on HO_DeviceType_1, whatever the type
    // turns out to be.
    EXPECT_EQ(test::filter(s.calls(), "CallBuiltin"), Calls{"CallBuiltin(4002, Str:\"HO_DeviceType_1\")"});
    EXPECT_EQ(s.committed("__QVT__abort_process").has_value(), c.type != 204);
  }
  Transfer s;
  s.go("__QVT__init_upload");
  EXPECT_EQ(s.calls(), (replyHandling() + Calls{"PutIntValue(\"read_index\", 4110)", "SendCommand(170)", "GetAborted()",
                                                "CallBuiltin(4002, Str:\"HO_DeviceType_1\")", "GetAborted()",
                                                "GetIntValue(\"HO_DeviceType_1\")"}));
  // A matching device starts the upload without committing anything.
  EXPECT_EQ(s.host.state->saves, 0);
}

TEST(InitDownload, SignalsTheDownloadToADeviceOfThisType) {
  struct Case {
    int mode, type;
    Calls expected;
    std::optional<int> code;
  };
  // The download signal: the dataset flag set to 1, operation code 33426 written by index 54, then
  // one commit.
  const Calls signal = {"loc_valid_for_download := 1", "STD_UDLOperationCode_1 := 33426", "write_index := 54",
                        "send 171", "commit"};
  for (auto& c : std::vector<Case>{
           {1, 204, kReadDeviceType + signal, std::nullopt},
           {2, 204, kReadDeviceType + signal, std::nullopt},
           {1, 17, kReadDeviceType + Calls{"__QVT__abort_process := 5", "commit"}, 5},
           {0, 204, {"__QVT__abort_process := 4", "commit"}, 4},
       }) {
    Transfer s;
    s.online(c.mode);
    s.device("HO_DeviceType_1", {c.type});
    s.go("__QVT__init_download");
    EXPECT_EQ(effects(s), c.expected) << c.mode << " " << c.type;
    if (c.code)
      EXPECT_EQ(committedNumber(s, "__QVT__abort_process"), *c.code);
    else
      EXPECT_FALSE(s.committed("__QVT__abort_process"));
    // The signal is sent exactly when no abort code is expected.
    bool signalled = !c.code;
    // The operation code reaches the device as a four-byte integer on the write command 171.
    EXPECT_EQ(s.carried(171, "STD_UDLOperationCode_1"),
              signalled ? std::optional(hm::Variant::i4(33426)) : std::nullopt);
    // committedNumber returns 0 for a value never committed, so the unsignalled cases pass whether
    // the flag was left alone or written as 0.
    EXPECT_EQ(committedNumber(s, "loc_valid_for_download"), signalled ? 1 : 0);
  }
  // Offline the device is not asked at all.
  Transfer s;
  // Mode 0 takes only the online-gate read, then the abort put and one save.
  s.online(0);
  s.go("__QVT__init_download");
  EXPECT_EQ(s.calls(), (replyHandling() + Calls{"GetIntValue(\"__QVT__OnlineMode\")",
                                                "PutIntValue(\"__QVT__abort_process\", 4)", "SaveValues()"}));
}

TEST(PostDownload, PollsTheStatusUntilSuccessOrElevenReads) {
  struct Case {
    std::vector<int> statuses;  // the device's answers, the last one from then on
    size_t reads;
    bool failed;
  };
  // Success arrives on the eleventh read, the last the poll allows, so no abort code is expected.
  std::vector<int> warningsThenSuccess(10, kWarnings);
  warningsThenSuccess.push_back(kSucceeded);
  // Ten failed answers do not end the poll; a failed status is polled again like any other value.
  std::vector<int> tenFailedThenSuccess(10, kFailed);
  tenFailedThenSuccess.push_back(kSucceeded);
  for (auto& c : std::vector<Case>{
           {{kSucceeded}, 1, false},
           {{kActive, kActive, kSucceeded}, 3, false},
           {warningsThenSuccess, 11, false},
           {tenFailedThenSuccess, 11, false},
           // A device that never reports success ends the download as failed.
           {{kWarnings}, 11, true},
           {{kFailed}, 11, true},
           {{kActive}, 11, true},
           {{kInactive}, 11, true},
           {{kImpossible}, 11, true},
           {{kActive, kWarnings, kFailed}, 11, true},
       }) {
    Transfer s;
    s.device("STD_UDLStatus_1", c.statuses);
    s.go("__QVT__post_download");
    // Each poll round puts read_index 55, sends 170 and reads the status as a 32-bit value, so all
    // three counts equal the number of reads.
    EXPECT_EQ(s.sends(170), c.reads) << c.statuses.front();
    EXPECT_EQ(test::filter(s.calls(), "PutIntValue(\"read_index\", 55)").size(), c.reads);
    EXPECT_EQ(test::filter(s.calls(), "GetLongValue(\"STD_UDLStatus_1\")").size(), c.reads);
    // The bounds are refreshed whatever the outcome.
    Calls tail = (c.failed ? Calls{"__QVT__abort_process := 6"} : Calls{}) + Calls{"commit"} + kRefresh;
    auto e = effects(s);
    ASSERT_GE(e.size(), tail.size());
    // Only the end of the effects is compared, because the number of poll rounds in front of it
    // varies from case to case.
    EXPECT_EQ(Calls(e.end() - static_cast<long>(tail.size()), e.end()), tail) << c.statuses.front();
    // One commit after the confirm write, one after each read, and two at the end (the tail's own
    // commit and kRefresh's). For one read that makes 4 saves, matching the expected list in the
    // next test.
    EXPECT_EQ(s.host.state->saves, static_cast<int>(1 + c.reads + 2));
    if (c.failed)
      EXPECT_EQ(committedNumber(s, "__QVT__abort_process"), 6);
    else
      EXPECT_FALSE(s.committed("__QVT__abort_process"));
    // 95 is the fixture's 20 mA value 100 minus span 5.
    EXPECT_EQ(committedNumber(s, "CO_EDDOnlyInput04mAMaxValue_1"), 95);
    // The hook puts 0 into the flag during its confirm step, and that 0 is committed even though
    // the fixture never set the flag.
    EXPECT_EQ(committedNumber(s, "loc_valid_for_download"), 0);
  }
}

// The confirm, operation code 33462 written by index 54, is committed before the status read at
// index 55 begins.
TEST(PostDownload, ConfirmsTheDownloadThenReadsTheStatus) {
  Transfer s;
  s.set("loc_valid_for_download", 1);
  s.device("STD_UDLStatus_1", {kSucceeded});
  s.go("__QVT__post_download");
  Calls expected = {"loc_valid_for_download := 0",
                    "STD_UDLOperationCode_1 := 33462",
                    "write_index := 54",
                    "send 171",
                    "commit",
                    "read_index := 55",
                    "send 170",
                    "commit",
                    "commit"};
  EXPECT_EQ(effects(s), expected + kRefresh);
  // The hook begins with the same call replyHandling begins with, before any device traffic.
  EXPECT_EQ(s.calls().front(), replyHandling().front());
  EXPECT_EQ(s.carried(171, "STD_UDLOperationCode_1"), hm::Variant::i4(33462));
  // The status read from the device is committed as it was answered.
  EXPECT_EQ(committedNumber(s, "STD_UDLStatus_1"), kSucceeded);
}

TEST(PostUpload, TakesTheShadowsAndTheBoundsFromTheUploadedValues) {
  Transfer s;
  // A range outside the limits stays as it is; only the bounds follow the limits.
  s.set("CO_Input04mA_1", -60.0);
  // The range -60 to 200 lies outside the limits -50 to 150. The bounds follow it anyway: 04Max =
  // 200 - 5 = 195 and 20Min = -60 + 5 = -55.
  s.set("CO_Input20mA_1", 200.0);
  s.go("__QVT__post_upload");
  Calls expected = {"old_MS_UnitLocal_online <- MS_Unit_1",
                    "old_ST_SensorType_1_Local_offline <- ST_SensorType_1",
                    "old_ST_SensorType_2_Local_offline <- ST_SensorType_2",
                    "commit",
                    "CO_EDDOnlyInput04mAMinValue_1 := -50",
                    "CO_EDDOnlyInput04mAMaxValue_1 := 195",
                    "CO_EDDOnlyInput20mAMinValue_1 := -55",
                    "CO_EDDOnlyInput20mAMaxValue_1 := 150"};
  // The first four kRefresh entries are dropped because post-upload writes its own bounds from the
  // uploaded range; only the set-point copies, the unit shadow and the commit are shared.
  EXPECT_EQ(effects(s), expected + Calls(kRefresh.begin() + 4, kRefresh.end()));
  std::vector<std::string> names;
  // Every builtin the hook calls is 4002. Their text arguments, in order, name the shadows and
  // bounds it touches.
  for (auto& b : s.host.state->builtins) {
    EXPECT_EQ(b.id, 4002);
    names.push_back(b.argument.text());
  }
  EXPECT_EQ(names,
            (Calls{"old_ST_SensorType_1_Local_offline", "old_ST_SensorType_2_Local_offline", "old_MS_UnitLocal_online",
                   "CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1", "CO_EDDOnlyInput20mAMinValue_1",
                   "CO_EDDOnlyInput20mAMaxValue_1", "MS_EDDOnlyThresholdMinValue_1", "MS_EDDOnlyThresholdMaxValue_1"}));
  // Post-upload sets no reply handling, reads no online mode and sends nothing to the device.
  EXPECT_TRUE(test::filter(s.calls(), "SetCommStatusHandling").empty());
  EXPECT_TRUE(test::filter(s.calls(), "__QVT__OnlineMode").empty());
  EXPECT_TRUE(s.host.state->sent.empty());
  EXPECT_EQ(committedNumber(s, "old_ST_SensorType_2_Local_offline"), 137);
  EXPECT_EQ(committedNumber(s, "old_MS_UnitLocal_online"), 33);
  // 400 is copied from DV_Var6_UpperLimit_1.
  EXPECT_EQ(committedNumber(s, "MS_EDDOnlyThresholdMaxValue_1"), 400);
  EXPECT_EQ(committedNumber(s, "CO_Input04mA_1"), -60);
  // The PV assignment read anew for each device variable tried, 32-bit from 2 on.
  EXPECT_EQ(test::filter(s.calls(), "DV_PVAssign_1"),
            (Calls{"GetIntValue(\"DV_PVAssign_1\")", "GetIntValue(\"DV_PVAssign_1\")",
                   "GetLongValue(\"DV_PVAssign_1\")", "GetLongValue(\"DV_PVAssign_1\")"}));
}

// Assignment 9 matches none of the device variables 0 to 7, so each bound is committed as a
// single-precision zero.
TEST(PostUpload, WithoutAPVDeviceVariableEveryBoundIsZero) {
  Transfer s;
  s.set("DV_PVAssign_1", 9);
  s.go("__QVT__post_upload");
  for (auto b : {"CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1", "CO_EDDOnlyInput20mAMinValue_1",
                 "CO_EDDOnlyInput20mAMaxValue_1"})
    EXPECT_EQ(s.committed(b), hm::Variant::r4(0)) << b;
  // Eight reads: one for each device variable tried, none of which matches.
  EXPECT_EQ(test::filter(s.calls(), "DV_PVAssign_1").size(), 8u);
  // The only DV_Var names touched are the two DV_Var6 limits copied into the set-point bounds.
  EXPECT_EQ(test::filter(s.calls(), "DV_Var").size(), 2u);  // only the set-point copies
}

// abortAfter counts sends and builtins together. Once the abort is reported, nothing else is sent,
// called or committed.
TEST(Hooks, AnAbortEndsAHookWithoutTheCommitsThatFollow) {
  struct Case {
    const char* hook;
    int type;        // the connected device's type
    int abortAfter;  // sends and builtins before the abort is reported
    int saves;
  };
  for (auto& c : std::vector<Case>{
           // Another device type: the code is never written.
           {"__QVT__init_upload", 17, 1, 0},
           {"__QVT__init_upload", 17, 2, 0},
           {"__QVT__init_download", 17, 2, 0},
           // The download signalled to the device, but not marked in the dataset.
           {"__QVT__init_download", 204, 3, 0},
           {"__QVT__post_upload", 204, 1, 0},
           {"__QVT__post_upload", 204, 9, 0},
           {"__QVT__post_download", 204, 1, 0},
           // Inside the poll: the reads before it were committed, the code is never written.
           {"__QVT__post_download", 204, 2, 1},
           {"__QVT__post_download", 204, 5, 4},
           {"__QVT__post_download", 204, 12, 11},
       }) {
    Transfer s;
    s.device("HO_DeviceType_1", {c.type});
    s.device("STD_UDLStatus_1", {kWarnings});
    s.abortAfter(c.abortAfter, {"post_edit_STD_ResetLevel_1_offline"});
    s.go(c.hook);
    std::string what = std::string(c.hook) + " " + std::to_string(c.abortAfter);
    EXPECT_EQ(s.host.state->saves, c.saves) << what;
    // The hook stops at exactly the send or builtin after which the abort was reported.
    EXPECT_EQ(s.host.state->sent.size() + s.host.state->builtins.size(), static_cast<size_t>(c.abortAfter)) << what;
    EXPECT_FALSE(s.committed("__QVT__abort_process")) << what;
    EXPECT_FALSE(s.committed("CO_EDDOnlyInput04mAMinValue_1")) << what;
    // The flag reaches the dataset only when the post-download confirm commit ran before the
    // abort.
    EXPECT_EQ(s.committed("loc_valid_for_download").has_value(), c.saves > 0) << what;
    // Every case expects exactly two AbortMethods calls in the trace.
    EXPECT_EQ(test::filter(s.calls(), "AbortMethods").size(), 2u) << what;
  }
}

// With the second argument to go set to true, the reported abort does not stop the poll. It runs
// all kStatusReads reads and commits code 6, and AbortMethods is never called.
TEST(Hooks, RunAsAnAbortMethodThePollGoesOnToItsEnd) {
  Transfer s;
  s.device("STD_UDLStatus_1", {kActive});
  s.abortAfter(1);
  s.go("__QVT__post_download", true);
  EXPECT_EQ(s.sends(170), static_cast<size_t>(mth::hooks::kStatusReads));
  EXPECT_EQ(committedNumber(s, "__QVT__abort_process"), 6);
  EXPECT_TRUE(test::filter(s.calls(), "AbortMethods").empty());
}

// Ten warning answers and then one success mirror warningsThenSuccess, so the download ends with
// no abort code and the success status saved.
TEST(Hooks, DdhostRunsADownloadAgainstTheSimulatedDevice) {
  std::string warnings;
  for (int i = 0; i < 10; ++i) warnings += "--device STD_UDLStatus_1=32867 ";
  auto ok = test::ddhost(warnings + "--device STD_UDLStatus_1=32865 run __QVT__post_download");
  EXPECT_EQ(ok.find("__QVT__abort_process"), std::string::npos) << ok;
  EXPECT_NE(ok.find("\"STD_UDLStatus_1\": 32865"), std::string::npos) << ok;
  // A device that only ever answers active ends with code 6. Type 17 online ends init_download
  // with code 5.
  auto busy = test::ddhost("--device STD_UDLStatus_1=32863 run __QVT__post_download");
  EXPECT_NE(busy.find("\"__QVT__abort_process\": 6"), std::string::npos) << busy;
  auto other = test::ddhost("--set __QVT__OnlineMode=1 --device HO_DeviceType_1=17 run __QVT__init_download");
  EXPECT_NE(other.find("\"__QVT__abort_process\": 5"), std::string::npos) << other;
}

}  // namespace
