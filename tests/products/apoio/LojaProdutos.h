#pragma once
// The shop of LojaTela with the product screens registered.
#include "products/TelasProdutos.h"
#include "tests/sale/apoio/LojaTela.h"

class LojaProdutos : public LojaTela {
public:
    void abre(lojateste::Dados dados = lojateste::Dados::Vazia) { LojaTela::abre(dados, RegistraTelasProdutos); }
};
