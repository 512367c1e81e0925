// Reading protocol messages without ever throwing: every accessor checks the
// type it expects and answers a fallback otherwise, so a malformed or
// unexpected message is simply ignored.
#ifndef WEB_ENGINE_CHROMIUM_JSON_H_
#define WEB_ENGINE_CHROMIUM_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace chromium {

using Json = nlohmann::json;

// The member `key` of `object`, or an empty object when there is none.
const Json& ObjectAt(const Json& object, std::string_view key);
// The member `key` of `object`, or an empty array when it is not an array.
const Json& ArrayAt(const Json& object, std::string_view key);
std::string StringAt(const Json& object, std::string_view key, std::string fallback = {});
// The same without a copy, valid as long as `object`; empty when absent.
std::string_view TextAt(const Json& object, std::string_view key);
int64_t IntAt(const Json& object, std::string_view key, int64_t fallback = 0);
double NumberAt(const Json& object, std::string_view key, double fallback = 0);
bool BoolAt(const Json& object, std::string_view key, bool fallback = false);
bool Has(const Json& object, std::string_view key);

// One message; a discarded value when `text` is not JSON.
Json ParseMessage(std::string_view text);
// Compact text; invalid UTF-8 is replaced rather than refused.
std::string Serialize(const Json& value);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_JSON_H_
