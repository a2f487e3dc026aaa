// The direct generator in interchange-export mode: validated entries are appended to the interchange file
// in the line layout, and nothing reaches the dossier.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

// Columns Debut to Fin (from 1, inclusive) of a record.
std::string Zone(const std::string& Ligne, size_t Debut, size_t Fin) {
  return Debut > Ligne.size() ? std::string() : Ligne.substr(Debut - 1, Fin - Debut + 1);
}

class TGenererEcritureINTest : public TDossierOuvertTest {
protected:
  TGenererEcritureINTest() {
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats", "G"}, {"C0001", "Client Un", "C"}, {"706000", "Prestations", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', '%s', FALSE)", code,
                 lib, categ));
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VT', 'Ventes', 2, 'V')");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableCOLLECTIF(), Compta().TableJOURNAL()});
    Fichier = Chemin("export/ECR.IN");
    Ecrire("export/.garde", "");
  }

  std::unique_ptr<TGenererEcriture> Generateur() {
    auto g = std::make_unique<TGenererEcriture>();
    g->FichierIN = Fichier;
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
    return g;
  }

  static TErreurEcriture Ligne(TGenererEcriture& G, uint8_t Jour, const std::string& Compte, double Debit,
                               double Credit, const std::string& Lib = "Vente") {
    return G.AjouterLigne(Jour, "F12", "", Lib, "AB", true, 0, 0, Euros(Debit), Euros(Credit), Compte, 0, 0, 0, 0,
                          'R', "", Currency(), "", "", "", 1.0, 0, "", false, "", "", Currency(), "", 0, "", -1);
  }

  // The file's bytes, then its lines split at CR LF (the last, empty piece dropped).
  std::string Octets() const {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::vector<std::string> Enregistrements() const {
    std::vector<std::string> lignes;
    const std::string octets = Octets();
    size_t debut = 0;
    for (size_t p = octets.find("\r\n"); p != std::string::npos; p = octets.find("\r\n", debut)) {
      lignes.push_back(octets.substr(debut, p - debut));
      debut = p + 2;
    }
    EXPECT_EQ(debut, octets.size()) << "le fichier ne finit pas par CR LF";
    return lignes;
  }

  std::string Fichier;
  std::vector<TErreurEcriture> Refus;
};

TEST_F(TGenererEcritureINTest, DeuxEcrituresAjouteesAuFichierSansToucherAuDossier) {
  const std::vector<std::string> avant = Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE");

  auto g = Generateur();
  ASSERT_TRUE(g->ExportIN());
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "VT", true, "REF-A", "GED1", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  EXPECT_EQ(g->GetEcriture().ECR_CODE, -3);
  ASSERT_EQ(Ligne(*g, 5, "C0001", 120, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 7, "706000", 0, 132.5), eeOk);
  ASSERT_EQ(Ligne(*g, 7, "607000", 0, -12.5), eeOk);
  EXPECT_EQ(g->LLignes(0).LE_CODE, -3);
  g->AjouterEcheance(0, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, 'R', false);
  g->AjouterAnalytique(1, "SECT1", "N2", "", "", Currency(), Euros(100), false, Currency(), Currency());
  g->AjouterAnalytique(1, "SECT2", "", "", "", Euros(-32.5), Currency(), false, Currency(), Currency());
  ASSERT_EQ(g->Valider(true), eeOk);

  ASSERT_EQ(g->InitEcriture(2024, 4, 'E', "VT", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "C0001", 10, 0, "Deuxième"), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "706000", 0, 10, "Deuxième"), eeOk);
  ASSERT_EQ(g->Valider(true), eeOk);
  EXPECT_TRUE(Refus.empty());

  // Nothing of either entry is in the dossier.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), avant);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'REF-A'"), std::vector<std::string>{"0"});

  const std::vector<std::string> r = Enregistrements();
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[0], "1");
  EXPECT_EQ(r[6], "3");
  EXPECT_EQ(r[7], "1");
  EXPECT_EQ(r[10], "3");
  for (size_t i : {1u, 2u, 5u, 8u, 9u}) EXPECT_EQ(r[i].size(), 692u) << i;
  for (size_t i : {3u, 4u}) EXPECT_EQ(r[i].size(), 516u) << i;

  // A customer line with its due date; the account's label and the journal's nature come from the dossier.
  const std::string& c = r[1];
  EXPECT_EQ(Zone(c, 1, 9), "200240305");
  EXPECT_EQ(Zone(c, 10, 14), "     ");
  EXPECT_EQ(Zone(c, 15, 46), "Vente" + std::string(27, ' '));
  EXPECT_EQ(Zone(c, 47, 59), "C0001        ");
  EXPECT_EQ(Zone(c, 60, 72), "0000000012000");
  EXPECT_EQ(Zone(c, 73, 82), "240430R  0");
  EXPECT_EQ(Zone(c, 95, 124), "Client Un" + std::string(21, ' '));
  EXPECT_EQ(Zone(c, 125, 129), "VT  2");
  EXPECT_EQ(Zone(c, 155, 155), "E");
  EXPECT_EQ(Zone(c, 166, 166), "*");
  EXPECT_EQ(Zone(c, 173, 180), "F12     ");
  EXPECT_EQ(Zone(c, 260, 275), "REF-A           ");
  EXPECT_EQ(Zone(c, 305, 310), "REF-A ");
  EXPECT_EQ(Zone(c, 379, 391), "O000000000000");
  EXPECT_EQ(Zone(c, 393, 396), "GED1");
  EXPECT_EQ(Zone(c, 529, 544), "F12             ");
  EXPECT_EQ(Zone(c, 601, 606), "Vente ");
  EXPECT_EQ(Zone(c, 688, 692), "AB   ");

  // A general account gets "G"; its analytic splits follow it, in list order.
  EXPECT_EQ(Zone(r[2], 47, 72), "G706000      1000000013250");
  EXPECT_EQ(Zone(r[2], 73, 78), "000000");
  EXPECT_EQ(Zone(r[3], 1, 9), "200240307");
  EXPECT_EQ(Zone(r[3], 10, 46), std::string(37, ' '));
  EXPECT_EQ(Zone(r[3], 47, 82), "X" + std::string(12, ' ') + "1000000010000" + "00000000" + " 0");
  EXPECT_EQ(Zone(r[3], 83, 154), std::string(72, ' '));
  EXPECT_EQ(Zone(r[3], 155, 155), "E");
  EXPECT_EQ(Zone(r[3], 156, 456), std::string(301, ' '));
  EXPECT_EQ(Zone(r[3], 457, 516), "SECT1" + std::string(15, ' ') + "N2" + std::string(38, ' '));
  // A negative debit split: d = 2.
  EXPECT_EQ(Zone(r[4], 60, 72), "2000000003250");
  // A credit of -12.50: d = 3 and the magnitude.
  EXPECT_EQ(Zone(r[5], 47, 72), "G607000      3000000001250");
  EXPECT_EQ(Zone(r[5], 95, 100), "Achats");
  EXPECT_EQ(Zone(r[5], 166, 166), "*");
  // The second entry: its own date, "N" for a non-external entry, the label in the OEM code page.
  EXPECT_EQ(Zone(r[8], 1, 9), "200240401");
  EXPECT_EQ(Zone(r[8], 379, 379), "N");
  EXPECT_EQ(Zone(r[8], 15, 23), "Deuxi\x8a" "me ");
}

// The label the dossier does not know is taken from the account text after ";"; without the dossier's journal
// the journal's nature is "O" and no label is looked up.
TEST_F(TGenererEcritureINTest, LibelleApresPointVirguleEtJournalInconnu) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 6, 'E', "VT", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  // An account the dossier does not know passes only with the checks off, as for a file meant for another
  // dossier.
  g->SetControles(false);
  // Lines given whole, as the assistants hand them (AjouterLigne would upper-case the text).
  const auto ligne = [&](const std::string& Compte, double Debit, double Credit) {
    TLigneEcriture l;
    l.LE_JOUR = 2;
    l.LE_LIB = "Achat";
    l.CPT_CODE = Compte;
    l.LE_DEB_ORG = Euros(Debit);
    l.LE_CRE_ORG = Euros(Credit);
    return g->AjouterEnregLigne(l);
  };
  ASSERT_EQ(ligne("401ABC;Fournisseur ABC", 0, 50), eeOk);
  ASSERT_EQ(ligne("607000", 50, 0), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  std::vector<std::string> r = Enregistrements();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(Zone(r[1], 47, 59), "G401ABC      ");
  EXPECT_EQ(Zone(r[1], 95, 124), "Fournisseur ABC" + std::string(15, ' '));
  EXPECT_EQ(g->LLignes(0).CPT_CODE, "401ABC");
  EXPECT_EQ(Zone(r[1], 79, 80), "00");
  EXPECT_EQ(Zone(r[2], 47, 59), "G607000      ");
  EXPECT_EQ(Zone(r[2], 95, 100), "Achats");

  // A journal the dossier lacks: nature "O", no label from the dossier.
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = 'VT'");
  Rafraichir(Compta().TableJOURNAL());
  ASSERT_EQ(g->InitEcriture(2024, 6, 'E', "VT", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "C0001", 5, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "706000", 0, 5), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  r = Enregistrements();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(Zone(r[5], 95, 129), std::string(30, ' ') + "VT  O");
}

// Records are appended to what the file holds; a last line without its line end gets one first, so that the
// "1" stands on a line of its own.
TEST_F(TGenererEcritureINTest, AjoutAUnFichierExistant) {
  for (const auto& [contenu, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"0ENTETE\r\n", "0ENTETE\r\n1\r\n"}, {"0ENTETE", "0ENTETE\r\n1\r\n"}, {"", "1\r\n"}}) {
    Ecrire("export/ECR.IN", contenu);
    auto g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 6, 'E', "VT", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 2, "C0001", 5, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 2, "706000", 0, 5), eeOk);
    ASSERT_EQ(g->Valider(false), eeOk);
    EXPECT_EQ(Octets().substr(0, attendu.size()), attendu) << contenu;
    EXPECT_EQ(Octets().substr(Octets().size() - 3), "3\r\n");
  }
}

TEST_F(TGenererEcritureINTest, RefusDuModeExport) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 6, 'E', "VT", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "C0001", 5, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "706000", 0, 5), eeOk);
  // One due date per line: the record has room for one.
  g->AjouterEcheance(0, EncodeDate(2024, 7, 1), Euros(2), 0, 0, 0, 'R', false);
  try {
    g->AjouterEcheance(0, EncodeDate(2024, 8, 1), Euros(3), 0, 0, 0, 'R', false);
    ADD_FAILURE() << "deuxième échéance acceptée";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Dans un export IN il est impossible d'avoir plusieurs échéances !");
  }
  // A file that cannot be created is an input/output failure of Valider.
  g->FichierIN = Chemin("absent/ECR.IN");
  EXPECT_THROW(g->Valider(false), Exception);
  EXPECT_FALSE(std::ifstream(Chemin("absent/ECR.IN")).is_open());
}

TEST(CompteIN, TiersTelQuelLesAutresPrefixes) {
  EXPECT_EQ(TGenererEcriture::CompteIN("607000"), "G607000");
  EXPECT_EQ(TGenererEcriture::CompteIN("C0001"), "C0001");
  EXPECT_EQ(TGenererEcriture::CompteIN("F123"), "F123");
}

}  // namespace
}  // namespace kel
