// The free fields' rules on a real dossier (Jet files): the settings read back as stored ("O"/"N" in-use
// flag), the journal boxes after "Tous", the missing items in their order, the storing (an unticked class
// loses its accounts), the locks of existing values by class and journal kind, the deletion of field 2 alone
// keeping field 1 and its values, and the per-account assignment: the changes by account state, the batches of
// 150 codes, the removals applied with their values cleared only once the user went on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dossier/admin/ChampsLibres.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class ChampsLibres : public TDossierOuvertTest {
protected:
  ChampsLibres() {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('VT', 'Ventes', 2)");
    for (const char* c : {"606000", "607000", "706000", "512000", "CDUPONT"}) Compte(c, "O");
    Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (1, 2024, 3, 'AC')");
    Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2, 2024, 3, 'VT')");
  }
  static void Compte(const std::string& Code, const std::string& Act, bool Ch1 = false) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CH_LIBRE1) VALUES ('%s', 'Compte %s', '%s', FALSE, %s)", Code,
               Code, Act, Ch1 ? "TRUE" : "FALSE"));
  }
  static void Ligne(int Ecr, const std::string& Compte, const std::string& V1, const std::string& V2 = "") {
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES (%d, '%s', '%s', '%s')", Ecr,
               Compte, V1, V2));
  }
  static TKELTable& PS() { return *Compta().TablePARAMETRE_SAISIE(); }
  static TParamChampLibre Champ(const std::string& Nom, bool C, bool P, bool B) {
    TParamChampLibre c;
    c.Gestion = true;
    c.Nom = Nom;
    c.Nature = "T";
    c.Charges = C;
    c.Produits = P;
    c.Bilan = B;
    return c;
  }
};

TEST_F(ChampsLibres, EnregistrerEtRelire) {
  TParamChampsLibres champs{Champ("Chantier", true, false, false), TParamChampLibre{}};
  // "Tous" ticks both kinds; "Vente" unticked leaves "Achat" alone, stored "A".
  champs[0].Tous = true;
  TRegleChampsLibres::AjusterJournaux(champs[0], true);
  EXPECT_TRUE(champs[0].Achat && champs[0].Vente);
  champs[0].Vente = false;
  TRegleChampsLibres::AjusterJournaux(champs[0], false);
  EXPECT_FALSE(champs[0].Tous);
  champs[0].Nature = "M";
  champs[0].NbDec = 2;
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE, CPT_CH_LIBRE2 = TRUE");
  TRegleChampsLibres::Enregistrer(PS(), champs);
  EXPECT_EQ(Lignes("SELECT PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE1_NOM, PS_CHAMP_LIBRE1_NATURE, PS_CHAMP_LIBRE1_NB_DEC, "
                   "PS_CHAMP_LIBRE1_TYPE_CPT, PS_CHAMP_LIBRE1_NAT_JNX, PS_CHAMP_LIBRE2_GESTION FROM PARAMETRE_SAISIE"),
            std::vector<std::string>{"O|Chantier|M|2|C|A|N"});
  // Field 2 out of use lost every account; field 1 kept only its class (customers and suppliers too).
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE1 = TRUE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"606000", "607000", "CDUPONT"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CH_LIBRE2 = TRUE"), std::vector<std::string>{"0"});

  const TParamChampsLibres relus = TRegleChampsLibres::Lire(PS());
  EXPECT_TRUE(relus[0].Gestion);
  EXPECT_EQ(relus[0].Nom, "Chantier");
  EXPECT_EQ(relus[0].Nature, "M");
  EXPECT_EQ(relus[0].NbDec, 2);
  EXPECT_TRUE(relus[0].Charges && !relus[0].Produits && !relus[0].Bilan);
  EXPECT_TRUE(relus[0].Achat && !relus[0].Vente && !relus[0].Tous);
  EXPECT_FALSE(relus[1].Gestion);
}

TEST_F(ChampsLibres, DonneesManquantes) {
  TParamChampsLibres c{TParamChampLibre{}, TParamChampLibre{}};
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "");
  c[0] = Champ("", true, false, false);
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "\"Nom\" (Champ libre 1)");
  c[0].Nom = "A";
  c[0].Nature = "";
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "\"Nature\" (Champs libre 1)");
  c[0].Nature = "T";
  c[0].Charges = false;
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "\"Comptes concernés\" (Champs libre 1)");
  c[0].Charges = true;
  c[0].Tous = c[0].Achat = c[0].Vente = false;
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "\"Journaux concernés\" (Champs libre 1)");
  c[0].Achat = true;
  c[1] = Champ("B", false, true, false);
  c[1].Nature = "";
  EXPECT_EQ(TRegleChampsLibres::DonneeManquante(c), "\"Nature\" (Champ libre 2)");
}

// Values of field 1 only on a class 6 account in a purchase journal: that class and kind are locked; field 2
// is free.
TEST_F(ChampsLibres, VerrousDesValeursExistantes) {
  Ligne(1, "606000", "X");
  Ligne(2, "706000", "", "Y");
  const TValeursChampsLibres v = TRegleChampsLibres::ValeursExistantes();
  EXPECT_TRUE(v[0].Ecritures && v[0].Charge && v[0].JournalAchat);
  EXPECT_FALSE(v[0].Produit || v[0].Bilan || v[0].JournalVente || v[0].JournalTous);
  EXPECT_TRUE(v[1].Ecritures && v[1].Produit && v[1].JournalVente);
  TParamChampsLibres c{TParamChampLibre{}, TParamChampLibre{}};
  TRegleChampsLibres::Reinitialiser(c[0]);
  c[0].Achat = c[0].Vente = c[0].Tous = false;
  TRegleChampsLibres::AppliquerVerrous(c, v);
  EXPECT_TRUE(c[0].Gestion && c[0].Charges && c[0].Achat);
  EXPECT_FALSE(c[0].Produits || c[0].Vente);
}

TEST_F(ChampsLibres, SupprimerLeChampDeuxGardeLeUn) {
  TRegleChampsLibres::Enregistrer(PS(), {Champ("Un", true, true, true), Champ("Deux", true, true, true)});
  Ligne(1, "606000", "X", "Y");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE, CPT_CH_LIBRE2 = TRUE WHERE CPT_CODE = '606000'");
  TRegleChampsLibres::Supprimer(PS(), false);
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"X|"});
  EXPECT_EQ(Lignes("SELECT CPT_CH_LIBRE1, CPT_CH_LIBRE2 FROM COMPTE WHERE CPT_CODE = '606000'"), std::vector<std::string>{"True|False"});
  EXPECT_EQ(Lignes("SELECT PS_CHAMP_LIBRE1_GESTION, PS_CHAMP_LIBRE2_GESTION, PS_CHAMP_LIBRE2_NOM FROM PARAMETRE_SAISIE"),
            std::vector<std::string>{"O|N|"});
  TRegleChampsLibres::Supprimer(PS(), true);
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT PS_CHAMP_LIBRE1_GESTION FROM PARAMETRE_SAISIE"), std::vector<std::string>{"N"});
}

TEST_F(ChampsLibres, ChangementParCompte) {
  using R = TRegleChampsLibres;
  struct Cas {
    const char* Act;
    bool Stocke, Coche;
    R::TChangement Attendu;
  };
  for (const Cas& c : std::vector<Cas>{{"N", false, true, R::chDirect}, {"N", true, false, R::chDirect}, {"N", true, true, R::chAucun},
                                       {"O", false, true, R::chDirect}, {"O", true, false, R::chRetrait}, {"O", true, true, R::chAucun},
                                       {"", false, true, R::chAucun},  {"X", true, false, R::chAucun}})
    EXPECT_EQ(R::Changement(c.Act, c.Stocke, c.Coche), c.Attendu) << c.Act << c.Stocke << c.Coche;
  EXPECT_EQ(R::RequeteComptes(""), "SELECT CPT_CODE, CPT_LIB, CPT_CH_LIBRE1, CPT_CH_LIBRE2, CPT_ACT FROM COMPTE ");
  EXPECT_EQ(R::RequeteComptes("CP"),
            "SELECT CPT_CODE, CPT_LIB, CPT_CH_LIBRE1, CPT_CH_LIBRE2, CPT_ACT FROM COMPTE WHERE CPT_CODE LIKE \"6*\" OR CPT_CODE LIKE \"7*\"");

  // 310 accounts: three batches of 150, 150 and 10 codes, on both line tables; a quote stays inside its literal.
  std::vector<std::string> comptes;
  for (int i = 0; i < 310; ++i) comptes.push_back(Format("6%05d", i));
  comptes[0] = "6'A";
  const std::vector<std::string> r = R::RequetesEffacement(comptes, true);
  ASSERT_EQ(r.size(), 6u);
  const auto codes = [](const std::string& s) {
    const std::string liste = s.substr(s.find("IN ("));
    return std::count(liste.begin(), liste.end(), ',') + 1;
  };
  EXPECT_EQ(codes(r[0]), 150);
  EXPECT_EQ(codes(r[2]), 150);
  EXPECT_EQ(codes(r[4]), 10);
  EXPECT_EQ(r[0].rfind("UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE1 = \"\", LE_CHAMP_LIBRE2 = \"\" WHERE CPT_CODE IN (\"6'A\",", 0), 0u);
  EXPECT_EQ(r[5].rfind("UPDATE HISTO_LIGNE_ECRITURE SET HLE_CHAMP_LIBRE1 = \"\", HLE_CHAMP_LIBRE2 = \"\" WHERE CPT_CODE IN (", 0), 0u);
  EXPECT_EQ(R::RequetesEffacement({"607000"}, false)[0], "UPDATE LIGNE_ECRITURE SET LE_CHAMP_LIBRE2 = \"\" WHERE CPT_CODE IN (\"607000\")");
}

// An active account losing the field keeps its values until the user goes on; "Annuler" applies nothing at
// all, the inactive account's change included.
TEST_F(ChampsLibres, RetraitsApresConfirmation) {
  Compte("622000", "N");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE = '606000'");
  Ligne(1, "606000", "X", "Y");
  TRegleChampsLibres::TAffectation a;
  a.Directs = {{"622000", true}};
  a.Retraits = {"606000"};
  TStringList vu;
  EXPECT_FALSE(TRegleChampsLibres::Appliquer(a, true, [&](const TStringList& l) {
    vu = l;
    return false;
  }));
  ASSERT_EQ(vu.size(), 2u);
  EXPECT_EQ(vu[1], "- 606000");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE1 = TRUE"), std::vector<std::string>{"606000"});
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"X|Y"});

  EXPECT_TRUE(TRegleChampsLibres::Appliquer(a, true, [](const TStringList&) { return true; }));
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CH_LIBRE1 = TRUE"), std::vector<std::string>{"622000"});
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"|"});
}

}  // namespace
}  // namespace kel
