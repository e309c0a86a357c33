#include "testhost/json.h"

#include <charconv>
#include <cstdio>

namespace th {

std::string quote(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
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
        if (c < 0x20) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          o += b;
        } else {
          o += static_cast<char>(c);
        }
    }
  }
  return o + "\"";
}

void Json::sep() {
  if (needComma_) out_ += ", ";
  needComma_ = true;
}
Json& Json::beginObject() {
  sep();
  out_ += "{";
  needComma_ = false;
  return *this;
}
Json& Json::endObject() {
  out_ += "}";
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
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".eE") == std::string::npos && s.find_first_of("0123456789") != std::string::npos) s += ".0";
  return s;
}
Json& Json::real(double v) {
  sep();
  out_ += shortest(v);
  return *this;
}
Json& Json::single(float v) {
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
