#ifndef KORVA_RINTERFACE_DATADUMP_H
#define KORVA_RINTERFACE_DATADUMP_H

#include <ostream>

namespace korva
{

class Data;

// The debugging dump of one group's observed data: a plain-text listing,
// one item per line, that nothing reads back. Written to "data.txt" in the
// working directory (created or replaced); nothing is written when the file
// cannot be opened. A continuous dependent variable ends the dump with a
// std::domain_error.
void printOutData(const Data* pData);
// The same text on a stream.
void printOutData(const Data* pData, std::ostream& rOut);

} // namespace korva

#endif
