// Both quote screens (the new quote and the editing screen) as the counter
// staff use them, against what they leave in the database:
// - a quote billed, here or by another terminal (also while a line is being
//   written), takes no more lines, changes, deletions, discount or header;
// - the discount and the quantity refuse what is no percentage or no
//   quantity with a message naming the field, and nothing is written; the
//   observation and the interval hold what their columns hold, as typed;
// - the stored amount follows the discount, at the cents the sale charges.
#include "core/nucleo/Sessao.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "customers/pedidos/EdicaoOrcamento.h"
#include "customers/pedidos/UnitAltOrcamento.h"
#include "platform/db/Connection.h"
#include "platform/regional/Regional.h"
#include "products/TelasProdutos.h"
#include "sale/entrada/FaturaPedido.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitAltOrcamento.h"
#include "ui_UnitOrcamento.h"

#include <QApplication>
#include <QTableWidget>

#include <atomic>
#include <chrono>
#include <thread>

class TestGuardasOrcamento : public QObject {
    Q_OBJECT
    LojaClientes loja;
    std::unique_ptr<TFormOrcamento> m_novo;
    std::unique_ptr<TFormAltOrcamento> m_edicao;
    TelaOrcamento *m_tela = nullptr; // whichever of the two is open
    int m_numero = 0;

    // The refusals naming their field.
    const QString kDescontoRecusado = QStringLiteral("|   Desconto deve ser um número inteiro de 0 a 100   |");
    const QString kQuantidadeRecusada = QStringLiteral("|   Quantidade deve ser um número maior que zero, de até 6 caracteres   |");

    void abreLoja()
    {
        loja.LojaTela::abre(lojateste::Dados::Vazia, [] {
            RegistraTelasClientes();
            RegistraTelasProdutos();
            RegistraAbrePontos({});
        });
        for (const char *s : {
                 "update EMPRESA set CHAVE = 'Varejo       Atacado      Promocao     ', CONFIGBALANCA = 0",
                 "insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (1, 'MASTER', '1234', 'S', 3839)",
                 "insert into FORMAPAGA (ID, CD, NOME) values (1, 1, 'DINHEIRO')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 7, 'ANA')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (1, 1, 'CONSUMIDOR')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (2, 5, 'MARIA SILVA')",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(1, '000012', 'CANETA AZUL', 2.5, 2, 1.8)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(2, '000050', 'CADERNO 96 FOLHAS', 15, 14, 13)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(3, '000090', 'REFRIGERANTE 2L', 8.49, 8.49, 8.49)",
                 // 10: open, one line of 8,00. 12: billed.
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, OBSERVACAO, DESCONTO, TABELA, "
                 "NPARCELA, FATURADO, VALOR, INTERVALO) values (10, 10, 5, 7, '2026-01-10', '01-DINHEIRO', 'PORTA', 0, "
                 "'A Varejo       ', 'AV', null, 8, '15')",
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, DESCONTO, TABELA, NPARCELA, "
                 "FATURADO, VALOR, INTERVALO) values (12, 12, 5, 7, '2026-01-05', '01-DINHEIRO', 0, 'A Varejo       ', "
                 "'AV', 'X', 5, '30')",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(100, 10, '000012', 'CANETA AZUL', 4, 2)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(102, 12, '000012', 'CANETA AZUL', 2, 2.5)",
                 "alter sequence ORCAITEM restart with 1000",
                 "alter sequence ORCAPED restart with 20",
             })
            QVERIFY2(loja.sql(QString::fromUtf8(s)), s);
    }

    template <class T>
    T *campo(const char *nome)
    {
        T *w = m_tela->findChild<T *>(QString::fromLatin1(nome));
        if (!w)
            qFatal("no %s on the screen", nome);
        return w;
    }
    QLineEdit *edit(const char *nome) { return campo<QLineEdit>(nome); }

    void ativa()
    {
        QApplication::setActiveWindow(m_tela);
        QVERIFY(QTest::qWaitForWindowActive(m_tela));
    }

    // "novo": a new quote with one line (4 pens at 2,50) already written;
    // "edicao": quote 10 loaded on the editing screen.
    void abreTela(const QString &qual)
    {
        if (qual == "novo") {
            m_novo = std::make_unique<TFormOrcamento>(loja.c());
            m_tela = m_novo.get();
            m_tela->show();
            ativa();
            m_numero = m_novo->Numero();
            linha("12", "4");
            QCOMPARE(loja.valor(QString("select count(*) from ORCAITEM where ORCA = %1").arg(m_numero)).toInt(), 1);
        } else {
            m_edicao = std::make_unique<TFormAltOrcamento>(loja.c());
            m_tela = m_edicao.get();
            m_tela->show();
            ativa();
            carrega(10);
        }
        QCOMPARE(loja.mensagens(), QStringList());
    }
    void carrega(int numero)
    {
        m_edicao->ui->EditNumero->setText(QString::number(numero));
        m_edicao->EditNumeroChange();
        m_edicao->ui->BtAConfirmar->click();
        QCOMPARE(m_edicao->Numero(), numero);
        m_numero = numero;
    }
    void fechaTela()
    {
        if (m_novo)
            m_novo->ui->BtSair->click();
        else
            m_edicao->ui->BtRetornar->click();
        m_novo.reset();
        m_edicao.reset();
        m_tela = nullptr;
    }

    // A product read by its code field, then the quantity as typed (or
    // pasted) and "Confirmar", without leaving the quantity field.
    void linha(const QString &codigo, const QString &quantidade)
    {
        QLineEdit *c = edit("EditCodigo");
        c->setFocus();
        c->setText(codigo);
        m_tela->EditCodigoExit();
        QLineEdit *q = edit("EditQuantidade");
        q->clear();
        q->insert(quantidade);
        m_tela->BtConfirmarClick();
    }

    // The quote's row and lines as text: what "nothing written" compares.
    QString estado()
    {
        QStringList t;
        for (const QVariantMap &m : loja.linhas(QString("select * from ORCAPED where ID = %1").arg(m_numero)))
            for (auto it = m.begin(); it != m.end(); ++it)
                t << it.key() + "=" + it.value().toString();
        for (const QVariantMap &m :
             loja.linhas(QString("select ID, CODIGO, NOME, QUANTIDADE, VALOR from ORCAITEM where ORCA = %1 order by ID")
                             .arg(m_numero)))
            t << QStringList{m.value("ID").toString(), m.value("CODIGO").toString(), m.value("NOME").toString(),
                             m.value("QUANTIDADE").toString(), m.value("VALOR").toString()}
                     .join('|');
        return t.join('\n');
    }

    // Another terminal bills the quote as its sale screen does ("*N").
    void outroFatura()
    {
        PedidoReservado p;
        QString erro;
        QCOMPARE(int(ReservaPedido(loja.outroTerminal(), m_numero, 0, false, &p, &erro)),
                 int(ResultadoPedido::Faturado));
    }

    bool somenteLeitura()
    {
        return !edit("EditCodigo")->isEnabled() && !edit("EditQuantidade")->isEnabled() &&
               !campo<QPushButton>("BtConfirmar")->isEnabled() && edit("EditDesconto")->isReadOnly() &&
               edit("EditObservacao")->isReadOnly() && edit("EditIntervalo")->isReadOnly() &&
               !campo<QPushButton>("BtExcluir")->isEnabled();
    }

private slots:
    void init()
    {
        abreLoja();
        setFormatoImpressaoOrcamento(QString());
    }
    void cleanup()
    {
        // A test that stopped half-way leaves its answers queued: the next
        // test starts clean all the same.
        const int pendentes = ui::pendingHandlers();
        ui::clearHandlers();
        m_novo.reset();
        m_edicao.reset();
        m_tela = nullptr;
        MascaraAcesso = 3839;
        loja.fecha();
        QCOMPARE(pendentes, 0);
    }

    // The quote is billed on another terminal while the screen has it open;
    // then the screen tries to change it.
    void faturadoNaoMuda_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("acao");
        for (const char *tela : {"novo", "edicao"})
            for (const char *acao : {"linha", "exclui", "altera", "desconto", "cabecalho", "plano"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(tela, acao))) << QString(tela) << QString(acao);
    }
    void faturadoNaoMuda()
    {
        QFETCH(QString, tela);
        QFETCH(QString, acao);
        abreTela(tela);
        outroFatura();
        const QString antes = estado();
        auto *grade = campo<QTableWidget>("DBGrid1");
        if (acao == "exclui") {
            // The signature, "Excluir Item?" and the refusal's Ok.
            grade->setCurrentCell(0, 0);
            loja.assinatura("MASTER");
            loja.responde(true);
            loja.responde(true);
            campo<QPushButton>("BtExcluir")->click();
        } else {
            // The refusal's Ok.
            loja.responde(true);
        }
        if (acao == "linha") {
            linha("50", "2");
        } else if (acao == "altera") {
            grade->setCurrentCell(0, 0);
            m_tela->DBGrid1DblClick();
            edit("EditAltQuant")->setText("9");
            edit("EditAltValor")->setText("1,00");
            m_tela->BtConfirmeClick();
        } else if (acao == "desconto") {
            edit("EditDesconto")->setText("10");
            if (m_novo)
                m_novo->EditDescontoExit();
            else
                m_edicao->EditDescontoExit();
            fechaTela();
        } else if (acao == "cabecalho") {
            edit("EditObservacao")->setText("MUDOU");
            edit("EditIntervalo")->setText("45");
            fechaTela();
        } else if (acao == "plano") {
            campo<QComboBox>("ComboParcelas")->setCurrentIndex(3);
            campo<QPushButton>("BtImpMini")->click();
        }
        ui::clearHandlers();
        QCOMPARE(estado(), antes);
        QStringList mostradas = loja.mensagens();
        mostradas.removeAll(kMsgExcluirItem);
        QVERIFY2(!mostradas.isEmpty() && mostradas.count(kMsgPedidoJaFaturado) == mostradas.size(),
                 qPrintable(mostradas.join(" / ")));
        if (m_tela)
            QVERIFY(somenteLeitura());
    }

    // A billed quote opened on the editing screen is there to be read.
    void faturadoAoCarregar()
    {
        m_edicao = std::make_unique<TFormAltOrcamento>(loja.c());
        m_tela = m_edicao.get();
        m_tela->show();
        ativa();
        m_edicao->ui->ComboSelecione->setCurrentIndex(1);
        carrega(12);
        const QString antes = estado();
        QCOMPARE(m_edicao->ui->DBGrid1->rowCount(), 1);
        QVERIFY(somenteLeitura());
        m_edicao->ui->DBGrid1->setCurrentCell(0, 0);
        m_tela->DBGrid1DblClick();
        QVERIFY(!m_edicao->ui->PanelAlterar->isVisible());
        fechaTela();
        QCOMPARE(estado(), antes);
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // Another terminal flags the quote while this one is writing a line:
    // its transaction holds the row until it commits, ours then finds the
    // quote billed and writes nothing.
    void faturadoDuranteAGravacao_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("novo") << "novo";
        QTest::newRow("edicao") << "edicao";
    }
    void faturadoDuranteAGravacao()
    {
        QFETCH(QString, tela);
        abreTela(tela);
        const QString antes = estado();
        std::atomic<int> passo{0};
        QString erroOutro;
        const QString banco = loja.c().database();
        const int numero = m_numero;
        std::thread outro([&] {
            db::Connection c;
            c.setDatabase(banco);
            if (!c.Connect() || !c.StartTransaction() ||
                !c.ExecuteDirect(QString("update ORCAPED set FATURADO = 'X' where ID = %1").arg(numero))) {
                erroOutro = c.LastError();
                passo = 2;
                return;
            }
            passo = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (!c.Commit())
                erroOutro = c.LastError();
            passo = 2;
        });
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        loja.responde(true);
        linha("50", "2");
        outro.join();
        QVERIFY2(erroOutro.isEmpty(), qPrintable(erroOutro));
        ui::clearHandlers();
        QCOMPARE(loja.mensagens(), QStringList{kMsgPedidoJaFaturado});
        QString depois = estado();
        depois.replace("FATURADO=X", "FATURADO=");
        QCOMPARE(depois, antes);
        QVERIFY(somenteLeitura());
    }

    // What the discount and the quantity fields refuse: typed or pasted,
    // the message names the field; nothing is written, and the line being
    // entered stays on the screen.
    void entradasRecusadas_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("mensagem");
        const QString enorme(40000, QLatin1Char('9'));
        for (const char *tela : {"novo", "edicao"}) {
            const QString t = QString::fromLatin1(tela);
            for (const QString &d : {QString("ABC"), QString("-20"), QString("150"), QString("101"), enorme})
                QTest::newRow(qPrintable(t + ", desconto " + d.left(6))) << t << d << "2" << kDescontoRecusado;
            for (const QString &q : {QString("ABC"), QString("-2"), QString("0"), QString("2X"), QString("9E99"),
                                     QString("1000000"), enorme})
                QTest::newRow(qPrintable(t + ", quantidade " + q.left(7))) << t << "0" << q << kQuantidadeRecusada;
        }
    }
    void entradasRecusadas()
    {
        QFETCH(QString, tela);
        QFETCH(QString, desconto);
        QFETCH(QString, quantidade);
        QFETCH(QString, mensagem);
        abreTela(tela);
        const QString antes = estado();
        QLineEdit *d = edit("EditDesconto");
        d->clear();
        d->insert(desconto);
        const QString descontoNaTela = d->text();
        loja.responde(true);
        linha("50", quantidade);
        QCOMPARE(loja.mensagens(), QStringList{mensagem});
        QCOMPARE(estado(), antes);
        QCOMPARE(edit("EditCodigo")->text(), QString("000050"));
        QCOMPARE(d->text(), descontoNaTela);
        if (mensagem == kQuantidadeRecusada)
            QCOMPARE(edit("EditQuantidade")->text(), QString("1"));
        // Leaving the screen with the refused discount stores none of it
        // (and tells it once more).
        if (mensagem == kDescontoRecusado)
            loja.responde(true);
        fechaTela();
        ui::clearShownLog();
        const QVariantMap p = loja.linhas(QString("select DESCONTO, VALOR from ORCAPED where ID = %1").arg(m_numero))
                                  .value(0);
        QVERIFY2(p.value("DESCONTO").toDouble() >= 0 && p.value("DESCONTO").toDouble() <= 100,
                 qPrintable(p.value("DESCONTO").toString()));
        QVERIFY(p.value("VALOR").toDouble() > 0);
    }

    // Observação (80) and Intervalo (3) take no more than their columns as
    // they are typed or pasted: the line and the header go in.
    void larguraDosCampos_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("largura");
        for (const char *tela : {"novo", "edicao"}) {
            QTest::newRow(qPrintable(QString("%1, observacao").arg(tela)))
                << QString(tela) << "EditObservacao" << "OBSERVACAO" << 80;
            QTest::newRow(qPrintable(QString("%1, intervalo").arg(tela)))
                << QString(tela) << "EditIntervalo" << "INTERVALO" << 3;
        }
    }
    void larguraDosCampos()
    {
        QFETCH(QString, tela);
        QFETCH(QString, campo);
        QFETCH(QString, coluna);
        QFETCH(int, largura);
        abreTela(tela);
        const int antes = loja.valor(QString("select count(*) from ORCAITEM where ORCA = %1").arg(m_numero)).toInt();
        QLineEdit *e = edit(qPrintable(campo));
        e->clear();
        e->insert(QString(40000, QLatin1Char('7')));
        QCOMPARE(e->text(), QString(largura, QLatin1Char('7')));
        linha("50", "2");
        fechaTela();
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(loja.valor(QString("select count(*) from ORCAITEM where ORCA = %1").arg(m_numero)).toInt(),
                 antes + 1);
        QCOMPARE(loja.valor(QString("select %1 from ORCAPED where ID = %2").arg(coluna).arg(m_numero)).toString(),
                 QString(largura, QLatin1Char('7')));
    }

    // The stored amount follows the discount as the sale will charge it,
    // also in the editing screen's list: 6 x 8,49 at 10 % off is
    // 6 x 7,64 = 45,84 (not 50,94 less 5,09); 4 x 2,00 at 10 % is 7,20.
    void valorSegueDesconto_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<qint64>("antes");    // VALOR with no discount, in cents
        QTest::addColumn<QString>("desconto"); // Desconto shown
        QTest::addColumn<QString>("total");    // Total shown and stored
        QTest::newRow("novo, 6 x 8,49") << "novo" << "000090" << "8.49" << qint64(5094) << "5,10" << "45,84";
        QTest::newRow("edicao, 6 x 8,49") << "edicao" << "000090" << "8.49" << qint64(5094) << "5,10" << "45,84";
        QTest::newRow("novo, 6 x 2,00") << "novo" << "000012" << "2" << qint64(1200) << "1,20" << "10,80";
        QTest::newRow("edicao, 6 x 2,00") << "edicao" << "000012" << "2" << qint64(1200) << "1,20" << "10,80";
    }
    void valorSegueDesconto()
    {
        QFETCH(QString, tela);
        QFETCH(QString, codigo);
        QFETCH(QString, preco);
        QFETCH(qint64, antes);
        QFETCH(QString, desconto);
        QFETCH(QString, total);
        QVERIFY(loja.sql(QString("update PRODUTOS set VALOR = %1 where CODIGO = '%2'").arg(preco, codigo)));
        QVERIFY(loja.sql(QString("update ORCAITEM set CODIGO = '%1', QUANTIDADE = 6, VALOR = %2 where ID = 100")
                             .arg(codigo, preco)));
        QVERIFY(loja.sql(QString("update ORCAPED set VALOR = %1 where ID = 10").arg(double(antes) / 100)));
        if (tela == "novo") {
            m_novo = std::make_unique<TFormOrcamento>(loja.c());
            m_tela = m_novo.get();
            m_tela->show();
            ativa();
            m_numero = m_novo->Numero();
            linha(codigo.right(2), "6");
        } else {
            m_edicao = std::make_unique<TFormAltOrcamento>(loja.c());
            m_tela = m_edicao.get();
            m_tela->show();
            ativa();
            carrega(10);
        }
        QCOMPARE(qRound64(loja.valor(QString("select VALOR from ORCAPED where ID = %1").arg(m_numero)).toDouble() * 100),
                 antes);
        // Typed and left with Enter, as the cashier does.
        QLineEdit *d = edit("EditDesconto");
        ativa();
        d->setFocus();
        d->selectAll();
        QTest::keyClicks(d, "10");
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(campo<QLabel>("LabelTotal")->text(), total);
        QCOMPARE(campo<QLabel>("LabelDesconto")->text(), desconto);
        fechaTela();
        QCOMPARE(loja.mensagens(), QStringList());
        const QVariantMap p =
            loja.linhas(QString("select DESCONTO, VALOR from ORCAPED where ID = %1").arg(m_numero)).value(0);
        QCOMPARE(p.value("DESCONTO").toDouble(), 10.0);
        QCOMPARE(regional::formatFloat(u"0.00", p.value("VALOR").toDouble()), total);
        QList<ItemListaEdicao> lista;
        QString erro;
        QVERIFY2(LeListaEdicao(loja.c(), FiltroEdicao::Todos, &lista, &erro), qPrintable(erro));
        bool achou = false;
        for (const ItemListaEdicao &i : lista)
            if (i.id == m_numero) {
                achou = true;
                QCOMPARE(regional::formatFloat(u"0.00", i.valor), total);
            }
        QVERIFY(achou);
    }
};

MARVETTA_REGISTER_TEST(TestGuardasOrcamento)

#include "tst_orcamento_guardas.moc"
