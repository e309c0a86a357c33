#pragma once
// The small COM toolkit both sides of the boundary share: text and value conversions, an owning
// interface pointer, error information, the argument handling of IDispatch::Invoke, and the
// IUnknown and IDispatch plumbing of the objects each side implements.
#include <oaidl.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_model/host.h"

namespace com {

// ---- texts ----
std::wstring widen(std::string_view utf8);
std::string narrow(const wchar_t* utf16, size_t length);
std::string narrow(const std::wstring& utf16);
BSTR toBstr(std::string_view utf8);    // throws std::bad_alloc
// The same text laid out as a BSTR in the caller's `room` (length prefix, units, terminator),
// for an in-argument, which the callee only reads and the caller frees; null when it does not
// fit or is not plain UTF-8 (then toBstr decides).
BSTR bstrIn(std::string_view utf8, wchar_t* room, size_t units);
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

// Whether clearing the variant frees something: a plain number or flag holds nothing, and
// skipping the call for it saves a trip into the system library on every argument.
inline bool holdsResource(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_ERROR:
      return false;
    default:
      return true;
  }
}
// What VariantInit leaves, without the trip: an empty variant, zeroed throughout.
inline void init(VARIANT& v) { std::memset(&v, 0, sizeof v); }
inline void clear(VARIANT& v) {
  if (holdsResource(v))
    VariantClear(&v);
  else
    v.vt = VT_EMPTY;
}

// A by-reference VARIANT whose pointer is null: it is never read or written through. An
// argument like it is refused before the call runs (a type mismatch at its position), and a
// result or a returned value like it is a type mismatch.
inline bool nullReference(const VARIANT& v) { return (v.vt & VT_BYREF) && !v.byref; }

// A VARIANT that clears itself.
struct Var : VARIANT {
  Var() { init(*this); }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  ~Var() { clear(*this); }
};

// ---- values ----
// Empty, Boolean, Byte, Integer, Long, Single, Double, String and Date map one to one; one level
// of reference is followed, a null reference never. Any other type fails with HostError.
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
  // The argument itself, a reference to a variant followed one level (deeper: a mismatch). A
  // reference of any type whose pointer is null is a mismatch: read every argument before the
  // call runs, and a null reference refuses the call before it does anything.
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

// Runs the body of an Invoke that reads its arguments with InvokeArgs: a mismatched argument
// answers its HRESULT, any other failure a bare failure code.
template <class F>
HRESULT invokeBoundary(F&& body) noexcept {
  try {
    return body();
  } catch (const InvokeArgs::Mismatch& m) {
    return m.hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Writes a value back into a by-reference argument (a typed reference or a variant one); a null
// reference is left alone.
void writeBack(VARIANT* target, VARIANT& value);

// Fills an EXCEPINFO for a failure raised inside Invoke.
HRESULT exceptionFrom(EXCEPINFO* info, const std::wstring& source, HRESULT hr, const std::string& description);

// ---- objects this binary hands out and server locks, for DllCanUnloadNow ----
void objectCreated();
void objectDestroyed();
void lockServer(bool lock);  // an unlock without a lock is ignored
bool canUnload();            // no object alive and no lock held

// Counts an object among them for as long as it lives.
struct Counted {
  Counted() { objectCreated(); }
  ~Counted() { objectDestroyed(); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

// ---- IUnknown ----
// One row of a QueryInterface table: an interface identifier and the object seen as it.
struct Answer {
  const IID& iid;
  IUnknown* as;
};
// The row for `riid`, AddRef'd; E_NOINTERFACE (and null) for an identifier the table lacks.
HRESULT queryInterface(REFIID riid, void** ppv, std::initializer_list<Answer> table);

// The reference count of an object implementing `Interfaces`: the creator holds the first
// reference, the last Release deletes the object. Self writes QueryInterface.
template <class Self, class... Interfaces>
class Unknown : public Interfaces... {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --refs_;
    if (n == 0) delete static_cast<Self*>(this);
    return n;
  }

 protected:
  Unknown() = default;
  ~Unknown() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

// ---- IDispatch without type information ----
struct Member {
  const wchar_t* name;
  DISPID id;
};

// GetIDsOfNames looks the names up in Self::members(), a table of rows with a name and an id;
// names compare without regard to case, as automation does. Self writes QueryInterface and Invoke.
template <class Self, class... Interfaces>
class Dispatch : public Unknown<Self, Interfaces...> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    HRESULT hr = S_OK;
    ids[0] = DISPID_UNKNOWN;
    for (const auto& m : Self::members())
      if (names[0] && lstrcmpiW(names[0], m.name) == 0) ids[0] = m.id;
    if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    // No member takes named arguments.
    for (UINT i = 1; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }

 protected:
  Dispatch() = default;
  ~Dispatch() = default;
};

// ---- a new enumerator over copies of the given values ----
IEnumVARIANT* newEnum(const std::vector<VARIANT>& items);  // copies; the caller owns the result

}  // namespace com
