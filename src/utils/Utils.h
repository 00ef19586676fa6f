#ifndef KORVA_UTILS_UTILS_H
#define KORVA_UTILS_UTILS_H

#include <cstddef>
#include <string>
#include <vector>

namespace korva
{

// Decimal text of an integer, as a default-formatted output stream writes it.
std::string toString(int value);
// A number as messages show it: six significant digits, "NaN", "Inf", "-Inf".
std::string numberText(double value);

// The first element (from the front) whose name equals the given name
// exactly, or null when there is none.
template<class T>
T* findNamedObject(std::string name, const std::vector<T*>& objects)
{
    for (T* pObject : objects)
    {
        if (pObject && pObject->name() == name)
        {
            return pObject;
        }
    }
    return nullptr;
}

// Deletes the owned elements in index order (null entries are skipped) and
// empties the vector; its capacity is kept.
template<class T>
void deallocateVector(std::vector<T*>& objects)
{
    for (std::size_t i = 0; i < objects.size(); i++)
    {
        delete objects[i];
    }
    objects.clear();
}

// Transforms of a degree into a double, chosen by the structural rate effects
// and used by the rate scores.
double identity(int x);
double invertor(int x);
double logarithmer(int x);

} // namespace korva

#endif
