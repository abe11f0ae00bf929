#include "platform/clsCodeSearch.h"

void clsCodeSearch::Initialize_Classes() { m_classesInitialised = true; }
