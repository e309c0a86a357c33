/*
 * Implements the component's COM helpers. Text moves between UTF-8 and UTF-16 or BSTR through a
 * one-pass converter, and the system conversion takes over whenever the input is malformed. Values
 * are mapped between hm::Variant and VARIANT, and failures are carried both ways: failed HRESULTs
 * and EXCEPINFO become ComError exceptions, and errors become thread error info or EXCEPINFO.
 * Invoke arguments are read in caller order and converted on demand, and by-reference arguments
 * can be written back. A count of live objects and server locks decides unloading, and a snapshot
 * IEnumVARIANT backs collection enumeration.
 */
#include "frame/com/com_support.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace com {

// ---- texts ----
namespace {
// The conversions take an int length; a longer text fails instead of being cut short.
int textLength(size_t n) {
  // The Win32 conversion calls take an int length, so a size above INT_MAX would be truncated by
  // the cast.
  if (n > static_cast<size_t>(INT_MAX)) throw std::length_error("text too long");
  return static_cast<int>(n);
}

// Well-formed text converts here in one pass; anything malformed (a stray byte, an overlong
// form, a lone surrogate) goes through the system's conversion, which decides how it reads.

// UTF-8 into UTF-16 at `out`, which has room for s.size() units: the count written, or -1.
int utf8To16(std::string_view s, wchar_t* out) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    // Runs of ASCII eight bytes at a time.
    while (s.size() - i >= 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      // If any of the eight bytes has its high bit set, the run stops and the byte-by-byte path
      // below handles the rest.
      if (w & 0x8080808080808080u) break;
      for (size_t k = 0; k < 8; ++k) out[n++] = static_cast<wchar_t>(s[i + k]);
      i += 8;
    }
    if (i == s.size()) break;
    unsigned c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out[n++] = static_cast<wchar_t>(c);
      ++i;
      continue;
    }
    size_t len;
    // Lead bytes 0xC0 and 0xC1 fall through to the failure case because they could only start an
    // overlong two-byte form; the mask keeps the payload bits, for example 0x1F for a two-byte
    // lead.
    if (c >= 0xC2 && c <= 0xDF)
      len = 2, c &= 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      len = 3, c &= 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      len = 4, c &= 0x07;
    else
      return -1;
    // A sequence cut off by the end of the text fails here rather than reading past it.
    if (s.size() - i < len) return -1;
    for (size_t k = 1; k < len; ++k) {
      unsigned t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return -1;
      c = c << 6 | (t & 0x3F);
    }
    // A three-byte form below 0x800 is overlong, and one that decodes into 0xD800 to 0xDFFF would
    // be a lone surrogate, so both are rejected.
    if (len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) return -1;
    // A lead byte of 0xF4 followed by 0x90 or more would decode above 0x10FFFF, and this check
    // rejects it.
    if (len == 4 && (c < 0x10000 || c > 0x10FFFF)) return -1;
    // Code points above the BMP become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600, giving
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out[n++] = static_cast<wchar_t>(0xD800 + (c >> 10));
      out[n++] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
      out[n++] = static_cast<wchar_t>(c);
    }
    i += len;
  }
  return n;
}

// UTF-16 into UTF-8 at `out`, which has room for 3 * length bytes: the count written, or -1.
int utf16To8(const wchar_t* s, size_t length, char* out) {
  int n = 0;
  auto put = [&](unsigned b) { out[n++] = static_cast<char>(b); };
  for (size_t i = 0; i < length; ++i) {
    // Runs of ASCII four units at a time.
    while (length - i >= 4) {
      uint64_t w;
      // Four 16-bit units are read as one 64-bit word, and the mask catches any unit at 0x80 or
      // above.
      std::memcpy(&w, s + i, 8);
      if (w & 0xFF80FF80FF80FF80u) break;
      for (size_t k = 0; k < 4; ++k) put(static_cast<unsigned>(s[i + k]));
      i += 4;
    }
    if (i == length) break;
    unsigned c = static_cast<unsigned>(s[i]);
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | c >> 6);
      put(0x80 | (c & 0x3F));
    } else if (c < 0xD800 || c > 0xDFFF) {
      put(0xE0 | c >> 12);
      put(0x80 | (c >> 6 & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      // A high surrogate at the very end gets a low value of 0, which fails the range check below.
      unsigned low = i + 1 < length ? static_cast<unsigned>(s[i + 1]) : 0;
      // A value above 0xDBFF here is a low surrogate with no high one before it.
      if (c > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return -1;
      // For 0xD83D followed by 0xDE00, this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++i;
      put(0xF0 | c >> 18);
      put(0x80 | (c >> 12 & 0x3F));
      put(0x80 | (c >> 6 & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return n;
}

// Texts up to this many units convert on the stack.
constexpr size_t kShort = 512;
}  // namespace

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  int length = textLength(utf8.size());
  // UTF-8 never needs fewer bytes than UTF-16 needs units, so a buffer of utf8.size() units is
  // always large enough for the fast path.
  std::wstring out(utf8.size(), L'\0');
  int n = utf8To16(utf8, out.data());
  if (n >= 0) {
    out.resize(static_cast<size_t>(n));
    return out;
  }
  // This fallback runs only when the fast conversion reports malformed input; the first call
  // measures the result and the second fills it.
  n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  out.assign(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), n);
  return out;
}

std::string narrow(const wchar_t* utf16, size_t length) {
  if (!utf16 || length == 0) return {};
  int len = textLength(length);
  // Only short texts try the stack buffer; longer ones, and short ones the fast path refuses, go
  // through the system conversion.
  if (length <= kShort) {
    char buffer[3 * kShort];
    int n = utf16To8(utf16, length, buffer);
    if (n >= 0) return std::string(buffer, static_cast<size_t>(n));
  }
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16, len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16, len, out.data(), n, nullptr, nullptr);
  return out;
}

std::string narrow(const std::wstring& utf16) { return narrow(utf16.data(), utf16.size()); }

BSTR toBstr(std::string_view utf8) {
  int length = textLength(utf8.size());
  BSTR b = nullptr;
  // At most 512 bytes of UTF-8 yield at most 512 units, so the stack buffer is always large enough
  // here.
  if (utf8.size() <= kShort) {
    wchar_t buffer[kShort];
    int n = utf8To16(utf8, buffer);
    if (n >= 0) {
      b = SysAllocStringLen(buffer, static_cast<UINT>(n));
      if (!b) throw std::bad_alloc();
      return b;
    }
  }
  // Empty input skips the conversion calls, yet SysAllocStringLen still returns an allocated,
  // empty BSTR rather than null.
  int n = length ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0) : 0;
  b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (!b) throw std::bad_alloc();
  if (n) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, b, n);
  return b;
}

BSTR bstrIn(std::string_view utf8, wchar_t* room, size_t units) {
  // Two units for the byte-length prefix, one for the terminator; UTF-8 never takes fewer bytes
  // than UTF-16 takes units.
  if (units < 3 || utf8.size() > units - 3) return nullptr;
  // The result has the BSTR layout in the caller's buffer: a 4-byte length prefix, the text, and a
  // terminator. It was not allocated by SysAllocString, so it must not be freed with SysFreeString
  // and is valid only as long as room is.
  wchar_t* text = room + 2;
  int n = utf8To16(utf8, text);
  if (n < 0) return nullptr;
  // The prefix counts bytes without the terminator, so "abc" gives 3 units and a prefix of 6.
  const uint32_t bytes = static_cast<uint32_t>(n) * sizeof(wchar_t);
  std::memcpy(room, &bytes, sizeof bytes);
  text[n] = L'\0';
  return text;
}

std::string fromBstr(BSTR b) { return b ? narrow(b, SysStringLen(b)) : std::string(); }

// ---- values ----
void toVariant(const hm::Variant& v, VARIANT* out) {
  init(*out);
  using T = hm::Variant::Type;
  switch (v.type()) {
    case T::Empty:
      break;
    case T::Bool:
      out->vt = VT_BOOL;
      out->boolVal = v.as<bool>() ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case T::Byte:
      out->vt = VT_UI1;
      out->bVal = v.as<uint8_t>();
      break;
    case T::I2:
      out->vt = VT_I2;
      out->iVal = v.as<int16_t>();
      break;
    case T::I4:
      out->vt = VT_I4;
      out->lVal = v.as<int32_t>();
      break;
    case T::R4:
      out->vt = VT_R4;
      out->fltVal = v.as<float>();
      break;
    case T::R8:
      out->vt = VT_R8;
      out->dblVal = v.as<double>();
      break;
    case T::Str:
      // The string is allocated before vt is set, so if toBstr throws, out is still left as an
      // empty variant.
      out->bstrVal = toBstr(v.as<std::string>());
      out->vt = VT_BSTR;
      break;
    case T::Date:
      out->vt = VT_DATE;
      out->date = v.as<hm::Date>().serial;
      break;
  }
}

hm::Variant fromVariant(const VARIANT& in) {
  // One level of reference to a variant is followed; a reference to another reference is not,
  // nor one to nothing.
  const VARIANT* src = &in;
  // A by-reference argument whose target pointer is null is refused here, before anything reads
  // through it.
  if (nullReference(*src)) throw hm::HostError("type mismatch: a reference to nothing");
  if (src->vt == (VT_BYREF | VT_VARIANT)) {
    src = src->pvarVal;
    if (!src || (src->vt & VT_BYREF)) throw hm::HostError("type mismatch: a reference to a reference");
  }
  Var v;
  // VariantCopyInd also turns the remaining by-reference forms, such as VT_BYREF | VT_I4, into
  // plain values before the switch.
  if (FAILED(VariantCopyInd(&v, const_cast<VARIANT*>(src)))) throw hm::HostError("type mismatch: unreadable variant");
  switch (v.vt) {
    case VT_EMPTY:
      return hm::Variant();
    case VT_BOOL:
      return hm::Variant::boolean(v.boolVal != VARIANT_FALSE);
    case VT_UI1:
      return hm::Variant::byte(v.bVal);
    case VT_I2:
      return hm::Variant::i2(v.iVal);
    case VT_I4:
      return hm::Variant::i4(v.lVal);
    // VT_INT is read as a 32-bit integer and comes back as I4.
    case VT_INT:
      return hm::Variant::i4(v.intVal);
    case VT_R4:
      return hm::Variant::r4(v.fltVal);
    case VT_R8:
      return hm::Variant::r8(v.dblVal);
    case VT_BSTR:
      return hm::Variant::str(fromBstr(v.bstrVal));
    case VT_DATE:
      return hm::Variant::date(v.date);
    // Any other type, such as VT_NULL, VT_DISPATCH or an array, fails with its numeric vt in the
    // message.
    default: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "type mismatch: variant type %u is not supported", static_cast<unsigned>(v.vt));
      throw hm::HostError(buf);
    }
  }
}

// ---- errors ----
namespace {
std::string hex(HRESULT hr) {
  char buf[16];
  // The code prints as eight upper-case hex digits, for example 0x80020009, so the 16-byte buffer
  // is always enough.
  std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(hr));
  return buf;
}
}  // namespace

void throwFailed(HRESULT hr, const char* what) {
  std::string source, description;
  Ref<IErrorInfo> info;
  // GetErrorInfo hands over the thread's current error object and clears it, so a stale error is
  // not reported twice.
  if (GetErrorInfo(0, info.put()) == S_OK && info) {
    BSTR s = nullptr, d = nullptr;
    if (SUCCEEDED(info->GetSource(&s))) source = fromBstr(s);
    if (SUCCEEDED(info->GetDescription(&d))) description = fromBstr(d);
    SysFreeString(s);
    SysFreeString(d);
  }
  // Without a host description, the message becomes, for example, "Invoke failed: 0x80004005".
  if (description.empty()) description = std::string(what) + " failed: " + hex(hr);
  throw ComError(hr, source, description);
}

void throwException(HRESULT hr, EXCEPINFO& info, const char* what) {
  if (hr != DISP_E_EXCEPTION) {
    // Any code other than DISP_E_EXCEPTION leaves the EXCEPINFO unread, because it holds nothing
    // in that case.
    throw ComError(hr, {}, std::string(what) + " failed: " + hex(hr));
  }
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  std::string source = fromBstr(info.bstrSource), description = fromBstr(info.bstrDescription);
  // scode wins over wCode; a wCode of 1000 becomes MAKE_HRESULT(1, FACILITY_CONTROL, 1000) =
  // 0x800A03E8, and with neither set the code is E_FAIL.
  HRESULT code =
      info.scode ? info.scode : (info.wCode ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, info.wCode) : E_FAIL);
  // The strings in the EXCEPINFO are freed here before the throw, so the caller must not free them
  // again.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  if (description.empty()) description = std::string(what) + " failed: " + hex(code);
  throw ComError(code, source, description);
}

HRESULT reportError(const std::wstring& source, const GUID& iid, HRESULT hr, const std::string& description,
                    const std::string& errorSource) {
  // A success code is forced to E_FAIL so the error info set below is never paired with a success
  // return.
  if (SUCCEEDED(hr)) hr = E_FAIL;
  Ref<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.put()))) {
    // A non-empty errorSource passed through from an earlier failure replaces this object's own
    // source name.
    std::wstring s = errorSource.empty() ? source : widen(errorSource);
    std::wstring d = widen(description);
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(s.c_str()));
    create->SetDescription(const_cast<LPOLESTR>(d.c_str()));
    Ref<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.put()))))
      SetErrorInfo(0, info.get());
  }
  return hr;
}

HRESULT toException(HRESULT hr, EXCEPINFO* excep) {
  Ref<IErrorInfo> info;
  // The thread's error info is taken before the null check, so it is cleared even when no
  // EXCEPINFO is passed in.
  HRESULT got = GetErrorInfo(0, info.put());
  if (!excep) return DISP_E_EXCEPTION;
  *excep = EXCEPINFO{};
  excep->scode = hr;
  if (got == S_OK && info) {
    // The BSTRs that GetSource and GetDescription allocate now belong to the caller's EXCEPINFO.
    info->GetSource(&excep->bstrSource);
    info->GetDescription(&excep->bstrDescription);
  }
  return DISP_E_EXCEPTION;
}

HRESULT exceptionFrom(EXCEPINFO* excep, const std::wstring& source, HRESULT hr, const std::string& description) {
  if (excep) {
    *excep = EXCEPINFO{};
    // Like reportError, this never reports a success code as the exception's scode.
    excep->scode = SUCCEEDED(hr) ? E_FAIL : hr;
    excep->bstrSource = SysAllocString(source.c_str());
    std::wstring d = widen(description);
    excep->bstrDescription = SysAllocStringLen(d.data(), static_cast<UINT>(d.size()));
  }
  return DISP_E_EXCEPTION;
}

// ---- Invoke arguments ----
VARIANT& InvokeArgs::raw(UINT i) const {
  // A missing argument raises DISP_E_BADPARAMCOUNT, and argErr is left untouched in that case.
  if (i >= count()) mismatch(i, DISP_E_BADPARAMCOUNT);
  // rgvarg holds the arguments in reverse: with three arguments, argument 0 is rgvarg[2].
  return p_->rgvarg[count() - 1 - i];
}

VARIANT& InvokeArgs::at(UINT i) const {
  VARIANT* v = &raw(i);
  // A by-reference argument with a null target counts as a type mismatch for that argument.
  if (nullReference(*v)) mismatch(i);
  if (v->vt != (VT_BYREF | VT_VARIANT)) return *v;
  // One level: a reference to a variant that is itself a reference is a mismatch.
  v = v->pvarVal;
  if (!v || (v->vt & VT_BYREF)) mismatch(i);
  return *v;
}

VARIANT* InvokeArgs::byRef(UINT i) const {
  VARIANT& v = raw(i);
  // This returns the raw slot without following the reference, so it can be handed to writeBack as
  // its target.
  return (v.vt & VT_BYREF) ? &v : nullptr;
}

void InvokeArgs::mismatch(UINT i, HRESULT hr) const {
  // argErr receives the position in rgvarg, the reverse of i, as IDispatch::Invoke expects.
  if (argErr_ && hr == DISP_E_TYPEMISMATCH) *argErr_ = count() - 1 - i;
  throw Mismatch{hr};
}

namespace {
// The argument converted to one type, or DISP_E_TYPEMISMATCH.
bool convert(VARIANT& out, const VARIANT& in, VARTYPE type) {
  // The source is cast to non-const only for the API's signature; VariantChangeType with flags 0
  // leaves it unchanged.
  return SUCCEEDED(VariantChangeType(&out, const_cast<VARIANT*>(&in), 0, type));
}
}  // namespace

// Each typed read takes an argument of its own type as it is; only another type is converted.
std::string InvokeArgs::str(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_BSTR) return fromBstr(a.bstrVal);
  Var v;
  if (!convert(v, a, VT_BSTR)) mismatch(i);
  return fromBstr(v.bstrVal);
}
int32_t InvokeArgs::i4(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_I4) return a.lVal;
  Var v;
  if (!convert(v, a, VT_I4)) mismatch(i);
  return v.lVal;
}
int16_t InvokeArgs::i2(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_I2) return a.iVal;
  Var v;
  if (!convert(v, a, VT_I2)) mismatch(i);
  return v.iVal;
}
uint8_t InvokeArgs::ui1(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_UI1) return a.bVal;
  Var v;
  if (!convert(v, a, VT_UI1)) mismatch(i);
  return v.bVal;
}
bool InvokeArgs::boolean(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_BOOL) return a.boolVal != VARIANT_FALSE;
  Var v;
  if (!convert(v, a, VT_BOOL)) mismatch(i);
  return v.boolVal != VARIANT_FALSE;
}
float InvokeArgs::r4(UINT i) const {
  const VARIANT& a = at(i);
  if (a.vt == VT_R4) return a.fltVal;
  Var v;
  if (!convert(v, a, VT_R4)) mismatch(i);
  return v.fltVal;
}
hm::Variant InvokeArgs::variant(UINT i) const {
  try {
    // Any HostError from fromVariant is reported as a type mismatch on this argument.
    return fromVariant(at(i));
  } catch (const hm::HostError&) {
    mismatch(i);
  }
}
IDispatch* InvokeArgs::object(UINT i) const {
  VARIANT& v = at(i);
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      // Empty and Null both stand for no object and come back as null.
      return nullptr;
    case VT_DISPATCH:
      // The pointer is returned without AddRef, so it is borrowed for the length of the call.
      return v.pdispVal;
    case VT_BYREF | VT_DISPATCH:
      return *v.ppdispVal;  // not null: at() refused that
    default:
      mismatch(i);
  }
}

void writeBack(VARIANT* target, VARIANT& value) {
  // Targets that are not by reference, or whose reference is null, are left alone without any
  // error.
  if (!target || !(target->vt & VT_BYREF) || nullReference(*target)) return;
  if (target->vt == (VT_BYREF | VT_VARIANT)) {
    VariantClear(target->pvarVal);
    VariantCopy(target->pvarVal, &value);
    return;
  }
  VARTYPE type = target->vt & ~VT_BYREF;
  Var v;
  // If the value cannot be converted to the target's type, the target keeps its old contents.
  if (FAILED(VariantChangeType(&v, &value, 0, type))) return;
  switch (type) {
    case VT_BSTR:
      SysFreeString(*target->pbstrVal);
      *target->pbstrVal = v.bstrVal;
      // Setting vt to VT_EMPTY hands the string over to the target so that v no longer owns it.
      v.vt = VT_EMPTY;
      break;
    case VT_DISPATCH:
      if (*target->ppdispVal) (*target->ppdispVal)->Release();
      *target->ppdispVal = v.pdispVal;
      v.vt = VT_EMPTY;
      break;
    case VT_BOOL:
      *target->pboolVal = v.boolVal;
      break;
    case VT_UI1:
      *target->pbVal = v.bVal;
      break;
    case VT_I2:
      *target->piVal = v.iVal;
      break;
    case VT_I4:
      *target->plVal = v.lVal;
      break;
    case VT_R4:
      *target->pfltVal = v.fltVal;
      break;
    case VT_R8:
      *target->pdblVal = v.dblVal;
      break;
    case VT_DATE:
      *target->pdate = v.date;
      break;
    default:
      // By-reference types not listed here are left unchanged.
      break;
  }
}

// ---- object count and server locks ----
namespace {
// live counts objects that are still alive and locks counts outstanding LockServer calls; the
// server may unload only when both are zero.
std::atomic<long> live{0}, locks{0};
}
void objectCreated() { ++live; }
void objectDestroyed() { --live; }
void lockServer(bool lock) {
  if (lock) {
    ++locks;
    return;
  }
  // An unlock without its lock is ignored: the count never goes below zero.
  long n = locks.load();
  // On failure, compare_exchange_weak reloads n, and the loop ends once the decrement succeeds or
  // n is zero.
  while (n > 0 && !locks.compare_exchange_weak(n, n - 1)) {
  }
}
bool canUnload() { return live == 0 && locks == 0; }

// ---- IUnknown ----
HRESULT queryInterface(REFIID riid, void** ppv, std::initializer_list<Answer> table) {
  if (!ppv) return E_POINTER;
  for (const Answer& a : table) {
    if (riid == a.iid) {
      *ppv = a.as;
      a.as->AddRef();
      return S_OK;
    }
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// ---- enumerator ----
namespace {
class VariantEnum final : public Unknown<VariantEnum, IEnumVARIANT>, Counted {
 public:
  // The enumerator copies every item, so it stays valid and unchanged however its source
  // collection changes afterwards.
  explicit VariantEnum(const std::vector<VARIANT>& items, size_t pos = 0) : pos_(pos) {
    items_.reserve(items.size());
    for (auto& v : items) {
      VARIANT copy;
      VariantInit(&copy);
      VariantCopy(&copy, const_cast<VARIANT*>(&v));
      items_.push_back(copy);
    }
  }
  ~VariantEnum() {
    for (auto& v : items_) VariantClear(&v);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    auto* self = static_cast<IEnumVARIANT*>(this);
    return queryInterface(riid, ppv, {{IID_IUnknown, self}, {IID_IEnumVARIANT, self}});
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    ULONG n = 0;
    for (; n < count && pos_ < items_.size(); ++n, ++pos_) {
      VariantInit(&out[n]);
      VariantCopy(&out[n], &items_[pos_]);
    }
    if (fetched) *fetched = n;
    // Fewer items than requested returns S_FALSE, and *fetched tells how many of the caller's
    // slots were filled.
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    size_t left = items_.size() - pos_;
    // Skipping past the end stops at the end and returns S_FALSE.
    pos_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    pos_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) VariantEnum(items_, pos_);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::vector<VARIANT> items_;
  size_t pos_;
};
}  // namespace

IEnumVARIANT* newEnum(const std::vector<VARIANT>& items) { return new VariantEnum(items); }

}  // namespace com
