#pragma once
// The value type that crosses the host boundary: a small automation variant.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace hm {

struct Date {
  double serial = 0;  // automation date: days since 1899-12-30
  bool operator==(const Date&) const = default;
};

class Variant {
 public:
  enum class Type { Empty, Bool, Byte, I2, I4, R4, R8, Str, Date };

  Variant() = default;
  static Variant boolean(bool b) { return Variant(Rep(b)); }
  static Variant byte(uint8_t v) { return Variant(Rep(v)); }
  static Variant i2(int16_t v) { return Variant(Rep(v)); }
  static Variant i4(int32_t v) { return Variant(Rep(v)); }
  static Variant r4(float v) { return Variant(Rep(v)); }
  static Variant r8(double v) { return Variant(Rep(v)); }
  static Variant str(std::string v) { return Variant(Rep(std::move(v))); }
  static Variant date(double serial) { return Variant(Rep(Date{serial})); }
  // An integer literal as the description writes it: 16-bit where it fits, else 32-bit.
  static Variant integer(int64_t v);

  Type type() const { return static_cast<Type>(rep_.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isInteger() const;  // bool, byte, 16-bit, 32-bit
  bool isNumeric() const;  // the integers plus single, double and date

  // The numeric value; an empty value counts as 0. Throws HostError for a text.
  double toDouble() const;
  int64_t toInt64() const;  // truncates toward zero
  const std::string& text() const;  // throws HostError unless a text

  // Compares by value across widths; an empty value counts as 0.
  bool equalsInt(int64_t literal) const;

  template <class T>
  const T& as() const {
    return std::get<T>(rep_);
  }
  bool operator==(const Variant&) const = default;

 private:
  using Rep = std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, float, double, std::string, Date>;
  explicit Variant(Rep r) : rep_(std::move(r)) {}
  Rep rep_;
};

const char* typeName(Variant::Type t);

}  // namespace hm
