#pragma once

// Registers the counter's screens (sale screen, closing screens, cash
// session screens and listings) with the screen routing table.
void RegistraTelasVenda();
