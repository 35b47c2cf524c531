/*
 * Turns the query of a request into a FaultPlan. FromRequestLine cuts the target out of a raw
 * request line and hands it to FromTarget, so both give the same plan for the same query. Bad
 * input is not an error here: it ends as Mode::Unknown, as a time of -1 or as a default plan that
 * serves the page normally.
 */
#include "FaultPlan.h"

#include <cstdlib>
#include <utility>

namespace {

const std::pair<const char*, FaultPlan::Mode> kModes[] = {
    {"refuse", FaultPlan::Mode::Refuse},
    {"delay", FaultPlan::Mode::Delay},
    {"drip", FaultPlan::Mode::Drip},
    {"reset", FaultPlan::Mode::Reset},
    {"stall", FaultPlan::Mode::Stall},
    {"404", FaultPlan::Mode::NotFound},
    {"500", FaultPlan::Mode::ServerError},
    {"nomarker", FaultPlan::Mode::NoMarker},
    {"huge", FaultPlan::Mode::Huge},
    {"endless", FaultPlan::Mode::Endless},
    {"endless-picture", FaultPlan::Mode::EndlessPicture},
    {"gzip-bomb", FaultPlan::Mode::GzipBomb},
};

FaultPlan::Mode ModeNamed(const std::string& name)
{
    if (name.empty())
        return FaultPlan::Mode::None;
    for (const auto& mode : kModes) {
        if (name == mode.first)
            return mode.second;
    }
    return FaultPlan::Mode::Unknown;
}

int MillisecondsIn(const std::string& text)
{
    // Eight digits at most keep the value at 99999999 or less, which fits an int; -1 makes
    // Milliseconds use its fallback.
    if (text.empty() || text.size() > 8 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

} // namespace

FaultPlan FaultPlan::FromTarget(const RequestTarget& target)
{
    FaultPlan plan;
    plan.ModeName = target.Param("demo-fault");
    plan.FaultMode = ModeNamed(plan.ModeName);
    plan.Ms = MillisecondsIn(target.Param("demo-ms"));
    plan.AtEnd = target.Param("demo-marker") == "at-end";
    return plan;
}

FaultPlan FaultPlan::FromRequestLine(const std::string& requestLine)
{
    const size_t start = requestLine.find(' ');
    const size_t end = requestLine.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos)
        return FaultPlan();
    return FromTarget(RequestTarget::Parse(requestLine.substr(start + 1, end - start - 1), ""));
}
