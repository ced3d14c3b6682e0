#pragma once
// Stock movements by hand and the correction of ledger rows.
