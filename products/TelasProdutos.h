#pragma once

// The screens of products and stock, registered with the routing table.
void RegistraTelasProdutos();
