#pragma once

#include "results/rules/ResultWorkList.h"

#include <functional>

/// How the work list hands an exam to the window that enters its result. Every result
/// window (ear care, EMG, the dental chart, ...) implements `ResultHandOff`; the work
/// list never writes into another window's boxes.
namespace results {

class ResultHandOff {
public:
    virtual ~ResultHandOff() = default;
    /// Takes the exam: the window is set up afresh for it (patient header, transaction
    /// boxes, the stored result in Inquiry, locked or open for entry), whatever it
    /// showed before.
    virtual void openExam(const ResultExam& exam) = 0;
    /// Whether the window holds the exam now: false when it was handed another while
    /// holding a result not saved yet, and the user kept that result.
    virtual bool holdsExam(const ResultExam& exam) const
    {
        (void)exam;
        return true;
    }
};

/// Finds (creating it when needed) the window of a kind for an exam; nullptr when the
/// window refused (the user has been told why).
using ResultWindowFinder = std::function<ResultHandOff*(const ResultExam& exam)>;

/// The window of each kind. The result windows' library registers its windows at
/// start-up; a kind without a window is told as not available.
void setResultWindow(ResultWindowKind kind, ResultWindowFinder finder);
/// The window registered for a kind, or nothing.
ResultWindowFinder resultWindow(ResultWindowKind kind);
/// Forgets every registration (tests).
void clearResultWindows();

} // namespace results
