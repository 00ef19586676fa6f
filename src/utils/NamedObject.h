#ifndef KORVA_UTILS_NAMEDOBJECT_H
#define KORVA_UTILS_NAMEDOBJECT_H

#include <string>

namespace korva
{

// A name fixed at construction; the base of everything that is looked up by
// name (actor sets, observed data, covariates, simulated variables).
class NamedObject
{
public:
    explicit NamedObject(std::string name);

    std::string name() const;

private:
    std::string lname;
};

} // namespace korva

#endif
