#pragma once

// The screens of the listings and exports, registered with the routing
// table (part of RegistraTelasProdutos).
void RegistraTelasListagens();
