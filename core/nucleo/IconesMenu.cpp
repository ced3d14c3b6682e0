/*
 * Picks the theme icon of a menu or launcher button from its caption. A fixed table pairs captions
 * with icon names; it is built the first time a caption is looked up and only read after that. The
 * look-up first folds the caption's blanks, so a caption broken over two lines finds the same
 * entry as one written on a single line. A caption that is not in the table gives an empty name,
 * which is handed on together with the caption and colour so that a picture can still be made.
 */
#include "core/nucleo/IconesMenu.h"

#include "platform/ui/Icones.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// Captions as they stand on the ribbon and the launcher (line breaks and
// doubled blanks count as one blank).
const QHash<QString, QString> &tabela()
{
    // C++ runs the initialiser of a static local once, even if two threads arrive together, so the
    // hash is filled on the first call and later calls only return the reference. It is const:
    // nothing can add a caption while the program runs.
    static const QHash<QString, QString> t = [] {
        // The left side must match the caption as the look-up leaves it: single blanks, none at
        // the ends, same case, same accents, and the "&" of a shortcut kept. Spellings are
        // therefore copied from the screens, odd ones included; correcting one here alone would
        // lose its icon. "Ficha de movimento" and "Ficha de Movimento" differ only in case and
        // need an entry each. Many captions may share one icon name.
        const char *pares[][2] = {
            // Venda
            {"PDV Vendas", "amarok_cart_view"},
            {"Abrir Mov Caixa", "wallet-open"},
            {"Imp Mov Caixa", "document-print"},
            {"Controle de Despesas", "view-categories-expenditures"},
            {"Controle Bancario", "view-bank"},
            {"Cancelar Vendas", "dialog-cancel"},
            {"Excluir Mov Caixa", "edit-delete"},
            {"Alterar Lançamento", "document-edit"},
            {"Conserta estoque", "tools-wizard"},
            // Ordem de serviço
            {"Ordem de Serviço", "tools"},
            {"Ordem Serviço", "tools"},
            {"Listagem Serviços", "view-list-details"},
            {"Cadastro de Serviços", "services"},
            {"Imprimir Serviço", "document-print"},
            {"Configurar Ord de Serviço", "configure"},
            {"Mensagem da Ord Serviço", "mail-message-new"},
            {"Faturar Ordem Serviço", "view-financial-account-cash"},
            // Relatórios (the menus and the plain buttons)
            {"Relatórios de Caixa", "financial-report"},
            {"Relatórios Gerenciais", "office-chart-bar"},
            {"Etiquetas C. Barra", "view-barcode"},
            {"Listagem de Clientes", "view-pim-contacts"},
            {"Listagem de Fornecedores", "x-office-address-book"},
            {"Listagem de produtospor clientes", "package"},
            {"Relatório Fidelidade", "emblem-favorite"},
            {"Aniversariantes", "view-calendar-birthday"},
            {"Clientes em Débitos", "view-financial-list"},
            {"Extrato Conta Corrente Cliente", "view-financial-account"},
            {"Listagem de vendas excluidas", "user-trash-full"},
            {"Exportar Excel/CSV", "x-office-spreadsheet"},
            {"Relatorio de Frete", "package-x-generic"},
            // Funcionários
            {"Cadastro de funcionarios", "system-users"},
            {"Controle de vales", "view-financial-account-loan"},
            {"Ficha de movimento", "view-financial-list"},
            // Cadastros
            {"Cadastro da empresa", "go-home"},
            {"Cadastro produtos", "package"},
            {"Cadastro Clientes", "x-office-contact"},
            {"Cadastro Fornecedor", "x-office-address-book"},
            {"Grupo Categorias", "tag"},
            {"Produtos em Promoção", "format-number-percent"},
            {"Centro de custos despesas", "view-financial-category-expense"},
            {"Forma de Pagamento", "view-financial-account-credit-card"},
            {"Cadastro de Tipos", "view-financial-category"},
            {"Manutenção de senhas", "dialog-password"},
            {"Titulo da tabela de venda", "view-currency-list"},
            {"Kits Composição", "object-group"},
            {"Baixar estoque c/composição", "object-ungroup"},
            // Estoque
            {"Imprimir Estoque", "document-print"},
            {"Balancete Mensal", "view-calendar-month"},
            {"Balancete fornecedor", "financial-list"},
            {"Listagem dos Produtos", "view-list-details"},
            {"Mov Estoque (Ent/Sai)", "transform-move"},
            {"Ficha de Movimento", "view-financial-list"},
            {"Rel Estoque Minimo", "dialog-warning"},
            {"Invetário do Estoque", "kt-check-data"},
            {"Fechar balanço mensal e gravar", "document-save"},
            {"Imprimir Balanço Gravado", "document-print-preview"},
            {"Relo de saida Grupo/Familia", "office-chart-pie"},
            {"Relatorio de Entrada", "document-import"},
            {"Relatorio de Saida", "document-export"},
            {"Baixar Kits no Estoque", "object-ungroup"},
            {"Controle de Compras", "amarok_cart_add"},
            // Contas a pagar
            {"Cadastro Titulos", "view-financial-account-add"},
            {"Pesquisa campo OBS", "edit-find"},
            {"Titulos Baixados", "view-financial-transfer-reconciled"},
            {"Titulos Emitidos", "view-financial-list"},
            {"Titulos por Periodo", "view-calendar"},
            {"Titulos p/fornecedor", "x-office-address-book"},
            {"Ficha de Movimento / Fornecedor", "view-financial-list"},
            // Contas a receber
            {"Controle C. Receber", "view-financial-account-add"},
            {"Baixar varios titulos", "view-financial-transfer-reconciled"},
            {"Listagem de Dup baixadas", "view-financial-transfer-reconcile"},
            {"Listagem de Dup emitidas", "view-financial-list"},
            {"Listagem de Dup por periodo", "view-calendar"},
            {"Listagem de Dup por clientes", "view-pim-contacts"},
            {"Controle de Cheques", "view-financial-account-checking"},
            {"Dup clientes com produtos", "package"},
            {"Baixar varios titulos c/Juros", "percent"},
            // Configuração
            {"Configura Rede (IP Servidor)", "network-server"},
            {"Altera Imagem Central do Sistema", "insert-image"},
            {"Configura terminal de Rede", "network-wired"},
            {"Atualiza Preços (Custo/Vendas)", "view-refresh"},
            {"Pontos Fidelidade", "emblem-favorite"},
            {"Inicializar Arquivos", "edit-clear"},
            {"Carga Balança", "document-send"},
            {"Remover Acentos", "tools-check-spelling"},
            {"Export.Gertec Consulta Preço", "view-barcode"},
            {"&I-Copia de Segurança (Backup/Restore)", "preferences-system-backup"},
            // The launcher and the way out
            {"Fazer Pedido", "document-new"},
            {"Alterar Pedidos", "document-edit"},
            {"Configurar Impressora", "printer"},
            {"Consulta Preços", "edit-find"},
            {"Sair do Sistema", "application-exit"},
        };
        QHash<QString, QString> h;
        // The captions carry accents and are read as UTF-8; the icon names are plain ASCII, for
        // which Latin-1 is enough. A caption entered twice would keep the later icon, since insert
        // replaces the value of an existing key.
        for (const auto &p : pares)
            h.insert(QString::fromUtf8(p[0]), QString::fromLatin1(p[1]));
        return h;
    }();
    return t;
}
} // namespace

// Returns an empty string for an unknown caption, because that is what QHash::value gives for a
// missing key. The comparison is exact once the blanks are folded, so "pdv vendas" does not find
// "PDV Vendas".
QString NomeDoIcone(const QString &legenda)
{
    // Compiled once and reused, as this runs for each caption looked up. A run of blanks, tabs or
    // line breaks becomes one blank.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    // The caption is copied first because replace changes the string it is called on. For example,
    // "Cadastro\n  produtos " becomes "Cadastro produtos " and, trimmed, "Cadastro produtos",
    // which gives "package".
    return tabela().value(QString(legenda).replace(brancos, QStringLiteral(" ")).trimmed());
}

QIcon IconeDoItem(const QString &legenda, const QColor &cor)
{
    // The caption goes along unfolded, as the source of the initials when the name is empty or the
    // theme lacks that icon.
    return ui::IconeOuIniciais(NomeDoIcone(legenda), legenda, cor);
}
