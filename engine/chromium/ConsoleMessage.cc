/*
 * Turns the protocol's console and exception events into text, source and line. Both converters
 * use SetOrigin, which reads the top stack frame and changes nothing when there is none.
 */
#include "ConsoleMessage.h"

namespace chromium {

namespace {

std::string ArgumentText(const Json& argument) {
  if (Has(argument, "value")) {
    const Json& value = argument["value"];
    return value.is_string() ? value.get_ref<const std::string&>() : Serialize(value);
  }
  // Values JSON cannot hold, such as NaN, arrive here; objects fall back to their description,
  // undefined to its type.
  std::string text = StringAt(argument, "unserializableValue");
  if (text.empty()) text = StringAt(argument, "description");
  if (text.empty()) text = StringAt(argument, "type");
  return text;
}

void SetOrigin(const Json& stackTrace, ConsoleMessage& message) {
  const Json& frames = ArrayAt(stackTrace, "callFrames");
  if (frames.empty()) return;
  message.source = StringAt(frames[0], "url");
  // The protocol counts lines from 0: lineNumber 4 becomes 5.
  message.line = static_cast<int>(IntAt(frames[0], "lineNumber")) + 1;
}

}  // namespace

ConsoleMessage FromConsoleCall(const Json& params) {
  ConsoleMessage message;
  for (const Json& argument : ArrayAt(params, "args")) {
    if (!message.text.empty()) message.text += ' ';
    message.text += ArgumentText(argument);
  }
  SetOrigin(ObjectAt(params, "stackTrace"), message);
  return message;
}

ConsoleMessage FromException(const Json& params) {
  const Json& details = ObjectAt(params, "exceptionDetails");
  ConsoleMessage message;
  message.text = StringAt(details, "text", "Uncaught");
  std::string description = StringAt(ObjectAt(details, "exception"), "description");
  // Without a newline, find gives npos and substr keeps the whole description.
  description = description.substr(0, description.find('\n'));
  if (!description.empty()) message.text += " " + description;
  message.source = StringAt(details, "url");
  message.line = static_cast<int>(IntAt(details, "lineNumber")) + 1;
  // A stack frame replaces the line too, so source and line stay a pair.
  if (message.source.empty()) SetOrigin(ObjectAt(details, "stackTrace"), message);
  return message;
}

}  // namespace chromium
