#ifndef KORVA_RINTERFACE_MLCHECKS_H
#define KORVA_RINTERFACE_MLCHECKS_H

#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

#include "rinterface/ExternalPointers.h"

namespace korva
{

class Model;

// What the likelihood routines refuse before they evaluate a chain. Each
// raises an RError that starts with the routine's name.

// Networks with settings: the probability of a ministep would depend on
// the setting it was drawn in, which a chain does not record.
void refuseSettings(const GroupList& rGroups, const std::string& routine);

// Basic rates that are not positive: the likelihood takes their logarithms.
// Every period of every group.
void checkBasicRates(const GroupList& rGroups, const Model* pModel,
    const std::string& routine);
// One period (both 0-based); the message names the element of theta that
// set the rate, found through the effects frames.
void checkPeriodBasicRates(const GroupList& rGroups, const Model* pModel, int group,
    int period, SEXP effects, const std::string& routine);

} // namespace korva

#endif
