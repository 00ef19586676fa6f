#ifndef KORVA_ML_STATEDIFFERENCES_H
#define KORVA_ML_STATEDIFFERENCES_H

#include <vector>

namespace korva
{

class BehaviorLongitudinalData;
class MiniStep;
class Network;
class NetworkLongitudinalData;

// The ministeps that turn one state of a variable into another: a chain's
// minimal history between two observations and the differences of its
// start and end states from the observations are all built this way. New
// ministeps are appended to rSteps and belong to the caller.

// One toggle per tie present in exactly one of the two networks, ego after
// ego and in ascending alter order, except the ties structural at the given
// observation.
void appendNetworkDifferences(NetworkLongitudinalData* pData, const Network& rFrom,
    const Network& rTo, int structuralObservation, std::vector<MiniStep*>& rSteps);

// Per actor whose value is not structural at the given observation, |d|
// steps of +1 or -1, d = to - from.
void appendBehaviorDifferences(BehaviorLongitudinalData* pData, const int* from,
    const int* to, int structuralObservation, std::vector<MiniStep*>& rSteps);

} // namespace korva

#endif
