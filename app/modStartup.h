#pragma once

/// The program's entry after the application object exists: logs the user in and
/// starts the program. Answers false when nobody logged in (the program then ends
/// without a message).
bool Main();

/// Names the application for the settings and the data folder.
void SetApplicationIdentity();
