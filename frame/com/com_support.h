#pragma once
// The small COM toolkit both sides of the boundary share: text and value conversions, an owning
// interface pointer, error information, and the argument handling of IDispatch::Invoke.
#include <oaidl.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host_model/host.h"

namespace com {

// ---- texts ----
std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* utf16, size_t length);
std::string narrow(const std::wstring& utf16);
BSTR toBstr(const std::string& utf8);  // throws std::bad_alloc
std::string fromBstr(BSTR b);          // a null BSTR is the empty text

// ---- an owning interface pointer ----
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p, bool addRef = false) : p_(p) {
    if (p_ && addRef) p_->AddRef();
  }
  Ref(const Ref& o) : Ref(o.p_, true) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** put() {
    *this = Ref();
    return &p_;
  }
  T* detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

// A VARIANT that clears itself.
struct Var : VARIANT {
  Var() { VariantInit(this); }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  ~Var() { VariantClear(this); }
};

// ---- values ----
// Empty, Boolean, Byte, Integer, Long, Single, Double, String and Date map one to one; a
// reference is followed. Any other type fails with HostError.
void toVariant(const hm::Variant& v, VARIANT* out);
hm::Variant fromVariant(const VARIANT& v);

// ---- errors ----
// A failed call on the other side, with the HRESULT and error information it reported.
struct ComError : hm::HostError {
  ComError(HRESULT hr, std::string source, const std::string& description)
      : hm::HostError(description), hr(hr), source(std::move(source)) {}
  HRESULT hr;
  std::string source;
};

// The error information of the calling thread for a failed call, as a ComError.
[[noreturn]] void throwFailed(HRESULT hr, const char* what);
// Error information from an EXCEPINFO that Invoke filled.
[[noreturn]] void throwException(HRESULT hr, EXCEPINFO& info, const char* what);

// Sets the thread's error information and answers the HRESULT to return. `source` is used when
// the error brings none of its own.
HRESULT reportError(const std::wstring& source, const GUID& iid, HRESULT hr, const std::string& description,
                    const std::string& errorSource = {});

// Runs a member body at the COM boundary: no C++ exception crosses it. A failure answers a
// failing HRESULT with error information (source and description).
template <class F>
HRESULT boundary(const wchar_t* source, const GUID& iid, F&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (const hm::AutomationError& e) {
    return reportError(source, iid, static_cast<HRESULT>(e.number), e.what(), e.source);
  } catch (const ComError& e) {
    return reportError(source, iid, e.hr, e.what(), e.source);
  } catch (const std::bad_alloc&) {
    return reportError(source, iid, E_OUTOFMEMORY, "out of memory");
  } catch (const std::exception& e) {
    return reportError(source, iid, E_FAIL, e.what());
  } catch (...) {
    return reportError(source, iid, E_UNEXPECTED, "unexpected failure");
  }
}

// Fills an EXCEPINFO from the thread's error information after a vtable call failed, for
// IDispatch::Invoke.
HRESULT toException(HRESULT hr, EXCEPINFO* info);

// ---- IDispatch::Invoke arguments, in the order the caller wrote them ----
class InvokeArgs {
 public:
  InvokeArgs(DISPPARAMS* params, UINT* argErr) : p_(params), argErr_(argErr) {}
  UINT count() const { return p_ ? p_->cArgs : 0; }
  // The argument itself, references followed down to the value.
  VARIANT& at(UINT i) const;
  // Typed reads; a value of another type is converted, or fails with DISP_E_TYPEMISMATCH.
  std::string str(UINT i) const;
  int32_t i4(UINT i) const;
  int16_t i2(UINT i) const;
  uint8_t ui1(UINT i) const;
  bool boolean(UINT i) const;
  float r4(UINT i) const;
  hm::Variant variant(UINT i) const;
  IDispatch* object(UINT i) const;  // Nothing is null; not AddRef'd
  // The caller's storage of a by-reference argument, or null when it came by value.
  VARIANT* byRef(UINT i) const;

  struct Mismatch {
    HRESULT hr;
  };

 private:
  VARIANT& raw(UINT i) const;
  [[noreturn]] void mismatch(UINT i, HRESULT hr = DISP_E_TYPEMISMATCH) const;
  DISPPARAMS* p_;
  UINT* argErr_;
};

// Writes a value back into a by-reference argument (a typed reference or a variant one).
void writeBack(VARIANT* target, VARIANT& value);

// Fills an EXCEPINFO for a failure raised inside Invoke.
HRESULT exceptionFrom(EXCEPINFO* info, const std::wstring& source, HRESULT hr, const std::string& description);

// ---- objects this binary hands out, for DllCanUnloadNow ----
void objectCreated();
void objectDestroyed();
long liveObjects();  // objects plus server locks

// ---- a new enumerator over copies of the given values ----
IEnumVARIANT* newEnum(const std::vector<VARIANT>& items);  // copies; the caller owns the result

}  // namespace com
