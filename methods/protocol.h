#pragma once
// How every method body runs: the method context it obtains once, the reads and writes by name,
// the sends that are each followed by the abort check, the commit, and the number handling of
// working values.
#include <cstdint>
#include <string>

#include "catalogue/registry.h"

namespace mth {

// Thrown by the abort check once the abort methods have run; the body ends there, without a
// further send or commit. It never leaves the body (see body()).
struct Aborted {};

// One run of a method body.
class Run {
 public:
  // Obtains the run's method context and, through a second query of the same object, its builtins.
  Run(const cat::Ctx& c, std::string& name, hm::ItemPtr& obj, bool& inAbort);

  const cat::Ctx& ctx() const { return c_; }

  // The three reply-handling calls of the bodies that talk to the device.
  void replyHandling();

  // The online/offline gate: __QVT__OnlineMode read anew.
  bool online();   // 1
  bool offline();  // 0

  int16_t getInt(const std::string& var);
  int32_t getLong(const std::string& var);
  double getFloat(const std::string& var);
  // A float read into a working value: rounded to single precision.
  float readSingle(const std::string& var);

  void putInt(const std::string& var, int16_t v);
  void putLong(const std::string& var, int32_t v);
  // The value is rounded to single precision on its way out.
  void putFloat(const std::string& var, double v);
  void assign(const std::string& dest, const std::string& source);

  // A command, then the abort check.
  void send(int16_t command);
  // Builtin 4002 with a variable's name, then the abort check.
  void builtin4002(const std::string& var);
  // write_index := index, command 171, abort check: sends the value the run holds for the
  // parameter, so a body puts the new value first.
  void writeParameterByIndex(int16_t index);
  // read_index := index, command 170, abort check.
  void readParameterByIndex(int16_t index);
  // The same for a parameter by name, its index taken from the parameter index table.
  void writeParameter(const std::string& var);
  void readParameter(const std::string& var);

  void saveValues();

 private:
  void abortCheck();

  const cat::Ctx& c_;
  hm::ItemPtr& obj_;
  bool& inAbort_;
  hm::MethodContextPtr ctxPtr_;
  hm::IDDMethodContext& ctx_;
  hm::BuiltinsPtr builtins_;
};

// A method body from its steps: obtains the context, runs the steps, and returns at an abort.
template <void (*Steps)(Run&)>
void body(const cat::Ctx& c, std::string& name, hm::ItemPtr& obj, bool& inAbort) {
  Run run(c, name, obj, inAbort);
  try {
    Steps(run);
  } catch (const Aborted&) {
  }
}
// The body of the actions that only obtain their context.
inline void noSteps(Run&) {}
inline constexpr cat::MethodBody nothing = body<noSteps>;

// ---- what several bodies read ----

// The block reads the bodies send: the header, the setup, and the limits of device variable n.
constexpr int16_t kAmsHeaderCommand = 172, kSetupCommand = 174;
constexpr int16_t DevVarLimitsCommand(int n) { return static_cast<int16_t>(176 + n); }
// "DV_Var<n>_<what>_1": the LowerLimit, UpperLimit or MinSpan of device variable n.
std::string DeviceVariableLimit(int n, const char* what);

// ---- number handling: working values are single precision ----

// A double narrowed to single precision. One outside the single range fails the call.
float single(double v, const std::string& what = "a value");
// A value read compared with a working value: the value read is rounded to single first.
bool readBelow(double read, float working);
bool readAbove(double read, float working);
// A value read plus (or minus) a working value: computed in double, kept in single.
float sum(double read, float working);
float difference(double read, float working);

}  // namespace mth
