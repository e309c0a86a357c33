/*
 * Turns host data into JSON text. quote makes a JSON string literal: it checks each UTF-8 sequence
 * with utf8Sequence, writes one U+FFFD for each broken start, and escapes quotes, backslashes and
 * every C0, DEL and C1 control. Json appends to out_ as its members are called. sep puts ", "
 * before a key, value or opening bracket only when needComma_ says a sibling came before. Callers
 * must pair each begin with its end and put a key before each object member, since nothing checks
 * the nesting.
 */
#include "testhost/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace th {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one; `bad` then holds the
// length of its broken start, which becomes one replacement character.
size_t utf8Sequence(std::string_view s, size_t i, size_t& bad) {
  // Past the end the lambda answers 0, so a sequence cut short fails the continuation test instead
  // of reading out of range; a lone "\xC3" gives bad=1.
  auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  unsigned c = byte(i);
  size_t len;
  // Only the second byte gets this narrowed range; the third and fourth bytes are always checked
  // against 0x80..0xBF.
  unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    // Stray continuation bytes (0x80..0xBF), 0xC0, 0xC1 and 0xF5..0xFF each become one replacement
    // character on their own.
    bad = 1;
    return 0;
  }
  for (size_t k = 1; k < len; ++k) {
    unsigned b = byte(i + k);
    if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
      // The lead byte and the k-1 valid continuations count as one broken start. For E2 82 41, k=2
      // fails, so bad=2: the two bytes become one U+FFFD and 41 is read again as 'A'.
      bad = k;
      return 0;
    }
  }
  return len;
}

}  // namespace

// Strict JSON: well-formed UTF-8 only (a broken sequence becomes U+FFFD), every control
// character (C0, DEL and C1) escaped.
std::string quote(std::string_view s) {
  std::string o = "\"";
  char b[8];
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t bad = 0, len = utf8Sequence(s, i, bad);
    if (len == 0) {
      o += "\xEF\xBF\xBD";
      i += bad;
      continue;
    }
    if (len == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
      std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
      o += b;
    } else if (len > 1) {
      // Every other valid multi-byte sequence is copied unchanged.
      o.append(s, i, len);
    } else {
      switch (c) {
        case '"':
          o += "\\\"";
          break;
        case '\\':
          o += "\\\\";
          break;
        case '\n':
          o += "\\n";
          break;
        case '\r':
          o += "\\r";
          break;
        case '\t':
          o += "\\t";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            std::snprintf(b, sizeof b, "\\u%04x", c);
            o += b;
          } else {
            o += static_cast<char>(c);
          }
      }
    }
    i += len;
  }
  return o + "\"";
}

// Called before every key, value and opening bracket: it writes the comma owed to an earlier
// sibling, then marks that the next sibling owes one.
void Json::sep() {
  if (needComma_) out_ += ", ";
  needComma_ = true;
}
Json& Json::beginObject() {
  sep();
  out_ += "{";
  // The first member of a new container gets no comma.
  needComma_ = false;
  return *this;
}
Json& Json::endObject() {
  out_ += "}";
  // The closed container counts as one finished value, so a following sibling gets its comma.
  needComma_ = true;
  return *this;
}
Json& Json::beginArray() {
  sep();
  out_ += "[";
  needComma_ = false;
  return *this;
}
Json& Json::endArray() {
  out_ += "]";
  needComma_ = true;
  return *this;
}
Json& Json::key(const std::string& k) {
  sep();
  out_ += quote(k) + ": ";
  // The value right after ": " gets no comma; its own sep sets needComma_ again, so the next key
  // gets one.
  needComma_ = false;
  return *this;
}
Json& Json::str(const std::string& s) {
  sep();
  out_ += quote(s);
  return *this;
}
Json& Json::integer(long long v) {
  sep();
  out_ += std::to_string(v);
  return *this;
}
template <class F>
static std::string shortest(F v) {
  char buf[64];
  // With no format given, to_chars writes the shortest text that reads back to the same value, for
  // example "0.1" for 0.1f instead of all float digits.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  // A real that prints like an integer gets ".0", so 3.0 becomes "3.0" and never reads back as an
  // integer. "1e+20" already has an exponent and is left as it is. The digit test leaves any text
  // without digits untouched.
  if (s.find_first_of(".eE") == std::string::npos && s.find_first_of("0123456789") != std::string::npos) s += ".0";
  return s;
}
// JSON has no token for these; a string keeps the document valid.
static const char* nonFinite(double v) { return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity"; }
Json& Json::real(double v) {
  // Non-finite values go through str, so they print quoted and count as one value for the comma
  // logic.
  if (!std::isfinite(v)) return str(nonFinite(v));
  sep();
  out_ += shortest(v);
  return *this;
}
Json& Json::single(float v) {
  if (!std::isfinite(v)) return str(nonFinite(v));
  sep();
  out_ += shortest(v);
  return *this;
}
Json& Json::boolean(bool b) {
  sep();
  out_ += b ? "true" : "false";
  return *this;
}
Json& Json::null() {
  sep();
  out_ += "null";
  return *this;
}
Json& Json::value(const hm::Variant& v) {
  using T = hm::Variant::Type;
  // Byte, I2 and I4 all widen to long long. A Date is written as its serial number through real. A
  // type outside these cases falls through to null.
  switch (v.type()) {
    case T::Empty:
      return null();
    case T::Bool:
      return boolean(v.as<bool>());
    case T::Byte:
      return integer(v.as<uint8_t>());
    case T::I2:
      return integer(v.as<int16_t>());
    case T::I4:
      return integer(v.as<int32_t>());
    case T::R4:
      return single(v.as<float>());
    case T::R8:
      return real(v.as<double>());
    case T::Str:
      return str(v.as<std::string>());
    case T::Date:
      return real(v.as<hm::Date>().serial);
  }
  return null();
}

}  // namespace th
