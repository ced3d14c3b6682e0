#pragma once
// The counter of terminal 3 (session open, the sale screen up) with two
// couriers and a district, and the delivery screen over it: what the tests
// that bill delivery orders through F7 share.
#include "customers/delivery/Delivery.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/regional/Regional.h"
#include "tests/sale/apoio/ApoioVenda.h"

#include <QApplication>
#include <QTest>

#include <memory>

class CaixaDelivery {
protected:
    std::unique_ptr<AmbienteVenda> m_a;
    std::unique_ptr<TFormPedDelivery> m_tela;
    int m_pedro = 0, m_joao = 0, m_centro = 0;

    int conta(const QString &sql) { return m_a->valor(sql).toInt(); }
    db::Connection &c() { return m_a->logon->Conecta; }
    Sessao sessao() { return SessaoDe(*m_a->logon); }

    // For init(): the session on 14/03/25, receipts not printed, JOAO and
    // PEDRO, CENTRO at 5,50, the sale screen open.
    void abreCaixaDelivery()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(m_a->principal("insert into DELICAD (ID, CODIGO, NOME) values (0, 1, 'JOAO MOTOBOY')"));
        QVERIFY(m_a->principal("insert into DELICAD (ID, CODIGO, NOME) values (0, 2, 'PEDRO MOTOBOY')"));
        QVERIFY(m_a->principal("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'CENTRO', 5.5)"));
        m_joao = conta("select ID from DELICAD where CODIGO = 1");
        m_pedro = conta("select ID from DELICAD where CODIGO = 2");
        m_centro = conta("select ID from ENTREGA");
        m_a->abreFatura();
    }
    // For cleanup(): every box answered, the screens closed.
    void fechaCaixaDelivery()
    {
        m_tela.reset();
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    // An order of `fone` with its lines, courier and district (0: none).
    int pedido(int fone, const QString &nome, const QList<QPair<QString, QString>> &linhas, int entregador, int local)
    {
        QString erro;
        ClienteEntrega cli;
        [&] { QVERIFY2(ClienteDoTelefone(c(), fone, &cli, &erro), qPrintable(erro)); }();
        cli.nome = nome;
        cli.endereco = "RUA DAS FLORES, 100";
        cli.bairro = "CENTRO";
        cli.cidade = "SAO PAULO";
        cli.estado = "SP";
        cli.ref = "PERTO DA PADARIA";
        GravaClienteEntrega(c(), cli, &erro);
        int id = 0;
        AbrePedidoEntrega(c(), fone, nome, &id, &erro);
        for (const auto &l : linhas)
            [&] { QCOMPARE(int(IncluiItem(c(), id, l.first, l.second, "", &erro)), int(InclusaoItem::Incluido)); }();
        if (entregador)
            AtribuiEntregador(c(), id, entregador, &erro);
        if (local)
            AtribuiLocal(c(), id, local, &erro);
        return id;
    }
    TFormPedDelivery *abreTela(int pedido)
    {
        m_tela = std::make_unique<TFormPedDelivery>(sessao());
        // Over the sale screen, as its "Delivery" button opens it.
        m_tela->setVenda(m_a->fatura.get());
        m_tela->show();
        QApplication::setActiveWindow(m_tela.get());
        m_tela->Recarrega(pedido);
        return m_tela.get();
    }
};
