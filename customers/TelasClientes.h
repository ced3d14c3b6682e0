#pragma once

// The screens of customers, quotes, orders and delivery, registered with the
// routing table.
void RegistraTelasClientes();
