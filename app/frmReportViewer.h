#pragma once

#include "common/frmReportViewer.h"
