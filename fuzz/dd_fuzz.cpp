// libFuzzer target: every DDDataModel member through the stand-in host, with random names, random
// host values of every kind, null objects, and a host that fails or answers nothing at a chosen
// call. What must hold: the only failure is a clean failed call (HostError or AutomationError;
// anything else escapes and is a finding), the same input computed twice gives the same output
// and trace, and ComputeVarType fills a variable as ComputeVarAttrs does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/names.h"
#include "testhost/session.h"

namespace {

using hm::Variant;

// One value per DDDataModel member. InitVariables..InitArrays must stay contiguous because
// execute() tests for an Init member with a range, and kMembers must stay last because it is the
// count for the random pick.
enum Member {
  GetCompilerAttrs,
  InitVariables,
  InitCommands,
  InitCollections,
  InitMenus,
  InitEditDisplays,
  InitMethods,
  InitRelations,
  InitArrays,
  ComputeArrayAttrs,
  ComputeCmdAttrs,
  ComputeCollectionAttrs,
  ComputeEditDisplayAttrs,
  ComputeMenuAttrs,
  ComputeMethodAttrs,
  ComputeRefreshSpecifier,
  ComputeUnitSpecifier,
  ComputeVarAttrs,
  ComputeWriteAsOneSpecifier,
  ExecuteMethodBody,
  ComputeMethodValidity,
  ComputeVarType,
  ComputeVarValidity,
  kMembers
};

// What one input asks for; executed twice, on two fresh hosts.
struct Plan {
  // An index into Member, held as an int so that it fits ConsumeIntegralInRange.
  int member = 0;
  std::string name;
  // Host values set by name, in this order, before the member runs.
  std::vector<std::pair<std::string, Variant>> values;
  // When registered is true, the object comes from the session for that name; when false, it is a
  // fresh object with its own ref. The null flags pass Nothing in place of the kernel, the model,
  // or the object and reference list.
  bool registered = true, nullKernel = false, nullModel = false, nullObject = false, inAbort = false;
  // The host call numbers at which the host fails or answers nothing. 0 means never, because an
  // enabled injection draws only 1..400.
  long failAt = 0, emptyAt = 0;
};

// Picks one entry of a fixed name list uniformly by index. N-1 is the largest valid index, so the
// list must not be empty.
template <size_t N>
std::string pick(FuzzedDataProvider& in, const std::array<std::string_view, N>& names) {
  return std::string(names[in.ConsumeIntegralInRange<size_t>(0, N - 1)]);
}

std::string name(FuzzedDataProvider& in) {
  // Case 0 gives an arbitrary string of up to 40 bytes. Cases 1–5 each pick from one catalogue
  // list, and 6 and 7 both fall to variable names, so variable names are drawn twice as often as
  // any other list.
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return in.ConsumeRandomLengthString(40);
    case 1:
      return pick(in, cat::kCommandNames);
    case 2:
      return pick(in, cat::kMenuNames);
    case 3:
      return pick(in, cat::kMethodNames);
    case 4:
      return pick(in, cat::kRelationNames);
    case 5:
      return pick(in, cat::kArrayNames);
    default:
      return pick(in, cat::kVariableNames);
  }
}

// Draws a double for the float, double and date variants, from one of four sources.
double number(FuzzedDataProvider& in) {
  const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            -0.0,
                            9.3e18,
                            2147483648.0,
                            -32769.0};
  // The four sources are: a fixed special value, raw 64 bits reinterpreted (which can reach any
  // NaN payload), the provider's own floating-point draw, or a whole number in -70000..70000.
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return special[in.ConsumeIntegralInRange<size_t>(0, std::size(special) - 1)];
    case 1: {
      // Copied with memcpy, the defined way to reinterpret an integer's bits as a double.
      uint64_t bits = in.ConsumeIntegral<uint64_t>();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case 2:
      return in.ConsumeFloatingPoint<double>();
    default:
      return in.ConsumeIntegralInRange(-70000, 70000);
  }
}

Variant value(FuzzedDataProvider& in) {
  // Nine kinds: empty, boolean, byte, 2-byte and 4-byte integers, single and double floats, a
  // string of up to 20 bytes, and a date. The floats and the date all come from number().
  switch (in.ConsumeIntegralInRange(0, 8)) {
    case 0:
      return Variant();
    case 1:
      return Variant::boolean(in.ConsumeBool());
    case 2:
      return Variant::byte(in.ConsumeIntegral<uint8_t>());
    case 3:
      return Variant::i2(in.ConsumeIntegral<int16_t>());
    case 4:
      return Variant::i4(in.ConsumeIntegral<int32_t>());
    case 5:
      return Variant::r4(static_cast<float>(number(in)));
    case 6:
      return Variant::r8(number(in));
    case 7:
      return Variant::str(in.ConsumeRandomLengthString(20));
    default:
      return Variant::date(number(in));
  }
}

// Consumes the input in a fixed order, so the same bytes always give the same plan. Once the bytes
// run out, the provider answers the low end of each range, so a short input still makes a complete
// plan.
Plan plan(FuzzedDataProvider& in) {
  Plan p;
  p.member = in.ConsumeIntegralInRange(0, kMembers - 1);
  p.name = name(in);
  // registered is false 1 time in 8, and each null flag is true 1 time in 16.
  p.registered = in.ConsumeIntegralInRange(0, 7) != 0;
  p.nullKernel = in.ConsumeIntegralInRange(0, 15) == 0;
  p.nullModel = in.ConsumeIntegralInRange(0, 15) == 0;
  p.nullObject = in.ConsumeIntegralInRange(0, 15) == 0;
  p.inAbort = in.ConsumeBool();
  // Each injection is enabled half the time, at a call number from 1 to 400.
  if (in.ConsumeBool()) p.failAt = in.ConsumeIntegralInRange<long>(1, 400);
  if (in.ConsumeBool()) p.emptyAt = in.ConsumeIntegralInRange<long>(1, 400);
  int n = in.ConsumeIntegralInRange(0, 24);
  // Up to 24 name/value pairs, stopping early once the input is exhausted.
  for (int i = 0; i < n && in.remaining_bytes() > 0; ++i) p.values.emplace_back(name(in), value(in));
  return p;
}

// Everything one run shows, compared field by field by the defaulted ==.
struct Outcome {
  bool failed = false;
  std::string error, json;
  std::vector<std::string> trace;
  bool operator==(const Outcome&) const = default;
};

// A fresh object of the kind, or the registered one; Nothing when the plan says so.
template <class T>
hm::Ref<T> object(th::Session& s, const Plan& p, hm::ItemKind kind) {
  // Nothing when nullObject is set, whether or not the name is registered.
  if (p.nullObject) return nullptr;
  auto fresh = th::make<T>(s.host.state);
  // Unregistered: the fresh object gets its own item ref carrying the plan's name and kind, a name
  // the session never registered.
  if (!p.registered) {
    auto ref = th::make<th::ItemRef>(s.host.state);
    ref->name = p.name;
    ref->kind = static_cast<int>(kind);
    fresh->itemRef = ref;
    return fresh;
  }
  // Otherwise the session chooses, given the fresh object, which object to answer for this kind
  // and name.
  return s.objectFor(kind, p.name, fresh);
}

// A new session per call, so the runs of one plan share no host state. member is passed apart from
// the plan so that a third run can swap ComputeVarAttrs and ComputeVarType while keeping
// everything else.
Outcome execute(const Plan& p, int member) {
  th::Session s;
  auto& h = s.host;
  // Init members run on an empty session so that only their own registrations are recorded. Every
  // other member first gets everything registered.
  bool init = member >= InitVariables && member <= InitArrays;
  if (!init) {
    h.state->tracing = false;  // registration is the same every time; only the member is traced
    s.initAll();
    h.state->tracing = true;
  }
  // Values are set before the trace is cleared, so setting them leaves no trace lines.
  for (auto& [n, v] : p.values) h.set(n, v);
  hm::KernelPtr kernel = p.nullKernel ? nullptr : h.kernel;
  hm::ComponentModelPtr model = p.nullModel ? nullptr : h.model;
  // nullObject also makes the reference list handed to the Init members Nothing.
  hm::ReferenceListPtr list = p.nullObject ? nullptr : h.commandList;
  std::string n = p.name;
  th::Json j;
  std::function<void()> write;

  // The trace, the call counter and the injections are reset just before the member runs, so
  // failAt and emptyAt count only the member's own host calls.
  h.clearTrace();
  h.state->calls = 0;
  h.state->failAt = p.failAt;
  h.state->emptyAt = p.emptyAt;
  Outcome out;
  try {
    switch (member) {
      case GetCompilerAttrs:
        j.integer(s.model.GetCompilerAttrs()->Count());
        break;
      case InitVariables:
        s.model.InitVariables(model, list, h.relationList);
        break;
      case InitCommands:
        s.model.InitCommands(model, list, h.relationList);
        break;
      case InitCollections:
        s.model.InitCollections(model, list, h.relationList);
        break;
      case InitMenus:
        s.model.InitMenus(model, list, h.relationList);
        break;
      case InitEditDisplays:
        s.model.InitEditDisplays(model, list, h.relationList);
        break;
      case InitMethods:
        s.model.InitMethods(model, list, h.relationList);
        break;
      case InitRelations:
        // The arguments are swapped relative to the other Init cases so that the nullable list
        // lands in the relation slot, the one InitRelations reads.
        s.model.InitRelations(model, h.commandList, list);
        break;
      case InitArrays:
        s.model.InitArrays(model, list, h.relationList);
        break;
      case ComputeArrayAttrs: {
        auto o = object<th::ItemArray>(s, p, hm::ItemKind::ItemArray);
        hm::ItemArrayPtr q = o;
        s.model.ComputeArrayAttrs(kernel, model, n, q);
        // Writing is deferred until the injections are off. The lambda holds its own Ref to o, so
        // the object outlives this case's scope.
        if (o) write = [&j, o] { th::writeArray(j, *o); };
        break;
      }
      case ComputeCmdAttrs: {
        auto o = object<th::Command>(s, p, hm::ItemKind::Command);
        hm::CommandPtr q = o;
        s.model.ComputeCmdAttrs(kernel, model, n, q);
        if (o) write = [&j, o] { th::writeCommand(j, *o); };
        break;
      }
      case ComputeCollectionAttrs: {
        hm::CollectionPtr q = p.nullObject ? nullptr : th::make<th::Opaque>(h.state);
        // For the kinds that come back untouched, the output is only whether the returned pointer
        // equals the one passed.
        j.boolean(s.model.ComputeCollectionAttrs(kernel, model, n, q) == q);
        break;
      }
      case ComputeEditDisplayAttrs: {
        hm::EditDisplayPtr q = p.nullObject ? nullptr : th::make<th::Opaque>(h.state);
        j.boolean(s.model.ComputeEditDisplayAttrs(kernel, model, n, q) == q);
        break;
      }
      case ComputeMenuAttrs: {
        auto o = object<th::Menu>(s, p, hm::ItemKind::Menu);
        hm::MenuPtr q = o;
        s.model.ComputeMenuAttrs(kernel, model, n, q);
        if (o) write = [&j, o] { th::writeMenu(j, *o); };
        break;
      }
      case ComputeMethodAttrs: {
        auto o = object<th::Method>(s, p, hm::ItemKind::Method);
        hm::MethodPtr q = o;
        s.model.ComputeMethodAttrs(kernel, model, n, q);
        if (o) write = [&j, o] { th::writeMethod(j, *o); };
        break;
      }
      case ComputeRefreshSpecifier: {
        auto o = object<th::RefreshRelation>(s, p, hm::ItemKind::RefreshRelation);
        hm::RefreshRelationPtr q = o;
        s.model.ComputeRefreshSpecifier(kernel, model, n, q);
        if (o) write = [&j, o] { th::writeRelation(j, *o); };
        break;
      }
      case ComputeUnitSpecifier: {
        hm::UnitRelationPtr q = p.nullObject ? nullptr : th::make<th::Opaque>(h.state);
        j.boolean(s.model.ComputeUnitSpecifier(kernel, model, n, q) == q);
        break;
      }
      case ComputeVarAttrs:
      case ComputeVarType: {
        auto o = object<th::Variable>(s, p, hm::ItemKind::Variable);
        hm::VariablePtr q = o;
        if (member == ComputeVarAttrs)
          s.model.ComputeVarAttrs(kernel, model, n, q);
        else
          s.model.ComputeVarType(kernel, model, n, q);
        if (o) write = [&j, o] { th::writeVariable(j, *o); };
        break;
      }
      case ComputeWriteAsOneSpecifier: {
        hm::WriteAsOnePtr q = p.nullObject ? nullptr : th::make<th::Opaque>(h.state);
        j.boolean(s.model.ComputeWriteAsOneSpecifier(kernel, model, n, q) == q);
        break;
      }
      case ExecuteMethodBody: {
        auto m = object<th::Method>(s, p, hm::ItemKind::Method);
        // The method is wrapped in a generic item of kind 4, ItemKind::Method's value, carrying
        // the method's item ref. No method means no item.
        hm::ItemPtr item = m ? th::make<th::GenericItem>(h.state, m, 4, m->itemRef) : nullptr;
        bool inAbort = p.inAbort;
        // The host values are copied before the run, so writeRun gets both the values from before
        // and the state after.
        auto before = h.state->values;
        s.model.ExecuteMethodBody(kernel, model, n, item, inAbort);
        th::writeRun(j, *h.state, before);
        break;
      }
      case ComputeMethodValidity: {
        hm::MethodPtr q = object<th::Method>(s, p, hm::ItemKind::Method);
        j.boolean(s.model.ComputeMethodValidity(kernel, model, n, q));
        break;
      }
      case ComputeVarValidity: {
        hm::VariablePtr q = object<th::Variable>(s, p, hm::ItemKind::Variable);
        j.boolean(s.model.ComputeVarValidity(kernel, model, n, q));
        break;
      }
    }
  } catch (const hm::AutomationError& e) {
    out.failed = true;
    out.error = e.what();
  } catch (const hm::HostError& e) {
    out.failed = true;
    out.error = e.what();
  }
  // Injections are switched off so that the writes and the registration listing below neither fail
  // nor come back empty.
  h.state->failAt = h.state->emptyAt = 0;
  if (write) write();
  // Init runs also record each registration as "<kind> <name>" in order, so a different order
  // between runs shows up in json.
  if (init)
    for (auto& [kind, item] : h.state->registrationOrder) j.str(std::to_string(kind) + " " + item);
  out.json = j.text();
  out.trace = h.traceLines();
  return out;
}

[[noreturn]] void finding(const char* what, const Outcome& a, const Outcome& b) {
  std::fprintf(stderr, "%s\n--- first: %s\n%s\n--- second: %s\n%s\n", what, a.error.c_str(), a.json.c_str(),
               b.error.c_str(), b.json.c_str());
  for (size_t i = 0; i < a.trace.size() || i < b.trace.size(); ++i) {
    const std::string& x = i < a.trace.size() ? a.trace[i] : "<none>";
    const std::string& y = i < b.trace.size() ? b.trace[i] : "<none>";
    if (x != y) {
      std::fprintf(stderr, "trace line %zu:\n  %s\n  %s\n", i + 1, x.c_str(), y.c_str());
      break;
    }
  }
  // abort makes libFuzzer treat the input as a crash and keep it.
  std::abort();
}

}  // namespace

// Runs the plan twice and compares the outcomes. For the two variable members, it runs a third
// time with the other member and compares that outcome with the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Plan p = plan(in);
  Outcome first = execute(p, p.member);
  Outcome second = execute(p, p.member);
  if (!(first == second)) finding("the same input computed twice differs", first, second);
  if (p.member == ComputeVarAttrs || p.member == ComputeVarType) {
    Outcome other = execute(p, p.member == ComputeVarAttrs ? ComputeVarType : ComputeVarAttrs);
    if (!(first == other)) finding("ComputeVarType and ComputeVarAttrs differ", first, other);
  }
  return 0;
}
