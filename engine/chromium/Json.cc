/*
 * Reads members out of parsed messages and converts between text and Json. The accessors look
 * their key up through Member, which answers null for a missing key, and test the type before
 * reading, since the library's getters throw on a mismatch. A value that failed to parse can be
 * passed to them too: it is not an object, so they give their fallbacks.
 */
#include "Json.h"

namespace chromium {

namespace {

const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

const Json& ObjectAt(const Json& object, std::string_view key) {
  // Static because a reference is returned: a local would be gone by the time the caller reads it.
  static const Json kEmptyObject = Json::object();
  const Json* member = Member(object, key);
  return member && member->is_object() ? *member : kEmptyObject;
}

const Json& ArrayAt(const Json& object, std::string_view key) {
  static const Json kEmptyArray = Json::array();
  const Json* member = Member(object, key);
  return member && member->is_array() ? *member : kEmptyArray;
}

std::string StringAt(const Json& object, std::string_view key, std::string fallback) {
  const Json* member = Member(object, key);
  return member && member->is_string() ? member->get_ref<const std::string&>() : fallback;
}

std::string_view TextAt(const Json& object, std::string_view key) {
  const Json* member = Member(object, key);
  return member && member->is_string() ? std::string_view(member->get_ref<const std::string&>()) : std::string_view();
}

int64_t IntAt(const Json& object, std::string_view key, int64_t fallback) {
  const Json* member = Member(object, key);
  if (!member) return fallback;
  if (member->is_number_integer()) return member->get<int64_t>();
  if (member->is_number_float()) {
    // Outside int64_t's range a number has no integer value to give, and
    // converting it would be undefined.
    const double value = member->get<double>();
    // Both bounds are exact doubles. The upper one is excluded because 2^63 itself does not fit,
    // and the negated test also sends NaN to the fallback. Within range the fraction is cut off:
    // 3.9 gives 3.
    if (!(value >= -0x1p63 && value < 0x1p63)) return fallback;
    return static_cast<int64_t>(value);
  }
  return fallback;
}

double NumberAt(const Json& object, std::string_view key, double fallback) {
  const Json* member = Member(object, key);
  return member && member->is_number() ? member->get<double>() : fallback;
}

bool BoolAt(const Json& object, std::string_view key, bool fallback) {
  const Json* member = Member(object, key);
  return member && member->is_boolean() ? member->get<bool>() : fallback;
}

bool Has(const Json& object, std::string_view key) { return Member(object, key) != nullptr; }

Json ParseMessage(std::string_view text) {
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string Serialize(const Json& value) {
  // The library's default error handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace chromium
