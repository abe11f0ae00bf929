#pragma once

// Report loading and the viewer are shared by the windows below the main window.
#include "common/modReports.h"
