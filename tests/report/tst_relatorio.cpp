#include "platform/db/MemTable.h"
#include "platform/regional/Regional.h"
#include "platform/report/Relatorio.h"
#include "tests/report/Apoio.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

using namespace report;

namespace {

// The texts of a prepared document by kind of band.
QStringList textos(const Documento &d, TipoLinha tipo)
{
    QStringList r;
    for (const LinhaBanda &l : d.linhas())
        if (l.tipo == tipo) {
            QStringList cs;
            for (const Celula &c : l.celulas)
                cs << c.texto;
            r << cs.join(u'|');
        }
    return r;
}

} // namespace

// The engine: bands, groups, sums, pages, captions set by the launcher.
class TestRelatorio : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString gravaLayout(const QString &nome, const QByteArray &json)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(json);
        return caminho;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(15, 30, 5)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }

    // 2,000 rows in groups over many pages: every page has its headers and
    // its number, every row prints once, each group and the report total
    // what their rows add up to.
    void paginacao()
    {
        const int n = 2000, porCaixa = 300;
        auto dados = apoio::vendas(n, porCaixa);
        Relatorio rel(apoio::layout("vendas.json"));
        QVERIFY2(rel.carregado(), qPrintable(rel.erro()));
        rel.setDados(dados.get());
        rel.setTexto("Empresa", "MERCEARIA SÃO JOÃO");
        const QString pdf = m_dir.filePath("vendas.pdf");
        const Resultado r = rel.exporta(Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));

        QString erro;
        const QStringList paginas = apoio::paginasPdf(pdf, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(paginas.size() > 30, qPrintable(QString::number(paginas.size())));
        const QRegularExpression linha(QStringLiteral("^\\s*(\\d+)\\s+\\d\\d/\\d\\d/\\d\\d\\s+CLIENTE (\\d{5}) AÇÚCAR\\s+([\\d.,]+)\\s*$"),
                                       QRegularExpression::MultilineOption);
        std::set<int> notas;
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &t = paginas[p];
            QVERIFY2(t.contains("RELATÓRIO DE VENDAS"), qPrintable(QString("page %1").arg(p + 1)));
            QVERIFY2(t.contains("MERCEARIA SÃO JOÃO"), qPrintable(QString("page %1").arg(p + 1)));
            QVERIFY2(t.contains(QString("Pagina %1 de %2").arg(p + 1).arg(paginas.size())), qPrintable(t.left(400)));
            QVERIFY2(t.contains("Relatório emitido em : 14/03/25 15:30:05"), qPrintable(t.left(400)));
            QVERIFY2(QRegularExpression("NOTA\\s+DATA\\s+CLIENTE\\s+VALOR").match(t).hasMatch(), qPrintable(t.left(600)));
            for (auto it = linha.globalMatch(t); it.hasNext();) {
                const auto m = it.next();
                const int nota = m.captured(1).toInt();
                QCOMPARE(m.captured(2).toInt(), nota);
                QCOMPARE(m.captured(3), apoio::dinheiro(apoio::valorDaVenda(nota - 1)));
                QVERIFY2(notas.insert(nota).second, qPrintable(QString("row %1 twice").arg(nota)));
            }
        }
        QCOMPARE(int(notas.size()), n);

        const QString tudo = paginas.join('\f');
        double geral = 0;
        for (int caixa = 1; caixa <= (n + porCaixa - 1) / porCaixa; ++caixa) {
            double soma = 0;
            int conta = 0;
            for (int i = (caixa - 1) * porCaixa; i < std::min(n, caixa * porCaixa); ++i, ++conta)
                soma += apoio::valorDaVenda(i);
            geral += soma;
            const QRegularExpression total(QString("Total do caixa %1\\s+%2\\s+%3\\b")
                                               .arg(caixa, 3, 10, QChar('0'))
                                               .arg(QRegularExpression::escape(apoio::dinheiro(soma)))
                                               .arg(conta));
            QVERIFY2(total.match(tudo).hasMatch(), qPrintable(total.pattern()));
            QVERIFY(tudo.contains(QString("Caixa: %1").arg(caixa, 3, 10, QChar('0'))));
        }
        const QRegularExpression totalGeral(
            QString("TOTAL GERAL\\s+%1\\s+%2").arg(QRegularExpression::escape(apoio::dinheiro(geral))).arg(n));
        QVERIFY2(totalGeral.match(paginas.last()).hasMatch(), qPrintable(paginas.last().right(600)));
    }

    // No rows: the headers, a line that says so, and zero totals.
    void semLinhas()
    {
        auto dados = apoio::vendas(0, 10);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        const Documento d = rel.prepara();
        QVERIFY2(d.valido(), qPrintable(rel.erro()));
        QCOMPARE(d.paginas(), 1);
        QCOMPARE(textos(d, TipoLinha::SemRegistros), QStringList{"Nenhum registro encontrado."});
        QCOMPARE(textos(d, TipoLinha::CabecalhoColunas), QStringList{"NOTA|DATA|CLIENTE|VALOR"});
        QCOMPARE(textos(d, TipoLinha::Detalhe), QStringList());
        QCOMPARE(textos(d, TipoLinha::RodapeGrupo), QStringList());
        QCOMPARE(textos(d, TipoLinha::Sumario), QStringList{"TOTAL GERAL|0,00|0"});
    }

    // A launcher's handler decides per row and sets a caption; sums count
    // only the rows that printed; a switched-off band leaves no line.
    void tratadoresDoLancador()
    {
        auto dados = apoio::vendas(6, 3);
        Relatorio rel(apoio::layout("vendas.json"));
        rel.setDados(dados.get());
        rel.setBandaAtiva("caixa.cabecalho", false);
        QStringList vistas;
        rel.antesDeImprimir("detalhe", [&] {
            // The dataset stands on the band's row.
            const int nota = dados->FieldByName("NOTA").AsInteger();
            vistas << QString::number(nota);
            rel.setTexto("Valor", nota == 2 ? "cortesia" : QString());
            if (nota != 2)
                rel.limpaTexto("Valor");
            return nota != 5;
        });
        QStringList rodapes;
        rel.antesDeImprimir("caixa.rodape", [&] {
            rodapes << dados->FieldByName("NOTA").AsString();
            return true;
        });
        const Documento d = rel.prepara();
        QVERIFY2(d.valido(), qPrintable(rel.erro()));
        QCOMPARE(vistas, (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Group footers see the last row of their group.
        QCOMPARE(rodapes, (QStringList{"3", "6"}));
        const QStringList det = textos(d, TipoLinha::Detalhe);
        QCOMPARE(det.size(), 5);
        QVERIFY2(det[1].endsWith("|cortesia"), qPrintable(det[1]));
        QCOMPARE(textos(d, TipoLinha::CabecalhoGrupo), QStringList());
        const double caixa2 = apoio::valorDaVenda(3) + apoio::valorDaVenda(5);
        QCOMPARE(textos(d, TipoLinha::RodapeGrupo)[1], "Total do caixa 002|" + apoio::dinheiro(caixa2) + "|2");
    }

    // A text set to fit ("ajusta") is drawn in a smaller font when wider
    // than its box and keeps the box's edges, down to 4 points; a text that
    // fits is drawn as without it; a text without it keeps its font.
    void textoAjustado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("opcoes");
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("cabe");
        const QString largo(30, u'W');
        QTest::newRow("wide, to fit") << largo << R"("ajusta": true)" << 200 << true;
        QTest::newRow("wide, to fit, right-aligned") << largo << R"("ajusta": true, "alinha": "direita")" << 200 << true;
        QTest::newRow("wide, to fit, centred, bold")
            << largo << R"("ajusta": true, "alinha": "centro", "fonte": {"negrito": true})" << 200 << true;
        QTest::newRow("words, to fit, italic") << "MARIA APARECIDA DOS SANTOS SIL"
                                               << R"("ajusta": true, "fonte": {"italico": true})" << 120 << true;
        QTest::newRow("wide, as it comes") << largo << QString() << 200 << false;
        QTest::newRow("wider than 4 points allow") << largo << R"("ajusta": true)" << 100 << false;
        QTest::newRow("narrow, to fit") << "ABC" << R"("ajusta": true)" << 200 << true;
    }
    void textoAjustado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, opcoes);
        QFETCH(int, largura);
        QFETCH(bool, cabe);
        // The box starts at the left margin (38 px).
        auto desenha = [&](const QString &extra) {
            const QString caminho = gravaLayout("ajusta.json", QString(R"J({
                "fonte": {"familia": "Arial", "tamanho": 9},
                "bandas": {"titulo": {"altura": 40, "elementos": [
                  {"tipo": "texto", "nome": "T", "x": 0, "y": 0, "w": %1, "texto": "" %2}
                ]}}})J").arg(largura).arg(extra.isEmpty() ? QString() : ", " + extra).toUtf8());
            Relatorio rel(caminho);
            if (!rel.carregado())
                qWarning() << rel.erro();
            rel.setTexto("T", texto);
            return rel.prepara().imagem(0, 96);
        };
        const QImage img = desenha(opcoes);
        QVERIFY(!img.isNull());
        int esquerda = img.width(), direita = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 224) {
                    esquerda = std::min(esquerda, x);
                    direita = std::max(direita, x);
                }
        QVERIFY2(direita >= 0, "nothing drawn");
        const bool dentro = esquerda >= 37 && direita <= 38 + largura + 1;
        QVERIFY2(dentro == cabe,
                 qPrintable(QString("ink from %1 to %2, box 38..%3").arg(esquerda).arg(direita).arg(38 + largura)));
        if (cabe) // not shrunk further than it needs: it fills most of its box
            QVERIFY2(direita - esquerda > (texto == "ABC" ? 10 : largura * 3 / 4),
                     qPrintable(QString("ink from %1 to %2").arg(esquerda).arg(direita)));
        if (texto == "ABC") // already fits: drawn exactly as without the option
            QCOMPARE(img, desenha(QString()));
    }

    // Variables, functions, conditions and page-scoped sums from a layout
    // written here; Letter, landscape.
    void expressoesEPapel()
    {
        const QString caminho = gravaLayout("expr.json", R"J({
            "papel": "Carta", "orientacao": "paisagem",
            "bandas": {
              "detalhe": {"altura": 400, "elementos": [
                {"tipo": "expr", "x": 0, "y": 0, "w": 300, "expr": "iif(VALOR > 10, 'alto', 'baixo') + ' ' + rotulo"},
                {"tipo": "expr", "x": 300, "y": 0, "w": 100, "expr": "dobro(VALOR)", "mascara": "0.0"},
                {"tipo": "expr", "x": 400, "y": 0, "w": 100, "expr": "saldo + soma(VALOR)", "mascara": "0.00"},
                {"tipo": "texto", "x": 500, "y": 0, "w": 100, "texto": "so alto", "visivelSe": "VALOR > 10"}
              ]},
              "rodapePagina": {"altura": 20, "elementos": [
                {"tipo": "soma", "x": 0, "y": 0, "w": 100, "expr": "VALOR", "mascara": "0.00"},
                {"tipo": "texto", "x": 200, "y": 0, "w": 100, "texto": "{pagina}/{paginas}"}
              ]}
            }})J");
        auto dados = apoio::vendas(4, 10); // 10,00 10,25 10,50 10,75
        Relatorio rel(caminho);
        QVERIFY2(rel.carregado(), qPrintable(rel.erro()));
        rel.setDados(dados.get());
        rel.setVariavel("rotulo", "R");
        rel.setVariavel("saldo", 100.0);
        rel.setFuncao("dobro", [](const QVariantList &a) { return a.value(0).toDouble() * 2; });
        const Documento d = rel.prepara();
        QVERIFY2(d.valido(), qPrintable(rel.erro()));
        QCOMPARE(d.tamanhoPagina().toSize(), QSize(1056, 816));
        QCOMPARE(d.layoutPagina().orientation(), QPageLayout::Landscape);
        // 816 px of paper, 38 px margins, a 20 px footer: one 400 px row a page.
        QCOMPARE(d.paginas(), 4);
        QCOMPARE(textos(d, TipoLinha::Detalhe),
                 (QStringList{"baixo R|20,0|110,00", "alto R|20,5|120,25|so alto", "alto R|21,0|130,75|so alto",
                              "alto R|21,5|141,50|so alto"}));
        QCOMPARE(textos(d, TipoLinha::RodapePagina), (QStringList{"10,00|1/4", "10,25|2/4", "10,50|3/4", "10,75|4/4"}));

        const QString pdf = m_dir.filePath("carta.pdf");
        QVERIFY(rel.exporta(Formato::Pdf, pdf).ok);
        QString erro;
        const QString info = apoio::le("pdfinfo", {pdf}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts \\(letter\\)")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+4\\b")), qPrintable(info));
    }

    // A handler sets the height of the row it prints on (in the layout's
    // unit): each row takes its own, the page breaks where the rows really
    // end, and a negative height gives the layout's back.
    void alturaPorLinha()
    {
        const QString caminho = gravaLayout("altura.json", R"J({
            "unidade": "mm", "margens": 0, "papel": "A4",
            "bandas": { "detalhe": {"altura": 10, "elementos": [
                {"tipo": "campo", "x": 0, "y": 0, "w": 50, "campo": "NOTA"} ]} }})J");
        auto dados = apoio::vendas(50, 100);
        Relatorio rel(caminho);
        QVERIFY2(rel.carregado(), qPrintable(rel.erro()));
        rel.setDados(dados.get());
        rel.antesDeImprimir("detalhe", [&] {
            // Odd rows 5 mm, even rows the layout's 10 mm.
            rel.setAlturaBanda("detalhe", dados->FieldByName("NOTA").AsInteger() % 2 ? 5 : -1);
            return true;
        });
        const Documento d = rel.prepara();
        QVERIFY2(d.valido(), qPrintable(rel.erro()));
        const double mm = 96.0 / 25.4;
        QVector<double> ys;
        for (const Traco &t : d.tracos(0))
            ys << t.r.y() / mm;
        QVERIFY(ys.size() >= 4);
        QCOMPARE(qRound(ys[1] * 10), 50);  // after a 5 mm row
        QCOMPARE(qRound(ys[2] * 10), 150); // after a 10 mm row
        QCOMPARE(qRound(ys[3] * 10), 200);
        // 297 mm of paper: 19 pairs of 15 mm and a 5 mm row fit, the 40th
        // row (10 mm) starts page 2.
        QCOMPARE(d.tracos(0).size(), 39);
        QCOMPARE(d.paginas(), 2);
        QCOMPARE(d.tracos(1).size(), 11);
    }

    // Frames, lines and pictures reach the PDF; a picture can come from a
    // file beside the layout or from the launcher.
    void figuras()
    {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(QColor(43, 87, 154));
        QVERIFY(logo.save(m_dir.filePath("logo.png")));
        const QString caminho = gravaLayout("figuras.json", R"J({
            "papel": "A4", "unidade": "mm",
            "bandas": {"titulo": {"altura": 40, "elementos": [
                {"tipo": "quadro", "x": 0, "y": 0, "w": 190, "h": 38, "espessura": 0.5},
                {"tipo": "imagem", "x": 2, "y": 2, "w": 30, "h": 15, "arquivo": "logo.png"},
                {"tipo": "imagem", "nome": "Foto", "x": 40, "y": 2, "w": 30, "h": 15},
                {"tipo": "linha", "x": 2, "y": 20, "w": 186, "h": 0, "estilo": "pontilhada"},
                {"tipo": "texto", "x": 2, "y": 22, "w": 186, "h": 14, "quebra": true,
                 "texto": "Aos quatorze dias do mês de março do ano de dois mil e vinte e cinco pagarei por esta única via de nota promissória"}
            ]},
            "detalhe": {"altura": 20, "elementos": [{"tipo": "imagem", "x": 0, "y": 0, "w": 20, "h": 20, "campo": "FOTO"}]}}})J");
        Relatorio rel(caminho);
        QVERIFY2(rel.carregado(), qPrintable(rel.erro()));
        QImage foto(10, 10, QImage::Format_RGB32);
        foto.fill(Qt::red);
        rel.setImagem("Foto", foto);
        // A picture stored in a field, as product photos are.
        db::MemTable fotos;
        fotos.addField("FOTO", QMetaType::QByteArray);
        fotos.Open();
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            QImage verde(8, 8, QImage::Format_RGB32);
            verde.fill(Qt::green);
            verde.save(&b, "PNG");
        }
        fotos.Append();
        fotos.FieldByName("FOTO").setValue(png);
        fotos.Post();
        rel.setDados(&fotos);
        const QString pdf = m_dir.filePath("figuras.pdf");
        const Resultado r = rel.exporta(Formato::Pdf, pdf);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QString erro;
        const QString imagens = apoio::le("pdfimages", {"-list", pdf}, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(imagens.split('\n', Qt::SkipEmptyParts).size() - 2, 3); // two header lines
        const QString texto = apoio::paginasPdf(pdf, &erro).join(' ').simplified();
        QVERIFY2(texto.contains("Aos quatorze dias do mês de março"), qPrintable(texto));
        QVERIFY2(texto.contains("única via de nota promissória"), qPrintable(texto));
    }
};

MARVETTA_REGISTER_TEST(TestRelatorio)
#include "tst_relatorio.moc"
