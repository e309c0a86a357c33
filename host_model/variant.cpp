#include "host_model/variant.h"

#include <cmath>

#include "host_model/host.h"

namespace hm {

Variant Variant::integer(int64_t v) {
  if (v >= INT16_MIN && v <= INT16_MAX) return i2(static_cast<int16_t>(v));
  return i4(static_cast<int32_t>(v));
}

bool Variant::isInteger() const {
  switch (type()) {
    case Type::Bool:
    case Type::Byte:
    case Type::I2:
    case Type::I4:
      return true;
    default:
      return false;
  }
}

bool Variant::isNumeric() const { return type() != Type::Str && type() != Type::Empty; }

double Variant::toDouble() const {
  switch (type()) {
    case Type::Empty:
      return 0;
    case Type::Bool:
      return as<bool>() ? -1 : 0;  // automation true is -1
    case Type::Byte:
      return as<uint8_t>();
    case Type::I2:
      return as<int16_t>();
    case Type::I4:
      return as<int32_t>();
    case Type::R4:
      return as<float>();
    case Type::R8:
      return as<double>();
    case Type::Date:
      return as<Date>().serial;
    case Type::Str:
      break;
  }
  throw HostError("type mismatch: a text is not a number");
}

int64_t Variant::toInt64() const {
  double d = toDouble();
  if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) throw HostError("overflow: value out of integer range");
  return static_cast<int64_t>(d);
}

const std::string& Variant::text() const {
  if (type() != Type::Str) throw HostError("type mismatch: value is not a text");
  return as<std::string>();
}

// Host values are read on every condition: the integer kinds compare without going through a
// double (which holds each of them exactly, so the answer is the same), and without a table of
// jumps that the host's work between two reads pushes out of the cache.
bool Variant::equalsInt(int64_t literal) const {
  if (const auto* v = std::get_if<int16_t>(&rep_)) return *v == literal;
  if (const auto* v = std::get_if<int32_t>(&rep_)) return *v == literal;
  if (const auto* v = std::get_if<uint8_t>(&rep_)) return *v == literal;
  if (const auto* v = std::get_if<bool>(&rep_)) return (*v ? -1 : 0) == literal;
  if (isEmpty()) return literal == 0;
  return toDouble() == static_cast<double>(literal);
}

const char* typeName(Variant::Type t) {
  switch (t) {
    case Variant::Type::Empty: return "Empty";
    case Variant::Type::Bool: return "Bool";
    case Variant::Type::Byte: return "Byte";
    case Variant::Type::I2: return "I2";
    case Variant::Type::I4: return "I4";
    case Variant::Type::R4: return "R4";
    case Variant::Type::R8: return "R8";
    case Variant::Type::Str: return "Str";
    case Variant::Type::Date: return "Date";
  }
  return "?";
}

}  // namespace hm
