// The quote editing screen on real databases: the list and its three
// choices, a quote loaded into the screen, lines added (priced from the
// quote's own table), deleted with a signature and changed, the discount
// with a promotion, the seller's whole code, the billed flag and the
// deletion of every open quote, each checked against rows written by hand.
#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBalcao.h"
#include "customers/TelasClientes.h"
#include "customers/busca/UnitBusca.h"
#include "customers/cadastro/AbrePontos.h"
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"
#include "customers/pedidos/EdicaoOrcamento.h"
#include "customers/pedidos/UnitAltOrcamento.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "products/TelasProdutos.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitAltOrcamento.h"
#include "ui_UnitBusca.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>

namespace {

const QStringList kColunasPedido{"ID",       "CODIGO",   "CODCLIENTE", "VENDEDOR", "DATA",     "PRAZO",
                                 "OBSERVACAO", "DESCONTO", "TABELA",     "NPARCELA", "FATURADO", "VALOR",
                                 "INTERVALO"};

QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'f', 3);
    return v.toString();
}

} // namespace

class TestAltOrcamento : public QObject {
    Q_OBJECT
    LojaClientes loja;
    std::unique_ptr<TFormAltOrcamento> m_f;

    Ui::TFormAltOrcamento *ui() { return m_f->ui; }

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
                 "insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (2, 'CAIXA', '1111', 'N', 6144)",
                 "insert into FORMAPAGA (ID, CD, NOME) values (1, 1, 'DINHEIRO')",
                 "insert into FORMAPAGA (ID, CD, NOME) values (2, 2, 'CHEQUE')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 7, 'ANA')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (2, 123, 'BRUNO')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (1, 1, 'CONSUMIDOR')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (2, 5, 'MARIA SILVA')",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(1, '000012', 'CANETA AZUL', 2.5, 2, 1.8)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(2, '000050', 'CADERNO 96 FOLHAS', 15, 14, 13)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2, ATIVAPROM, VLRPROM, QUANTPROM) "
                 "values (3, '000300', 'BISCOITO', 5, 5, 5, 'S', 4, 10)",
                 // 10: open, table B, everything filled. 11: open, no date.
                 // 12: billed. 13: no customer (never listed, never deleted).
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PRAZO, OBSERVACAO, DESCONTO, TABELA, "
                 "NPARCELA, FATURADO, VALOR, INTERVALO) values (10, 10, 5, 7, '2026-01-10', '02-CHEQUE', 'PORTA', 0, "
                 "'B Atacado      ', '02', null, 8, '15')",
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, DESCONTO, TABELA, FATURADO, VALOR) "
                 "values (11, 11, 1, 7, null, 0, 'A Varejo       ', '', 15)",
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, DESCONTO, TABELA, FATURADO, VALOR) "
                 "values (12, 12, 5, 7, '2026-01-05', 0, 'A Varejo       ', 'X', 5)",
                 "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VALOR) values (13, 13, null, 2.5)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(100, 10, '000012', 'CANETA AZUL', 4, 2)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(101, 11, '000050', 'CADERNO 96 FOLHAS', 1, 15)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(102, 12, '000012', 'CANETA AZUL', 2, 2.5)",
                 "insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                 "(103, 13, '000012', 'CANETA AZUL', 1, 2.5)",
                 "alter sequence ORCAITEM restart with 1000",
             })
            QVERIFY2(loja.sql(QString::fromUtf8(s)), s);
    }

    void abre()
    {
        m_f = std::make_unique<TFormAltOrcamento>(loja.c());
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }
    // The list's number box typed and "&A-Confirmar".
    void carrega(int numero)
    {
        ui()->EditNumero->setText(QString::number(numero));
        m_f->EditNumeroChange();
        ui()->BtAConfirmar->click();
        QCOMPARE(m_f->Numero(), numero);
    }
    // One line typed: the code, then the quantity and Enter.
    void item(const QString &codigo, const QString &quantidade)
    {
        ui()->EditCodigo->setFocus();
        ui()->EditCodigo->setText(codigo);
        m_f->EditCodigoExit();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->EditQuantidade));
        ui()->EditQuantidade->setText(quantidade);
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
    }
    QList<int> idsDaLista()
    {
        QList<int> l;
        for (int r = 0; r < ui()->DBGridLista->rowCount(); ++r)
            l << ui()->DBGridLista->item(r, 0)->text().toInt();
        return l;
    }
    QVariantMap pedido(int numero)
    {
        return loja.linhas(QString("select * from ORCAPED where ID = %1").arg(numero)).value(0);
    }
    QStringList itens(int numero)
    {
        QStringList l;
        for (const QVariantMap &m :
             loja.linhas(QString("select * from ORCAITEM where ORCA = %1 order by ID").arg(numero)))
            l << QStringList{texto(m.value("CODIGO")), texto(m.value("NOME")), texto(m.value("QUANTIDADE")),
                             texto(m.value("VALOR"))}
                     .join('|');
        return l;
    }
    void confere(const QVariantMap &linha, const QStringList &esperado)
    {
        QVERIFY(!linha.isEmpty());
        for (int i = 0; i < kColunasPedido.size(); ++i)
            QVERIFY2(texto(linha.value(kColunasPedido.at(i))) == esperado.at(i),
                     qPrintable(QString("%1: \"%2\", expected \"%3\"")
                                    .arg(kColunasPedido.at(i), texto(linha.value(kColunasPedido.at(i))),
                                         esperado.at(i))));
    }

private slots:
    void init()
    {
        abreLoja();
    }
    void cleanup()
    {
        m_f.reset();
        MascaraAcesso = 3839;
        loja.fecha();
    }

    // Registered: the counter launcher's "Alterar Pedidos" is enabled and
    // opens the screen on its list (the sale screen's SpeedButton24 asks the
    // same routing table).
    void registrada()
    {
        QVERIFY(TelaExiste("TFormAltOrcamento"));
        TFormbalcao balcao;
        auto *botao = balcao.findChild<QPushButton *>("BitBtn4");
        QVERIFY(botao);
        QVERIFY(botao->isEnabled());
        bool aberta = false;
        ui::queueHandler([&aberta](QDialog *d) {
            auto *f = qobject_cast<TFormAltOrcamento *>(d);
            QVERIFY(f);
            aberta = true;
            QCOMPARE(f->ui->DBGridLista->rowCount(), 2);
            f->ui->BtAConfirmar->click(); // quote 11, the newest open one
            QCOMPARE(f->Numero(), 11);
            f->ui->BtRetornar->click();
        });
        botao->click();
        QVERIFY(aberta);
    }

    // The three choices of "Selecione", newest first, quotes with a customer
    // only, the customer's name looked up.
    void lista_data()
    {
        QTest::addColumn<int>("escolha");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("À Faturar") << 0 << QList<int>{11, 10};
        QTest::newRow("Faturados") << 1 << QList<int>{12};
        QTest::newRow("Todos") << 2 << QList<int>{12, 11, 10};
    }
    void lista()
    {
        QFETCH(int, escolha);
        QFETCH(QList<int>, ids);
        abre();
        QCOMPARE(ui()->ComboSelecione->currentText(), QString("À Faturar"));
        ui()->ComboSelecione->setCurrentIndex(escolha);
        QCOMPARE(idsDaLista(), ids);
        QCOMPARE(ui()->EditNumero->text(), QString::number(ids.first()));
        for (int r = 0; r < m_f->Lista().size(); ++r) {
            const ItemListaEdicao &i = m_f->Lista().at(r);
            QCOMPARE(i.cliente, i.codCliente == "5" ? QString("MARIA SILVA") : QString("CONSUMIDOR"));
        }
        QVERIFY(ui()->PanelLista->isVisible());
        QVERIFY(!ui()->DBGrid1->isVisible());
        if (escolha == 2 && qEnvironmentVariableIsSet("MARVETTA_CAPTURA"))
            m_f->grab().save(qEnvironmentVariable("MARVETTA_CAPTURA") + "/altorcamento-lista.png");
    }

    // A number typed selects its quote; a number that is no quote loads
    // nothing and the list stays; letters (or an empty list) close the screen.
    void numeroDigitado()
    {
        abre();
        ui()->ComboSelecione->setCurrentIndex(2);
        ui()->EditNumero->setText("11");
        m_f->EditNumeroChange();
        QCOMPARE(ui()->DBGridLista->currentRow(), 1);
        ui()->EditNumero->setText("99");
        m_f->EditNumeroChange();
        ui()->BtAConfirmar->click();
        QCOMPARE(m_f->Numero(), 0);
        QVERIFY(ui()->PanelLista->isVisible());
        QVERIFY(m_f->isVisible());
        ui()->EditNumero->setText("1A");
        ui()->BtAConfirmar->click();
        QVERIFY(!m_f->isVisible());
        QCOMPARE(m_f->result(), int(QDialog::Rejected));
        m_f.reset();
        // Closing before any quote was loaded writes nothing.
        confere(pedido(10), {"10", "10", "5", "7", "2026-01-10", "02-CHEQUE", "PORTA", "0.000", "B Atacado      ",
                             "02", "<null>", "8.000", "15"});

        QVERIFY(loja.sql("delete from ORCAPED"));
        abre();
        QCOMPARE(ui()->DBGridLista->rowCount(), 0);
        QTest::keyClick(ui()->DBGridLista, Qt::Key_Return);
        QVERIFY(!m_f->isVisible());
    }

    // A shop with many quotes: the list shows the newest ones only, and
    // says so; an older quote is still opened by its number.
    void listaGrande()
    {
        abre();
        QVERIFY(ui()->LabelLimite->isHidden());
        m_f.reset();
        QVERIFY(loja.sql("execute block as declare i integer = 1000; begin while (i < 1700) do begin "
                         "insert into ORCAPED (ID, CODIGO, CODCLIENTE, VALOR) values (:i, :i, 5, 1); i = i + 1; "
                         "end end"));
        abre();
        QCOMPARE(ui()->DBGridLista->rowCount(), kLimiteListaEdicao);
        QCOMPARE(m_f->Lista().first().id, 1699);
        QCOMPARE(m_f->Lista().last().id, 1699 - kLimiteListaEdicao + 1);
        QVERIFY(!ui()->LabelLimite->isHidden());
        QCOMPARE(ui()->LabelLimite->text(),
                 QString("Lista limitada aos 500 orçamentos mais recentes: digite o número dos demais."));
        carrega(10);
        QCOMPARE(ui()->LabelNomeCliente->text(), QString("MARIA SILVA"));
    }

    // A table-B quote loaded with all of its header; a line added is priced
    // from table B and the quote saved back as B; closing keeps it so.
    void carregaEAdiciona()
    {
        abre();
        carrega(10);
        QVERIFY(!ui()->PanelLista->isVisible());
        QCOMPARE(ui()->LabelNumero->text(), QString("10"));
        QCOMPARE(ui()->EditCliente->text(), QString("5"));
        QCOMPARE(ui()->LabelNomeCliente->text(), QString("MARIA SILVA"));
        QCOMPARE(ui()->ComboVendedor->currentText(), QString("07-ANA"));
        QCOMPARE(ui()->ComboTabela->currentText(), QString("B Atacado      "));
        QCOMPARE(ui()->ComboTipoVenda->currentText(), QString("02-CHEQUE"));
        QCOMPARE(ui()->ComboParcelas->currentText(), QString("02"));
        QCOMPARE(ui()->EditIntervalo->text(), QString("15"));
        QCOMPARE(ui()->EditData->text(), QString("10/01/26"));
        QCOMPARE(ui()->EditObservacao->text(), QString("PORTA"));
        QCOMPARE(ui()->BtExcluir->text(), QString("&Excluir\nItem Orçamento"));
        QVERIFY(!ui()->EditValor->isEnabled());
        QCOMPARE(ui()->DBGrid1->rowCount(), 1);
        QCOMPARE(ui()->LabelSubTotal->text(), QString("8,00"));

        item("50", "2");
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(itens(10), (QStringList{"000012|CANETA AZUL|4.000|2.000", "000050|CADERNO 96 FOLHAS|2.000|14.000"}));
        QCOMPARE(ui()->LabelSubTotal->text(), QString("36,00"));
        QCOMPARE(ui()->EditQuantidade->text(), QString("1"));
        QCOMPARE(ui()->EditCodigo->text(), QString());
        confere(pedido(10), {"10", "10", "5", "7", "2026-01-10", "02-CHEQUE", "PORTA", "0.000", "B Atacado      ",
                             "02", "<null>", "36.000", "15"});
        // The picture of the screen for the documentation, when asked for.
        if (qEnvironmentVariableIsSet("MARVETTA_CAPTURA"))
            m_f->grab().save(qEnvironmentVariable("MARVETTA_CAPTURA") + "/altorcamento.png");
        ui()->BtRetornar->click();
        confere(pedido(10), {"10", "10", "5", "7", "2026-01-10", "02-CHEQUE", "PORTA", "0.000", "B Atacado      ",
                             "02", "<null>", "36.000", "15"});
    }

    // Unknown code: the Part's message, nothing written.
    void produtoNaoLocalizado()
    {
        abre();
        carrega(10);
        ui()->EditCodigo->setText("777");
        loja.responde(true);
        m_f->EditCodigoExit();
        QCOMPARE(loja.mensagens(), QStringList{"       Produto não Localizado        "});
        QCOMPARE(itens(10).size(), 1);
    }

    // Deleting a line: refused without a signature holding bit 1; with one
    // and "Sim" the line goes and VALOR follows.
    void excluiLinha()
    {
        abre();
        carrega(10);
        item("50", "2");
        loja.assinatura("CAIXA");
        ui()->BtExcluir->click();
        QCOMPARE(loja.mensagens(), QStringList{"   Somente senha Master  "});
        QCOMPARE(itens(10).size(), 2);

        // "Excluir Item?" opens on "Não": Enter as it shows keeps the line.
        ui()->DBGrid1->setCurrentCell(0, 0);
        loja.assinatura("MASTER");
        QString foco;
        loja.respondeEnter(&foco);
        ui()->BtExcluir->click();
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(loja.mensagens().last(), QString("       Excluir Item?       "));
        QCOMPARE(itens(10).size(), 2);

        ui()->DBGrid1->setCurrentCell(0, 0);
        loja.assinatura("MASTER");
        loja.responde(true);
        ui()->BtExcluir->click();
        QCOMPARE(loja.mensagens().last(), QString("       Excluir Item?       "));
        QCOMPARE(itens(10), QStringList{"000050|CADERNO 96 FOLHAS|2.000|14.000"});
        QCOMPARE(pedido(10).value("VALOR").toDouble(), 28.0);
        QCOMPARE(ui()->LabelTotal->text(), QString("28,00"));
        // The operator's own rights come back after the signature.
        QCOMPARE(MascaraAcesso, 3839);
    }

    // Changing a line through "Alterar Lancamnto".
    void alteraLinha()
    {
        abre();
        carrega(10);
        ui()->DBGrid1->setCurrentCell(0, 0);
        m_f->DBGrid1DblClick();
        QVERIFY(ui()->PanelAlterar->isVisible());
        QCOMPARE(ui()->EditAltQuant->text(), QString("4"));
        ui()->EditAltNome->setText("CANETA VERMELHA");
        ui()->EditAltQuant->setText("6");
        ui()->EditAltValor->setText("1,75");
        ui()->BtConfirme->click();
        QVERIFY(!ui()->PanelAlterar->isVisible());
        QCOMPARE(itens(10), QStringList{"000012|CANETA VERMELHA|6.000|1.750"});
        QCOMPARE(ui()->LabelSubTotal->text(), QString("10,50"));
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // The line panel shows the price as money, two places, whatever the
    // stored floating value carries; confirmed as shown, the line keeps its
    // price and the totals do not move.
    void precoNoPainel_data()
    {
        QTest::addColumn<QString>("guardado"); // ORCAITEM.VALOR of line 100 (4 units)
        QTest::addColumn<QString>("painel");
        QTest::addColumn<QString>("grade");   // the grid's price column
        QTest::addColumn<QString>("total");
        QTest::newRow("8,49 em ponto flutuante") << "8.49" << "8,49" << "8,49" << "33,96";
        QTest::newRow("inteiro") << "2" << "2,00" << "2,00" << "8,00";
        QTest::newRow("uma casa") << "1234.5" << "1234,50" << "1234,50" << "4938,00";
        QTest::newRow("centavos") << "0.1" << "0,10" << "0,10" << "0,40";
    }
    void precoNoPainel()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, painel);
        QFETCH(QString, grade);
        QFETCH(QString, total);
        QVERIFY(loja.sql("update ORCAITEM set VALOR = " + guardado + " where ID = 100"));
        abre();
        carrega(10);
        QCOMPARE(ui()->DBGrid1->item(0, 3)->text(), grade);
        QCOMPARE(ui()->LabelSubTotal->text(), total);
        // A double click on the line opens its panel.
        const QRect celula = ui()->DBGrid1->visualItemRect(ui()->DBGrid1->item(0, 1));
        QTest::mouseClick(ui()->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(ui()->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QVERIFY(ui()->PanelAlterar->isVisible());
        QCOMPARE(ui()->EditAltValor->text(), painel);
        QCOMPARE(ui()->EditAltQuant->text(), QString("4"));
        ui()->BtConfirme->click();
        QVERIFY(!ui()->PanelAlterar->isVisible());
        QCOMPARE(ui()->DBGrid1->item(0, 3)->text(), grade);
        QCOMPARE(ui()->LabelSubTotal->text(), total);
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // 200,00 at 10 % with a promoted product at its limit: 30,00 shown off,
    // 170,00 to pay, VALOR 180 stored (the promotion is never stored).
    void descontoComPromocao()
    {
        QVERIFY(loja.sql("update ORCAPED set DESCONTO = 10, TABELA = 'A Varejo       ' where ID = 10"));
        QVERIFY(loja.sql("update ORCAITEM set CODIGO = '000050', NOME = 'CADERNO 96 FOLHAS', QUANTIDADE = 10, "
                         "VALOR = 15 where ID = 100"));
        QVERIFY(loja.sql("insert into ORCAITEM (ID, ORCA, CODIGO, NOME, QUANTIDADE, VALOR) values "
                         "(104, 10, '000300', 'BISCOITO', 9, 5)"));
        abre();
        carrega(10);
        QCOMPARE(ui()->EditDesconto->text(), QString("10"));
        QCOMPARE(ui()->LabelSubTotal->text(), QString("195,00"));
        QCOMPARE(ui()->LabelDesconto->text(), QString("19,50")); // 9 biscuits: below the limit
        item("300", "1");
        QCOMPARE(ui()->LabelSubTotal->text(), QString("200,00"));
        QCOMPARE(ui()->LabelDesconto->text(), QString("30,00"));
        QCOMPARE(ui()->LabelTotal->text(), QString("170,00"));
        QCOMPARE(pedido(10).value("VALOR").toDouble(), 180.0);
        QCOMPARE(pedido(10).value("DESCONTO").toDouble(), 10.0);
    }

    // Leaving the discount field stores the percentage in DESCONTO and the
    // amount it leaves (4 x 1,70); the order number CODIGO stays.
    void saiDoDesconto()
    {
        abre();
        carrega(10);
        ui()->EditDesconto->setFocus();
        ui()->EditDesconto->selectAll();
        QTest::keyClicks(ui()->EditDesconto, "15");
        QTest::keyClick(ui()->EditDesconto, Qt::Key_Return); // on to the product field
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->EditCodigo));
        QCOMPARE(ui()->LabelDesconto->text(), QString("1,20"));
        QCOMPARE(ui()->LabelTotal->text(), QString("6,80"));
        confere(pedido(10), {"10", "10", "5", "7", "2026-01-10", "02-CHEQUE", "PORTA", "15.000", "B Atacado      ",
                             "02", "<null>", "6.800", "15"});
        // A "." or "," in the field is refused.
        ui()->EditDesconto->setFocus();
        QTest::keyClick(ui()->EditDesconto, Qt::Key_Comma);
        QCOMPARE(loja.mensagens(), QStringList{"  Somente numero inteiro..   "});
        QCOMPARE(ui()->EditDesconto->text(), QString("15"));
    }

    // The quantity: 7 characters are refused by the field's name, 6 are a
    // line.
    void quantidade_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("linhas");
        QTest::newRow("7 characters") << "1000000" << QStringList{kMsgQuantidadeInvalida} << 1;
        QTest::newRow("6 characters") << "999999" << QStringList{} << 2;
        QTest::newRow("letters") << "ABC" << QStringList{kMsgQuantidadeInvalida} << 1;
    }
    void quantidade()
    {
        QFETCH(QString, quantidade);
        QFETCH(QStringList, mensagens);
        QFETCH(int, linhas);
        abre();
        carrega(10);
        if (!mensagens.isEmpty())
            loja.responde(true);
        item("12", quantidade);
        QCOMPARE(loja.mensagens(), mensagens);
        QCOMPARE(itens(10).size(), linhas);
    }

    // Closing stores the header as the screen left it: payment type,
    // instalments, interval, observation, customer; the order number stays.
    void fechamento()
    {
        abre();
        carrega(10);
        ui()->ComboTipoVenda->setCurrentIndex(ui()->ComboTipoVenda->findText("01-DINHEIRO"));
        ui()->ComboParcelas->setCurrentIndex(ui()->ComboParcelas->findText("03"));
        ui()->EditIntervalo->setText("20");
        ui()->EditObservacao->setText("FUNDOS");
        ui::queueHandler([](QDialog *d) {
            // Customer 1 chosen in the picker's list.
            auto *b = qobject_cast<TFormBusca *>(d);
            QVERIFY2(b, d->metaObject()->className());
            QTest::keyClicks(b->ui->Edit1, "consumidor");
            QTableView *lista = b->ui->DBGrid1;
            QCOMPARE(lista->model()->index(0, 0).data().toString().trimmed(), QString("1"));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualRect(lista->model()->index(0, 1)).center());
            QCOMPARE(b->Escolha(), QString("1"));
            d->accept();
        });
        ui()->SpeedButtonCliente->click();
        QCOMPARE(ui()->LabelNomeCliente->text(), QString("CONSUMIDOR"));
        ui()->BtRetornar->click();
        confere(pedido(10), {"10", "10", "1", "7", "2026-01-10", "01-DINHEIRO", "FUNDOS", "0.000", "B Atacado      ",
                             "03", "<null>", "8.000", "20"});
    }

    // visuorca.INI: "S" ticks the off-screen option as the screen opens;
    // leaving "  Imprimir Pedido Produção" writes it back.
    void visuOrca()
    {
        files::LinesFile f = files::LinesFile::open(kArquivoVisuOrca);
        f.setLines({"S"});
        QVERIFY(f.save());
        abre();
        QVERIFY(ui()->CheckBox2->isChecked());
        ui()->CheckBox2->setChecked(false);
        m_f->CheckBox1Exit();
        QCOMPARE(files::LinesFile::readLine(kArquivoVisuOrca, 0), QString("N"));
    }

    // The compact print from the loaded quote: the instalment plan stored
    // first, then the receipt to Cupom.INI line 9's destination; the item
    // fields cleared and both print buttons back. "Retornar" on the plan
    // prints nothing and gives the buttons back.
    void imprimeCompacto_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QStringList>("janelas");
        QTest::addColumn<bool>("a4");
        QTest::newRow("preview") << "Visualizar" << true << QStringList{"TFormVisao"} << false;
        QTest::newRow("not printed") << "Nao Imprimir" << true << QStringList{} << false;
        QTest::newRow("plan given up") << "Visualizar" << false << QStringList{} << false;
        QTest::newRow("A4 page") << "Nao Imprimir" << true << QStringList{"report::Visualizador"} << true;
    }
    void imprimeCompacto()
    {
        QFETCH(QString, destino);
        QFETCH(bool, confirma);
        QFETCH(QStringList, janelas);
        QFETCH(bool, a4);
        const QString arq = files::mapPath(kCupomIni);
        QDir().mkpath(QFileInfo(arq).absolutePath());
        QFile f(arq);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringList{"S", "S", "M", "N", "15", "N", "N", "1", "1", destino}.join("\r\n").toLatin1() + "\r\n");
        f.close();
        abre();
        carrega(10);
        ui()->EditCodigo->setText("12");
        QStringList vistas;
        if (!janelas.isEmpty())
            ui::queueHandler([&vistas](QDialog *d) {
                vistas << d->metaObject()->className();
                d->reject();
            });
        (a4 ? ui()->BtImpA4 : ui()->BtImpMini)->click();
        QVERIFY(ui()->PanelParcelas->isVisible());
        QVERIFY(!ui()->BtImpMini->isEnabled());
        (confirma ? ui()->BtConfirmaParcelas : ui()->BtRetornarParcelas)->click();
        QVERIFY(!ui()->PanelParcelas->isVisible());
        QCOMPARE(vistas, janelas);
        QCOMPARE(loja.mensagens(), QStringList());
        QVERIFY(ui()->BtImpMini->isEnabled());
        QVERIFY(ui()->BtImpA4->isEnabled());
        QCOMPARE(FormatoImpressaoOrcamento(), QString("1"));
        // Leaving the code field for the panel read the product.
        QCOMPARE(ui()->EditCodigo->text(), confirma ? QString() : QString("000012"));
        // Two instalments of 4,00 fifteen days apart, stored with the header.
        const QVariantMap p = pedido(10);
        QCOMPARE(p.value("FORMA").toString(), QString("02-CHEQUE"));
        QCOMPARE(p.value("NPARCELA").toString(), QString("02"));
        QCOMPARE(p.value("PARCELA").toString().size(), 44);
    }

    // A seller numbered 123 is saved as 123, by a line and by closing.
    void vendedor123()
    {
        abre();
        carrega(11);
        ui()->ComboVendedor->setCurrentIndex(1);
        QCOMPARE(ui()->ComboVendedor->currentText(), QString("123-BRUNO"));
        item("12", "1");
        QCOMPARE(pedido(11).value("VENDEDOR").toInt(), 123);
        ui()->BtRetornar->click();
        QCOMPARE(pedido(11).value("VENDEDOR").toInt(), 123);
    }

    // A quote without a date: the header is saved without one and the line
    // is added.
    void semData()
    {
        abre();
        carrega(11);
        QCOMPARE(ui()->EditData->text(), QString());
        ui()->ComboTabela->setCurrentIndex(2);
        ui()->EditObservacao->setText("SEM DATA");
        item("12", "2");
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(itens(11), (QStringList{"000050|CADERNO 96 FOLHAS|1.000|15.000", "000012|CANETA AZUL|2.000|1.800"}));
        confere(pedido(11), {"11", "11", "1", "7", "<null>", "01-DINHEIRO", "SEM DATA", "0.000", "C Promocao     ",
                             "AV", "", "18.600", "<null>"});
    }

    // "Marcar Fat/N Faturado": a supervisor flips the flag both ways; anyone
    // else is told and nothing changes.
    void faturado()
    {
        abre();
        ui()->ComboSelecione->setCurrentIndex(2);
        ui()->EditNumero->setText("10");
        m_f->EditNumeroChange();
        loja.assinatura("CAIXA");
        ui()->BtMarcarFaturado->click();
        QCOMPARE(loja.mensagens(), QStringList{"       Acesso não autorizado         "});
        QVERIFY(pedido(10).value("FATURADO").isNull());

        loja.assinatura("MASTER");
        ui()->BtMarcarFaturado->click();
        QCOMPARE(pedido(10).value("FATURADO").toString(), QString("X"));
        QCOMPARE(ui()->DBGridLista->item(ui()->DBGridLista->currentRow(), 1)->text(), QString("X"));

        ui()->EditNumero->setText("10");
        m_f->EditNumeroChange();
        loja.assinatura("MASTER");
        ui()->BtMarcarFaturado->click();
        QCOMPARE(pedido(10).value("FATURADO").toString(), QString(""));
        // Open again: the open list shows it.
        ui()->ComboSelecione->setCurrentIndex(0);
        QCOMPARE(idsDaLista(), (QList<int>{11, 10}));
        QCOMPARE(MascaraAcesso, 3839);
    }

    // "Excluir não faturados": open quotes go with their lines, billed ones
    // and quotes without a customer stay; refused silently without a
    // supervisor; after the signature a question that opens on "Não", so
    // Enter as it shows deletes nothing.
    void excluiNaoFaturados()
    {
        abre();
        loja.assinatura("CAIXA");
        ui()->BtExcluirAbertos->click();
        QCOMPARE(loja.mensagens(), QStringList());
        QCOMPARE(loja.valor("select count(*) from ORCAPED").toInt(), 4);

        loja.assinatura("MASTER");
        QString foco;
        loja.respondeEnter(&foco);
        ui()->BtExcluirAbertos->click();
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(loja.mensagens(), QStringList{"Deseja Excluir os orçamentos não faturados ?"});
        QCOMPARE(loja.valor("select count(*) from ORCAPED").toInt(), 4);
        QCOMPARE(loja.valor("select count(*) from ORCAITEM").toInt(), 4);
        QCOMPARE(idsDaLista(), (QList<int>{11, 10}));

        loja.assinatura("MASTER");
        loja.responde(true);
        ui()->BtExcluirAbertos->click();
        QCOMPARE(loja.mensagens(), QStringList(2, "Deseja Excluir os orçamentos não faturados ?"));
        QCOMPARE(loja.valor("select list(ID, ',') from (select ID from ORCAPED order by ID)").toString(),
                 QString("12,13"));
        QCOMPARE(loja.valor("select list(ID, ',') from (select ID from ORCAITEM order by ID)").toString(),
                 QString("102,103"));
        QCOMPARE(ui()->DBGridLista->rowCount(), 0);
    }

    // The deletion of the open quotes is one transaction: when the database
    // refuses the headers, their lines stay too and Firebird's text is shown.
    void excluiNaoFaturadosFalha()
    {
        QVERIFY(loja.sql("create exception NAO_APAGA 'orcamento protegido'"));
        QVERIFY(loja.sql("create trigger ORCAPED_PROTEGE for ORCAPED before delete as begin "
                         "if (old.ID = 11) then exception NAO_APAGA; end"));
        abre();
        loja.assinatura("MASTER");
        loja.responde(true);
        ui()->BtExcluirAbertos->click();
        QCOMPARE(loja.mensagens().size(), 2);
        QVERIFY2(loja.mensagens().last().contains("orcamento protegido"), qPrintable(loja.mensagens().last()));
        QCOMPARE(loja.valor("select count(*) from ORCAPED").toInt(), 4);
        QCOMPARE(loja.valor("select count(*) from ORCAITEM").toInt(), 4);
        QCOMPARE(idsDaLista(), (QList<int>{11, 10}));
    }
};

MARVETTA_REGISTER_TEST(TestAltOrcamento)

#include "tst_altorcamento.moc"
