#include "utils/Utils.h"

#include <cmath>
#include <sstream>

namespace korva
{

std::string toString(int value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

double identity(int x)
{
    return x;
}

double invertor(int x)
{
    return 1.0 / (x + 1);
}

double logarithmer(int x)
{
    return std::log(static_cast<double>(x + 1));
}

} // namespace korva
