// setupData, deleteData, deleteModel and the body shared by the group
// routines.
#include <climits>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/GroupRoutines.h"
#include "rinterface/ReaderSupport.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

// Frees the groups made so far when setupData fails half-way.
struct GroupListOwner
{
    GroupList* pGroups = new GroupList();

    // Runs when setupData throws after some groups were made, and also on success, where release()
    // has already set pGroups to null and nothing is freed.
    ~GroupListOwner()
    {
        if (pGroups)
        {
            deleteGroups(pGroups);
        }
    }

    // Static because deleteData uses it too, on a list that no owner holds. It frees the groups
    // first and the list last, since the loop still walks the list.
    static void deleteGroups(GroupList* pGroups)
    {
        for (Data* pData : *pGroups)
        {
            // Models outlive the groups: none may keep chains or values of them.
            Model::forgetDataInEveryModel(pData);
            delete pData;
        }
        delete pGroups;
    }

    // Hands the list over to the caller. Nulling the member is what keeps the destructor from
    // freeing groups that R is about to hold.
    GroupList* release()
    {
        GroupList* p = pGroups;
        pGroups = nullptr;
        return p;
    }
};

} // namespace

// Pairs element g of the R list with group g and leaves the actual reading to the reader. The
// length is compared before the loop, so a list of the wrong size changes no group. If the reader
// throws at a later group, the earlier ones have already been read.
SEXP readGroups(SEXP dataPointer, SEXP perGroupList, GroupReader reader)
{
    GroupList* pGroups = pGroupList(dataPointer);
    if (TYPEOF(perGroupList) != VECSXP ||
        XLENGTH(perGroupList) != static_cast<R_xlen_t>(pGroups->size()))
    {
        throw RError("wrong number of groups");
    }
    for (std::size_t g = 0; g < pGroups->size(); g++)
    {
        reader(VECTOR_ELT(perGroupList, g), (*pGroups)[g]);
    }
    return R_NilValue;
}

} // namespace korva

using namespace korva;

extern "C" {

SEXP setupData(SEXP observationCounts, SEXP actorSets)
{
    // From here on an uncaught C++ exception ends in R's own terminate handler. The setting holds
    // for the whole process, not just for this call.
    std::set_terminate(Rterminate);
    return runRoutine([&]() {
        checkedList(observationCounts, "setupData: the observation counts");
        checkListLength(actorSets, XLENGTH(observationCounts), "setupData: the actor sets");
        // Every count is checked before anything is allocated. Periods are
        // numbered over all groups together in int.
        std::vector<int> counts;
        long long periods = 0;
        for (R_xlen_t g = 0; g < XLENGTH(observationCounts); g++)
        {
            const std::string what =
                "setupData: group " + std::to_string(g + 1) + ": the number of observations";
            const int observations = firstInteger(VECTOR_ELT(observationCounts, g), what);
            // One observation is accepted and gives a group with no periods.
            if (observations < 1)
            {
                throw RError(what + " must be positive");
            }
            // A group with n observations has n - 1 periods, so groups of 3 and 4 observations add
            // up to 2 + 3 = 5. The sum is a long long tested after each addition, so it cannot
            // overflow before the test sees it.
            periods += observations - 1;
            if (periods > INT_MAX)
            {
                throw RError(what + ": the groups would have more than " +
                    std::to_string(INT_MAX) + " periods together");
            }
            counts.push_back(observations);
        }
        GroupListOwner owner;
        for (R_xlen_t g = 0; g < XLENGTH(observationCounts); g++)
        {
            const std::string group = "setupData: group " + std::to_string(g + 1);
            const int observations = counts[g];
            SEXP sets = checkedList(VECTOR_ELT(actorSets, g), group + ": the actor sets");
            std::vector<std::pair<std::string, int>> actorSetSizes;
            // Summed over the actor sets in double, because the sets may each fit in int while
            // their total does not.
            double actors = 0;
            for (R_xlen_t s = 0; s < XLENGTH(sets); s++)
            {
                SEXP set = VECTOR_ELT(sets, s);
                std::string what = group + ": actor set " + std::to_string(s + 1);
                std::string name = firstString(
                    requiredAttribute(set, "nodeSetName", what), what + ": \"nodeSetName\"");
                // R vectors can be longer than INT_MAX, so the length is tested before the cast to
                // int below.
                if (XLENGTH(set) > INT_MAX)
                {
                    throw RError(what + ": too many actors");
                }
                actorSetSizes.emplace_back(name, static_cast<int>(XLENGTH(set)));
                actors += static_cast<double>(XLENGTH(set));
            }
            // A list of events per observation and an activity flag per
            // actor and observation.
            checkStorage(static_cast<double>(observations) * (sizeof(EventSet) + actors / 8),
                group + ": the number of observations",
                std::to_string(observations) + " observations of " +
                    std::to_string(static_cast<long long>(actors)) + " actors");
            // The group goes into the owner's list before its actor sets are created, so a failure
            // in createActorSet frees this group along with the earlier ones.
            owner.pGroups->push_back(new Data(observations));
            Data* pData = owner.pGroups->back();
            for (const std::pair<std::string, int>& rSet : actorSetSizes)
            {
                pData->createActorSet(rSet.first, rSet.second);
            }
        }
        return groupListPointer(owner.release());
    });
}

SEXP deleteData(SEXP dataPointer)
{
    return runRoutine([&]() {
        GroupListOwner::deleteGroups(pGroupList(dataPointer));
        // The address is cleared after the delete, so that R does not go on holding a pointer to
        // freed groups.
        clearPointer(dataPointer);
        return R_NilValue;
    });
}

SEXP deleteModel(SEXP modelPointer)
{
    return runRoutine([&]() {
        // A null model is let through: deleting null does nothing, so such a pointer ends here
        // without an error.
        Model* pModel = pModelOrNull(modelPointer);
        delete pModel;
        clearPointer(modelPointer);
        return R_NilValue;
    });
}

}
