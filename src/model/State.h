#ifndef KORVA_MODEL_STATE_H
#define KORVA_MODEL_STATE_H

#include <map>
#include <string>

namespace korva
{

class Data;
class EpochSimulation;
class Network;

// The current values of all dependent variables that effects read, each
// found by the variable's name: one network per network variable (and the
// primary network of a primary setting under "primary(" + name + ")"), one
// int array per behaviour variable and one double array per continuous
// variable. A State either owns everything it holds or borrows all of it.
class State
{
public:
    // Empty and borrowing, to be filled entry by entry.
    State();
    // The observed values of an observation of the group: the data's own
    // networks and arrays, or copies that the State owns.
    State(const Data* pData, int observation, bool ownedValues);
    // The current values of a built simulation's variables, borrowed: the
    // State sees every later change the simulation makes.
    explicit State(EpochSimulation* pSimulation);
    virtual ~State();

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Null when nothing is stored under the name.
    const Network* pNetwork(const std::string& name) const;
    const int* behaviorValues(const std::string& name) const;
    const double* continuousValues(const std::string& name) const;

    // Store or replace an entry; a replaced pointer is not deleted.
    void pNetwork(const std::string& name, const Network* pNetwork);
    void behaviorValues(const std::string& name, const int* values);
    void continuousValues(const std::string& name, const double* values);

    // Deletes every stored network and array and empties the State.
    void deleteValues();

private:
    void addObservedValues(const Data* pData, int observation, bool copy);

    std::map<std::string, const Network*> lnetworks;
    std::map<std::string, const int*> lbehaviorValues;
    std::map<std::string, const double*> lcontinuousValues;
    bool lownedValues;
};

} // namespace korva

#endif
