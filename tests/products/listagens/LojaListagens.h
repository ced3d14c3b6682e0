#pragma once
// The shop of LojaTela with the listings' screens registered.
#include "products/listagens/RegistraListagens.h"
#include "tests/sale/apoio/LojaTela.h"

class LojaListagens : public LojaTela {
public:
    void abre(lojateste::Dados dados = lojateste::Dados::Vazia) { LojaTela::abre(dados, RegistraTelasListagens); }
};
