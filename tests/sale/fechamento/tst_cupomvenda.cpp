/*
 * Checks the text of the cash-sale receipt and the way its copies are sent out. Hand-built items
 * and a ready-made DadosCupom go through CentraCupom(), ItensDoCupom(), ClienteDoCupom() and
 * TextoCupomVenda(), and the lines and sums that come back are compared exactly, without opening a
 * sale screen. The copies need more: an AmbienteVenda with an open sale screen, whose windows are
 * answered by handlers queued before ImprimeViasCupom() runs. The handlers are used up in the
 * order in which the windows open, so that order is part of what the test states.
 */
#include "core/impressao/UnitVisao.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/fechamento/ImprimeCupom.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "ui_UnitVisao.h"

// The cash-sale receipt: its lines worked out from the sale, and the copies
// with their question.
class TestCupomVenda : public QObject {
    Q_OBJECT

    static ItemVenda item(int linha, const QString &codigo, const QString &nome, double q, double valor,
                          double tabela = 0, const QString &promo = "N", double promocao = 0, int limite = 0)
    {
        ItemVenda i;
        i.linha = linha;
        i.codigo = codigo;
        // Names are padded to 39 characters, except on service-order lines, whose code starts with
        // a backslash. A 6-digit code, a blank and the padded name make 46 characters, more than
        // the expected item lines hold, so the receipt has to cut them.
        i.nome = codigo.startsWith('\\') ? nome : nome.leftJustified(39, ' ');
        i.quantidade = q;
        i.valor = valor;
        i.semDesconto = tabela;
        i.ativaProm = promo;
        i.promocao = promocao;
        i.limite = limite;
        return i;
    }

    // The plain sale the receipt tests start from: one line of 100,00 paid with 150 in cash, so
    // the change is 50. Charge, discount, message and footer are not set, and their lines stay out
    // until a test fills them in.
    static DadosCupom dados()
    {
        DadosCupom d;
        d.empresa = {"LOJA", "RUA A, 1", "CAMPINAS", "SP", "11.111.111/0001-11", "(19) 3333-0000"};
        d.cliente.codigo = 1;
        d.cliente.nome = "CONSUMIDOR";
        d.terminal = 12;
        d.referencia = "Cx:03 Num:00045";
        d.momento = QDateTime(QDate(2025, 3, 14), QTime(8, 5, 0));
        d.vendedor = "LOJA";
        d.operador = "CAIXA";
        d.avanco = 0;
        d.itens = {item(1, "000001", "AÇÚCAR CRISTAL 1KG", 1, 100)};
        // The cheque of 0 is here to be left out: semDescontoNemTaxa() expects the change right
        // after the cash line.
        d.pagamentos = {{"01S - DINHEIRO", 150}, {"02S - CHEQUE", 0}};
        d.troco = 50;
        return d;
    }

private slots:
    void centra_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("brancos");
        QTest::newRow("30 characters") << 30 << 5;
        // On a 40-character line it is half the text's length that is rounded up: 4,5 counts as 5,
        // and 20 - 5 leaves 15 blanks. Rounding up half of the free space, 31 / 2, would give 16.
        QTest::newRow("9 characters: half rounded up") << 9 << 15;
        QTest::newRow("40 characters") << 40 << 0;
        // A longer text gets no blanks and is not cut. The line with the CNPJ and the phone, 43
        // characters, depends on this.
        QTest::newRow("longer than the line") << 43 << 0;
    }
    void centra()
    {
        QFETCH(int, tamanho);
        QFETCH(int, brancos);
        const QString texto(tamanho, 'X');
        QCOMPARE(CentraCupom(texto), QString(brancos, ' ') + texto);
    }

    void itens_data()
    {
        QTest::addColumn<QList<ItemVenda>>("itens");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("promocao");
        QTest::addColumn<double>("produtos");
        QTest::addColumn<double>("quantidades");
        // Two units reach the limit of 2. The line keeps the price of 3,50 and the difference goes
        // below it: 2 x (3,50 - 3,00) = 1,00. That 1,00 counts both as promotion and as product
        // discount, and the subtotal is 7,00 - 1,00 = 6,00.
        QTest::newRow("promotion from 2 units")
            << QList<ItemVenda>{item(1, "000015", "DETERGENTE", 2, 3.50, 3.50, "S", 3.00, 2)}
            << QStringList{"000015 DETERGENTE                     ", "        2,0x        3,50=         7,00",
                           "       Desconto sobre item        1,00"}
            << 6.0 << 1.0 << 1.0 << 2.0;
        // One unit is below the limit of 2: no discount line is printed and both discount sums
        // stay at 0.
        QTest::newRow("promotion below its quantity")
            << QList<ItemVenda>{item(1, "000015", "DETERGENTE", 1, 3.50, 3.50, "S", 3.00, 2)}
            << QStringList{"000015 DETERGENTE                     ", "        1,0x        3,50=         3,50"}
            << 3.5 << 0.0 << 0.0 << 1.0;
        // 1,5 x 27,125 = 40,6875, printed as 40,69. At the list price the line would be 1,5 x 30 =
        // 45,00, so the product discount is 4,31. It goes into the sum without a printed line, as
        // no promotion is active.
        QTest::newRow("price typed below the table")
            << QList<ItemVenda>{item(1, "000019", "CAMISETA", 1.5, 27.125, 30)}
            << QStringList{"000019 CAMISETA                       ", "        1,5x      27,125=        40,69"}
            // The line as printed, in cents: the receipt's lines add up to its total.
            << 40.69 << 0.0 << 4.31 << 1.5;
        // A return gives its value back; it is no product discount.
        QTest::newRow("return") << QList<ItemVenda>{item(1, "DEV#000001", "AÇÚCAR CRISTAL 1KG", 1, -5.49)}
                                << QStringList{"*** Devolução de Mercadoria ***", "DEV#000001 AÇÚCAR CRISTAL 1KG         ",
                                               "        1,0x       -5,49=        -5,49"}
                                << -5.49 << 0.0 << 0.0 << 1.0;
    }
    void itens()
    {
        QFETCH(QList<ItemVenda>, itens);
        QFETCH(QStringList, linhas);
        QFETCH(double, subtotal);
        QFETCH(double, promocao);
        QFETCH(double, produtos);
        QFETCH(double, quantidades);
        // ItensDoCupom() returns the lines and fills the sums through its last argument. The empty
        // second argument means that no service orders come with the sale.
        SomasCupom s;
        QCOMPARE(ItensDoCupom(itens, {}, s), linhas);
        QCOMPARE(s.subtotal, subtotal);
        QCOMPARE(s.promocao, promocao);
        QCOMPARE(s.produtos, produtos);
        QCOMPARE(s.itens, quantidades);
    }

    void ordemDeServico()
    {
        // The order is found by the line's own code among the orders passed in. The line's price
        // of 0 adds nothing; the subtotal comes from the order's contents: 18,00 for the part plus
        // 2 x 25,00 for the service = 68,00.
        ItensOrdem ordem;
        ordem.pecas = {{"000021", "JOGO DE ESCOVAS P/ MOTOR", 1, 18}};
        // A service with quantity and price 0 prints its name without an amount line below it.
        ordem.servicos = {{"", "REVISÃO DE MOTOR", 0, 0}, {"", "LIMPEZA E LUBRIFICAÇÃO", 2, 25}};
        SomasCupom s;
        const QStringList l = ItensDoCupom({item(3, "\\12", "Ordem de Serviço N.\\12", 1, 0)}, {{"\\12", ordem}}, s);
        QCOMPARE(l, (QStringList{" 003 Ordem de Servico n. \\12", "Produtos ", "JOGO DE ESCOVAS P/ MOTOR",
                                 "        1,0x       18,00=        18,00", "Servicos ", "REVISÃO DE MOTOR",
                                 "LIMPEZA E LUBRIFICAÇÃO", "        2,0x       25,00=        50,00", " "}));
        QCOMPARE(s.subtotal, 68.0);
        QCOMPARE(s.itens, 0.0); // service orders add nothing to the item count
    }

    void semDescontoNemTaxa()
    {
        const QStringList l = TextoCupomVenda(dados());
        QCOMPARE(l.mid(0, 4), (QStringList{"                  LOJA", "                RUA A, 1",
                                           "              CAMPINAS  SP",
                                           "CNPJ 11.111.111/0001-11 Fone:(19) 3333-0000"}));
        QCOMPARE(l.mid(4, 4), (QStringList{"Codigo :0001", "Cliente:CONSUMIDOR", "Term: 12 Cx:03 Num:00045",
                                           "14/03/25 - 08:05:00"}));
        // No message: straight to the seller.
        QCOMPARE(l.at(8), QString("Vend:LOJA"));
        // indexOf() finds the first line of dashes, the one above the totals. The six lines from
        // there are compared as a block, so an extra or missing line fails here.
        const int traco = l.indexOf("---------------------------------------");
        QCOMPARE(l.mid(traco, 6), (QStringList{"---------------------------------------",
                                               "Total                           100,00", "Itens.:1",
                                               "01S - DINHEIRO                  150,00",
                                               "TROCO                            50,00", "Op.: CAIXA"}));
        // No footer file: the two dashed lines meet; no feed.
        QCOMPARE(l.mid(l.size() - 2), (QStringList{"---------------------------------------",
                                                   "---------------------------------------"}));
        QVERIFY(!l.contains("Sub-total"));
    }

    void taxaEDesconto()
    {
        // 100,00 plus the charge of 5 gives 105,00. The discount of 0 prints nothing between the
        // charge and the total.
        DadosCupom d = dados();
        d.taxa = 5;
        d.desconto = 0;
        // The paper feed is printed as lines holding a dot, so 2 puts two of them after the
        // closing dashes.
        d.avanco = 2;
        d.rodape = {"VOLTE SEMPRE"};
        d.observacao = "SEM SACOLA";
        const QStringList l = TextoCupomVenda(d);
        QCOMPARE(l.mid(8, 3), (QStringList{"Observacao:", "SEM SACOLA", "Vend:LOJA"}));
        const int sub = l.indexOf("Sub-total                       100,00");
        QVERIFY(sub > 0);
        QCOMPARE(l.at(sub + 1), QString("  TAXA ADICIONAL                  5,00"));
        QCOMPARE(l.at(sub + 2), QString("Total                           105,00"));
        QCOMPARE(l.mid(l.size() - 5), (QStringList{"---------------------------------------", "VOLTE SEMPRE",
                                                   "---------------------------------------", ".", "."}));
    }

    void enderecoDoCliente()
    {
        ClienteCupom c;
        c.codigo = 2;
        c.nome = "MARIA";
        c.endereco = "RUA B, 2";
        c.bairro = "CENTRO";
        c.cidade = "SÃO PAULO";
        c.estado = "SP";
        c.fone = "(11) 9999-0000";
        // The flag decides whether the address block follows the name. The code is padded to 4
        // digits, and a blank customer still yields two lines, with 0000 and an empty name.
        QCOMPARE(ClienteDoCupom(c, true), (QStringList{"Codigo :0002", "Cliente:MARIA", "Enderec:RUA B, 2",
                                                       "Bairro :CENTRO", "Cidade :SÃO PAULO - SP",
                                                       "Fone   :(11) 9999-0000"}));
        QCOMPARE(ClienteDoCupom(ClienteCupom{}, false), (QStringList{"Codigo :0000", "Cliente:"}));
    }

    // --- Copies ------------------------------------------------------------------------

    void vias_data()
    {
        QTest::addColumn<QString>("vias");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("fpagto");
        QTest::addColumn<QStringList>("respostas"); // to "Deseja Imprimir cupom?"
        QTest::addColumn<int>("impressas");
        // Type 1, cash, brings one question per copy; type 3 prints without asking. BitBtn1
        // answers yes and BitBtn2 no.
        QTest::newRow("one copy, cash, yes") << "1" << "Visualizar" << "1" << QStringList{"BitBtn1"} << 1;
        QTest::newRow("two copies, cash, no then yes")
            << "2" << "Visualizar" << "01" << QStringList{"BitBtn2", "BitBtn1"} << 1;
        QTest::newRow("two copies, card: no question") << "2" << "Visualizar" << "3" << QStringList{} << 2;
        QTest::newRow("anything but 2 is one copy") << "3" << "Visualizar" << "3" << QStringList{} << 1;
        // With printing turned off a confirmed copy is still composed and counted, but no preview
        // opens.
        QTest::newRow("not printed, still asked") << "1" << "Nao Imprimir" << "1" << QStringList{"BitBtn1"} << 1;
        QTest::newRow("payment type not a number") << "1" << "Visualizar" << "X" << QStringList{"BitBtn1"} << 1;
    }
    void vias()
    {
        QFETCH(QString, vias);
        QFETCH(QString, destino);
        QFETCH(QString, fpagto);
        QFETCH(QStringList, respostas);
        QFETCH(int, impressas);
        AmbienteVenda a;
        // The 10th setting is the destination and the 17th the number of copies; the values
        // between them hold the places.
        a.cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", destino, "8", "", "", "", "", "5", vias});
        TFormFatura *f = a.abreFatura();
        f->setFpagto(fpagto);
        int vistas = 0;
        // A yes leads to a preview, so its handler is queued right behind the click that answers
        // the question. A no goes straight on to the next copy.
        for (const QString &r : respostas) {
            ui::queueClick(r);
            if (r == "BitBtn1" && destino == "Visualizar")
                ui::queueHandler([&](QDialog *d) {
                    auto *v = qobject_cast<TFormVisao *>(d);
                    QVERIFY(v);
                    QCOMPARE(v->ui->imptarvo->toPlainText(), QString("CUPOM\nLINHA 2"));
                    ++vistas;
                });
        }
        // Without a question the previews come alone, one per copy. This counts on such rows using
        // Visualizar: with another destination the handlers would stay queued and the last check
        // would fail.
        if (respostas.isEmpty())
            for (int i = 0; i < impressas; ++i)
                ui::queueHandler([&](QDialog *) { ++vistas; });
        int compostas = 0;
        // The callback composes the receipt again for each copy sent. Counting its calls shows
        // that a refused copy is not even composed.
        const int enviadas = ImprimeViasCupom(f, [&] {
            ++compostas;
            return QStringList{"CUPOM", "LINHA 2"};
        });
        QCOMPARE(enviadas, impressas);
        QCOMPARE(compostas, impressas);
        QCOMPARE(vistas, destino == "Visualizar" ? impressas : 0);
        QCOMPARE(mensagensMostradas().count("Deseja Imprimir cupom?"), respostas.size());
        // The payment type is left as a plain whole number.
        QCOMPARE(f->fpagto(), fpagto == "01" ? QString("1") : fpagto == "X" ? QString("1") : fpagto);
        QCOMPARE(ui::pendingHandlers(), 0);
    }
};

MARVETTA_REGISTER_TEST(TestCupomVenda)
#include "tst_cupomvenda.moc"
