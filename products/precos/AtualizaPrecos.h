#pragma once
// Prices: the bulk price update and the promotions.
