/*
 * Prepares one filtered iterator over the setting's steps, hands out copies of it and drops it
 * again; initPermittedSteps and terminateSetting must alternate, since either one called twice in
 * a row is an error.
 */
#include "engine/GeneralSetting.h"

#include <stdexcept>

#include "network/FilteredIterator.h"

namespace korva
{

GeneralSetting::GeneralSetting() : lpPermittedSteps()
{
}

GeneralSetting::~GeneralSetting() = default;

void GeneralSetting::initPermittedSteps(const bool* permitted)
{
    if (lpPermittedSteps)
    {
        throwNotTerminated();
    }
    if (!permitted)
    {
        throw std::invalid_argument("setting: no permitted flags");
    }
    // getSteps hands over an iterator, which the unique_ptr deletes when this method returns.
    std::unique_ptr<ITieIterator> steps(getSteps());
    lpPermittedSteps.reset(new FilteredIterator(*steps, permitted, Filter_Operation::KEEP));
}

ITieIterator* GeneralSetting::getPermittedSteps() const
{
    return copyOfSteps(lpPermittedSteps.get());
}

int GeneralSetting::getPermittedSize() const
{
    return sizeOfSteps(lpPermittedSteps.get());
}

void GeneralSetting::terminateSetting()
{
    if (!lpPermittedSteps)
    {
        throwNotInitialized();
    }
    lpPermittedSteps.reset();
}

} // namespace korva
