/*
 * Turns numbers into message text and holds the integer transforms used by the rate code.
 */
#include "utils/Utils.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace korva
{

std::string toString(int value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string numberText(double value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Inf" : "-Inf";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

double identity(int x)
{
    return x;
}

double invertor(int x)
{
    // Adding 1 keeps degree 0 finite: 0 gives 1 and 3 gives 0.25.
    return 1.0 / (x + 1);
}

double logarithmer(int x)
{
    // The same shift makes degree 0 give 0.
    return std::log(static_cast<double>(x + 1));
}

} // namespace korva
