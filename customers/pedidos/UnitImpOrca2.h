#pragma once
#include "customers/orcamento/UnitImpOrca.h"
#include "customers/pedidos/ImpressaoEdicao.h"

class QWidget;

// The A4 page of an edited quote: the layout of TFormImpOrca over the
// editing screen's lines (81 columns, cut at 140).
class TFormImpOrca2 : public TFormImpOrca {
    Q_OBJECT
public:
    explicit TFormImpOrca2(QObject *parent = nullptr);

protected:
    bool componha(db::Connection &c, const OrcamentoImpresso &o, PaginaPedido *p, QString *erro) override;
};

// What a print of the editing screen ended with. In every case the screen
// enables its two print buttons again; the item fields are cleared unless
// the printer was not found or the header save was refused.
enum class FimImpressaoEdicao {
    Impresso,                // shown in the preview or sent to the printer
    NaoImpresso,             // Cupom.INI line 9 "Nao Imprimir"
    ImpressoraNaoEncontrada, // "Impressora não encontrada" shown
    CabecalhoRecusado,       // conversion error shown (blank/non-numeric code or discount)
    Erro                     // " Erro ao gerar relatorio " shown
};
// True when the item fields are to be cleared afterwards.
bool LimpaItensApos(FimImpressaoEdicao fim);

// Format "1": the receipt. o holds the screen's values (customer, seller
// list text, "Tipo de Venda", discount, totals, promotions, instalments);
// its items are read from ORCAITEM by the number. The format goes back to
// "1" afterwards.
FimImpressaoEdicao ImprimeEdicaoCompacto(db::Connection &c, int numero, const CabecalhoOrcamento &h,
                                         OrcamentoImpresso o, QString *erro = nullptr);
// Format "2": the A4 page in the report preview.
FimImpressaoEdicao ImprimeEdicaoCompleto(db::Connection &c, int numero, const CabecalhoOrcamento &h,
                                         OrcamentoImpresso o, QString *erro = nullptr, QWidget *parent = nullptr);
