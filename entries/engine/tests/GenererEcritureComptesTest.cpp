// Accounts created on the fly by the direct generator and the default analytic key, on a real dossier: the
// VAT type, letterable and analytic flags of a created account, the account window that no operator can
// confirm, and the key "#ANA" made once with its message.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "entries/engine/tests/DossierGenerateurTest.h"

namespace kel {
namespace {

class TComptesALaVolee : public TDossierGenerateur {
protected:
  // A generator that creates missing accounts without the window, its messages gathered.
  std::unique_ptr<TGenererEcriture> GenerateurCreant() {
    auto g = Generateur();
    g->CreerCompte = true;
    g->GenCompteAuto = true;
    g->ListMsgGen = &MessagesGen;
    return g;
  }
  static std::string Colonnes(const std::string& Compte) {
    const std::vector<std::string> l = Lignes(
        "SELECT CPT_CATEG, CPT_LIB, CPT_TYPE_TVA, CPT_LETTRABLE, CPT_ANA FROM COMPTE WHERE CPT_CODE = \"" + Compte +
        "\"");
    return l.empty() ? "<absent>" : l.front();
  }
  std::vector<std::string> MessagesGen;
};

TEST_F(TComptesALaVolee, DrapeauxDuCompteCree) {
  auto g = GenerateurCreant();
  g->CreationCpt67AvecAna = true;
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "401ABC", 0, 10), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "512100", 10, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "607100", 10, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "F002", 0, 10), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "706100", 0, 10), eeOk);
  // category, label (the line's), VAT type, letterable, analytic
  for (const auto& [compte, attendu] : std::vector<std::tuple<std::string, std::string>>{
           {"401ABC", "G|Libellé|D|O|"},     // letterable by its root
           {"512100", "G|Libellé|D|N|"},     // a bank account is not
           {"607100", "G|Libellé|D|N|O"},    // class 6 subject to analytic accounting
           {"F002", "F|Libellé|D|O|"},       // no supplier on VAT on payments, option off
           {"706100", "G|Libellé|E|N|"}})    // service revenue
    EXPECT_EQ(Colonnes(compte), attendu) << compte;
  EXPECT_EQ(MessagesGen.front(), "Compte Créé: [401ABC] Libellé");
  EXPECT_EQ(MessagesGen.size(), 5u);
}

TEST_F(TComptesALaVolee, FournisseurEnTVAEncaissement) {
  // An active supplier on VAT on payments makes every created supplier account "E" (read once).
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\", CPT_ACT = \"O\" WHERE CPT_CODE = \"F001\"");
  auto g = GenerateurCreant();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "F003", 0, 10), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "C003", 10, 0), eeOk);
  EXPECT_EQ(Colonnes("F003"), "F|Libellé|E|O|");
  EXPECT_EQ(Colonnes("C003"), "C|Libellé|D|O|");
}

TEST_F(TComptesALaVolee, LaFenetreDuCompteSansOperateur) {
  auto g = Generateur();
  g->CreerCompte = true;
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  // Nobody can confirm the account: it is warned once and stays as created.
  ASSERT_EQ(g->_AjouterLigne(1, "P", "", "  ", Euros(10), Currency(), "622600", "", 1.0, 0, 'R', Currency(), "", "",
                             "", false, Currency(), "", ""),
            eeOk);
  EXPECT_EQ(Colonnes("622600"), "G|Compte 622600|E|N|");
  EXPECT_EQ(Messages, std::vector<std::string>{"Vous devez impérativement valider le compte !"});
}

TEST_F(TComptesALaVolee, CleAnalytiqueParDefautCreeeUneFois) {
  auto g = Generateur();
  g->SaisieAnaAuto = true;
  g->ListMsgGen = &MessagesGen;
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "607000", 10, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "607000", 5, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "512000", 0, 15), eeOk);  // class 5 is not subject to analytic accounting here
  EXPECT_EQ(Lignes("SELECT CR_CODE, CR_LIB FROM CLE_REPARTITION"),
            std::vector<std::string>{"#ANA|Clé analytique par défaut"});
  EXPECT_EQ(Lignes("SELECT CR_CODE, LR_ORDRE, LR_N1, LR_REPARTITION FROM LIGNE_REPARTITION"),
            std::vector<std::string>{"#ANA|0|#ANA|100"});
  // Each line of the analytic account is split along it: its whole amount on the section "#ANA".
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE ORDER BY ANA_DEB_ORG"),
            (std::vector<std::string>{"#ANA|5", "#ANA|10"}));
  EXPECT_EQ(MessagesGen, std::vector<std::string>(2, "Aucune clé de répartition automatique trouvé pour le compte "
                                                     "'607000', utilisation de la clé par défaut '#ANA'"));
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// In interchange-export mode the line is not stored: it gets no split, the dossier's key and splits stay as
// they were, and the entry reaches the file.
TEST_F(TComptesALaVolee, ExportINSansRepartitionAnalytique) {
  auto stocke = Generateur();
  stocke->SaisieAnaAuto = true;
  Achat(*stocke, 2024, 3, 5);
  const std::vector<std::string> avant = Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE ORDER BY LE_CODE");
  ASSERT_FALSE(avant.empty());
  Sql("DELETE FROM LIGNE_REPARTITION");
  Sql("DELETE FROM CLE_REPARTITION");

  auto g = Generateur();
  g->FichierIN = Chemin("ECR.IN");
  g->SaisieAnaAuto = true;
  g->ListMsgGen = &MessagesGen;
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "607000", 10, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 1, "512000", 0, 10), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(Lignes("SELECT LE_CODE, ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE ORDER BY LE_CODE"), avant);
  EXPECT_TRUE(Lignes("SELECT CR_CODE FROM CLE_REPARTITION").empty());
  EXPECT_TRUE(MessagesGen.empty());
  EXPECT_EQ(Lire(Chemin("ECR.IN")).substr(0, 3), "1\r\n");
}

}  // namespace
}  // namespace kel
