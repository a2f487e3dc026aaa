// The asset card's record rules on a real dossier on each store: the presets of a creation (a credit note of
// -1 500, nothing on a browsing row), the test of a taken number in the shared table and in the base, the current
// value of an asset, the defaults of a component and of a plain asset, the save checks in their order (an empty
// quantity after 2 units disposed of), what the save writes (a declining start on the 15th, no vehicle), the
// franc-to-euro conversion and the subsidies deleted with their asset.
#include <gtest/gtest.h>

#include "assets/card/SaisieImmobilisations.h"
#include "yearend/deductions/PartsSocialesDPI.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

using namespace test_immo;

// The message boxes answered from a list (Yes once it runs out), their texts kept.
class TOperateur : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    if (Reponses.empty()) return mrYes;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::deque<int> Reponses;
  std::vector<std::string> Messages;
};

class TSaisieImmobilisationsTest : public TMaintenanceTest {
protected:
  TSaisieImmobilisationsTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
  }
  ~TSaisieImmobilisationsTest() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static TKELTable& Immo() { return *DataModuleBDDImmo().TableIMMOBILISATIONS(); }
  static void Positionner(const std::string& Numero) {
    ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant(Numero)}, {}));
  }
  std::shared_ptr<TOperateur> Operateur = std::make_shared<TOperateur>();
};

TEST_P(TSaisieImmobilisationsTest, PrereglagesDUnAvoir) {
  ASSERT_TRUE(Ouvert());
  TPrereglagesImmo p;
  p.DateImmo = EncodeDate(2024, 5, 15);
  p.BaseImmo = C(-1500);
  p.CompteImmo = "21830000";
  p.LibelleImmo = "Ordinateur";
  p.LibelleFourImmo = "Fournisseur";
  p.MontantTVAImmo = C(300);
  p.DaaID = 12;
  Actif("A1");
  // A browsing row takes nothing.
  EXPECT_FALSE(AppliquerPrereglagesImmo(Immo(), p));
  KELBdd::AjouterEnreg(Immo());
  Immo().FieldByName("IM_NUM").SetAsString("N1");
  Immo().FieldByName("IM_STRUCT").SetAsString("N1");
  ASSERT_TRUE(AppliquerPrereglagesImmo(Immo(), p));
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_NEG, IM_VAL, IM_ECO_BASE, IM_FIS_BASE, IM_TVA, IM_NPCI, IM_LIB, IM_FOUR, IM_DAA_ID, "
                   "IM_DATE, IM_ECO_DATE, IM_FIS_DATE FROM IMMOBILISATIONS WHERE IM_NUM = 'N1'"),
            std::vector<std::string>{"True|1500|1500|1500|300|21830000|Ordinateur|Fournisseur|12|15/05/2024|15/05/2024|15/05/2024"});
  // A positive amount is no credit note.
  Immo().Edit();
  p.BaseImmo = C(800);
  AppliquerPrereglagesImmo(Immo(), p);
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_NEG, IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = 'N1'"), std::vector<std::string>{"False|800"});
}

TEST_P(TSaisieImmobilisationsTest, NumeroPrisEtValeurActuelle) {
  ASSERT_TRUE(Ouvert());
  Actif("A1");
  EXPECT_TRUE(NumeroImmoExiste("A1"));
  EXPECT_FALSE(NumeroImmoExiste("A2"));
  // A row stored by another window, not yet in the shared table.
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_STRUCT) VALUES ('B1', 'B1')");
  EXPECT_TRUE(NumeroImmoExiste("B1"));
  // The shared table stays on its row and its index.
  Immo().SetIndexName("IM_STRUCT_NUM");
  ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("A1")}, {}));
  EXPECT_TRUE(NumeroImmoExiste("B1"));
  EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A1");
  EXPECT_EQ(Immo().IndexName(), "IM_STRUCT_NUM");
  Immo().SetIndexName("PrimaryKey");
  EXPECT_EQ(ValeurActuelleImmo(C(900), C(1000)), C(1000));
  EXPECT_EQ(ValeurActuelleImmo(C(1000), C(900)), C(1000));
  EXPECT_EQ(ValeurActuelleImmo(C(700), C(700)), C(700));
}

TEST_P(TSaisieImmobilisationsTest, DefautsDUnComposantEtDUneImmobilisation) {
  ASSERT_TRUE(Ouvert());
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_ECO_MODE", "D"}, {"IM_ECO_DATE", VarDate{EncodeDate(2024, 3, 1)}},
               {"IM_ECO_DUR", 7.5}, {"IM_FIS_MODE", "M"}, {"IM_UO_FIS", "KMS"}, {"IM_TOTAL_UO_FIS", 200000.0},
               {"IM_ANNUEL_UO_FIS", 30000.0}, {"IM_UO_AUTO_FIS", true}, {"IM_PRAT_UO_FIS", 1200.0},
               {"IM_NPCI", "21820000"}, {"IM_DATE", VarDate{EncodeDate(2024, 2, 10)}}});
  Positionner("S1");
  const TEnregStructure s = StructureDeLaLigne(Immo());
  KELBdd::AjouterEnreg(Immo());
  Immo().FieldByName("IM_NUM").SetAsString("C1");
  DefautsNouvelleImmo(Immo(), s);
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_STRUCT, IM_STRUCT_TYPE, IM_NPCI, IM_DATE, IM_ECO_MODE, IM_ECO_DATE, IM_ECO_DUR, "
                   "IM_FIS_MODE, IM_UO_FIS, IM_TOTAL_UO_FIS, IM_ANNUEL_UO_FIS, IM_UO_AUTO_FIS, IM_PRAT_UO_FIS, "
                   "IM_MONNAIE FROM IMMOBILISATIONS WHERE IM_NUM = 'C1'"),
            std::vector<std::string>{"S1|False|21820000|10/02/2024|D|01/03/2024|7,5|M|KMS|200000|30000|True|1200|E"});
  // A component of the component goes to the same structure.
  Positionner("C1");
  EXPECT_EQ(StructureDeLaLigne(Immo()).ImStruct, "S1");
  // A plain asset is its own structure, its three dates at the start of the exercise.
  KELBdd::AjouterEnreg(Immo());
  Immo().FieldByName("IM_NUM").SetAsString("P1");
  DefautsNouvelleImmo(Immo(), TEnregStructure());
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_STRUCT, IM_DATE, IM_ECO_DATE, IM_FIS_DATE FROM IMMOBILISATIONS WHERE IM_NUM = 'P1'"),
            std::vector<std::string>{"P1|01/01/2024|01/01/2024|01/01/2024"});
}

TEST_P(TSaisieImmobilisationsTest, ControlesDeLEnregistrement) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 0.0}});
  Positionner("A1");
  const TTextesSaisieImmo bons{"0000", "0000", "1", "01/01/2024", "21540000"};
  struct TCas {
    const char* Nom;
    TTextesSaisieImmo Textes;
    const char* Colonne;
    const char* Valeur;
    const char* Message;
    TPageImmo Page;
    const char* Champ;
  };
  const TCas cas[] = {
      {"regroupement", {" ", "0000", "1", "01/01/2024", "21540000"}, "", "", "La saisie d'un code regroupement est obligatoire !", piSignaletique, "IM_REG"},
      {"section", {"0000", "", "1", "01/01/2024", "21540000"}, "", "", "La saisie d'un code section est obligatoire !", piSignaletique, "IM_SEC"},
      {"date", {"0000", "0000", "1", "  /  /    ", "21540000"}, "", "", "Avant cette opération, la date d'immobilisation doit être renseignée !", piSignaletique, "IM_DATE"},
      {"date nulle", {"0000", "0000", "1", "30/12/1899", "21540000"}, "", "", "Avant cette opération, la date d'immobilisation doit être renseignée !", piSignaletique, "IM_DATE"},
      {"compte", {"0000", "0000", "1", "01/01/2024", " "}, "", "", "Le numéro de plan comptable d'immobilisation doit être renseigné !", piSignaletique, "IM_NPCI"},
      {"durée", bons, "IM_ECO_DUR", "0", "Economique : En mode linéaire ou dégressif, vous devez renseigner une durée !", piEconomique, "DUREE_ECO"},
      {"unités", bons, "IM_FIS_MODE", "M", "Fiscal : Le montant annuel ne peut être supérieur au montant total d'unité d'oeuvre !", piFiscal, "IM_ANNUEL_UO_FIS"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Immo().Edit();
    if (*c.Colonne) Immo().FieldByName(c.Colonne).SetAsString(c.Valeur);
    if (std::string(c.Nom) == "unités") {
      Immo().FieldByName("IM_UO_FIS").SetAsString("KMS");
      Immo().FieldByName("IM_TOTAL_UO_FIS").SetAsInteger(100);
      Immo().FieldByName("IM_ANNUEL_UO_FIS").SetAsInteger(150);
    }
    Operateur->Messages.clear();
    TEchecSaisieImmo e;
    EXPECT_FALSE(ControlerSaisieImmo(Immo(), c.Textes, true, true, e));
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(e.Page, c.Page);
    EXPECT_EQ(e.Champ, c.Champ);
    Immo().Cancel();
  }
  // The economic plan alone is not asked about the fiscal units; units of "ANNUITES" have no annual limit.
  Immo().Edit();
  Immo().FieldByName("IM_FIS_MODE").SetAsString("M");
  Immo().FieldByName("IM_UO_FIS").SetAsString("ANNUITES");
  Immo().FieldByName("IM_TOTAL_UO_FIS").SetAsInteger(5);
  Immo().FieldByName("IM_ANNUEL_UO_FIS").SetAsInteger(6);
  TEchecSaisieImmo e;
  EXPECT_TRUE(ControlerSaisieImmo(Immo(), bons, true, true, e));
  Immo().Cancel();
  // An empty quantity after 2 units disposed of in the exercise: Yes takes 2, No refuses on the quantity.
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', DATESERIAL(2024, 6, 30), 2)");
  const TTextesSaisieImmo sansQuantite{"0000", "0000", "", "01/01/2024", "21540000"};
  Immo().Edit();
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(ControlerSaisieImmo(Immo(), sansQuantite, true, true, e));
  EXPECT_EQ(e.Champ, "IM_QTE");
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0], "L'immobilisation ne contient pas de quantité immobilisée alors qu'une quantité "
                                    "sortie a été saisie.\nLa quantité sortie sera reportée en quantité immobilisée. "
                                    "Voulez-vous continuer ?");
  EXPECT_TRUE(ControlerSaisieImmo(Immo(), sansQuantite, true, true, e));
  EXPECT_EQ(Immo().FieldByName("IM_QTE").AsCurrency(), C(2));
  Immo().Cancel();
  // Without disposal, the plain question; a new asset worth 0 asks too.
  KELBdd::AjouterEnreg(Immo());
  Immo().FieldByName("IM_NUM").SetAsString("N1");
  Immo().FieldByName("IM_ECO_MODE").SetAsString("N");
  Immo().FieldByName("IM_FIS_MODE").SetAsString("N");
  Operateur->Messages.clear();
  Operateur->Reponses = {mrYes, mrNo};
  EXPECT_FALSE(ControlerSaisieImmo(Immo(), sansQuantite, true, true, e));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"L'immobilisation ne contient pas de quantité. Voulez-vous continuer ?",
                                                           "La valeur de l'immobilisation est égale à zero ! Souhaitez-vous continuer ?"}));
  EXPECT_EQ(e.Page, piValeurs);
  Immo().Cancel();
}

// The analytic sections typed on the asset exist or are created: a hierarchical dossier checks the chain (a
// missing parent made on the way), a flat one each level alone; without the right, or on No or a cancelled label,
// the save is refused and the section(s) named cleared. No analytic accounting: nothing is checked.
TEST_P(TSaisieImmobilisationsTest, SectionsAnalytiquesDeLEnregistrement) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 1.0}});
  Positionner("A1");
  const TTextesSaisieImmo bons{"0000", "0000", "1", "01/01/2024", "21540000"};
  auto parametres = [](int Niveaux, bool NonHierarchique) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_NIV_ANA").SetAsInteger(Niveaux);
    p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(NonHierarchique);
    p.FieldByName("PAR_ANA_LIB_N1").SetAsString("Centre");
    p.Post();
  };
  TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
  if (!sections.Active()) sections.Open();
  auto section = [&](const char* N1, const char* N2) {
    KELBdd::AjouterEnreg(sections);
    sections.FieldByName("SEC_N1").SetAsString(N1);
    sections.FieldByName("SEC_N2").SetAsString(N2);
    sections.FieldByName("SEC_N3").SetAsString("");
    sections.FieldByName("SEC_LIB").SetAsString("existante");
    KELBdd::ValiderEnreg(sections);
  };
  auto libelle = [&](const char* N1, const char* N2) {
    return sections.FindKey({Variant(std::string(N1)), Variant(std::string(N2)), Variant(std::string())})
               ? sections.FieldByName("SEC_LIB").AsString()
               : std::string("(absente)");
  };
  std::vector<std::string> saisies;
  const char* tape = "Atelier";
  TCreationSectionsImmo avecDroit{true, [&](const std::string& Titre, const std::string& Invite, std::string& V) {
                                    saisies.push_back(Titre + "|" + Invite + "|" + V);
                                    if (!tape) return false;
                                    V = tape;
                                    return true;
                                  }};
  const TCreationSectionsImmo sansDroit{false, avecDroit.Saisir};
  auto controler = [&](const char* N1, const char* N2, const TCreationSectionsImmo* Creation, TEchecSaisieImmo& e) {
    Immo().Edit();
    Immo().FieldByName("SEC_N1").SetAsString(N1);
    Immo().FieldByName("SEC_N2").SetAsString(N2);
    Operateur->Messages.clear();
    saisies.clear();
    return ControlerSaisieImmo(Immo(), bons, true, true, e, Creation);
  };
  TEchecSaisieImmo e;

  // Hierarchical, two levels.
  parametres(2, false);
  section("A", "");
  EXPECT_TRUE(controler("A ", "", &sansDroit, e));
  EXPECT_TRUE(Operateur->Messages.empty());
  Immo().Cancel();
  EXPECT_FALSE(controler("A", "B", &sansDroit, e));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"La chaine de section A/B n'existe pas.\nVos droits ne vous "
                                                          "permettent pas de la créer"});
  EXPECT_EQ(e.Page, piOptions);
  EXPECT_EQ(e.Champ, "SEC_N1");
  EXPECT_EQ(Immo().FieldByName("SEC_N1").AsString() + Immo().FieldByName("SEC_N2").AsString(), "");
  Immo().Cancel();
  EXPECT_FALSE(controler("A", "B", nullptr, e));  // no creation offered by a caller that gives none
  Immo().Cancel();
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(controler("A", "B", &avecDroit, e));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"La chaine de section A/B n'existe pas.\nVoulez-vous la créer ?"});
  EXPECT_TRUE(saisies.empty());
  Immo().Cancel();
  tape = nullptr;
  EXPECT_FALSE(controler("A", "B", &avecDroit, e));
  EXPECT_EQ(saisies, std::vector<std::string>{"Ajout dans Centre|Section A B |A B"});
  EXPECT_EQ(libelle("A", "B"), "(absente)");
  Immo().Cancel();
  tape = "Atelier";
  EXPECT_TRUE(controler("X", "Y", &avecDroit, e));
  EXPECT_EQ(libelle("X", "Y"), "Atelier");
  EXPECT_EQ(libelle("X", ""), "Section créée automatiquement niveau 1");
  EXPECT_EQ(Immo().FieldByName("SEC_N2").AsString(), "Y");
  Immo().Cancel();

  // Flat, two levels: each level alone; the refusal clears and focuses that level only.
  parametres(2, true);
  EXPECT_FALSE(controler("A", "Z", &sansDroit, e));
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"La section Z n'existe pas. Vos droits ne vous permettent pas de la créer"});
  EXPECT_EQ(e.Champ, "SEC_N2");
  EXPECT_EQ(Immo().FieldByName("SEC_N1").AsString(), "A");
  EXPECT_EQ(Immo().FieldByName("SEC_N2").AsString(), "");
  Immo().Cancel();
  EXPECT_TRUE(controler("A", "Z", &avecDroit, e));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"La section Z n'existe pas. Voulez-vous la créer ?"});
  EXPECT_EQ(saisies, std::vector<std::string>{"Ajout dans Centre|Section Z|Z"});
  EXPECT_EQ(libelle("", "Z"), "Atelier");
  Immo().Cancel();

  // Without analytic accounting the sections are not looked at.
  parametres(0, false);
  EXPECT_TRUE(controler("Q", "R", &sansDroit, e));
  EXPECT_TRUE(Operateur->Messages.empty());
  Immo().Cancel();
}

TEST_P(TSaisieImmobilisationsTest, CeQueLEnregistrementEcrit) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_ECO_MODE", "D"}, {"IM_ECO_DATE", VarDate{EncodeDate(2024, 6, 15)}}, {"IM_FIS_MODE", "N"},
               {"IM_VEH_PART", false}, {"IM_CO2", 140}, {"TVTS_CODE", 3}, {"IM_SOUMIS_TVS", true},
               {"IM_VEH_EXCE", "O"}, {"IM_VEH_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_NPCI", " 21540000 "},
               {"IM_CODETP", false}, {"IM_DEGREV_INVEST", true}});
  Positionner("A1");
  // No to the declining question keeps the 15th; the rest is written regardless.
  Immo().Edit();
  Immo().FieldByName("IM_STRUCT").SetAsString("");
  Operateur->Reponses = {mrNo};
  PreparerEnregistrementImmo(Immo(), std::string("Note") + '\0', C(5), C(3));
  Immo().Post();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Pour un mode dégressif, la date de début d'amortissement économique doit "
                                                          "être en début de mois !\nSouhaitez-vous effectuer cette modification automatiquement ?"});
  EXPECT_EQ(Lignes("SELECT IM_ECO_DATE, IM_ECO_DUR, IM_FIS_DUR, IM_FIS_TAUX, IM_STRUCT, IM_STRUCT_TYPE, IM_NPCI, "
                   "IM_NOTES, IM_DEGREV_INVEST, IM_CO2, TVTS_CODE, IM_SOUMIS_TVS, IM_VEH_EXCE, IM_VEH_DATE "
                   "FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"),
            std::vector<std::string>{"15/06/2024|5|0|0|A1|True|21540000|Note|False|0|0|False|N|"});
  // Yes moves it to the 1st.
  Immo().Edit();
  PreparerEnregistrementImmo(Immo(), "Note", C(5), C(3));
  Immo().Post();
  EXPECT_EQ(Lignes("SELECT IM_ECO_DATE FROM IMMOBILISATIONS WHERE IM_NUM = 'A1'"), std::vector<std::string>{"01/06/2024"});
}

TEST_P(TSaisieImmobilisationsTest, ConversionEnEurosEtSubventions) {
  ASSERT_TRUE(Ouvert());
  Actif("F1", {{"IM_MONNAIE", "F"}, {"IM_VAL", 6559.57}, {"IM_ECO_BASE", 6559.57}, {"IM_FIS_BASE", 0.0},
               {"IM_TVA", 0.0}, {"IM_LIB", "Tour"}, {"IM_FIS_MODE", "M"}});
  Sql("INSERT INTO IMMO_MANUELLES_FIS (IM_NUM, IMM_AN, IMM_DOT) VALUES ('F1', 2024, 655.96)");
  Positionner("F1");
  ConvertirEnEurosImmo(Immo());
  EXPECT_EQ(Immo().State(), dsEdit);
  Immo().Post();
  EXPECT_EQ(Lignes("SELECT IM_MONNAIE, IM_VAL, IM_ECO_BASE, IM_FIS_BASE FROM IMMOBILISATIONS WHERE IM_NUM = 'F1'"),
            std::vector<std::string>{"E|1000|1000|0"});
  EXPECT_EQ(Lignes("SELECT IMM_DOT FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'F1'"), std::vector<std::string>{"100"});
  const std::string note = Immo().FieldByName("IM_NOTES").AsString();
  EXPECT_NE(note.find("Immobilisation: \"F1\" - \"Tour\"\r\nConversion de l'immobilisation en euros le "),
            std::string::npos) << note;
  EXPECT_NE(note.find("\r\nValeur : "), std::string::npos) << note;
  EXPECT_NE(note.find("Dotations unitées d'oeuvres fiscales \r\nDotation année 2024: "), std::string::npos) << note;
  EXPECT_EQ(note.find("Base fiscale"), std::string::npos) << note;
  // The subsidies of an asset go with their release rows, those of another asset stay.
  for (const char* sql : {"INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM) VALUES ('S1', 'F1')",
                          "INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM) VALUES ('S2', 'G1')",
                          "INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('S1', 2024, 10)",
                          "INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('S2', 2024, 20)"})
    KELBdd::ExecuterSQL("DB_D_REVISION", sql);
  // The end of release follows the disposals: a start plus its duration while some is held, the latest disposal
  // once none is left.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_EQUIP SET SUB_DATE_DEB_REPRISE = DATESERIAL(2024, 7, 1), "
                                       "SUB_DUREE = 2.5 WHERE SUB_CODE = 'S1'");
  AjusterFinRepriseSubventions("F1");
  EXPECT_EQ(Lignes("SELECT SUB_DATE_FIN_REPRISE FROM SUB_EQUIP WHERE SUB_CODE = 'S1'", "DB_D_REVISION"),
            std::vector<std::string>{"31/12/2026"});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DATE, CE_DEJ_CED) VALUES ('F1', 'Q', DATESERIAL(2024, 5, 31), 1)");
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_DATE, CE_DEJ_CED) VALUES ('F1', 'Q', DATESERIAL(2024, 3, 31), 0)");
  AjusterFinRepriseSubventions("F1");
  EXPECT_EQ(Lignes("SELECT SUB_DATE_FIN_REPRISE FROM SUB_EQUIP WHERE SUB_CODE = 'S1'", "DB_D_REVISION"),
            std::vector<std::string>{"31/05/2024"});
  SupprimerSubventionsImmo("F1");
  EXPECT_EQ(Lignes("SELECT SUB_CODE FROM SUB_EQUIP", "DB_D_REVISION"), std::vector<std::string>{"S2"});
  EXPECT_EQ(Lignes("SELECT SUB_CODE FROM SUB_ETAL", "DB_D_REVISION"), std::vector<std::string>{"S2"});
}

// A save that touches what the subsidies take from their asset brings each subsidy in line: a financial asset over
// the current exercise for one year, a non-depreciable one from the day after its acquisition's exercise over ten
// years, a straight-line one after its fiscal plan; the release rows rebuilt, the sections copied with analytics.
TEST_P(TSaisieImmobilisationsTest, SubventionsMisesAJourApresEnregistrement) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Num;
    TChamps Champs;
    const char* Mode;      // the subsidy's before
    const char* Attendu;   // start|duration|mode|end
    const char* Lignes;    // release rows
  };
  const TCas cas[] = {
      {"P1", {{"IM_NPCI", "26100000"}}, "X", "01/01/2024|1|X|31/12/2024", "1"},
      {"N1", {{"IM_FIS_MODE", "N"}, {"IM_DATE", VarDate{EncodeDate(2020, 6, 15)}}}, "L", "01/01/2021|10|L|31/12/2030", "10"},
      {"L1", {{"IM_FIS_DATE", VarDate{EncodeDate(2024, 7, 1)}}, {"IM_FIS_DUR", 5.5}, {"SEC_N1", "ATELIER"}}, "X",
       "01/07/2024|5,5|L|31/12/2029", "6"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Num);
    Actif(c.Num, c.Champs);
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, SUB_AMORTISSEMENT, "
                                                "SUB_DATE_OCTROI) VALUES ('S%s', '%s', 1200, '%s', DATESERIAL(2024, 2, 1))",
                                                c.Num, c.Num, c.Mode));
    Positionner(c.Num);
    const TValeursSubventionsImmo avant = ValeursSubventionsImmo(Immo());
    EXPECT_TRUE(ImmoAvecSubventions(c.Num));
    EXPECT_EQ(MAJSubventionsImmo(Immo(), true), 1);
    EXPECT_EQ(Lignes(Format("SELECT SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_AMORTISSEMENT, SUB_DATE_FIN_REPRISE FROM SUB_EQUIP "
                            "WHERE SUB_CODE = 'S%s'", c.Num), "DB_D_REVISION"),
              std::vector<std::string>{c.Attendu});
    EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM SUB_ETAL WHERE SUB_CODE = 'S%s'", c.Num), "DB_D_REVISION"),
              std::vector<std::string>{c.Lignes});
    EXPECT_FALSE(ValeursSubventionsModifiees(avant, ValeursSubventionsImmo(Immo()), true));
  }
  // Straight line over five and a half years: its rate, the sections of the asset, the whole amount released.
  EXPECT_EQ(Lignes("SELECT SUB_TAUX, SEC_N1 FROM SUB_EQUIP WHERE SUB_CODE = 'SL1'", "DB_D_REVISION"),
            std::vector<std::string>{"18,1818|ATELIER"});
  EXPECT_EQ(Lignes("SELECT SUM(SUE_MONTANT) FROM SUB_ETAL WHERE SUB_CODE = 'SL1'", "DB_D_REVISION"),
            std::vector<std::string>{"1200"});
  EXPECT_EQ(Lignes("SELECT SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL WHERE SUB_CODE = 'SP1'", "DB_D_REVISION"),
            std::vector<std::string>{"2024|1200"});
  // What counts as a change: the fiscal plan and the origin always, the sections only with analytics.
  Positionner("L1");
  const TValeursSubventionsImmo avant = ValeursSubventionsImmo(Immo());
  Immo().Edit();
  Immo().FieldByName("SEC_N1").SetAsString("BUREAU");
  EXPECT_TRUE(ValeursSubventionsModifiees(avant, ValeursSubventionsImmo(Immo()), true));
  EXPECT_FALSE(ValeursSubventionsModifiees(avant, ValeursSubventionsImmo(Immo()), false));
  Immo().FieldByName("IM_FIS_DUR").SetAsFloat(6);
  EXPECT_TRUE(ValeursSubventionsModifiees(avant, ValeursSubventionsImmo(Immo()), false));
  Immo().Cancel();
  // An asset without subsidy has none to update.
  Actif("Z1");
  Positionner("Z1");
  EXPECT_FALSE(ImmoAvecSubventions("Z1"));
  EXPECT_EQ(MAJSubventionsImmo(Immo(), false), 0);
}

// The investment-deduction shares follow the asset's quantity, value and date only when one of them changed, and
// go with the asset when it is deleted, their yearly rows with them.
TEST_P(TSaisieImmobilisationsTest, PartsSocialesDPISuiventLImmobilisation) {
  ASSERT_TRUE(Ouvert());
  Actif("D1", {{"IM_DATE", VarDate{EncodeDate(2023, 3, 1)}}});
  Actif("D2");
  for (const char* n : {"D1", "D2"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES ('%s', 1000)", n));
  Positionner("D1");
  const TValeursDPIImmo avant = ValeursDPIImmo(Immo());
  EXPECT_FALSE(MAJPartsSocialesSiModifiee(Immo(), avant));
  EXPECT_TRUE(Lignes("SELECT DPS_CODE FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION").empty());
  Immo().Edit();
  Immo().FieldByName("IM_VAL").SetAsFloat(12000);
  Immo().Post();
  EXPECT_TRUE(MAJPartsSocialesSiModifiee(Immo(), avant));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION"), std::vector<std::string>{"10"});
  EXPECT_TRUE(ImmoAvecPartsSocialesDPI("D1"));
  EXPECT_TRUE(SupprimerPartsSocialesDPI("D1"));
  EXPECT_FALSE(ImmoAvecPartsSocialesDPI("D1"));
  EXPECT_TRUE(ImmoAvecPartsSocialesDPI("D2"));
  EXPECT_TRUE(Lignes("SELECT DPS_CODE FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION").empty());
}

TEST_P(TSaisieImmobilisationsTest, TVAEtVehicule) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TVA");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES "
                                     "('20', 'Normal', 20, '44566000')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES "
                                     "('55', 'Réduit', 5.5, '44566000')");
  // 200 on 1 000 with a single 20 % code: that code; no code at a rate nobody has.
  EXPECT_EQ(CodeTVAPourTaux(C(20), EncodeDate(2024, 3, 1)), "20");
  EXPECT_EQ(CodeTVAPourTaux(C(7), EncodeDate(2024, 3, 1)), "");
  // Two codes at 20 %: the deductible-on-assets one still valid at the date.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES "
                                     "('I20', 'Immobilisations', 20, '44562000')");
  EXPECT_EQ(CodeTVAPourTaux(C(20), EncodeDate(2024, 3, 1)), "I20");
  Currency taux;
  EXPECT_EQ(TVAImmo("20", C(1000), EncodeDate(2024, 3, 1), taux), C(200));
  EXPECT_EQ(taux, C(20));
  EXPECT_EQ(TVAImmo("", C(1000), EncodeDate(2024, 3, 1), taux), C(0));
  EXPECT_EQ(TVAImmo("XX", C(1000), EncodeDate(2024, 3, 1), taux), C(0));
  // A vehicle outside the company-car tax links without it; a code not found leaves no link.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVTS (TVTS_CODE, TVTS_CO2, TVTS_DATE_PREMIER, TVTS_NONTVS) VALUES "
                                       "(7, 118, DATESERIAL(2023, 9, 1), TRUE)");
  Actif("V1", {{"IM_VEH_PART", true}});
  Positionner("V1");
  LierVehiculeImmo(Immo(), 7);
  Immo().Post();
  EXPECT_EQ(Lignes("SELECT TVTS_CODE, IM_CO2, IM_VEH_DATE, IM_SOUMIS_TVS FROM IMMOBILISATIONS WHERE IM_NUM = 'V1'"),
            std::vector<std::string>{"7|118|01/09/2023|False"});
  LierVehiculeImmo(Immo(), 8);
  Immo().Post();
  EXPECT_EQ(Lignes("SELECT TVTS_CODE, IM_CO2, IM_VEH_EXCE FROM IMMOBILISATIONS WHERE IM_NUM = 'V1'"),
            std::vector<std::string>{"0|0|N"});
  SupprimerVehiculeImmo(Immo());
  Immo().Post();
  EXPECT_EQ(Lignes("SELECT IM_VEH_PART FROM IMMOBILISATIONS WHERE IM_NUM = 'V1'"), std::vector<std::string>{"False"});
}

TEST(SaisieImmobilisations, CeQueLesPagesMontrent) {
  EXPECT_EQ(DureeSaisieImmo("05", "00"), C(5));
  EXPECT_EQ(DureeSaisieImmo("2", "6"), C(2.5));
  EXPECT_EQ(DureeSaisieImmo("1", "1"), C(1.0833));
  EXPECT_EQ(DureeSaisieImmo("x", "03"), C(0.25));
  struct TUnite {
    const char *Unite, *Total, *Annuel;
  };
  for (const TUnite& u : {TUnite{"METRES", "Nb. de metres total", "Nb. de metres (Année en cours)"},
                          TUnite{"HEURES", "Nb. d'heures total", "Nb. d'heures (Année en cours)"},
                          TUnite{"ANNUITES", "Nb. d'annuités total", "Nb. d'annuités (Année en cours)"},
                          TUnite{"PIECES", "Nb. de pièces total", "Nb. de pièces (Année en cours)"},
                          TUnite{"yards", "Nb. d'yards total", "Nb. d'yards (Année en cours)"}}) {
    std::string t, a;
    ASSERT_TRUE(LibellesUniteOeuvre(u.Unite, t, a)) << u.Unite;
    EXPECT_EQ(t, u.Total);
    EXPECT_EQ(a, u.Annuel);
  }
  std::string t = "avant", a = "avant";
  EXPECT_FALSE(LibellesUniteOeuvre("  ", t, a));
  EXPECT_EQ(t + a, "avantavant");
  struct TSurAmort {
    TDateTime Date;
    bool Force;
    const char *Plan, *Mode;
    bool Affiche;
  };
  for (const TSurAmort& c : {TSurAmort{EncodeDate(2015, 4, 14), false, "PCG", "L", false},
                             TSurAmort{EncodeDate(2015, 4, 15), false, "PCG", "L", true},
                             TSurAmort{EncodeDate(2022, 12, 31), false, "PCG", "D", true},
                             TSurAmort{EncodeDate(2023, 1, 1), false, "PCG", "L", false},
                             TSurAmort{EncodeDate(2015, 4, 14), true, "PCG", "L", true},
                             TSurAmort{EncodeDate(2018, 1, 1), false, "BNC", "L", false},
                             TSurAmort{EncodeDate(2018, 1, 1), true, "NOT", "L", false},
                             TSurAmort{EncodeDate(2018, 1, 1), false, "PCG", "M", false},
                             TSurAmort{EncodeDate(2018, 1, 1), false, "PCG", "N", false}})
    EXPECT_EQ(SurAmortissementAffiche(c.Date, c.Force, c.Plan, c.Mode), c.Affiche) << c.Plan << c.Mode << c.Date;
  EXPECT_EQ(LibelleCodeCession(""), "N/R");
  EXPECT_EQ(LibelleCodeCession("P"), "Pourcentage");
  EXPECT_EQ(LibelleCodeCession("Q"), "Quantité");
  EXPECT_EQ(LibelleCodeCession("V"), "Valeur");
  EXPECT_EQ(LibelleTypeCession(""), "Vente");
  EXPECT_EQ(LibelleTypeCession("V"), "Vente");
  EXPECT_EQ(LibelleTypeCession("M"), "Mise au rebut");
  EXPECT_EQ(TexteComposants(0), "Ne comporte pas de composant");
  EXPECT_EQ(TexteComposants(2), "Comporte 2 composant(s)");
  for (const auto& [mode, libelle] : std::initializer_list<std::pair<const char*, const char*>>{
           {"D", "Dégressif"}, {"L", "Linéaire"}, {"M", "Unités d'oeuvres"}, {"N", "Non amortissable"},
           {"X", "Mode non reconnu"}, {" ", ""}})
    EXPECT_EQ(LibelleModeDecomposition(mode), libelle) << mode;
  EXPECT_EQ(LibelleMethodeDecomposition("R"), "Rétrospective");
  EXPECT_EQ(LibelleMethodeDecomposition("P"), "Prospective");
  EXPECT_EQ(LibelleMethodeDecomposition(""), "");
}

KEL_INSTANCIER_MAGASINS(TSaisieImmobilisationsTest);

}  // namespace
}  // namespace kel
