// The booklet models of the generation screen on an open dossier: a save read back line by line and loaded
// again, the rows of vanished states, the errors, the firm models' fit to the dossier, the model chosen at
// opening and the one remembered on leaving.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

TEST(ModeleCabinetPlaquette, CriteresDuDossier) {
  TCriteresModeleCabinet d;
  d.Naf = "6920Z";
  d.PlanReference = "BIC";
  d.RegimeFiscal = "RN";
  d.Imposition = 'S';
  d.GroupeType = 'M';
  TModeleChoixEnch tous;
  tous.Naf = tous.PrCode = "*";
  tous.Imp = tous.RegFisc = tous.GrpType = tous.Oga = "T";
  struct TCas {
    const char* Champ;
    const char* Valeur;
    bool SansCentre, AvecCentre;
  } cas[] = {
      {"", "", true, true},           {"Oga", "A", false, true},      {"Oga", "S", true, false},
      {"Oga", "X", true, true},       {"Naf", "4711A;6920Z", true, true}, {"Naf", "4711A", false, false},
      {"PrCode", "SCI", false, false}, {"PrCode", "", false, false},   {"Imp", "S", true, true},
      {"Imp", "R", false, false},     {"RegFisc", "RS", false, false}, {"GrpType", "M", true, true},
      {"GrpType", "F", false, false},
  };
  for (const TCas& k : cas) {
    TModeleChoixEnch m = tous;
    const std::string champ = k.Champ;
    std::string* cible = champ == "Oga" ? &m.Oga : champ == "Naf" ? &m.Naf : champ == "PrCode" ? &m.PrCode
                       : champ == "Imp" ? &m.Imp : champ == "RegFisc" ? &m.RegFisc : champ == "GrpType" ? &m.GrpType : nullptr;
    if (cible != nullptr) *cible = k.Valeur;
    d.CentreAgree = false;
    EXPECT_EQ(ModeleCabinetCompatible(m, d), k.SansCentre) << champ << "=" << k.Valeur;
    d.CentreAgree = true;
    EXPECT_EQ(ModeleCabinetCompatible(m, d), k.AvecCentre) << champ << "=" << k.Valeur << " avec centre";
  }
}

// The screen's controls as a model sees them: the lines a save writes, and those a load applied.
struct TReglagesFactices : IReglagesModele {
  std::vector<std::pair<std::string, std::string>> AEcrire;
  V Appliques;
  int PeriodesDuModele = -1;
  std::vector<std::pair<std::string, std::string>> Reglages() const override { return AEcrire; }
  void Appliquer(const std::string& Nom, const std::string& Valeur) override { Appliques.push_back(Nom + "=" + Valeur); }
  void PeriodesChargees(bool P) override { PeriodesDuModele = P ? 1 : 0; }
};

class ModelesChoixEnch : public TPlaquetteTest {
protected:
  ModelesChoixEnch() {
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_EDI) VALUES ('2050', 'Bilan', TRUE), ('2051', 'Passif', FALSE)");
    RafraichirPlaquette();
    Bib.Charger(TCriteresPlaquette{});
    CreerTableEtatsSel();
    Selection = std::make_unique<TSelectionEtats>(Bib);
    Modeles = std::make_unique<TModelesChoixEnch>(Bib, *Selection, Reglages);
  }
  static V Rangs() {
    return Lignes("SELECT ETA_CODE, TES_LIB, TES_PAGE, TES_NB_PAGES, TES_ORDRE, TES_INFO_PAGE, TES_SELECT, TAM_CODE, TES_CMT, "
                  "TES_SOMMAIRE, ETA_EDI FROM TMP_ETATS_SEL ORDER BY TES_ORDRE, TES_CODE",
                  "DB_TEMP");
  }
  static V LignesModele(int Code, const std::string& Alias = "DB_D_COMPTA") {
    return Lignes(Format("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE", Code), Alias);
  }
  static std::string Message(const std::function<void()>& F) {
    try {
      F();
    } catch (const EGestion& e) {
      return e.what();
    }
    return "aucune erreur";
  }

  static void ModeleCabinetDuDossier(const std::string& Code) {
    Sql("DELETE FROM PARAMETRE");
    Sql("INSERT INTO PARAMETRE (PAR_MOD_CAB) VALUES (" + L(Code) + ")");
  }

  TBibliothequeEnchainements Bib;
  TReglagesFactices Reglages;
  std::unique_ptr<TSelectionEtats> Selection;
  std::unique_ptr<TModelesChoixEnch> Modeles;
};

TEST_P(ModelesChoixEnch, EnregistreEtRecharge) {
  TLigneSelectionModele l;
  l.EtaCode = "2051";
  l.Libelle = "Passif \"N\"";
  l.Ordre = 0;
  l.Select = false;
  Selection->AjouterLigne(l);
  l = {};
  l.EtaCode = "2050";
  l.Libelle = "Bilan";
  l.Page = 3;
  l.NbPages = 2;
  l.Ordre = 1;
  l.InfoPage = "p";
  l.TamCode = "#NA";
  l.Commentaire = "note.CMT";
  l.Sommaire = false;
  Selection->AjouterLigne(l);
  const V rangs = Rangs();
  Reglages.AEcrire = {{"MaskEditPerDeb1", "01/01/2024"}, {"CheckBoxPeriode2", "TRUE"}, {"MaskEditPerDeb2", "01/01/2023"}};
  Modeles->ListeTamponSommaire = {"T1", "T2"};
  Modeles->EnregistrerModele(0, "Annuel");
  EXPECT_EQ(Modeles->ModeleEnCours, 1);
  EXPECT_EQ(Modeles->LibelleModele, "Annuel");
  EXPECT_EQ(LignesModele(1), (V{"MaskEditPerDeb1=01/01/2024", "CheckBoxPeriode2=TRUE", "MaskEditPerDeb2=01/01/2023",
                                "SELECTION=2051;Passif \"N\";-1;-1;0;;Faux;;;Vrai",
                                "SELECTION=2050;Bilan;3;2;1;p;Vrai;#NA;note.CMT;Faux", "TAMPON_SOMMAIRE=T1;T2"}));

  // Loaded again: the same rows in the same order, the options in their written order, the periods its own.
  Selection->Vider();
  Modeles->ListeTamponSommaire = {"", ""};
  Selection->ModeleModifie = true;
  Modeles->ChargerModele(1);
  EXPECT_EQ(Rangs(), rangs);
  EXPECT_EQ(Reglages.Appliques, (V{"MaskEditPerDeb1=01/01/2024", "CheckBoxPeriode2=TRUE", "MaskEditPerDeb2=01/01/2023"}));
  EXPECT_EQ(Reglages.PeriodesDuModele, 1);
  EXPECT_EQ(Modeles->ListeTamponSommaire, (V{"T1", "T2"}));
  EXPECT_FALSE(Selection->ModeleModifie);
  EXPECT_EQ(Selection->ListeEtatsSelectionnes(), (std::set<std::string>{"2050", "2051"}));

  // Rewritten under its code: its label kept, its lines replaced; a state gone from the bases is dropped at
  // the next load, an unreadable line too.
  Reglages.AEcrire = {};
  Modeles->EnregistrerModele(1, "");
  EXPECT_EQ(Modeles->LibelleModele, "Annuel");
  EXPECT_EQ(LignesModele(1).size(), 3u);
  AjouterLigneModele(DataModuleBDDCompta().DatabaseD_COMPTA(), 1, "SELECTION=DISPARU;x;-1;-1;5;;;;;");
  AjouterLigneModele(DataModuleBDDCompta().DatabaseD_COMPTA(), 1, "SELECTION=2050;x;page;-1;6;;;;;");
  Modeles->ChargerModele(1);
  EXPECT_EQ(Rangs(), rangs);
  EXPECT_EQ(Reglages.PeriodesDuModele, 0);
}

TEST_P(ModelesChoixEnch, ModelesAbsents) {
  // An empty MODELE: nothing to refuse.
  EXPECT_EQ(Message([&] { Modeles->ChargerModele(4); }), "aucune erreur");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB) VALUES (1, 'Seul')");
  EXPECT_EQ(Message([&] { Modeles->ChargerModele(4); }), "Modèle non trouvé !");
  EXPECT_EQ(Message([&] { Modeles->ChargerModele(0); }), "Aucun modèle sélectionné !");
  int32_t ordre = -1;
  Selection->BasculerEtatSelection("2050", "Bilan", true, ordre);
  EXPECT_EQ(Message([&] { Modeles->EnregistrerModele(9, ""); }), "Le modèle n'existe pas dans la base !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM INFOS_MODELE"), V{"0"});
}

TEST_P(ModelesChoixEnch, ModeleDeLOuvertureEtDuDepart) {
  // Firm models: 1 fits the dossier but is not its default, 2 is the default, 3 fits no dossier; each with a
  // period that a firm model never imposes.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT) "
      "VALUES (1, 'Cabinet un', '*', '*', 'T', 'T', 'T', 'T', FALSE), (2, 'Cabinet défaut', '*', '*', 'T', 'T', 'T', 'T', TRUE), "
      "(3, 'Autre plan', '*', 'ZZZ', 'T', 'T', 'T', 'T', FALSE)",
      "DB_C_COMPTA");
  for (int m : {1, 2, 3}) {
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), m, "MaskEditPerDeb1=01/01/2020");
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), m, Format("SELECTION=2050;Cabinet %d;-1;-1;0;;;;;", m));
  }
  Modeles->CriteresCabinet = CriteresModeleCabinetEnCours();
  ModeleCabinetDuDossier("1");
  V informations;
  const auto informer = [&](const std::string& M) { informations.push_back(M); };
  Modeles->ChoisirModeleOuverture(informer);
  EXPECT_FALSE(Modeles->ModeleDossier());
  EXPECT_EQ(Modeles->ModeleEnCours, 2);
  EXPECT_EQ(Reglages.PeriodesDuModele, 0);
  EXPECT_TRUE(informations.empty());
  // A firm model's list is fixed.
  Selection->RetirerTout();
  EXPECT_EQ(Rangs().size(), 1u);

  // The dossier names a firm model that does not fit it: said, and the dossier's own models are taken.
  ModeleCabinetDuDossier("3");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DER) VALUES (5, 'Dossier ancien', FALSE), (6, 'Dossier récent', TRUE)");
  Modeles->ChoisirModeleOuverture(informer);
  EXPECT_EQ(informations, V{"Le modèle cabinet de la plaquette n'a pas été trouvé."});
  EXPECT_TRUE(Modeles->ModeleDossier());
  EXPECT_EQ(Modeles->ModeleEnCours, 6);
  EXPECT_EQ(Modeles->LibelleModele, "Dossier récent");

  // Leaving: the changed model saved when the user agrees, marked last used in its base alone, and the
  // dossier told it uses a dossier model.
  int32_t ordre = Selection->DernierOrdre();
  Selection->BasculerEtatSelection("2051", "Passif", true, ordre);
  V questions;
  Modeles->MemoriserModele(true, [&](const std::string& Q) {
    questions.push_back(Q);
    return true;
  });
  EXPECT_EQ(questions, V{"Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?"});
  EXPECT_EQ(LignesModele(6), (V{"SELECTION=2051;Passif;-1;-1;0;;Vrai;;;Vrai", "TAMPON_SOMMAIRE=;"}));
  EXPECT_EQ(Lignes("SELECT MOD_CODE FROM MODELE WHERE MOD_DER = TRUE"), V{"6"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE WHERE MOD_DER = TRUE", "DB_C_COMPTA"), V{"0"});
  EXPECT_EQ(Lignes("SELECT PAR_MOD_CAB FROM PARAMETRE"), V{"0"});
}

TEST_P(ModelesChoixEnch, PremierDepartSansModele) {
  int32_t ordre = -1;
  Selection->BasculerEtatSelection("2050", "Bilan", true, ordre);
  // Without access nothing is written.
  Modeles->MemoriserModele(false, nullptr);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE"), V{"0"});
  Modeles->MemoriserModele(true, nullptr);
  EXPECT_EQ(Lignes("SELECT MOD_CODE, MOD_LIB, MOD_DER FROM MODELE"), V{"1|MODELE CREE AUTOMATIQUEMENT|True"});
  EXPECT_EQ(LignesModele(1), (V{"SELECTION=2050;Bilan;-1;-1;0;;Vrai;;;Vrai", "TAMPON_SOMMAIRE=;"}));
  // A dossier without its parameter row gets one, so the choice is kept.
  EXPECT_EQ(Lignes("SELECT PAR_MOD_CAB FROM PARAMETRE"), V{"0"});
}

KEL_INSTANCIER_MAGASINS(ModelesChoixEnch);

}  // namespace
}  // namespace kel
