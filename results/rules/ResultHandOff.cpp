/*
 * Keeps one finder per result window kind in a process-wide table keyed by the kind's integer;
 * registering a kind again replaces its finder.
 */
#include "results/rules/ResultHandOff.h"

#include <QHash>

namespace results {

namespace {
QHash<int, ResultWindowFinder>& finders()
{
    static QHash<int, ResultWindowFinder> registry;
    return registry;
}
} // namespace

void setResultWindow(ResultWindowKind kind, ResultWindowFinder finder) { finders().insert(int(kind), std::move(finder)); }

// An unregistered kind yields an empty function, so test it before calling.
ResultWindowFinder resultWindow(ResultWindowKind kind) { return finders().value(int(kind)); }

void clearResultWindows() { finders().clear(); }

} // namespace results
