// The quote entry screen on real databases, typed into as the counter staff
// types: the row a quote is born with, a quote of every kind of line against
// its rows written out by hand, totals shown against the amount stored,
// refused input that writes nothing, deleting and changing a line, the
// rights bit that locks the price, the instalment plan stored when printing.
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "customers/orcamento/ItensOrcamento.h"
#include "customers/orcamento/Orcamentos.h"
#include "platform/regional/ValorDigitado.h"
#include "customers/orcamento/UnitOrcamento.h"
#include "customers/pedidos/EdicaoOrcamento.h"
#include "customers/pedidos/ImpressaoEdicao.h"
#include "customers/TelasClientes.h"
#include "customers/cadastro/AbrePontos.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "products/TelasProdutos.h"
#include "products/busca/UnitLcPro.h"
#include "products/grade/UnitGradeMov.h"
#include "products/grade/GradeEntrada.h"
#include "tests/customers/apoio/LojaClientes.h"
#include "ui_UnitLcPro.h"
#include "ui_UnitOrcamento.h"

#include <QApplication>
#include <QTableWidget>

namespace {

const QStringList kColunasPedido{"ID",        "CODIGO",   "CODCLIENTE", "VENDEDOR", "DATA",  "PAGA",
                                 "PRAZO",     "OBSERVACAO", "DESCONTO", "PARCELA",  "TABELA", "FORMA",
                                 "NPARCELA",  "FATURADO", "VALOR",      "INTERVALO"};
const QStringList kColunasItem{"ORCA", "CODIGO", "NOME", "QUANTIDADE", "VALOR", "OBS", "GCOL", "GROW", "GRADE",
                               "GRADEROW"};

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

class TestOrcamento : public QObject {
    Q_OBJECT
    LojaClientes loja;
    std::unique_ptr<TFormOrcamento> m_f;

    Ui::TFormOrcamento *ui() { return m_f->ui; }

    void abreLoja()
    {
        loja.LojaTela::abre(lojateste::Dados::Vazia, [] {
            RegistraTelasClientes();
            RegistraTelasProdutos();
            RegistraAbrePontos({});
        });
        for (const char *s : {
                 "update EMPRESA set CHAVE = 'Varejo       Atacado      Promocao     ', CONFIGBALANCA = 0, "
                 "GRADECOL = null, GRADEROW = null",
                 "insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (1, 'MASTER', '1234', 'S', 3839)",
                 "insert into KESTRUM (ID, NOME, SENHA, MASTER, CODVEND) values (2, 'CAIXA', '1111', 'N', 6144)",
                 "insert into FORMAPAGA (ID, CD, NOME) values (1, 1, 'DINHEIRO')",
                 "insert into FORMAPAGA (ID, CD, NOME) values (2, 2, 'CHEQUE')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 7, 'ANA')",
                 "insert into VENDEDOR (ID, CODIGO, NOME) values (2, 123, 'BRUNO')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (1, 1, 'CONSUMIDOR')",
                 "insert into CLIENTES (ID, CODIGO, NOME) values (2, 5, 'MARIA SILVA')",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(1, '000012', 'CANETA ESFEROGRAFICA AZUL PONTA FINA 1MM', 2.5, 2, 1.8)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(2, '000050', 'CADERNO 96 FOLHAS', 15, 14, 13)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) values "
                 "(3, '000123', 'QUEIJO MINAS FRESCAL PECA INTEIRA KG', 10, 9, 8)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2, GRADE, GRADECOL, GRADEROW) values "
                 "(4, '000200', 'CAMISETA', 30, 28, 26, 'S', '4@P@M@G@', '3@AZUL@PRETO@')",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2, ATIVAPROM, VLRPROM, QUANTPROM) "
                 "values (5, '000300', 'BISCOITO', 10, 10, 10, 'S', 8, 3)",
                 "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1) values (6, '000400', 'SEM PRECO', 0, null)",
             })
            QVERIFY(loja.sql(QString::fromUtf8(s)));
    }

    void abre()
    {
        m_f = std::make_unique<TFormOrcamento>(loja.c());
        m_f->show();
        ativa();
    }
    void ativa()
    {
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }
    void fecha()
    {
        ui()->BtSair->click();
        m_f.reset();
    }
    // Types into a field and leaves it with Enter.
    void digita(QLineEdit *e, const QString &t, bool enter = true)
    {
        ativa();
        e->setFocus();
        e->selectAll();
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
        if (enter)
            QTest::keyClick(e, Qt::Key_Return);
    }
    // One line: the code, then Enter through quantity and price.
    void item(const QString &codigo, const QString &quantidade = QString())
    {
        digita(ui()->EditCodigo, codigo);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->EditQuantidade));
        if (!quantidade.isEmpty())
            digita(ui()->EditQuantidade, quantidade, false);
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
        QTest::keyClick(ui()->EditValor, Qt::Key_Return);
    }
    // The product picker answers with a code, looked up by code and its
    // row chosen ("" closes it choosing nothing).
    static void picker(const QString &codigo)
    {
        ui::queueHandler([codigo](QDialog *d) {
            auto *l = qobject_cast<TFormLcPro *>(d);
            QVERIFY2(l, d->metaObject()->className());
            if (!codigo.isEmpty()) {
                l->ui->RadioButton3->click();
                l->ui->Edit1->setText(codigo);
                QCOMPARE(l->ui->DBGrid1->model()->index(0, 0).data().toString().trimmed(), codigo);
                l->DBGrid1Click();
                QCOMPARE(l->Escolha(), codigo);
                d->accept(); // the row chosen, as Enter on it does
                return;
            }
            d->reject();
        });
    }
    QList<QVariantMap> itens(int numero)
    {
        return loja.linhas(QString("select * from ORCAITEM where ORCA = %1 order by ID").arg(numero));
    }
    QVariantMap pedido(int numero)
    {
        return loja.linhas(QString("select * from ORCAPED where ID = %1").arg(numero)).value(0);
    }
    void confere(const QVariantMap &linha, const QStringList &colunas, const QStringList &esperado)
    {
        QVERIFY(!linha.isEmpty());
        for (int i = 0; i < colunas.size(); ++i)
            QVERIFY2(texto(linha.value(colunas.at(i))) == esperado.at(i),
                     qPrintable(QString("%1: \"%2\", expected \"%3\"")
                                    .arg(colunas.at(i), texto(linha.value(colunas.at(i))), esperado.at(i))));
    }
    QString hoje() { return regional::Clock::today().toString(Qt::ISODate); }

private slots:
    void init()
    {
        abreLoja();
        setFormatoImpressaoOrcamento(QString());
    }
    void cleanup()
    {
        m_f.reset();
        MascaraAcesso = 3839;
        loja.fecha();
    }

    // Opened and closed at once: the row as it is born and closed, nothing
    // else.
    void abreEFecha()
    {
        // Registered: the sale screen's quote button and the counter
        // launcher's "Fazer Pedido" open it.
        QVERIFY(TelaExiste("TFormOrcamento"));
        abre();
        const int n = m_f->Numero();
        QVERIFY(n > 0);
        QCOMPARE(ui()->LabelNumero->text(), QString::number(n));
        QCOMPARE(ui()->ComboTabela->currentText(), QString("A Varejo       "));
        QCOMPARE(ui()->ComboTipoVenda->currentText(), QString("01-DINHEIRO"));
        QCOMPARE(ui()->ComboVendedor->itemText(1), QString("123-BRUNO"));
        QCOMPARE(ui()->LabelNomeCliente->text(), QString("Consumidor"));
        fecha();
        // The payment type in both of its columns.
        confere(pedido(n), kColunasPedido,
                {QString::number(n), QString::number(n), "1", "0", "<null>", "<null>", "01-DINHEIRO", "<null>", "0.000",
                 "<null>", "A Varejo       ", "01-DINHEIRO", "AV", "<null>", "<null>", "30"});
        QCOMPARE(itens(n).size(), 0);
        QCOMPARE(loja.mensagens(), QStringList());
    }

    // A quote of every kind of line: a code, "0" and the picker, labels of a
    // price scale (layout 0) and of a weight scale (layout 3), a grid
    // product, a promotion reached over two lines. Seller 123 keeps all of
    // its code.
    void orcamentoDigitado()
    {
        abre();
        const int n = m_f->Numero();
        digita(ui()->EditCliente, "5");
        QCOMPARE(ui()->LabelNomeCliente->text(), QString("MARIA SILVA"));
        ui()->ComboVendedor->setCurrentIndex(1);
        digita(ui()->EditObservacao, "ENTREGAR D'MANHA");
        digita(ui()->EditDesconto, "10");

        item("12", "3");
        QCOMPARE(m_f->Linhas().size(), 1);

        picker("000050");
        digita(ui()->EditCodigo, "0");
        QCOMPARE(ui()->EditCodigo->text(), QString("000050"));
        QCOMPARE(ui()->EditValor->text(), QString("15,00"));
        digita(ui()->EditQuantidade, "2", false);
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
        QTest::keyClick(ui()->EditValor, Qt::Key_Return);

        // A price label: 15,00 of a product at 10,00 the kilo, added at once.
        digita(ui()->EditCodigo, "2012300015000");
        QCOMPARE(m_f->Linhas().size(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->EditCodigo));
        // A weight label: 2,250 kg.
        QVERIFY(loja.sql("update EMPRESA set CONFIGBALANCA = 3"));
        digita(ui()->EditCodigo, "2012300022500");
        QCOMPARE(m_f->Linhas().size(), 4);

        // The grid product: 3 in P/PRETO and 1 in M/PRETO.
        ui::queueHandler([](QDialog *d) {
            auto *g = qobject_cast<TFormGradeMov *>(d);
            QVERIFY(g);
            g->Grade()->Celulas().setTexto(1, 2, "3");
            g->Grade()->Celulas().setTexto(2, 2, "1");
            d->reject();
        });
        digita(ui()->EditCodigo, "200");
        QCOMPARE(ui()->EditQuantidade->text(), QString("4"));
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
        QTest::keyClick(ui()->EditValor, Qt::Key_Return);

        item("300", "2");
        QCOMPARE(ui()->LabelDesconto->text(), QString("21,50")); // 10% of 215,00, no promotion yet
        item("300", "2");
        QCOMPARE(loja.mensagens(), QStringList());

        // 7,50 + 30,00 + 15,00 + 22,50 + 120,00 + 20,00 + 20,00 = 235,00;
        // 10% is 23,50, the promotion 4 x 2,00 = 8,00 more on the screen.
        QCOMPARE(ui()->LabelSubTotal->text(), QString("235,00"));
        QCOMPARE(ui()->LabelDesconto->text(), QString("31,50"));
        QCOMPARE(ui()->LabelTotal->text(), QString("203,50"));
        QCOMPARE(pedido(n).value("VALOR").toDouble(), 211.5);
        QCOMPARE(ui()->DBGrid1->rowCount(), 7);
        QCOMPARE(ui()->DBGrid1->item(4, 4)->text(), QString("120,00"));
        // The picture of the screen for the documentation, when asked for.
        if (qEnvironmentVariableIsSet("MARVETTA_CAPTURA"))
            m_f->grab().save(qEnvironmentVariable("MARVETTA_CAPTURA") + "/orcamento.png");

        fecha();
        confere(pedido(n), kColunasPedido,
                {QString::number(n), QString::number(n), "5", "123", hoje(), "<null>", "01-DINHEIRO",
                 "ENTREGAR D'MANHA", "10.000", "<null>", "A Varejo       ", "01-DINHEIRO", "AV", "<null>",
                 "211.500", "30"});
        const QList<QVariantMap> l = itens(n);
        const QList<QStringList> esperado{
            {"000012", "CANETA ESFEROGRAFICA AZUL PONTA FINA 1", "3.000", "2.500", ""},
            {"000050", "CADERNO 96 FOLHAS", "2.000", "15.000", ""},
            {"000123", "QUEIJO MINAS FRESCAL PECA INTE", "1.500", "10.000", ""},
            {"000123", "QUEIJO MINAS FRESCAL PECA INTE", "2.250", "10.000", ""},
            {"000200", "CAMISETA", "4.000", "30.000", "1,2,3:2,2,1:"},
            {"000300", "BISCOITO", "2.000", "10.000", ""},
            {"000300", "BISCOITO", "2.000", "10.000", ""},
        };
        QCOMPARE(l.size(), esperado.size());
        for (int i = 0; i < l.size(); ++i) {
            const QStringList &e = esperado.at(i);
            confere(l.at(i), kColunasItem,
                    {QString::number(n), e[0], e[1], e[2], e[3], "<null>", "<null>", "<null>", e[4], "<null>"});
        }
    }

    // 10% and a promotion of 8,00 on 40,00: 12,00 and 28,00 shown, 36
    // stored; leaving the discount shows the percentage alone again.
    void totaisMostradosEGravados()
    {
        abre();
        const int n = m_f->Numero();
        digita(ui()->EditDesconto, "10");
        item("300", "2");
        item("300", "2");
        QCOMPARE(ui()->LabelSubTotal->text(), QString("40,00"));
        QCOMPARE(ui()->LabelDesconto->text(), QString("12,00"));
        QCOMPARE(ui()->LabelTotal->text(), QString("28,00"));
        QCOMPARE(pedido(n).value("VALOR").toDouble(), 36.0);
        digita(ui()->EditDesconto, "10");
        QCOMPARE(ui()->LabelDesconto->text(), QString("4,00"));
        QCOMPARE(ui()->LabelTotal->text(), QString("36,00"));
    }

    // Input the screen refuses: its message, and nothing written besides
    // the number the quote was born with.
    void recusas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("escolha"); // the picker's answer, when it opens
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("codigoDepois"); // the code field afterwards
        // A price that is no number: the box names the field and the
        // line is cleared.
        QTest::newRow("letras no preço") << "12" << "2" << "2,5O" << "-" << QStringList{MsgPrecoNaoNumero("2,5O")} << "";
        QTest::newRow("um traço no preço") << "12" << "2" << "-" << "-" << QStringList{MsgPrecoNaoNumero("-")} << "";
        QTest::newRow("40.000 caracteres no preço")
            << "12" << "2" << QString(40000, '9') << "-"
            << QStringList{kMsgErroPreenchimento + "\nValor: '" + QString(20, '9')
                           + "...' não é um valor de ponto flutuante válido"}
            << "";
        // The quantity is refused by its name and goes back to 1; the
        // product stays on the line.
        QTest::newRow("letras na quantidade")
            << "12" << "2X" << "2,50" << "-" << QStringList{kMsgQuantidadeInvalida} << "000012";
        QTest::newRow("quantidade de 7 caracteres")
            << "12" << "1000000" << "2,50" << "-" << QStringList{kMsgQuantidadeInvalida} << "000012";
        // A price beyond a shop's figures, or below 0, is said by the field's
        // name; the line stays typed for a correction.
        QTest::newRow("preço 10.000.000") << "12" << "2" << "10.000.000" << "-"
                                     << QStringList{"Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)"}
                                     << "000012";
        QTest::newRow("preço 99.999.999") << "12" << "2" << "99.999.999" << "-"
                                    << QStringList{"Valor: '99.999.999' passa do maior valor aceito (9.999.999,99)"}
                                    << "000012";
        QTest::newRow("preço negativo") << "12" << "2" << "-2,50" << "-"
                                        << QStringList{"Valor: '-2,50' não pode ser negativo"} << "000012";
        QTest::newRow("código desconhecido, nada escolhido") << "999" << "1" << "" << "" << QStringList{} << "";
        QTest::newRow("etiqueta de preço de produto sem valor")
            << "2040000015000" << "" << "" << "-" << QStringList{kMsgFaltaValorOrcamento} << "";
    }
    void recusas()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, escolha);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, codigoDepois);
        abre();
        const int n = m_f->Numero();
        if (escolha != "-")
            picker(escolha);
        for (int i = 0; i < mensagens.size(); ++i)
            loja.responde(true);
        digita(ui()->EditCodigo, codigo);
        if (!quantidade.isEmpty()) {
            ui()->EditValor->setFocus();
            ui()->EditQuantidade->setText(quantidade);
            ui()->EditValor->setText(preco);
            ui()->BtConfirmar->click();
        }
        QCOMPARE(loja.mensagens(), mensagens);
        QCOMPARE(itens(n).size(), 0);
        QVERIFY(pedido(n).value("VALOR").isNull());
        QVERIFY(pedido(n).value("PRAZO").isNull());
        QCOMPARE(ui()->EditCodigo->text(), codigoDepois);
        if (!quantidade.isEmpty() && mensagens.value(0) == kMsgQuantidadeInvalida)
            QCOMPARE(ui()->EditQuantidade->text(), QString("1"));
    }

    // A customer code too long for its column is said by the field's name as
    // the field is left and again when the line is confirmed (it once became
    // customer 0): no line, no header written, the code left as typed.
    void clienteForaDaFaixa_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::newRow("11 digits") << "99999999999";
        QTest::newRow("one past the column") << "2147483648";
        QTest::newRow("100 digits pasted") << QString(100, '9');
    }
    void clienteForaDaFaixa()
    {
        QFETCH(QString, cliente);
        abre();
        const int n = m_f->Numero();
        ui()->EditCliente->setText(cliente);
        loja.responde(true);
        loja.responde(true);
        QTest::keyClick(ui()->EditCliente, Qt::Key_Return);
        ativa();
        QCOMPARE(ui()->EditCliente->text(), cliente);
        item("12", "2");
        const QString recusa = QString("Cliente: '%1' passa do maior código aceito (2147483647)")
                                   .arg(cliente.size() > 20 ? cliente.left(20) + "..." : cliente);
        QCOMPARE(loja.mensagens(), (QStringList{recusa, recusa}));
        QCOMPARE(itens(n).size(), 0);
        QVERIFY(pedido(n).value("CODCLIENTE").isNull());
        QVERIFY(pedido(n).value("PRAZO").isNull());
        QCOMPARE(ui()->EditCliente->text(), cliente);
    }

    // The quantity left with letters is told by its name and becomes 1; the
    // discount takes digits only; a price table without that price gives 0
    // and the message.
    void campos()
    {
        abre();
        digita(ui()->EditCodigo, "12");
        digita(ui()->EditQuantidade, "ABC", false);
        loja.responde(true);
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
        QCOMPARE(ui()->EditQuantidade->text(), QString("1"));
        QCOMPARE(loja.mensagens(), QStringList{kMsgQuantidadeInvalida});
        ui::clearShownLog();
        digita(ui()->EditQuantidade, "2", false);
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(ui()->EditQuantidade, "5");
        QCOMPARE(ui()->EditQuantidade->text(), QString("2,5"));
        loja.responde(true);
        digita(ui()->EditDesconto, "1,5", false);
        QCOMPARE(ui()->EditDesconto->text(), QString("15"));
        QCOMPARE(loja.mensagens(), QStringList{kMsgSomenteInteiro});
        ui::clearShownLog();
        ui()->ComboTabela->setCurrentIndex(1);
        loja.responde(true);
        digita(ui()->EditCodigo, "400");
        QCOMPARE(ui()->EditValor->text(), QString("0"));
        QCOMPARE(loja.mensagens(), QStringList{kMsgFaltaValorOrcamento});
        QCOMPARE(ui()->LabelProduto->text(), QString("SEM PRECO"));
        // Table B's price.
        digita(ui()->EditCodigo, "50");
        QCOMPARE(ui()->EditValor->text(), QString("14,00"));
        // "Pesq. &Cod Prod" opens the grid of a grid product too.
        picker("000200");
        ui::queueHandler([](QDialog *d) {
            auto *g = qobject_cast<TFormGradeMov *>(d);
            QVERIFY(g);
            g->Grade()->Celulas().setTexto(3, 1, "2");
            d->reject();
        });
        ui()->BtPesqCodProd->click();
        QCOMPARE(ui()->EditCodigo->text(), QString("000200"));
        QCOMPARE(ui()->EditQuantidade->text(), QString("2"));
        QCOMPARE(ui()->LabelProduto->text(), QString("CAMISETA"));
        QTest::keyClick(ui()->EditQuantidade, Qt::Key_Return);
        QTest::keyClick(ui()->EditValor, Qt::Key_Return);
        QCOMPARE(itens(m_f->Numero()).value(0).value("GRADE").toString(), QString("3,1,2:"));
    }

    // The operator whose rights lock prices takes the table's, and the
    // line is confirmed from the quantity.
    void precoBloqueado()
    {
        MascaraAcesso = 3839 | 256;
        abre();
        QVERIFY(!ui()->EditValor->isEnabled());
        digita(ui()->EditCodigo, "12");
        digita(ui()->EditQuantidade, "4");
        QCOMPARE(m_f->Linhas().size(), 1);
        QCOMPARE(m_f->Linhas().at(0).valor, 2.5);
        QCOMPARE(m_f->Linhas().at(0).quantidade, 4.0);
    }

    // Deleting a line takes a signature holding bit 1 for that deletion
    // alone; without it nothing changes, not even the totals.
    void excluiLinha()
    {
        abre();
        const int n = m_f->Numero();
        digita(ui()->EditDesconto, "10");
        item("12", "4");
        item("50", "1");
        QCOMPARE(pedido(n).value("VALOR").toDouble(), 22.5);
        ui()->DBGrid1->setCurrentCell(0, 0);

        loja.assinatura("-");
        ui()->BtExcluir->click();
        QCOMPARE(itens(n).size(), 2);
        QCOMPARE(ui()->LabelTotal->text(), QString("22,50"));

        loja.assinatura("CAIXA"); // no bit 1
        ui()->BtExcluir->click();
        QCOMPARE(itens(n).size(), 2);

        loja.assinatura("MASTER");
        loja.responde(true);
        ui()->BtExcluir->click();
        QCOMPARE(MascaraAcesso, 3839);
        QCOMPARE(itens(n).size(), 1);
        QCOMPARE(itens(n).at(0).value("CODIGO").toString(), QString("000050"));
        QCOMPARE(pedido(n).value("VALOR").toDouble(), 13.5);
        QCOMPARE(ui()->LabelTotal->text(), QString("13,50"));
        QCOMPARE(loja.mensagens(), QStringList{kMsgExcluirItem});
    }

    // A line changed on its panel; the stored amount follows it.
    void alteraLinha()
    {
        abre();
        const int n = m_f->Numero();
        item("12", "4");
        ui()->DBGrid1->setCurrentCell(0, 1);
        m_f->DBGrid1DblClick();
        QVERIFY(ui()->PanelAlterar->isVisible());
        QCOMPARE(ui()->EditAltQuant->text(), QString("4"));
        ui()->EditAltNome->setText("CANETA");
        ui()->EditAltQuant->setText("6");
        ui()->EditAltValor->setText("3,00");
        ui()->BtConfirme->click();
        QVERIFY(!ui()->PanelAlterar->isVisible());
        confere(itens(n).value(0), {"NOME", "QUANTIDADE", "VALOR"}, {"CANETA", "6.000", "3.000"});
        QCOMPARE(pedido(n).value("VALOR").toDouble(), 18.0);
        QCOMPARE(ui()->LabelTotal->text(), QString("18,00"));
    }

    // Prices up to the largest a line takes, typed as printed, and the
    // smallest quantity (figures single precision lost among them): each
    // line, and the quote's amount worked out from them, stored as typed;
    // a line opened for a change shows them so.
    void valoresAltosComoDigitados()
    {
        abre();
        const int n = m_f->Numero();
        const struct {
            const char *codigo, *quantidade, *preco;
            double q, valor;
            const char *mostrado;
        } linhas[] = {{"50", "1", "131.072,01", 1, 131072.01, "1"},
                      {"12", "0,001", "9.999.999,99", 0.001, 9999999.99, "0,001"},
                      {"123", "3", "1.234.567,89", 3, 1234567.89, "3"}};
        for (const auto &l : linhas) {
            digita(ui()->EditCodigo, l.codigo);
            digita(ui()->EditQuantidade, l.quantidade);
            digita(ui()->EditValor, l.preco);
        }
        QCOMPARE(loja.mensagens(), QStringList());
        const QList<QVariantMap> gravadas = itens(n);
        QCOMPARE(gravadas.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(gravadas[i]["QUANTIDADE"].toDouble() == linhas[i].q && gravadas[i]["VALOR"].toDouble() == linhas[i].valor,
                     qPrintable(QString::number(gravadas[i]["QUANTIDADE"].toDouble(), 'g', 17) + " "
                                + QString::number(gravadas[i]["VALOR"].toDouble(), 'g', 17)));
            ui()->DBGrid1->setCurrentCell(i, 1);
            m_f->DBGrid1DblClick();
            QCOMPARE(ui()->EditAltQuant->text(), QString(linhas[i].mostrado));
            QCOMPARE(ui()->EditAltValor->text(), QString(linhas[i].preco).remove('.'));
            ui()->PanelAlterar->hide();
        }
        // 131.072,01 + 10.000,00 + 3.703.703,67.
        QVERIFY(pedido(n).value("VALOR").toDouble() == 3844775.68);
    }

    // A line's price changed beyond a shop's figures, below 0 or no number:
    // said by the field's name, the line as it was, the panel open for a
    // correction.
    void alteraLinhaForaDaFaixa_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // The field writes its letters in capitals.
        QTest::newRow("10.000.000 as printed") << "10.000.000" << "Valor: '10.000.000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("10.000.000") << "10000000" << "Valor: '10000000' passa do maior valor aceito (9.999.999,99)";
        QTest::newRow("negative") << "-3" << "Valor: '-3' não pode ser negativo";
        QTest::newRow("letters") << "dez" << MsgPrecoNaoNumero("DEZ");
        QTest::newRow("a lone minus") << "-" << MsgPrecoNaoNumero("-");
    }
    // The line's change refuses by itself what its columns cannot hold (a
    // name was cut to 40, a price of -1e308 stored): the field named, the
    // line as it was.
    void alteraLinhaPelaRegra_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("name of 41") << QString(41, 'C') << 1.0 << 2.5
                                    << "Produto: '" + QString(20, 'C') + "...' passa do tamanho aceito (40 caracteres)";
        QTest::newRow("name in Cyrillic") << QString::fromUtf8("РУЧКА") << 1.0 << 2.5
                                          << "Produto: 'Р' não é um caractere aceito (um emoji ou um símbolo fora do "
                                             "alfabeto da loja)";
        QTest::newRow("quantity 1e308") << "CANETA" << 1e308 << 2.5
                                        << "Quantidade: '1E308' passa do maior valor aceito (999.999)";
        QTest::newRow("price -1e308") << "CANETA" << 1.0 << -1e308 << "Valor: '-1E308' não pode ser negativo";
    }
    void alteraLinhaPelaRegra()
    {
        QFETCH(QString, nome);
        QFETCH(double, quantidade);
        QFETCH(double, valor);
        QFETCH(QString, mensagem);
        abre();
        const int n = m_f->Numero();
        item("12", "4");
        const QVariantMap antes = itens(n).value(0);
        const QVariantMap pedidoAntes = pedido(n);
        QString erro;
        QVERIFY(!AlteraLinhaOrcamento(loja.c(), n, antes.value("ID").toLongLong(), nome, quantidade, valor, &erro));
        QCOMPARE(erro, mensagem);
        QCOMPARE(itens(n).value(0), antes);
        QCOMPARE(pedido(n), pedidoAntes);
    }

    void alteraLinhaForaDaFaixa()
    {
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        abre();
        const int n = m_f->Numero();
        item("12", "4");
        const QVariantMap antes = itens(n).value(0);
        ui()->DBGrid1->setCurrentCell(0, 1);
        m_f->DBGrid1DblClick();
        ui()->EditAltValor->setText(valor);
        loja.responde(true);
        ui()->BtConfirme->click();
        QCOMPARE(loja.mensagens(), QStringList{mensagem});
        QVERIFY(ui()->PanelAlterar->isVisible());
        QCOMPARE(ui()->EditAltValor->text(), valor.toUpper());
        QCOMPARE(itens(n).value(0), antes);
    }

    // The print button stores the plan; Enter on the empty code prints in
    // the format chosen last, making the plan when nothing made it.
    void planoAoImprimir()
    {
        abre();
        const int n = m_f->Numero();
        item("50", "2");
        item("12", "4");
        ui()->ComboParcelas->setCurrentText("03");
        ui()->BtImpMini->click();
        QVERIFY(ui()->PanelParcelas->isVisible());
        QVERIFY(!ui()->BtImpA4->isEnabled());
        QCOMPARE(ui()->LabelValorPedido->text(), QString("40,00"));
        QCOMPARE(ui()->GridParcelas->rowCount(), 2);
        QCOMPARE(ui()->GridParcelas->item(0, 1)->text(), QString("13,34"));
        QCOMPARE(ui()->GridParcelas->item(1, 2)->text(), QString());
        const QVariantMap p = pedido(n);
        QCOMPARE(p.value("NPARCELA").toString(), QString("03"));
        QCOMPARE(p.value("PARCELA").toString().size(), 66);
        QVERIFY(p.value("PARCELA").toString().startsWith(
            regional::dateToStr(regional::Clock::today().addDays(30)) + "     13,34    "));
        ui()->BtRetornar->click();
        QVERIFY(!ui()->PanelParcelas->isVisible());
        QVERIFY(ui()->BtImpA4->isEnabled());

        // A new window, the plan never made: Enter on the empty code.
        fecha();
        abre();
        const int m = m_f->Numero();
        item("50", "1");
        ui()->ComboParcelas->setCurrentText("01");
        ui::queueHandler([](QDialog *d) { d->reject(); }); // the printout's preview
        digita(ui()->EditCodigo, "");
        QCOMPARE(pedido(m).value("NPARCELA").toString(), QString("01"));
        QCOMPARE(pedido(m).value("PARCELA").toString().size(), 22);
        QCOMPARE(pedido(m).value("DATA").toDate(), regional::Clock::today());
    }

    // Twelve instalments are stored whole: 264 characters.
    void dozeParcelas()
    {
        abre();
        const int n = m_f->Numero();
        item("50", "8");
        ui()->ComboParcelas->setCurrentText("12");
        ui()->BtImpA4->click();
        QCOMPARE(ui()->GridParcelas->rowCount(), 6);
        const QString parcela = pedido(n).value("PARCELA").toString();
        QCOMPARE(parcela.size(), 264);
        QCOMPARE(parcela.mid(11 * 22, 22),
                 regional::dateToStr(regional::Clock::today().addDays(360)) + "     10,00    ");
        // "Confirmar" prints the A4 page: its preview comes up, no error.
        QString janela;
        ui::queueHandler([&janela](QDialog *d) {
            janela = d->metaObject()->className();
            d->reject();
        });
        ui()->BtConfirmaParcelas->click();
        QVERIFY(!ui()->PanelParcelas->isVisible());
        QVERIFY(!janela.isEmpty());
        QCOMPARE(loja.mensagens(), QStringList());
        QVERIFY(ui()->BtImpA4->isEnabled());
        QCOMPARE(FormatoImpressaoOrcamento(), QString("2"));
    }

    // Every header save checks what it writes by itself, whoever calls it:
    // a discount of "abc" or 1e16 was stored as 0 and 150 as 150, a customer
    // "abc" as 0 and -1 as -1, a 40,000-character observation met the SQL
    // parser. Refused by the field's name, nothing written; the values taken
    // are bound, a quote in a text stored as typed.
    void cabecalhoPelaRegra_data()
    {
        QTest::addColumn<QString>("gravacao");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // "" when written: then the column holds the text
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString fora = "%1: '%2' não é um caractere aceito (um emoji ou um símbolo fora do alfabeto da loja)";
        const QString naoCodigo = "%1: '%2' não é um código válido";
        QTest::newRow("item: discount abc") << "item" << "desconto" << "abc" << kMsgDescontoInvalido;
        QTest::newRow("item: discount 1e16") << "item" << "desconto" << "1e16" << kMsgDescontoInvalido;
        QTest::newRow("item: discount 150") << "item" << "desconto" << "150" << kMsgDescontoInvalido;
        QTest::newRow("closing: discount 150") << "fechamento" << "desconto" << "150" << kMsgDescontoInvalido;
        QTest::newRow("editing: discount 150") << "edicao" << "desconto" << "150" << kMsgDescontoInvalido;
        QTest::newRow("editing's discount field: 150") << "descontoEdicao" << "desconto" << "150"
                                                       << kMsgDescontoInvalido;
        QTest::newRow("editing's closing: discount -5") << "fechamentoEdicao" << "desconto" << "-5"
                                                        << kMsgDescontoInvalido;
        QTest::newRow("item: customer abc") << "item" << "cliente" << "abc" << naoCodigo.arg("Cliente", "abc");
        QTest::newRow("item: customer -1") << "item" << "cliente" << "-1" << naoCodigo.arg("Cliente", "-1");
        QTest::newRow("editing: customer abc") << "edicao" << "cliente" << "abc" << naoCodigo.arg("Cliente", "abc");
        QTest::newRow("closing: customer -1") << "fechamento" << "cliente" << "-1" << naoCodigo.arg("Cliente", "-1");
        QTest::newRow("printing: no customer") << "impressao" << "cliente" << " " << "Cliente: informe o código";
        QTest::newRow("editing's printing: customer 7a") << "impressaoEdicao" << "cliente" << "7a"
                                                         << naoCodigo.arg("Cliente", "7a");
        QTest::newRow("item: seller JOAO") << "item" << "vendedor" << "JOAO" << naoCodigo.arg("Vendedor", "JOAO");
        QTest::newRow("item: a date that does not exist") << "item" << "data" << "31/02/25"
                                                          << "Data: '31/02/25' não é uma data válida";
        QTest::newRow("editing: a date that does not exist") << "edicao" << "data" << "31/02/25"
                                                             << "Data: '31/02/25' não é uma data válida";
        QTest::newRow("item: observation of 40,000") << "item" << "observacao" << QString(40000, 'X')
                                                     << kMsgObservacaoLonga;
        QTest::newRow("item: observation with an emoji") << "item" << "observacao" << "ENTREGAR " + emoji
                                                         << fora.arg("Observações", emoji);
        QTest::newRow("closing: observation in Cyrillic") << "fechamento" << "observacao" << QString::fromUtf8("ДОСТАВКА")
                                                          << fora.arg("Observações", QString::fromUtf8("Д"));
        // Days between instalments are a whole number: an emoji is no number.
        QTest::newRow("item: interval with an emoji") << "item" << "intervalo" << emoji
                                                      << quantia::MsgNaoNumero("Intervalo", emoji);
        QTest::newRow("item: payment type of 21") << "item" << "prazo" << "01-" + QString(18, 'D')
                                                  << "Tipo de Venda: '01-" + QString(17, 'D')
                                                         + "...' passa do tamanho aceito (20 caracteres)";
        QTest::newRow("plan: price table in Cyrillic") << "plano" << "tabela" << QString::fromUtf8("A ЦЕНА")
                                                       << fora.arg("Usar Tabela", QString::fromUtf8("Ц"));
        // Taken, and stored as typed.
        QTest::newRow("item: a quote in the observation") << "item" << "observacao"
                                                          << "D'AGUA'); delete from ORCAITEM; --" << "";
        QTest::newRow("editing: the observation's size") << "edicao" << "observacao" << QString(80, 'O') << "";
        // Every save that writes the payment type writes it to both columns.
        for (const char *gravacao : {"item", "impressao", "fechamento", "plano", "edicao", "fechamentoEdicao",
                                     "impressaoEdicao"})
            QTest::addRow("%s: the payment type in both columns", gravacao) << gravacao << "prazo" << "02-CHEQUE"
                                                                            << "";
    }
    void cabecalhoPelaRegra()
    {
        QFETCH(QString, gravacao);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        int n = 0;
        QString erro;
        QVERIFY(NumeraOrcamento(loja.c(), &n, &erro));
        CabecalhoOrcamento h;
        h.prazo = "01-DINHEIRO";
        h.cliente = "5";
        h.data = "10/03/25";
        h.vendedor = "7";
        h.observacao = "OBS";
        h.desconto = "10";
        h.intervalo = "30";
        h.tabela = "A Varejo";
        h.nparcela = "AV";
        QString *alvo = campo == "desconto" ? &h.desconto : campo == "cliente" ? &h.cliente
                        : campo == "vendedor" ? &h.vendedor : campo == "data" ? &h.data
                        : campo == "observacao" ? &h.observacao : campo == "intervalo" ? &h.intervalo
                        : campo == "prazo" ? &h.prazo : &h.tabela;
        *alvo = texto;
        const QVariantMap antes = pedido(n);
        ComandoCabecalho cmd;
        bool composto = true;
        if (gravacao == "item")
            composto = SqlCabecalhoItem(n, h, &cmd, &erro);
        else if (gravacao == "impressao")
            composto = SqlCabecalhoImpressao(n, h, &cmd, &erro);
        else if (gravacao == "fechamento")
            composto = SqlFechamentoOrcamento(n, h, &cmd, &erro);
        else if (gravacao == "plano")
            cmd = SqlPlanoOrcamento(n, h, QString());
        else if (gravacao == "edicao")
            composto = SqlCabecalhoEdicao(n, h, &cmd, &erro);
        else if (gravacao == "fechamentoEdicao")
            composto = SqlFechamentoEdicao(n, h, &cmd, &erro);
        else if (gravacao == "impressaoEdicao")
            composto = SqlCabecalhoImpressaoEdicao(n, h, &cmd, &erro);
        else
            composto = SqlDescontoEdicao(n, texto.toInt(), &cmd, &erro);
        const bool gravou = composto && GravaCabecalhoOrcamento(loja.c(), n, cmd, &erro);
        if (!mensagem.isEmpty()) {
            QVERIFY(!gravou);
            QCOMPARE(erro, mensagem);
            QCOMPARE(pedido(n), antes);
            return;
        }
        QVERIFY2(gravou, qPrintable(erro));
        const QVariantMap depois = pedido(n);
        if (campo == "prazo") {
            QCOMPARE(depois.value("PRAZO").toString(), texto);
            QCOMPARE(depois.value("FORMA").toString(), texto);
        } else {
            QCOMPARE(depois.value(campo.toUpper()).toString(), texto);
        }
        QCOMPARE(loja.valor("select count(*) from ORCAITEM").toInt(), 0);
    }

    // A line the database refuses takes the header save with it: the
    // confirmation is written whole or not at all.
    void linhaRecusadaNaoGravaCabecalho()
    {
        QVERIFY(loja.sql("create exception E_ORCAITEM_TESTE 'linha recusada'"));
        QVERIFY(loja.sql("create trigger T_ORCAITEM_TESTE for ORCAITEM before insert as "
                         "begin exception E_ORCAITEM_TESTE; end"));
        abre();
        const int n = m_f->Numero();
        digita(ui()->EditObservacao, "NAO FICA");
        loja.responde(true);
        item("12", "2");
        QCOMPARE(loja.mensagens().size(), 1);
        QVERIFY(loja.mensagens().at(0).contains("linha recusada"));
        QCOMPARE(itens(n).size(), 0);
        QVERIFY(pedido(n).value("OBSERVACAO").isNull());
        QVERIFY(pedido(n).value("PRAZO").isNull());
        // What was typed is still there.
        QCOMPARE(ui()->EditCodigo->text(), QString("000012"));
        QCOMPARE(ui()->EditQuantidade->text(), QString("2"));
    }

    // Leaving the production box writes the option file.
    void opcaoVisuOrca()
    {
        abre();
        ui()->CheckBox1->setFocus();
        ui()->EditObservacao->setFocus();
        QCOMPARE(files::LinesFile::readLine(kArquivoVisuOrca, 0), QString("N"));
        ui()->CheckBox2->setChecked(true);
        ui()->CheckBox1->setFocus();
        ui()->EditObservacao->setFocus();
        QCOMPARE(files::LinesFile::readLine(kArquivoVisuOrca, 0), QString("S"));
    }
};

MARVETTA_REGISTER_TEST(TestOrcamento)

#include "tst_orcamento.moc"
