#pragma once

/// The nurse-request component: a patient's cancelled, pending and processed requests.
class clsRequest {
};
