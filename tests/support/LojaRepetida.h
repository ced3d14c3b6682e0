#pragma once
#include <QStringList>

// The demo shop (db/main-demo.sql) with what older shops' data brings: a
// second product under code "000002" (and under its barcode), a second
// customer under code 2, a second supplier and a second seller under code 1,
// all of higher ID than the row the code names; and a product whose code is a
// 13-digit EAN. The demo's names already carry accents and "Ç" ("AÇÚCAR
// CRISTAL 1KG", "ÁGUA MINERAL SEM GÁS 500ML", "ÓLEO DE SOJA 900ML").
// Run the statements on a database made with the demo rows.
namespace testsupport {

inline constexpr int kIdRepetido = 900; // the ID of every second row
inline const char kNomeArroz[] = "ARROZ TIPO 1 5KG";        // the product "000002" names
inline const char kNomeArrozRepetido[] = "ARROZ DUPLICADO"; // the row it does not
inline const char kCodigoEan[] = "7891234567895";

inline QStringList sqlLojaRepetida()
{
    return {
        "INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, FORNECEDOR, VALOR, VALOR1, VALOR2, CUSTO, MEDIO, "
        "MINIMO, CODBARRA, MARCA, LOCACAO) VALUES (900, '000002', 'ARROZ DUPLICADO', 1, 'UN', 1, 33.90, 32.50, 32.90, "
        "25.00, 25.00, 10, '7899999000022', 'OUTRA', 'Z-999')",
        "INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, FORNECEDOR, VALOR, VALOR1, VALOR2, CUSTO, MEDIO, "
        "MINIMO, CODBARRA) VALUES (901, '7891234567895', 'BISCOITO ÁGUA E SAL 200G', 1, 'UN', 1, 4.50, 4.30, 4.40, "
        "3.10, 3.10, 5, '7891234567895')",
        "INSERT INTO CLIENTES (ID, CODIGO, NOME, BLOQUEADO, TIPOFISJUR, CIDADE, ESTADO, LIMITE, PONTOS, DESCONTO, "
        "CADASTRO) VALUES (900, 2, 'CLIENTE DUPLICADO', 'N', 'F', 'SANTOS', 'SP', 10, 0, 0, '2025-06-01')",
        "INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (900, 1, 'FORNECEDOR DUPLICADO')",
        "INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (900, 1, 'VENDEDOR DUPLICADO')",
    };
}

} // namespace testsupport
