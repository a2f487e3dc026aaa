// The entry account check on a real dossier: each step's refusal with its message and the focus given back,
// the journal's frequent accounts for one digit, the account missing from the chart left to the caller or
// handed to the account window, the supervised accounts by the revision date and the exercise end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ControleCompteSaisi.h"
#include "accounting/PlanComptable.h"
#include "accounting/SaisieCompte.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class TEditTest : public IEditCompteSaisi {
public:
  explicit TEditTest(std::string Texte) : FTexte(std::move(Texte)) {}
  std::string Texte() const override { return FTexte; }
  void SetTexte(const std::string& Texte) override { FTexte = Texte; }
  void Focaliser() override { ++Focus; }
  std::string FTexte;
  int Focus = 0;
};

using TOperateur = test::TDialogueReponses;

class ControleCompteSaisi_ : public TDossierOuvertTest {
protected:
  ControleCompteSaisi_() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Parametre("PAR_LONG_CPT", 6);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF4, JNL_RI0, JNL_RI2) VALUES (\"AC\", \"Achats\", 1, "
        "\"401100\", \"7\", \"512\")");
    for (const char* c : {"401000", "411000"}) Compte(c, true);
    for (const char* c : {"401100", "601000", "607000"}) Compte(c);
    Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = \"607000\"");
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE(), Compta().TableCOLLECTIF()});
    Comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", true);
  }
  ~ControleCompteSaisi_() override {
    Comptes.reset();
    KelMessageDlg::DefinirDialogue(nullptr);
    TModifCompte::DefinirFenetreCompte(nullptr);
  }
  static void Compte(const std::string& Code, bool Collectif = false) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"G\", %s)", Code,
               Code, Collectif ? "TRUE" : "FALSE"));
  }
  // The check of a text; the messages shown are appended to Vus.
  bool Controler(TEditTest& Edit, const std::string& Journal = std::string(), bool Creation = false, TDateTime Date = 0) {
    Operateur->Messages.clear();
    const bool r = ControleCompteSaisi(Edit, Comptes.get(), Journal, true, Creation, nullptr, Date);
    Vus = Operateur->Messages;
    return r;
  }
  std::shared_ptr<TOperateur> Operateur = std::make_shared<TOperateur>(mrOk);
  std::unique_ptr<TKELTable> Comptes;
  std::vector<std::string> Vus;
};

TEST_F(ControleCompteSaisi_, RefusDeChaqueEtape) {
  struct Cas {
    const char* Texte;
    const char* Journal;
    const char* Message;  // "" when the check passes
  };
  const std::vector<Cas> cas = {
      {"", "AC", ""},
      {"601000", "AC", ""},
      {"4-0#", "", "Caractère interdit dans le numéro de compte !"},
      {"1", "", "Numéro de compte comptable incorrect !"},
      {"X1", "", "Numéro de compte comptable incorrect !"},
      {"706000", "AC", "Racine de compte interdite !"},
      {"512000", "AC", "Racine de compte interdite !"},
      {"706000", "", ""},
      {"401", "", "Impossible de saisir un collectif !"},  // completed to 401000 first
      {"607000", "", "La saisie sur ce compte est interdite !"},
  };
  for (const Cas& c : cas) {
    TEditTest e(c.Texte);
    const bool passe = Controler(e, c.Journal);
    EXPECT_EQ(passe, std::string(c.Message).empty()) << c.Texte;
    EXPECT_EQ(Vus.empty() ? std::string() : Vus.front(), c.Message) << c.Texte;
    EXPECT_EQ(e.Focus, passe ? 0 : 1) << c.Texte;
    if (Comptes->State() == dsInsert) Comptes->Cancel();
  }
  // One warning per forbidden character.
  TEditTest e("4-0#");
  Controler(e);
  EXPECT_EQ(Vus.size(), 2u);
  // A label search's marker goes, the text in capitals without accents.
  TEditTest l("60+1000");
  EXPECT_TRUE(Controler(l));
  EXPECT_EQ(l.Texte(), "601000");
}

TEST_F(ControleCompteSaisi_, ComptesFrequentsDuJournal) {
  TEditTest quatre("4");
  EXPECT_TRUE(Controler(quatre, "AC"));
  EXPECT_EQ(quatre.Texte(), "401100");
  // No frequent account of class 6: the table's first account from 6 on.
  TEditTest six("6");
  EXPECT_TRUE(Controler(six, "AC"));
  EXPECT_EQ(six.Texte(), "601000");
  TEditTest huit("8");
  EXPECT_FALSE(Controler(huit, "AC"));
  EXPECT_EQ(Vus, std::vector<std::string>{"Compte fréquent n°8 non renseigné et aucun compte de classe 8 trouvé!"});
  // Without journal one digit is no account.
  TEditTest sansJournal("6");
  EXPECT_FALSE(Controler(sansJournal));
  EXPECT_EQ(Vus, std::vector<std::string>{"Numéro de compte comptable incorrect !"});
  // Two characters and more: the customer/supplier prefix of the first.
  ParametreCabinet("CAB_CPT09", "1");
  TEditTest client("0DUPONT");
  Controler(client, "AC");
  EXPECT_EQ(client.Texte(), "C0DUPONT");
  Comptes->Cancel();
}

TEST_F(ControleCompteSaisi_, CompteAbsentDuPlan) {
  // Without creation the appended row is the caller's, completed to the dossier's length.
  TEditTest e("62");
  EXPECT_TRUE(Controler(e));
  EXPECT_EQ(e.Texte(), "620000");
  EXPECT_EQ(Comptes->State(), dsInsert);
  EXPECT_EQ(Comptes->FieldByName("CPT_CODE").AsString(), "620000");
  Comptes->Cancel();

  // With creation and no window (a run without operator): refused without a message, nothing left.
  TEditTest sansFenetre("62");
  EXPECT_FALSE(Controler(sansFenetre, "", true));
  EXPECT_TRUE(Vus.empty());
  EXPECT_EQ(Comptes->State(), dsBrowse);
  EXPECT_EQ(sansFenetre.Focus, 1);

  // The window's OK: the code it kept goes into the edit.
  TKELTable* vue = nullptr;
  TModifCompte::DefinirFenetreCompte([&](TModifCompte& m, TModifCompte::TOnglet) {
    vue = m.FTableCompte;
    m.FTableCompte->FieldByName("CPT_LIB").SetAsString("Créé");
    m.FTableCompte->Post();
    m.FCodeRetenu = "621000";
    return true;
  });
  TEditTest cree("62");
  EXPECT_TRUE(Controler(cree, "", true));
  EXPECT_EQ(vue, Comptes.get());
  EXPECT_EQ(cree.Texte(), "621000");
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"620000\""), std::vector<std::string>{"Créé"});
  // Cancel: refused, silently.
  TModifCompte::DefinirFenetreCompte([](TModifCompte&, TModifCompte::TOnglet) { return false; });
  TEditTest annule("63");
  EXPECT_FALSE(Controler(annule, "", true));
  EXPECT_TRUE(Vus.empty());
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = \"630000\"").empty());
}

TEST_F(ControleCompteSaisi_, ComptesSupervises) {
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RSUP'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Parametre("PAR_REV_DATE", EncodeDate(2024, 6, 30));
  Sql("INSERT INTO BALANCE (CPT_CODE, COL_CODE_SUP, COL_CODE_SUP_NP1) VALUES (\"601000\", \"ADM\", \"\")");
  Sql("INSERT INTO BALANCE (CPT_CODE, COL_CODE_SUP, COL_CODE_SUP_NP1) VALUES (\"401100\", \"\", \"ADM\")");
  Rafraichir(Compta().TableBALANCEBrute());
  struct Cas {
    const char* Compte;
    TDateTime Date;
    bool Passe;
  };
  for (const Cas& c : {Cas{"601000", EncodeDate(2024, 6, 30), false}, Cas{"601000", EncodeDate(2024, 7, 1), true},
                       Cas{"601000", 0, true}, Cas{"401100", EncodeDate(2024, 3, 1), false},
                       Cas{"706000", EncodeDate(2024, 3, 1), true}}) {
    TEditTest e(c.Compte);
    EXPECT_EQ(Controler(e, "", false, c.Date), c.Passe) << c.Compte << " " << c.Date;
    if (!c.Passe) EXPECT_EQ(Vus, std::vector<std::string>{"Ce compte est supervisé !"});
    if (Comptes->State() == dsInsert) Comptes->Cancel();
  }
  // After the exercise's end only the N+1 supervision counts.
  Parametre("PAR_REV_DATE", EncodeDate(2025, 6, 30));
  TEditTest apres("601000");
  EXPECT_TRUE(Controler(apres, "", false, EncodeDate(2025, 1, 10)));
  TEditTest apresNP1("401100");
  EXPECT_FALSE(Controler(apresNP1, "", false, EncodeDate(2025, 1, 10)));
  // Entries on supervised accounts allowed by the dossier, or the right "RSUP".
  Parametre("PAR_SAISIE_SUPERV", "O");
  TEditTest permis("601000");
  EXPECT_TRUE(Controler(permis, "", false, EncodeDate(2024, 3, 1)));
  Parametre("PAR_SAISIE_SUPERV", "N");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RSUP')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TEditTest droit("601000");
  EXPECT_TRUE(Controler(droit, "", false, EncodeDate(2024, 3, 1)));
}

// The right to create an account of the typed category: a right the commons do not know is nobody's.
TEST_F(ControleCompteSaisi_, DroitDeCreerUnCompte) {
  for (const char* droit : {"CCCC", "CCCF", "CCCG"}) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + droit + "'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Operateur->Messages.clear();
  EXPECT_TRUE(VerificationSecuriteCompte(""));
  EXPECT_TRUE(VerificationSecuriteCompte("EditCompte"));
  for (const auto& [code, mot] : std::vector<std::pair<const char*, const char*>>{
           {"CDUPONT", "clients"}, {"FDURAND", "fournisseur"}, {"601000", "généraux"}}) {
    EXPECT_FALSE(VerificationSecuriteCompte(code)) << code;
    EXPECT_EQ(Operateur->Messages.back(), std::string("Votre profil de sécurité ne vous autorise pas à créer des comptes ") + mot);
  }
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CCCG')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  EXPECT_TRUE(VerificationSecuriteCompte("601000"));
  EXPECT_FALSE(VerificationSecuriteCompte("CDUPONT"));
}

TEST_F(ControleCompteSaisi_, PlanDeReference) {
  Sql("DELETE * FROM RACINE_REFERENCE", "DB_C_COMMUN");
  Sql("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R1\", \"BIC\", \"601\")", "DB_C_COMMUN");
  Sql("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R2\", \"BIC\", \"706\")", "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  Parametre("PAR_CTRL_CPT", "O");
  TEditTest hors("650000");
  EXPECT_FALSE(Controler(hors));
  EXPECT_EQ(Vus, std::vector<std::string>{"Compte \"650000\" non présent dans le plan de référence \"BIC\" !"});
  TEditTest dans("601000");
  EXPECT_TRUE(Controler(dans));
  Parametre("PAR_CTRL_CPT", "N");
  TEditTest sansControle("650000");
  EXPECT_TRUE(Controler(sansControle));
  if (Comptes->State() == dsInsert) Comptes->Cancel();
}

}  // namespace
}  // namespace kel
