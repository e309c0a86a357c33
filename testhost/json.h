#pragma once
// A small JSON writer with exact numbers: integers never show a point, doubles and singles
// print in the shortest form that reads back to the same value; a non-finite one prints as the
// string "NaN", "Infinity" or "-Infinity".
#include <string>
#include <string_view>

#include "host_model/variant.h"

namespace th {

class Json {
 public:
  Json& beginObject();
  Json& endObject();
  Json& beginArray();
  Json& endArray();
  Json& key(const std::string& k);
  Json& str(const std::string& s);
  Json& integer(long long v);
  Json& real(double v);
  Json& single(float v);
  Json& boolean(bool b);
  Json& null();
  Json& value(const hm::Variant& v);
  const std::string& text() const { return out_; }

 private:
  void sep();
  std::string out_;
  bool needComma_ = false;
};

// A JSON string: valid UTF-8 (each broken sequence as U+FFFD), control characters escaped.
std::string quote(std::string_view s);

}  // namespace th
