#include "ml/Chain.h"

namespace korva
{

Chain::~Chain()
{
}

} // namespace korva
