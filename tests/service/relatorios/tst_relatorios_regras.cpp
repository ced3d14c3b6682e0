// The order print's number caption and logo fit, the search's and the
// report's conditions and the technician's commission, without a database.
#include "service/relatorios/RelatoriosServico.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QtTest>

using namespace servico;

Q_DECLARE_METATYPE(OpcaoBusca)
Q_DECLARE_METATYPE(TipoBusca)

class TestRelatoriosServicoRegras : public QObject {
    Q_OBJECT

private slots:
    void logo_data()
    {
        QTest::addColumn<QSize>("imagem");
        QTest::addColumn<QSize>("impressa");
        QTest::newRow("wide: narrowed to the box") << QSize(290, 100) << QSize(145, 50);
        QTest::newRow("tall: lowered to the box") << QSize(100, 170) << QSize(50, 85);
        QTest::newRow("small: kept, never enlarged") << QSize(100, 50) << QSize(100, 50);
        QTest::newRow("the box itself") << QSize(145, 85) << QSize(145, 85);
        QTest::newRow("wide then still too tall") << QSize(300, 300) << QSize(85, 85);
        QTest::newRow("empty picture") << QSize(0, 0) << QSize();
    }
    void logo()
    {
        QFETCH(QSize, imagem);
        QFETCH(QSize, impressa);
        QCOMPARE(AjustaLogo(imagem, QSize(145, 85)), impressa);
    }

    void numero_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("lista");
        QTest::newRow("7") << 7 << "N º00007" << "N. 00007";
        QTest::newRow("12") << 12 << "N º00012" << "N. 00012";
        QTest::newRow("six digits") << 123456 << "N º123456" << "N. 123456";
    }
    void numero()
    {
        QFETCH(int, numero);
        QFETCH(QString, tela);
        QFETCH(QString, lista);
        QCOMPARE(LegendaNumeroImpresso(numero, OrigemImpressao::TelaOrdem), tela);
        QCOMPARE(LegendaNumeroImpresso(numero, OrigemImpressao::ListaImpressao), lista);
    }

    // The search's conditions: the status types, and each option with the
    // text typed (bound, never part of the statement).
    void busca_data()
    {
        QTest::addColumn<int>("opcao"); // -2: a status type
        QTest::addColumn<TipoBusca>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("nenhuma");
        const TipoBusca t = TipoBusca::Todos;
        QTest::newRow("em Aberto: not 8, empty status included")
            << -2 << TipoBusca::Aberto << "" << "coalesce(STATUS, '') <> ?" << QVariantList{"8"} << false;
        QTest::newRow("Concluido") << -2 << TipoBusca::Concluido << "" << "STATUS = ?" << QVariantList{"8"} << false;
        QTest::newRow("Todos") << -2 << t << "" << "" << QVariantList{} << false;
        QTest::newRow("no option") << int(OpcaoBusca::Nenhuma) << t << "X" << "" << QVariantList{} << false;
        QTest::newRow("name contains, quote and % as typed")
            << int(OpcaoBusca::NomeCliente) << t << "D'OFI%" << "CLIENTE COLLATE WIN_PTBR CONTAINING ?"
            << QVariantList{"D'OFI%"} << false;
        QTest::newRow("customer code") << int(OpcaoBusca::CodCliente) << t << " 12 " << "CODCLIENTE = ?"
                                       << QVariantList{12} << false;
        QTest::newRow("customer code, letters: nothing")
            << int(OpcaoBusca::CodCliente) << t << "12A" << "CODCLIENTE = ?" << QVariantList{} << true;
        QTest::newRow("field 1") << int(OpcaoBusca::Campo1) << t << "MOTO" << "EQUIPAMENTO COLLATE WIN_PTBR = ?" << QVariantList{"MOTO"}
                                 << false;
        QTest::newRow("field 2") << int(OpcaoBusca::Campo2) << t << "2020" << "ANO COLLATE WIN_PTBR = ?" << QVariantList{"2020"} << false;
        QTest::newRow("field 3") << int(OpcaoBusca::Campo3) << t << "HONDA" << "MARCA COLLATE WIN_PTBR = ?" << QVariantList{"HONDA"}
                                 << false;
        QTest::newRow("field 4") << int(OpcaoBusca::Campo4) << t << "1000" << "KM COLLATE WIN_PTBR = ?" << QVariantList{"1000"} << false;
        QTest::newRow("field 5") << int(OpcaoBusca::Campo5) << t << "CG" << "MODELO COLLATE WIN_PTBR = ?" << QVariantList{"CG"} << false;
        // Texts longer than their column match nothing and never reach the
        // database; blanks after the text do not count.
        QTest::newRow("year, 5 characters") << int(OpcaoBusca::Campo2) << t << "20201" << "ANO COLLATE WIN_PTBR = ?" << QVariantList{}
                                            << true;
        QTest::newRow("year, a blank after it") << int(OpcaoBusca::Campo2) << t << "2020   " << "ANO COLLATE WIN_PTBR = ?"
                                                << QVariantList{"2020"} << false;
        QTest::newRow("equipment, 21 characters") << int(OpcaoBusca::Campo1) << t << QString(21, 'X')
                                                  << "EQUIPAMENTO COLLATE WIN_PTBR = ?" << QVariantList{} << true;
        QTest::newRow("equipment, 20 characters") << int(OpcaoBusca::Campo1) << t << QString(20, 'X')
                                                  << "EQUIPAMENTO COLLATE WIN_PTBR = ?" << QVariantList{QString(20, 'X')} << false;
        QTest::newRow("brand, 16") << int(OpcaoBusca::Campo3) << t << QString(16, 'X') << "MARCA COLLATE WIN_PTBR = ?"
                                   << QVariantList{} << true;
        QTest::newRow("mileage, 16") << int(OpcaoBusca::Campo4) << t << QString(16, '1') << "KM COLLATE WIN_PTBR = ?"
                                     << QVariantList{} << true;
        QTest::newRow("model, 16") << int(OpcaoBusca::Campo5) << t << QString(16, 'X') << "MODELO COLLATE WIN_PTBR = ?"
                                   << QVariantList{} << true;
        QTest::newRow("name, 41 characters") << int(OpcaoBusca::NomeCliente) << t << QString(41, 'X')
                                             << "CLIENTE COLLATE WIN_PTBR CONTAINING ?" << QVariantList{} << true;
        QTest::newRow("name, 40 characters") << int(OpcaoBusca::NomeCliente) << t << QString(40, 'X')
                                             << "CLIENTE COLLATE WIN_PTBR CONTAINING ?" << QVariantList{QString(40, 'X')}
                                             << false;
    }
    void busca()
    {
        QFETCH(int, opcao);
        QFETCH(TipoBusca, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(bool, nenhuma);
        const Condicao c = opcao == -2 ? CondicaoTipoBusca(tipo) : CondicaoOpcaoBusca(OpcaoBusca(opcao), texto);
        QCOMPARE(c.sql, sql);
        QCOMPARE(c.valores, valores);
        QCOMPARE(c.nenhuma, nenhuma);
    }

    void opcoes()
    {
        QCOMPARE(ItensOpcoesBusca({"Aparelho", "Ano", "Marca", "Km/Outros", "Modelo"}),
                 QStringList({"Nome cliente", "Cod. cliente", "Aparelho", "Ano", "Marca", "Km/Outros", "Modelo"}));
    }

    // The report's condition for what the launch screen holds.
    void condicao_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tecnico");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        const QString todos = kTecnicoTodos;
        const QString vazio = "  /  /  ";
        QTest::newRow("concluded, technician 3, March")
            << "08 - Serviço concluido" << "0003 - CARLOS" << "01/03/25" << "31/03/25"
            << "STATUS = ? and TECNICO = ? and DATACONCLUSAO between ? and ?"
            << QVariantList{"8", "0003", QDate(2025, 3, 1), QDate(2025, 3, 31)};
        QTest::newRow("concluded, every technician, no dates")
            << "08 - Serviço concluido" << todos << vazio << vazio << "STATUS = ?" << QVariantList{"8"};
        QTest::newRow("one date only: no period")
            << "08 - Serviço concluido" << todos << "01/03/25" << vazio << "STATUS = ?" << QVariantList{"8"};
        QTest::newRow("dates left from 08 do not count for 01")
            << "01 - Entrada para serviço" << todos << "01/03/25" << "31/03/25" << "STATUS = ?" << QVariantList{"1"};
        QTest::newRow("trailing blank of 06") << "06 - Sem Conserto " << "0012 - ANA" << vazio << vazio
                                              << "STATUS = ? and TECNICO = ?" << QVariantList{"6", "0012"};
        QTest::newRow("typed 00: every status") << "00" << todos << vazio << vazio << "" << QVariantList{};
        QTest::newRow("typed 10") << "10 - X" << todos << vazio << vazio << "STATUS = ?" << QVariantList{"10"};
    }
    void condicao()
    {
        QFETCH(QString, status);
        QFETCH(QString, tecnico);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        Condicao c;
        QString erro;
        QVERIFY(CondicaoRelatorio({status, tecnico, de, ate}, &c, &erro));
        QCOMPARE(c.sql, sql);
        QCOMPARE(c.valores, valores);
    }

    void dataInvalida()
    {
        Condicao c;
        QString erro;
        QVERIFY(!CondicaoRelatorio({"08 - Serviço concluido", kTecnicoTodos, "32/03/25", "31/03/25"}, &c, &erro));
        QCOMPARE(erro, QString("'32/03/25' não é uma data válida"));
        // With another status the dates are not read at all.
        QVERIFY(CondicaoRelatorio({"07 - Orçamento concluido", kTecnicoTodos, "32/03/25", "31/03/25"}, &c, &erro));
    }

    void comissao_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<double>("servicos");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("valor"); // empty: no commission line
        QTest::newRow("10 %") << "10" << 1234.5 << "   10" << "123,45";
        QTest::newRow("blanks around") << " 7 " << 100.0 << "    7" << "7,00";
        QTest::newRow("half a cent up") << "5" << 10.1 << "    5" << "0,51";
        QTest::newRow("no services") << "10" << 0.0 << "   10" << "0,00";
        QTest::newRow("0: none") << "0" << 500.0 << "" << "";
        QTest::newRow("decimals: forced to 0, none") << "2,5" << 500.0 << "" << "";
        QTest::newRow("letters: none") << "dez" << 500.0 << "" << "";
        QTest::newRow("empty: none") << "" << 500.0 << "" << "";
    }
    void comissao()
    {
        QFETCH(QString, digitada);
        QFETCH(double, servicos);
        QFETCH(QString, taxa);
        QFETCH(QString, valor);
        const ComissaoServicos c = CalculaComissao(TaxaComissao(digitada), Centavos::De(servicos));
        QCOMPARE(c.mostra, !valor.isEmpty());
        QCOMPARE(c.legenda, valor.isEmpty() ? QString() : QString("Comissão sobre serviços"));
        QCOMPARE(c.taxa, taxa);
        QCOMPARE(c.valor.trimmed(), valor);
    }

    void itensStatus()
    {
        const QStringList itens = ItensStatusRelatorio();
        QCOMPARE(itens.size(), 8);
        QCOMPARE(itens.first(), QString("01 - Entrada para serviço"));
        QCOMPARE(itens.at(2), QString("03-  Serviço Autorizado"));
        QCOMPARE(itens.at(5), QString("06 - Sem Conserto "));
        QCOMPARE(itens.last(), QString("08 - Serviço concluido"));
    }
};

MARVETTA_REGISTER_TEST(TestRelatoriosServicoRegras)

MARVETTA_TEST_MAIN_REGISTERED(QCoreApplication)
#include "tst_relatorios_regras.moc"
