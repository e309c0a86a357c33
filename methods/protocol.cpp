/*
 * Implements Run, the handle each method body works through. The constructor obtains the item's
 * method context from the component model, then its builtins. Reads and writes go straight to the
 * context by variable name. Every send or builtin call is followed by the abort check, whose
 * Aborted exception body() catches. Float writes and the number helpers narrow to single precision
 * and fail on a finite value too large for it.
 */
#include "methods/protocol.h"

#include <cmath>
#include <limits>

#include "catalogue/dispatch.h"
#include "protocol/index.h"

namespace mth {

using hm::need;

namespace {
constexpr const char* kOnlineMode = "__QVT__OnlineMode";
// Any other mode value makes both online() and offline() false, so a body gated on either does
// nothing.
constexpr int16_t kOffline = 0, kOnline = 1;
constexpr int16_t kReadIndexCommand = 170, kWriteIndexCommand = 171;
constexpr int32_t kBuiltinVariableName = 4002;

hm::MethodContextPtr obtain(const cat::Ctx& c, std::string& name, hm::ItemPtr& obj) {
  return need(c.model, "ComponentModel").GetMethodContext(obj, name);
}
}  // namespace

// ctx_ dereferences ctxPtr_, so ctxPtr_ must stay declared before ctx_ in the class; initialisers
// run in declaration order, not the order written here.
Run::Run(const cat::Ctx& c, std::string& name, hm::ItemPtr& obj, bool& inAbort)
    : c_(c),
      obj_(obj),
      inAbort_(inAbort),
      ctxPtr_(obtain(c, name, obj)),
      ctx_(need(ctxPtr_, "method context")),
      builtins_(ctx_.QueryBuiltins()) {
  need(builtins_, "method context builtins");
}

void Run::replyHandling() {
  ctx_.SetCommStatusHandling(255, 0);
  ctx_.SetResponseCodeHandling(0);
  ctx_.SetDeviceStatusHandling(255, 0);
}

bool Run::online() { return getInt(kOnlineMode) == kOnline; }
bool Run::offline() { return getInt(kOnlineMode) == kOffline; }

int16_t Run::getInt(const std::string& var) { return ctx_.GetIntValue(var); }
int32_t Run::getLong(const std::string& var) { return ctx_.GetLongValue(var); }
double Run::getFloat(const std::string& var) { return ctx_.GetFloatValue(var); }
float Run::readSingle(const std::string& var) { return single(ctx_.GetFloatValue(var), "the value of " + var); }

// The context's status answers are not used.
void Run::putInt(const std::string& var, int16_t v) { ctx_.PutIntValue(var, v); }
void Run::putLong(const std::string& var, int32_t v) { ctx_.PutLongValue(var, v); }
void Run::putFloat(const std::string& var, double v) {
  ctx_.PutFloatValue(var, single(v, "the value put into " + var));
}
void Run::assign(const std::string& dest, const std::string& source) { ctx_.AssignValue(dest, source); }

// The abort check after the command lets an abort asked for during it end the body before its next
// step.
void Run::send(int16_t command) {
  ctx_.SendCommand(command);
  abortCheck();
}

void Run::builtin4002(const std::string& var) {
  int32_t id = kBuiltinVariableName;
  hm::Variant argument = hm::Variant::str(var);
  builtins_->CallBuiltin(id, argument);
  abortCheck();
}

void Run::writeParameterByIndex(int16_t index) {
  putInt("write_index", index);
  send(kWriteIndexCommand);
}

void Run::readParameterByIndex(int16_t index) {
  putInt("read_index", index);
  send(kReadIndexCommand);
}
void Run::writeParameter(const std::string& var) { writeParameterByIndex(proto::ParameterIndex(var)); }
void Run::readParameter(const std::string& var) { readParameterByIndex(proto::ParameterIndex(var)); }

void Run::saveValues() { ctx_.SaveValues(); }

// An aborted run runs the abort methods on its own object, asks for the list once more and
// looks each method up, then ends. An abort method itself runs to its end.
void Run::abortCheck() {
  bool aborted = ctx_.GetAborted();
  // abortCheck dispatches the abort methods with this flag true, so an abort seen inside one of
  // them neither recurses nor throws.
  if (!aborted || inAbort_) return;
  for (auto& ref : ctx_.AbortMethods()) {
    need(ref, "abort method reference");
    auto items = need(c_.model, "ComponentModel").get_Items();
    if (auto item = need(items, "Items").Item(ref)) item->get_AsMethod();
    std::string name = ref->get_Name();
    bool asAbortMethod = true;
    cat::DispatchMethodBody(c_, name, obj_, asAbortMethod);
  }
  for (auto& ref : ctx_.AbortMethods()) {
    need(ref, "abort method reference");
    need(c_.kernel, "Kernel").GetMethod(ref);
  }
  // Thrown only after the abort methods have run; body() catches it, so nothing after the send
  // that led here runs.
  throw Aborted{};
}

// For n 3 and "MinSpan" this gives "DV_Var3_MinSpan_1".
std::string DeviceVariableLimit(int n, const char* what) { return "DV_Var" + std::to_string(n) + "_" + what + "_1"; }

// Infinities and NaN pass through unchanged, since isfinite rejects them; only a finite magnitude
// above the float maximum, such as 1e39, throws.
float single(double v, const std::string& what) {
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
    throw hm::HostError("overflow: " + what + " does not fit a single-precision number");
  return static_cast<float>(v);
}
// Rounding first changes the result near equality: a read 0.1 against a working 0.1f is not below
// here, though the double 0.1 is smaller than 0.1f widened.
bool readBelow(double read, float working) { return single(read) < working; }
bool readAbove(double read, float working) { return single(read) > working; }
float sum(double read, float working) { return single(read + static_cast<double>(working)); }
float difference(double read, float working) { return single(read - static_cast<double>(working)); }

}  // namespace mth
