#pragma once
// Service orders: captions, warranty text, the order with its service and part lines, the catalogue.
