#pragma once
// Kits: header and components, listing and technical sheet, kit write-off, the sale-price composition.
