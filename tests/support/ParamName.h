#pragma once

#include <cctype>
#include <string>

// A parameterised test's case name as GoogleTest accepts it: letters, digits and "_".
inline std::string paramName(std::string name)
{
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
