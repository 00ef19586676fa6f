/*
 * Checks small helpers with tables of inputs and expected results: integer to text, lookup of
 * objects by name, deletion of the objects a vector points to, and three transforms of an integer.
 * Deletion is observed through objects that append their id to a shared static list when
 * destroyed, so that list must be cleared before each check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "utils/NamedObject.h"
#include "utils/Utils.h"

using korva::NamedObject;

TEST(UtilsTest, ToStringWritesPlainDecimalText)
{
    // INT_MIN has no positive counterpart in int, so a conversion that negated its argument first
    // would overflow.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"}, {7, "7"}, {-12, "-12"}, {1000000, "1000000"},
        {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ(korva::toString(value), text) << value;
    }
}

TEST(UtilsTest, FindNamedObjectReturnsFirstExactMatch)
{
    NamedObject a("a");
    NamedObject b("b");
    NamedObject secondA("a");
    NamedObject empty("");
    NamedObject upper("B");
    const std::vector<NamedObject*> objects = {&a, &b, &secondA, &empty, &upper};
    EXPECT_EQ(a.name(), "a");

    const std::vector<std::pair<std::string, NamedObject*>> cases = {
        {"a", &a}, // the front one of two equal names
        {"b", &b},
        {"B", &upper}, // case-sensitive
        {"", &empty}, // an empty name matches only an empty name
        {"ab", nullptr},
        {"a ", nullptr}, // whole string
        {"c", nullptr}};
    for (const auto& [name, expected] : cases)
    {
        // Compares addresses, not names; this is what tells a from secondA, which carry equal
        // names.
        EXPECT_EQ(korva::findNamedObject(name, objects), expected) << "'" << name << "'";
    }

    EXPECT_EQ(korva::findNamedObject("a", std::vector<NamedObject*>()), nullptr);
    // An empty name is not a wildcard: without an object of that name the result is null.
    EXPECT_EQ(korva::findNamedObject("", std::vector<NamedObject*>{&a, &b}), nullptr);
}

namespace
{
// Records the order in which objects are destroyed.
struct Counted
{
    explicit Counted(int id) : id(id) {}
    virtual ~Counted() { destroyed.push_back(id); }
    int id;
    // Static, so the record survives the objects it describes.
    static std::vector<int> destroyed;
};
std::vector<int> Counted::destroyed;

struct DerivedCounted : Counted
{
    explicit DerivedCounted(int id) : Counted(id) {}
    // The negative id marks the derived part: destroying an object with id 2 records -2, then 2
    // from the base destructor.
    ~DerivedCounted() override { destroyed.push_back(-id); }
};
} // namespace

TEST(UtilsTest, DeallocateVectorDeletesEachElementOnceInOrder)
{
    Counted::destroyed.clear();
    // The function deletes these objects, so they must come from new and must not be used
    // afterwards. The null entries leave no record.
    std::vector<Counted*> objects = {
        new Counted(1), nullptr, new DerivedCounted(2), nullptr, new Counted(3)};
    // Taken beforehand to show that the vector is emptied but keeps its storage.
    std::size_t capacity = objects.capacity();
    korva::deallocateVector(objects);
    // The derived destructor runs first, through the virtual base destructor.
    EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, -2, 2, 3}));
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(objects.capacity(), capacity);

    // Emptied, a second call deletes nothing again.
    korva::deallocateVector(objects);
    // Four records for three objects, because the derived one leaves two.
    EXPECT_EQ(Counted::destroyed.size(), 4u);

    Counted::destroyed.clear();
    // Pointers to const are accepted too; C++ allows deleting through them.
    std::vector<const Counted*> constObjects = {new Counted(5), new Counted(6)};
    korva::deallocateVector(constObjects);
    EXPECT_EQ(Counted::destroyed, (std::vector<int>{5, 6}));
    EXPECT_TRUE(constObjects.empty());
}

TEST(UtilsTest, DegreeTransforms)
{
    struct Case
    {
        double actual;
        double expected;
        const char* what;
    };
    // The expected values amount to n for identity, 1 / (n + 1) for invertor and log(n + 1) for
    // logarithmer. Adding 1 keeps the last two finite at zero: invertor(0) is 1 and logarithmer(0)
    // is 0.
    const std::vector<Case> cases = {
        {korva::identity(-2), -2.0, "identity(-2)"},
        {korva::identity(0), 0.0, "identity(0)"},
        {korva::identity(17), 17.0, "identity(17)"},
        {korva::invertor(0), 1.0, "invertor(0)"},
        {korva::invertor(1), 0.5, "invertor(1)"},
        {korva::invertor(3), 0.25, "invertor(3)"},
        {korva::invertor(2), 1.0 / 3.0, "invertor(2)"},
        {korva::logarithmer(0), 0.0, "logarithmer(0)"},
        {korva::logarithmer(1), std::log(2.0), "logarithmer(1)"},
        {korva::logarithmer(99), std::log(100.0), "logarithmer(99)"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}
