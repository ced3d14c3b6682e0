#pragma once
#include "core/nucleo/Sessao.h"
#include "customers/fidelidade/Fidelidade.h"

#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormPontos;
}

// "RESGATE DE PONTOS": a customer's points taken off at the counter, with
// the slip the customer signs shown in the text preview. Opened by the
// registry's points button (after a supervisor's signature) with the
// customer's code; name, address and points are read by that code.
class TFormPontos : public QDialog {
    Q_OBJECT
public:
    explicit TFormPontos(const Sessao &sessao, int codigoCliente, QWidget *parent = nullptr);
    ~TFormPontos() override;

    Ui::TFormPontos *ui;

    const ClientePontos &Cliente() const { return m_cliente; }
    void BitBtn2Click(); // Confirmar

private:
    Sessao m_sessao;
    db::Connection &m_con;
    ClientePontos m_cliente;
};

// The opener the registry's points button calls.
void AbrePontosCliente(const Sessao &sessao, int codigoCliente);
