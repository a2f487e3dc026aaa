// The tax-package run on a dossier of an installed firm (exercise 2024) with the delivered booklet base:
// the control messages and their context, the formula callback, the periods, the zone list of a small zone
// mapping with layouts written for the test, the layouts' computed fields as formulas, the formula rows of
// the zone-values table, the dossier items by name, and the code lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "structures/U_BaseLivree.h"
#include "ui/FormIntErreurs.h"

namespace kel {
namespace {

using GenerationTDFC = TRunTDFCTest;

TEST_F(GenerationTDFC, MessagesEtContexte) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB) VALUES ('CA', 'Chiffre d''affaires')", "DB_C_PLAQVR");
  TRensRegGen z;
  z.RegCode = "CA";
  z.CodeTDFC = "FL";
  z.EtatTDFC = "2033B";
  z.LibEtat = "Compte de résultat";
  G.DefinirRegroupementEnCours(z, 2, 3);
  G.AjouterErreurEDI("12", "Aucune erreur.", tmAvertissement);
  G.AjouterErreurEDI("-5", "Le montant de la zone est négatif !", tmAvertissement);
  ASSERT_EQ(G.ListeErreursEDI.size(), 2u);
  const TMessageErreur& aucune = *G.ListeErreursEDI[0];
  EXPECT_EQ(aucune.Etat + aucune.EtatLib + aucune.CodeTDFC + aucune.CodeZone, "");
  const TMessageErreur& m = *G.ListeErreursEDI[1];
  EXPECT_EQ(m.Etat + "|" + m.CodeTDFC + "|" + m.CodeZone + "|" + m.LibZone, "2033B|FL|CA|Chiffre d'affaires");
  EXPECT_EQ(m.IndicePg * 10 + m.IndiceLg, 23);
  EXPECT_FALSE(G.ErreurFichier) << "a warning does not mark the file";

  // An occurrence of a repeated grouping takes the label of the grouping with "#".
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB) VALUES ('RB#', 'Ligne répétée')", "DB_C_PLAQVR");
  z.RegCode = "RB°002";
  G.DefinirRegroupementEnCours(z, 0, 0);
  G.AjouterErreurEDI("", "Le montant de la zone est négatif !", tmAvertissement);
  EXPECT_EQ(G.ListeErreursEDI.back()->LibZone, "Ligne répétée");
  G.ListeErreursEDI.pop_back();

  // A grouping without row leaves the label empty; the nature stands for a missing grouping code.
  z.RegCode.clear();
  z.Nature = "DOS_SIREN";
  G.DefinirRegroupementEnCours(z, 0, 0);
  G.AjouterErreurEDI("", "un champ obligatoire est non-renseigné", tmErreur);
  EXPECT_EQ(G.ListeErreursEDI.back()->CodeZone, "DOS_SIREN");
  EXPECT_EQ(G.ListeErreursEDI.back()->LibZone, "");
  EXPECT_TRUE(G.ErreurFichier);

  // Removing only the warning's zone keeps the error; removing the error's zone clears the flag.
  G.RetirerErreursZones({"CA"});
  EXPECT_EQ(G.ListeErreursEDI.size(), 2u);
  EXPECT_TRUE(G.ErreurFichier);
  G.RetirerErreursZones({"DOS_SIREN"});
  EXPECT_EQ(G.ListeErreursEDI.size(), 1u);
  EXPECT_FALSE(G.ErreurFichier);

  G.DefinirZoneEnCours("2050", "Bilan", 1, 0, "AA");
  EXPECT_EQ(G.RegEnCours.CodeReg + G.RegEnCours.LibelleReg, "");
  EXPECT_EQ(G.RegEnCours.CodeEtat + "|" + G.RegEnCours.CodeTDFCReg, "2050|AA");
}

TEST_F(GenerationTDFC, ReferenceCFE) {
  EXPECT_EQ(TGenerationTDFC::LireReferenceCFE(), "CFE1");
  Sql("INSERT INTO LOCAUX (LOC_TRF_EDI, OCFI_ROF) VALUES (TRUE, 'CFE7'), (FALSE, 'CFE3'), (FALSE, 'CFE4')");
  EXPECT_EQ(TGenerationTDFC::LireReferenceCFE(), "CFE3");
  Sql("UPDATE LOCAUX SET LOC_TRF_EDI = TRUE");
  EXPECT_EQ(TGenerationTDFC::LireReferenceCFE(), "CFE1");
}

TEST_F(GenerationTDFC, RappelFormules) {
  G.ChampsCalcules = {"çç2033AùXYZ;R0[AA]", "çç2033AùXY;R0[ççAB]+R1[CD]"};
  std::string v;
  EXPECT_TRUE(G.GenerationESSurDemandeFormule("çç2033AùXY", v));
  EXPECT_EQ(v, "R0[çç2033AùAB]+R1[CD]");
  EXPECT_TRUE(G.GenerationESSurDemandeFormule("çç2033AùINCONNU", v));
  EXPECT_EQ(v, "0");
  EXPECT_FALSE(G.GenerationESSurDemandeFormule("CA", v));
  // The months of a period come from the dossier header: exercise 2024 has twelve.
  EXPECT_TRUE(G.GenerationESSurDemandeFormule("çç2033AùNB_MOIS_N", v));
  EXPECT_EQ(v, "12");
}

TEST_F(GenerationTDFC, Periodes) {
  TPeriodes p;
  G.RemplirPeriodes(p);
  EXPECT_EQ(p[0].Deb, DebutExercice());
  EXPECT_EQ(p[0].Fin, FinExercice());
  // A provisional filing ends at its date.
  G.DepotProvisoire = true;
  G.DateDepotProvisoire = EncodeDate(2024, 6, 30);
  G.RemplirPeriodes(p);
  EXPECT_EQ(p[0].Deb, DebutExercice());
  EXPECT_EQ(p[0].Fin, EncodeDate(2024, 6, 30));
  // The previous exercise: pair 0 is N-1, pair 1 stays empty.
  G.DepotProvisoire = false;
  G.ExerciceAnterieur = true;
  G.RemplirPeriodes(p);
  EXPECT_EQ(p[0].Deb, DebutExerciceNMoins(1));
  EXPECT_EQ(p[0].Fin, FinExerciceNMoins(1));
  EXPECT_EQ(p[1].Deb, 0);
  EXPECT_EQ(p[1].Fin, 0);
}

TEST_F(GenerationTDFC, ListeDesZones) {
  Layout("2033A", {{"TOTAL", "[N;AB]+[N-2;AC]-[SOUS]"}}, {{"PAYS;DOS_PAYS", "@L;edi_pays"}, {"X;Y", "0,00"}});
  Layout("2033B#", {{"Z#", "[N;AB#]*[#]"}});
  Layout("2069RCI2", {});
  Layout("2070X", {});
  Zones(2025, {{"2033A", "AA", "CA", "N", ""},
               {"2033A", "LA10", "L10", "N", ""},
               {"2033A", "LA2", "L2", "N", ""},
               {"2033A", "AC", "", "TOTAL", ""},
               {"2033B#", "BA", "RB#", "N", ""},
               {"2069RCI2", "AB", "RC", "N", ""},
               {"2070X", "AB", "RX", "N", ""}});
  Zones(2024, {{"2033A", "ZZ", "VIEUX", "N", ""}});
  G.CreerGenerationES(false);
  G.ListeEtatTransmis = {Etat("2033A", "2033A", "Bilan simplifié", "2033A-1.VRE", 'N', 0, 0),
                         Etat("2033B", "2033B", "Résultat", "2033B#-1.VRE", 'N', 1, 3),
                         Etat("2069RCI", "2069RCI", "Crédit", "2069RCI2-1.VRE", 'F', 0, 0),
                         Etat("2070", "2070", "Annexe", "2070X-1.VRE", 'F', 0, 0),
                         Etat("2031", "2031", "Sans zones", "2031-1.VRE", 'N', 0, 0)};
  TStringList listes;
  G.ChargerParametresTDFC(listes, 2025);
  G.TrierListeRegGen();
  EXPECT_EQ(Cles(), (std::vector<std::string>{
                        // The empty line part of a two-letter zone first, then a line part "10" before "2".
                        "2033A;000;;AA;CA|CA|N",
                        "2033A;000;;AC;TOTAL||TOTAL",
                        "2033A;000;10;LA;L10|L10|N",
                        "2033A;000;2;LA;L2|L2|N",
                        "2033B;001;;BA;RB°001|RB°001|N",
                        "2033B;002;;BA;RB°002|RB°002|N",
                        "2033B;003;;BA;RB°003|RB°003|N",
                        "2069RCI;002;;AB;RC|RC|N",
                        "2070;001;;AB;RX|RX|N",
                    }));
  EXPECT_EQ(G.GenerationES->FListeRegroup,
            (TStringList{"CA", "çç2033AùTOTAL", "L10", "L2", "RB°001", "RB°002", "RB°003", "RC", "RX"}));
  EXPECT_EQ(G.ChampsCalcules, (TStringList{"çç2033AùTOTAL;R0[AB]+R2[AC]-R0[ççSOUS]", "çç2033B#ùZ°001;R0[AB°001]*1",
                                           "çç2033B#ùZ°002;R0[AB°002]*2", "çç2033B#ùZ°003;R0[AB°003]*3"}));
  EXPECT_EQ(listes, (TStringList{"DOS_PAYS=edi_pays(2033A)"}));
  std::vector<std::string> neant;
  for (const auto& [nom, e] : G.EtatNeant) neant.push_back(nom);
  EXPECT_EQ(neant, (std::vector<std::string>{"2031", "2033A", "2033B#", "2069RCI2", "2070X"}));

  // A second load starts again from nothing.
  G.ChargerParametresTDFC(listes, 2025);
  EXPECT_EQ(G.ListeRegGen.size(), 9u);
  EXPECT_EQ(G.GenerationES->FListeRegroup.size(), 9u);
}

TEST_F(GenerationTDFC, LayoutAbsentArreteLeChargement) {
  Zones(2025, {{"2050", "AA", "CA", "N", ""}});
  G.ListeEtatTransmis = {Etat("2050", "2050", "Bilan", "2050-1.VRE", 'N', 0, 0)};
  TStringList listes;
  EXPECT_ANY_THROW(G.ChargerParametresTDFC(listes, 2025));
}

TEST_F(GenerationTDFC, ReglesEnFormules) {
  const std::pair<const char*, const char*> cas[] = {
      {"[N;AB]+[N-2;AC]-[TOTAL]", "R0[AB]+R2[AC]-R0[ççTOTAL]"},
      {"[N-1;AB]", "R1[AB]"},
      {"[N;AB#]*[#]", "R0[AB#]*£¤"},
      {"2*3", "2*3"},
  };
  for (const auto& [regle, formule] : cas) EXPECT_EQ(TGenerationTDFC::RegleEnFormule(regle), formule) << regle;

  // The same field twice gives one line; an empty range of occurrences gives none.
  Layout("2050", {{"XY", "[N;AB]"}, {"XY", "[N;AB]"}, {"Z#", "[N;AB#]"}});
  TStringList formules, listes;
  TGenerationTDFC::ListerChampsCalcules(Chemin("etats/2025/2050-1.VRE"), formules, 0, 0, listes);
  EXPECT_EQ(formules, (TStringList{"ççXY;R0[AB]", "ççZ#;R0[AB#]"}));
  formules.clear();
  TGenerationTDFC::ListerChampsCalcules(Chemin("etats/2025/2050-1.VRE"), formules, 1, 2, listes);
  EXPECT_TRUE(formules.empty());
}

TEST_F(GenerationTDFC, LignesFormules) {
  Valeur("AB", "", 100, 40);
  Valeur("AC", "", 7);
  Valeur("ççXùTOTAL", "R0[AB]+R1[AB]-R0[ççXùSOUS]+R0[ABSENT]", 0);
  Valeur("ççXùSOUS", "R0[AC]*2", 0);
  Valeur("ççXùBOUCLE", "R0[ççXùBOUCLE2]+1", 0);
  Valeur("ççXùBOUCLE2", "R0[ççXùBOUCLE]+5", 0);
  EXPECT_EQ(G.EvaluerLigneFormule("ççXùTOTAL"), Currency::DepuisEntier(126));
  EXPECT_EQ(Lignes("SELECT REG_CODE, FORMULE, N FROM TMP_EDI_TDFC WHERE REG_CODE LIKE 'çç%' ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"ççXùBOUCLE|R0[ççXùBOUCLE2]+1|0", "ççXùBOUCLE2|R0[ççXùBOUCLE]+5|0",
                                      "ççXùSOUS||14", "ççXùTOTAL||126"}));
  // Stored once: a changed operand no longer counts.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_EDI_TDFC SET N = 1000 WHERE REG_CODE = 'AB'");
  EXPECT_EQ(G.EvaluerLigneFormule("ççXùTOTAL"), Currency::DepuisEntier(126));
  // A cycle counts the pending row 0: BOUCLE2 = 0 + 5, BOUCLE = 5 + 1.
  EXPECT_EQ(G.EvaluerLigneFormule("ççXùBOUCLE"), Currency::DepuisEntier(6));
  EXPECT_EQ(G.EvaluerLigneFormule("INCONNU"), Currency());
}

TEST_F(GenerationTDFC, ChampsDuDossier) {
  Valeur("DATE_FIN_N", "", 0, 0, "31/12/2024");
  Valeur("DOS_RS", "", 0, 0, "MEMBRE SA");
  EXPECT_EQ(G.ValeurChampDossier("DATE_FIN_N", true, false), "45657");
  EXPECT_EQ(G.ValeurChampDossier("DOS_RS", true, false), "MEMBRE SA");
  EXPECT_EQ(G.ValeurChampDossier("PAS_UN_CHAMP", false, false), "çç");
  EXPECT_EQ(G.ValeurChampDynamique("DATE_FIN_N"), std::to_string(static_cast<int64_t>(FinExercice())));
  EXPECT_EQ(TGenerationTDFC::CodeEtatGenerique("RB°002X"), "RB#X");
  EXPECT_EQ(TGenerationTDFC::CodeEtatGenerique("RB"), "RB");
}

TEST_F(GenerationTDFC, ListesDeCodes) {
  Sql("INSERT INTO EDI_CNV (EDI_CODE, EDI_LIB) VALUES ('$SA$', 'Société anonyme'), ('SARL', 'SARL')", "DB_C_PLAQVR");
  EXPECT_EQ(G.TraduireValeurEDI("EDI_CNV", "  Société anonyme ", "FJ", "2065"), "SA");
  EXPECT_EQ(G.TraduireValeurEDI("EDI_CNV", "SARL", "FJ", "2065"), "SARL");
  EXPECT_EQ(G.TraduireValeurEDI("EDI_CNV", "", "FJ", "2065"), "");
  EXPECT_TRUE(G.ListeErreursEDI.empty());
  EXPECT_EQ(G.TraduireValeurEDI("EDI_CNV", "Coopérative", "FJ", "2065"), "");
  ASSERT_EQ(G.ListeErreursEDI.size(), 1u);
  EXPECT_EQ(G.ListeErreursEDI[0]->LibelleErreur1,
            "La valeur \"Coopérative\" saisie ne fait pas partie de la liste fournie (EDI_CNV) !");
  EXPECT_EQ(G.ListeErreursEDI[0]->Etat, "2065");
  EXPECT_TRUE(G.ErreurFichier);
  EXPECT_EQ(G.LecturesListes(), 1);

  // The country list is read again after each showing of the window, and only then.
  Sql("INSERT INTO edi_pays (EDI_CODE, EDI_LIB) VALUES ('ZX', 'PAYS TEST')", "DB_C_COMMUN");
  EXPECT_EQ(G.TraduireValeurEDI("edi_pays", "PAYS TEST", "PAYS", "2033A"), "ZX");
  Sql("UPDATE edi_pays SET EDI_LIB = 'PAYS RENOMME' WHERE EDI_CODE = 'ZX'", "DB_C_COMMUN");
  EXPECT_EQ(G.TraduireValeurEDI("edi_pays", "PAYS TEST", "PAYS", "2033A"), "ZX") << "read once while shown";
  EXPECT_EQ(G.LecturesListes(), 2);
  G.NouvelAffichage();
  EXPECT_EQ(G.TraduireValeurEDI("edi_pays", "PAYS RENOMME", "PAYS", "2033A"), "ZX");
  EXPECT_EQ(G.LecturesListes(), 3);

  // A list name that is no plain table name never reaches SQL.
  EXPECT_THROW(G.TraduireValeurEDI("EDI_CNV; DROP TABLE X", "SA", "FJ", "2065"), EGestion);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The error lists shown, each by its lines.
class TListesErreursVues : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    if (auto* f = dynamic_cast<TFormIntErreurs*>(&Forme)) Lignes.push_back(f->Liste().Lignes());
    return mrOk;
  }
  std::vector<TStringList> Lignes;
};

TEST_F(GenerationTDFC, CalculDesEtats) {
  Layout("2033A", {{"TOTAL", "[SOUS]*2+[TAUX]"}, {"SOUS", "3+4"}, {"TAUX", "1"}});
  Zones(2025, {{"2033A", "AC", "", "TOTAL", ""}, {"2033A", "AD", "", "SOUS", ""}});
  G.ListeEtatTransmis = {Etat("2033A", "2033A", "Bilan simplifié", "2033A-1.VRE", 'N', 0, 0)};
  G.CreerGenerationES(false);
  EXPECT_TRUE(G.CalculerEtats(2025)) << (G.ErreursCalcul.empty() ? "" : G.ErreursCalcul.front());
  EXPECT_EQ(Lignes("SELECT REG_CODE, N FROM TMP_EDI_TDFC ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"çç2033AùSOUS|7", "çç2033AùTAUX|1", "çç2033AùTOTAL|15"}));
  EXPECT_TRUE(G.ChampsCalcules.empty());

  // A grouping the booklet does not know is an error of the computation, listed to the user.
  Zones(2025, {{"2033A", "AE", "INCONNU", "N", ""}});
  G.CreerGenerationES(false);
  auto listes = std::make_shared<TListesErreursVues>();
  KELModal::DefinirExecuteur(listes);
  EXPECT_FALSE(G.CalculerEtats(2025));
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_FALSE(G.ErreursCalcul.empty());
  ASSERT_EQ(listes->Lignes.size(), 1u);
  EXPECT_EQ(listes->Lignes[0], G.ErreursCalcul);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// One message's content from the engine's values: the computed field written as its zone, read from the value
// the engine stored (the formula it keeps beside is its display form, not evaluated again); a computation that
// fails writes nothing and says so.
TEST_F(GenerationTDFC, ContenuDesEtats) {
  Layout("2033A", {{"TOTAL", "[SOUS]*2"}, {"SOUS", "3+4,5"}});
  Zones(2025, {{"2033A", "AC", "", "TOTAL", ""}});
  G.ListeEtatTransmis = {Etat("2033A", "2033A", "Bilan simplifié", "2033A-1.VRE", 'N', 0, 0)};
  G.CreerGenerationES(false);
  int32_t zones = 0, segments = 0;
  std::string sortie;
  ASSERT_TRUE(G.GenererContenuEtats(zones, segments, sortie));
  EXPECT_EQ(sortie, "SEQ++1'IND++2033A     2500000000ACMOA'MOA+ZZZ:15,00'");
  EXPECT_EQ(segments, 3);

  Zones(2025, {{"2033A", "AE", "INCONNU", "N", ""}});
  G.CreerGenerationES(false);
  zones = segments = 0;
  sortie.clear();
  Messages.clear();
  EXPECT_FALSE(G.GenererContenuEtats(zones, segments, sortie));
  EXPECT_EQ(sortie, "");
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Arrêt de la génération des états EDI-TDFC !"), Messages.end());
}

}  // namespace
}  // namespace kel
