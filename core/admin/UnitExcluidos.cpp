#include "core/admin/UnitExcluidos.h"

#include "core/nucleo/uMensagem.h"

TFormExcluidos::TFormExcluidos(db::Connection &c, QObject *parent)
    : QObject(parent), Query1(&c),
      QuickRep1(QStringLiteral(":/relatorios/UnitExcluidos.json"))
{
    FormCreate();
}

TFormExcluidos::~TFormExcluidos()
{
    FormClose();
}

bool TFormExcluidos::FormCreate()
{
    Query1.Close();
    Query1.SQL().Clear();
    Query1.SQL().Add(QStringLiteral("Select * from excluidos order by data desc"));
    QuickRep1.setDados(&Query1);
    if (!Query1.Open()) {
        m_erro = Query1.LastError();
        return false;
    }
    db::Query empresa(Query1.connection());
    empresa.SQL().Add(QStringLiteral("Select * from empresa"));
    if (empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    return true;
}

void TFormExcluidos::FormClose()
{
}

void ListagemVendasExcluidas(db::Connection &c)
{
    auto *form = new TFormExcluidos(c);
    if (!form->Erro().isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), form->Erro(), QStringLiteral("1"), QStringLiteral("1"));
    else
        form->QuickRep1.visualiza();
    delete form;
}
