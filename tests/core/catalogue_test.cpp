// The one type lookup over both families: exact, as the window reads its type list, or ignoring
// ASCII case, as fendu-table reads its argument.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <variant>

#include "fendu/catalogue.h"

namespace fendu::test {
namespace {

struct LookupCase {
    const char* name;
    NameMatch match;
    std::optional<Sensor> found;
};

constexpr auto kExact = NameMatch::kExact;
constexpr auto kAnyCase = NameMatch::kIgnoringCase;

TEST(Catalogue, FindTypeExactOrIgnoringCase) {
    const LookupCase cases[] = {
        {"K", kExact, TcType::K},
        {"k", kExact, std::nullopt},
        {"k", kAnyCase, TcType::K},
        {"Pt100", kExact, RtdType::Pt100},
        {"PT100", kExact, std::nullopt},
        {"PT100", kAnyCase, RtdType::Pt100},
        {"pt1000", kAnyCase, RtdType::Pt1000},  // whole names only: not Pt100 or Pt10
        {"ba1", kAnyCase, RtdType::BA1},
        {"g53", kAnyCase, RtdType::G53},
        {"Pt10 ", kAnyCase, std::nullopt},
        {"", kAnyCase, std::nullopt},
        {"KK", kAnyCase, std::nullopt},
        {"Cu", kAnyCase, std::nullopt},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(FindType(c.name, c.match), c.found)
            << '"' << c.name << '"' << (c.match == kExact ? " exact" : " ignoring case");
}

// Every type is found by its own name, in either match, and only thermocouples by FindTcType.
TEST(Catalogue, EveryTypeFoundByItsName) {
    for (const Sensor& type : kSensors) {
        const std::string_view name = TypeData(type).name;
        EXPECT_EQ(FindType(name, kExact), type) << name;
        EXPECT_EQ(FindType(name, kAnyCase), type) << name;
        const std::optional<TcType> tc = FindTcType(name);
        EXPECT_EQ(tc.has_value(), std::holds_alternative<TcType>(type)) << name;
    }
}

}  // namespace
}  // namespace fendu::test
