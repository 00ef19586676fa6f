#ifndef KORVA_NETWORK_CHANGETYPE_H
#define KORVA_NETWORK_CHANGETYPE_H

namespace korva
{

// How Network::changeTieValue combines the given value with the old one.
// Any value other than INCREASE acts as REPLACE.
enum ChangeType
{
    REPLACE = 0,
    INCREASE = 1
};

} // namespace korva

#endif
