-- Local database, one per terminal: this terminal's cash sessions.
--
-- Run inside a database created in dialect 3 with DEFAULT CHARACTER SET WIN1252
-- (create-databases.sh does this). CONTDATA carries the columns the start-up
-- upgrade adds to older local databases.

SET SQL DIALECT 3;

CREATE GENERATOR CONTDATA;
CREATE GENERATOR ESQUEMA;  -- not an ID: the mark of the layout the start-up upgrade last brought it to

-- Exactly one row: this terminal's open session (CAIXA, 0 = none) and the last session
-- number issued (NUMEDADOR, spelled so).
CREATE TABLE CONTCAIXA (
  CAIXA     INTEGER,
  NUMEDADOR INTEGER
);

-- One row per cash session opened on this terminal. NUMERADOR (never written) is not
-- CONTCAIXA.NUMEDADOR.
CREATE TABLE CONTDATA (
  ID        INTEGER NOT NULL,
  CAIXA     INTEGER,
  DATA      DATE,
  ABERTURA  DOUBLE PRECISION,
  NUMERADOR INTEGER,
  -- also added to older databases by the start-up upgrade:
  OPERADOR  VARCHAR(25),
  MENSAGEM1 VARCHAR(20),
  MENSAGEM2 VARCHAR(20)
);

-- The transaction runner's marks, as in the main database: the local database may be served
-- (127.0.0.1), and a session opened or closed whose commit lost its answer is looked up by its
-- mark. Rows older than a week are removed at the shop's first start of a day.
CREATE TABLE GRAVACOES (
  MARCA  VARCHAR(32) NOT NULL,
  QUANDO TIMESTAMP
);

ALTER TABLE CONTDATA ADD CONSTRAINT PK_CONTDATA PRIMARY KEY (ID);
CREATE INDEX IX_CONTDATA_CAIXA ON CONTDATA (CAIXA);
CREATE UNIQUE INDEX IX_GRAVACOES_MARCA ON GRAVACOES (MARCA);
CREATE INDEX IX_GRAVACOES_QUANDO ON GRAVACOES (QUANDO);

/* The one CONTCAIXA row: no session open, no session number issued yet. */
INSERT INTO CONTCAIXA (CAIXA, NUMEDADOR) VALUES (0, 0);

COMMIT;
