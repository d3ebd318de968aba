#include "log/LogMessage.h"

#include <charconv>

LogMessage::LogMessage(const char* text) {
    if (text) _text = std::string(text);
}

LogMessage::LogMessage(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _text = std::string(buffer, result.ptr);
}
