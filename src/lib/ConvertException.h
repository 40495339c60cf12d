#pragma once
#include <stdexcept>

namespace morivo {

// Raised where text that must be a date or a number is not one.
class ConvertException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace morivo
