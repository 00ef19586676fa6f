// setupData, deleteData, deleteModel and the body shared by the group
// routines.
#include <climits>
#include <exception>
#include <memory>

#include "data/Data.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/GroupRoutines.h"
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

    ~GroupListOwner()
    {
        if (pGroups)
        {
            deleteGroups(pGroups);
        }
    }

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

    GroupList* release()
    {
        GroupList* p = pGroups;
        pGroups = nullptr;
        return p;
    }
};

} // namespace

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
    std::set_terminate(Rterminate);
    return runRoutine([&]() {
        checkedList(observationCounts, "setupData: the observation counts");
        checkListLength(actorSets, XLENGTH(observationCounts), "setupData: the actor sets");
        GroupListOwner owner;
        for (R_xlen_t g = 0; g < XLENGTH(observationCounts); g++)
        {
            std::string group = "setupData: group " + std::to_string(g + 1);
            int observations = firstInteger(VECTOR_ELT(observationCounts, g),
                group + ": the number of observations");
            if (observations < 1)
            {
                throw RError(group + ": the number of observations must be positive");
            }
            owner.pGroups->push_back(new Data(observations));
            Data* pData = owner.pGroups->back();
            SEXP sets = checkedList(VECTOR_ELT(actorSets, g), group + ": the actor sets");
            for (R_xlen_t s = 0; s < XLENGTH(sets); s++)
            {
                SEXP set = VECTOR_ELT(sets, s);
                std::string what = group + ": actor set " + std::to_string(s + 1);
                std::string name = firstString(
                    requiredAttribute(set, "nodeSetName", what), what + ": \"nodeSetName\"");
                if (XLENGTH(set) > INT_MAX)
                {
                    throw RError(what + ": too many actors");
                }
                pData->createActorSet(name, static_cast<int>(XLENGTH(set)));
            }
        }
        return groupListPointer(owner.release());
    });
}

SEXP deleteData(SEXP dataPointer)
{
    return runRoutine([&]() {
        GroupListOwner::deleteGroups(pGroupList(dataPointer));
        clearPointer(dataPointer);
        return R_NilValue;
    });
}

SEXP deleteModel(SEXP modelPointer)
{
    return runRoutine([&]() {
        Model* pModel = pModelOrNull(modelPointer);
        delete pModel;
        clearPointer(modelPointer);
        return R_NilValue;
    });
}

}
