// Helpers shared by the setting tests.
#ifndef LINDVAR_TESTS_ENGINE_SETTINGTESTSUPPORT_H
#define LINDVAR_TESTS_ENGINE_SETTINGTESTSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Setting.h"
#include "network/ITieIterator.h"
#include "network/IntVecIterator.h"
#include "network/Network.h"

namespace settingtest
{

// The actors of a new iterator, which is deleted.
inline std::vector<int> drain(korva::ITieIterator* pIterator)
{
    std::unique_ptr<korva::ITieIterator> iterator(pIterator);
    std::vector<int> actors;
    for (; iterator->valid(); iterator->next())
    {
        actors.push_back(iterator->actor());
    }
    return actors;
}

// The message of the std::runtime_error that body throws, or a failure.
inline std::string runtimeErrorOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("other exception: ") + e.what();
    }
    return "no exception";
}

// Flags for m receivers, true for the listed ones.
inline std::unique_ptr<bool[]> flags(int m, const std::vector<int>& on)
{
    std::unique_ptr<bool[]> result(new bool[m]());
    for (int actor : on)
    {
        result[actor] = true;
    }
    return result;
}

// A part that always succeeds and records what it was asked, in order, so
// that the composite settings' delegation can be observed.
class StubSetting : public korva::Setting
{
public:
    StubSetting(std::vector<std::string>& rLog, std::string name, std::vector<int> steps)
        : lrLog(rLog), lname(std::move(name)), lsteps(std::move(steps))
    {
    }

    using korva::Setting::initSetting;
    using korva::Setting::terminateSetting;

    void initSetting(korva::Network*) override { note("attach"); }
    void terminateSetting(korva::Network*) override { note("detach"); }
    void initDyadicSetting(const std::map<int, double>&, int ego) override
    {
        note("row " + std::to_string(ego));
    }
    void initPermittedSteps(const bool*) override { note("permit"); }
    korva::ITieIterator* getSteps() const override
    {
        return new korva::IntVecIterator(lsteps.begin(), lsteps.end());
    }
    int getSize() const override { return static_cast<int>(lsteps.size()); }
    korva::ITieIterator* getPermittedSteps() const override { return getSteps(); }
    int getPermittedSize() const override { return getSize(); }
    void initSetting() override { note("prepare " + std::to_string(ego())); }
    void terminateSetting() override { note("end " + std::to_string(ego())); }

private:
    void note(const std::string& what) { lrLog.push_back(lname + " " + what); }

    std::vector<std::string>& lrLog;
    std::string lname;
    std::vector<int> lsteps;
};

} // namespace settingtest

#endif
