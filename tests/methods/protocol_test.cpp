// How a method body runs: the context, the abort check and the number handling of working values.
#include "methods/protocol.h"

#include <cfloat>

#include "tests/methods/runs.h"

namespace {

using test::replyHandling;
using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

// A component model that notes the object each method context is asked for.
struct NotingModel : th::ComponentModel {
  using th::ComponentModel::ComponentModel;
  // Every object passed to GetMethodContext, in call order, noted even when the answer is then
  // withheld; the first abort test expects three entries, one for the body and one for each abort
  // method.
  std::vector<hm::IDDItem*> objects;
  // When true, the base model is still asked, so the request is noted and traced, but the caller
  // gets nullptr, which MissingHostObjectsFailTheCall expects to surface as hm::HostError.
  bool answerNothing = false;
  hm::MethodContextPtr GetMethodContext(hm::ItemPtr& obj, std::string& name) override {
    objects.push_back(obj.get());
    auto context = th::ComponentModel::GetMethodContext(obj, name);
    return answerNothing ? nullptr : context;
  }
};

// Runs a body through NotingModel instead of the host model, so each context request and the
// object it names can be checked.
struct Aborts : Runs {
  hm::Ref<NotingModel> noting = th::make<NotingModel>(host.state);
  hm::ItemPtr obj;
  Aborts() {
    // Shares the host model's item collection so that abort methods looked up through the noting
    // model resolve to the same items; MissingHostObjectsFailTheCall clears it to make that lookup
    // fail.
    noting->items = host.model->items;
    // Only the abort path's own calls: the host computes no command before a send here.
    host.state->computeCommand = nullptr;
    online(1);
  }
  // Runs a body on a generic item of its own, through the noting model.
  void goNoting(const std::string& method, bool inAbort = false) {
    auto m = host.find<th::Method>(hm::ItemKind::Method, method);
    // One fresh item per run, handed to every context request of that run, which is why the noting
    // model records s.obj for the body and for each abort method alike.
    obj = th::make<th::GenericItem>(host.state, m, 4, m->itemRef);
    // Clears the call log and trace, as Runs::go does, so calls() and traceLines() cover only this
    // run.
    host.state->contextCalls.clear();
    host.clearTrace();
    std::string n = method;
    // The body is run straight through model.ExecuteMethodBody with the noting model, so the
    // GetMethodContext override sees every request the run makes.
    model.ExecuteMethodBody(host.kernel, noting, n, obj, inAbort);
  }
};

// Reply handling, the online-mode read, the first send and its abort check; with abortAfter(1)
// that first GetAborted() is the one that reports the abort.
const Calls kResetConfigStart =
    replyHandling() + Calls{"GetIntValue(\"__QVT__OnlineMode\")", "SendCommand(38)", "GetAborted()"};

TEST(AbortCheck, AbortedRunRunsEachAbortMethodOnItsOwnObjectThenLooksThemUpAndEnds) {
  Aborts s;
  s.abortAfter(1, {"TRJ_Method_ResetDevTempMinMax_1", "post_edit_STD_ResetLevel_1_offline"});
  s.goNoting("HO_Method_ResetConfigChanged_1");
  // The first abort method runs to its end, commit included, although the run is aborted.
  EXPECT_EQ(s.calls(), (kResetConfigStart + Calls{"AbortMethods()"} + replyHandling() +
                        Calls{"GetIntValue(\"__QVT__OnlineMode\")", "PutIntValue(\"TRJ_ResetDevTempMinMax_1\", 1)",
                              "PutIntValue(\"write_index\", 8192)", "SendCommand(171)", "GetAborted()",
                              "SendCommand(186)", "GetAborted()", "SaveValues()", "AbortMethods()"}));
  EXPECT_EQ(s.noting->objects, (std::vector<hm::IDDItem*>{s.obj.get(), s.obj.get(), s.obj.get()}));
  // Around the abort methods: each looked up and run, then the list asked again and each method looked up.
  Calls host;
  // Drops the IDDMethodContext lines, keeping only calls on the component model, item collection,
  // items and kernel.
  for (auto& l : s.host.traceLines())
    if (l.rfind("IDDMethodContext.", 0) != 0) host.push_back(l);
  // For each abort method in list order: an item lookup by ref, its method view, its name, then a
  // context request under that name; once both have run, the kernel is asked for each method by
  // ref.
  EXPECT_EQ(
      host,
      (Calls{"IComponentModel.GetMethodContext(IDDItem, \"HO_Method_ResetConfigChanged_1\")",
             "IComponentModel.get_Items()", "IDDItemCollection.Item(IDDItemRef(TRJ_Method_ResetDevTempMinMax_1,4))",
             "IDDItem.get_AsMethod()", "IDDItemRef.get_Name()",
             "IComponentModel.GetMethodContext(IDDItem, \"TRJ_Method_ResetDevTempMinMax_1\")",
             "IComponentModel.get_Items()", "IDDItemCollection.Item(IDDItemRef(post_edit_STD_ResetLevel_1_offline,4))",
             "IDDItem.get_AsMethod()", "IDDItemRef.get_Name()",
             "IComponentModel.GetMethodContext(IDDItem, \"post_edit_STD_ResetLevel_1_offline\")",
             "IDDKernel.GetMethod(IDDItemRef(TRJ_Method_ResetDevTempMinMax_1,4))",
             "IDDKernel.GetMethod(IDDItemRef(post_edit_STD_ResetLevel_1_offline,4))"}));
  EXPECT_EQ(s.host.state->saves, 1) << "only the abort method's commit";
}

// With inAbort set, the abort reported after send 38 is ignored: the body goes on to send 181 and
// commits, and no abort method is looked up.
TEST(AbortCheck, InAbortTheBodyRunsToItsEnd) {
  Aborts s;
  s.abortAfter(1, {"TRJ_Method_ResetDevTempMinMax_1"});
  s.goNoting("HO_Method_ResetConfigChanged_1", true);
  EXPECT_EQ(s.calls(), (kResetConfigStart + Calls{"SendCommand(181)", "GetAborted()", "SaveValues()"}));
  EXPECT_TRUE(test::filter(s.host.traceLines(), "GetMethod(").empty());
}

// Plain Runs with abortAfter(2) and no list: the two AbortMethods() calls follow each other
// directly because an empty list gives nothing to run between them.
TEST(AbortCheck, EmptyListEndsTheRunWithoutCommitting) {
  Runs s;
  s.online(1);
  s.abortAfter(2);
  s.go("ST_Method_ResetSensorMinMaxValues_1");
  auto c = s.calls();
  EXPECT_EQ(Calls(c.end() - 4, c.end()),
            (Calls{"SendCommand(170)", "GetAborted()", "AbortMethods()", "AbortMethods()"}));
  EXPECT_EQ(s.host.state->saves, 0);
  EXPECT_FALSE(s.committed("ST_ResetMinMaxValues_1")) << "what was put stays uncommitted";
  EXPECT_TRUE(test::filter(s.host.traceLines(), "GetMethod(").empty());
}

// Only the body's own context is requested; the item lookup for the unknown name is followed
// straight by get_Name with no get_AsMethod, yet the kernel GetMethod lookup still closes the
// trace.
TEST(AbortCheck, UnknownAbortMethodRunsNothingButIsStillLookedUp) {
  Aborts s;
  s.abortAfter(1, {"no_such_method"});
  s.goNoting("HO_Method_ResetConfigChanged_1");
  EXPECT_EQ(s.calls(), (kResetConfigStart + Calls{"AbortMethods()", "AbortMethods()"}));
  EXPECT_EQ(s.noting->objects.size(), 1u);
  auto t = s.host.traceLines();
  auto item = std::find(t.begin(), t.end(), "IDDItemCollection.Item(IDDItemRef(no_such_method,4))");
  ASSERT_NE(item, t.end());
  EXPECT_EQ(*(item + 1), "IDDItemRef.get_Name()") << "nothing to take the method view of";
  EXPECT_EQ(t.back(), "IDDKernel.GetMethod(IDDItemRef(no_such_method,4))");
}

TEST(AbortCheck, BodiesThatSendNothingNeverAskForTheAbortState) {
  Runs s;
  s.abortAfter(1, {"TRJ_Method_ResetDevTempMinMax_1"});
  // The same fixture is reused across all runs; go clears the call log before each one.
  s.host.state->sent.push_back({});  // the run counts as aborted from the start
  for (int mode : {0, 1, 2})
    for (auto m : {"post_edit_STD_AccessCode_1_offline", "post_edit_STD_ResetLevel_1_offline",
                   "HO_Method_ResetConfigChanged_1"}) {
      // In mode 1 this body sends command 38, which is followed by an abort check, so that pair is
      // left out.
      if (mode == 1 && std::string(m) == "HO_Method_ResetConfigChanged_1") continue;
      s.online(mode);
      s.go(m);
      // Neither GetAborted() nor AbortMethods() may appear, though the run already counts as
      // aborted.
      EXPECT_TRUE(test::filter(s.calls(), "Abort").empty()) << m << " mode " << mode;
    }
}

TEST(AbortCheck, MissingHostObjectsFailTheCall) {
  {
    Aborts s;
    s.noting->answerNothing = true;
    // A context request answered with nullptr ends the run with hm::HostError.
    EXPECT_THROW(s.goNoting("post_edit_STD_ResetLevel_1_offline"), hm::HostError);
  }
  {
    Aborts s;
    // Without an item collection the abort-method lookup after the first send has nothing to
    // search, and the run fails with hm::HostError.
    s.noting->items = nullptr;
    s.abortAfter(1, {"TRJ_Method_ResetDevTempMinMax_1"});
    EXPECT_THROW(s.goNoting("HO_Method_ResetConfigChanged_1"), hm::HostError);
  }
}

// ---- the protocol's own steps, as later bodies use them ----

struct Numbers : Runs {
  std::string name = "post_edit_STD_ResetLevel_1_offline";
  hm::ItemPtr obj;
  bool inAbort = false;
  cat::Ctx ctx{host.factory, host.kernel, host.model};
  // A Run built directly on a context, with no body executed; obj stays empty, and name, obj,
  // inAbort and ctx are declared first so they exist before run is constructed from them.
  mth::Run run{ctx, name, obj, inAbort};
};

TEST(Protocol, BuiltinCarriesTheVariableNameAndIsFollowedByTheAbortCheck) {
  Numbers s;
  s.run.builtin4002("HO_DeviceType_1");
  EXPECT_EQ(s.calls(), (Calls{"CallBuiltin(4002, Str:\"HO_DeviceType_1\")", "GetAborted()"}));
  s.host.state->contextCalls.clear();
  s.abortAfter(2, {"post_edit_STD_ResetLevel_1_offline"});
  // Once aborted, builtin4002 throws mth::Aborted only after the abort path's two AbortMethods()
  // calls have been made.
  EXPECT_THROW(s.run.builtin4002("old_MS_UnitLocal_online"), mth::Aborted) << "the body ends here";
  EXPECT_EQ(s.calls(), (Calls{"CallBuiltin(4002, Str:\"old_MS_UnitLocal_online\")", "GetAborted()", "AbortMethods()",
                              "AbortMethods()"}));
}

TEST(Protocol, GateReadsTheOnlineModeEachTime) {
  Numbers s;
  for (int mode : {0, 1, 2}) {
    s.online(mode);
    // Each of online() and offline() reads the mode again, so three modes give six reads; mode 2
    // counts as neither online nor offline.
    EXPECT_EQ(s.run.online(), mode == 1);
    EXPECT_EQ(s.run.offline(), mode == 0);
  }
  EXPECT_EQ(test::filter(s.calls(), "__QVT__OnlineMode").size(), 6u);
}

TEST(NumberHandling, WorkingValuesAreSinglePrecision) {
  Numbers s;
  s.host.set("ST_SensorOffset_1", hm::Variant::r8(0.1));
  float w = s.run.readSingle("ST_SensorOffset_1");
  // readSingle narrows the double read to float: 0.1 becomes 0.1f, which as a double is about
  // 0.10000000149, not 0.1.
  EXPECT_EQ(w, 0.1f);
  EXPECT_NE(static_cast<double>(w), 0.1);
  // Compared with a working value, the value read is rounded first: 0.1 is not below 0.1f.
  EXPECT_LT(0.1, static_cast<double>(0.1f));
  // readBelow and readAbove round the read value to float before comparing, so 0.1 equals 0.1f and
  // neither holds, while 0.2 rounds to 0.2f, which is above 0.1f.
  EXPECT_FALSE(mth::readBelow(0.1, 0.1f));
  EXPECT_FALSE(mth::readAbove(0.1, 0.1f));
  EXPECT_TRUE(mth::readAbove(0.2, 0.1f));
}

TEST(NumberHandling, SumsAreTakenInDoubleBeforeRounding) {
  // Single precision has a step of 2^-23 just above 1, so 1 + 2^-24 is a halfway point; the extra
  // 2^-30 lifts the value just past it.
  const double read = 1.0 + 0x1p-24 + 0x1p-30;  // above a halfway point of single precision
  const float working = 0x1p-24f;
  // In double the sum is 1 + 2^-23 + 2^-30, which rounds to 1 + 2^-23; rounding the read first
  // gives 1 + 2^-23, and adding 2^-24 lands exactly halfway, where ties-to-even picks 1 + 2^-22.
  EXPECT_EQ(mth::sum(read, working), 1.0f + 0x1p-23f);
  EXPECT_NE(mth::sum(read, working), static_cast<float>(read) + working) << "rounding first would give another sum";
  // In double, read - 2^-30 = 1 + 2^-24 exactly, a tie that rounds to even, giving 1.0; rounding
  // the read first to 1 + 2^-23 and then subtracting 2^-30 rounds back to 1 + 2^-23.
  EXPECT_EQ(mth::difference(read, 0x1p-30f), 1.0f) << "rounding first would keep 1 + 2^-23";
}

TEST(NumberHandling, FloatPutsCarrySingleValues) {
  Numbers s;
  s.run.putFloat("ST_SensorOffset_1", 273.15 + 0.001);
  // The double 273.151 is narrowed and put as an R4 value through PutFloatValue.
  EXPECT_EQ(s.calls(), Calls{"PutFloatValue(\"ST_SensorOffset_1\", R4:273.151)"});
}

TEST(NumberHandling, ValuesOutsideTheSingleRangeFailTheCall) {
  Numbers s;
  // 1e39 of either sign lies beyond FLT_MAX, about 3.4e38, so the call fails before anything
  // reaches the host log.
  EXPECT_THROW(s.run.putFloat("CO_Input20mA_1", 1e39), hm::HostError);
  EXPECT_THROW(s.run.putFloat("CO_Input20mA_1", -1e39), hm::HostError);
  EXPECT_TRUE(s.calls().empty()) << "nothing put";
  s.host.set("CO_Input04mA_1", hm::Variant::r8(DBL_MAX));
  EXPECT_THROW(s.run.readSingle("CO_Input04mA_1"), hm::HostError);
  s.host.set("CO_Input04mA_1", hm::Variant::r8(FLT_MAX));
  // FLT_MAX is the largest value that still reads back, and it does so exactly.
  EXPECT_EQ(s.run.readSingle("CO_Input04mA_1"), FLT_MAX);
}

}  // namespace
