-- Schema of the program's database, run once on a new file inside one transaction.
--
-- Conventions:
-- * Column order is part of the contract: the creation of an application copies CorsiOper by
--   position into Domande, and the reference loaders fill the leading columns of their table
--   by position, key columns first. Never reorder columns.
-- * VARCHAR(n) records the width a loader cuts to and an input box allows; SQLite does not
--   enforce it. TEXT has no fixed width. "-- 16-bit" marks whole numbers the program keeps in
--   16 bits.
-- * Yes/no columns are INTEGER 0/1 ("-- bool"), read as non-zero = true, default 0.
-- * Codes and names the program compares or searches are COLLATE NOCASE, as the original
--   database compared text without regard to case.
-- * Key columns are NOT NULL; relations between tables are kept by the program, not here.

------------------------------------------------------------------------------------------------
-- Application data
------------------------------------------------------------------------------------------------

CREATE TABLE Domande (
    NumDoma          INTEGER NOT NULL,                  -- 0
    GrupOpe          VARCHAR(1) COLLATE NOCASE,         -- 1
    Operatore        INTEGER,                           -- 2
    PROV             VARCHAR(3) COLLATE NOCASE,         -- 3
    Domanda          INTEGER,                           -- 4, 16-bit
    -- positions 5 to 24 receive CorsiOper columns 2 to 21 by position
    DenominazioneOp  VARCHAR(100) COLLATE NOCASE,       -- 5
    TipoOper         VARCHAR(2) COLLATE NOCASE,         -- 6
    CodFisc          VARCHAR(16) COLLATE NOCASE,        -- 7
    LegNome          VARCHAR(35),                       -- 8
    LegComNasc       VARCHAR(30) COLLATE NOCASE,        -- 9
    LegProvNasc      VARCHAR(2) COLLATE NOCASE,         -- 10
    LegGGNasc        VARCHAR(2),                        -- 11
    LegMMNasc        VARCHAR(2),                        -- 12
    LegAAAANasc      VARCHAR(4),                        -- 13
    ProvCCIAA        VARCHAR(2) COLLATE NOCASE,         -- 14
    CodCCIAA         VARCHAR(7),                        -- 15
    AnnoCCIAA        VARCHAR(4),                        -- 16
    AttEcono         INTEGER DEFAULT 0,                 -- 17
    Corrispondenza   INTEGER DEFAULT 0,                 -- 18, 16-bit
    ContIBAN         VARCHAR(27),                       -- 19
    ContDesBanca     VARCHAR(30),                       -- 20
    ContAge          VARCHAR(5),                        -- 21
    ContIndirAge     VARCHAR(30),                       -- 22
    ContNumCC        VARCHAR(15),                       -- 23
    ContIntCC        VARCHAR(30),                       -- 24
    -- the legal seat, copied from CorsiCompo at creation
    Componente       INTEGER,                           -- 16-bit
    TipoCompo        VARCHAR(2) COLLATE NOCASE,
    DenominazioneSL  VARCHAR(100) COLLATE NOCASE,
    CodComune        VARCHAR(6) COLLATE NOCASE,
    Cap              VARCHAR(5),
    Indirizzo        VARCHAR(50),
    Tel              VARCHAR(20),
    Fax              VARCHAR(20),
    Cod_Quartiere    INTEGER DEFAULT 0,
    StatoEstero      VARCHAR(30) COLLATE NOCASE,
    CittaEstero      VARCHAR(30) COLLATE NOCASE,
    Email            VARCHAR(80),
    Riferimento      VARCHAR(30),
    PECSL            VARCHAR(80),
    ATS              INTEGER DEFAULT 0,                 -- bool
    A_DomPrece       VARCHAR(20),
    A_GGPrece        VARCHAR(2),
    A_MMPrece        VARCHAR(2),
    A_AAAAPrece      VARCHAR(4),
    A_DomPROV        VARCHAR(3) COLLATE NOCASE,
    A_Direttiva      VARCHAR(80),
    A_AnnoDirettiva  VARCHAR(4),
    P_DomPrece       VARCHAR(20),
    P_GGPrece        VARCHAR(2),
    P_MMPrece        VARCHAR(2),
    P_AAAAPrece      VARCHAR(4),
    P_DomPROV        VARCHAR(3) COLLATE NOCASE,
    P_Direttiva      VARCHAR(80),
    P_AnnoDirettiva  VARCHAR(4),
    Allega_1         INTEGER DEFAULT 0,                 -- bool
    Allega_2         INTEGER DEFAULT 0,                 -- bool
    Allega_3         INTEGER DEFAULT 0,                 -- bool
    Allega_4         INTEGER DEFAULT 0,                 -- bool
    Allega_5         INTEGER DEFAULT 0,                 -- bool
    Allega_6         INTEGER DEFAULT 0,                 -- bool
    Allega_7         INTEGER DEFAULT 0,                 -- bool
    DomandaStampata  INTEGER DEFAULT 0,                 -- bool
    DomandaTrasmessa INTEGER DEFAULT 0,                 -- bool
    TipoAssociazione TEXT,
    PRIMARY KEY (NumDoma)
);

CREATE TABLE SchedePFA (
    NumDoma             INTEGER NOT NULL,
    PFA                 VARCHAR(4) NOT NULL COLLATE NOCASE,
    DenPFA              VARCHAR(255),
    COD_AREA            INTEGER DEFAULT 0,              -- 16-bit; 0 = placeholder, no plan
    AmbitoTerr          TEXT,
    Professionale_Descr VARCHAR(255),
    CodAsse             TEXT COLLATE NOCASE,
    CodMisura           TEXT COLLATE NOCASE,
    CodAzione           TEXT COLLATE NOCASE,
    chkPOC              INTEGER DEFAULT 0,              -- bool
    chkPOC2             INTEGER DEFAULT 0,              -- bool
    PRIMARY KEY (NumDoma, PFA)
);

CREATE TABLE SchedePFA_Comuni (
    NumDoma   INTEGER NOT NULL,
    PFA       VARCHAR(4) NOT NULL COLLATE NOCASE,
    CodComune VARCHAR(6) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (NumDoma, PFA, CodComune)
);

CREATE TABLE SchedePFA_ATECO (
    NumDoma     INTEGER NOT NULL,
    PFA         VARCHAR(4) NOT NULL COLLATE NOCASE,
    ID_ATECO    INTEGER NOT NULL,
    COD_SEZIONE TEXT COLLATE NOCASE,
    PRIMARY KEY (NumDoma, PFA, ID_ATECO)
);

CREATE TABLE SchedePFA_SediAccreditate (
    NumDoma    INTEGER NOT NULL,
    GrupOpe    VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore  INTEGER NOT NULL,
    Componente INTEGER NOT NULL,                        -- 16-bit
    PFA        VARCHAR(4) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (NumDoma, PFA, GrupOpe, Operatore, Componente)
);

CREATE TABLE CorsiOperAtt (
    NumDoma        INTEGER NOT NULL,
    GrupOpe        VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore      INTEGER NOT NULL,
    Componente     INTEGER NOT NULL DEFAULT 0,          -- 16-bit; 0 = no seat yet
    Capofila       INTEGER DEFAULT 0,                   -- bool
    TipoErogazione VARCHAR(1),                          -- compared case-sensitively
    denominazione  VARCHAR(100) COLLATE NOCASE,
    PRIMARY KEY (NumDoma, GrupOpe, Operatore, Componente)
);

CREATE TABLE SchedePromotoriSostenitori (
    NumDoma        INTEGER NOT NULL,
    GrupOpe        VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore      INTEGER NOT NULL,
    Promotore      INTEGER DEFAULT 0,                   -- bool
    Corrispondenza INTEGER DEFAULT 0,                   -- 16-bit
    Email          TEXT,
    Riferimento    TEXT,
    PRIMARY KEY (NumDoma, GrupOpe, Operatore)
);

CREATE TABLE CorsiProp (
    NumDoma           INTEGER NOT NULL,
    PFA               VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata   INTEGER NOT NULL,                 -- 16-bit
    Corso             VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe           VARCHAR(1) COLLATE NOCASE,
    Operatore         INTEGER,
    DenCorso          VARCHAR(100),
    IF_1              INTEGER DEFAULT 0,                -- bool
    PresenzaMinimaOre TEXT,                           -- the box's text, as shown ("1.200")
    CodAsse           TEXT COLLATE NOCASE,
    CodMisura         TEXT COLLATE NOCASE,
    CodAzione         TEXT COLLATE NOCASE,
    CodDest           INTEGER,
    CodScol           INTEGER,
    CodCert           INTEGER,
    CodQualif         TEXT COLLATE NOCASE,
    CompoResp         TEXT,                             -- always Null
    Area              TEXT,
    SottoArea         TEXT,
    Finalita          TEXT,
    GI                INTEGER DEFAULT 0,                -- bool
    SL                INTEGER DEFAULT 0,                -- bool
    NumAll            INTEGER,                          -- 16-bit
    DurataAnnOre      INTEGER,                          -- 16-bit
    DurataAnnOreFAD   INTEGER,                          -- 16-bit
    a11_ParamA1       REAL,
    a11_Ore           INTEGER,
    a11_ParamC1       INTEGER,                          -- 16-bit
    Spesa1_10euro     REAL,
    Spesa1_10allievi  INTEGER,                          -- 16-bit
    chkPOC_0          INTEGER DEFAULT 0,                -- bool
    chkPOC_1          INTEGER DEFAULT 0,                -- bool
    chkPOC_2          INTEGER DEFAULT 0,                -- bool
    chkPOC_3          INTEGER DEFAULT 0,                -- bool
    chkPOC_4          INTEGER DEFAULT 0,                -- bool
    Motivaz_Corso     TEXT,
    Cont_Azio         TEXT,
    Profilo_In        TEXT,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso)
);

-- Progre of CorsiIter and CorsiStrum is numbered by the database when a row is added without
-- one (see the triggers below), so it is the one key column that may arrive as Null.
CREATE TABLE CorsiIter (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe         VARCHAR(1) COLLATE NOCASE,
    Operatore       INTEGER,
    Progre          INTEGER,
    Argomento       VARCHAR(75),
    Ore_Teo         REAL,
    Ore_Pra         REAL,
    Ore_FAD         REAL,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, Progre)
);

CREATE TABLE CorsiStrum (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe         VARCHAR(1) COLLATE NOCASE,
    Operatore       INTEGER,
    Progre          INTEGER,
    Descrizione     VARCHAR(85),
    Quant           REAL,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, Progre)
);

-- A new row numbers after the rows of its course: one more than the highest Progre with the
-- same NumDoma, PFA, SedeInteressata and Corso (the course's whole key), 1 for the first.
CREATE TRIGGER CorsiIter_Progre AFTER INSERT ON CorsiIter
WHEN NEW.Progre IS NULL
BEGIN
    UPDATE CorsiIter
       SET Progre = (SELECT IFNULL(MAX(Progre), 0) + 1 FROM CorsiIter
                      WHERE NumDoma = NEW.NumDoma AND PFA = NEW.PFA
                        AND SedeInteressata = NEW.SedeInteressata AND Corso = NEW.Corso)
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER CorsiStrum_Progre AFTER INSERT ON CorsiStrum
WHEN NEW.Progre IS NULL
BEGIN
    UPDATE CorsiStrum
       SET Progre = (SELECT IFNULL(MAX(Progre), 0) + 1 FROM CorsiStrum
                      WHERE NumDoma = NEW.NumDoma AND PFA = NEW.PFA
                        AND SedeInteressata = NEW.SedeInteressata AND Corso = NEW.Corso)
     WHERE rowid = NEW.rowid;
END;

-- Work tables of the course duplication: the columns of CorsiIter and CorsiStrum; the program
-- writes Progre itself here.
CREATE TABLE CorsiIter_App (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe         VARCHAR(1) COLLATE NOCASE,
    Operatore       INTEGER,
    Progre          INTEGER NOT NULL,
    Argomento       VARCHAR(75),
    Ore_Teo         REAL,
    Ore_Pra         REAL,
    Ore_FAD         REAL,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, Progre)
);

CREATE TABLE CorsiStrum_App (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe         VARCHAR(1) COLLATE NOCASE,
    Operatore       INTEGER,
    Progre          INTEGER NOT NULL,
    Descrizione     VARCHAR(85),
    Quant           REAL,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, Progre)
);

CREATE TABLE ValoriChk (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    Prov            VARCHAR(3) NOT NULL COLLATE NOCASE,
    ID              INTEGER NOT NULL,
    Valore          INTEGER DEFAULT 0,                  -- bool
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, Prov, ID)
);

-- Present for completeness; the program neither reads nor writes them.
CREATE TABLE CorsiPropAziende (
    NumDoma          INTEGER NOT NULL,
    SedeInteressata  INTEGER NOT NULL,                  -- 16-bit
    Corso            VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpeAzienda   VARCHAR(1) NOT NULL COLLATE NOCASE,
    OperatoreAzienda INTEGER NOT NULL,
    PRIMARY KEY (NumDoma, SedeInteressata, Corso, GrupOpeAzienda, OperatoreAzienda)
);

CREATE TABLE U_SchedeSedi (
    Numdoma   INTEGER NOT NULL,
    CodBacino TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (Numdoma, CodBacino)
);

------------------------------------------------------------------------------------------------
-- Operator and company registers
------------------------------------------------------------------------------------------------

CREATE TABLE CorsiOper (
    GrupOpe        VARCHAR(1) NOT NULL COLLATE NOCASE,  -- 0
    Operatore      INTEGER NOT NULL,                    -- 1
    Denominazione  VARCHAR(100) COLLATE NOCASE,         -- 2
    TipoOper       VARCHAR(2) COLLATE NOCASE,           -- 3
    CodFisc        VARCHAR(16) COLLATE NOCASE,          -- 4
    LegNome        VARCHAR(35),                         -- 5
    LegComNasc     VARCHAR(30) COLLATE NOCASE,          -- 6
    LegProvNasc    VARCHAR(2) COLLATE NOCASE,           -- 7
    LegGGNasc      VARCHAR(2),                          -- 8
    LegMMNasc      VARCHAR(2),                          -- 9
    LegAAAANasc    VARCHAR(4),                          -- 10
    ProvCCIAA      VARCHAR(2) COLLATE NOCASE,           -- 11
    CodCCIAA       VARCHAR(7),                          -- 12
    AnnoCCIAA      VARCHAR(4),                          -- 13
    AttEcono       INTEGER DEFAULT 0,                   -- 14
    Corrispondenza INTEGER DEFAULT 0,                   -- 15, 16-bit; 0 = not set
    ContIBAN       VARCHAR(27),                         -- 16
    ContDesBanca   VARCHAR(30),                         -- 17
    ContAge        VARCHAR(5),                          -- 18
    ContIndirAge   VARCHAR(30),                         -- 19
    ContNumCC      VARCHAR(15),                         -- 20
    ContIntCC      VARCHAR(30),                         -- 21
    PRIMARY KEY (GrupOpe, Operatore)
);

CREATE TABLE CorsiCompo (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    Componente    INTEGER NOT NULL,                     -- 16-bit
    TipoCompo     VARCHAR(2) COLLATE NOCASE,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    CodComune     VARCHAR(6) COLLATE NOCASE,
    Cap           VARCHAR(5),
    Indirizzo     VARCHAR(50),
    Tel           VARCHAR(20),
    Fax           VARCHAR(20),
    Cod_Quartiere INTEGER DEFAULT 0,
    StatoEstero   VARCHAR(30) COLLATE NOCASE,
    CittaEstero   VARCHAR(30) COLLATE NOCASE,
    Email         VARCHAR(80),
    Riferimento   VARCHAR(30),
    PEC           VARCHAR(80),
    ID_ATECO_2007 INTEGER,
    PRIMARY KEY (GrupOpe, Operatore, Componente)
);

-- ProgrSedeLeg is shown by the operator picker of the promoting entities; nothing writes it.
CREATE TABLE PromotoriSostenitori_Oper (
    GrupOpe        VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore      INTEGER NOT NULL,
    Denominazione  VARCHAR(100) COLLATE NOCASE,
    TipoOper       VARCHAR(2) COLLATE NOCASE,
    CodFisc        VARCHAR(16) COLLATE NOCASE,
    Corrispondenza INTEGER DEFAULT 0,                   -- 16-bit
    ProgrSedeLeg   INTEGER,
    PRIMARY KEY (GrupOpe, Operatore)
);

CREATE TABLE PromotoriSostenitori_Compo (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    Componente    INTEGER NOT NULL,                     -- 16-bit
    TipoCompo     VARCHAR(2) COLLATE NOCASE,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    CodComune     VARCHAR(6) COLLATE NOCASE,
    Cap           VARCHAR(5),
    Indirizzo     VARCHAR(50),
    Pref          VARCHAR(4),
    Tel           VARCHAR(10),
    PrefFax       VARCHAR(10),
    Fax           VARCHAR(10),
    StatoEstero   VARCHAR(30) COLLATE NOCASE,
    CittaEstero   VARCHAR(30) COLLATE NOCASE,
    Email         VARCHAR(80),
    Riferimento   VARCHAR(30),
    ID_ATECO_2007 INTEGER,
    PRIMARY KEY (GrupOpe, Operatore, Componente)
);

-- Occasional seats and their use by courses and entities: present for completeness; the
-- program neither reads nor writes them.
CREATE TABLE CorsiSediOcc (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    SedeOcc       INTEGER NOT NULL,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    CodComune     VARCHAR(6) COLLATE NOCASE,
    Indirizzo     VARCHAR(50),
    PRIMARY KEY (GrupOpe, Operatore, SedeOcc)
);

CREATE TABLE CorsiSediOccUtil (
    NumDoma         INTEGER NOT NULL,
    PFA             VARCHAR(4) NOT NULL COLLATE NOCASE,
    SedeInteressata INTEGER NOT NULL,                   -- 16-bit
    Corso           VARCHAR(4) NOT NULL COLLATE NOCASE,
    GrupOpe         VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore       INTEGER NOT NULL,
    SedeOcc         INTEGER NOT NULL,
    PRIMARY KEY (NumDoma, PFA, SedeInteressata, Corso, GrupOpe, Operatore, SedeOcc)
);

CREATE TABLE PromotoriSostenitori_SediOcc (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    SedeOcc       INTEGER NOT NULL,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    CodComune     VARCHAR(6) COLLATE NOCASE,
    Indirizzo     VARCHAR(50),
    PRIMARY KEY (GrupOpe, Operatore, SedeOcc)
);

CREATE TABLE PromotoriSostenitori_SediOccUtil (
    NumDoma   INTEGER NOT NULL,
    GrupOpe   VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore INTEGER NOT NULL,
    SedeOcc   INTEGER NOT NULL,
    PRIMARY KEY (NumDoma, GrupOpe, Operatore, SedeOcc)
);

------------------------------------------------------------------------------------------------
-- Reference tables loaded from their files
--
-- Each file line fills the leading N columns by position, key columns first; "-- N n" gives
-- how many. Columns after the N-th are never written by the loader, nor is LOGO.
------------------------------------------------------------------------------------------------

-- N 2
CREATE TABLE Asse (
    CodAsse TEXT NOT NULL COLLATE NOCASE,
    DesAsse TEXT,
    PRIMARY KEY (CodAsse)
);

-- N 2
CREATE TABLE Prov_Asse (
    Prov    VARCHAR(3) NOT NULL COLLATE NOCASE,
    CodAsse TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (Prov, CodAsse)
);

-- N 2
CREATE TABLE AttEcono (
    AttEcono    INTEGER NOT NULL,
    DesAttEcono TEXT,
    PRIMARY KEY (AttEcono)
);

-- N 4
CREATE TABLE Azione (
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    CodAzione TEXT NOT NULL COLLATE NOCASE,
    DesAzione TEXT,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione)
);

-- N 4
CREATE TABLE Prov_Azione (
    Prov      VARCHAR(3) NOT NULL COLLATE NOCASE,
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    CodAzione TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (Prov, CodAsse, CodMisura, CodAzione)
);

-- N 4
CREATE TABLE AzioneDestin (
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    CodAzione TEXT NOT NULL COLLATE NOCASE,
    CodDest   INTEGER NOT NULL,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodDest)
);

-- N 4
CREATE TABLE AzionePercorsi (
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    CodAzione TEXT NOT NULL COLLATE NOCASE,
    CodPerc   INTEGER NOT NULL,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodPerc)
);

-- N 4
CREATE TABLE AzioneScolari (
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    CodAzione TEXT NOT NULL COLLATE NOCASE,
    CodScol   INTEGER NOT NULL,
    PRIMARY KEY (CodAsse, CodMisura, CodAzione, CodScol)
);

-- N 2
CREATE TABLE CentroCosto (
    CodCentro INTEGER NOT NULL,
    DesCentro TEXT,
    PRIMARY KEY (CodCentro)
);

-- N 3
CREATE TABLE CentroCostoSpesa (
    CodCentro INTEGER NOT NULL,
    CodSpesa  INTEGER NOT NULL,
    DesSpesa  TEXT,
    PRIMARY KEY (CodCentro, CodSpesa)
);

-- N 2
CREATE TABLE Certif (
    CodCert INTEGER NOT NULL,
    DesCert TEXT,
    PRIMARY KEY (CodCert)
);

-- N 3
CREATE TABLE Comparto (
    CodSetto INTEGER NOT NULL,
    CodComp  INTEGER NOT NULL,
    DesComp  TEXT,
    PRIMARY KEY (CodSetto, CodComp)
);

-- N 7
CREATE TABLE Componenti (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    Componente    INTEGER NOT NULL,
    TipoCompo     VARCHAR(2) COLLATE NOCASE,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    CodComune     VARCHAR(6) COLLATE NOCASE,
    Indirizzo     VARCHAR(50),
    PRIMARY KEY (GrupOpe, Operatore, Componente)
);

-- N 6. CodAreaTerr is the territorial area of the commune ('6' = the area of the call); the
-- association pickers read it through QryCompoATS.
CREATE TABLE Comuni (
    CodComune     VARCHAR(6) NOT NULL COLLATE NOCASE,
    Denominazione TEXT COLLATE NOCASE,
    Prov          VARCHAR(3) COLLATE NOCASE,
    Cap           VARCHAR(5),
    CodAreaTerr   TEXT,
    CodCatastale  VARCHAR(4) COLLATE NOCASE,
    PRIMARY KEY (CodComune)
);

-- N 3
CREATE TABLE Comuni_Quartieri (
    ComIstat      VARCHAR(6) NOT NULL COLLATE NOCASE,
    Cod_Quartiere INTEGER NOT NULL,
    DesQuartiere  TEXT,
    PRIMARY KEY (ComIstat, Cod_Quartiere)
);

-- N 2
CREATE TABLE Destin (
    CodDest INTEGER NOT NULL,
    DesDest TEXT,
    PRIMARY KEY (CodDest)
);

-- N 3. Tipo: "T" title, "L" line of text, "C" check item (compared case-sensitively).
CREATE TABLE Metadati (
    ID        INTEGER NOT NULL,
    Tipo      VARCHAR(1),
    Etichetta TEXT,
    PRIMARY KEY (ID)
);

-- N 5. Numero is the number printed before an item (may be empty); Ordine is the position of
-- the item in the province's list, which QryMetadati callers sort by.
CREATE TABLE Legami (
    PROV   VARCHAR(3) NOT NULL COLLATE NOCASE,
    ID     INTEGER NOT NULL,
    Numero TEXT,
    Ordine INTEGER,
    Note   TEXT,
    PRIMARY KEY (PROV, ID)
);

-- N 3
CREATE TABLE Misura (
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    DesMisura TEXT,
    PRIMARY KEY (CodAsse, CodMisura)
);

-- N 3
CREATE TABLE Prov_Misura (
    Prov      VARCHAR(3) NOT NULL COLLATE NOCASE,
    CodAsse   TEXT NOT NULL COLLATE NOCASE,
    CodMisura TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (Prov, CodAsse, CodMisura)
);

-- N 6
CREATE TABLE Operatori (
    GrupOpe       VARCHAR(1) NOT NULL COLLATE NOCASE,
    Operatore     INTEGER NOT NULL,
    Denominazione VARCHAR(100) COLLATE NOCASE,
    TipoOper      VARCHAR(2) COLLATE NOCASE,
    CodFisc       VARCHAR(16) COLLATE NOCASE,
    ProgrSedeLeg  INTEGER,
    PRIMARY KEY (GrupOpe, Operatore)
);

-- N 2
CREATE TABLE Orari (
    CodOra INTEGER NOT NULL,
    DesOra TEXT,
    PRIMARY KEY (CodOra)
);

-- N 4
CREATE TABLE OreParamVoucher (
    PROV   VARCHAR(3) NOT NULL COLLATE NOCASE,
    MinOre INTEGER NOT NULL,
    MaxOre INTEGER NOT NULL,
    Param  REAL,
    PRIMARY KEY (PROV, MinOre, MaxOre)
);

-- N 3
CREATE TABLE Percorsi (
    CodPerc INTEGER NOT NULL,
    DesPerc TEXT,
    Note    TEXT,
    PRIMARY KEY (CodPerc)
);

-- N 4
CREATE TABLE Province (
    PROV    VARCHAR(3) NOT NULL COLLATE NOCASE,
    SIGPROV VARCHAR(2) COLLATE NOCASE,
    DESPROV TEXT COLLATE NOCASE,
    REGIONE VARCHAR(2) COLLATE NOCASE,
    PRIMARY KEY (PROV)
);

-- N 7, LOGO included (a picture, never written by the loader).
CREATE TABLE ProvinceLoghiIndir (
    Prov         VARCHAR(3) NOT NULL COLLATE NOCASE,
    Intestazione TEXT,
    Indirizzo    TEXT,
    Cap          VARCHAR(5),
    Citta        TEXT,
    Telefono     TEXT,
    LOGO         BLOB,
    PRIMARY KEY (Prov)
);

-- N 2. Loaded only at start-up. The list shows DesQualif in CodPosizione order; CodPosizione
-- lies beyond N, so the loader leaves it as it is.
CREATE TABLE Qualifica (
    CodQualif    TEXT NOT NULL COLLATE NOCASE,
    DesQualif    TEXT,
    CodPosizione INTEGER,
    PRIMARY KEY (CodQualif)
);

-- N 2
CREATE TABLE Regioni (
    Regione    VARCHAR(2) NOT NULL COLLATE NOCASE,
    DesRegione TEXT COLLATE NOCASE,
    PRIMARY KEY (Regione)
);

-- N 2
CREATE TABLE Scolari (
    CodScol INTEGER NOT NULL,
    DesScol TEXT,
    PRIMARY KEY (CodScol)
);

-- N 2
CREATE TABLE Settore (
    CodSetto INTEGER NOT NULL,
    DesSetto TEXT,
    PRIMARY KEY (CodSetto)
);

-- N 3
CREATE TABLE StatiEsteri (
    CodStato     TEXT NOT NULL COLLATE NOCASE,
    DenomStato   TEXT COLLATE NOCASE,
    CodCatastale VARCHAR(4) COLLATE NOCASE,
    PRIMARY KEY (CodStato)
);

-- N 2
CREATE TABLE TipoCompo (
    TipoCompo   VARCHAR(2) NOT NULL COLLATE NOCASE,
    Descrizione TEXT,
    PRIMARY KEY (TipoCompo)
);

-- N 2
CREATE TABLE TipoFormazione (
    CodAzi INTEGER NOT NULL,
    DesAzi TEXT,
    PRIMARY KEY (CodAzi)
);

-- N 6
CREATE TABLE TipoFormazioneParamAC (
    Prov     VARCHAR(3) NOT NULL COLLATE NOCASE,
    CodAzi   INTEGER NOT NULL,
    ParamA1  REAL,
    ParamC1  INTEGER,
    MaxParA1 REAL,
    MaxParC1 INTEGER,
    PRIMARY KEY (Prov, CodAzi)
);

-- N 3
CREATE TABLE TipoOper (
    GrupOpe     VARCHAR(1) NOT NULL COLLATE NOCASE,
    TipoOper    VARCHAR(2) NOT NULL COLLATE NOCASE,
    Descrizione TEXT,
    PRIMARY KEY (GrupOpe, TipoOper)
);

-- N 3. Loaded only by the database update, from its own file. Amounts in euro.
CREATE TABLE ParamPFA (
    SIGPROV       VARCHAR(2) NOT NULL COLLATE NOCASE,
    MinSpesaCorsi REAL,
    MaxSpesaCorsi REAL,
    PRIMARY KEY (SIGPROV)
);

------------------------------------------------------------------------------------------------
-- Reference tables that come with the database: no loader of the program writes them; the database
-- maker fills them from resources/database.
------------------------------------------------------------------------------------------------

CREATE TABLE DB_T_ATECO_2007 (
    ID_ATECO     INTEGER NOT NULL,
    COD_GRUPPO   TEXT COLLATE NOCASE,
    DESCR_GRUPPO TEXT,
    COD_SEZIONE  TEXT COLLATE NOCASE,
    PRIMARY KEY (ID_ATECO)
);

CREATE TABLE Finalita (
    CodFin      INTEGER NOT NULL,
    Descrizione TEXT,
    PRIMARY KEY (CodFin)
);

CREATE TABLE T_AreaProfessionale (
    CodAreaProf  INTEGER NOT NULL,
    DescAreaProf TEXT,
    PRIMARY KEY (CodAreaProf)
);

CREATE TABLE T_SottoAreaProfessionale (
    CodAreaProf       INTEGER NOT NULL,
    CodSottAreaProf   INTEGER NOT NULL,
    DescSottoAreaProf TEXT,
    PRIMARY KEY (CodAreaProf, CodSottAreaProf)
);

CREATE TABLE T_AreaSottoarea (
    ID_AREA_PROFESSIONALE INTEGER NOT NULL,
    ID_SOTTOAREA          INTEGER NOT NULL,
    ID_AMBITO             INTEGER,
    PRIMARY KEY (ID_AREA_PROFESSIONALE, ID_SOTTOAREA)
);

CREATE TABLE MassimaliPar (
    Prov      VARCHAR(3) NOT NULL COLLATE NOCASE,
    CodCentro INTEGER NOT NULL,
    MaxParA1  REAL,
    PRIMARY KEY (Prov, CodCentro)
);

-- Unused by the program.
CREATE TABLE Aree (
    CodArea INTEGER NOT NULL,
    DesArea TEXT,
    PRIMARY KEY (CodArea)
);

------------------------------------------------------------------------------------------------
-- Saved queries
--
-- Every view returns exactly one row per row of its base table: joins are LEFT JOINs on the
-- whole key of the joined table. The base table's columns keep their plain names; a column
-- whose name the windows use qualified (because two joined tables share it) is given that
-- qualified name as a quoted alias. Views are read-only: the program writes the base tables.
------------------------------------------------------------------------------------------------

CREATE VIEW QryComuniProv AS
SELECT C.*,
       P.SIGPROV AS SigProv,
       P.DESPROV AS DESPROV
  FROM Comuni C
  LEFT JOIN Province P ON P.PROV = C.Prov;

CREATE VIEW QryCompo AS
SELECT C.*,
       C.Denominazione  AS "CorsiCompo.Denominazione",
       T.Descrizione    AS "QryCompo.TipoCompo.Descrizione",
       Co.Denominazione AS "QryComuniProv.Denominazione",
       P.SIGPROV        AS SIGPROV
  FROM CorsiCompo C
  LEFT JOIN TipoCompo T ON T.TipoCompo = C.TipoCompo
  LEFT JOIN Comuni Co ON Co.CodComune = C.CodComune
  LEFT JOIN Province P ON P.PROV = Co.Prov;

-- The seat joined here is the correspondence seat (Corrispondenza), not the legal seat whose
-- copy Domande carries in its own columns.
CREATE VIEW QryDomande AS
SELECT D.*,
       D.Indirizzo      AS "Domande.Indirizzo",
       D.Cap            AS "Domande.Cap",
       P.DESPROV        AS DESPROV,
       P.SIGPROV        AS SIGPROV,
       Co.Denominazione AS "QryDomande.QryComuniProv.Denominazione",
       T.Descrizione    AS "QryDomande.TipoOper.Descrizione",
       A.COD_GRUPPO     AS COD_GRUPPO,
       A.DESCR_GRUPPO   AS DESCR_GRUPPO,
       S.Denominazione  AS "CorsiCompo.Denominazione",
       S.TipoCompo      AS "QryCompo.TipoCompo",
       S.Indirizzo      AS "QryCompo.Indirizzo"
  FROM Domande D
  LEFT JOIN Province P ON P.PROV = D.PROV
  LEFT JOIN Comuni Co ON Co.CodComune = D.CodComune
  LEFT JOIN TipoOper T ON T.GrupOpe = D.GrupOpe AND T.TipoOper = D.TipoOper
  LEFT JOIN DB_T_ATECO_2007 A ON A.ID_ATECO = D.AttEcono
  LEFT JOIN CorsiCompo S
         ON S.GrupOpe = D.GrupOpe AND S.Operatore = D.Operatore AND S.Componente = D.Corrispondenza;

CREATE VIEW QryOper AS
SELECT O.*,
       T.Descrizione AS "TipoOper.Descrizione"
  FROM CorsiOper O
  LEFT JOIN TipoOper T ON T.GrupOpe = O.GrupOpe AND T.TipoOper = O.TipoOper;

CREATE VIEW QrySediOccUtil AS
SELECT U.*,
       S.Denominazione AS Denominazione,
       S.CodComune     AS CodComune,
       S.Indirizzo     AS Indirizzo
  FROM CorsiSediOccUtil U
  LEFT JOIN CorsiSediOcc S
         ON S.GrupOpe = U.GrupOpe AND S.Operatore = U.Operatore AND S.SedeOcc = U.SedeOcc;

CREATE VIEW QrySediOccUtilCorsi AS
SELECT U.*,
       C.DenCorso AS DenCorso
  FROM CorsiSediOccUtil U
  LEFT JOIN CorsiProp C
         ON C.NumDoma = U.NumDoma AND C.PFA = U.PFA AND C.SedeInteressata = U.SedeInteressata
        AND C.Corso = U.Corso;

CREATE VIEW QrySchedePFA_SediAccreditate AS
SELECT S.*,
       C.Denominazione  AS "QrySchedePFA_SediAccreditate.QryCompo.CorsiCompo.Denominazione",
       C.Indirizzo      AS Indirizzo,
       Co.Denominazione AS "QrySchedePFA_SediAccreditate.QryCompo.QryComuniProv.Denominazione"
  FROM SchedePFA_SediAccreditate S
  LEFT JOIN CorsiCompo C
         ON C.GrupOpe = S.GrupOpe AND C.Operatore = S.Operatore AND C.Componente = S.Componente
  LEFT JOIN Comuni Co ON Co.CodComune = C.CodComune;

CREATE VIEW QryComuniPFA AS
SELECT S.*,
       Co.Denominazione AS Denominazione,
       P.SIGPROV        AS SigProv
  FROM SchedePFA_Comuni S
  LEFT JOIN Comuni Co ON Co.CodComune = S.CodComune
  LEFT JOIN Province P ON P.PROV = Co.Prov;

CREATE VIEW QryAttEcoPFA AS
SELECT S.*,
       A.COD_GRUPPO   AS COD_GRUPPO,
       A.DESCR_GRUPPO AS DESCR_GRUPPO
  FROM SchedePFA_ATECO S
  LEFT JOIN DB_T_ATECO_2007 A ON A.ID_ATECO = S.ID_ATECO;

-- Tel, Fax, Email and Riferimento are those of the entity's correspondence seat; PEC comes
-- from the operator register, so only entities that are training operators have one. The
-- entity row's own Corrispondenza, Email and Riferimento keep their qualified names.
CREATE VIEW QrySchedePromotoriSostenitori AS
SELECT S.NumDoma          AS NumDoma,
       D.GrupOpe          AS "QryDomande.GrupOpe",
       D.Operatore        AS "QryDomande.Operatore",
       D.PROV             AS PROV,
       P.DESPROV          AS DESPROV,
       P.SIGPROV          AS SIGPROV,
       D.Domanda          AS Domanda,
       D.DenominazioneOp  AS DenominazioneOp,
       S.GrupOpe          AS "SchedePromotoriSostenitori.GrupOpe",
       S.Operatore        AS "SchedePromotoriSostenitori.Operatore",
       O.Denominazione    AS "PromotoriSostenitori_Oper.Denominazione",
       O.TipoOper         AS TipoOper,
       O.CodFisc          AS CodFisc,
       O.Corrispondenza   AS Corrispondenza,
       PC.TipoCompo       AS "PromotoriSostenitori_Compo.TipoCompo",
       PC.Denominazione   AS "PromotoriSostenitori_Compo.Denominazione",
       PC.Indirizzo       AS Indirizzo,
       PC.Email           AS Email,
       PC.Riferimento     AS Riferimento,
       PC.Tel             AS Tel,
       PC.Fax             AS Fax,
       CC.PEC             AS PEC,
       S.Promotore        AS Promotore,
       S.GrupOpe          AS GrupOpe,
       S.Operatore        AS Operatore,
       S.Corrispondenza   AS "SchedePromotoriSostenitori.Corrispondenza",
       S.Email            AS "SchedePromotoriSostenitori.Email",
       S.Riferimento      AS "SchedePromotoriSostenitori.Riferimento"
  FROM SchedePromotoriSostenitori S
  LEFT JOIN Domande D ON D.NumDoma = S.NumDoma
  LEFT JOIN Province P ON P.PROV = D.PROV
  LEFT JOIN PromotoriSostenitori_Oper O ON O.GrupOpe = S.GrupOpe AND O.Operatore = S.Operatore
  LEFT JOIN PromotoriSostenitori_Compo PC
         ON PC.GrupOpe = S.GrupOpe AND PC.Operatore = S.Operatore AND PC.Componente = O.Corrispondenza
  LEFT JOIN CorsiCompo CC
         ON CC.GrupOpe = S.GrupOpe AND CC.Operatore = S.Operatore AND CC.Componente = O.Corrispondenza;

CREATE VIEW QryCorsi AS
SELECT C.*,
       A.DesAsse    AS DesAsse,
       M.DesMisura  AS DesMisura,
       Az.DesAzione AS DesAzione,
       De.DesDest   AS DesDest,
       Sc.DesScol   AS DesScol,
       Ce.DesCert   AS DesCert
  FROM CorsiProp C
  LEFT JOIN Asse A ON A.CodAsse = C.CodAsse
  LEFT JOIN Misura M ON M.CodAsse = C.CodAsse AND M.CodMisura = C.CodMisura
  LEFT JOIN Azione Az
         ON Az.CodAsse = C.CodAsse AND Az.CodMisura = C.CodMisura AND Az.CodAzione = C.CodAzione
  LEFT JOIN Destin De ON De.CodDest = C.CodDest
  LEFT JOIN Scolari Sc ON Sc.CodScol = C.CodScol
  LEFT JOIN Certif Ce ON Ce.CodCert = C.CodCert;

CREATE VIEW QrySchedePFA AS
SELECT S.*,
       A.DesAsse    AS DesAsse,
       M.DesMisura  AS DesMisura,
       Az.DesAzione AS DesAzione
  FROM SchedePFA S
  LEFT JOIN Asse A ON A.CodAsse = S.CodAsse
  LEFT JOIN Misura M ON M.CodAsse = S.CodAsse AND M.CodMisura = S.CodMisura
  LEFT JOIN Azione Az
         ON Az.CodAsse = S.CodAsse AND Az.CodMisura = S.CodMisura AND Az.CodAzione = S.CodAzione;

-- The province's check list, one row per Legami row. A view keeps no order: callers sort by
-- Ordine (then ID) to get the order of display.
CREATE VIEW QryMetadati AS
SELECT L.PROV      AS Prov,
       M.Tipo      AS Tipo,
       L.Numero    AS Numero,
       M.Etichetta AS Etichetta,
       L.ID        AS ID,
       L.Ordine    AS Ordine
  FROM Legami L
  LEFT JOIN Metadati M ON M.ID = L.ID;

-- Plain Denominazione is the name copied into the member row; the register's name is
-- "CorsiOper.Denominazione".
CREATE VIEW QryATSAtt AS
SELECT A.*,
       A.denominazione AS "CorsiOperAtt.denominazione",
       O.Denominazione AS "CorsiOper.Denominazione"
  FROM CorsiOperAtt A
  LEFT JOIN CorsiOper O ON O.GrupOpe = A.GrupOpe AND O.Operatore = A.Operatore;

-- codAreaTerr is the territorial area of the seat's commune (Comuni.CodAreaTerr).
CREATE VIEW QryCompoATS AS
SELECT C.*,
       Co.CodAreaTerr   AS codAreaTerr,
       C.Denominazione  AS "CorsiCompo.Denominazione",
       Co.Denominazione AS "Comuni.Denominazione"
  FROM CorsiCompo C
  LEFT JOIN Comuni Co ON Co.CodComune = C.CodComune;

-- One row per application and seat that delivers at least one course.
CREATE VIEW QryCompoCorsi AS
SELECT K.NumDoma         AS NumDoma,
       K.GrupOpe         AS GrupOpe,
       K.Operatore       AS Operatore,
       K.SedeInteressata AS SedeInteressata,
       K.SedeInteressata AS Componente,
       C.Denominazione   AS "CorsiCompo.Denominazione",
       C.Denominazione   AS Denominazione,
       C.TipoCompo       AS TipoCompo,
       C.Indirizzo       AS Indirizzo
  FROM (SELECT DISTINCT NumDoma, GrupOpe, Operatore, SedeInteressata FROM CorsiProp) K
  LEFT JOIN CorsiCompo C
         ON C.GrupOpe = K.GrupOpe AND C.Operatore = K.Operatore AND C.Componente = K.SedeInteressata;
