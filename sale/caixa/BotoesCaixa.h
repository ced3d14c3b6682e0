#pragma once

class Sessao;

// The cash commands of the sale screen's buttons. Each asks for the
// signature its operation needs (restricted-operation dialog and rights
// bit), answers a refusal, and opens its screen; the sale screen calls them
// and then refreshes what it shows. The screens work in the session given.
// The ribbon reaches TFormAbrFec and TFormFecha through the routing table
// with the same checks.

// "Abrir/Fechar Movimento Caixa": bit 1, TFormAbrFec. Returns the open
// session read again afterwards (also the session's), refused or not.
int BotaoAbreFechaCaixa(const Sessao &sessao);
// "Imprimir Movimento Caixa": bit 2, the closing report TFormFecha.
void BotaoImprimeCaixa(const Sessao &sessao);
// "Sangria Reforço Caixa": bit 128, then the session read again; with none
// open "     Caixa Fechado... abrir caixa primeiro      " instead of TFormSangria.
void BotaoSangria(const Sessao &sessao);
// "Limite para Sangria": bit 1, refused in a plain system box; TFormLimSangria.
void BotaoLimiteSangria(const Sessao &sessao);
// "Relatório Tipo Pagamento": bit 1, the takings listing TFormFecDiaPag.
void BotaoTipoPagamento(const Sessao &sessao);
