#pragma once

/// The patient search, patient header, senior-citizen and ward-notes procedures.
void registerPatientProcs();
