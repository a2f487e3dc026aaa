// The entry of one periodic item and the account parameters of the charge assistants on a real dossier
// (revision on 31/12/2024): the label and caption of a new item, the checks of its dates, its storing, the
// previous-year items a line may take over, and the dossier's layout and labels beside the firm's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/EcritureTypes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/periodic/CadreChargePeriodique.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "yearend/periodic/ListeChargesPeriodiques.h"
#include "yearend/periodic/ParamComptesCharges.h"
#include "yearend/periodic/SaisieChargePeriodique.h"

namespace kel {
namespace {

TDateTime DS(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
constexpr const char* Vide = "  /  /    ";

TEST(SaisieChargePeriodique, LibelleEtTitreDUnNouvelElement) {
  TypeEnregChargePeriodique e;
  e.TypeCharge = tcpChargeConstateAvance;
  e.LibelleEcriture = "Assurance";
  EXPECT_EQ(LibelleSaisieChargePeriodique(e), "CCA - Assurance");
  EXPECT_EQ(TitreSaisieChargePeriodique(e), "Saisie d'une charge périodique constatée d'avance.");
  e.LibelleEcriture = "Facture CCA - Assurance";
  EXPECT_EQ(LibelleSaisieChargePeriodique(e), "Facture CCA - Assurance");
  e.TypeCharge = tcpProduitRecevoir;
  e.LibelleEcriture = "Loyer";
  EXPECT_EQ(LibelleSaisieChargePeriodique(e), "PAR - Loyer");
  // An existing item keeps its label.
  e.Cper_Code = 4;
  EXPECT_EQ(LibelleSaisieChargePeriodique(e), "Loyer");
  EXPECT_EQ(TitreSaisieChargePeriodique(e), "Modification d'un produit périodique à recevoir");
}

class SaisieChargesPeriodiques : public TDossierOuvertMagasinTest {
protected:
  SaisieChargesPeriodiques() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(DS(31, 12, 2024));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  static void Rev(const std::string& Sql, const std::string& Alias = "DB_D_REVISION") { KELBdd::ExecuterSQL(Alias, Sql); }
};

TEST_P(SaisieChargesPeriodiques, ControleDesDates) {
  ASSERT_TRUE(Ouvert());
  const std::string invalide = "La date n'est pas valide !";
  struct TCas {
    TTypeChargePeriodique Type;
    int32_t LeCode;
    const char *Deb, *Fin;
    bool Valide;
    std::string Message;
    TChampDateCharge Champ;
  };
  const std::vector<TCas> cas{
      {tcpChargeAPayer, -1, "01/01/2025", "31/03/2025", false,
       "La date de début doit être inférieure à la date de passage des écritures !", cdcDebut},
      {tcpProduitRecevoir, -1, "01/01/2025", "31/03/2025", false,
       "La date de début doit être inférieure à la date de passage des écritures !", cdcDebut},
      {tcpChargeAPayer, -1, "31/12/2024", "31/12/2024", true, "", cdcAucun},
      {tcpChargeConstateAvance, -1, "01/01/2025", "31/03/2025", true, "", cdcAucun},
      {tcpChargeConstateAvance, -1, "01/10/2024", Vide, false, invalide, cdcFin},
      {tcpChargeConstateAvance, -1, "31/02/2024", "31/03/2025", false, invalide, cdcDebut},
      {tcpChargeConstateAvance, -1, "01/04/2025", "31/03/2025", false, "Les dates sont inversées !", cdcDebut},
      // A linked item: no dates is valid, one date only is refused.
      {tcpChargeConstateAvance, 12, Vide, Vide, true, "", cdcAucun},
      {tcpChargeConstateAvance, 12, "01/10/2024", Vide, false, invalide, cdcFin},
      {tcpChargeConstateAvance, 12, Vide, "30/09/2025", false, invalide, cdcDebut},
  };
  for (const TCas& c : cas) {
    TypeEnregChargePeriodique e;
    e.TypeCharge = c.Type;
    e.Le_Code = c.LeCode;
    const TControleDatesCharge r = ControlerDatesChargePeriodique(e, c.Deb, c.Fin);
    EXPECT_EQ(r.Valide, c.Valide) << c.Deb << " " << c.Fin;
    EXPECT_EQ(r.Message, c.Message) << c.Deb << " " << c.Fin;
    EXPECT_EQ(r.Champ, c.Champ) << c.Deb << " " << c.Fin;
  }
  TypeEnregChargePeriodique e;
  e.TypeCharge = tcpChargeConstateAvance;
  e.Montant = Currency::DepuisEntier(1200);
  const TControleDatesCharge r = ControlerDatesChargePeriodique(e, "01/10/2024", "30/09/2025");
  CalculerChargePeriodique(e, r.Debut, r.Fin);
  EXPECT_EQ(LibelleProrata(e.Prorata), "273/365");
  EXPECT_EQ(e.MontantConstateAvance, Currency::DepuisDouble(897.53));
}

TEST_P(SaisieChargesPeriodiques, EnregistrementEtElementsAReprendre) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargePeriodique e;
  e.Compte = "61300000";
  e.CptRegul = "48600000";
  e.LibelleEcriture = "CCA - Assurance";
  e.TypeCharge = tcpChargeConstateAvance;
  e.Montant = Currency::DepuisEntier(1200);
  e.DateDebut = DS(1, 10, 2024);
  e.DateFin = DS(30, 9, 2025);
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_LIB) VALUES (4, \"61300000\", \"Ancien\")");
  const int32_t code = EnregistrerChargePeriodique(e);
  EXPECT_EQ(code, 5);
  Rev("DELETE FROM CHARGE_PERIODIQUE WHERE CPER_CODE = 4");
  const std::string requete = "SELECT CPER_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, CPER_CPT_REGUL, CPER_TYPE_CHARGE, CPT_CODE, "
                              "LE_CODE FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE";
  const std::vector<std::string> avant = LignesRequete(requete, "DB_D_REVISION");
  ASSERT_EQ(avant.size(), 1u);
  EXPECT_EQ(avant[0].substr(0, avant[0].find('|')), std::to_string(code));
  EXPECT_NE(avant[0].find("|CCA - Assurance|1200|"), std::string::npos) << avant[0];
  // Edited in place; a code gone writes nothing and still comes back.
  e.Cper_Code = code;
  e.LibelleEcriture = "CCA - Assurance 2";
  EXPECT_EQ(EnregistrerChargePeriodique(e), code);
  e.Cper_Code = code + 50;
  EXPECT_EQ(EnregistrerChargePeriodique(e), code + 50);
  const std::vector<std::string> apres = LignesRequete(requete, "DB_D_REVISION");
  ASSERT_EQ(apres.size(), 1u);
  EXPECT_NE(apres[0].find("|CCA - Assurance 2|"), std::string::npos) << apres[0];

  // Only the items with a previous-year amount and neither line nor typed amount are offered.
  Rev("DELETE FROM CHARGE_PERIODIQUE");
  for (const char* v : {"(1, \"61300000\", \"Loyer\", 0, -1, 300)", "(2, \"61300000\", \"Saisi\", 10, -1, 300)",
                        "(3, \"61300000\", \"Lie\", 0, 8, 300)", "(4, \"61300000\", \"Sans N-1\", 0, -1, 0)",
                        "(5, \"70600000\", \"Autre compte\", 0, -1, 300)"})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_LIB, CPER_MT_SAISIE, LE_CODE, CPER_PROV_NM1) "
                    "VALUES ") + v);
  const std::vector<TChoixCharge> choix = ChargesAChoisir(tcPeriodique, "61300000");
  ASSERT_EQ(choix.size(), 1u);
  EXPECT_EQ(choix[0].Code, 1);
  EXPECT_EQ(choix[0].Libelle, "Loyer");
  EXPECT_EQ(choix[0].ProvNM1, Currency::DepuisEntier(300));
  EXPECT_TRUE(ChargesAChoisir(tcConstateAvance, "61300000").empty());
  EXPECT_EQ(TitreChoixCharge("61300000"), "CCA N-1 à sélectionner pour CCA au 31/12/2024");
  EXPECT_EQ(TitreChoixCharge("70600000"), "PCA N-1 à sélectionner pour PCA au 31/12/2024");

  TypeEnregChargePeriodique ligne;
  ligne.Compte = "61300000";
  ligne.LibelleEcriture = "Facture 12";
  EXPECT_EQ(ChargeChoisie(ligne, choix[0]).LibelleEcriture, "CCA - Facture 12");
  EXPECT_EQ(ChargeChoisie(ligne, choix[0]).Cper_Code, 1);
  ligne.LibelleEcriture = "";
  EXPECT_EQ(ChargeChoisie(ligne, choix[0]).LibelleEcriture, "Loyer");
  ligne.Compte = "70600000";
  ligne.LibelleEcriture = "Facture 12";
  EXPECT_EQ(ChargeChoisie(ligne, choix[0]).LibelleEcriture, "Loyer");
}

TEST_P(SaisieChargesPeriodiques, ParametresDuDossierEtDuCabinet) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC, CPC_CCA_LIB, CPC_CAP_LIB) VALUES "
      "(1, 1, FALSE, \"  CCA du cabinet \", \"CAP du cabinet\")",
      "DB_C_REVISION");
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC, CPC_CCA_LIB) VALUES "
      "(2, 0, TRUE, \"CCA NPC\")",
      "DB_C_REVISION");
  // A dossier without its own row: the firm's values in both columns, and what is typed is still stored.
  TParamComptesCharges p = LireParamComptesCharges();
  EXPECT_EQ(p.NiveauCabinet, 1);
  EXPECT_EQ(p.NiveauDossier, 2);
  EXPECT_EQ(p.LibellesCabinet[1], "CCA du cabinet");
  EXPECT_EQ(p.Libelles[1], "CCA du cabinet");
  EcrireParamComptesCharges(0, {"  CAP à moi  ", "CCA du cabinet", "", ""});
  const std::string requete = "SELECT CPC_TYPE_GEN_ECR, CPC_CAP_LIB, CPC_CCA_LIB FROM CHARGE_PARAM_COMPTE";
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), std::vector<std::string>{"0|CAP à moi|"});
  p = LireParamComptesCharges();
  EXPECT_EQ(p.NiveauDossier, 0);
  EXPECT_EQ(p.Libelles[0], "CAP à moi");
  // The firm's layout chosen at dossier level follows the firm: -1, shown as "Niveau cabinet".
  EcrireParamComptesCharges(1, p.Libelles);
  EXPECT_EQ(LignesRequete("SELECT CPC_TYPE_GEN_ECR FROM CHARGE_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{"-1"});
  EXPECT_EQ(LireParamComptesCharges().NiveauDossier, 2);
  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = NULL");
  EXPECT_EQ(LireParamComptesCharges().NiveauDossier, 2);
}

// A wait window that runs its work and notes its name, text and steps ("name|text|position/maximum").
class TAttenteNotee : public IFormAttente {
public:
  TAttenteNotee(TAttente& A, std::vector<std::string>& Journal) : FAttente(A), FJournal(Journal) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string& Texte) override { FTexte = Texte; }
  void AppliquerPosition(int Position) override { FPosition = Position; }
  void AppliquerValeurMax(int Max) override { FMax = Max; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FErreur = FAttente.LancerTraitement(&FAttente);
    FJournal.push_back(FAttente.Name() + "|" + FAttente.Texte() + "|" + std::to_string(FAttente.Position()) + "/" +
                       std::to_string(FAttente.ValeurMax()));
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FJournal;
  std::string FTexte;
  int FPosition = 0, FMax = 0;
  bool FErreur = false;
};

// The working rows of the prepaid charges of an account: items first by date, then the free lines; a linked item
// removed becomes a plain line again, an unlinked one disappears; a period applied; the sort switched.
TEST_P(SaisieChargesPeriodiques, CadreDesChargesConstateesDAvance) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"HA\", 2024, 10, \"FAC\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (2, \"OD\", 2024, 12, \"X\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_GED) VALUES "
         "(10, 1, \"61300000\", 1, \"Facture assurance\", 1200, 0, \"GED;41\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(11, 1, \"61300000\", 2, \"Facture libre\", 365, 0)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(12, 2, \"61300000\", 31, \"Situation\", 50, 0)");
  const KELValSQL& l = KELValSQLJet::Instance();
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, 10, \"CCA - Assurance\", 0, " +
      l.LaDate(DS(1, 10, 2024)) + ", " + l.LaDate(DS(30, 9, 2025)) + ", \"48600000\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (2, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
      l.LaDate(DS(1, 7, 2024)) + ", " + l.LaDate(DS(30, 6, 2025)) + ", \"48600000\", TRUE)");
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_GED_NM1 = \"GED;7\" WHERE CPER_CODE = 2");
  // A piece journal: a free line's document is its entry's.
  compta("UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"HA\"");
  compta("UPDATE ECRITURE SET ECR_GED = \"GED;52\" WHERE ECR_CODE = 1");
  // Loading and saving run in their wait windows: one step per item and per line of the account's direction.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<TAttenteNotee>(A, attentes); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  TCadreChargePeriodique cadre("61300000", tcpChargeConstateAvance);
  cadre.Charger();
  EXPECT_EQ(attentes, std::vector<std::string>{"AttenteChargement|Chargement des écritures...|4/4"});
  const auto resume = [&cadre] {
    std::vector<std::string> r;
    for (size_t i : cadre.LignesVisibles()) {
      const TLigneCadrePeriodique& x = cadre.Lignes()[i];
      r.push_back(x.Enreg.LibelleEcriture + "|" + std::to_string(x.Enreg.Cper_Code) + "|" + x.Prorata + "|" +
                  KELFormater::Nombre(x.MontantCalcule, ktcMonnetaire) + "|" + (x.Enreg.Cocher ? "x" : "-"));
    }
    return r;
  };
  EXPECT_EQ(resume(), (std::vector<std::string>{"CCA - Loyer|2|181/365|362,00|x", "CCA - Assurance|1|273/365|897,53|x",
                                                "Facture libre|-1|0/0|0,00|-"}));
  EXPECT_FALSE(cadre.ModificationFiche);
  EXPECT_EQ(cadre.Total(), Currency::DepuisDouble(1259.53));
  // Documents: the linked line's, and the previous exercise's of the item.
  for (const TLigneCadrePeriodique& x : cadre.Lignes()) {
    EXPECT_EQ(x.Enreg.Daaid, x.Enreg.Le_Code == 10 ? 41 : x.Enreg.Le_Code == 11 ? 52 : -1) << x.Enreg.LibelleEcriture;
    EXPECT_EQ(x.Enreg.Daaid_2, x.Enreg.Cper_Code == 2 ? 7 : -1) << x.Enreg.LibelleEcriture;
  }

  // Sorting twice on the computed amount switches its order; another column starts ascending.
  cadre.Trier(11);
  EXPECT_EQ(cadre.Tri(), "MtCalcKeyC");
  EXPECT_EQ(cadre.Lignes().front().Enreg.LibelleEcriture, "Facture libre");
  cadre.Trier(11);
  EXPECT_EQ(cadre.Tri(), "MtCalcKeyD");
  EXPECT_EQ(cadre.Lignes().front().Enreg.LibelleEcriture, "CCA - Assurance");
  cadre.Trier(4);
  EXPECT_EQ(cadre.Tri(), "LibKeyC");
  // Order now: "CCA - Assurance", "CCA - Loyer", "Facture libre". The free line takes the first row's period with
  // no question; the loyer, with other dates, is asked and refused.
  std::vector<std::string> questions;
  cadre.AppliquerPeriode({2, 1, 0}, [&questions](const std::string& Q) {
    questions.push_back(Q);
    return false;
  });
  EXPECT_EQ(questions, std::vector<std::string>{"Voulez vous modifier les dates pour la ligne 01/07/2024 - 30/06/2025 CCA - Loyer ?"});
  EXPECT_EQ(cadre.Lignes()[2].Enreg.DateDebut, DS(1, 10, 2024));
  EXPECT_EQ(cadre.Lignes()[2].Prorata, "273/365");
  EXPECT_EQ(cadre.Lignes()[1].Enreg.DateDebut, DS(1, 7, 2024));
  EXPECT_TRUE(cadre.ModificationFiche);

  // Removed: the linked item stays as a plain line, the unlinked one goes; the save deletes both items and
  // stores the free line as a new one.
  EXPECT_EQ(cadre.QuestionSuppression(),
            "Etes-vous sûr de vouloir supprimer cette Charge Constatée d'Avance ?\r\n Attention cela supprimera également le "
            "comparatif avec N-1 !");
  cadre.Supprimer(0);
  cadre.Supprimer(1);
  EXPECT_EQ(resume(), (std::vector<std::string>{"CCA - Assurance|1|0/0|0,00|-", "Facture libre|-1|273/365|273,00|-"}));
  attentes.clear();
  cadre.Enregistrer("");
  EXPECT_EQ(attentes, std::vector<std::string>{"AttenteEnregistrement|Enregistrement en cours...|0/0"});
  EXPECT_EQ(LignesRequete("SELECT CPER_CODE, CPER_LIB, CPER_MT_SAISIE, LE_CODE FROM CHARGE_PERIODIQUE WHERE CPER_COCHER = FALSE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"1|Facture libre|0|11"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE", "DB_D_REVISION"), std::vector<std::string>{"1"});
  cadre.Charger();
  EXPECT_EQ(resume(), (std::vector<std::string>{"Facture assurance|-1|0/0|0,00|-", "Facture libre|1|273/365|273,00|-"}));

  // A revision after the exercise's end: an item ended within it is deselected and left out, its line too.
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_DATE_FIN = " + l.LaDate(DS(31, 12, 2024)) + ", CPER_COCHER = TRUE");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(DS(31, 3, 2025));
  p.Post();
  ASSERT_TRUE(RevisionApresFinExercice());
  cadre.Charger();
  EXPECT_EQ(resume(), std::vector<std::string>{"Facture assurance|-1|0/0|0,00|-"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE WHERE CPER_COCHER = FALSE", "DB_D_REVISION"),
            std::vector<std::string>{"1"});
}

// A save that fails half-way (the last row refused by the store) undoes what it had written: the deleted item,
// the new one and the account's regularisation account are as before, and the rows keep their codes, so that the
// same rows saved again once the fault is gone store each item once.
TEST_P(SaisieChargesPeriodiques, EnregistrementDuCadreToutOuRien) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  const KELValSQL& l = KELValSQLJet::Instance();
  // Centralised entries: the account's own regularisation account is stored by the save.
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR) VALUES (1, 0)");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER, CPT_REGUL_CCA) VALUES (\"61300000\", TRUE, \"48610000\")");
  for (const char* v : {"1, \"CCA - Loyer\", 730", "2, \"CCA - Gaz\", 300"})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_LIB, CPER_MT_SAISIE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, "
                    "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (") +
        v + ", \"61300000\", 0, -1, " + l.LaDate(DS(1, 7, 2024)) + ", " + l.LaDate(DS(30, 6, 2025)) + ", \"48600000\", TRUE)");
  const std::string requete = "SELECT CPER_CODE, CPER_LIB, CPER_MT_SAISIE FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE";
  const std::vector<std::string> stockes = LignesRequete(requete, "DB_D_REVISION");
  ASSERT_EQ(stockes, (std::vector<std::string>{"1|CCA - Loyer|730", "2|CCA - Gaz|300"}));
  TCadreChargePeriodique cadre("61300000", tcpChargeConstateAvance);
  cadre.Charger();
  ASSERT_EQ(cadre.Lignes().size(), 2u);
  // The loyer removed, a new item added, the gaz changed into a label the store refuses.
  const size_t loyer = cadre.Lignes()[0].Enreg.Cper_Code == 1 ? 0 : 1;
  cadre.Supprimer(loyer);
  TypeEnregChargePeriodique e = cadre.NouvelEnreg("48600000");
  e.LibelleEcriture = "CCA - Assurance";
  e.Montant = Currency::DepuisEntier(1200);
  e.DateDebut = DS(1, 10, 2024);
  e.DateFin = DS(30, 9, 2025);
  cadre.EcrireLigne(e);
  TypeEnregChargePeriodique gaz = cadre.Lignes()[1 - loyer].Enreg;
  gaz.LibelleEcriture = "refus";
  cadre.EcrireLigne(gaz);
  // By label: the new item is appended and the loyer deleted before the refused row.
  cadre.Trier(4);
  Rev("CREATE TRIGGER REFUS BEFORE UPDATE ON CHARGE_PERIODIQUE WHEN NEW.CPER_LIB = 'refus' BEGIN SELECT RAISE(ABORT, 'refus'); END");
  const std::vector<TLigneCadrePeriodique> avant = cadre.Lignes();
  EXPECT_ANY_THROW(cadre.Enregistrer("48620000"));
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), stockes);
  EXPECT_EQ(LignesRequete("SELECT CPT_REGUL_CCA FROM CHARGE_LISTE", "DB_D_REVISION"), std::vector<std::string>{"48610000"});
  ASSERT_EQ(cadre.Lignes().size(), avant.size());
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(cadre.Lignes()[i].Enreg.Cper_Code, avant[i].Enreg.Cper_Code) << i;
  EXPECT_TRUE(cadre.LigneNonLieeInvisible);
  // Put right, the same rows save whole, the new item once.
  Rev("DROP TRIGGER REFUS");
  cadre.Enregistrer("48620000");
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), (std::vector<std::string>{"2|refus|300", "3|CCA - Assurance|1200"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_REGUL_CCA FROM CHARGE_LISTE", "DB_D_REVISION"), std::vector<std::string>{"48620000"});
  cadre.Enregistrer("48620000");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE", "DB_D_REVISION"), std::vector<std::string>{"2"});
}

// The account list of each side, and its repair on opening: an item follows its line to a listed account, goes
// with a line gone or moved to an account not listed, and gets the parameter account of its kind when its own
// no longer exists; a listed account without balance row leaves the list.
TEST_P(SaisieChargesPeriodiques, ListeDesComptesEtReparation) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  for (const char* c : {"61300000", "64910000", "70600000", "62200000", "61800000", "61500000"})
    compta(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"") + c + "\", \"Compte " + c + "\", FALSE, " +
           (std::string(c) == "61500000" ? "\"N\"" : "\"O\"") + ")");
  for (const char* c : {"61300000", "64910000", "70600000", "61800000", "61500000"})
    compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"") + c + "\", \"" + (std::string(c) == "70600000" ? "O" : "N") + "\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  EXPECT_TRUE(CompteDuModePeriodique("64910000", tpProduit));
  EXPECT_FALSE(CompteDuModePeriodique("64910000", tpCharge));
  const auto codes = [](const std::vector<TCompteListeCharge>& L) {
    std::vector<std::string> r;
    for (const TCompteListeCharge& c : L) r.push_back(c.Code + (c.Revise ? "*" : ""));
    return r;
  };
  EXPECT_EQ(codes(ComptesModePeriodique(tpCharge)), (std::vector<std::string>{"61300000", "61800000"}));
  EXPECT_EQ(codes(ComptesModePeriodique(tpProduit)), (std::vector<std::string>{"64910000", "70600000*"}));

  AjouterComptesListePeriodique({"61300000", "70600000"});
  // The accounts go in together or not at all: an account already listed refuses the whole choice.
  EXPECT_ANY_THROW(AjouterComptesListePeriodique({"61800000", "70600000"}));
  EXPECT_EQ(ComptesListePeriodique(tpCharge), std::vector<std::string>{"61300000"});
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"62200000\", TRUE)");
  EXPECT_EQ(codes(ComptesAAjouterPeriodique(tpCharge)), std::vector<std::string>{"61800000"});
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA) VALUES (1, \"486\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"HA\", 2024, 10)");
  for (const char* v : {"(20, 1, \"70600000\")", "(21, 1, \"61800000\")", "(23, 1, \"61300000\")"})
    compta(std::string("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE) VALUES ") + v);
  for (const char* v : {"(1, \"61300000\", 20, \"48600000\")", "(2, \"61300000\", 21, \"48600000\")", "(3, \"61300000\", 22, \"48600000\")",
                        "(4, \"61300000\", 23, \"49999999\")", "(5, \"61300000\", -1, \"49999999\")"})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, LE_CODE, CPER_CPT_REGUL) VALUES ") + v);
  Rev("UPDATE CHARGE_PERIODIQUE SET CPER_TYPE_CHARGE = 0");
  compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"48600000\", \"CCA\", FALSE, \"O\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  ReparerListeChargesPeriodiques(tpCharge);
  EXPECT_EQ(LignesRequete("SELECT CPER_CODE, CPT_CODE, CPER_CPT_REGUL FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|70600000|48600000", "4|61300000|48600000", "5|61300000|49999999"}));
  EXPECT_EQ(ComptesListePeriodique(tpCharge), std::vector<std::string>{"61300000"});
  EXPECT_EQ(ComptesListePeriodique(tpProduit), std::vector<std::string>{"70600000"});
  // The whole list goes, both sides.
  ViderListePeriodique();
  EXPECT_TRUE(ComptesListePeriodique(tpProduit).empty());
  EXPECT_TRUE(ComptesListePeriodique(tpCharge).empty());
}

// The item an entry line offers: nothing for a balanced line or an account outside classes 6 and 7; the line's
// item by kind, account and line (or by the code given for a line not stored yet) with its prorata; the
// regularisation account of the layout; a product without item on the line's label.
TEST_P(SaisieChargesPeriodiques, ElementOffertParUneLigne) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC, CPC_CCA, CPC_PCA) VALUES "
      "(1, 0, FALSE, \"48600000\", \"48700000\")");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CPT_REGUL_CCA) VALUES (\"61300000\", \"48610000\")");
  const KELValSQL& v = KELValSQLJet::Instance();
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_TYPE_CHARGE, CPT_CODE, LE_CODE, CPER_LIB, CPER_DATE_DEB, CPER_DATE_FIN, "
      "CPER_CPT_REGUL) VALUES (3, 0, \"61300000\", 8, \"CCA - Assurance\", " + v.LaDate(DS(1, 10, 2024)) + ", " +
      v.LaDate(DS(30, 9, 2025)) + ", \" 48699999 \")");
  const auto ligne = [](int32_t LeCode, const std::string& Compte, double Debit, double Credit) {
    TLigneEcriture l;
    l.LE_CODE = LeCode, l.CPT_CODE = Compte, l.LE_JOUR = 15, l.LE_LIB = "Facture 12";
    l.LE_DEB_ORG = Currency::DepuisDouble(Debit), l.LE_CRE_ORG = Currency::DepuisDouble(Credit);
    return l;
  };
  TypeEnregChargePeriodique e;
  EXPECT_FALSE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(8, "61300000", 100, 100), false, e));
  EXPECT_FALSE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(8, "40100000", 1200, 0), false, e));

  ASSERT_TRUE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(8, "61300000", 1200, 0), true, e));
  EXPECT_EQ(e.Cper_Code, 3);
  EXPECT_EQ(e.TypeCharge, tcpChargeConstateAvance);
  EXPECT_EQ(e.LibelleEcriture, "CCA - Assurance");
  EXPECT_EQ(e.Tmp_Date, DS(15, 10, 2024));
  EXPECT_TRUE(e.MontantNonModifiable);
  EXPECT_EQ(e.Montant, Currency::DepuisEntier(1200));
  EXPECT_EQ(LibelleProrata(e.Prorata), "273/365");
  EXPECT_EQ(e.MontantConstateAvance, Currency::DepuisDouble(897.53));
  // Centralised: the account's own account, not the item's.
  EXPECT_EQ(e.CptRegul, "48610000");
  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = 1");
  // A line not stored yet finds its item by the code given.
  ASSERT_TRUE(ChargePeriodiqueDeLigne(2024, 10, 3, ligne(-1, "61300000", 1200, 0), false, e));
  EXPECT_EQ(e.Cper_Code, 3);
  EXPECT_EQ(e.CptRegul, "48699999");

  // A product without item: credit minus debit, the line's label, the dossier's account, no prorata.
  ASSERT_TRUE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(9, "70600000", 0, 500), false, e));
  EXPECT_EQ(e.Cper_Code, -1);
  EXPECT_EQ(e.TypeCharge, tcpProduitConstateAvance);
  EXPECT_EQ(e.Montant, Currency::DepuisEntier(500));
  EXPECT_EQ(e.LibelleEcriture, "Facture 12");
  EXPECT_EQ(e.CptRegul, "48700000");
  EXPECT_EQ(e.MontantConstateAvance, Currency());
  EXPECT_EQ(e.DateDebut, 0);

  // A layout neither centralised nor detailed: the account's own account still comes before the dossier's.
  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = 3");
  ASSERT_TRUE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(8, "61300000", 1200, 0), false, e));
  EXPECT_EQ(e.Cper_Code, 3);
  EXPECT_EQ(e.CptRegul, "48610000");
  ASSERT_TRUE(ChargePeriodiqueDeLigne(2024, 10, -1, ligne(10, "61300000", 300, 0), false, e));
  EXPECT_EQ(e.Cper_Code, -1);
  EXPECT_EQ(e.CptRegul, "48610000");
}

KEL_INSTANCIER_MAGASINS(SaisieChargesPeriodiques);

}  // namespace
}  // namespace kel
