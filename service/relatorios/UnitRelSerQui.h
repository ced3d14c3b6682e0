#pragma once
#include "core/nucleo/Dinheiro.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"
#include "service/relatorios/RelatoriosServico.h"

#include <QObject>

struct DadosEmpresa;

// "Relatório de Seviços" on Letter paper: per order its number, customer,
// conclusion date, the status chosen and the technician, then its services,
// parts and total; the sums and the technician's commission at the end.
// Never shown itself: TFormRelServ fills it, previews QuickRep1 and frees it.
class TFormRelSerQui : public QObject {
    Q_OBJECT
public:
    // Over the launch screen's work table (see PreparaTabRela).
    explicit TFormRelSerQui(db::MemTable *tabRela, QObject *parent = nullptr);

    // The status text as the list shows it (every line prints it), the rate
    // as the report takes it (TaxaComissao), the shop's row.
    void Legendas(const QString &status, const QString &taxa, const DadosEmpresa &empresa);

    report::Relatorio QuickRep1;
    // The running sums: back to 0 once the footer has printed, so printing
    // again from the preview repeats the figures.
    Centavos SomaServicos, SomaPecas, SomaTotal;

private:
    db::MemTable *m_tab;
    QString m_taxa;
};

// The work table TabRela: Codigo, Cliente, Data, Tecnico as the report reads
// them, with each order's technician text and totals beside them.
void PreparaTabRela(db::MemTable &tabRela);
void EncheTabRela(db::MemTable &tabRela, const QVector<servico::LinhaRelatorioServicos> &linhas);
