#pragma once
#include "finance/relatorios/RelatoriosReceber.h"

namespace db {
class Connection;
}

// The four printed listings of payable titles: what their launch screens
// ask turned into one query over PAGARQ with every value bound. The rows
// come out in the columns the receivable listings print (DIA the day the
// groups go by), so one report form serves both files.

enum class RelatorioPagar {
    Baixados,      // settled in the period, by settlement date; the supplier's current name
    Emitidos,      // issued in the period
    Periodo,       // due in the period
    PorFornecedor, // due in the period, headed "CLIENTE"
};

inline const QString kTodosTiposPagar = QStringLiteral("000 Todos");

struct FiltroPagar {
    RelatorioPagar relatorio = RelatorioPagar::Periodo;
    QString de, ate;       // "dd/mm/yy"
    QString fornecedor;    // "0": every supplier; not a whole number counts as "0"
    SituacaoRelatorio situacao = SituacaoRelatorio::Abertos; // period and by-supplier listings
    QString tipo;          // the settled listing's type list: kTodosTiposPagar or "007 NOME"
};

// The query and captions. False with kMsgErroRelatorio for a date that is
// empty or no date, and with MsgPagar::FaltaTipo when the settled listing
// has no type chosen. A type other than kTodosTiposPagar keeps its titles
// only. Rows ordered by the group's date, then supplier code, then ID.
bool ComporConsultaPagar(const FiltroPagar &filtro, ConsultaRelatorio *consulta, QString *erro);

// The settled listing's type list: kTodosTiposPagar, then the settlement
// types as the title screen lists them.
bool ListaTiposPagar(db::Connection &c, QStringList *itens, QString *erro);
