/*
 * Opens the quote list's query, binds it to a printed layout and previews it; a failed read leaves
 * its text in the form, which is shown instead.
 */
#include "customers/pedidos/UnitListOrc.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/uMensagem.h"
#include "customers/pedidos/ListaOrcamentos.h"

TFormListOrc::TFormListOrc(db::Connection &con, QObject *parent)
    : QObject(parent), Query1(&con), QuickRep1(QStringLiteral(":/relatorios/UnitListOrc.json"))
{
    QuickRep1.setDados(&Query1);
    if (!AbreListaOrcamentos(Query1, &m_erro))
        return;
    DadosEmpresa empresa;
    if (LeEmpresa(con, &empresa, &m_erro))
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.nome);
}

void VisualizaListaOrcamentos(db::Connection &con, QWidget *parent)
{
    TFormListOrc form(con);
    // Both constructor reads write to this text, so a failed shop read stops the preview too.
    if (!form.Erro().isEmpty()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), form.Erro(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    form.QuickRep1.visualiza(parent);
}
