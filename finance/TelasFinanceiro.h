#pragma once

// The screens of finance, registered with the routing table.
void RegistraTelasFinanceiro();
