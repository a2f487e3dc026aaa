// The stamps' table TAMPON of the tests on a SQLite file: created empty, or with its base opened on it.
#pragma once

#include <string>

#include "data/U_KELDAL.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/tests/OutilsTest.h"

namespace kel::test {

inline void CreerTableTamponsTest(const std::string& Fichier) {
  EcrireBrut(Fichier,
             "CREATE TABLE TAMPON (TAM_CODE VARCHAR(16) PRIMARY KEY, TAM_LIB VARCHAR(32), TAM_ANGLE INTEGER, "
             "TAM_FONTE VARCHAR(64), TAM_COULEUR INTEGER, TAM_STYLE VARCHAR(4), TAM_TAILLE INTEGER, TAM_HG BOOLEAN, "
             "TAM_HD BOOLEAN, TAM_BG BOOLEAN, TAM_BD BOOLEAN, TAM_MILIEU BOOLEAN, TAM_RELIEF BOOLEAN, TAM_ARR_PLAN BOOLEAN)");
}

// The structure DB_TAMP.STRUCT (TAMPON alone) written in Repertoire, the base Nom (alias Alias) opened on Fichier
// with it, and the table created empty.
inline void OuvrirBaseTamponsTest(TKELDataBase& Base, const TRepertoireTemporaire& Repertoire, const std::string& Fichier,
                                  const char* Nom, const char* Alias) {
  Repertoire.Ecrire("DB_TAMP.STRUCT",
                    "#STRUCTURE VERSION: 1\n"
                    "TAMPON;TAM_CODE;VARCHAR;16;N;O;\nTAMPON;TAM_LIB;VARCHAR;32;O;N;\nTAMPON;TAM_ANGLE;INTEGER;0;O;N;0\n"
                    "TAMPON;TAM_FONTE;VARCHAR;64;O;N;\nTAMPON;TAM_COULEUR;INTEGER;0;O;N;0\nTAMPON;TAM_STYLE;VARCHAR;4;O;N;\n"
                    "TAMPON;TAM_TAILLE;INTEGER;0;O;N;0\nTAMPON;TAM_HG;BOOLEAN;0;O;N;FAUX\nTAMPON;TAM_HD;BOOLEAN;0;O;N;FAUX\n"
                    "TAMPON;TAM_BG;BOOLEAN;0;O;N;FAUX\nTAMPON;TAM_BD;BOOLEAN;0;O;N;FAUX\nTAMPON;TAM_MILIEU;BOOLEAN;0;O;N;FAUX\n"
                    "TAMPON;TAM_RELIEF;BOOLEAN;0;O;N;FAUX\nTAMPON;TAM_ARR_PLAN;BOOLEAN;0;O;N;FAUX\n"
                    "#INDEX\nTAMPON;PrimaryKey;P;TAM_CODE;A\n#TABLES\nTAMPON\n");
  Base.SetName(Nom);
  Base.SetDatabaseName(Alias);
  Base.SetRepertoireStructure(Repertoire.Chemin());
  Base.SetNomFichierStruct("DB_TAMP.STRUCT");
  Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, "");
  Base.Open();
  CreerTableTamponsTest(Fichier);
}

}  // namespace kel::test
