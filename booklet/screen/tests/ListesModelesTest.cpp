// The booklet model windows' rules on an open dossier: the firm models' list filters, the one default dossier
// model, new firm models' labels, the firm's opening setting, and the selection detail's ticks.
#include <gtest/gtest.h>

#include "dossier/U_UtilsGestionParametrage.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "foundation/Conversions.h"

#include <string>
#include <vector>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ListesModeles.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

TEST(FiltreModelesCabinet, RadiosEtTypes) {
  EXPECT_EQ(CodesTypesDossier("*"), V{});
  EXPECT_EQ(CodesTypesDossier(" BNC; BIC;;BIC "), (V{"BIC", "BNC"}));
  TModeleChoixEnch m;
  m.PrCode = "BIC;SCI;";
  m.Imp = "S";
  m.RegFisc = "RS";
  m.GrpType = "T";
  struct TCas {
    int Imp, Reg, Integ;
    const char* Types;
    bool Attendu;
  } cas[] = {{0, 0, 0, "*", true},   {1, 0, 0, "*", true},  {2, 0, 0, "*", false},  {0, 1, 0, "*", false},
             {0, 2, 0, "*", true},   {0, 0, 1, "*", true},  {0, 0, 0, "SCI;", true}, {0, 0, 0, "BNC;AGR;", false},
             {0, 0, 0, "", true}};
  for (const TCas& k : cas)
    EXPECT_EQ(ModeleCabinetListe(m, {k.Imp, k.Reg, k.Integ, k.Types}), k.Attendu) << k.Imp << k.Reg << k.Integ << k.Types;
  // "RS/SS" lists "SS" and "T"; a model for every dossier type passes any types' text.
  m.RegFisc = "SS";
  EXPECT_TRUE(ModeleCabinetListe(m, {0, 2, 0, "*"}));
  m.RegFisc = "T";
  m.PrCode = "*";
  EXPECT_TRUE(ModeleCabinetListe(m, {0, 1, 0, "BNC;"}));
}

class ListesModeles : public TPlaquetteTest {};

TEST_P(ListesModeles, DefautLibellesEtOuverture) {
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT) VALUES (1, 'Un', FALSE), (2, 'Deux', FALSE)");
  BasculerModeleDefaut(1);
  BasculerModeleDefaut(2);
  EXPECT_EQ(Lignes("SELECT MOD_CODE, MOD_DEFAUT FROM MODELE ORDER BY MOD_CODE"), (V{"1|False", "2|True"}));
  BasculerModeleDefaut(2);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE WHERE MOD_DEFAUT = TRUE"), V{"0"});

  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE) VALUES "
      "(3, 'Annuel', 'BIC;', 'T', 'RN', 'T'), (5, 'Simplifié', '*', 'T', 'RS', 'T')",
      "DB_C_COMPTA");
  bool erreur = false;
  EXPECT_EQ(RefusLibelleModeleCabinet("  ", erreur), "Le modèle ne peut être créé sans libellé !");
  EXPECT_TRUE(erreur);
  EXPECT_EQ(RefusLibelleModeleCabinet("Dit \"complet\"", erreur), "L'intitulé du modèle cabinet ne peut pas contenir de guillemet.");
  EXPECT_EQ(RefusLibelleModeleCabinet("ANNUEL", erreur), "Ce libellé est déjà utilisé.");
  EXPECT_FALSE(erreur);
  EXPECT_EQ(RefusLibelleModeleCabinet("Nouveau", erreur), "");
  EXPECT_THROW(AjouterModeleCabinet("annuel"), EGestion);
  EXPECT_EQ(AjouterModeleCabinet("Nouveau"), 6);
  EXPECT_FALSE(LibelleModeleCabinetLibre("NOUVEAU"));
  TFiltreModelesCabinet f;
  f.Regime = 2;
  std::vector<TModeleChoixEnch> l = ModelesCabinetFiltres(f);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Libelle, "Simplifié");

  Sql("UPDATE CABINET_PARAMETRE SET CAB_AFF_MODELE_CAB = NULL", "DB_C_COMPTA");
  EXPECT_FALSE(AfficherModelesCabinetOuverture());
  EcrireAfficherModelesCabinetOuverture(true);
  EXPECT_TRUE(AfficherModelesCabinetOuverture());
  EcrireAfficherModelesCabinetOuverture(false);
  EXPECT_EQ(Lignes("SELECT CAB_AFF_MODELE_CAB FROM CABINET_PARAMETRE WHERE CAB_CODE = '1'", "DB_C_COMPTA"), V{"N"});
}

TEST_P(ListesModeles, CochesDuDetail) {
  CreerTableEtatsSel();
  SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_ORDRE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE) VALUES ('A', 0, 3, TRUE, TRUE)");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "PrimaryKey", true, mcComplet);
  const auto rang = [] {
    return Lignes("SELECT TAM_CODE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE FROM TMP_ETATS_SEL", "DB_TEMP").at(0);
  };
  // "#NS": out of the print, no page, still in the summary; ticked again: no stamp, pages automatic.
  TamponDetailSelection(*t, "#NS");
  EXPECT_EQ(rang(), "#NS|0|False|True");
  BasculerImpressionSelection(*t);
  EXPECT_EQ(rang(), "|-1|True|True");
  // Unticked: the summary follows; another stamp leaves the ticks alone.
  BasculerImpressionSelection(*t);
  EXPECT_EQ(rang(), "|-1|False|False");
  TamponDetailSelection(*t, "VISA");
  BasculerImpressionSelection(*t);
  EXPECT_EQ(rang(), "VISA|-1|True|True");
}

// The detail's pagination on one row or all, an intercalary sheet at the end (orders from 0 on an empty
// list), the grid's texts, the pagination typed, and the option lines noted.
TEST_P(ListesModeles, PaginationIntercalaireEtChangements) {
  CreerTableEtatsSel();
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "PrimaryKey", true, mcComplet);
  PaginerSelection(*t, false, true);  // empty: nothing
  AjouterIntercalaireSelection(*t);
  SqlTemp("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE) VALUES "
          "('A', 4, 3, 2, TRUE, FALSE)");
  t->Refresh();
  AjouterIntercalaireSelection(*t);
  const auto lignes = [] {
    return Lignes("SELECT ETA_CODE, TES_LIB, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SOMMAIRE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE",
                  "DB_TEMP");
  };
  EXPECT_EQ(lignes(), (V{"#INTERCAL|Annexes|0|-1|0|True", "A||4|3|2|False", "#INTERCAL|Annexes|5|-1|0|True"}));
  ASSERT_TRUE(t->Locate("ETA_CODE", {Variant(std::string("A"))}, 0));
  BasculerSommaireSelection(*t);
  PaginerSelection(*t, false, false);
  EXPECT_EQ(lignes()[1], "A||4|0|0|True");
  PaginerSelection(*t, true, false);
  EXPECT_EQ(lignes()[1], "A||4|-1|-1|True");
  PaginerSelection(*t, false, true);
  EXPECT_EQ(lignes(), (V{"#INTERCAL|Annexes|0|0|0|True", "A||4|0|0|True", "#INTERCAL|Annexes|5|0|0|True"}));

  EXPECT_EQ(TexteFichierSelection("*TFormEditionBalance"), "*** Etat interne ***");
  EXPECT_EQ(TexteFichierSelection("bilan.vre"), "bilan.vre");
  EXPECT_EQ(TextePaginationSelection(-1), "Auto.");
  EXPECT_EQ(TextePaginationSelection(0), "0");
  const std::pair<const char*, int32_t> lus[] = {{"auto.", -1}, {" 12 ", 12}, {"0", 0}, {"-1", -1}};
  for (const auto& [texte, attendu] : lus) {
    int32_t v = 99;
    EXPECT_TRUE(LirePaginationSelection(texte, v)) << texte;
    EXPECT_EQ(v, attendu) << texte;
  }
  for (const char* faux : {"", "x", "-2", "1,5"}) {
    int32_t v = 99;
    EXPECT_FALSE(LirePaginationSelection(faux, v)) << faux;
  }

  // Two lists give two lines; a radio group noted twice with the same value leaves none.
  TStringList changements;
  NoterChangementModele(changements, "ComboBoxSommaire2", "Som.vre");
  NoterChangementModele(changements, "ComboBoxSommaire", "Garde.vre");
  NoterChangementModele(changements, "RadioGroupLangue", "1");
  NoterChangementModele(changements, "RadioGroupLangue", "2");
  EXPECT_EQ(changements, (V{"ComboBoxSommaire2=Som.vre", "ComboBoxSommaire=Garde.vre", "RadioGroupLangue=2"}));
  NoterChangementModele(changements, "RadioGroupLangue", "2");
  EXPECT_EQ(changements, (V{"ComboBoxSommaire2=Som.vre", "ComboBoxSommaire=Garde.vre"}));
}

// The documents the detail adds: a "#DIVERS" row at the end, printed, in the summary, pagination automatic;
// an internal edition's label without its group; a file of the statements folder or of the personal booklet
// folder by its bare name (case aside), any other by its full path.
TEST_P(ListesModeles, DocumentsAjoutesAuDetail) {
  CreerTableEtatsSel();
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "PrimaryKey", true, mcComplet);
  AjouterDocumentSelection(*t, "", "annexe.pdf");
  AjouterDocumentSelection(*t, LibelleEditionInterne("Révision\\Journal des transferts"), "*TFormJournal");
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_LIB, TES_CMT, TES_SELECT, TES_SOMMAIRE, TES_PAGE, TES_NB_PAGES, TES_ORDRE FROM "
                   "TMP_ETATS_SEL ORDER BY TES_ORDRE",
                   "DB_TEMP"),
            (V{"#DIVERS||annexe.pdf|True|True|-1|-1|0", "#DIVERS|Journal des transferts|*TFormJournal|True|True|-1|-1|1"}));
  EXPECT_EQ(t->FieldByName("TES_CMT").AsString(), "*TFormJournal");
  EXPECT_EQ(LibelleEditionInterne("Bilan"), "Bilan");
  EXPECT_EQ(LibelleEditionInterne("Révision\\Cycle\\Trésorerie"), "Cycle\\Trésorerie");

  const std::string etats = ParametrageCommun().RepEtat;
  const std::string perso = DataModuleBDDPlaq().RepertoirePlaquettePerso();
  EXPECT_EQ(FichierDocumentSelection(etats + "/bilan.vre"), "bilan.vre");
  EXPECT_EQ(FichierDocumentSelection(UpperCase(etats) + "/bilan.vre"), "bilan.vre");
  EXPECT_EQ(FichierDocumentSelection(perso + "/note.doc"), "note.doc");
  EXPECT_EQ(FichierDocumentSelection(etats + "/Style/bilan.vre"), etats + "/Style/bilan.vre");
  EXPECT_EQ(FichierDocumentSelection("/ailleurs/bilan.pdf"), "/ailleurs/bilan.pdf");
}

KEL_INSTANCIER_MAGASINS(ListesModeles);

}  // namespace
}  // namespace kel
