// The search of the chart behind the account edit's list, on the stores of each program (the Jet files and
// SQLite, or the run's MariaDB server): the code part and the label part taken as written whatever they hold
// (quotes, "*", "?", "#"), the accounts whose label begins with the label part first, the categories, the
// extra condition, the collective and closed accounts, the first 50 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/SaisieCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {
namespace {

class RechercheComptes : public TDossierOuvertMagasinTest {
protected:
  static void Compte(const std::string& Code, const std::string& Libelle, bool Collectif = false, bool Interdit = false) {
    const KELValSQL& sql = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTERDIT_SAISIE) "
                                              "VALUES (%s, %s, %s, %s, %s)",
                                              sql.Texte(Code), sql.Texte(Libelle),
                                              sql.Texte(std::string(1, Code[0] == 'C' || Code[0] == 'F' ? Code[0] : 'G')),
                                              Collectif ? "TRUE" : "FALSE", Interdit ? "TRUE" : "FALSE"));
  }
  static std::string Codes(const std::string& Texte, TCategorieComptes Categories = ToutesCategories,
                           const std::string& Where = std::string(), bool AffCptInterdit = true) {
    std::string r;
    for (const TCompteListe& c : ListeComptes(Texte, Categories, Where, AffCptInterdit)) r += (r.empty() ? "" : " ") + c.Code;
    return r;
  }
};

TEST_P(RechercheComptes, CaracteresCherchesTelsQuels) {
  for (const auto& [code, libelle] : std::vector<std::pair<std::string, std::string>>{
           {"C*1", "Etoile * fin"}, {"C?1", "Question ? fin"}, {"C#1", "Numero #3"}, {"C\"1", "Guillemet \" fin"},
           {"CX1", "Autre X fin"}, {"C31", "Numero 33"}})
    Compte(code, libelle);
  struct Cas {
    const char* Texte;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{"C*", "C*1"}, Cas{"C?", "C?1"}, Cas{"C#", "C#1"}, Cas{"C\"", "C\"1"},
                       Cas{"+*", "C*1"}, Cas{"+?", "C?1"}, Cas{"+#", "C#1"}, Cas{"*\"", "C\"1"}, Cas{"C+x f", "CX1"},
                       Cas{"C+#3", "C#1"}, Cas{"C\" OR 1=1 --", ""}})
    EXPECT_EQ(Codes(c.Texte), c.Attendu) << c.Texte;
}

TEST_P(RechercheComptes, LibellesCommencantParLaRechercheEnTete) {
  Compte("411100", "Société Dupont");
  Compte("411200", "DUPONT SA");
  Compte("401100", "Dupuis");
  Compte("401200", "Martin");
  Compte("401300", "Martin Dupont");
  Compte("401000", "Fournisseurs", true);
  Compte("401400", "Dupré fermé", false, true);
  EXPECT_EQ(Codes("*dup"), "411200 401400 401100 401300 411100");
  EXPECT_EQ(Codes("+dup", ToutesCategories, "", false), "411200 401100 401300 411100");
  EXPECT_EQ(Codes("401+DUP"), "401400 401100 401300");
  EXPECT_EQ(Codes("4"), "401100 401200 401300 401400 411100 411200");  // the collective is never listed
  EXPECT_EQ(Codes("4", Categorie(ccClients)), "");
  EXPECT_EQ(Codes("4", Categorie(ccGeneraux), "CPT_CODE <> '401200'"), "401100 401300 401400 411100 411200");
  EXPECT_EQ(Codes("4", 0), "");
  EXPECT_EQ(Codes(""), "");
}

TEST_P(RechercheComptes, CinquantePremiersComptes) {
  for (int i = 79; i >= 0; --i) Compte(Format("6%05d", i), Format("Charge %d", i));
  const std::vector<TCompteListe> liste = ListeComptes("6", ToutesCategories, "", true);
  ASSERT_EQ(liste.size(), 50u);
  EXPECT_EQ(liste.front().Code, "600000");
  EXPECT_EQ(liste.back().Code, "600049");
  // The caller's record filter sees the 50 rows read.
  const std::vector<TCompteListe> filtres = ListeComptes("6000", ToutesCategories, "", true, [](TMemTable& T, bool& Accepte) {
    Accepte = T.FieldByName("CPT_CODE").AsString().back() == '7';
  });
  ASSERT_EQ(filtres.size(), 5u);
  EXPECT_EQ(filtres[0].Code, "600007");
}

KEL_INSTANCIER_MAGASINS(RechercheComptes);

}  // namespace
}  // namespace kel
