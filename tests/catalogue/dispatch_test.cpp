// Name dispatch through the data-model members.
#include "tests/support.h"

namespace {

using test::Loaded;

TEST(Dispatch, NamesMatchExactlyAndCaseSensitively) {
  Loaded s;
  // The names are a real variable name in lower case, the same with a trailing space, a name used
  // as a method below, an unknown name and an empty one; none may match.
  for (std::string name : {"st_sensortype_1", "ST_SensorType_1 ", "post_read_isOnline", "no_such_item", ""}) {
    // A fresh variable instead of a registered one, so any write to it would show in the trace.
    auto v = th::make<th::Variable>(s.host.state);
    hm::VariablePtr p = v;
    std::string n = name;
    s.host.clearTrace();
    auto answer = s.model.ComputeVarAttrs(s.host.kernel, s.host.model, n, p);
    // An unmatched name hands back the very object it was given, not null.
    EXPECT_EQ(answer.get(), v.get()) << name;
    EXPECT_TRUE(s.host.traceLines().empty()) << "untouched: " << name;
  }
}

TEST(Dispatch, KnownNameFillsTheRegisteredObject) {
  Loaded s;
  auto v = s.computeVar("__QVT__INVOKEFUNCTIONID");
  // The label written is the variable's own name.
  EXPECT_EQ(v->label, "__QVT__INVOKEFUNCTIONID");
  // The filled object is the one registered at Init, not a new one.
  EXPECT_EQ(v.get(), s.host.find<th::Variable>(hm::ItemKind::Variable, "__QVT__INVOKEFUNCTIONID").get());
}

TEST(Dispatch, ValidityAnswersTheObjectsValidity) {
  Loaded s;
  struct Case {
    std::string name;
    bool hostValidity;
    bool expected;
  };
  // The first name answers true although the host's validity is false, while __QVT__OnlineMode and
  // an unknown name echo whatever validity the object already holds.
  for (auto c : std::vector<Case>{{"__QVT__INVOKEFUNCTIONID", false, true},
                                  {"__QVT__OnlineMode", false, false},
                                  {"__QVT__OnlineMode", true, true},
                                  {"no_such_item", true, true},
                                  {"no_such_item", false, false}}) {
    auto v = th::make<th::Variable>(s.host.state);
    v->validity = c.hostValidity;
    hm::VariablePtr p = v;
    std::string n = c.name;
    EXPECT_EQ(s.model.ComputeVarValidity(s.host.kernel, s.host.model, n, p), c.expected) << c.name;
  }
  // A method's validity follows the object's value in both cases.
  for (bool held : {false, true}) {
    auto m = th::make<th::Method>(s.host.state);
    m->validity = held;
    hm::MethodPtr p = m;
    std::string n = "post_read_isOnline";
    EXPECT_EQ(s.model.ComputeMethodValidity(s.host.kernel, s.host.model, n, p), held);
  }
}

TEST(Dispatch, VarTypeFillsExactlyAsVarAttrs) {
  // Two independent sessions, so the comparison covers the host calls made and the final state of
  // each object as test::json prints it.
  Loaded a, b;
  std::string n = "__QVT__RefreshOnConnect";
  hm::VariablePtr pa = a.host.find<th::Variable>(hm::ItemKind::Variable, n);
  hm::VariablePtr pb = b.host.find<th::Variable>(hm::ItemKind::Variable, n);
  a.model.ComputeVarAttrs(a.host.kernel, a.host.model, n, pa);
  b.model.ComputeVarType(b.host.kernel, b.host.model, n, pb);
  EXPECT_EQ(a.host.traceLines(), b.host.traceLines());
  EXPECT_EQ(test::json(static_cast<th::Variable&>(*pa)), test::json(static_cast<th::Variable&>(*pb)));
}

TEST(Dispatch, KindsWithoutItemsAnswerTheObjectUnchanged) {
  Loaded s;
  // One Opaque implements all four interfaces, so every pointer below refers to the same object.
  auto o = th::make<th::Opaque>(s.host.state);
  // The names include a real variable name: for these four kinds no name, known or not, leads to
  // any work.
  for (std::string n : {"ST_SensorType_1", "Menu_root_menu", "anything"}) {
    hm::CollectionPtr c = o;
    hm::EditDisplayPtr e = o;
    hm::UnitRelationPtr u = o;
    hm::WriteAsOnePtr w = o;
    EXPECT_EQ(s.model.ComputeCollectionAttrs(s.host.kernel, s.host.model, n, c).get(), c.get());
    EXPECT_EQ(s.model.ComputeEditDisplayAttrs(s.host.kernel, s.host.model, n, e).get(), e.get());
    EXPECT_EQ(s.model.ComputeUnitSpecifier(s.host.kernel, s.host.model, n, u).get(), u.get());
    EXPECT_EQ(s.model.ComputeWriteAsOneSpecifier(s.host.kernel, s.host.model, n, w).get(), w.get());
  }
  // None of the twelve calls makes a host call.
  EXPECT_TRUE(s.host.traceLines().empty());
}

TEST(Dispatch, UnknownMethodBodyRunsNothing) {
  Loaded s;
  hm::ItemPtr item;
  std::string n = "no_such_method";
  bool inAbort = true;
  // A null item does no harm because nothing runs for an unknown method.
  EXPECT_NO_THROW(s.model.ExecuteMethodBody(s.host.kernel, s.host.model, n, item, inAbort));
  EXPECT_TRUE(s.host.traceLines().empty());
  // inAbort keeps the value it was passed.
  EXPECT_TRUE(inAbort);
}

TEST(Dispatch, MissingObjectFailsWithAnErrorForAKnownName) {
  Loaded s;
  std::string known = "__QVT__OnlineMode", unknown = "nothing_by_this_name";
  hm::VariablePtr none;
  // A known name with a null object raises HostError, while an unknown name answers the null
  // object unchanged.
  EXPECT_THROW(s.model.ComputeVarAttrs(s.host.kernel, s.host.model, known, none), hm::HostError);
  EXPECT_EQ(s.model.ComputeVarAttrs(s.host.kernel, s.host.model, unknown, none), nullptr);
  // Validity reads the object whatever the name.
  EXPECT_THROW(s.model.ComputeVarValidity(s.host.kernel, s.host.model, unknown, none), hm::HostError);
  hm::MethodPtr noMethod;
  // Methods behave the same: validity reads the object and fails when it is null.
  EXPECT_THROW(s.model.ComputeMethodValidity(s.host.kernel, s.host.model, unknown, noMethod), hm::HostError);
}

TEST(Dispatch, MissingKernelFailsTheCallAtTheFirstRead) {
  Loaded s;
  std::string n = "ST_SensorType_1";
  auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, n);
  hm::VariablePtr p = v;
  // The label is written before the first kernel read, so the failure comes after it.
  EXPECT_THROW(s.model.ComputeVarAttrs(nullptr, s.host.model, n, p), hm::HostError);
  EXPECT_TRUE(v->label) << "what was written before the failure stays written";
}

TEST(Dispatch, CompilerAttrsAreNewEmptyCollections) {
  Loaded s;
  // Each call builds a new collection: two calls give two distinct objects, both empty.
  auto a = s.model.GetCompilerAttrs(), b = s.model.GetCompilerAttrs();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(b->Count(), 0);
}

}  // namespace
