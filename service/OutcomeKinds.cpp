#include "OutcomeKinds.h"

namespace {

// A value outside the enum (from a cast) reads as Unexpected.
const OutcomeKindRow &rowOf(OutcomeKind kind)
{
    const auto index = std::size_t(kind);
    return index < std::size(OutcomeKindRows)
        ? OutcomeKindRows[index]
        : OutcomeKindRows[std::size_t(OutcomeKind::Unexpected)];
}

}

QString JournalOutcomeName(OutcomeKind kind)
{
    return QLatin1String(rowOf(kind).journalName);
}

OutcomeKind OutcomeKindNamed(const QString &journalName)
{
    for (const OutcomeKindRow &row : OutcomeKindRows)
        if (journalName == QLatin1String(row.journalName))
            return row.kind;
    return OutcomeKind::Unexpected;
}

ExitStatus exitStatusOf(OutcomeKind kind)
{
    return rowOf(kind).exitStatus;
}
