#pragma once

// The screens of service orders, registered with the routing table.
void RegistraTelasServico();
