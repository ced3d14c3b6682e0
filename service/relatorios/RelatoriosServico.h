#pragma once
// Service orders searched, printed and reported, with the technician's commission.
