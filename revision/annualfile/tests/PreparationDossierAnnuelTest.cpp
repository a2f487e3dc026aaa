// The annual file's preparation on a real dossier: the list of documents of a whole selection (synthesis items,
// cycles' separator pages once before their first document, the editions' names and parameters, store and outside
// files and their error lines), the cycle range, a missing reciprocal dossier, and the preview's dynamic fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_FormatVRE.h"
#include "revision/annualfile/PreparationDossierAnnuel.h"
#include "structures/U_BaseLivree.h"
#include "data/U_KELDAL.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class PreparationDossierAnnuel : public TDossierOuvertTest {
protected:
  PreparationDossierAnnuel() {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* t : {"BALANCE", "NOTES_CYCLE", "COMPTE_RECIPROQUE", "DOCUMENT_CYCLE"}) Sql(std::string("DELETE FROM ") + t);
    for (const char* t : {"DESTINATAIRE_NOTE", "CYCLE"}) Sql(std::string("DELETE FROM ") + t, "DB_C_COMPTA");
    for (const char* c : {"A", "B", "C", "D"}) {
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('") + c + "', 'Cycle " + c + "', FALSE)", "DB_C_COMPTA");
      Sql(std::string("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('40") + c + "', '" + c + "')");
    }
    Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('CLI', 'Client'), ('X', 'Points en suspens'), ('Y', 'Points en suspens')",
        "DB_C_COMPTA");
    P.PageDeGarde = "/m/garde.vre";
    P.Sommaire = "/m/sommaire.vre";
    P.Intercalaire = "/m/cycle.vre";
    P.IntercalaireCompl = "/m/compl.vre";
    P.CycleDebut = "A";
    P.CycleFin = "D";
    P.RepertoireCopies = Chemin("Edition DA");
  }
  ~PreparationDossierAnnuel() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  void Ligne(const std::string& Cycle, const std::string& Nom, bool Inclus, const std::string& Options = std::string()) {
    const int32_t ordre = static_cast<int32_t>(std::count_if(P.Copie.begin(), P.Copie.end(), [&](const auto& l) { return l.CYC_CODE == Cycle; }));
    P.Copie.push_back({static_cast<int32_t>(P.Copie.size() + 1), Cycle, Nom, Options, ordre, Inclus});
  }
  TResultatPreparationDA Preparer() { return PreparerDossierAnnuel(P, LireFaitsDossierAnnuel()); }
  TParametresPreparationDA P;
};

TEST_F(PreparationDossierAnnuel, DocumentsDUneSelection) {
  Parametre("PAR_NOTES_SYNTHESE_AUTO", std::string("O"));
  Ligne("#", "Client", true);
  Ligne("#", "Points en suspens (Y)", true);
  Ligne("#", "#INTERCALAIRE/Annexes", true, "INTERC=Annexes#");
  Ligne("#", "Synthèse des notes de cycles", true);
  Ligne("#", "Points en suspens", false);
  Ligne("#", "Contrôle de cohérence", true, "CC_DET=0#CC_NORM=1#");
  Ligne("A", "#FM", true);
  Ligne("A", "#NC", true);
  Ligne("A", "*TIQRAsEmpruntEtatGarantie", true);
  Ligne("A", "Guide de révision", true);
  Ligne("B", "#FM", false);
  Ligne("B", "#NC", false);
  Ligne("C", "#INTERCALAIRE/Banques", true, "INTERC=Banques#");
  Ligne("C", "GED;5;Relevé", true);
  Ligne("C", "GED;6;Notes", true);
  Ligne("C", "GED;7;Perdu", true);
  Ligne("C", "EXT;" + Chemin("externe.PDF"), true);
  Ligne("D", "EXT;scan", true);
  Ligne("D", "*TIQRRapprochementTVA", false);
  Ligne("D", "*TIQRTVAControle", true);
  Ligne("D", "*TIQRAsFraisFinanciers", true);
  std::ofstream(Chemin("externe.PDF")) << "%PDF";
  std::ofstream(RepDossierCompta() + "/scan") << "scan";
  P.SautPageBilanGestion = true;
  P.DetailClientsFournisseurs = false;
  P.CollectifsGeneraux = true;
  P.NoteCycleDansNotes = true;
  P.GED = true;
  P.TrouverDocument = [](int32_t Id) { return Id == 5 ? std::string("/ged/releve.pdf") : Id == 6 ? std::string("/ged/notes.txt") : std::string(); };
  const TResultatPreparationDA r = Preparer();
  const std::string copie = (fs::path(P.RepertoireCopies) / "externe.PDF").string();
  const std::vector<TDocumentDA> attendu{
      {"Page de garde", "/m/garde.vre"},
      {"Sommaire", "/m/sommaire.vre"},
      {"Notes de synthèses automatique", "*TIQRLettreRevision|NOTE_KEL_AUTO"},
      {"Notes de synthèses - Client", "*TIQRLettreRevision|CLI"},
      {"Notes de synthèses - Points en suspens", "*TIQRLettreRevision|Y"},
      {"Annexes", "/m/compl.vre"},
      {"Notes de cycle", "*TIQRNoteCycle"},
      {"Contrôle de cohérence", "*TIQRAsEditionControlCoherenceNorm"},
      {"A - Cycle A", "/m/cycle.vre"},
      {"A - Feuille maîtresse", "*TIQREditionBalanceFeuilleMaitresse|A|A|TRUE|TRUE|TRUE|FALSE"},
      {"A - Notes des comptes", "*TIQRListeNoteCycle|A|A|FALSE|TRUE"},
      {"A - Emprunts - Etat des garanties", "*TIQRAsEmpruntEtatGarantie|A|A"},
      {"A - Guide de révision", "*TIQRGuideRevision|A|A"},
      {"C - Cycle C", "/m/cycle.vre"},
      {"Banques", "/m/compl.vre"},
      {"C - releve.pdf", "/ged/releve.pdf"},
      {"C - externe.PDF", copie},
      // Classes the register does not know keep an empty title.
      {"D - Cycle D", "/m/cycle.vre"},
      {"D - ", "*TIQRTVAControle|D|D"},
      {"D - ", "*TIQRAsFraisFinanciers|D|D"},
  };
  EXPECT_EQ(r.Documents, attendu);
  EXPECT_EQ(r.NbDocumentsTete, 2);
  EXPECT_EQ(r.Erreurs, (std::vector<std::string>{
                           "Inclusion du fichier \"notes.txt\" impossible, les fichiers au format \".TXT\" ne peuvent être inclus au dossier annuel",
                           "Erreur de récupération du fichier, le fichier référencé sous le code DaaId N°7 n'existe plus dans la GED.",
                           "Inclusion du fichier \"scan\" impossible, les fichiers sans extension ne peuvent être inclus au dossier annuel"}));
  EXPECT_EQ(r.Fichiers, (std::vector<std::string>{"/ged/releve.pdf", "/ged/notes.txt", copie, (fs::path(P.RepertoireCopies) / "scan").string()}));
  EXPECT_TRUE(fs::exists(copie));
  EXPECT_TRUE(r.ControleCoherence);
  EXPECT_TRUE(r.ControleTVA);
  EXPECT_FALSE(r.RapprochementTVA);  // the reconciliation is not ticked
  EXPECT_TRUE(r.FraisFinancier);
  EXPECT_TRUE(r.FeuillesMaitresses);
  EXPECT_TRUE(r.Abandon.empty());

  // The detailed control; without the store, its documents are left out without error.
  P.Copie.at(5).PED_OPTIONS = "CC_DET=1#CC_NORM=0#";
  P.GED = false;
  const TResultatPreparationDA s = Preparer();
  EXPECT_NE(std::find(s.Documents.begin(), s.Documents.end(), TDocumentDA{"Contrôle de cohérence détaillé", "*TIQRAsEditionControlCoherenceDet"}),
            s.Documents.end());
  EXPECT_EQ(s.Erreurs.size(), 1u);
}

TEST_F(PreparationDossierAnnuel, PlageDeCyclesEtDossierReciproque) {
  int champ = -1;
  EXPECT_EQ(VerifierCyclesDA("C", "B", champ), "Les cycles sont inversés !");
  EXPECT_EQ(champ, 0);
  EXPECT_EQ(VerifierCyclesDA("A", "Z", champ), "Cycle \"Z\" inexistant !");
  EXPECT_EQ(champ, 1);
  EXPECT_EQ(VerifierCyclesDA("0", "A", champ), "Cycle \"0\" inexistant !");
  EXPECT_EQ(champ, 0);
  EXPECT_EQ(VerifierCyclesDA("C", "C", champ), "");

  // "C".."C": the cycle part limited to C, the synthesis part prepared; no model: no cover, no separator page.
  P = {};
  P.CycleDebut = P.CycleFin = "C";
  Ligne("#", "Points en suspens", true);
  for (const char* c : {"B", "C", "D"}) Ligne(c, "#FM", true);
  TResultatPreparationDA r = Preparer();
  EXPECT_EQ(r.Documents, (std::vector<TDocumentDA>{{"Points en suspens", "*TIQRAsEditionPtSuspens"},
                                                   {"C - Feuille maîtresse", "*TIQREditionBalanceFeuilleMaitresse|C|C|FALSE|TRUE|FALSE|FALSE"}}));
  EXPECT_EQ(r.NbDocumentsTete, 0);
  P.Copie.back().PED_INCLUS = P.Copie.at(2).PED_INCLUS = false;  // the master sheets of C unticked
  EXPECT_FALSE(Preparer().FeuillesMaitresses);

  // A reciprocal account of a dossier the commons do not have: the run is abandoned.
  Sql("INSERT INTO COMPTE_RECIPROQUE (CR_CAB_PARA, CR_DOS_PARA) VALUES ('1', 'D1')");
  EXPECT_EQ(Preparer().Abandon, "");
  Sql("INSERT INTO COMPTE_RECIPROQUE (CR_CAB_PARA, CR_DOS_PARA) VALUES ('1', 'ZZ')");
  EXPECT_EQ(Preparer().Abandon,
            "Dossier réciproque non trouvé !\r\nVeuillez retourner dans l'DAZ réciprocité des comptes, afin de corriger l'anomalie.");
}

// The anti-money-laundering questionnaire: the states the standard booklet chains for the example, those whose answers
// the dossier holds, the beneficiaries 2 and 5 in order; a state the booklet does not have is left out.
TEST_F(PreparationDossierAnnuel, QuestionnaireAntiBlanchiment) {
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  int ordre = 0;
  for (const char* c : {"LCB_NOTE", "LCB_QTR1", "LCB_BEN01", "LCB_AMM1", "LCB_PM", "AUTRE", "LCB_RI"})
    Sql(Format("INSERT INTO ETAT_ENCHAINEMENT (ENC_CODE, ETA_CODE, EE_ORDRE) VALUES ('A_EXEMPLE', '%s', %d)", c, ++ordre), "DB_C_PLAQVR");
  Sql("INSERT INTO ETAT_ENCHAINEMENT (ENC_CODE, ETA_CODE, EE_ORDRE) VALUES ('AUTRE', 'LCB_PP', 0)", "DB_C_PLAQVR");
  for (const char* c : {"LCB_NOTE", "LCB_QTR1", "LCB_QTR2", "LCB_BEN02", "LCB_BEN05", "LCB_PM", "LCB_PP", "LCB_RI"})
    Sql(Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES ('%s', 'Etat %s', '%s.vre')", c, c, c), "DB_C_PLAQVR");
  Sql("DELETE FROM EXTRA_COMPTABLE");
  for (const char* c : {"LCB_NOTE_1", "LCB_QTR_A", "LCB_QTR_B", "LCB_BEN°002_NOM", "LCB_BEN°005_NOM", "LCB_BEN°021_NOM", "LCB_AMM_1", "LCB_PP_1",
                        "LCB_RI"})
    Sql(std::string("INSERT INTO EXTRA_COMPTABLE (EC_CODE) VALUES ('") + c + "')");
  P.PageDeGarde.clear();
  P.Sommaire.clear();
  P.AntiBlanchiment = true;
  P.RepertoireEtats = "/etats";
  TResultatPreparationDA r = Preparer();
  EXPECT_TRUE(r.Regroupements.empty());  // no layout there to read
  const auto etat = [](const std::string& c) { return TDocumentDA{"Etat " + c, "/etats/" + c + ".vre;DB_TEMP;TMP_REGROUP"}; };
  // LCB_AMM1 and LCB_AMM2 are not in the booklet; LCB_PM has no answer; LCB_PP is not chained for the example.
  EXPECT_EQ(r.Documents, (std::vector<TDocumentDA>{etat("LCB_NOTE"), etat("LCB_QTR1"), etat("LCB_QTR2"), etat("LCB_BEN02"), etat("LCB_BEN05"),
                                                   etat("LCB_RI")}));
  EXPECT_EQ(r.Beneficiaires, (std::vector<int32_t>{2, 5}));
  // The groupings the layouts read: a beneficiary's numbered with it, another state's with 0.
  const fs::path etats = Chemin("etats");
  fs::create_directories(etats);
  const auto mise = [&](const std::string& Nom, const std::string& Code) {
    TBlocChamp champ;
    champ.Label.Rect = {30, 20, 100, 40};
    champ.Label.Caption = "[" + Code + "]";
    champ.Code = Code;
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirNomEtat(Nom);
    EnregistrerFichierVRE((etats / Nom).string(), h,
                          {{teBande, TBlocBande{{0, 0, 748, 1078}, clWhite, 0, 0, ""}}, {teRubrique, TCorpsRubrique{champ, 0}}}, {});
  };
  mise("LCB_BEN02.vre", "E;LCB_BEN#_NOM");
  mise("LCB_BEN05.vre", "E;LCB_BEN#_NOM");
  mise("LCB_NOTE.vre", "E;LCB_NOTE#");
  P.RepertoireEtats = etats.string();
  r = Preparer();
  EXPECT_EQ(r.Regroupements, (std::vector<std::string>{"LCB_NOTE°000", "LCB_BEN°002_NOM", "LCB_BEN°005_NOM"}));
  // Not asked: none.
  P.AntiBlanchiment = false;
  EXPECT_TRUE(Preparer().Documents.empty());
}

// With the supporting documents, a fixed-asset list brings the documents of the assets in service at the revision
// date (neither planned, nor of an intra-group or merger origin, nor later); a structure list those of the assets its
// components name; each file once.
TEST_F(PreparationDossierAnnuel, JustificatifsDesImmobilisations) {
  std::unique_ptr<TKELDataBase> immo;
  if (TKELDataBase* b = TKELDataBase::ChercherDataBase("DB_D_IMMO"); b == nullptr || !b->Connected()) {
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_D_IMMO.STRUCT").string(), Chemin("immo"));
    immo = KELBdd::CreerConnexion(base, "DB_D_IMMO", true, "", Chemin("immo"), "DB_D_IMMO.STRUCT");
  }
  Sql("DELETE FROM IMMOBILISATIONS", "DB_D_IMMO");
  const TDateTime revision = DateRevision();
  const auto immobilisation = [&](const char* Num, const char* Struct, bool Tete, TDateTime Date, int Id, bool Prev, int Origine) {
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_STRUCT, IM_STRUCT_TYPE, IM_DATE, IM_DAA_ID, IM_PREV, IM_INTIT_ORIG_INT) VALUES "
               "('%s', '%s', %s, %s, %d, %s, %d)",
               Num, Struct, Tete ? "TRUE" : "FALSE", KELValSQLJet::Instance().LaDate(Date).c_str(), Id, Prev ? "TRUE" : "FALSE", Origine),
        "DB_D_IMMO");
  };
  immobilisation("I1", "", false, revision - 100, 11, false, 0);
  immobilisation("I2", "", false, revision - 100, 12, true, 0);   // planned
  immobilisation("I3", "", false, revision - 100, 13, false, 3);  // intra-group
  immobilisation("I4", "", false, revision + 10, 14, false, 0);   // later
  immobilisation("I5", "", false, revision - 100, 0, false, 0);   // no document
  immobilisation("T1", "", true, revision - 200, 21, false, 0);   // a head ...
  immobilisation("C1", "T1", false, revision - 50, 22, false, 0);  // ... named by its component
  immobilisation("I6", "", false, revision - 100, 11, false, 0);  // the same document again
  immobilisation("T2", "", true, revision - 200, 23, false, 0);   // a head no component names
  P.PageDeGarde.clear();
  P.Sommaire.clear();
  P.Intercalaire.clear();
  P.IntercalaireCompl.clear();
  P.PiecesJustificatives = P.GED = true;
  P.TrouverDocument = [](int32_t Id) { return Id == 22 ? std::string() : "/ged/doc" + std::to_string(Id) + ".pdf"; };
  Ligne("G", "*TIQRListeImmosNPCI", true);
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('G', 'Immobilisations')", "DB_C_COMPTA");
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('218', 'G')");
  P.CycleFin = "G";
  EXPECT_EQ(Preparer().Documents, (std::vector<TDocumentDA>{{"G - Immobilisations - Liste des immobilisations par NPCI", "*TIQRListeImmosNPCI|G|G"}, {"doc11.pdf", "/ged/doc11.pdf"},
                                                            {"doc21.pdf", "/ged/doc21.pdf"}, {"doc23.pdf", "/ged/doc23.pdf"}}));
  P.Copie.back().PED_NOM = "*TIQRListeAcquisitionsIMSTRUCT";
  EXPECT_EQ(Preparer().Documents, (std::vector<TDocumentDA>{{"G - Immobilisations - Liste des acquisitions par structure", "*TIQRListeAcquisitionsIMSTRUCT|G|G"}, {"doc11.pdf", "/ged/doc11.pdf"},
                                                            {"doc21.pdf", "/ged/doc21.pdf"}}));
  // Without the setting: the list alone.
  P.PiecesJustificatives = false;
  EXPECT_EQ(Preparer().Documents.size(), 1u);
}

// With the "RJ" setting the year-end assistants' lists bring their supporting documents: the invoices of exactly
// their nature, the accruals of their mode, both on the revision's side only; the periodic entries of their type,
// through their entry line (else its entry); a link that is not a store link brings nothing.
TEST_F(PreparationDossierAnnuel, JustificatifsDesAssistants) {
  const std::string np1 = KELValSQLJet::Instance().Booleen(RevisionApresFinExercice());
  const std::string autre = KELValSQLJet::Instance().Booleen(!RevisionApresFinExercice());
  for (const char* t : {"FAC_ECRITURE", "CHARGE_CONSTATE_AVANCE", "CHARGE_PERIODIQUE"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
  Sql("INSERT INTO FAC_ECRITURE (FAC_CODE, EA_CODE_NATURE, FAC_GED, FAC_REV_NP1) VALUES (1, 'FAR', 'GED;31', " + np1 +
          "), (2, 'FARI', 'GED;32', " + np1 + "), (3, 'FAR', 'GED;33', " + autre + "), (4, 'FAR', '', " + np1 +
          "), (5, 'FAR', 'piece.pdf', " + np1 + ")",
      "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_MODE, ECR_GED, CCA_REV_NP1) VALUES (1, 0, 'GED;41', " + np1 + "), (2, 2, 'GED;42', " +
          np1 + "), (3, 0, 'GED;43', " + autre + ")",
      "DB_D_REVISION");
  Sql("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_TYPE_CHARGE, LE_CODE) VALUES (1, 0, 9001), (2, 0, 9002), (3, 3, 9003), (4, 0, NULL)",
      "DB_D_REVISION");
  Sql("DELETE FROM LIGNE_ECRITURE WHERE LE_CODE IN (9001, 9002, 9003)");
  Sql("DELETE FROM ECRITURE WHERE ECR_CODE IN (9001, 9002, 9003)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_GED) VALUES (9001, 'GED;50'), (9002, 'GED;52'), (9003, '')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_GED) VALUES (9001, 9001, 'GED;51'), (9002, 9002, ''), (9003, 9003, 'GED;53')");
  P.PageDeGarde.clear();
  P.Sommaire.clear();
  P.Intercalaire.clear();
  P.IntercalaireCompl.clear();
  P.PiecesJustificatives = P.GED = true;
  P.TrouverDocument = [](int32_t Id) { return "/ged/doc" + std::to_string(Id) + ".pdf"; };
  // Each under the worksheet's label in the assistants' catalogue (none for a class it does not hold).
  const struct {
    const char* Classe;
    const char* Libelle;
    std::vector<int> Ids;
  } cas[] = {{"TIQRAsFactureEtAvoirFAR", "Factures non parvenues", {31}},
             {"TIQRAsFactureEtAvoirFARI", "Factures non parvenues - Immobilisations", {32}},
             {"TIQRAsFactureEtAvoirXYZ", "", {}},
             {"TIQRAsChargeConstateAvance", "Charges constatées d'avance", {41}},
             {"TIQRAsChargeAPayer", "Charges à payer", {42}},
             {"TIQRAsProduitRecevoir", "Produits à recevoir", {}},
             {"TIQRAsChargePeriodiqueConstAvance", "Charges périodiques constatées par avance", {51, 52}},
             {"TIQRAsProduitPeriodiqueConstAvance", "Produits périodiques constatés par avance", {53}}};
  for (const auto& c : cas) {
    P.Copie.clear();
    Ligne("A", std::string("*") + c.Classe, true);
    std::vector<TDocumentDA> attendus{{std::string("A - ") + c.Libelle, std::string("*") + c.Classe + "|A|A"}};
    for (int id : c.Ids) attendus.push_back({Format("doc%d.pdf", id), Format("/ged/doc%d.pdf", id)});
    EXPECT_EQ(Preparer().Documents, attendus) << c.Classe;
  }
}

// The cash-basis VAT detail's item brings the month-end totals, printed to a temporary PDF, as an outside document
// of its cycle: copied into the copies' folder, the temporary file deleted; nothing printed, nothing added.
TEST_F(PreparationDossierAnnuel, TotauxDesEncaissementsDeTVA) {
  P.PageDeGarde.clear();
  P.Sommaire.clear();
  P.Intercalaire.clear();
  P.IntercalaireCompl.clear();
  Ligne("A", "*TIQREditionDetailEncaisTVA", true);
  const std::string temporaire = Chemin("Total des encaissements de la déclaration de TVA.pdf");
  int appels = 0;
  P.TotauxEncaissementsTVA = [&] {
    ++appels;
    std::ofstream(temporaire) << "%PDF-totaux";
    return temporaire;
  };
  const std::string copie = (fs::path(P.RepertoireCopies) / "Total des encaissements de la déclaration de TVA.pdf").string();
  TResultatPreparationDA r = Preparer();
  EXPECT_EQ(r.Documents, (std::vector<TDocumentDA>{{"A - TVA - Edition du Détail TVA encaissement (chiffre d'affaires)", "*TIQREditionDetailEncaisTVA|A|A"},
                                                  {"A - Total des encaissements de la déclaration de TVA.pdf", copie}}));
  EXPECT_FALSE(fs::exists(temporaire));
  std::ifstream lu(copie);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "%PDF-totaux");
  EXPECT_EQ(r.Fichiers, std::vector<std::string>{copie});
  // Nothing to print; the item unticked: the hook not even run.
  P.TotauxEncaissementsTVA = [&] {
    ++appels;
    return std::string();
  };
  EXPECT_EQ(Preparer().Documents.size(), 1u);
  P.Copie.back().PED_INCLUS = false;
  Preparer();
  EXPECT_EQ(appels, 2);
}

TEST(ChampsDossierAnnuel, ValeursDesChamps) {
  const std::vector<std::string> libelles{"Page de garde", "Sommaire", "G - Feuille maîtresse", ""};
  const auto page = [](int n) { return 10 * n + 1; };
  const struct {
    const char* Code;
    int Courant;
    const char* Valeur;
  } cas[] = {
      {"N°E1", 0, "Sommaire"}, {"N°P1", 0, "11"},    {"N°E0", 0, ""}, {"N°P0", 0, ""},   {"N°E4", 0, ""},       {"N°E9", 0, ""},
      {"N°Ex", 0, ""},         {"N°P2", 1, "21"},    {"CYC_CODE", 2, "G"}, {"CYC_LIB", 2, "Feuille maîtresse"}, {"CYC_CODE", 3, ""},
      {"CYC_LIB", 3, ""},      {"TITRE_INTER", 2, "G - Feuille maîtresse"},
  };
  for (const auto& c : cas) {
    std::string v = "?";
    EXPECT_TRUE(ValeurChampDA(c.Code, libelles, c.Courant, page, "Examen", v)) << c.Code;
    EXPECT_EQ(v, c.Valeur) << c.Code << " " << c.Courant;
  }
  std::string v;
  EXPECT_TRUE(ValeurChampDA("MISSION", libelles, 0, page, "Aucune mission", v));
  EXPECT_EQ(v, "");
  EXPECT_TRUE(ValeurChampDA("MISSION", libelles, 0, page, "Examen", v));
  EXPECT_EQ(v, "Examen");
  EXPECT_TRUE(ValeurChampDA("DATE", libelles, 0, page, "", v));
  EXPECT_EQ(v, DateToStr(Now()));
  EXPECT_FALSE(ValeurChampDA("DATE_FIN_N", libelles, 0, page, "", v));
}

}  // namespace
}  // namespace kel
