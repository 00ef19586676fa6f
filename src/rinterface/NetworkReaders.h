#ifndef KORVA_RINTERFACE_NETWORKREADERS_H
#define KORVA_RINTERFACE_NETWORKREADERS_H

#include <string>

#define R_NO_REMAP
#include <Rinternals.h>

namespace korva
{

class Data;
class NetworkLongitudinalData;
class OneModeNetworkLongitudinalData;

// Readers of the observed networks of one group, as the routines OneMode and
// Bipartite hand them over. Each network is a list of observations with its
// description in attributes; each observation a list of three integer
// matrices of (ego, alter, value) columns, actors from 1: tie values,
// missing tie variables and structural tie variables. Faults in the R
// objects throw RError; whatever was read before stays in the Data.

// Every one-mode network of the group, with its setting descriptions and,
// when it has settings, its primary network data "primary(<name>)".
void setupOneModeGroup(SEXP groupElement, Data* pData);
// The period flags and every observation of one one-mode network.
void setupOneModeObservations(const std::string& name, SEXP networkElement,
    OneModeNetworkLongitudinalData* pNetworkData);
// The three matrices of one observation (from 0) of a one-mode network.
void setupOneModeNetwork(SEXP observationElement, NetworkLongitudinalData* pNetworkData,
    int observation);

// The same for the two-mode networks of a group.
void setupBipartiteGroup(SEXP groupElement, Data* pData);
void setupBipartiteObservations(SEXP networkElement, NetworkLongitudinalData* pNetworkData);
void setupBipartiteNetwork(SEXP observationElement, NetworkLongitudinalData* pNetworkData,
    int observation);

} // namespace korva

#endif
