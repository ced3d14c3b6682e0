#pragma once
// The shop of LojaTela with the service-order screens registered (and the
// product and customer screens they open).
#include "customers/TelasClientes.h"
#include "products/TelasProdutos.h"
#include "service/TelasServico.h"
#include "tests/sale/apoio/LojaTela.h"

class LojaServico : public LojaTela {
public:
    void abre(lojateste::Dados dados = lojateste::Dados::Vazia)
    {
        LojaTela::abre(dados, [] {
            RegistraTelasProdutos();
            RegistraTelasClientes();
            RegistraTelasServico();
        });
    }
};
