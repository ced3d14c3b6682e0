#pragma once
// The bare shop with the service orders the search, print and report tests
// read, and the preview of a report read back as PDF.
#include "core/nucleo/Sessao.h"
#include "platform/report/Visualizador.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/Modal.h"
#include "tests/service/apoio/LojaServico.h"
#include "tests/support/Leitores.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include <functional>

// A multi-line text holds a match of the pattern.
inline bool tem(const QString &texto, const QString &padrao)
{
    return QRegularExpression(padrao, QRegularExpression::MultilineOption).match(texto).hasMatch();
}

// The pattern of a text as pdftotext lays it out: blanks between words may
// grow or shrink.
inline QString e(const QString &t)
{
    QStringList partes;
    for (const QString &p : t.split(u' ', Qt::SkipEmptyParts))
        partes << QRegularExpression::escape(p);
    return partes.join("\\s+");
}

// Sellers 1 ANA, 3 CARLOS, 5 BETO; customers 12, 20, 30; product 000045.
// Orders (number: customer, status, technician, conclusion):
//    7: 12 OFICINA DO ZE, no status, 0003, 10/03/25; three service rows (one
//       a continuation) and two parts, one of a code no product has
//    8: 20 MARIA DA OFICINA, 8, 0003, 15/03/25
//    9: 30 JOSE, 8, 0003, 02/04/25
//   10: 12 OFICINA DO ZE, 8, 0001, 20/03/25
//   11: 30 JOSE, 3, 0003, 05/03/25
//   12: 12 OFICINA DO ZE, 8, 0003, 31/03/25
//   13: 20 MARIA DA OFICINA, 8, 0003, no date
//   14: 30 JOSE, 8, 0003, 01/03/25, no lines
//   15: 99 AVULSO (no such customer), 1, 0099 (no such seller)
//   16: no customer, empty status, no technician
class LojaOrdens : public LojaServico {
public:
    void abreComOrdens()
    {
        abre(lojateste::Dados::Vazia);
        NomeEmpresa = QStringLiteral("AUTO CENTER BOA VISTA");
        EnderecoEmpresa = QStringLiteral("RUA DAS PALMEIRAS, 100");
        CidadeEmpresa = QStringLiteral("CAMPINAS");
        EstadoEmpresa = QStringLiteral("SP");
        const char *comandos[] = {
            "delete from VENDEDOR",
            "insert into VENDEDOR (ID, CODIGO, NOME) values (1, 1, 'ANA')",
            "insert into VENDEDOR (ID, CODIGO, NOME) values (2, 3, 'CARLOS')",
            "insert into VENDEDOR (ID, CODIGO, NOME) values (3, 5, 'BETO')",
            "insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FAX) values "
            "(9012, 12, 'OFICINA DO ZE', 'AV BRASIL, 45', 'SOROCABA', 'SP', '(15) 99876-5432')",
            "insert into CLIENTES (ID, CODIGO, NOME) values (9020, 20, 'MARIA DA OFICINA')",
            "insert into CLIENTES (ID, CODIGO, NOME) values (9030, 30, 'JOSE')",
            "insert into PRODUTOS (ID, CODIGO, NOME, VALOR) values (9045, '000045', 'PASTILHA DE FREIO', 45.9)",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATAENTRADA, DATACONCLUSAO, "
            "DATARETIRADA, EQUIPAMENTO, ANO, MARCA, KM, MODELO, DEFEITO1) values (1, 7, 12, 'OFICINA DO ZE', null, "
            "'0003', '2025-03-02', '2025-03-10', '2025-03-12', 'MOTO', '2020', 'HONDA', '12000', 'CG 160', "
            "'BARULHO NO MOTOR')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO, EQUIPAMENTO) "
            "values (2, 8, 20, 'MARIA DA OFICINA', '8', '0003', '2025-03-15', 'CARRO')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO) "
            "values (3, 9, 30, 'JOSE', '8', '0003', '2025-04-02')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO, EQUIPAMENTO) "
            "values (4, 10, 12, 'OFICINA DO ZE', '8', '0001', '2025-03-20', 'MOTO')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO, EQUIPAMENTO) "
            "values (5, 11, 30, 'JOSE', '3', '0003', '2025-03-05', 'MOTOR')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO) "
            "values (6, 12, 12, 'OFICINA DO ZE', '8', '0003', '2025-03-31')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO) "
            "values (7, 13, 20, 'MARIA DA OFICINA', '8', '0003')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, DATACONCLUSAO) "
            "values (8, 14, 30, 'JOSE', '8', '0003', '2025-03-01')",
            "insert into ORDSERVICO (ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO) "
            "values (9, 15, 99, 'AVULSO', '1', '0099')",
            "insert into ORDSERVICO (ID, CODIGO, STATUS) values (10, 16, '')",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (1, '7', 'TROCA DE OLEO', 1, 35)",
            "insert into ORDARQSERV (ID, CODIGO, NOME) values (2, '7', 'REVISAO GERAL DO MOTOR')",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (3, '7', 'COM REGULAGEM', 1, 120.5)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (4, '8', 'ALINHAMENTO', 2, 40)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (5, '9', 'BALANCEAMENTO', 1, 999)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (6, '10', 'REVISAO', 1, 50)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (7, '11', 'ORCAMENTO', 1, 10)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (8, '12', 'SOLDA', 3, 15.2)",
            "insert into ORDARQSERV (ID, CODIGO, NOME, QUANT, VALOR) values (9, '13', 'PINTURA', 1, 300)",
            "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (1, '7', '000045', 2, 45.9)",
            "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (2, '7', '999999', 1, 5)",
            "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (3, '8', '000045', 1, 45.9)",
            "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (4, '12', '000045', 1, 10)",
            "insert into ORDARQPROD (ID, CODIGO, CODPROD, QUANT, VALOR) values (5, '9', '000045', 4, 45.9)",
        };
        for (const char *c : comandos)
            QVERIFY(sql(QString::fromUtf8(c)));
    }

    // Numbers of the rows of a list, in order.
    static QList<int> numeros(db::DataSet &lista)
    {
        QList<int> n;
        const int c = lista.FieldByName(QStringLiteral("CODIGO")).Index();
        for (const auto &r : lista.rows())
            n << r.at(c).toInt();
        return n;
    }

    // Runs `acao`, which opens a report's preview; the preview's pages
    // exported as PDF to `nome` under the root and read with pdftotext.
    // Empty when no preview came.
    QString previa(const std::function<void()> &acao, const QString &nome = QStringLiteral("previa.pdf"))
    {
        const QString arquivo = root->file(nome);
        QFile::remove(arquivo);
        bool visto = false;
        ui::queueHandler([&](QDialog *d) {
            visto = qobject_cast<report::Visualizador *>(d) != nullptr;
            ui::queueArquivo(arquivo);
            if (QAction *a = d->findChild<QAction *>(QStringLiteral("ExportaPdf")))
                a->trigger();
            d->accept();
        });
        acao();
        if (!visto) {
            ui::clearHandlers();
            return {};
        }
        QString erro;
        const QString texto = testsupport::paginasPdf(arquivo, &erro).join(QStringLiteral("\f"));
        if (!erro.isEmpty())
            qWarning("%s", qPrintable(erro));
        return texto;
    }
};
