#pragma once
// A text given as a web request's URL that is not an absolute URI the engine can parse. The message
// quotes the text and says what is wrong with it.

#include <stdexcept>

namespace engine {

class UriFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
