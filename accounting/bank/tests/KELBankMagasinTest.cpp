// The store's statements on each store of the test run (the Jet files, SQLite and the MariaDB server): the
// release of stale holds in the engine's own date arithmetic, a CFONB import run twice, and a file whose first
// record is too long read by its lines on the desk's and the file window's roads.
#include <gtest/gtest.h>

#include "accounting/bank/AjoutETEBAC.h"
#include "accounting/bank/BureauReleves.h"
#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class BanqueMagasin : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
  }
  void TearDown() override { DataModuleKELBank().FormIntErreurs().Liste().Vider(); }
  static void Tenu(int Code, const std::string& Cab, const std::string& Uti, TDateTime Quand) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  std::string("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_UTI_CODE") +
                                      (Quand > 0 ? ", KEL_UTI_DATE_HEURE) VALUES (:CODE, :CAB, \"D1\", :UTI, :QUAND)"
                                                 : ") VALUES (:CODE, :CAB, \"D1\", :UTI)"),
                                  false);
    q->ParamByName("CODE").SetAsInteger(Code);
    q->ParamByName("CAB").SetAsString(Cab);
    q->ParamByName("UTI").SetAsString(Uti);
    if (Quand > 0) q->ParamByName("QUAND").SetAsDateTime(Quand);
    q->ExecSQL();
  }
};

TEST_P(BanqueMagasin, SupprimerAnciensUtilisateurs) {
  ASSERT_TRUE(Ouvert());
  // Whole seconds, as the engines keep them.
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(Now(), h, n, s, ms);
  const TDateTime maintenant = static_cast<int64_t>(Now()) + (h * 3600 + n * 60 + s) / 86400.0;
  Tenu(1, "1", "PC@douze", maintenant - 12.0 / 24 + 2.0 / 86400);
  Tenu(2, "1", "PC@treize", maintenant - 13.0 / 24);
  Tenu(3, "1", "PC@sansdate", 0);
  Tenu(4, "2", "PC@autre", maintenant - 48.0 / 24);
  DataModuleKELBank().SupprimerAnciensUtilisateurs();
  EXPECT_EQ(LignesRequete("SELECT KEL_CODE, KEL_UTI_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1|PC@douze", "2|", "3|PC@sansdate", "4|PC@autre"}));
}

TEST_P(BanqueMagasin, ImportDeuxFois) {
  ASSERT_TRUE(Ouvert());
  auto enreg = [](const std::string& Code, const std::string& Date, const std::string& Montant) {
    std::string r(120, ' ');
    r.replace(0, 2, Code);
    r.replace(2, 5, "30003");
    r.replace(11, 5, "01234");
    r.replace(21, 11, "00012345678");
    r.replace(32, 2, "05");
    r.replace(34, 6, Date);
    r.replace(48, 8, "VIR O'NE");
    r.replace(90, 14, Montant);
    return r;
  };
  const std::string fichier = Ecrire("cfonb.txt", enreg("01", "010324", "0000000010000{") + "\r\n" +
                                                      enreg("04", "020324", "0000000000250{") + "\r\n" +
                                                      enreg("07", "310324", "0000000010250{") + "\r\n");
  DataModuleKELBank().AjoutReleve(fichier, false, trTousReleves, false, nullptr);
  DataModuleKELBank().AjoutReleve(fichier, false, trTousReleves, false, nullptr);
  EXPECT_EQ(LignesRequete("SELECT KEL_PERD, KEL_SLDD, KEL_SLDF, KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"01/03/2024|1000|1025|05;020324;      ;VIR O'NE;; ; ;0;25;;"});
  EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Nombre(), 2);  // the unknown account, then the duplicate
}

// A file of several lines whose first record is ten characters too long, through the desk's reception folder
// and through the file window: that statement is refused by its line, the next one filed; read as one
// stream cut every 120, every record after the first would start ten characters early and the second
// statement's operation would be lost without a word.
TEST_P(BanqueMagasin, PremierEnregistrementTropLongDansUnFichierDeLignes) {
  ASSERT_TRUE(Ouvert());
  auto enreg = [](const std::string& Code, const std::string& Compte, const std::string& Date, const std::string& Montant) {
    std::string r(120, ' ');
    r.replace(0, 2, Code);
    r.replace(2, 5, "30003");
    r.replace(11, 5, "01234");
    r.replace(21, 11, Compte);
    r.replace(32, 2, "05");
    r.replace(34, 6, Date);
    r.replace(48, 3, "VIR");
    r.replace(90, 14, Montant);
    return r;
  };
  const std::string texte = enreg("01", "00012345678", "010324", "0000000010000{") + "ABCDEFGHIJ\r\n" +
                            enreg("04", "00012345678", "020324", "0000000000250{") + "\r\n" +
                            enreg("07", "00012345678", "310324", "0000000010250{") + "\r\n" +
                            enreg("01", "00087654321", "010324", "0000000020000{") + "\r\n" +
                            enreg("04", "00087654321", "050324", "0000000000300}") + "\r\n" +
                            enreg("07", "00087654321", "310324", "0000000019700{") + "\r\n";
  const TStringList attendues = {
      "(REJ) Ligne 1 - Enregistrement de 130 caractères au lieu de 120 : relevé non importé",
      "(AVE) Le numéro de compte bancaire 30003 01234 00087654321 n'est affecté à aucun dossier !"};
  for (const bool bureau : {true, false}) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    const std::string fichier = Ecrire(bureau ? "reception/releve.dat" : "releve.txt", texte);
    if (bureau)
      EXPECT_EQ(IntegrerRepertoireReception(Chemin("reception"), false), 1);
    else
      IntegrerFichiersCFONB({fichier}, false, trTousReleves, false, 0, 0, nullptr);
    EXPECT_EQ(LignesRequete("SELECT KEL_BQCPT, KEL_SLDD, KEL_SLDF, KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA"),
              std::vector<std::string>{"00087654321|2000|1970|05;050324;      ;VIR;; ; ;30;0;;"})
        << bureau;
    EXPECT_EQ(DataModuleKELBank().FormIntErreurs().Liste().Lignes(), attendues) << bureau;
  }
}

KEL_INSTANCIER_MAGASINS(BanqueMagasin);

}  // namespace
}  // namespace kel
