#pragma once
// The production packing list: several orders merged per product.
