// The delivery screens on the demo shop: the courier and district
// registries, an order taken by phone (the customer created with the phone
// as its code), its lines, courier, district and total against rows worked
// out by hand, a new fee changing the total, moving between orders,
// deletions, bad input that writes nothing, the closed cash.
#include "core/nucleo/Sessao.h"
#include "customers/delivery/UnitEntregador.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "tests/sale/apoio/ApoioVenda.h"
#include "tests/support/ApoioTelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

namespace {

} // namespace

class TestDelivery : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteVenda> m_a;
    std::unique_ptr<TFormPedDelivery> m_tela;

    TFormPedDelivery *abreTela()
    {
        m_tela = std::make_unique<TFormPedDelivery>(SessaoDe(*m_a->logon));
        m_tela->show();
        QApplication::setActiveWindow(m_tela.get());
        return m_tela.get();
    }
    int conta(const QString &sql) { return m_a->valor(sql).toInt(); }

    // The customer dialog answered with a name and address.
    static void dadosCliente(const QString &nome)
    {
        ui::queueHandler([nome](QDialog *d) {
            auto *v = qobject_cast<TFormVerCliente *>(d);
            QVERIFY2(v, d->metaObject()->className());
            v->EdNome->setText(nome);
            v->EdEndereco->setText("RUA DAS FLORES, 100");
            v->EdBairro->setText("CENTRO");
            v->EdCidade->setText("SAO PAULO");
            v->EdEstado->setText("SP");
            v->EdRef->setText("PERTO DA PADARIA");
            v->BtConfirme->click();
        });
    }
    void novoPedido(const QString &fone, const QString &nome)
    {
        TFormPedDelivery *t = m_tela.get();
        QTest::keyClick(t->GridPedidos, Qt::Key_F2);
        QVERIFY(t->PainelNovo->isVisible());
        t->EdFone->setText(fone);
        dadosCliente(nome);
        QTest::keyClick(t->EdFone, Qt::Key_F4);
        QVERIFY(!t->PainelNovo->isVisible());
    }
    // Lines typed into the item dialog, then "000000".
    void itens(const QList<QStringList> &linhas)
    {
        ui::queueHandler([linhas](QDialog *d) {
            auto *i = qobject_cast<TFormInsItens2 *>(d);
            QVERIFY2(i, d->metaObject()->className());
            for (const QStringList &l : linhas) {
                i->EdProduto->setText(l.at(0));
                i->ProdutoExit();
                i->EdQuantidade->setText(l.at(1));
                i->EdObs->setText(l.value(2));
                i->ConfirmarClick();
            }
            i->EdProduto->setText("000000");
            i->ConfirmarClick();
        });
        QTest::keyClick(m_tela->GridPedidos, Qt::Key_F3);
    }
    void escolhe(QTableWidget *picker, Qt::Key key, const QString &texto)
    {
        QTest::keyClick(m_tela->GridPedidos, key);
        QVERIFY(picker->isVisible());
        const auto achados = picker->findItems(texto, Qt::MatchExactly);
        QCOMPARE(achados.size(), 1);
        picker->setCurrentCell(achados.first()->row(), 0);
        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(!picker->isVisible());
    }

private slots:
    void init()
    {
        m_a = std::make_unique<AmbienteVenda>();
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 30, 15)));
        QVERIFY(m_a->abreCaixa(3));
        m_a->cupom({"S", "S", "M", "V", "N", "15", "N", "N", "1", "Nao Imprimir"});
        QVERIFY(m_a->principal("insert into DELICAD (ID, CODIGO, NOME) values (0, 1, 'JOAO MOTOBOY')"));
        QVERIFY(m_a->principal("insert into DELICAD (ID, CODIGO, NOME) values (0, 2, 'PEDRO MOTOBOY')"));
        QVERIFY(m_a->principal("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'CENTRO', 5.5)"));
        QVERIFY(m_a->principal("insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'VILA NOVA', 8)"));
    }
    void cleanup()
    {
        m_tela.reset();
        QCOMPARE(ui::pendingHandlers(), 0);
        m_a.reset();
    }

    // "&Novo" proposes the highest code + 1 (000001 on an empty list); an
    // existing code is changed, a new one created; a code with letters
    // stores nothing; a proposed code another terminal stored meanwhile
    // gives way to the next one.
    void entregadores()
    {
        QVERIFY(m_a->principal("delete from DELICAD"));
        TFormEntregador t(m_a->logon->Conecta);
        t.NovoClick();
        QCOMPARE(t.EdCodigo->text(), "000001");
        t.EdNome->setText("ANA");
        t.ConfirmarClick();
        t.NovoClick();
        QCOMPARE(t.EdCodigo->text(), "000002");
        t.EdNome->setText("BETO");
        t.ConfirmarClick();
        // The code of a shown courier typed again: that courier changes.
        t.EdCodigo->setText("000001");
        t.EdNome->setText("ANA MARIA");
        t.EdFone->setText("123456789012345");
        // The fields take no more than their columns hold.
        t.EdCidade->setText("UMA CIDADE COM NOME LONGO");
        t.ConfirmarClick();
        // A new code creates a second row, it never renumbers.
        t.EdCodigo->setText("000009");
        t.ConfirmarClick();
        // A code of letters is said, and stays typed.
        t.EdCodigo->setText("12A");
        t.ConfirmarClick();
        QCOMPARE(t.EdCodigo->text(), "12A");
        QCOMPARE(mensagensCaixa(),
                 QStringList{quantia::MsgNaoCodigo(kCampoCodigoEntregador, "12A")});
        ui::clearShownLog();
        t.NovoClick();
        QCOMPARE(t.EdCodigo->text(), "000010");
        QVERIFY(lojateste::Executa(m_a->logon->Conecta, "insert into DELICAD (ID, CODIGO, NOME) values (0, 10, 'OUTRO')"));
        t.EdNome->setText("CARLOS");
        t.ConfirmarClick();
        QCOMPARE(m_a->linhas("select CODIGO, NOME, CIDADE, FONE from DELICAD order by CODIGO"),
                 (QList<QVariantMap>{
                     {{"CODIGO", 1}, {"NOME", "ANA MARIA"}, {"CIDADE", "UMA CIDADE COM NOME"}, {"FONE", "123456789012345"}},
                     {{"CODIGO", 2}, {"NOME", "BETO"}, {"CIDADE", ""}, {"FONE", ""}},
                     {{"CODIGO", 9}, {"NOME", "ANA MARIA"}, {"CIDADE", "UMA CIDADE COM NOME"}, {"FONE", "123456789012345"}},
                     {{"CODIGO", 10}, {"NOME", "OUTRO"}, {"CIDADE", QVariant()}, {"FONE", QVariant()}},
                     {{"CODIGO", 11}, {"NOME", "CARLOS"}, {"CIDADE", ""}, {"FONE", ""}}}));
        QCOMPARE(t.Grid->rowCount(), 5);
        // Deleted after the question, which Enter as it shows answers "Não".
        t.Grid->setCurrentCell(1, 0);
        QString foco;
        respondeEnter(&foco);
        t.ExcluirClick();
        QCOMPARE(foco, QString("BitBtn2"));
        QCOMPARE(conta("select count(*) from DELICAD where CODIGO = 2"), 1);
        t.Grid->setCurrentCell(1, 0); // the list was read again
        LojaClientesResponde(true);
        t.ExcluirClick();
        QCOMPARE(conta("select count(*) from DELICAD where CODIGO = 2"), 0);
        QCOMPARE(mensagensCaixa(), QStringList(2, kMsgExcluirRegistro));
    }

    // A new courier typed as a person types: each field closed with Enter
    // moves to the next one, the last Enter reaches "Confirmar" and one more
    // Enter presses it; every field keeps its own text.
    void entregadorDigitadoComEnter()
    {
        QVERIFY(m_a->principal("delete from DELICAD"));
        TFormEntregador t(m_a->logon->Conecta);
        t.show();
        QApplication::setActiveWindow(&t);
        QTest::keyClick(t.BtNovo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t.EdNome);
        const QList<QPair<QLineEdit *, QString>> campos{{t.EdNome, "CARLOS"},
                                                        {t.EdEndereco, "RUA A, 10"},
                                                        {t.EdCidade, "SANTOS"},
                                                        {t.EdEstado, "SP"},
                                                        {t.EdFone, "1332221111"}};
        for (const auto &[campo, texto] : campos) {
            QCOMPARE(QApplication::focusWidget(), campo);
            QTest::keyClicks(campo, texto);
            QTest::keyClick(campo, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), t.BtConfirmar);
        QTest::keyClick(t.BtConfirmar, Qt::Key_Return);
        QCOMPARE(m_a->linhas("select CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FONE from DELICAD"),
                 (QList<QVariantMap>{{{"CODIGO", 1},
                                      {"NOME", "CARLOS"},
                                      {"ENDERECO", "RUA A, 10"},
                                      {"CIDADE", "SANTOS"},
                                      {"ESTADO", "SP"},
                                      {"FONE", "1332221111"}}}));
        QCOMPARE(mensagensCaixa(), QStringList());
    }

    // A district is found by its trimmed name: the same name changes the
    // fee; a point typed is the decimal comma; a fee with letters and a
    // name longer than 20 are refused with their messages and nothing is
    // written.
    void locais()
    {
        TFormTaxaEnt t(m_a->logon->Conecta);
        t.NovoClick();
        QTest::keyClicks(t.EdBairro, "JARDIM");
        // The keypad's decimal key is the comma.
        QTest::keyClicks(t.EdTaxa, "4");
        QTest::keyClick(t.EdTaxa, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(t.EdTaxa, "5");
        QCOMPARE(t.EdTaxa->text(), "4,5");
        t.ConfirmeClick();
        t.EdBairro->setText("  CENTRO ");
        t.EdTaxa->setText("6");
        t.ConfirmeClick();
        QCOMPARE(mensagensCaixa(), QStringList());
        t.EdBairro->setText("ABC");
        t.EdTaxa->setText("SEIS");
        t.ConfirmeClick();
        QCOMPARE(mensagensCaixa(), QStringList{kMsgTaxaEntregaInvalida});
        t.EdBairro->setText(QString(21, 'X'));
        t.EdTaxa->setText("3");
        t.ConfirmeClick();
        QCOMPARE(mensagensCaixa(), (QStringList{kMsgTaxaEntregaInvalida, kMsgBairroLongo}));
        QCOMPARE(m_a->linhas("select BAIRRO, TAXA from ENTREGA order by BAIRRO"),
                 (QList<QVariantMap>{{{"BAIRRO", "CENTRO"}, {"TAXA", 6.0}},
                                     {{"BAIRRO", "JARDIM"}, {"TAXA", 4.5}},
                                     {{"BAIRRO", "VILA NOVA"}, {"TAXA", 8.0}}}));
        QCOMPARE(t.Grid->rowCount(), 3);
    }

    // A phone that is not a whole number from 1 to 2147483647 is refused
    // before anything is written.
    void telefoneInvalido_data()
    {
        QTest::addColumn<QString>("fone");
        QTest::newRow("letters") << "3333ABCD";
        QTest::newRow("hyphen") << "3333-4444";
        QTest::newRow("above an integer") << "2147483648";
    }
    void telefoneInvalido()
    {
        QFETCH(QString, fone);
        TFormPedDelivery *t = abreTela();
        const int clientes = conta("select count(*) from CLIENTES");
        QTest::keyClick(t->GridPedidos, Qt::Key_F2);
        t->EdFone->setText(fone);
        QTest::keyClick(t->EdFone, Qt::Key_F4);
        QCOMPARE(mensagensCaixa(), QStringList{kMsgTelefoneInvalido});
        QCOMPARE(conta("select count(*) from CLIENTES"), clientes);
        QCOMPARE(conta("select count(*) from DELIVERE"), 0);
        // The panel stays with the phone as typed.
        QVERIFY(t->PainelNovo->isVisible());
        QCOMPARE(t->EdFone->text(), fone);
    }

    // A new phone creates the customer (ID and the phone as code) and the
    // order; the lines, the courier and the district make the total, which
    // is stored; a new fee changes it; the same phone again shows that order.
    void pedido()
    {
        TFormPedDelivery *t = abreTela();
        const qint64 ultimoId = conta("select max(ID) from CLIENTES");
        novoPedido("33334444", "MARIA DA SILVA");
        QCOMPARE(m_a->linhas("select CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, REF from CLIENTES where CODIGO = 33334444"),
                 (QList<QVariantMap>{{{"CODIGO", 33334444}, {"NOME", "MARIA DA SILVA"}, {"ENDERECO", "RUA DAS FLORES, 100"},
                                      {"BAIRRO", "CENTRO"}, {"CIDADE", "SAO PAULO"}, {"ESTADO", "SP"},
                                      {"REF", "PERTO DA PADARIA"}}}));
        QVERIFY(conta("select ID from CLIENTES where CODIGO = 33334444") > ultimoId);
        const int pedido = conta("select ID from DELIVERE");
        QCOMPARE(m_a->linhas("select CODIGO, DATA, HORA, STATUS, VALOR, MOTOBOY, ENTREGA, CLIENTE, FONE from DELIVERE"),
                 (QList<QVariantMap>{{{"CODIGO", 33334444}, {"DATA", QDate(2025, 3, 14)}, {"HORA", "10:30:15"},
                                      {"STATUS", QVariant()}, {"VALOR", QVariant()}, {"MOTOBOY", QVariant()},
                                      {"ENTREGA", QVariant()}, {"CLIENTE", "MARIA DA SILVA"}, {"FONE", "33334444"}}}));
        QCOMPARE(t->LbPedido->text(), QString::number(pedido));
        QCOMPARE(t->LbFone->text(), "33334444");
        QCOMPARE(t->LbEntregador->text(), kSelecioneEntregador);
        QCOMPARE(t->LbLocal->text(), kSelecioneLocal);
        QCOMPARE(t->LbTotal->text(), "0,00");

        // An unknown product, a quantity of 0: their messages, nothing written.
        ui::queueHandler([](QDialog *d) {
            auto *i = qobject_cast<TFormInsItens2 *>(d);
            QVERIFY(i);
            i->EdProduto->setText("999999");
            i->ProdutoExit();
            i->EdProduto->setText("2");
            i->ProdutoExit();
            QCOMPARE(i->EdProduto->text(), "000002");
            QCOMPARE(i->LbValor->text(), "27,90");
            i->EdQuantidade->setText("0");
            i->ConfirmarClick();
            i->EdQuantidade->setText("DOIS");
            i->ConfirmarClick();
            QCOMPARE(i->EdQuantidade->text(), "DOIS");
            i->EdQuantidade->clear();
            i->EdProduto->setText("000000");
            i->ConfirmarClick();
        });
        QTest::keyClick(t->GridPedidos, Qt::Key_F3);
        QCOMPARE(mensagensCaixa(), (QStringList{kMsgProdutoNaoLocalizadoDelivery, quantia::MsgAcimaDeZero(kCampoQuantidadeEntrega),
                                                quantia::MsgNaoNumero(kCampoQuantidadeEntrega, "DOIS")}));
        QCOMPARE(conta("select count(*) from DELIITEM"), 0);

        // Two lines of one product stay two lines.
        itens({{"2", "2"}, {"000003", "2", "sem sal"}, {"000002", "1"}});
        escolhe(t->PickerEntregador, Qt::Key_F8, "PEDRO MOTOBOY");
        escolhe(t->PickerLocal, Qt::Key_F9, "CENTRO");
        const int pedro = conta("select ID from DELICAD where CODIGO = 2");
        const int centro = conta("select ID from ENTREGA where BAIRRO = 'CENTRO'");
        // 2 x 27,90 + 2 x 8,99 + 1 x 27,90 + 5,50 = 55,80 + 17,98 + 27,90 + 5,50
        QCOMPARE(m_a->linhas("select PEDIDO, CODIGO, NOME, OBS, QUANT, VALOR from DELIITEM order by ID"),
                 (QList<QVariantMap>{
                     {{"PEDIDO", QString::number(pedido)}, {"CODIGO", "000002"}, {"NOME", QVariant()}, {"OBS", ""},
                      {"QUANT", 2.0}, {"VALOR", 27.90}},
                     {{"PEDIDO", QString::number(pedido)}, {"CODIGO", "000003"}, {"NOME", QVariant()}, {"OBS", "SEM SAL"},
                      {"QUANT", 2.0}, {"VALOR", 8.99}},
                     {{"PEDIDO", QString::number(pedido)}, {"CODIGO", "000002"}, {"NOME", QVariant()}, {"OBS", ""},
                      {"QUANT", 1.0}, {"VALOR", 27.90}}}));
        QCOMPARE(t->GridItens->rowCount(), 3);
        QCOMPARE(t->GridItens->item(1, 4)->text(), "17,98");
        QCOMPARE(t->LbTotal->text(), "107,18");
        QCOMPARE(t->LbEntregador->text(), "PEDRO MOTOBOY");
        QCOMPARE(t->LbLocal->text(), "CENTRO R$ 5,50");
        QCOMPARE(m_a->linhas("select VALOR, MOTOBOY, ENTREGA from DELIVERE"),
                 (QList<QVariantMap>{{{"VALOR", 107.18}, {"MOTOBOY", pedro}, {"ENTREGA", centro}}}));

        // A new fee of the district: the next display shows and stores it.
        QString erro;
        QVERIFY2(GravaLocal(m_a->logon->Conecta, "CENTRO", "7", &erro), qPrintable(erro));
        t->Recarrega(pedido);
        QCOMPARE(t->LbTotal->text(), "108,68");
        QCOMPARE(t->LbLocal->text(), "CENTRO R$ 7,00");
        QCOMPARE(m_a->valor("select VALOR from DELIVERE").toDouble(), 108.68);

        // The same phone again: that order, no second one, the data kept.
        novoPedido("33334444", "MARIA DA SILVA");
        QCOMPARE(conta("select count(*) from DELIVERE"), 1);
        QCOMPARE(t->LbPedido->text(), QString::number(pedido));
        QCOMPARE(t->GridItens->rowCount(), 3);
    }

    // Moving to another order refreshes every caption; F4 deletes the
    // current line, F10 the order with its lines.
    void navegacaoEExclusao()
    {
        TFormPedDelivery *t = abreTela();
        novoPedido("11112222", "ANA");
        itens({{"000001", "1"}});
        escolhe(t->PickerEntregador, Qt::Key_F8, "JOAO MOTOBOY");
        escolhe(t->PickerLocal, Qt::Key_F9, "VILA NOVA");
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(11, 0, 0)));
        novoPedido("55556666", "BRUNO");
        itens({{"000004", "2"}, {"000005", "1"}});
        QCOMPARE(t->GridPedidos->rowCount(), 2);
        QCOMPARE(t->LbCliente->text(), "BRUNO");
        QCOMPARE(t->LbEntregador->text(), kSelecioneEntregador);
        t->GridPedidos->setCurrentCell(0, 0);
        QCOMPARE(t->LbCliente->text(), "ANA");
        QCOMPARE(t->LbFone->text(), "11112222");
        QCOMPARE(t->LbEntregador->text(), "JOAO MOTOBOY");
        QCOMPARE(t->LbLocal->text(), "VILA NOVA R$ 8,00");
        QCOMPARE(t->LbTotal->text(), "13,49");
        t->GridPedidos->setCurrentCell(1, 0);
        QCOMPARE(t->LbCliente->text(), "BRUNO");
        QCOMPARE(t->LbEntregador->text(), kSelecioneEntregador);
        QCOMPARE(t->LbLocal->text(), kSelecioneLocal);
        QCOMPARE(t->LbTotal->text(), "43,29");

        const int bruno = t->PedidoAtual();
        t->GridItens->setCurrentCell(0, 0);
        // Enter as the question shows deletes neither the line nor the order.
        for (Qt::Key k : {Qt::Key_F4, Qt::Key_F10}) {
            QString foco;
            respondeEnter(&foco);
            QTest::keyClick(t->GridItens, k);
            QCOMPARE(foco, QString("BitBtn2"));
            QCOMPARE(conta(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(bruno)), 2);
            QCOMPARE(conta("select count(*) from DELIVERE"), 2);
        }
        LojaClientesResponde(true);
        QTest::keyClick(t->GridItens, Qt::Key_F4);
        QCOMPARE(conta(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(bruno)), 1);
        QCOMPARE(t->LbTotal->text(), "7,49");
        LojaClientesResponde(false);
        QTest::keyClick(t->GridItens, Qt::Key_F10);
        QCOMPARE(conta("select count(*) from DELIVERE"), 2);
        LojaClientesResponde(true);
        QTest::keyClick(t->GridItens, Qt::Key_F10);
        QCOMPARE(conta("select count(*) from DELIVERE"), 1);
        QCOMPARE(conta(QString("select count(*) from DELIITEM where PEDIDO = '%1'").arg(bruno)), 0);
        QCOMPARE(conta("select count(*) from DELIITEM"), 1);
        // The first open order is shown.
        QCOMPARE(t->LbCliente->text(), "ANA");
    }

    // The list's value column shows an order's new total whole: lines another
    // terminal added are counted when the order is reached with the arrow
    // keys, after the list was fitted to the values stored.
    void valorDaListaInteiro()
    {
        TFormPedDelivery *t = abreTela();
        novoPedido("11112222", "ANA");
        const int ana = t->PedidoAtual();
        novoPedido("55556666", "BRUNO");
        QVERIFY(m_a->principal(QString("insert into DELIITEM (ID, PEDIDO, CODIGO, NOME, QUANT, VALOR) "
                                       "values (0, '%1', '000001', 'OUTRO TERMINAL', 900, 7.49)").arg(ana)));
        t->GridPedidos->setFocus();
        t->GridPedidos->setCurrentCell(1, 0);
        QTest::keyClick(t->GridPedidos, Qt::Key_Up);
        QCOMPARE(t->PedidoAtual(), ana);
        QCOMPARE(t->LbTotal->text(), "6741,00");
        const int linha = t->GridPedidos->currentRow();
        QTableWidgetItem *valor = t->GridPedidos->item(linha, 6);
        QVERIFY(valor);
        QCOMPARE(valor->text(), t->LbTotal->text());
        const int margem = t->GridPedidos->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t->GridPedidos) + 1;
        const int precisa = QFontMetrics(t->GridPedidos->font()).horizontalAdvance(valor->text()) + 2 * margem;
        QVERIFY2(t->GridPedidos->columnWidth(6) >= precisa,
                 qPrintable(QString("%1 px for %2 px of \"%3\"").arg(t->GridPedidos->columnWidth(6)).arg(precisa).arg(valor->text())));
    }

    // With the cash closed: the message, the rows off and the keys too.
    void caixaFechado()
    {
        QVERIFY(m_a->abreCaixa(0));
        TFormPedDelivery *t = abreTela();
        QCOMPARE(mensagensCaixa(), QStringList{kMsgCaixaFechadoDelivery});
        QVERIFY(!t->LinhaTopo->isEnabled());
        QVERIFY(!t->LinhaInfo->isEnabled());
        QVERIFY(!t->LinhaBase->isEnabled());
        QTest::keyClick(t->GridPedidos, Qt::Key_F2);
        QVERIFY(!t->PainelNovo->isVisible());
        QTest::keyClick(t->GridPedidos, Qt::Key_F8);
        QVERIFY(!t->PickerEntregador->isVisible());
    }

public:
    static void LojaClientesResponde(bool sim) { ui::queueClick(sim ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2")); }
    // The next question answered with Enter as it shows; `foco` receives the
    // button it opened on.
    static void respondeEnter(QString *foco)
    {
        ui::queueHandler([foco](QDialog *d) {
            QApplication::setActiveWindow(d);
            QWidget *w = d->focusWidget();
            QVERIFY(w);
            *foco = w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        });
    }
};

MARVETTA_REGISTER_TEST(TestDelivery)
#include "tst_delivery.moc"
