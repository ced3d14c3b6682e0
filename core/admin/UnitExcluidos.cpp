#include "core/admin/UnitExcluidos.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/uMensagem.h"

TFormExcluidos::TFormExcluidos(QObject *parent)
    : QObject(parent), Query1(Logon ? &Logon->Conecta : nullptr),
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
    Logon->Empresa.Close();
    if (Logon->Empresa.Open())
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), Logon->Empresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
    return true;
}

void TFormExcluidos::FormClose()
{
    if (Logon)
        Logon->Empresa.Close();
}

void ListagemVendasExcluidas()
{
    auto *form = new TFormExcluidos;
    if (!form->Erro().isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), form->Erro(), QStringLiteral("1"), QStringLiteral("1"));
    else
        form->QuickRep1.visualiza();
    delete form;
}
