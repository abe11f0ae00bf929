#pragma once

class Connection;

namespace EmbeddedDb {
/// Scrambles the access codes the demo rows have just written in clear, with the
/// file's own key (made now when the file has none). Runs inside the schema step's
/// transaction, so no clear code outlives the step.
void scrambleDemoAccessCodes(Connection& c);
}
