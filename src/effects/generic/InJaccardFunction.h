#ifndef KORVA_EFFECTS_GENERIC_INJACCARDFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INJACCARDFUNCTION_H

#include <string>

#include "effects/generic/JaccardFunction.h"

namespace korva
{

// The Jaccard similarity of the sets of senders of the ego and the alter.
class InJaccardFunction : public JaccardFunction<&NetworkCache::pOutStarTable, &Network::inDegree>
{
public:
    explicit InJaccardFunction(std::string name);
};

} // namespace korva

#endif
