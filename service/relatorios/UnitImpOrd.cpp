/*
 * Turns one service order into a printed page and shows it in a preview. The constructor sets the
 * texts that no order changes, defines the fields of Linhas and hooks the callbacks for the detail
 * lines and section headings. Preenche then writes the order into Linhas and into the page's named
 * elements, and must run before the preview. The callbacks read whichever row Linhas stands on, so
 * the table's current record decides what a band shows. ImprimeOrdemServico does the whole run: it
 * reads the order, stops with a message on failure, fills the form and opens the preview.
 */
#include "service/relatorios/UnitImpOrd.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Field.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "service/ordens/OrdensServico.h"

#include <QPainter>

using namespace servico;

namespace {

const QString kMsgOrdemNaoEncontrada = QStringLiteral("Ordem de Serviço não localizada.");

QString dataImpressa(const QDate &d)
{
    return d.isValid() ? regional::dateToStr(d) : QString();
}

// "0.00", blank for 0 (a service's continuation lines show only their text).
QString valorOuBranco(double v)
{
    // Only an exact 0 goes blank; a tiny amount such as 0.004 still goes through the format.
    return v == 0 ? QString() : regional::formatFloat(u"0.00", v);
}

} // namespace

QImage LogoNaCaixa(const QImage &logo, const QSize &caixa, int escala)
{
    // AjustaLogo decides the drawn size within the box; when it has no width or no height there is
    // nothing to draw, and the null picture tells the caller so.
    const QSize tamanho = AjustaLogo(logo.size(), caixa);
    if (tamanho.isEmpty())
        return {};
    // The canvas has the box's proportions, enlarged by `escala` to keep detail in print. With a
    // scale of 4, a 100x50 box gives a 400x200 canvas, and a logo adjusted to 50x50 is drawn at
    // 200x200; stretched over the box it measures 50x50 again, undistorted.
    QImage tela(caixa * escala, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this the part beside the logo would show
    // garbage.
    tela.fill(Qt::transparent);
    QPainter p(&tela);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), tamanho * escala), logo);
    // The painter lets go of the picture before it is returned.
    p.end();
    return tela;
}

TFormImpOrd::TFormImpOrd(QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitImpOrd.json"))
{
    Garantia = GarantiaImpressa();
    QuickRep1.setTexto(QStringLiteral("QRMemoGarantia"), Garantia.join(u'\n'));
    const QStringList legendas = LeLegendasEquipamento();
    // Each caption has two elements: index 0 feeds QRLegenda1 and QRLegenda1b. value(i) gives an
    // empty text past the end of the list, so a short list leaves blank captions instead of
    // reading out of range.
    for (int i = 0; i < kQuantidadeLegendas; ++i) {
        QuickRep1.setTexto(QStringLiteral("QRLegenda%1").arg(i + 1), legendas.value(i));
        QuickRep1.setTexto(QStringLiteral("QRLegenda%1b").arg(i + 1), legendas.value(i));
    }

    // The fields are defined before Open, and the names must match those the callbacks and
    // Preenche look up. QUANT can hold null, which prints differently from 0 on a part's line.
    Linhas.addField(QStringLiteral("TIPO"), QMetaType::Int);
    Linhas.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    Linhas.addField(QStringLiteral("NOME"), QMetaType::QString);
    Linhas.addField(QStringLiteral("QUANT"), QMetaType::Double);
    Linhas.addField(QStringLiteral("VALOR"), QMetaType::Double);
    Linhas.addField(QStringLiteral("TOTAL"), QMetaType::Double);
    Linhas.addField(QStringLiteral("VAZIO"), QMetaType::Int);
    Linhas.Open();
    QuickRep1.setDados(&Linhas);

    // Runs for each detail row. Returning false keeps the placeholder row of an empty section off
    // the page, while its heading and total still print.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        if (Linhas.FieldByName(QStringLiteral("VAZIO")).AsInteger() == 1)
            return false;
        const bool servico = Linhas.FieldByName(QStringLiteral("TIPO")).AsInteger() == 1;
        const double valor = Linhas.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const double total = Linhas.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        const QVariant quant = Linhas.FieldByName(QStringLiteral("QUANT")).Value();
        // Services blank out zeros in all three columns and show the quantity without decimals.
        // Parts print their zeros, so a free part shows a value and total of 0 in the "0.00"
        // format; their quantity keeps its decimals, and only a null one is blank.
        if (servico) {
            const double q = quant.isNull() ? 0 : quant.toDouble();
            QuickRep1.setTexto(QStringLiteral("QRValor"), valorOuBranco(valor));
            QuickRep1.setTexto(QStringLiteral("QRQuant"), q == 0 ? QString() : regional::formatFloat(u"0", q));
            QuickRep1.setTexto(QStringLiteral("QRTotal"), valorOuBranco(total));
        } else {
            QuickRep1.setTexto(QStringLiteral("QRValor"), regional::formatFloat(u"0.00", valor));
            QuickRep1.setTexto(QStringLiteral("QRQuant"), quant.isNull() ? QString() : regional::floatToStr(quant.toDouble()));
            QuickRep1.setTexto(QStringLiteral("QRTotal"), regional::formatFloat(u"0.00", total));
        }
        return true;
    });
    // The heading takes its section from the current row: TIPO 1 is services, and other values
    // fall to parts.
    QuickRep1.antesDeImprimir(QStringLiteral("secao.cabecalho"), [this] {
        const bool servico = Linhas.FieldByName(QStringLiteral("TIPO")).AsInteger() == 1;
        QuickRep1.setTexto(QStringLiteral("QRTituloSecao"), servico ? QStringLiteral("RELAÇÃO DOS SERVICOS EXECUTADOS")
                                                                    : QStringLiteral("RELAÇÃO DOS PRODUTOS/PEÇAS UTILIZADOS"));
        QuickRep1.setTexto(QStringLiteral("QRColunaNome"), servico ? QStringLiteral("Serviço") : QStringLiteral("Produtos/peças"));
        return true;
    });
}

void TFormImpOrd::Preenche(const OrdemImpressa &ordem, const QString &legendaNumero, const QString &tecnico,
                           const QImage &logo)
{
    // Rows of an earlier fill go first, so the same form can be filled again without mixing two
    // orders.
    Linhas.EmptyTable();
    // Adds one complete row. TOTAL is a Double field, so the Centavos amount is stored in reais;
    // VAZIO is 1 only for the placeholder of an empty section.
    auto linha = [this](int tipo, const QString &codigo, const QString &nome, const QVariant &quant, double valor,
                        Centavos total, bool vazio) {
        Linhas.Append();
        Linhas.FieldByName(QStringLiteral("TIPO")).setValue(tipo);
        Linhas.FieldByName(QStringLiteral("CODIGO")).setValue(codigo);
        Linhas.FieldByName(QStringLiteral("NOME")).setValue(nome);
        Linhas.FieldByName(QStringLiteral("QUANT")).setValue(quant);
        Linhas.FieldByName(QStringLiteral("VALOR")).setValue(valor);
        Linhas.FieldByName(QStringLiteral("TOTAL")).setValue(total.Reais());
        Linhas.FieldByName(QStringLiteral("VAZIO")).setValue(vazio ? 1 : 0);
        Linhas.Post();
    };
    // Rows of one TIPO stay together, services first, because the headings and footers go by the
    // row's TIPO. An order with two services and no parts gives TIPO 1, 1, 2, the last one with
    // VAZIO 1.
    for (const LinhaServicoImpressa &s : ordem.servicos)
        linha(1, QString(), s.nome, s.quant, s.valor, s.total, false);
    if (ordem.servicos.isEmpty())
        linha(1, QString(), QString(), QVariant(), 0, Centavos(), true);
    for (const LinhaPecaImpressa &p : ordem.pecas)
        linha(2, p.codigo, p.nome, p.quant, p.valor, p.total, false);
    if (ordem.pecas.isEmpty())
        linha(2, QString(), QString(), QVariant(), 0, Centavos(), true);
    // Appending leaves the table on its last row; the report has to start from the first.
    Linhas.First();

    const QString totalServicos = TotalImpresso(ordem.totalServicos);
    const QString totalPecas = TotalImpresso(ordem.totalPecas);
    // Registered here and not in the constructor because it needs this order's totals. They are
    // copied into the callback, which therefore does not depend on `ordem` still existing when the
    // footer prints.
    QuickRep1.antesDeImprimir(QStringLiteral("secao.rodape"), [this, totalServicos, totalPecas] {
        const bool servico = Linhas.FieldByName(QStringLiteral("TIPO")).AsInteger() == 1;
        QuickRep1.setTexto(QStringLiteral("QRLegendaTotal"),
                           servico ? QStringLiteral("Total do Servicos") : QStringLiteral("Total do Produtos"));
        QuickRep1.setTexto(QStringLiteral("QRTotalSecao"), servico ? totalServicos : totalPecas);
        return true;
    });
    QuickRep1.setTexto(QStringLiteral("QRTotalGeral"), TotalImpresso(ordem.totalGeral()));

    const QString fone = TelefoneLoja();
    const QString cidade = CidadeEmpresa + QStringLiteral("  -  ") + EstadoEmpresa;
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa"), NomeEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabelEndereco"), EnderecoEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabelCidade"), cidade);
    QuickRep1.setTexto(QStringLiteral("QRLabelFone"), QStringLiteral("Fone") + fone);
    QuickRep1.setTexto(QStringLiteral("QRLabelEmpresa2"), NomeEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabelEndereco2"), EnderecoEmpresa);
    QuickRep1.setTexto(QStringLiteral("QRLabelCidade2"), cidade);
    // Without a telephone the stub shows the bare word, with no trailing spaces.
    QuickRep1.setTexto(QStringLiteral("QRLabelFone2"),
                       fone.isEmpty() ? QStringLiteral("Fone") : QStringLiteral("Fone  ") + fone);

    // These elements stand on the page twice, the second under the same name with a "2": QRKm and
    // QRKm2, for example. An element added to this loop needs both names in the report's layout;
    // those set after it have a single place.
    for (const QString &sufixo : {QString(), QStringLiteral("2")}) {
        QuickRep1.setTexto(QStringLiteral("QRLabelNumero") + sufixo, legendaNumero);
        QuickRep1.setTexto(QStringLiteral("QRDataEntrada") + sufixo, dataImpressa(ordem.entrada));
        QuickRep1.setTexto(QStringLiteral("QRDataConclusao") + sufixo, dataImpressa(ordem.conclusao));
        QuickRep1.setTexto(QStringLiteral("QRCodCliente") + sufixo,
                           ordem.codCliente.isNull() ? QString() : ordem.codCliente.toString());
        QuickRep1.setTexto(QStringLiteral("QRNomeCliente") + sufixo, ordem.nomeCliente);
        QuickRep1.setTexto(QStringLiteral("QRMarca") + sufixo, ordem.marca);
        QuickRep1.setTexto(QStringLiteral("QRModelo") + sufixo, ordem.modelo);
        QuickRep1.setTexto(QStringLiteral("QREquipamento") + sufixo, ordem.equipamento);
        QuickRep1.setTexto(QStringLiteral("QRKm") + sufixo, ordem.km);
    }
    QuickRep1.setTexto(QStringLiteral("QREndereco"), ordem.endereco);
    QuickRep1.setTexto(QStringLiteral("QRCidade"), ordem.cidade);
    QuickRep1.setTexto(QStringLiteral("QREstado"), ordem.estado);
    QuickRep1.setTexto(QStringLiteral("QRTelefone"), ordem.telefone);
    QuickRep1.setTexto(QStringLiteral("QRTecnicoStatus"), QStringLiteral("Tecnico.:") + tecnico + QStringLiteral(" / ") +
                                                              QStringLiteral("Status.:") +
                                                              TextoStatusImpresso(ordem.status));
    QuickRep1.setTexto(QStringLiteral("QRDataRetirada"), dataImpressa(ordem.retirada));
    QuickRep1.setTexto(QStringLiteral("QRAno"), ordem.ano);
    QuickRep1.setTexto(QStringLiteral("QRDefeito"), ordem.defeito);
    QuickRep1.setImagem(QStringLiteral("QRImage1"), LogoNaCaixa(logo));
}

void ImprimeOrdemServico(db::Connection &c, int numero, OrigemImpressao origem, qint64 id, const QString &rotuloTecnico,
                         QWidget *parent)
{
    // Either key is enough: number 0 with id 15 goes on, while 0 and 0 leave without a message.
    if (numero <= 0 && id <= 0)
        return;
    OrdemImpressa ordem;
    QString erro;
    // Two different failures: a false return means the reading itself failed and `erro` says why,
    // while a reading that worked but met no order leaves `achada` false.
    if (!LeOrdemImpressa(c, numero, &ordem, &erro, id)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    if (!ordem.achada) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgOrdemNaoEncontrada, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    // Only the order screen's print carries the logo; for other origins the picture stays null and
    // LogoNaCaixa passes that on.
    QImage logo;
    if (origem == OrigemImpressao::TelaOrdem) {
        const QString caminho = CaminhoLogo();
        // A picture that cannot be read leaves the box empty.
        if (!caminho.isEmpty())
            logo.load(files::mapPath(caminho));
    }
    // The form lives on the stack, so its table and callbacks last exactly until visualiza
    // returns.
    TFormImpOrd form;
    // The number comes from the order read, not from the argument, which may be 0 when the caller
    // gave only the id.
    form.Preenche(ordem, LegendaNumeroImpresso(ordem.numero, origem),
                  origem == OrigemImpressao::TelaOrdem ? LinhaTecnicoTela(ordem, rotuloTecnico)
                                                       : LinhaTecnicoLista(ordem),
                  logo);
    form.QuickRep1.visualiza(parent);
}
