// The hash chain of validated entries: the stored format pinned on every store (a value computed outside
// this program from the text the format describes), the chunks, the chain between entries and exercises,
// the verification and its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/HachageEcriture.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

// ---- Format and chunks, alone --------------------------------------------------------------------------

TEST(Hachage, VersionEtCondense) {
  EXPECT_EQ(THachage::EncodeVersion(1), "45");
  EXPECT_EQ(THachage::DecodeVersion("45"), 1);
  EXPECT_THROW(THachage::DecodeVersion("ZZ"), EConvertError);
  for (const char* stocke : {"ZZ0123", "460123", "", "4"})
    EXPECT_EQ(THachage::ObtenirVersionHachage(stocke).NumeroVersion, 1) << stocke;
  EXPECT_EQ(THachage::ObtenirVersionEnCours().Description, "Première version du hachage des écritures SHA256");
  EXPECT_EQ(THachage::CreerHachage("abc", THachage::ObtenirVersionEnCours()),
            "45ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Hachage, CompteNormalise) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"411000", "4110"}, {"C00123 ", "C00123"}, {"F001", "F001"}, {"f123", "F123"}, {"51", "51"}, {"c12345", "C123"}};
  for (const auto& [stocke, attendu] : cas) EXPECT_EQ(THachageEcriture::NormaliserCompte(stocke), attendu) << stocke;
  EXPECT_THROW(THachageEcriture::NormaliserCompte(""), ERangeError);
}

std::vector<TEcritureMetadata> Metadatas(const std::vector<int32_t>& Lignes) {
  std::vector<TEcritureMetadata> r;
  for (size_t i = 0; i < Lignes.size(); ++i) r.push_back({static_cast<int32_t>(i + 1), 0, Lignes[i], 0});
  return r;
}

std::vector<std::vector<int32_t>> Codes(const std::vector<std::vector<TEcritureMetadata>>& Chunks) {
  std::vector<std::vector<int32_t>> r;
  for (const auto& c : Chunks) {
    r.emplace_back();
    for (const auto& m : c) r.back().push_back(m.Code);
  }
  return r;
}

TEST(Hachage, ChunksPremierQuiConvient) {
  using V = std::vector<std::vector<int32_t>>;
  // Lines of each entry, target, entry cap: the codes of each chunk.
  EXPECT_EQ(Codes(TEcritureMetadataUtils::GenererChunks({}, 10000, 2000)), V{});
  // A small entry goes back into the first chunk that still has room.
  EXPECT_EQ(Codes(TEcritureMetadataUtils::GenererChunks(Metadatas({6000, 6000, 3000, 4000}), 10000, 2000)),
            (V{{1, 3}, {2, 4}}));
  // Exactly the target fits; an entry above it sits alone.
  EXPECT_EQ(Codes(TEcritureMetadataUtils::GenererChunks(Metadatas({4000, 6000, 12000, 1}), 10000, 2000)),
            (V{{1, 2}, {3}, {4}}));
  // The entry cap.
  EXPECT_EQ(Codes(TEcritureMetadataUtils::GenererChunks(Metadatas({3, 3, 3, 3, 3}), 10000, 2)),
            (V{{1, 2}, {3, 4}, {5}}));
  // 2000 entries of 3 lines fill one chunk; the 2001st opens another.
  const auto grands = TEcritureMetadataUtils::GenererChunks(Metadatas(std::vector<int32_t>(2001, 3)), 10000, 2000);
  ASSERT_EQ(grands.size(), 2u);
  EXPECT_EQ(grands[0].size(), 2000u);
}

// ---- On a dossier ------------------------------------------------------------------------------------------

class THachageDossier : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }

  // A validated entry of VT with its lines (day, account, label, debit, credit); its code.
  static int32_t Ecriture(int32_t Annee, int32_t Mois, const std::string& NumFec,
                          const std::vector<std::tuple<int, std::string, std::string, std::string, std::string>>& Lignes,
                          bool Validee = true) {
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_NUM_FEC, ECR_COL_VAL, ECR_DATE_VAL, "
               "ECR_EXT) VALUES (%d, %d, \"E\", \"vt\", \"%s\", \" JD \", %s, FALSE)",
               Annee, Mois, NumFec, Validee ? "DATESERIAL(2024, 3, 15)" : "0"),
        true);
    int ordre = 0;
    for (const auto& [jour, compte, libelle, debit, credit] : Lignes) {
      KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_PIECE, LE_DEB_PIV, "
                 "LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_TAUX, LE_REGL, LE_QTE) VALUES (%d, %d, %d, \"%s\", \"%s\", "
                 "\" P1\", %s, %s, %s, %s, 1, %s, %s)",
                 code, jour, ordre, compte, libelle, debit, credit, debit, credit, ordre == 0 ? "\"CH\"" : "NULL",
                 ordre == 1 ? "2.5" : "NULL"),
          true);
      ++ordre;
    }
    return code;
  }
  static int32_t Simple(int32_t Annee, int32_t Mois, const std::string& NumFec, bool Validee = true) {
    return Ecriture(Annee, Mois, NumFec, {{2, "411000", "Vente", "10", "0"}, {2, "706000", "Vente", "0", "10"}},
                    Validee);
  }
  static std::string Hachage(int32_t Code) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", Code, "ECR_HACHAGE");
  }
  static void Creer(bool Forcer = false, TDateTime Debut = 0, TDateTime Fin = 0) {
    THachageEcriture(Forcer, Debut, Fin).CreerHachageEcriture();
  }
  static TStringList Erreurs() { return THachageEcriture(false, 0, 0).ListerErreurHachage(); }
  static bool Valide() { return THachageEcriture(false, 0, 0).VerifierHachageEcriture(); }
};

// The text of this entry is, with "£¤" between values and CR LF after each record:
//   1 15/03/2024 JD VT 2024 3
//   15 4110 "Vente été €" P1 1234,5 0 CH ""
//   15 C00123 "Vente été €" P1 0 1234,5 "" 2,5
//   16 F123 "Oméga" P1 0,1 0 "" ""
// in CP1252; its content hash and its chained hash (first of its exercise) were computed from that text alone.
TEST_P(THachageDossier, ValeurFigeeSurChaqueMagasin) {
  const int32_t code = Ecriture(2024, 3, "1",
                                {{15, "411000", "Vente été €", "1234.5", "0"},
                                 {15, "C00123 ", "Vente été €", "0", "1234.5"},
                                 {16, "f123", "Oméga", "0.1", "0"}});
  Creer();
  EXPECT_EQ(Hachage(code), "4550bc54f8223e7dfa77105293eca003e13cdbe56e494356f9395de7d7fbc9efbf");
  EXPECT_TRUE(Valide());
}

// A character CP1252 lacks is hashed as "?" (the server's dossiers, in latin1, cannot hold one).
TEST_P(THachageDossier, CaractereHorsCP1252CommeUnPointDInterrogation) {
  if (GetParam() == TMagasin::MariaDB) GTEST_SKIP() << "le schéma latin1 refuse ce caractère";
  std::vector<std::string> hachages;
  for (const char* libelle : {"Ωmega", "?mega"}) {
    const int32_t code = Ecriture(2024, 3, "1", {{15, "411000", libelle, "1", "0"}, {15, "706000", libelle, "0", "1"}});
    Creer();
    hachages.push_back(Hachage(code));
    Sql(Format("DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code));
    Sql(Format("DELETE FROM ECRITURE WHERE ECR_CODE = %d", code));
  }
  EXPECT_EQ(hachages[0], hachages[1]);
  EXPECT_EQ(hachages[0].size(), 66u);
}

TEST_P(THachageDossier, ChaineEtVerification) {
  EXPECT_TRUE(Valide());  // nothing validated: nothing to check
  Creer();
  const int32_t a = Simple(2024, 1, "1");
  const int32_t b = Simple(2024, 2, "2");
  const int32_t c = Simple(2024, 3, "3");
  const int32_t libre = Simple(2024, 3, "", false);
  Creer();
  for (int32_t e : {a, b, c}) EXPECT_EQ(Hachage(e).size(), 66u);
  EXPECT_EQ(Hachage(libre), "");
  EXPECT_NE(Hachage(a), Hachage(b));
  EXPECT_TRUE(Valide());
  EXPECT_TRUE(Erreurs().empty());

  // Without forcing, stored hashes stay; with it, every one is written again.
  Sql(Format("UPDATE ECRITURE SET ECR_HACHAGE = \"45faux\" WHERE ECR_CODE = %d", b));
  Creer();
  EXPECT_EQ(Hachage(b), "45faux");
  Creer(true);
  EXPECT_NE(Hachage(b), "45faux");
  EXPECT_TRUE(Valide());

  // A changed label fails its entry and the next one of the exercise.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LIB = \"Autre\" WHERE ECR_CODE = %d", b));
  EXPECT_FALSE(Valide());
  EXPECT_EQ(Erreurs(), (TStringList{"vt pour le mois d'exercice 02/2024, pour la pièce  P1 ",
                                    "vt pour le mois d'exercice 03/2024, pour la pièce  P1 "}));
}

TEST_P(THachageDossier, PremiereEcritureNPlus1SansPredecesseur) {
  const int32_t np1 = Simple(2025, 1, "1");
  Creer();
  const std::string seule = Hachage(np1);
  const int32_t n = Simple(2024, 12, "1");
  Creer(true);
  EXPECT_FALSE(Hachage(n).empty());
  EXPECT_EQ(Hachage(np1), seule);
  EXPECT_TRUE(Valide());
}

TEST_P(THachageDossier, ContinuiteEtPeriode) {
  const int32_t a = Simple(2024, 1, "1");
  const int32_t b = Simple(2024, 2, "2");
  const int32_t c = Simple(2024, 3, "3");
  // The period holds February only: the others are not written but still chain.
  Creer(false, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(Hachage(a), "");
  EXPECT_FALSE(Hachage(b).empty());
  EXPECT_EQ(Hachage(c), "");
  Creer();
  EXPECT_TRUE(Valide());
  // Hashed, unhashed, hashed: the chain has a hole.
  Sql(Format("UPDATE ECRITURE SET ECR_HACHAGE = NULL WHERE ECR_CODE = %d", b));
  EXPECT_FALSE(Valide());
  EXPECT_EQ(Erreurs(), TStringList{"Vérification du hachage impossible car des lignes n'en possède pas !"});
  // Unhashed rows after the hashed ones are no hole.
  Sql(Format("UPDATE ECRITURE SET ECR_HACHAGE = NULL WHERE ECR_CODE = %d", c));
  EXPECT_TRUE(Valide());
}

// A line without account cannot be hashed: the reference table stops there (a report line), the entries read
// before it are still written and the run goes on.
TEST_P(THachageDossier, LigneSansCompteArreteLaTableApresLesPrecedentes) {
  const int32_t a = Simple(2024, 1, "1");
  const int32_t b = Ecriture(2024, 2, "2", {{2, "", "Sans compte", "10", "0"}, {2, "706000", "Vente", "0", "10"}});
  const int32_t c = Simple(2024, 3, "3");
  EXPECT_NO_THROW(Creer());
  EXPECT_EQ(Hachage(a).size(), 66u);
  EXPECT_EQ(Hachage(b), "");
  EXPECT_EQ(Hachage(c), "");
}

KEL_INSTANCIER_MAGASINS(THachageDossier);

}  // namespace
}  // namespace kel
