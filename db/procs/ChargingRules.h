#pragma once

/// The charging rules' stand-ins written in C++ (the SQL ones are files beside this).
void registerChargingRulesStandIns();
