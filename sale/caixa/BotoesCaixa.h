#pragma once

namespace db {
class Connection;
}

// The cash commands of the sale screen's buttons. Each asks for the
// signature its operation needs (restricted-operation dialog and rights
// bit), answers a refusal, and opens its screen; the sale screen calls them
// and then refreshes what it shows. The screens work on the connection
// given. The ribbon reaches TFormAbrFec and TFormFecha through the routing
// table with the same checks.

// "Abrir/Fechar Movimento Caixa": bit 1, TFormAbrFec. Returns the open
// session read again afterwards (also in CaixaAtual), refused or not.
int BotaoAbreFechaCaixa(db::Connection &c);
// "Imprimir Movimento Caixa": bit 2, the closing report TFormFecha.
void BotaoImprimeCaixa(db::Connection &c);
// "Sangria Reforço Caixa": bit 128, then the session read again; with none
// open "     Caixa Fechado... abrir caixa primeiro      " instead of TFormSangria.
void BotaoSangria(db::Connection &c);
// "Limite para Sangria": bit 1, refused in a plain system box; TFormLimSangria.
void BotaoLimiteSangria(db::Connection &c);
// "Relatório Tipo Pagamento": bit 1, the takings listing TFormFecDiaPag.
void BotaoTipoPagamento(db::Connection &c);
