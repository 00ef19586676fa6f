#ifndef KORVA_RINTERFACE_READERSUPPORT_H
#define KORVA_RINTERFACE_READERSUPPORT_H

#include <string>
#include <utility>
#include <vector>

#define R_NO_REMAP
#include <Rinternals.h>

#include "rinterface/RObjects.h"

namespace korva
{

class ActorSet;
class Data;

// Checks that a group's element is a list, then hands each of its elements
// to read with its position in the list.
template<class Read>
void forEachGroupElement(SEXP groupElement, const std::string& what, Read read)
{
    checkedList(groupElement, what);
    for (R_xlen_t i = 0; i < XLENGTH(groupElement); i++)
    {
        read(VECTOR_ELT(groupElement, i), i);
    }
}

// Checks shared by the readers of behaviour, covariates and events. Like the
// readers of RObjects.h they throw an RError whose text begins with
// what, so that the user learns which object of which routine is wrong.

[[noreturn]] void inputError(const std::string& what, const std::string& problem);

// Refuses storage that no allocation on this machine can provide, before
// anything is allocated: more bytes than its physical memory. bytes is a
// double so that the products of counts that make it cannot overflow.
// The RError reads "<what>: <amount> need more memory than this machine has".
void checkStorage(double bytes, const std::string& what, const std::string& amount);

// The dimensions of an R matrix of the given type (a vector without "dim"
// is refused): the readers compare them with the group before reading.
struct MatrixShape
{
    int rows;
    int columns;
};
MatrixShape matrixShape(SEXP x, SEXPTYPE type, const std::string& what);

// The actor set of the group with that name; an unknown name is refused.
const ActorSet* namedActorSet(const Data* pData, const std::string& name,
    const std::string& what);
// The actor set named by the required attribute "nodeSet" of x.
const ActorSet* nodeSetAttribute(const Data* pData, SEXP x, const std::string& what);

// The first element of a required attribute.
std::string stringAttribute(SEXP x, const char* name, const std::string& what);
double doubleAttribute(SEXP x, const char* name, const std::string& what);
// A number that later computations use as it is (a mean, a range, a
// variance): NaN and infinite values are refused as well as NA.
double finiteAttribute(SEXP x, const char* name, const std::string& what);
// Refuses a value that is NaN or infinite with "<what>: <position> is ...".
void checkFinite(double value, const std::string& what, const std::string& position);
bool logicalAttribute(SEXP x, const char* name, const std::string& what);

// A required attribute with one flag (true when not 0) per period.
std::vector<bool> periodFlags(SEXP x, const char* name, int periods, const std::string& what);

// The attribute "simMeans": one finite number per network, named by the
// network. Absent or empty means none.
typedef std::vector<std::pair<std::string, double>> NamedValues;
NamedValues similarityMeansAttribute(SEXP x, const std::string& what);

// Refuses NA in a logical matrix of flags with the given number of rows.
void checkFlags(SEXP flags, int rows, const char* rowName, const char* columnName,
    const std::string& what);

// The position of element index of a column-major matrix for messages, from
// 1: e.g. "actor 3 at observation 2".
std::string matrixPosition(R_xlen_t index, int rows, const char* rowName,
    const char* columnName);

} // namespace korva

#endif
