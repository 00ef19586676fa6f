#ifndef KORVA_EFFECTS_GENERIC_OUTJACCARDFUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTJACCARDFUNCTION_H

#include <string>

#include "effects/generic/JaccardFunction.h"

namespace korva
{

// The Jaccard similarity of the sets of receivers of the ego and the alter.
class OutJaccardFunction : public JaccardFunction<&NetworkCache::pInStarTable, &Network::outDegree>
{
public:
    explicit OutJaccardFunction(std::string name);
};

} // namespace korva

#endif
