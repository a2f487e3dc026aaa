// The grid entry on a real dossier, on each store of the program: a journal month read into the sheet (lines on
// an account missing from the chart left out, bound parameters, the due-date sub-query of the engine), the
// period checks, the origin and verification filters, the creation separators, the totals with the cash panel
// of a treasury journal, and the row states.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/KELValSQL.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "vat/InformationsTVA.h"
#include "entries/engine/ThreadBalanceCpt.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "yearend/ori/AppelORI.h"
#include "yearend/ori/AppelORIEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/ControleDoublons.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "dossier/ConnexionUtilisateur.h"

namespace kel {
namespace {

Currency Mt(double v) { return Currency::DepuisDouble(v); }

class TVueEnregistree : public IVueSaisieEcrGrille {
public:
  void AfficherMontant(TZoneGrille Zone, Currency Montant) override { Montants[Zone] = Montant; }
  void AfficherCaisseCreditrice(bool Visible) override { CaisseCreditrice = Visible; }
  void AfficherLegende(const std::string& L) override { Legende = L; }
  void AfficherLibelleJournal(const std::string& L, bool Bloque) override {
    LibelleJournal = L;
    JournalBloque = Bloque;
  }
  void AfficherIndicateurNP1(bool Visible) override { NP1 = Visible; }
  void AfficherCompte(const std::string& L, bool Grande) override {
    LibelleCompte = L;
    GrandeBoite = Grande;
  }
  void AfficherColonnesCompte(bool TVA, bool Regl, bool Ech) override { Colonnes = {TVA, Regl, Ech}; }
  void ActiverOptions(bool Km, bool Tri) override { Options = {Km, Tri}; }
  void AttendreSoldeCompte() override { ++Attentes; }
  void AfficherProgression(int Position, int Maximum) override { Progression.push_back({Position, Maximum}); }
  void AfficherRecherche(const std::string& Compteur, bool Precedent, bool Suivant) override {
    Recherche = Compteur + (Precedent ? "<" : "") + (Suivant ? ">" : "");
  }
  void AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& O, bool Actif) override {
    Offres = O;
    OffresActives = Actif;
  }
  std::array<TOffreORI, NbOffresORI> Offres;
  bool OffresActives = false;
  void MarquerOffresORI(const std::array<bool, NbOffresORI>& M) override {
    Marques = M;
    ++Marquages;
  }
  std::array<bool, NbOffresORI> Marques{};
  int Marquages = 0;
  void AfficherDoublonPiece(const std::string& Texte, bool Visible) override {
    if (!Texte.empty()) Doublon = Texte;
    DoublonVisible = Visible;
  }
  std::string Doublon;
  bool DoublonVisible = false;
  std::string Recherche = "?";
  std::vector<std::pair<int, int>> Progression;
  std::vector<bool> Colonnes, Options;
  int Attentes = 0;
  std::map<TZoneGrille, Currency> Montants;
  bool CaisseCreditrice = false, JournalBloque = false, NP1 = false, GrandeBoite = false;
  std::string Legende, LibelleJournal, LibelleCompte;
};

class TDialogueGrille : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return Reponse;
  }
  std::vector<std::string> Messages;
  int Reponse = mrYes;
};

class SaisieGrilleMagasin : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }

  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE) "
        "VALUES ('AC', 'Achats', 1, 'P', 'FA12', 3, 2024)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0) VALUES ('CA', 'Caisse', 3, 'B', "
        "'531000')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DATE_BLOQ) VALUES ('OD', 'Divers', 4, 'P', "
        "'2024-03-10 00:00:00')");
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N', JNL_RAZ_LIB = 'O', "
        "JNL_AUTO_DUP_LIB = 'N', JNL_RAZ_NUM_CPT = 'O'");
    struct { const char* Code; const char* Categ; const char* Lib; } comptes[] = {
        {"F001", "F", "Fournisseur Un"}, {"606100", "G", "Fournitures"}, {"445660", "G", "TVA déductible"},
        {"531000", "G", "Caisse"}, {"512000", "G", "Banque"},
        {"627000", "G", "Services bancaires et assimilés du siège"}, {"471", "G", "Attente"}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', '%s', "
                 "'%s', FALSE, FALSE)",
                 c.Code, c.Categ, c.Lib));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
    Reglages = TReglagesSaisieGrille::LireDossier();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirFenetresSaisie(nullptr);
  }

  // A stored entry of the journal: lines (day, account, debit, credit).
  struct TL { int Jour; const char* Compte; double Debit, Credit; };
  int32_t Ecriture(const std::string& Jnl, int Annee, int Mois, std::vector<TL> L, const std::string& Piece = "P1",
                   const std::string& Ref = "REF") {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(Annee, static_cast<uint8_t>(Mois), 'E', Jnl, false, Ref, "", TStatutEcriture::tseSaisie,
                             0, 0),
              eeOk);
    for (const TL& l : L)
      EXPECT_EQ(g._AjouterLigne(static_cast<uint8_t>(l.Jour), Piece, "", "Libellé", Mt(l.Debit), Mt(l.Credit), l.Compte,
                                "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    return g.GetEcriture().ECR_CODE;
  }
  // The code T20 (20 %, 445660 / 445710), the purchases journal managing VAT, and one change of the chart.
  static void TVA20SurAchats(const std::string& Compte) {
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('T20', 'TVA 20', "
        "20, '445660', '445710')");
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'O' WHERE JNL_CODE = 'AC'");
    Sql(Compte);
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA(), DataModuleBDDCompta().TableCOMPTE(),
                              DataModuleBDDCompta().TableJOURNAL()});
  }
  std::unique_ptr<TSaisieEcrGrille> Grille() {
    return std::make_unique<TSaisieEcrGrille>(Vue, std::make_unique<TGenererEcriture>(), Reglages);
  }
  // The grid on a journal's month of 2024, its first row's entry current (null when the month did not load).
  std::unique_ptr<TSaisieEcrGrille> MoisCharge(const std::string& Jnl, const std::string& Mois = "03") {
    auto g = Grille();
    g->SetEnTete(Jnl, Mois, "2024");
    if (!g->ValiderEnTete()) return nullptr;
    g->Feuille().First();
    if (!g->ApresDefilement()) return nullptr;
    return g;
  }
  // General accounts added to the chart (code, title), the chart read again.
  static void ComptesGeneraux(const std::vector<std::pair<std::string, std::string>>& Comptes) {
    for (const auto& [code, lib] : Comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', 'G', "
                 "'%s', FALSE, FALSE)",
                 code.c_str(), lib.c_str()));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  }
  // The dossier's settings row, for a test that changes one of them.
  static void ParametresDossier() {
    if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
  }
  // The current row's debit changed and accepted (the stored entry left unbalanced).
  static bool ChangerDebit(TSaisieEcrGrille& G, double Debit) {
    G.Feuille().Edit();
    G.Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(Debit));
    return G.PosterLigne();
  }
  // Each row of the sheet in its order: entry code, order, account, debit, credit.
  static std::vector<std::string> Feuille(TSaisieEcrGrille& G) {
    std::vector<std::string> r;
    TMemTable& f = G.Feuille();
    for (f.First(); !f.Eof(); f.Next())
      r.push_back(Format("%d|%d|%s|%s|%s", f.FieldByName("ECR_CODE").AsInteger(), f.FieldByName("LE_ORDRE").AsInteger(),
                         f.FieldByName("CPT_CODE").AsString().c_str(), f.FieldByName("LE_DEB_ORG").AsString().c_str(),
                         f.FieldByName("LE_CRE_ORG").AsString().c_str()));
    return r;
  }

  TVueEnregistree Vue;
  TReglagesSaisieGrille Reglages;
  std::shared_ptr<TDialogueGrille> Dialogue = std::make_shared<TDialogueGrille>();
  std::vector<std::string>& Messages = Dialogue->Messages;
  int& Reponse = Dialogue->Reponse;
};

TEST_P(SaisieGrilleMagasin, ChargementDuMois) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "445660", 20, 0}, {14, "F001", 0, 120}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{2, "606100", 50, 0}, {2, "F001", 0, 50}}, "P0");
  Ecriture("AC", 2024, 2, {{20, "606100", 10, 0}, {20, "F001", 0, 10}});
  // A line on an account removed from the chart is not listed.
  const int32_t e4 = Ecriture("AC", 2024, 3, {{5, "512000", 7, 0}, {5, "F001", 0, 7}});
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '512000'");

  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  EXPECT_EQ(Vue.Legende.rfind("Saisie en mode pièce - ", 0), 0u);
  EXPECT_EQ(Feuille(*g), (std::vector<std::string>{Format("%d|0|606100|100|0", e1), Format("%d|1|445660|20|0", e1),
                                                    Format("%d|2|F001|0|120", e1), Format("%d|0|606100|50|0", e2),
                                                    Format("%d|1|F001|0|50", e2), Format("%d|1|F001|0|7", e4)}));
  // The first line of each entry carries its creation separator; the sort date is the line's day.
  TMemTable& f = g->Feuille();
  f.First();
  EXPECT_TRUE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  EXPECT_EQ(f.FieldByName("TMP_DATE").AsDateTime(), EncodeDate(2024, 3, 14));
  EXPECT_EQ(f.FieldByName("CPT_LIB").AsString(), "Fournitures");
  f.Next();
  EXPECT_FALSE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  EXPECT_EQ(g->LigneModifiable(), Reglages.DroitCorrection) << Reglages.DroitCorrection;

  // Date order puts the entry of the 2nd first; without the month limit February comes in as well.
  g->OrdreTri = otgDate;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(f.IndexName(), "DateKeyPiece");
  EXPECT_EQ(g->ChampSeparateur(), "LE_ORDRE");
  f.First();
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e2);
  g->LimiterAuMois = false;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(f.RecordCount(), 8);
  f.First();
  EXPECT_EQ(f.FieldByName("ECR_MOIS").AsInteger(), 2);

  // The verification filter: only the verified entry.
  g->LimiterAuMois = true;
  Sql(Format("UPDATE ECRITURE SET ECR_VERIF = 'O' WHERE ECR_CODE = %d", e2));
  g->FiltreEcriture = tfeVerifier;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(f.RecordCount(), 2);
  // The origin filter: an entry whose reference and web date are empty is a hand entry all the same; a basket
  // entry is listed under its own origin only.
  g->FiltreEcriture = tfeToutes;
  Sql(Format("UPDATE ECRITURE SET ECR_REF = NULL, ECR_IVOLTA = NULL WHERE ECR_CODE = %d", e2));
  Sql(Format("UPDATE ECRITURE SET ECR_STATUT = 6 WHERE ECR_CODE = %d", e1));
  g->FiltreOrigine = toeSaisie;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(Feuille(*g), (std::vector<std::string>{Format("%d|0|606100|50|0", e2), Format("%d|1|F001|0|50", e2),
                                                    Format("%d|1|F001|0|7", e4)}));
  g->FiltreOrigine = toePaniere;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(f.RecordCount(), 3);
  g->FiltreOrigine = toeToutes;
  // A journal code that is no code at all reads nothing and changes no SQL.
  g->SetEnTete("AC' OR 'X'='X", "03", "2024");
  EXPECT_FALSE(g->ChargerFeuille(true, -1, false));
  EXPECT_FALSE(f.Active());
}

TEST_P(SaisieGrilleMagasin, PeriodeEtPositionnement) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  int m = 0, a = 0;
  g->SetEnTete("AC", "", "");
  g->InitialiserPeriodeJournal(m, a);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(a, IndexAnnee(g->Annees(), 2024));
  // Month not a number: the date message, nothing loaded.
  g->SetEnTete("AC", "xx", "2024");
  EXPECT_FALSE(g->ControlerPeriode());
  EXPECT_FALSE(Messages.empty());
  // The next exercise: "N+1" shown, the question asked once per journal.
  Messages.clear();
  g->SetEnTete("AC", "02", "2025");
  EXPECT_TRUE(Vue.NP1);
  EXPECT_TRUE(g->ControlerPeriode());
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_TRUE(g->ControlerPeriode());
  EXPECT_EQ(Messages.size(), 1u);
  // A No keeps the sheet closed and asks again next time.
  g->OublierAvertissementsNP1();
  Reponse = mrNo;
  EXPECT_FALSE(g->ControlerPeriode());
  EXPECT_FALSE(g->ControlerPeriode());
  EXPECT_EQ(Messages.size(), 3u);

  // Positioned on a line after the load.
  Reponse = mrYes;
  Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  const int32_t leCode = std::stoi(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND "
                                                 "LE_ORDRE = 1", e2))[0]);
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ChargerFeuille(true, leCode, false));
  EXPECT_EQ(g->Feuille().FieldByName("LE_CODE").AsInteger(), leCode);
  EXPECT_EQ(g->Feuille().IndexName(), "EcrOrdreKey");  // creation order, back after the search
  // The same period again is only refreshed.
  EXPECT_TRUE(g->ChargerFeuille(false, -1, false));
  EXPECT_EQ(g->Feuille().FieldByName("LE_CODE").AsInteger(), leCode);
}

// Another window opens the grid on a stored entry: its journal and month come from the entry, the sheet lists the
// journal up to that month's end, the row reached is the line asked for (the entry's first when none or a line
// of another entry) and the entry is the generator's.
TEST_P(SaisieGrilleMagasin, OuvertureSurUneEcriture) {
  ASSERT_TRUE(Ouvert());
  const int32_t fevrier = Ecriture("AC", 2024, 2, {{20, "606100", 10, 0}, {20, "512000", 0, 10}});
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "445660", 20, 0}, {14, "F001", 0, 120}});
  const int32_t ailleurs = Ecriture("CA", 2024, 3, {{2, "606100", 50, 0}, {2, "F001", 0, 50}});
  auto code = [&](int32_t Ecr, int Ordre) {
    return std::stoi(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_ORDRE = %d", Ecr,
                                   Ordre))[0]);
  };
  struct { int32_t LeCode; int Ordre; } cas[] = {{-1, 0}, {code(e, 2), 2}, {code(ailleurs, 1), 0}};
  for (const auto& c : cas) {
    auto g = Grille();
    g->SetEnTete("CA", "01", "2024");
    ASSERT_TRUE(g->OuvrirSurEcriture(e, c.LeCode)) << c.LeCode;
    EXPECT_EQ(g->Journal(), "AC");
    EXPECT_EQ(g->Mois(), 3);
    EXPECT_EQ(g->Annee(), 2024);
    EXPECT_FALSE(g->LimiterAuMois);
    TMemTable& f = g->Feuille();
    EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e) << c.LeCode;
    EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), c.Ordre) << c.LeCode;
    EXPECT_EQ(f.IndexName(), "EcrOrdreKey");
    EXPECT_EQ(g->NumEcr(), e);
    EXPECT_EQ(g->Generateur().GetNbLignes(), 3);
    EXPECT_EQ(f.RecordCount(), 5);  // February's entry as well
    EXPECT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(fevrier))}, {}));
  }
  // An entry the dossier does not hold, and one whose lines all left the sheet.
  auto g = Grille();
  try {
    g->OuvrirSurEcriture(987654, -1);
    ADD_FAILURE() << "entrée absente acceptée";
  } catch (const EGestion& x) {
    EXPECT_STREQ(x.what(), "Ecriture 987654 introuvable !");
  }
  const int32_t orpheline = Ecriture("AC", 2024, 3, {{3, "627000", 5, 0}, {3, "471", 0, 5}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET CPT_CODE = 'ZZZ' WHERE ECR_CODE = %d", orpheline));
  try {
    g->OuvrirSurEcriture(orpheline, -1);
    ADD_FAILURE() << "écriture hors feuille acceptée";
  } catch (const EGestion& x) {
    EXPECT_EQ(std::string(x.what()), Format("Impossible de charger l'écriture ! (%d)", orpheline));
  }
  EXPECT_TRUE(g->OuvrirSurEcriture(-1, -1) == false && g->NumEcr() == -1);
}

// The values typed in the cells: payment mode and currency refused when empty or unknown; an account brings its
// title (and into the label when "*" ended the typing, the key then becoming Tab) and a supplier's payment mode
// on a new line; the firm's abbreviations; the hints of a row.
TEST_P(SaisieGrilleMagasin, ValeursDesCellulesEtAides) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  ASSERT_EQ(f.State(), dsInsert);
  struct { const char* Champ; const char* Valeur; bool Accepte; const char* Message; } cas[] = {
      {"LE_REGL", "  ", false, "Mode de réglement incorrect !"}, {"LE_REGL", "Z", false, "Mode de réglement incorrect !"},
      {"LE_REGL", "c", false, "Mode de réglement incorrect !"}, {"LE_REGL", "C", true, ""},
      {"ECR_MON", "", false, "Monnaie non renseignée !"}, {"ECR_MON", "E", true, ""}, {"LE_LIB", "", true, ""}};
  for (const auto& c : cas) {
    Messages.clear();
    std::string v = c.Valeur;
    int touche = 13;
    EXPECT_EQ(g->ValiderCellule(c.Champ, v, touche), c.Accepte) << c.Champ << " '" << c.Valeur << "'";
    EXPECT_EQ(Messages, c.Accepte ? std::vector<std::string>{} : std::vector<std::string>{c.Message}) << c.Valeur;
  }
  std::string v = "606100";
  int touche = 13;
  ASSERT_TRUE(g->ValiderCellule("CPT_CODE", v, touche));
  EXPECT_EQ(f.FieldByName("CPT_LIB").AsString(), "Fournitures");
  EXPECT_EQ(touche, 13);
  EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), "");
  f.FieldByName("LE_REGL").SetAsString("");
  v = "F001";
  touche = 106;
  ASSERT_TRUE(g->ValiderCellule("CPT_CODE", v, touche));
  EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), "Fournisseur Un");
  EXPECT_EQ(touche, 9);
  EXPECT_EQ(f.FieldByName("LE_REGL").AsString(), "R");
  EXPECT_EQ(g->AideLigne("LE_LIB").rfind("* en début ou fin de libellé rappelle l'intitulé du compte.\r\n@I", 0), 0u);
  EXPECT_EQ(g->AideLigne("LE_DEB_ORG"), "");
  f.Cancel();

  // Abbreviations keep their trailing blank; an empty one is none.
  TKELTable& cab = *DataModuleBDDCompta().TableCABINET_PARAMETRE();
  cab.Edit();
  cab.FieldByName("CAB_LA3").SetAsString("Règlement ");
  cab.FieldByName("CAB_LA4").SetAsString("");
  cab.Post();
  EXPECT_EQ(TSaisieEcrGrille::TexteAbreviation(3), "Règlement ");
  EXPECT_EQ(TSaisieEcrGrille::TexteAbreviation(4), "");
  EXPECT_EQ(TSaisieEcrGrille::TexteAbreviation(10), "");

  // The hints of stored rows: the validated entry, the journal locked, the note.
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-04-02 00:00:00', ECR_COL_VAL = 'JD', ECR_NOTE = 'Vue' "
             "WHERE ECR_CODE = %d", e));
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  f.First();
  EXPECT_EQ(g->AideLigne("LE_LIB"), "Cette écriture a été validée le 02/04/2024 par JD.");
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = NULL WHERE ECR_CODE = %d", e));
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  f.First();
  EXPECT_EQ(g->AideLigne("TMP_NOTE"), "Note de l'écriture : Vue");
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = '2024-03-31 00:00:00' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  g->SetEnTete("AC", "03", "2024");
  g->SetJournal("AC");
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  f.First();
  EXPECT_EQ(g->AideLigne("TMP_NOTE"), "Ce journal est bloqué jusqu'au 31/03/2024.");
}

// The lists the editors offer: VAT codes valid on the row's date (the latest validity naming each code once),
// the account's units for each quantity or every unit, the currencies that have daily rates after the euro.
TEST_P(SaisieGrilleMagasin, ListesDesEditeurs) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES ('T20', 'Normal', 20)");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE) VALUES ('T10', 'Fini', 10, "
      "'2024-02-28 00:00:00')");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX) VALUES ('T55', 'Ancien', 5.5)");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE) VALUES ('T55', 'Récent', 5.5, "
      "'2024-12-31 00:00:00')");
  for (const char* u : {"KG", "L", "H"}) Sql(Format("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES ('%s', 'Unité %s')", u, u));
  Sql("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES ('606100', 'KG', 1)");
  Sql("INSERT INTO UNITE_COMPTE (CPT_CODE, UN_CODE, UC_NUM_QTE) VALUES ('606100', 'L', 2)");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES ('D', 'Dollar')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES ('Y', 'Yen')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, "
                                     "PARITES_JOUR_TAUX_DIV) VALUES ('D', DATESERIAL(2024, 3, 1), 1.1, 0.9)");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  f.FieldByName("LE_JOUR").SetAsInteger(14);
  f.FieldByName("CPT_CODE").SetAsString("606100");
  using L = std::vector<std::string>;
  struct { const char* Champ; L Codes, Libelles; } cas[] = {
      {"TVA_CODE", {"T20", "T55"}, {"Normal", "Récent"}},
      {"UN_CODE", {"KG"}, {"Unité KG"}},
      {"UN_CODE2", {"L"}, {"Unité L"}},
      {"ECR_MON", {"E", "D"}, {"Euros", "Dollar"}},
      {"LE_LIB", {}, {}}};
  for (const auto& c : cas) {
    const TSaisieEcrGrille::TListeEditeur l = g->ListeEditeur(c.Champ);
    EXPECT_EQ(l.Codes, c.Codes) << c.Champ;
    EXPECT_EQ(l.Libelles, c.Libelles) << c.Champ;
  }
  EXPECT_EQ(g->ListeEditeur("LE_REGL").Codes, CodesReglements());
  // Before the end of T10's validity it is offered too; an account without units offers them all, codes only.
  f.FieldByName("ECR_MOIS").SetAsInteger(2);
  EXPECT_EQ(g->ListeEditeur("TVA_CODE").Codes, (L{"T10", "T20", "T55"}));
  f.FieldByName("CPT_CODE").SetAsString("627000");
  EXPECT_EQ(g->ListeEditeur("UN_CODE").Codes, (L{"H", "KG", "L"}));
  EXPECT_TRUE(g->ListeEditeur("UN_CODE").Libelles.empty());
}

// "Saisie au Km": the journal typed on a new entry's first line becomes the form's, with its nature and next
// piece; an empty or unknown code is refused. In a multi-currency dossier the currency (typed, the journal's or
// the account's own) brings its rate at the row's date, that day's own once the entry has lines.
TEST_P(SaisieGrilleMagasin, JournalEtDeviseDeLaCellule) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE JOURNAL SET JNL_DER_PIECE = 'B07', JNL_MON = 'D' WHERE JNL_CODE = 'CA'");
  Sql("UPDATE COMPTE SET CPT_MON = 'Y' WHERE CPT_CODE = '512000'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  for (const auto& [mon, jour, taux, div] :
       {std::tuple{"D", 1, 1.1, 0.9}, std::tuple{"D", 10, 1.2, 0.8}, std::tuple{"Y", 1, 150.0, 0.0066}})
    KELBdd::ExecuterSQL("DB_C_COMMUN",
                        Format("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, "
                               "PARITES_JOUR_TAUX_DIV) VALUES ('%s', DATESERIAL(2024, 3, %d), %s, %s)",
                               mon, jour, KELValSQL::Double(taux).c_str(), KELValSQL::Double(div).c_str()));
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  Reglages.MultiDevise = true;
  auto g = Grille();
  g->SaisieAuKm = true;
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  EXPECT_EQ(g->AideLigne("JNL_CODE"), "Utiliser F2 pour afficher la liste des journaux");
  int touche = 13;
  for (const char* code : {"", "ZZ"}) {
    Messages.clear();
    std::string v = code;
    EXPECT_FALSE(g->ValiderCellule("JNL_CODE", v, touche)) << code;
    EXPECT_EQ(Messages, std::vector<std::string>{"Code journal incorrect !"}) << code;
    EXPECT_EQ(g->ColonneErreur(), "JNL_CODE");
  }
  std::string v = "CA";
  f.FieldByName("LE_JOUR").SetAsInteger(12);
  ASSERT_TRUE(g->ValiderCellule("JNL_CODE", v, touche));
  EXPECT_EQ(g->Journal(), "CA");
  EXPECT_EQ(f.FieldByName("JNL_NATURE").AsInteger(), 3);
  EXPECT_EQ(f.FieldByName("LE_PIECE").AsString(), "B08");
  EXPECT_EQ(f.FieldByName("ECR_MON").AsString(), "D");
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.2);
  // Typed currency, then the account's own; a currency without rate leaves the rate alone.
  f.FieldByName("LE_JOUR").SetAsInteger(5);
  v = "D";
  ASSERT_TRUE(g->ValiderCellule("ECR_MON", v, touche));
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.1);
  v = "512000";
  ASSERT_TRUE(g->ValiderCellule("CPT_CODE", v, touche));
  EXPECT_EQ(f.FieldByName("ECR_MON").AsString(), "Y");
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 150.0);
  v = "Z";
  ASSERT_TRUE(g->ValiderCellule("ECR_MON", v, touche));
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 150.0);
  // Once the entry has a line, only a rate of the row's own day is taken.
  f.FieldByName("ECR_MON").SetAsString("D");
  f.FieldByName("CPT_CODE").SetAsString("512000");
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(100));
  ASSERT_TRUE(g->PosterLigne());
  g->AjouterNouvelleLigne();
  f.FieldByName("ECR_MON").SetAsString("D");
  f.FieldByName("LE_TAUX").SetAsFloat(1.0);
  f.FieldByName("LE_JOUR").SetAsInteger(6);
  g->ProposerTauxDevise();
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.0);
  f.FieldByName("LE_JOUR").SetAsInteger(10);
  g->ProposerTauxDevise();
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.2);
  f.Cancel();
  // "*" in the rate column of the stored row: the rate of its day, the row accepted.
  f.First();
  ASSERT_TRUE(g->RechercherTaux());
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.1);
  EXPECT_EQ(Lignes("SELECT LE_TAUX FROM LIGNE_ECRITURE"), std::vector<std::string>{"1,1"});
}

// Space in the due-date column of a supplier line: the due-date window on that line; once confirmed the row
// shows the first due date and the line's payment mode. A line whose account carries no due dates opens nothing.
class TFenetreEcheances : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre F) const override { return F == fsEcheances; }
  bool SaisirEcheances(IGenererEcriture& G, int32_t NumLgn, bool, TDateTime) override {
    ++Ouvertures;
    G.AjouterEcheance(NumLgn, EncodeDate(2024, 4, 30), Mt(100), 0, 0, 0, 'V', false);
    G.ModifierReglementLigne(NumLgn, 'V');
    return true;
  }
  int Ouvertures = 0;
};

// The invoice selection of a settlement: what it is told, and what its answer writes.
class TFacturesReglement : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre F) const override { return F == fsTVAEncaissement; }
  bool SelectionnerFacturesReglement(IGenererEcriture* G, int32_t NumLgn, const TLigneReglementTVAEncais& Ligne,
                                     TTypeTVAEncaissDecaiss Type, TReglementTVAEncais& R) override {
    Appels.push_back(Format("%s|%d|%s|%c|%s|%s|%d|%s", G != nullptr ? "generateur" : "base", NumLgn,
                            Ligne.CptCode.c_str(), Ligne.Monnaie, FloatToStr(Ligne.Solde.EnDouble()).c_str(),
                            DateToStr(Ligne.DateEcr).c_str(), Ligne.LeCode > 0 ? 1 : 0,
                            Type == TTypeTVAEncaissDecaiss::tedEncaissement ? "enc" : "dec"));
    R = Reponse;
    return Confirmer;
  }
  void LettrerReglement(int32_t LeCode, const std::string& LettrePartiel) override {
    Lettrages.push_back(Format("%d|%s", LeCode, LettrePartiel.c_str()));
  }
  std::vector<std::string> Appels, Lettrages;
  TReglementTVAEncais Reponse;
  bool Confirmer = true;
};

TEST_P(SaisieGrilleMagasin, FacturesDUnReglement) {
  ASSERT_TRUE(Ouvert());
  Ecriture("CA", 2024, 3, {{14, "F001", 0, 80}, {14, "531000", 80, 0}});
  Ecriture("AC", 2024, 3, {{14, "606100", 80, 0}, {14, "F001", 0, 80}});
  auto fenetre = std::make_shared<TFacturesReglement>();
  DefinirFenetresSaisie(fenetre);
  std::string colonne;
  {
    // Not a treasury journal: nothing asked.
    auto g = MoisCharge("AC");
    ASSERT_NE(g, nullptr);
    g->Feuille().Last();
    ASSERT_TRUE(g->ApresDefilement());
    EXPECT_FALSE(g->SelectionnerFacturesReglement(colonne));
    EXPECT_TRUE(fenetre->Appels.empty());
  }
  auto g = MoisCharge("CA");
  ASSERT_NE(g, nullptr);
  TMemTable& f = g->Feuille();
  ASSERT_EQ(f.FieldByName("CPT_CODE").AsString(), "F001");
  const std::string date = DateToStr(EncodeDate(2024, 3, 14));
  // Refused: the row is left as it was.
  fenetre->Confirmer = false;
  EXPECT_FALSE(g->SelectionnerFacturesReglement(colonne));
  EXPECT_EQ(fenetre->Appels, std::vector<std::string>{"base|-1|F001|E|80|" + date + "|1|dec"});
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Mt(80));
  // A supplier's new total below zero goes to the debit; the piece and label are taken, then the lettering.
  fenetre->Confirmer = true;
  fenetre->Reponse.SoldeLigneSel = Mt(-100);
  fenetre->Reponse.NumPieceLigne = "FA9";
  fenetre->Reponse.LibelleLigne = "Règlement FA9";
  fenetre->Reponse.FaireLettrage = true;
  fenetre->Reponse.LetPartielCode = "B";
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  ASSERT_TRUE(g->SelectionnerFacturesReglement(colonne));
  EXPECT_EQ(colonne, "LE_DEB_ORG");
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(100));
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  EXPECT_EQ(f.FieldByName("LE_PIECE").AsString(), "FA9");
  EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), "Règlement FA9");
  EXPECT_EQ(fenetre->Lettrages, std::vector<std::string>{Format("%d|B", le)});
  // A general account keeps its side: the cash line's debit of 80 becomes 50.
  fenetre->Reponse = {};
  fenetre->Reponse.SoldeLigneSel = Mt(50);
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("531000"))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_TRUE(g->SelectionnerFacturesReglement(colonne));
  EXPECT_EQ(colonne, "LE_DEB_ORG");
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(50));
  EXPECT_EQ(fenetre->Appels.back(), "base|-1|531000|E|80|" + date + "|1|dec");
  EXPECT_EQ(fenetre->Lettrages.size(), 1u);
}

TEST_P(SaisieGrilleMagasin, EcheancierDepuisLaGrille) {
  ASSERT_TRUE(Ouvert());
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_ECH").SetAsString("O");
  par.Post();
  Sql("UPDATE JOURNAL SET JNL_ECH = 'D' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  auto fenetre = std::make_shared<TFenetreEcheances>();
  DefinirFenetresSaisie(fenetre);
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  f.First();
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_FALSE(g->ModifierEcheancierLigne());
  f.Next();
  EXPECT_EQ(g->AideLigne("ECH_DATE"), "Utiliser la barre d'espace pour modifier l'échéancier");
  ASSERT_TRUE(g->ModifierEcheancierLigne());
  EXPECT_EQ(fenetre->Ouvertures, 1);
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(f.FieldByName("ECH_DATE").AsDateTime(), EncodeDate(2024, 4, 30));
  EXPECT_EQ(f.FieldByName("LE_REGL").AsString(), "V");
  EXPECT_EQ(Lignes(Format("SELECT E.ECH_REGL FROM ECHEANCE E, LIGNE_ECRITURE L WHERE E.LE_CODE = L.LE_CODE AND "
                          "L.ECR_CODE = %d",
                          e)),
            std::vector<std::string>{"V"});
}

TEST_P(SaisieGrilleMagasin, TotauxEtCaisse) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES ('531000', 150, 0, 0, 0)");
  auto gen = std::make_unique<TGenererEcriture>();
  TGenererEcriture& e = *gen;
  TSaisieEcrGrille g(Vue, std::move(gen), Reglages);
  g.SetEnTete("CA", "03", "2024");
  ASSERT_TRUE(g.ChargerFeuille(true, -1, false));
  ASSERT_TRUE(g.PanneauTresorerie());
  // An entry of debit 100 and credit 150: a credit balance of 50.
  ASSERT_EQ(e.InitEcriture(2024, 3, 'E', "CA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(e._AjouterLigne(3, "P1", "", "x", Mt(100), Mt(0), "606100", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(e._AjouterLigne(3, "P1", "", "x", Mt(0), Mt(150), "F001", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  g.CalculerSoldeCaisse();
  g.CalculerTotauxEcriture(false);
  EXPECT_EQ(g.SommeDeb(), Mt(100));
  EXPECT_EQ(g.SommeCre(), Mt(150));
  EXPECT_EQ(g.SoldeCre(), Mt(50));
  EXPECT_EQ(g.SoldeDeb(), Mt(0));
  EXPECT_EQ(Vue.Montants[zgSoldeCre], Mt(50));
  // Unbalanced: neither "Saisie au Km" nor the sort choice is offered.
  EXPECT_EQ(Vue.Options, (std::vector<bool>{false, false}));
  e.Annuler();
  e.ReinitialiserCache(false);
  // A supplier line of 200 typed on a cash box holding 150: 50 in credit and the warning.
  ASSERT_EQ(e.InitEcriture(2024, 3, 'E', "CA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  g.CalculerSoldeCaisse();
  TMemTable& f = g.Feuille();
  f.Append();
  f.FieldByName("ECR_CODE").SetAsInteger(-1);
  f.FieldByName("LE_CODE").SetAsInteger(-1);
  f.FieldByName("CPT_CODE").SetAsString("F001");
  f.FieldByName("LE_TAUX").SetAsFloat(1.0);
  g.TotauxSaisieMontant(false, Mt(200));
  EXPECT_EQ(g.SoldeCaisseCre(), Mt(50));
  EXPECT_TRUE(Vue.CaisseCreditrice);
  EXPECT_EQ(g.SommeDeb(), Mt(200));
  EXPECT_EQ(g.SoldeDeb(), Mt(200));
  f.Cancel();

  // The account box: a title beyond 30 characters enlarges it; the balance is N and N+1.
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES ('627000', 40, 10, 5, 0)");
  g.SetCompteCourant("627000");
  EXPECT_EQ(Vue.LibelleCompte, "Services bancaires et assimilés du siège");
  EXPECT_TRUE(Vue.GrandeBoite);
  EXPECT_EQ(g.SoldeCompte(), Mt(35));
  g.SetCompteCourant("606100");
  EXPECT_FALSE(Vue.GrandeBoite);
  EXPECT_EQ(g.SoldeCompte(), Mt(0));
  // On this treasury journal without due dates: a charge account takes a VAT code, a supplier none; both a
  // payment mode.
  EXPECT_EQ(Vue.Colonnes, (std::vector<bool>{true, true, false}));
  g.SetCompteCourant("F001");
  EXPECT_EQ(Vue.Colonnes, (std::vector<bool>{false, true, false}));

  // While the generator's balance worker is busy the balance is not read; it is once the worker is idle.
  std::mutex verrou;
  std::unique_lock<std::mutex> bloque(verrou);
  e.SetThreadBalanceCpt(std::make_unique<TThreadBalanceCpt>(
      nullptr, nullptr, [&verrou](const TDemandeBalance&) { std::lock_guard<std::mutex> l(verrou); }));
  e.GetThreadBalanceCpt()->Resume("627000", Mt(1), Currency(), EncodeDate(2024, 3, 1), false, false, false);
  g.SetCompteCourant("627000");
  EXPECT_EQ(Vue.Attentes, 1);
  EXPECT_EQ(g.SoldeCompte(), Mt(0));
  EXPECT_FALSE(g.RelancerSoldeCompte());
  bloque.unlock();
  e.GetThreadBalanceCpt()->AttendreFinPassage();
  EXPECT_TRUE(g.RelancerSoldeCompte());
  EXPECT_EQ(g.SoldeCompte(), Mt(35));
  e.SetThreadBalanceCpt(nullptr);
}

TEST_P(SaisieGrilleMagasin, EtatsDesLignes) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("OD", 2024, 3, {{10, "606100", 5, 0}, {10, "F001", 0, 5}});
  const int32_t e2 = Ecriture("OD", 2024, 3, {{11, "606100", 6, 0}, {11, "F001", 0, 6}});
  Ecriture("OD", 2024, 3, {{12, "606100", 7, 0}, {12, "F001", 0, 7}});
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-03-31 00:00:00' WHERE ECR_CODE = %d", e2));
  Sql("UPDATE ECRITURE SET ECR_COL_BLOQUE = 'JD' WHERE ECR_CODE > " + std::to_string(e2));
  Reglages.DroitCorrection = true;
  auto g = Grille();
  g->SetEnTete("OD", "03", "2024");
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e1))}, 0));
  // Dated on the journal's lock date: locked; the next day is not.
  EXPECT_TRUE(g->LigneJournalBloque());
  EXPECT_TRUE(f.FieldByName("TMP_JNL_BLOQ").AsBoolean());
  EXPECT_FALSE(g->LigneModifiable());
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e2))}, 0));
  EXPECT_FALSE(g->LigneJournalBloque());
  // A validated entry is never editable.
  EXPECT_TRUE(g->EcritureValidee());
  EXPECT_FALSE(g->LigneBloquee());
  EXPECT_FALSE(g->LigneModifiable());
  f.Last();
  EXPECT_TRUE(g->LigneBloquee());
  // Keys swallowed: Ctrl+Delete on a locked journal's row, a validated entry, an entry held elsewhere; in the
  // due-date column all but the moving keys; the editing keys where the grid may not change the row.
  const int32_t e4 = Ecriture("OD", 2024, 3, {{20, "606100", 8, 0}, {20, "F001", 0, 8}});
  const int32_t e5 = Ecriture("OD", 2024, 3, {{21, "606100", 9, 0}, {21, "F001", 0, 9}});
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = 'AUTRE' WHERE ECR_CODE = %d", e5));
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  struct { int32_t Ecr; const char* Champ; int Touche; bool Ctrl, Refusee; } cas[] = {
      {e1, "LE_LIB", 46, true, true},    {e2, "LE_LIB", 46, true, true},   {e5, "LE_LIB", 46, true, true},
      {e4, "LE_LIB", 46, true, false},   {e4, "ECH_DATE", 65, false, true}, {e4, "ECH_DATE", 32, false, false},
      {e4, "ECH_DATE", 40, false, false}, {e2, "LE_LIB", 45, false, true},  {e2, "LE_LIB", 65, false, false}};
  for (const auto& c : cas) {
    ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(c.Ecr))}, 0));
    ASSERT_TRUE(g->ApresDefilement());
    EXPECT_EQ(g->ToucheRefusee(c.Champ, c.Touche, c.Ctrl), c.Refusee) << c.Ecr << " " << c.Champ << " " << c.Touche;
  }
  // A supervised account: its row is not deleted, unless dated after the revision date.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '606100'");
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e4))}, 0));
  EXPECT_TRUE(g->LigneCompteSupervise());
  EXPECT_TRUE(g->ToucheRefusee("LE_LIB", 46, true));
  Reglages.DateRevision = EncodeDate(2024, 3, 15);
  auto r = Grille();
  r->SetEnTete("OD", "03", "2024");
  ASSERT_TRUE(r->ChargerFeuille(true, -1, false));
  ASSERT_TRUE(r->Feuille().Locate("ECR_CODE", {Variant(static_cast<int64_t>(e4))}, 0));
  EXPECT_FALSE(r->LigneCompteSupervise());
  // Separators: a temporary code replaces a smaller one, a stored code a larger one.
  g->MajCleSepCreation(-5, -7, false);
  g->MajCleSepCreation(-5, -3, false);
  EXPECT_EQ(g->CleSepCreation(-5), -3);
  g->MajCleSepCreation(-5, -9, false);
  EXPECT_EQ(g->CleSepCreation(-5), -3);
  g->MajCleSepCreation(-5, -9, true);
  EXPECT_EQ(g->CleSepCreation(-5), -9);
  g->MajCleSepCreation(-5, 4, false);
  EXPECT_EQ(g->CleSepCreation(-5), -9);
}

// Types one row at the end of the sheet: day, account, debit, credit (the row then posted).
bool Taper(TSaisieEcrGrille& G, int Jour, const std::string& Compte, double Debit, double Credit,
           const std::string& Tva = "") {
  G.AjouterNouvelleLigne();
  TMemTable& f = G.Feuille();
  f.FieldByName("LE_JOUR").SetAsInteger(Jour);
  f.FieldByName("CPT_CODE").SetAsString(Compte);
  f.FieldByName("LE_LIB").SetAsString("Achat " + Compte);
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(Debit));
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(Credit));
  f.FieldByName("TVA_CODE").SetAsString(Tva);
  return G.PosterLigne();
}

// The cash balance of the entry that becomes current, a new one too: read when the month opens, and again once
// an entry is stored and the next row starts a new one.
TEST_P(SaisieGrilleMagasin, SoldeCaisseDeLaNouvelleEcriture) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES ('531000', 150, 0, 0, 0)");
  auto g = Grille();
  g->SetEnTete("CA", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(g->PanneauTresorerie());
  TMemTable& f = g->Feuille();
  const auto fournisseur = [&](double Debit) {
    g->AjouterNouvelleLigne();
    f.FieldByName("CPT_CODE").SetAsString("F001");
    g->TotauxSaisieMontant(false, Mt(Debit));
  };
  // A supplier's debit of 200 on a cash box holding 150: 50 in credit, with the warning.
  fournisseur(200);
  EXPECT_EQ(g->SoldeCaisseCre(), Mt(50));
  EXPECT_EQ(g->SoldeCaisseDeb(), Mt(0));
  EXPECT_TRUE(Vue.CaisseCreditrice);
  f.Cancel();
  // 30 come into the box: the next entry starts from 180.
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 30));
  ASSERT_TRUE(Taper(*g, 14, "531000", 30, 0));
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'CA'"), std::vector<std::string>{"1"});
  fournisseur(200);
  EXPECT_EQ(g->SoldeCaisseCre(), Mt(20));
  f.Cancel();
}

// Leaving the label applies its templates; the piece loses its double quotes; a VAT code proposes the HT of a
// piece opened by its supplier line, an unknown one is refused; Enter's next column; debit and credit exclusive; the
// columns an account does not use are emptied on leaving it.
TEST_P(SaisieGrilleMagasin, ReglesDesColonnes) {
  ASSERT_TRUE(Ouvert());
  TVA20SurAchats("UPDATE COMPTE SET TVA_CODE = 'T20' WHERE CPT_CODE = '606100'");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  f.FieldByName("CPT_CODE").SetAsString("606100");
  f.FieldByName("LE_PIECE").SetAsString("F\"A\"13");
  g->SortieColonne("LE_PIECE");
  EXPECT_EQ(f.FieldByName("LE_PIECE").AsString(), "FA13");
  struct { const char* Tape; const char* Attendu; } libelles[] = {
      {"*", "Fournitures"}, {"Achat *", "Achat Fournitures"}, {"a*b", "a*b"}, {"* et *", "* et *"},
      {"Pièce @P", "Pièce FA13"}, {"Période @D", "Période 03/2024"}};
  for (const auto& c : libelles) {
    f.FieldByName("LE_LIB").SetAsString(c.Tape);
    g->SortieColonne("LE_LIB");
    EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), c.Attendu) << c.Tape;
  }
  // Debit and credit exclude each other.
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(50));
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(20));
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Currency());
  // Next columns: a new line's first in piece mode; a row holding a credit goes to the credit.
  EXPECT_EQ(g->ColonneSuivante("LE_CRE_ORG", "TMP_LET", true), "CPT_CODE");
  EXPECT_EQ(g->ColonneSuivante("LE_LIB", "LE_DEB_ORG", false), "LE_CRE_ORG");
  EXPECT_EQ(g->ColonneSuivante("LE_CRE_ORG", "LE_DEB_ORG", false), "LE_DEB_ORG");
  f.Cancel();

  // The supplier line first: the charge line's VAT code proposes its HT as a debit.
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 120));
  g->AjouterNouvelleLigne();
  f.FieldByName("CPT_CODE").SetAsString("606100");
  g->SortieColonne("CPT_CODE");
  EXPECT_EQ(f.FieldByName("TVA_CODE").AsString(), "T20");
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(100));
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  Messages.clear();
  f.FieldByName("TVA_CODE").SetAsString("ZZ");
  g->SortieColonne("TVA_CODE");
  EXPECT_EQ(Messages, std::vector<std::string>{"Le code TVA \"ZZ\" n'existe pas !"});
  EXPECT_EQ(f.FieldByName("TVA_CODE").AsString(), "");
  EXPECT_EQ(g->ColonneErreur(), "TVA_CODE");
  Messages.clear();
  f.FieldByName("TVA_CODE").SetAsString("T20");
  f.FieldByName("LE_JOUR").SetAsInteger(32);
  g->SortieColonne("TVA_CODE");
  EXPECT_EQ(Messages, std::vector<std::string>{"Date incorrecte"});
  EXPECT_EQ(g->ColonneErreur(), "LE_JOUR");
  // A due date typed on the row goes when its account becomes one without due dates; its mode goes back to "R".
  f.FieldByName("ECH_DATE").SetAsDateTime(EncodeDate(2024, 4, 30));
  f.FieldByName("LE_REGL").SetAsString("C");
  g->SortieColonne("CPT_CODE");
  EXPECT_TRUE(f.FieldByName("ECH_DATE").IsNull());
  EXPECT_EQ(f.FieldByName("LE_REGL").AsString(), "R");
  f.Cancel();
}

TEST_P(SaisieGrilleMagasin, SaisieDUneEcritureLigneParLigne) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  // An empty new row is discarded without message and without creating an entry.
  g->AjouterNouvelleLigne();
  EXPECT_FALSE(g->PosterLigne());
  EXPECT_TRUE(g->Annulee());
  EXPECT_EQ(g->Feuille().RecordCount(), 0);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});

  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  EXPECT_TRUE(g->ModeAjoutEcr());
  // The next row follows the entry: its piece, its day.
  g->AjouterNouvelleLigne();
  EXPECT_EQ(g->Feuille().FieldByName("LE_PIECE").AsString(), "FA13");
  EXPECT_EQ(g->Feuille().FieldByName("LE_JOUR").AsInteger(), 14);
  // Both amounts zero: the credit is to be typed, no message.
  g->Feuille().FieldByName("CPT_CODE").SetAsString("445660");
  EXPECT_FALSE(g->PosterLigne());
  EXPECT_EQ(g->ColonneErreur(), "LE_CRE_ORG");
  EXPECT_TRUE(Messages.empty());
  g->Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(20));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(g->SommeDeb(), Mt(120));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{"0"});
  // An account missing from the chart and an unknown VAT code keep the row in edit.
  g->AjouterNouvelleLigne();
  g->Feuille().FieldByName("CPT_CODE").SetAsString("999999");
  g->Feuille().FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(120));
  EXPECT_FALSE(g->PosterLigne());
  EXPECT_EQ(g->ColonneErreur(), "CPT_CODE");
  g->Feuille().FieldByName("CPT_CODE").SetAsString("F001");
  g->Feuille().FieldByName("TVA_CODE").SetAsString("ZZ");
  EXPECT_FALSE(g->PosterLigne());
  EXPECT_EQ(g->ColonneErreur(), "TVA_CODE");
  EXPECT_EQ(g->Feuille().FieldByName("TVA_CODE").AsString(), "");
  // The balancing line stores the entry; the sheet holds its stored codes.
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_FALSE(g->ModeAjoutEcr());
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_JOUR, L.LE_PIECE, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_ORDRE FROM LIGNE_ECRITURE "
                   "L, ECRITURE E WHERE L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'AC' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"606100|14|FA13|100|0|0", "445660|14|FA13|20|0|1", "F001|14|FA13|0|120|2"}));
  const std::string ecr = Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC'")[0];
  TMemTable& f = g->Feuille();
  for (f.First(); !f.Eof(); f.Next()) EXPECT_EQ(std::to_string(f.FieldByName("ECR_CODE").AsInteger()), ecr);
  EXPECT_EQ(g->DerInfoJnl().Piece, "FA13");

  // A row still being typed when the period is reloaded is accepted, not lost; a refused one stops the reload.
  g->AjouterNouvelleLigne();
  g->Feuille().FieldByName("CPT_CODE").SetAsString("606100");
  g->Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(7));
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_DEB_ORG = 7"), std::vector<std::string>{"1"});
  g->AjouterNouvelleLigne();
  g->Feuille().FieldByName("CPT_CODE").SetAsString("999999");
  g->Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(8));
  EXPECT_FALSE(g->ChargerFeuille(true, -1, false));
  EXPECT_EQ(g->Feuille().State(), dsInsert);
  g->Feuille().Cancel();
  g->Generateur().Annuler();
  g->Generateur().ReinitialiserCache(false);

  // A new entry on 31 February is stored on the last day of February.
  g->SetEnTete("AC", "02", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->SetNumEcr(-1);
  ASSERT_TRUE(Taper(*g, 31, "606100", 10, 0));
  ASSERT_TRUE(Taper(*g, 31, "F001", 0, 10));
  EXPECT_EQ(Lignes("SELECT DISTINCT L.LE_JOUR FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE = E.ECR_CODE AND "
                   "E.ECR_MOIS = 2"),
            std::vector<std::string>{"29"});
}

// The row after a line of the entry repeats its label and account unless the journal clears them; a setting left
// empty up to the firm is said and the row starts empty. In slip mode each line takes the next piece.
TEST_P(SaisieGrilleMagasin, LigneSuivanteSelonLeJournal) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE JOURNAL SET JNL_DER_PIECE = 'B07' WHERE JNL_CODE = 'CA'");
  struct {
    const char *Jnl, *RazLib, *RazCpt, *Lib, *Compte, *Piece;
    bool Message;
  } cas[] = {{"AC", "N", "N", "Achat 606100", "606100", "FA13", false},
             {"AC", "O", "N", "", "606100", "FA13", false},
             {"AC", "N", "O", "Achat 606100", "", "FA13", false},
             {"AC", "D", "O", "", "", "FA13", true},
             {"CA", "O", "O", "", "", "B09", false}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_RAZ_LIB = '%s', JNL_RAZ_NUM_CPT = '%s'", c.RazLib, c.RazCpt));
    Sql("UPDATE PARAMETRE SET PAR_RAZ_LIB = ''");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableLIGNE_ECRITURE()});
    auto g = Grille();
    g->SetEnTete(c.Jnl, "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    ASSERT_TRUE(Taper(*g, 14, "606100", 10, 0));
    Messages.clear();
    g->AjouterNouvelleLigne();
    TMemTable& f = g->Feuille();
    EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), c.Lib) << c.Jnl << c.RazLib << c.RazCpt;
    EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), c.Compte) << c.Jnl << c.RazLib << c.RazCpt;
    EXPECT_EQ(f.FieldByName("LE_PIECE").AsString(), c.Piece) << c.Jnl;
    EXPECT_EQ(Messages.size(), c.Message ? 1u : 0u) << c.RazLib;
    f.Cancel();
    // The typed line goes with its entry.
    f.First();
    g->SupprimerLigne(false);
  }
}

// In piece mode the row after a line of the entry takes its invoice number (a journal numbering invoices): accepting
// it leaves the first line's invoice as it was.
TEST_P(SaisieGrilleMagasin, LigneSuivanteGardeLaFacture) {
  ASSERT_TRUE(Ouvert());
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_NUM_FACT").SetAsString("O");
  parametre.Post();
  Sql("UPDATE JOURNAL SET JNL_NUM_FACT = 'D', JNL_RAZ_LIB = 'N', JNL_RAZ_NUM_CPT = 'O' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(g->InfoJournal().NumFacture);
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  f.FieldByName("LE_JOUR").SetAsInteger(14);
  f.FieldByName("CPT_CODE").SetAsString("606100");
  f.FieldByName("LE_FACTURE").SetAsString("F123");
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(100));
  ASSERT_TRUE(g->PosterLigne());
  g->AjouterNouvelleLigne();
  EXPECT_EQ(f.FieldByName("LE_FACTURE").AsString(), "F123");
  f.FieldByName("CPT_CODE").SetAsString("F001");
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(100));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(Lignes("SELECT LE_FACTURE FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"), (std::vector<std::string>{"F123", "F123"}));
}

// A multi-currency dossier, a piece journal in dollars: the first row takes the rate of the month's first day, the
// next row the entry's currency and the line's rate, and the entry is stored at that rate on both lines.
TEST_P(SaisieGrilleMagasin, LigneSuivanteDansLaDeviseDeLEcriture) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE JOURNAL SET JNL_MON = 'D' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, "
                                     "PARITES_JOUR_TAUX_DIV) VALUES ('D', DATESERIAL(2024, 3, 1), 1.1, 0.9)");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  Reglages.MultiDevise = true;
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  EXPECT_EQ(f.FieldByName("ECR_MON").AsString(), "D");
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.1);
  f.FieldByName("LE_JOUR").SetAsInteger(14);
  f.FieldByName("CPT_CODE").SetAsString("606100");
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(100));
  ASSERT_TRUE(g->PosterLigne());
  g->AjouterNouvelleLigne();
  EXPECT_EQ(f.FieldByName("ECR_MON").AsString(), "D");
  EXPECT_DOUBLE_EQ(f.FieldByName("LE_TAUX").AsFloat(), 1.1);
  f.FieldByName("CPT_CODE").SetAsString("F001");
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(100));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(Lignes("SELECT LE_TAUX FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"), (std::vector<std::string>{"1,1", "1,1"}));
  EXPECT_EQ(Lignes("SELECT ECR_MON FROM ECRITURE"), std::vector<std::string>{"D"});
}

// A stored slip entry moved from March to April by one of its rows: the other rows take the new month, a row on the
// 31st (the end of March) goes to the 30th, a row on the 15th stays; the entry is stored so.
TEST_P(SaisieGrilleMagasin, EcritureDeplaceeDUnMoisParUneLigne) {
  ASSERT_TRUE(Ouvert());
  const int32_t ecr = Ecriture("CA", 2024, 3, {{31, "606100", 60, 0}, {31, "627000", 40, 0}, {15, "531000", 0, 100}});
  auto g = MoisCharge("CA");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant("606100")}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  f.Edit();
  f.FieldByName("ECR_MOIS").SetAsInteger(4);
  ASSERT_TRUE(g->PosterLigne()) << (Messages.empty() ? "" : Messages.front());
  EXPECT_EQ(Lignes(Format("SELECT ECR_MOIS FROM ECRITURE WHERE ECR_CODE = %d", ecr)), std::vector<std::string>{"4"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_JOUR FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"531000|15", "606100|30", "627000|30"}));
  for (f.First(); !f.Eof(); f.Next())
    if (f.FieldByName("ECR_CODE").AsInteger() == ecr)
      EXPECT_EQ(f.FieldByName("ECR_MOIS").AsInteger(), 4) << f.FieldByName("CPT_CODE").AsString();
}

// Leaving an unbalanced entry from its new row (an order the entry does not hold) for another entry: refused, the
// cursor back on the entry's last line.
TEST_P(SaisieGrilleMagasin, EcritureDesequilibreeQuitteeDepuisSaNouvelleLigne) {
  ASSERT_TRUE(Ouvert());
  const int32_t autre = Ecriture("AC", 2024, 3, {{2, "606100", 10, 0}, {2, "F001", 0, 10}});
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  ASSERT_TRUE(Taper(*g, 14, "606100", 10, 0));
  ASSERT_TRUE(Taper(*g, 14, "445660", 2, 0));
  ASSERT_TRUE(Taper(*g, 14, "606100", 5, 0));
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(g->ApresDefilement());
  f.Cancel();
  Messages.clear();
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(autre))}, 0));
  EXPECT_FALSE(g->ApresDefilement());
  EXPECT_EQ(Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_NE(f.FieldByName("ECR_CODE").AsInteger(), autre);
  EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 2);
  g->Generateur().Annuler();
}

// The account window of the line windows ("Sélection de compte"): answers the account set, counts its openings.
class TChoixCompte : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre F) const override { return F == fsSaisieCompte && !Compte.empty(); }
  bool SaisirCompte(std::string& C) override {
    ++Ouvertures;
    C = Compte;
    return true;
  }
  std::string Compte;
  int Ouvertures = 0;
};

// Rule "O": the row after an unbalanced line is the counterpart on the frequent account 0, posted; rule "C" asks its
// account; rule "M" leaves the row empty.
TEST_P(SaisieGrilleMagasin, ContrepartieAutomatique) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 5, "606100", 40, 0));
  g->AjouterNouvelleLigne();
  EXPECT_EQ(g->Feuille().FieldByName("CPT_CODE").AsString(), "");
  EXPECT_EQ(g->Feuille().FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  g->AnnulerLigne();
  g->Feuille().Cancel();

  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'O' WHERE JNL_CODE = 'CA'");
  auto c = Grille();
  c->SetEnTete("CA", "03", "2024");
  ASSERT_TRUE(c->ValiderEnTete());
  ASSERT_TRUE(Taper(*c, 9, "627000", 30, 0));
  c->AjouterNouvelleLigne();
  TMemTable& f = c->Feuille();
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE "
                   "L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'CA' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"627000|30|0", "531000|0|30"}));
  // A balanced entry: the next row starts a new entry, without counterpart.
  c->AjouterNouvelleLigne();
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "");
  c->AnnulerLigne();

  // Rule "C": the account is asked each time (none given: the row stays empty); rule "O" needs the frequent account.
  auto choix = std::make_shared<TChoixCompte>();
  DefinirFenetresSaisie(choix);
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'C' WHERE JNL_CODE = 'CA'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  c->SetJournal("CA");
  ASSERT_TRUE(Taper(*c, 10, "627000", 12, 0));
  c->AjouterNouvelleLigne();
  EXPECT_EQ(f.State(), dsInsert);
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "");
  c->AnnulerLigne();
  choix->Compte = "512000";
  c->AjouterNouvelleLigne();
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(choix->Ouvertures, 1);
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L WHERE L.LE_JOUR = 10 ORDER "
                   "BY L.LE_CODE"),
            (std::vector<std::string>{"627000|12|0", "512000|0|12"}));
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'O', JNL_CF0 = '' WHERE JNL_CODE = 'CA'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  c->SetJournal("CA");
  ASSERT_TRUE(Taper(*c, 11, "627000", 5, 0));
  Messages.clear();
  c->AjouterNouvelleLigne();
  EXPECT_EQ(Messages,
            std::vector<std::string>{"Contrepartie automatique impossible car le compte fréquent n°0 n'est pas renseigné !"});
  EXPECT_EQ(f.State(), dsInsert);
  c->AnnulerLigne();
}

// A journal managing VAT: after a base line the next row is its VAT line; after the supplier line, the supplier's
// reference account without amount.
TEST_P(SaisieGrilleMagasin, PropositionDeLaLigneDeTVA) {
  ASSERT_TRUE(Ouvert());
  TVA20SurAchats("UPDATE COMPTE SET CPT_COMPTE_REF = '606100' WHERE CPT_CODE = 'F001'");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0, "T20"));
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "445660");
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(20));
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  EXPECT_EQ(g->CompteCourant(), "445660");
  f.Cancel();
  g->AnnulerLigne();

  auto h = Grille();
  h->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(h->ValiderEnTete());
  ASSERT_TRUE(Taper(*h, 15, "F001", 0, 60));
  h->AjouterNouvelleLigne();
  EXPECT_EQ(h->Feuille().FieldByName("CPT_CODE").AsString(), "606100");
  EXPECT_EQ(h->Feuille().FieldByName("LE_DEB_ORG").AsCurrency(), Currency());
  EXPECT_EQ(h->Feuille().FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
}

TEST_P(SaisieGrilleMagasin, EcritureDUnAssistantEtVerrou) {
  ASSERT_TRUE(Ouvert());
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}}, "P1", "DAZ01");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  g->Generateur().ChargerEcriture(e, false);
  g->SetNumEcr(e);
  ASSERT_EQ(g->Generateur().GetNbLignes(), 2) << g->Generateur().GetEcriture().ECR_REF;
  ASSERT_EQ(g->Generateur().GetEcriture().ECR_REF, "DAZ01");
  // Answered No: the row's change is discarded.
  TMemTable& f = g->Feuille();
  f.First();
  Reponse = mrNo;
  f.Edit();
  f.FieldByName("LE_LIB").SetAsString("Changé");
  EXPECT_FALSE(g->PosterLigne());
  EXPECT_TRUE(g->Annulee());
  EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), "Libellé");
  ASSERT_EQ(Messages.size(), 1u);
  // Yes once: not asked again for the same entry.
  Reponse = mrYes;
  f.Edit();
  f.FieldByName("LE_LIB").SetAsString("Changé");
  EXPECT_TRUE(g->PosterLigne());
  f.Edit();
  f.FieldByName("LE_LIB").SetAsString("Changé deux");
  EXPECT_TRUE(g->PosterLigne());
  EXPECT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Lignes(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e))[0], "Changé deux");

  // The edit lock: taken for this session, refused when another session holds the entry.
  EXPECT_TRUE(g->ReserverEcritureCourante());
  g->LibererEcritureCourante();
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = 'AUTRE' WHERE ECR_CODE = %d", e));
  Messages.clear();
  EXPECT_FALSE(g->ReserverEcritureCourante());
  EXPECT_EQ(g->ColBloqueEcr(), "AUTRE");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "L'écriture est déjà en cours de modification par AUTRE");
  // While held elsewhere a row cannot be changed: the grid is read-only on it.
  Messages.clear();
  EXPECT_THROW(f.Edit(), EAbort);
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(Messages.size(), 1u);
  // Freed by the other session: the first change takes the lock for this one, leaving the entry frees it.
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = NULL WHERE ECR_CODE = %d", e));
  f.Edit();
  EXPECT_EQ(Lignes(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", e)),
            std::vector<std::string>{CodeSessionDossier()});
  f.Cancel();
  g->Fermer();
  EXPECT_EQ(Lignes(Format("SELECT IFNULL(ECR_ENCOURS, '') FROM ECRITURE WHERE ECR_CODE = %d", e)),
            std::vector<std::string>{""});
}

// A reconciled or lettered stored line is changed only when confirmed; No keeps the stored line as it was.
TEST_P(SaisieGrilleMagasin, ModificationDUneLigneRapprocheeOuLettree) {
  ASSERT_TRUE(Ouvert());
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_RAPP = '2024-03-20 00:00:00' WHERE ECR_CODE = %d AND CPT_CODE = '606100'", e));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = 'AA' WHERE ECR_CODE = %d AND CPT_CODE = 'F001'", e));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  g->Generateur().ChargerEcriture(e, false);
  g->SetNumEcr(e);
  TMemTable& f = g->Feuille();
  const auto changer = [&](const std::string& Compte, const std::string& Libelle, int Reponse_) {
    for (f.First(); !f.Eof() && Trim(f.FieldByName("CPT_CODE").AsString()) != Compte; f.Next()) {}
    Messages.clear();
    Reponse = Reponse_;
    f.Edit();
    f.FieldByName("LE_LIB").SetAsString(Libelle);
    return g->PosterLigne();
  };
  EXPECT_FALSE(changer("F001", "Changé", mrNo));
  EXPECT_TRUE(g->Annulee());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "ATTENTION : Cette ligne est lettrée ! La modification du numéro de compte et/ou des montants va "
                         "supprimer le lettrage ! Etes-vous sûr ?");
  EXPECT_TRUE(changer("606100", "Rapprochée", mrYes));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "ATTENTION : Cette ligne est rapprochée ! La modification des montants va supprimer le "
                         "rapprochement ! Etes-vous sûr ?");
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e)),
            (std::vector<std::string>{"606100|Rapprochée", "F001|Libellé"}));
}

TEST_P(SaisieGrilleMagasin, SuppressionsEtChangementDEcriture) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "445660", 20, 0}, {14, "F001", 0, 120}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  f.First();
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_EQ(g->NumEcr(), e1);
  EXPECT_EQ(g->Generateur().GetNbLignes(), 3);
  EXPECT_EQ(g->SommeDeb(), Mt(120));
  // Deleting the entry's first line moves its separator to the next line, which takes the order 0.
  Reponse = mrYes;
  ASSERT_TRUE(g->AvantEdition());
  ASSERT_TRUE(g->SupprimerLigne(true));
  EXPECT_EQ(Messages.back(), "Etes-vous sûr de vouloir supprimer cette ligne d'écriture ?");
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e1))}, 0));
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "445660");
  EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 0);
  EXPECT_TRUE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  // Down on the unbalanced entry: refused, the sheet stays on it.
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e2))}, 0));
  Messages.clear();
  EXPECT_FALSE(g->ApresDefilement());
  EXPECT_EQ(Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e1);
  EXPECT_EQ(g->NumEcr(), e1);

  // A new entry's only line deleted: nothing stays stored.
  g->Generateur().Annuler();
  g->Generateur().ReinitialiserCache(false);
  g->SetNumEcr(-1);
  const std::string avant = Lignes("SELECT COUNT(*) FROM ECRITURE")[0];
  ASSERT_TRUE(Taper(*g, 20, "606100", 5, 0));
  ASSERT_TRUE(g->SupprimerLigne(false));
  // The row reached (the sheet's last one) makes its own entry current.
  EXPECT_EQ(g->NumEcr(), e2);
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e2);
  EXPECT_FALSE(g->ModeAjoutEcr());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE")[0], avant);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_JOUR = 20"), std::vector<std::string>{"0"});
}

// Key Insert inside a stored entry: the new line takes the current line's place and the later ones move down,
// in the base and in the sheet; before the entry's first line it opens the entry; abandoned, the first line
// opens it again.
TEST_P(SaisieGrilleMagasin, InsertionDansUneEcriture) {
  ASSERT_TRUE(Ouvert());
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "445660", 20, 0}, {14, "F001", 0, 120}});
  Reglages.DroitCorrection = true;
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  auto aller = [&](int Ordre) {
    f.SetIndexName("EcrOrdreKey");
    ASSERT_TRUE(f.Locate("ECR_CODE;LE_ORDRE", {Variant(static_cast<int64_t>(e)), Variant(static_cast<int64_t>(Ordre))}, {}));
    ASSERT_TRUE(g->ApresDefilement());
  };
  auto stockees = [&] {
    return Lignes(Format("SELECT CPT_CODE, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e));
  };
  aller(1);
  ASSERT_TRUE(g->InsererLigne());
  ASSERT_EQ(f.State(), dsInsert);
  EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 1);
  EXPECT_EQ(f.FieldByName("LE_JOUR").AsInteger(), 14);
  EXPECT_EQ(f.FieldByName("LE_PIECE").AsString(), "P1");
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "");
  EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), "");
  EXPECT_FALSE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  f.FieldByName("CPT_CODE").SetAsString("627000");
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(5));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_FALSE(g->ModeInsertion());
  EXPECT_EQ(stockees(), (std::vector<std::string>{"606100|0", "627000|1", "445660|2", "F001|3"}));
  EXPECT_EQ(Feuille(*g), (std::vector<std::string>{Format("%d|0|606100|100|0", e), Format("%d|1|627000|5|0", e),
                                                   Format("%d|2|445660|20|0", e), Format("%d|3|F001|0|120", e)}));
  EXPECT_EQ(g->Generateur().LLignes(1).CPT_CODE, "627000");
  EXPECT_EQ(g->Generateur().LLignes(3).LE_ORDRE, 3);

  // Before the first line: the new row is the entry's separator at once; Escape gives it back to the first line.
  aller(0);
  ASSERT_TRUE(g->InsererLigne());
  EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 0);
  EXPECT_TRUE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  g->AnnulerLigne();
  EXPECT_FALSE(g->ModeInsertion());
  aller(0);
  EXPECT_TRUE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "606100");
  // Accepted there, it balances and stores the entry with the order 0 and keeps the separator.
  ASSERT_TRUE(g->InsererLigne());
  f.FieldByName("CPT_CODE").SetAsString("512000");
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(5));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(g->Generateur().GetSolde(), Currency());
  EXPECT_EQ(stockees(), (std::vector<std::string>{"512000|0", "606100|1", "627000|2", "445660|3", "F001|4"}));
  aller(0);
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "512000");
  EXPECT_TRUE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  f.Next();
  EXPECT_FALSE(f.FieldByName("TMP_SEP_CREATION").AsBoolean());
  EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 1);

  // Held by another session: no row is inserted.
  Sql(Format("UPDATE ECRITURE SET ECR_ENCOURS = 'AUTRE' WHERE ECR_CODE = %d", e));
  g->LibererEcritureCourante();
  aller(2);
  EXPECT_FALSE(g->InsererLigne());
  EXPECT_EQ(f.State(), dsBrowse);
}

// The counterpart a treasury journal writes on its frequent account ("G") is taken off before its entry is
// changed, the line being changed staying current; Down on the entry, now unbalanced, starts a new line after it
// while Down on a balanced entry simply moves on.
TEST_P(SaisieGrilleMagasin, LignesAutomatiquesEtToucheBas) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'G' WHERE JNL_CODE = 'CA'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  const int32_t e1 = Ecriture("CA", 2024, 3, {{9, "627000", 30, 0}, {9, "606100", 10, 0}, {9, "531000", 0, 40}});
  const int32_t e2 = Ecriture("CA", 2024, 3, {{10, "627000", 8, 0}, {10, "531000", 0, 8}});
  Reglages.DroitCorrection = true;
  auto g = Grille();
  g->SetEnTete("CA", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  // A balanced entry: Down is the grid's own move.
  f.Last();
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_FALSE(g->ToucheBas());
  f.First();
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_EQ(g->NumEcr(), e1);
  // Nothing to take off while the current line is the journal's own, nor from a row of another entry.
  f.Next();
  f.Next();
  EXPECT_EQ(g->SupprimerLignesAutomatiques(false), 0);
  f.Next();
  ASSERT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e2);
  EXPECT_EQ(g->SupprimerLignesAutomatiques(true), 0);
  f.First();
  f.Edit();
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "627000");
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(35));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e1)),
            (std::vector<std::string>{"627000", "606100"}));
  EXPECT_EQ(Feuille(*g), (std::vector<std::string>{Format("%d|0|627000|35|0", e1), Format("%d|1|606100|10|0", e1),
                                                   Format("%d|0|627000|8|0", e2), Format("%d|1|531000|0|8", e2)}));
  // Down on the entry's last line: a new row of the entry, after it.
  f.First();
  f.Next();
  Messages.clear();
  ASSERT_TRUE(g->ToucheBas());
  EXPECT_EQ(f.State(), dsInsert);
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e1);
  EXPECT_EQ(f.FieldByName("LE_JOUR").AsInteger(), 9);
  EXPECT_TRUE(Messages.empty());
  // Down on the row being typed accepts it, and the entry is stored once balanced.
  f.FieldByName("CPT_CODE").SetAsString("531000");
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(45));
  ASSERT_TRUE(g->ToucheBas());
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e1)),
            (std::vector<std::string>{"627000|0", "606100|1", "531000|2"}));
}

TEST_P(SaisieGrilleMagasin, SuppressionDUneEcriture) {
  ASSERT_TRUE(Ouvert());
  // The questions: singular, plural and the combined list (reconciled before lettered).
  EXPECT_EQ(TSaisieEcrGrille::QuestionSuppressionEcritures(false, false, false, false, false),
            "Etes-vous sûr de vouloir supprimer cette écriture ?");
  EXPECT_EQ(TSaisieEcrGrille::QuestionSuppressionEcritures(true, false, true, false, false),
            "ATTENTION : Ces écritures contiennent des lignes lettrées ! La suppression va supprimer le lettrage "
            "!\r\nEtes-vous sûr de vouloir supprimer ces écritures ?");
  EXPECT_EQ(TSaisieEcrGrille::QuestionSuppressionEcritures(false, true, true, false, false),
            "ATTENTION : Cette écriture contient des lignes :\r\n  - rapprochées\r\n  - lettrées\r\n La suppression "
            "peut fausser le suivi de ces éléments ! \r\n\r\nEtes-vous sûr de vouloir supprimer cette écriture ?");

  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = 'AA' WHERE ECR_CODE = %d AND CPT_CODE = 'F001'", e1));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  f.First();
  ASSERT_TRUE(g->ApresDefilement());
  // Cancelled at the final warning: nothing deleted.
  Dialogue->Reponse = mrYes;
  Messages.clear();
  struct TSuite : TDialogueGrille {
    std::vector<int> Reponses;
    int Executer(const std::string& m, TMsgDlgType t, TMsgDlgButtons b, int h) override {
      TDialogueGrille::Executer(m, t, b, h);
      const int r = Reponses.empty() ? mrYes : Reponses.front();
      if (!Reponses.empty()) Reponses.erase(Reponses.begin());
      return r;
    }
  };
  auto suite = std::make_shared<TSuite>();
  suite->Reponses = {mrYes, mrCancel};
  KelMessageDlg::DefinirDialogue(suite);
  EXPECT_FALSE(g->SupprimerEcriture());
  ASSERT_EQ(suite->Messages.size(), 2u);
  EXPECT_EQ(suite->Messages[0].rfind("ATTENTION : Cette écriture contient des lignes lettrées !", 0), 0u);
  EXPECT_EQ(suite->Messages[1], "ATTENTION ! Cette opération va supprimer l'ensemble du bordereau ou de la pièce !");
  EXPECT_EQ(f.RecordCount(), 4);
  // Agreed: the entry leaves the base and the sheet; the other stays.
  suite->Reponses = {mrYes, mrOk};
  EXPECT_TRUE(g->SupprimerEcriture());
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = %d", e1)), std::vector<std::string>{"0"});
  EXPECT_EQ(f.RecordCount(), 2);
  // The sheet stands on the other entry, which is the current one.
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e2);
  EXPECT_EQ(g->NumEcr(), e2);
  EXPECT_EQ(g->Generateur().GetNbLignes(), 2);
  KelMessageDlg::DefinirDialogue(Dialogue);
}

// Entries selected in the grid go together after the plural questions (the revision-assistant one first); one
// the generator refuses keeps its rows. A stored lettered line is named by its own warning before it goes.
TEST_P(SaisieGrilleMagasin, SuppressionDePlusieursEcritures) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  const int32_t e3 = Ecriture("AC", 2024, 3, {{16, "606100", 40, 0}, {16, "F001", 0, 40}});
  const int32_t e4 = Ecriture("AC", 2024, 3, {{17, "606100", 50, 0}, {17, "F001", 0, 50}});
  Sql(Format("UPDATE ECRITURE SET ECR_EIC = 1 WHERE ECR_CODE = %d", e1));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = 'AA' WHERE ECR_CODE = %d AND CPT_CODE = 'F001'", e4));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  Reglages.DroitCorrection = true;
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  // Blocked by a collaborator once the sheet is loaded: the generator refuses that one.
  Sql(Format("UPDATE ECRITURE SET ECR_COL_BLOQUE = 'MARC' WHERE ECR_CODE = %d", e3));
  g->DelaiProgression = 60000;
  Vue.Progression.clear();
  Messages.clear();
  Reponse = mrYes;
  struct TOkFinal : TDialogueGrille {
    int Executer(const std::string& m, TMsgDlgType t, TMsgDlgButtons b, int h) override {
      TDialogueGrille::Executer(m, t, b, h);
      return b == mbOKCancel ? mrOk : mrYes;
    }
  };
  auto dialogue = std::make_shared<TOkFinal>();
  KelMessageDlg::DefinirDialogue(dialogue);
  EXPECT_TRUE(g->SupprimerEcritures({e1, e3}));
  ASSERT_GE(dialogue->Messages.size(), 4u);
  EXPECT_EQ(dialogue->Messages[0], "Ceci est une écriture générée par un assistant de révision, êtes vous sûr ?");
  EXPECT_EQ(dialogue->Messages[1], "Etes-vous sûr de vouloir supprimer ces écritures ?");
  EXPECT_EQ(dialogue->Messages[2], "ATTENTION ! Cette opération va supprimer l'ensemble des bordereaux ou/et des pièces !");
  EXPECT_EQ(Lignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE IN (%d, %d, %d) ORDER BY ECR_CODE", e1, e2, e3)),
            (std::vector<std::string>{std::to_string(e2), std::to_string(e3)}));
  std::vector<int32_t> restantes;
  for (f.First(); !f.Eof(); f.Next()) restantes.push_back(f.FieldByName("ECR_CODE").AsInteger());
  EXPECT_EQ(restantes, (std::vector<int32_t>{e2, e2, e3, e3, e4, e4}));
  // Several entries show the progress at once, over the lines of the selection, and hide it at the end.
  ASSERT_FALSE(Vue.Progression.empty());
  EXPECT_EQ(Vue.Progression.front(), (std::pair<int, int>{1, 4}));
  EXPECT_EQ(Vue.Progression.back(), (std::pair<int, int>{0, -1}));

  // The lettered line of e4: its own warning, answered No, keeps it.
  ASSERT_TRUE(f.Locate("ECR_CODE;CPT_CODE", {Variant(static_cast<int64_t>(e4)), Variant(std::string("F001"))}, {}));
  ASSERT_TRUE(g->ApresDefilement());
  dialogue->Messages.clear();
  Dialogue->Reponse = mrNo;
  KelMessageDlg::DefinirDialogue(Dialogue);
  Messages.clear();
  EXPECT_FALSE(g->SupprimerLigne(true));
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "ATTENTION : Cette ligne est lettrée ! La suppression va supprimer le lettrage ! Etes-vous sûr ?"});
  EXPECT_EQ(f.RecordCount(), 6);
}

// The reload of an entry into the generator shows its progress only once it lasts (here at once), line by line
// against the dossier's line count, and hides it at the end; a short reload shows nothing.
TEST_P(SaisieGrilleMagasin, ProgressionDuRechargement) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "445660", 6, 0}, {15, "F001", 0, 36}});
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  EXPECT_EQ(g->NumEcr(), e1);
  Vue.Progression.clear();
  g->DelaiProgression = -1;
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e2))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_EQ(g->NumEcr(), e2);
  EXPECT_EQ(Vue.Progression, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {0, -1}}));
  Vue.Progression.clear();
  g->DelaiProgression = 60000;
  f.First();
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_EQ(g->NumEcr(), e1);
  EXPECT_TRUE(Vue.Progression.empty());
}

// A new row abandoned (Escape) below an entry followed by another goes back onto that entry's last row, which
// stays the current entry.
TEST_P(SaisieGrilleMagasin, LigneAbandonnee) {
  ASSERT_TRUE(Ouvert());
  const int32_t e1 = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  Reglages.DroitCorrection = true;
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(ChangerDebit(*g, 90));
  f.Next();
  ASSERT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e1);
  ASSERT_TRUE(g->ToucheBas());
  ASSERT_EQ(f.State(), dsInsert);
  g->AnnulerLigne();
  EXPECT_EQ(f.State(), dsBrowse);
  EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e1);
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "F001");
  EXPECT_EQ(g->NumEcr(), e1);
  EXPECT_FALSE(g->ModeInsertion());
}

// The search results walked: the row of each result reached, the counter and the previous and next buttons
// following it, an index beyond the list kept within it; -2 empties them.
TEST_P(SaisieGrilleMagasin, ResultatsDeRecherche) {
  ASSERT_TRUE(Ouvert());
  Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t e2 = Ecriture("AC", 2024, 3, {{15, "606100", 30, 0}, {15, "F001", 0, 30}});
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  g->AfficherResultatRecherche(0);
  EXPECT_EQ(Vue.Recherche, "");
  const std::vector<std::string> codes =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", e2));
  ASSERT_EQ(codes.size(), 2u);
  g->LstRecherche = {std::stoi(codes[1]), std::stoi(codes[0])};
  struct TCas { int Idx; const char* Compteur; const char* Compte; };
  for (const TCas& c : {TCas{0, "1/2>", "F001"}, TCas{1, "2/2<", "606100"}, TCas{7, "2/2<", "606100"},
                        TCas{-1, "1/2>", "F001"}}) {
    g->AfficherResultatRecherche(c.Idx);
    EXPECT_EQ(Vue.Recherche, c.Compteur) << c.Idx;
    EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), c.Compte) << c.Idx;
    EXPECT_EQ(f.FieldByName("ECR_CODE").AsInteger(), e2) << c.Idx;
  }
  EXPECT_EQ(f.IndexName(), "EcrOrdreKey");
  g->AfficherResultatRecherche(-2);
  EXPECT_EQ(Vue.Recherche, "");
  EXPECT_TRUE(g->LstRecherche.empty());
}

// A line added to a stored reversible entry keeps it reversible (the header used to be rewritten without the
// flag); a new entry of a journal whose entries are reversible is stored reversible.
TEST_P(SaisieGrilleMagasin, EcritureExtournable) {
  ASSERT_TRUE(Ouvert());
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  Sql(Format("UPDATE ECRITURE SET ECR_EXT = TRUE WHERE ECR_CODE = %d", e));
  Reglages.DroitCorrection = true;
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  ASSERT_TRUE(ChangerDebit(*g, 90));
  ASSERT_TRUE(Taper(*g, 14, "627000", 10, 0));
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", e)), std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = %d AND ECR_EXT = TRUE", e)),
            std::vector<std::string>{"1"});

  Sql("UPDATE JOURNAL SET JNL_EXT = TRUE WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  auto h = MoisCharge("AC");
  ASSERT_TRUE(h);
  ASSERT_TRUE(Taper(*h, 20, "606100", 5, 0));
  ASSERT_TRUE(Taper(*h, 20, "F001", 0, 5));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE E INNER JOIN LIGNE_ECRITURE L ON L.ECR_CODE = E.ECR_CODE WHERE "
                   "L.LE_JOUR = 20 AND L.CPT_CODE = 'F001' AND E.ECR_EXT = TRUE"),
            std::vector<std::string>{"1"});
}

TEST_P(SaisieGrilleMagasin, FermetureEtMemoDuJournal) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  // Unbalanced, answered No: closing refused, nothing added.
  Reponse = mrNo;
  EXPECT_FALSE(g->PeutFermer());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "L'écriture doit être équilibrée pour pouvoir quitter la saisie !\r\nVoulez-vous équilibrer "
                         "automatiquement cette écriture sur le compte 471 avant et quitter ?");
  // Yes: balanced on 471, stored, and the rebalancing piece never becomes the journal's last piece.
  Reponse = mrYes;
  EXPECT_TRUE(g->PeutFermer());
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_PIECE, L.LE_LIB, L.LE_CRE_ORG FROM LIGNE_ECRITURE L WHERE L.CPT_CODE = "
                   "'471'"),
            std::vector<std::string>{"471|********|Rééquilibrage d'écriture|100"});
  EXPECT_EQ(Lignes("SELECT DISTINCT LE_PIECE FROM LIGNE_ECRITURE WHERE CPT_CODE = '606100'"),
            std::vector<std::string>{"FA13"});
  g->Fermer();
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = 'AC'"),
            std::vector<std::string>{"FA13|3|2024"});
  // A new entry in February does not move the journal's last month back.
  auto h = Grille();
  h->SetEnTete("AC", "02", "2024");
  ASSERT_TRUE(h->ValiderEnTete());
  ASSERT_TRUE(Taper(*h, 3, "606100", 10, 0));
  ASSERT_TRUE(Taper(*h, 3, "F001", 0, 10));
  h->Fermer();
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = 'AC'"),
            std::vector<std::string>{"FA14|3|2024"});
  // April keyed, then March in the same session (the header validated again): the journal's last month stays April
  // and its last piece is the latest.
  auto k = Grille();
  k->SetEnTete("AC", "04", "2024");
  ASSERT_TRUE(k->ValiderEnTete());
  ASSERT_TRUE(Taper(*k, 3, "606100", 10, 0));
  ASSERT_TRUE(Taper(*k, 3, "F001", 0, 10));
  k->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(k->ValiderEnTete());
  ASSERT_TRUE(Taper(*k, 4, "606100", 10, 0));
  ASSERT_TRUE(Taper(*k, 4, "F001", 0, 10));
  k->Fermer();
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = 'AC'"),
            std::vector<std::string>{"FA16|4|2024"});
  // Each entry its own piece.
  EXPECT_EQ(Lignes("SELECT COUNT(DISTINCT LE_PIECE) FROM LIGNE_ECRITURE WHERE CPT_CODE = '606100'"), std::vector<std::string>{"4"});
}

// The generator's codes through the form: the next-exercise question answered for the journal's period is not
// asked again as the entry starts; an amount on the wrong side for the journal's kind of account changes sides and
// waits to be accepted again. A row's payment mode is checked before it goes to the generator.
TEST_P(SaisieGrilleMagasin, CodesDuGenerateur) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  g->SetEnTete("AC", "02", "2025");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_EQ(Messages.size(), 1u);
  ASSERT_TRUE(Taper(*g, 3, "606100", 10, 0));
  EXPECT_EQ(Messages.size(), 1u);

  // A generator that checks each line's side as it comes: a supplier debited in a purchase journal.
  struct TGenerateurNature : TGenererEcriture {
    TErreurEcriture AjouterEnregLigne(const TLigneEcriture& Ligne, int32_t Index) override {
      TErreurEcriture e = Ligne.CPT_CODE.rfind("F", 0) == 0 && Ligne.LE_CRE_ORG == Currency() ? eeJnlAFournCre0 : eeOk;
      if (e != eeOk) GetMethodeErreurEcriture()(e);
      return e != eeOk ? e : TGenererEcriture::AjouterEnregLigne(Ligne, Index);
    }
  };
  // A payment mode that is none: corrected on a supplier line, where the column is offered; "R" elsewhere.
  struct TCas { const char* Compte; double Debit, Credit; bool Accepte; const char* Mode; };
  for (const TCas& c : {TCas{"F001", 0, 10, false, "Z"}, TCas{"606100", 10, 0, true, "R"}}) {
    g->AjouterNouvelleLigne();
    TMemTable& f = g->Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(3);
    f.FieldByName("CPT_CODE").SetAsString(c.Compte);
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(c.Debit));
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(c.Credit));
    f.FieldByName("LE_REGL").SetAsString("Z");
    EXPECT_EQ(g->PosterLigne(), c.Accepte) << c.Compte;
    EXPECT_EQ(f.FieldByName("LE_REGL").AsString(), c.Mode) << c.Compte;
    if (!c.Accepte) {
      EXPECT_EQ(g->ColonneErreur(), "LE_REGL");
      g->AnnulerLigne();
    }
  }

  TSaisieEcrGrille h(Vue, std::make_unique<TGenerateurNature>(), Reglages);
  h.SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(h.ValiderEnTete());
  ASSERT_TRUE(Taper(h, 14, "606100", 10, 0));
  // Its question ("Etes-vous sûr ?") answered No.
  Reponse = mrNo;
  EXPECT_FALSE(Taper(h, 14, "F001", 10, 0));
  EXPECT_EQ(Messages.back(), MessageErreurEcriture(eeJnlAFournCre0));
  Reponse = mrYes;
  TMemTable& f = h.Feuille();
  EXPECT_EQ(f.State(), dsInsert);
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Currency());
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Mt(10));
  EXPECT_EQ(h.ColonneErreur(), "LE_CRE_ORG");
  ASSERT_TRUE(h.PosterLigne());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'"),
            std::vector<std::string>{"F001|0|10"});
}

// A stored line whose account spreads by an automatic key, changed in the grid: its split follows the new amount
// (the split loaded with the entry used to stay on the old one).
TEST_P(SaisieGrilleMagasin, AnalytiqueParCleDUneLigneChangee) {
  ASSERT_TRUE(Ouvert());
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_NIV_ANA").SetAsInteger(1);
  parametre.FieldByName("PAR_ANA6").SetAsBoolean(true);
  parametre.Post();
  Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES ('K', 'Clé', TRUE)");
  Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES ('K', 1, 'A', "
      "'', '', 50)");
  Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES ('K', 2, 'B', "
      "'', '', 50)");
  Sql("UPDATE COMPTE SET CPT_ANA = 'O', CR_CODE = 'K' WHERE CPT_CODE = '606100'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const std::string parts = Format("SELECT A.ANA_N1, A.ANA_DEB_ORG FROM ANALYTIQUE A INNER JOIN LIGNE_ECRITURE L ON "
                                   "L.LE_CODE = A.LE_CODE WHERE L.ECR_CODE = %d ORDER BY A.ANA_N1",
                                   e);
  ASSERT_EQ(Lignes(parts), (std::vector<std::string>{"A|50", "B|50"}));
  Reglages.DroitCorrection = true;
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  for (const auto& [compte, champ] : {std::pair{"606100", "LE_DEB_ORG"}, std::pair{"F001", "LE_CRE_ORG"}}) {
    ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string(compte))}, 0));
    f.Edit();
    f.FieldByName(champ).SetAsCurrency(Mt(200));
    ASSERT_TRUE(g->PosterLigne());
  }
  EXPECT_EQ(Lignes(parts), (std::vector<std::string>{"A|100", "B|100"}));
}

// Leaving the journal box for another journal writes the journal left behind its last piece (it was lost until
// the window closed on yet another journal); an unbalanced entry keeps its journal; an unknown code clears it.
TEST_P(SaisieGrilleMagasin, JournalQuitteDansLEnTete) {
  ASSERT_TRUE(Ouvert());
  auto g = Grille();
  int m = -1, a = -1;
  ASSERT_TRUE(g->QuitterJournal("AC", m, a));
  EXPECT_EQ(m, 2);  // its last period, March 2024
  EXPECT_EQ(a, IndexAnnee(g->Annees(), 2024));
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  // The loaded journal typed again keeps its sheet; another one is refused while the entry is unbalanced.
  ASSERT_TRUE(g->QuitterJournal("AC", m, a));
  EXPECT_TRUE(g->Feuille().Active());
  Messages.clear();
  EXPECT_FALSE(g->QuitterJournal("CA", m, a));
  EXPECT_EQ(Messages, std::vector<std::string>{"Vous devez équilibrer l'écriture en cours avant de continuer !"});
  EXPECT_EQ(g->Journal(), "AC");
  EXPECT_TRUE(g->Feuille().Active());
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 100));
  ASSERT_TRUE(g->QuitterJournal("CA", m, a));
  EXPECT_EQ(g->Journal(), "CA");
  EXPECT_FALSE(g->Feuille().Active());
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = 'AC'"),
            std::vector<std::string>{"FA13|3|2024"});
  // Through the journal setter too (a journal typed on an entry's first line).
  g->SetJournal("AC");
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 15, "606100", 7, 0));
  ASSERT_TRUE(Taper(*g, 15, "F001", 0, 7));
  g->SetJournal("OD");
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA14"});
  Messages.clear();
  EXPECT_FALSE(g->QuitterJournal("ZZ", m, a));
  EXPECT_EQ(Messages, std::vector<std::string>{"Code journal incorrect !"});
  EXPECT_EQ(g->Journal(), "");
  EXPECT_EQ(Vue.LibelleJournal, "");
}

// A piece's label goes to its other lines when the journal duplicates labels ("T", or "O" on a customer or
// supplier line), and its rate always does; a general line under "O" keeps the others' labels.
TEST_P(SaisieGrilleMagasin, LibelleEtTauxRepartisDansLaPiece) {
  ASSERT_TRUE(Ouvert());
  struct { const char* Mode; const char* Compte; bool Reparti; } cas[] = {
      {"T", "606100", true}, {"O", "F001", true}, {"O", "606100", false}, {"N", "F001", false}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_AUTO_DUP_LIB = '%s'", c.Mode));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    TMemTable& f = g->Feuille();
    ASSERT_TRUE(f.Locate("ECR_CODE;CPT_CODE", {Variant(static_cast<int64_t>(e)), Variant(std::string(c.Compte))}, {}));
    ASSERT_TRUE(g->ApresDefilement());
    f.Edit();
    f.FieldByName("LE_LIB").SetAsString("Nouveau");
    f.FieldByName("LE_TAUX").SetAsFloat(1.0);
    ASSERT_TRUE(g->PosterLigne()) << c.Mode;
    const std::string autre = std::string(c.Compte) == "F001" ? "606100" : "F001";
    EXPECT_EQ(Lignes(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = '%s'", e,
                            autre.c_str())),
              std::vector<std::string>{c.Reparti ? "Nouveau" : "Libellé"})
        << c.Mode << " " << c.Compte;
    ASSERT_TRUE(f.Locate("ECR_CODE;CPT_CODE", {Variant(static_cast<int64_t>(e)), Variant(autre)}, {}));
    EXPECT_EQ(f.FieldByName("LE_LIB").AsString(), c.Reparti ? "Nouveau" : "Libellé") << c.Mode << " " << c.Compte;
    EXPECT_TRUE(Messages.empty());
  }
}

// After a post the line's windows open in order: due dates on a customer or supplier line of a journal with due
// dates, quantities on an account with quantities of a journal managing them. A stored piece whose date moves
// after its due dates offers to shift them: never before the new date, a month's end kept.
class TFenetresLigne : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre) const override { return true; }
  bool SaisirEcheances(IGenererEcriture& G, int32_t NumLgn, bool, TDateTime) override {
    Ouvertes.push_back("Echéances " + Trim(G.LLignes(NumLgn).CPT_CODE));
    return true;
  }
  bool SaisirQuantites(IGenererEcriture& G, int32_t NumLgn) override {
    Ouvertes.push_back("Quantités " + Trim(G.LLignes(NumLgn).CPT_CODE));
    return true;
  }
  bool RepartirTVAReglement(IGenererEcriture* G, int32_t NumLgn, int32_t, TTypeTVAEncaissDecaiss Type, bool, bool) override {
    Ouvertes.push_back(std::string(Type == TTypeTVAEncaissDecaiss::tedDecaissement ? "Décaissement " : "Encaissement ") +
                       Trim(G->LLignes(NumLgn).CPT_CODE));
    return true;
  }
  std::vector<std::string> Ouvertes;
};

// After a post: the free fields of a line whose account and journal take one, and the VAT split of a supplier's
// payment in a treasury journal of a dossier keying its payments; neither on the other lines.
TEST_P(SaisieGrilleMagasin, ChampsLibresEtTVASurDecaissementApresLaLigne) {
  ASSERT_TRUE(Ouvert());
  if (Lignes("SELECT PS_CODE FROM PARAMETRE_SAISIE").empty()) Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE) VALUES ('')");
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = 'O', PS_CHAMP_LIBRE1_NOM = 'Chantier', "
      "PS_CHAMP_LIBRE1_TYPE_CPT = 'C', PS_CHAMP_LIBRE1_NAT_JNX = 'A', PS_CHAMP_LIBRE2_GESTION = 'N'");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE IN ('606100', 'F001')");
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = 'E' WHERE CPT_CODE = 'F001'");
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_SAISIE_ENC_FOURN").SetAsBoolean(true);
  par.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TablePARAMETRE_SAISIE()});
  auto fenetres = std::make_shared<TFenetresLigne>();
  DefinirFenetresSaisie(fenetres);
  std::vector<std::string> champsLibres;
  DefinirSaisieChampsLibres([&](IGenererEcriture& G, int32_t NumLgn) {
    champsLibres.push_back(Trim(G.LLignes(NumLgn).CPT_CODE));
    return true;
  });
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 100));
  EXPECT_EQ(champsLibres, std::vector<std::string>{"606100"});
  EXPECT_TRUE(fenetres->Ouvertes.empty()) << fenetres->Ouvertes.front();
  g->SetEnTete("CA", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 20, "F001", 100, 0));
  EXPECT_EQ(fenetres->Ouvertes, std::vector<std::string>{"Décaissement F001"});
  DefinirSaisieChampsLibres(nullptr);
}

// What the line's windows write (the quantity, the due date and the payment mode) comes back into the row; the
// row changed afterwards keeps them in the stored line.
class TFenetresLigneRemplies : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre) const override { return true; }
  bool SaisirEcheances(IGenererEcriture& G, int32_t NumLgn, bool, TDateTime) override {
    G.AjouterEcheance(NumLgn, EncodeDate(2024, 4, 30), Mt(100), 0, 0, 0, 'V', false);
    G.ModifierReglementLigne(NumLgn, 'V');
    return true;
  }
  bool SaisirQuantites(IGenererEcriture& G, int32_t NumLgn) override {
    TLigneEcriture l = G.LLignes(NumLgn);
    l.LE_QTE = Mt(7);
    G.ModifierEnregLigne(NumLgn, l);
    return true;
  }
};
TEST_P(SaisieGrilleMagasin, ValeursDesFenetresDeLaLigneGardees) {
  ASSERT_TRUE(Ouvert());
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_ECH").SetAsString("O");
  par.Post();
  Sql("UPDATE JOURNAL SET JNL_ECH = 'D', JNL_QTE = 'O' WHERE JNL_CODE = 'AC'");
  Sql("UPDATE COMPTE SET CPT_QTE = 'O' WHERE CPT_CODE = '606100'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  DefinirFenetresSaisie(std::make_shared<TFenetresLigneRemplies>());
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 100));
  TMemTable& f = g->Feuille();
  if (f.State() != dsBrowse) f.Cancel();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("606100"))}, {}));
  EXPECT_EQ(f.FieldByName("LE_QTE").AsCurrency(), Mt(7));
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("F001"))}, {}));
  EXPECT_EQ(f.FieldByName("LE_REGL").AsString(), "V");
  EXPECT_EQ(f.FieldByName("ECH_DATE").AsDateTime(), EncodeDate(2024, 4, 30));
  // Each row changed again: the stored line keeps what its window wrote.
  DefinirFenetresSaisie(nullptr);
  for (const char* compte : {"606100", "F001"}) {
    ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string(compte))}, {}));
    ASSERT_TRUE(g->ApresDefilement());
    f.Edit();
    f.FieldByName("LE_LIB").SetAsString("Changé");
    ASSERT_TRUE(g->PosterLigne()) << compte;
  }
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_QTE, LE_REGL, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"606100|7|R|Changé", "F001|0|V|Changé"}));
}

TEST_P(SaisieGrilleMagasin, FenetresDeLaLigneEtDecalageDesEcheances) {
  ASSERT_TRUE(Ouvert());
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_ECH").SetAsString("O");
  par.Post();
  Sql("UPDATE JOURNAL SET JNL_ECH = 'D', JNL_QTE = 'O' WHERE JNL_CODE = 'AC'");
  Sql("UPDATE COMPTE SET CPT_QTE = 'O' WHERE CPT_CODE = '606100'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  auto fenetres = std::make_shared<TFenetresLigne>();
  DefinirFenetresSaisie(fenetres);
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 100));
  EXPECT_EQ(fenetres->Ouvertes, (std::vector<std::string>{"Quantités 606100", "Echéances F001"}));

  // A stored piece with two due dates: its day moved after the first one.
  TGenererEcriture s;
  ASSERT_EQ(s.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(s._AjouterLigne(10, "P9", "", "x", Mt(50), Mt(0), "627000", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(s._AjouterLigne(10, "P9", "", "x", Mt(0), Mt(50), "F001", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  s.AjouterEcheance(1, EncodeDate(2024, 3, 20), Mt(20), 0, 0, 0, 'R', false);
  s.AjouterEcheance(1, EncodeDate(2024, 4, 30), Mt(30), 0, 0, 0, 'R', false);
  ASSERT_EQ(s.Valider(false), eeOk);
  const int32_t e = s.GetEcriture().ECR_CODE;
  ASSERT_TRUE(g->ChargerFeuille(true, -1, false));
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("ECR_CODE;CPT_CODE", {Variant(static_cast<int64_t>(e)), Variant(std::string("627000"))}, {}));
  ASSERT_TRUE(g->ApresDefilement());
  Messages.clear();
  fenetres->Ouvertes.clear();
  f.Edit();
  f.FieldByName("LE_JOUR").SetAsInteger(25);
  ASSERT_TRUE(g->PosterLigne());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Suite à la modification de la date d'écriture", 0), 0u);
  EXPECT_TRUE(fenetres->Ouvertes.empty());
  EXPECT_EQ(Lignes(Format("SELECT E.ECH_DATE FROM ECHEANCE E, LIGNE_ECRITURE L WHERE E.LE_CODE = L.LE_CODE AND "
                          "L.ECR_CODE = %d ORDER BY E.ECH_DATE",
                          e)),
            (std::vector<std::string>{"25/03/2024", "30/04/2024"}));
  ASSERT_TRUE(f.Locate("ECR_CODE;CPT_CODE", {Variant(static_cast<int64_t>(e)), Variant(std::string("F001"))}, {}));
  EXPECT_EQ(f.FieldByName("ECH_DATE").AsDateTime(), EncodeDate(2024, 3, 25));
  EXPECT_EQ(f.FieldByName("LE_JOUR").AsInteger(), 25);
}

// A foreign-currency entry whose lines' rates leave a difference in euros: once stored, the generator's
// conversion line is a row of the entry that cannot be edited, with the direct generator as with the
// synchronised one (whose line carries a temporary code until the entry reaches the dossier).
TEST_P(SaisieGrilleMagasin, LigneDEcartDeConversion) {
  ASSERT_TRUE(Ouvert());
  TKELTable& parametrage = *DataModuleBDDCompta().TablePARAMETRAGE();
  parametrage.Edit();
  parametrage.FieldByName("PAR_CPT_EURO_DEB").SetAsString("666000");
  parametrage.FieldByName("PAR_CPT_EURO_CRE").SetAsString("766000");
  parametrage.Post();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('666000', 'G', "
      "'Pertes de change', FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Reglages.MultiDevise = true;
  for (const bool locale : {false, true}) {
    SCOPED_TRACE(locale ? "synchronisée" : "directe");
    // The generator the window makes.
    DataModuleBDDCommun().SetGenerationEcritureLocale(locale);
    std::unique_ptr<IGenererEcriture> generateur = CreerGenerateurSaisieGrille();
    DataModuleBDDCommun().SetGenerationEcritureLocale(false);
    auto g = std::make_unique<TSaisieEcrGrille>(Vue, std::move(generateur), Reglages);
    g->SetEnTete("CA", locale ? "04" : "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    TMemTable& f = g->Feuille();
    for (const auto& [compte, debit, credit, taux] :
         {std::tuple{"627000", 100.0, 0.0, 1.1}, std::tuple{"F001", 0.0, 100.0, 1.2}}) {
      g->AjouterNouvelleLigne();
      f.FieldByName("LE_JOUR").SetAsInteger(9);
      f.FieldByName("ECR_MON").SetAsString("D");
      f.FieldByName("LE_TAUX").SetAsFloat(taux);
      f.FieldByName("CPT_CODE").SetAsString(compte);
      f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(debit));
      f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(credit));
      ASSERT_TRUE(g->PosterLigne()) << compte;
    }
    ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("666000"))}, {}));
    EXPECT_TRUE(f.FieldByName("LE_CONV").AsBoolean());
    EXPECT_EQ(f.FieldByName("LE_DEB_PIV").AsCurrency(), Mt(10));
    EXPECT_EQ(f.FieldByName("LE_ORDRE").AsInteger(), 2);
    EXPECT_EQ(std::to_string(f.FieldByName("LE_CODE").AsInteger()),
              Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '666000' ORDER BY LE_CODE DESC")[0]);
    EXPECT_THROW(f.Edit(), EAbort);
    g->LibererEcritureCourante();
    g.reset();
    // Stored whole: balanced in euros.
    EXPECT_EQ(Lignes("SELECT SUM(LE_DEB_PIV), SUM(LE_CRE_PIV) FROM LIGNE_ECRITURE WHERE ECR_CODE = (SELECT MAX(ECR_CODE) "
                     "FROM ECRITURE)"),
              std::vector<std::string>{"120|120"});
  }
}

TEST_P(SaisieGrilleMagasin, RecalculDeLaTVA) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('T20', 'TVA 20', "
      "20, '445660', '445710')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  TGenererEcriture e;
  ASSERT_EQ(e.InitEcriture(2024, 3, 'E', "AC", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(e._AjouterLigne(14, "P1", "", "x", Mt(100), Mt(0), "606100", "T20", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(e._AjouterLigne(14, "P1", "", "x", Mt(20), Mt(0), "445660", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(e._AjouterLigne(14, "P1", "", "x", Mt(0), Mt(120), "F001", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                            Currency(), "", ""),
            eeOk);
  ASSERT_EQ(e.Valider(false), eeOk);
  const int32_t ecr = e.GetEcriture().ECR_CODE;
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant("F001")}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_TRUE(g->AvantEdition());
  // The supplier line goes from 120 to 240: the offer, answered Yes, makes 200 and 40.
  f.Edit();
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(240));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_EQ(Messages, std::vector<std::string>{"Voulez-vous recalculer automatiquement le montant de la TVA ? "});
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
                          "LE_ORDRE",
                          ecr)),
            (std::vector<std::string>{"606100|200|0", "445660|40|0", "F001|0|240"}));
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant("445660")}, 0));
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(40));
  g->LibererEcritureCourante();
}

TEST_P(SaisieGrilleMagasin, GenerateurDeLaSaisie) {
  ASSERT_TRUE(Ouvert());
  EXPECT_NE(dynamic_cast<TGenererEcriture*>(CreerGenerateurSaisieGrille().get()), nullptr);
  DataModuleBDDCommun().SetGenerationEcritureLocale(true);
  std::unique_ptr<IGenererEcriture> locale = CreerGenerateurSaisieGrille();
  DataModuleBDDCommun().SetGenerationEcritureLocale(false);
  ASSERT_NE(dynamic_cast<TGenererEcritureLocale*>(locale.get()), nullptr);
  // Typed with the local generator: the entry gets its server codes back in the sheet.
  TSaisieEcrGrille g(Vue, std::move(locale), Reglages);
  g.SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g.ValiderEnTete());
  ASSERT_TRUE(Taper(g, 14, "606100", 50, 0));
  // The account's balance counts what the local generator has not sent yet.
  g.SetCompteCourant("606100");
  EXPECT_EQ(g.SoldeCompte(), Mt(50));
  ASSERT_TRUE(Taper(g, 14, "F001", 0, 50));
  const std::vector<std::string> stockees = Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC'");
  ASSERT_EQ(stockees.size(), 1u);
  TMemTable& f = g.Feuille();
  for (f.First(); !f.Eof(); f.Next()) {
    EXPECT_EQ(std::to_string(f.FieldByName("ECR_CODE").AsInteger()), stockees[0]);
    EXPECT_GT(f.FieldByName("LE_CODE").AsInteger(), 0);
  }
}

// Several excluding-VAT accounts per third party: a base line whose account is changed moves its use from the old
// account to the new one in the supplier's counter; the stored entry writes the uses (an account back to no use is
// not written).
TEST_P(SaisieGrilleMagasin, CompteurHTSuitLeCompteModifie) {
  ASSERT_TRUE(Ouvert());
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_GESTION_MULTI_HT").SetAsBoolean(true);
  par.Post();
  TVA20SurAchats("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('607000', "
                 "'G', 'Marchandises', FALSE, FALSE)");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 120));
  EXPECT_EQ(g->CompteurHT().CptCode(), "F001");
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant("606100")}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_TRUE(g->AvantEdition());
  f.Edit();
  f.FieldByName("CPT_CODE").SetAsString("607000");
  ASSERT_TRUE(g->PosterLigne()) << ::testing::PrintToString(Dialogue->Messages);
  EXPECT_TRUE(Lignes("SELECT ACH_CPT_CODE FROM AUTRE_COMPTE_HT").empty());
  ASSERT_TRUE(Taper(*g, 14, "445660", 20, 0));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT ORDER BY ACH_CPT_CODE"),
            std::vector<std::string>{"F001|607000|1"});
  EXPECT_FALSE(g->CompteurHT().Actif());
}

// Back from the simple entry on the same journal, the entry dropped takes its counted uses with it: the supplier's
// counter is forgotten, nothing written.
TEST_P(SaisieGrilleMagasin, CompteurHTOublieApresLaSaisieSimple) {
  ASSERT_TRUE(Ouvert());
  TKELTable& par = *DataModuleBDDCompta().TablePARAMETRE();
  par.Edit();
  par.FieldByName("PAR_GESTION_MULTI_HT").SetAsBoolean(true);
  par.Post();
  TVA20SurAchats("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('607000', "
                 "'G', 'Marchandises', FALSE, FALSE)");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 14, "F001", 0, 120));
  ASSERT_TRUE(Taper(*g, 14, "606100", 100, 0));
  ASSERT_TRUE(g->CompteurHT().Actif());
  ASSERT_TRUE(g->ReprendreApresSaisieSimple("AC"));
  EXPECT_FALSE(g->CompteurHT().Actif());
  EXPECT_TRUE(Lignes("SELECT ACH_CPT_CODE FROM AUTRE_COMPTE_HT").empty());
}

// A stored supplier line with VAT-on-payments rows may take another supplier, not an account of another kind.
TEST_P(SaisieGrilleMagasin, CompteDUneLigneAvecTVASurDecaissements) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('F002', 'F', "
      "'Fournisseur Deux', FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const std::string fournisseur = Lignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = 'F001'").at(0);
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE) VALUES ('+', 'T20', 100, " + fournisseur + ")");
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant("F001")}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  int touche = 13;
  std::string v = "606100";
  Dialogue->Messages.clear();
  EXPECT_FALSE(g->ValiderCellule("CPT_CODE", v, touche));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Impossible de modifier sans supprimer la TVA sur encaissement !"});
  v = "F002";
  EXPECT_TRUE(g->ValiderCellule("CPT_CODE", v, touche));
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
}

// The local generator, noting its loads.
class TGenerateurLocalNote : public TGenererEcritureLocale {
public:
  void ChargerEcriture(int32_t EcrCode, bool RechargementLocal) override {
    Chargements.push_back(Format("complet %d", EcrCode < 0 ? -1 : 1));
    TGenererEcritureLocale::ChargerEcriture(EcrCode, RechargementLocal);
  }
  void ChargerEcriturePartiel(int32_t EcrCode, bool RechargementLocal) override {
    Chargements.push_back(Format("partiel %d", EcrCode < 0 ? -1 : 1));
    TGenererEcritureLocale::ChargerEcriturePartiel(EcrCode, RechargementLocal);
  }
  std::vector<std::string> Chargements;
};

// An entry reloaded while it still has its temporary code is reloaded partly, its lines kept; a stored one wholly.
TEST_P(SaisieGrilleMagasin, RechargementDUneEcritureAuCodeTemporaire) {
  ASSERT_TRUE(Ouvert());
  auto locale = std::make_unique<TGenerateurLocalNote>();
  TGenerateurLocalNote& note = *locale;
  TSaisieEcrGrille g(Vue, std::move(locale), Reglages);
  g.SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g.ValiderEnTete());
  ASSERT_TRUE(Taper(g, 14, "606100", 50, 0));
  const int32_t temporaire = g.NumEcr();
  ASSERT_LT(temporaire, -1);
  note.Chargements.clear();
  g.ChargerEcritureGenerateur(temporaire, true);
  EXPECT_EQ(note.Chargements, std::vector<std::string>{"partiel -1"});
  ASSERT_EQ(note.GetNbLignes(), 1);
  EXPECT_EQ(Trim(note.LLignes(0).CPT_CODE), "606100");
  ASSERT_TRUE(Taper(g, 14, "F001", 0, 50));
  ASSERT_GT(g.NumEcr(), 0);
  note.Chargements.clear();
  g.ChargerEcritureGenerateur(g.NumEcr(), false);
  EXPECT_EQ(note.Chargements, std::vector<std::string>{"complet 1"});
  EXPECT_EQ(note.GetNbLignes(), 2);
}

// The formula elements of a standard-entry line on the entry keyed in the grid: the balance and its side, the
// journal's rate, the amounts of the standard entry's own lines, and the sums of stored pivot amounts over a range
// of accounts (bounds taken as values, a quote included).
TEST_P(SaisieGrilleMagasin, FormulesDesEcrituresTypes) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"401000", "401500", "409999", "410000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', 'G', "
               "'Compte %s', FALSE, FALSE)",
               c, c));
  Sql("UPDATE JOURNAL SET JNL_TVA = 20 WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  Ecriture("AC", 2024, 2,
           {{3, "606100", 175, 0}, {3, "401000", 0, 100}, {3, "401500", 0, 50}, {3, "409999", 0, 20},
            {3, "410000", 0, 5}});
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  const auto erreur = [&](const std::string& Element) {
    try {
      g->ValeurElementEcrType(Element);
    } catch (const EGestion& e) {
      return std::string(e.what());
    }
    return std::string("aucune erreur");
  };
  const struct {
    const char* Element;
    double Valeur;
  } sommes[] = {{"F[401...]", -150}, {"f[401000:409999]", -170}, {"F[401500]", -50}, {"F[ 401000 : 401000 ]", -100},
                {"F[4'01...]", 0}, {"F[7...]", 0}};
  for (const auto& c : sommes) EXPECT_DOUBLE_EQ(g->ValeurElementEcrType(c.Element), c.Valeur) << c.Element;
  // Nothing keyed yet: a zero balance, an automatic side on the debit, no line of the standard entry.
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("SOLDE"), 0);
  EXPECT_FALSE(g->LigneEcrTypeCredit("A"));
  EXPECT_EQ(erreur("N°1"), "Elément incorrect dans une formule de l'écriture type (N°1) !");

  ASSERT_TRUE(Taper(*g, 5, "606100", 40, 0));
  g->SetLgnEcrType(0);
  ASSERT_TRUE(Taper(*g, 5, "401000", 0, 60));
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("SOLDE"), 20);
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("solde_dc"), -20);
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("TAUX_TVA"), 20);
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("N°1"), 40);
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("N°2"), 60);
  EXPECT_EQ(g->MontantLigneEcrType(std::string("SOLDE*TAUX_TVA/3") + '\0' + '\0'), Mt(133.33));
  EXPECT_EQ(g->MontantLigneEcrType(""), Currency());
  EXPECT_FALSE(g->LigneEcrTypeCredit("A"));
  EXPECT_TRUE(g->LigneEcrTypeCredit("C"));
  // The standard entry started on the second line: its second line is not keyed yet.
  g->SetLgnEcrType(1);
  EXPECT_DOUBLE_EQ(g->ValeurElementEcrType("N°1"), 60);
  for (const char* e : {"N°2", "N°0", "N°x", "F[]", "F[:401]", "INCONNU"})
    EXPECT_EQ(erreur(e), Format("Elément incorrect dans une formule de l'écriture type (%s) !", e));
  g->Feuille().Cancel();
}

// A standard entry of the dossier: a purchase at 100 on the debit, its VAT on the journal's VAT account from the
// first line's amount, the supplier asked ("?") for the balance on the automatic side.
void EcritureTypeAchat() {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('ACH', "
                                     "'Achat courant', FALSE)");
  const char* lignes[][4] = {{"606100", "Achat du mois", "A", "100"},
                             {"CPT_TVA", "", "D", "N°1*TAUX_TVA/100"},
                             {"?", "*", "A", "SOLDE"}};
  int ordre = 0;
  for (const auto& l : lignes)
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_LIB, LT_COL, LT_MONTANT) VALUES "
                               "('ACH', %d, '%s', '%s', '%s', '%s')",
                               ordre++, l[0], l[1], l[2], l[3]));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_CPT_TVA = '445660', JNL_TVA = 20 WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
}

// F3: each line of the standard entry written into a row as the previous one is posted: its account (the journal's
// VAT account, the one asked for "?"), label (the line's own, templates applied; the row's otherwise), amount and
// side ("A" on a zero balance: the debit).
// With F10 every complete row is posted at once.
TEST_P(SaisieGrilleMagasin, EcritureTypeAppliquee) {
  ASSERT_TRUE(Ouvert());
  EcritureTypeAchat();
  auto choix = std::make_shared<TChoixCompte>();
  choix->Compte = "F001";
  DefinirFenetresSaisie(choix);
  const std::string stockees = "SELECT L.CPT_CODE, L.LE_LIB, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, "
                               "ECRITURE E WHERE L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'AC' ORDER BY L.LE_CODE";
  const std::vector<std::string> attendues = {"606100|Achat du mois|100|0", "445660||20|0",
                                              "F001|Fournisseur Un|0|120"};
  for (bool f10 : {false, true}) {
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    g->ToucheF10 = f10;
    g->DemarrerEcritureType("ACH");
    if (!f10) {
      TMemTable& f = g->Feuille();
      EXPECT_EQ(g->EcrType(), "ACH");
      EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "606100");
      EXPECT_EQ(f.FieldByName("CPT_LIB").AsString(), "Fournitures");
      EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(100));
      // The user goes through each row; the new row takes the next line.
      for (int i = 0; i < 3 && !g->EcrType().empty(); ++i) {
        ASSERT_TRUE(g->PosterLigne()) << i;
        g->AjouterNouvelleLigne();
      }
    }
    EXPECT_EQ(Lignes(stockees), attendues) << f10;
    EXPECT_EQ(g->EcrType(), "");
    EXPECT_FALSE(g->ToucheF10);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
  }
  EXPECT_EQ(choix->Ouvertures, 2);

  // "?" without an account chooser: said, the row's account cleared, the standard entry stopped at its last line.
  DefinirFenetresSaisie(nullptr);
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->ToucheF10 = true;
  g->DemarrerEcritureType("ACH");
  EXPECT_EQ(Messages, std::vector<std::string>{"Numéro de compte non renseigné !"});
  EXPECT_EQ(g->Feuille().FieldByName("CPT_CODE").AsString(), "");
  EXPECT_EQ(g->EcrType(), "");
  EXPECT_EQ(g->Generateur().GetNbLignes(), 2);
  // An unknown code or one without lines starts nothing.
  g->AnnulerLigne();
  for (const char* code : {"ZZZ", ""}) {
    g->DemarrerEcritureType(code);
    EXPECT_EQ(g->EcrType(), "") << code;
  }
}

// A standard entry being followed stops when one of its rows is abandoned or a line of the entry is deleted: the
// next row starts empty instead of taking the standard entry's next line.
TEST_P(SaisieGrilleMagasin, EcritureTypeArreteeParAnnulationOuSuppression) {
  ASSERT_TRUE(Ouvert());
  EcritureTypeAchat();
  for (bool supprimer : {false, true}) {
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    g->DemarrerEcritureType("ACH");
    ASSERT_EQ(g->EcrType(), "ACH");
    ASSERT_TRUE(g->PosterLigne());
    g->AjouterNouvelleLigne();
    ASSERT_EQ(g->EcrType(), "ACH");
    if (supprimer) {
      ASSERT_TRUE(g->PosterLigne());
      g->Feuille().First();
      ASSERT_TRUE(g->SupprimerLigne(false));
    } else {
      g->AnnulerLigne();
    }
    EXPECT_EQ(g->EcrType(), "") << supprimer;
  }
}

// F8 under each counterpart rule: "C" and "O" have no manual counterpart, "N" none at all; otherwise the row
// balancing the entry on the frequent account 0, posted with the entry.
TEST_P(SaisieGrilleMagasin, ContrepartieManuelle) {
  ASSERT_TRUE(Ouvert());
  Sql("UPDATE JOURNAL SET JNL_CF0 = '512000', JNL_NATURE = 4 WHERE JNL_CODE = 'AC'");
  const struct {
    const char* Regle;
    const char* Message;
  } cas[] = {{"O", "Contrepartie manuelle non activée sur ce journal !"},
             {"C", "Contrepartie manuelle non activée sur ce journal !"},
             {"N", "Contrepartie non activée sur ce journal !"},
             {"M", ""},
             {"", ""}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_CONTR_AUTO = '%s' WHERE JNL_CODE = 'AC'", c.Regle));
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Messages.clear();
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    // Rules "C" and "O" would write the counterpart themselves after the first line: that line is typed with a
    // rule that does not.
    Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = 'M' WHERE JNL_CODE = 'AC'");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    g->SetJournal("AC");
    ASSERT_TRUE(Taper(*g, 5, "606100", 40, 0));
    // A second line being typed with its amount goes in before the counterpart.
    g->AjouterNouvelleLigne();
    g->Feuille().FieldByName("CPT_CODE").SetAsString("445660");
    g->Feuille().FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(8));
    Sql(Format("UPDATE JOURNAL SET JNL_CONTR_AUTO = '%s' WHERE JNL_CODE = 'AC'", c.Regle));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    g->SetJournal("AC");
    g->ContrepartieManuelle();
    if (*c.Message) {
      EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Regle;
      EXPECT_EQ(g->Generateur().GetNbLignes(), 1) << c.Regle;
      g->AnnulerLigne();
      continue;
    }
    EXPECT_TRUE(Messages.empty()) << c.Regle << Messages.front();
    EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
              (std::vector<std::string>{"606100|40|0", "445660|8|0", "512000|0|48"}))
        << c.Regle;
  }
  // Without frequent account 0 there is nothing to balance on.
  Sql("UPDATE JOURNAL SET JNL_CF0 = '' WHERE JNL_CODE = 'AC'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  Messages.clear();
  auto g = Grille();
  g->SetEnTete("AC", "04", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 5, "606100", 40, 0));
  g->ContrepartieManuelle();
  EXPECT_EQ(Messages, std::vector<std::string>{"Compte fréquent n°0 non renseigné !"});
}

// A treasury journal whose counterpart is global: receipts and payments each get a row on the bank account, on
// the month's last day, with the journal's label template.
TEST_P(SaisieGrilleMagasin, ContrepartieGlobaleDeTresorerie) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('706000', 'G', "
      "'Prestations', FALSE, FALSE)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0, JNL_CONTR_AUTO, JNL_LIB_CONTR, "
      "JNL_GESTION_TVA, JNL_QTE, JNL_DUP_INT, JNL_RAZ_LIB, JNL_AUTO_DUP_LIB, JNL_RAZ_NUM_CPT) VALUES ('BQ', 'Banque', "
      "3, 'B', '512000', 'G', 'Relevé [MOIS]/[ANNEE]', 'N', 'N', 'N', 'O', 'N', 'O')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  auto g = Grille();
  g->SetEnTete("BQ", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  ASSERT_TRUE(Taper(*g, 4, "706000", 0, 100));
  ASSERT_TRUE(Taper(*g, 9, "706000", 0, 50));
  ASSERT_TRUE(Taper(*g, 12, "627000", 30, 0));
  g->ContrepartieManuelle();
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"706000|4|Achat 706000|0|100", "706000|9|Achat 706000|0|50",
                                      "627000|12|Achat 627000|30|0", "512000|31|Relevé 03/2024|150|0",
                                      "512000|31|Relevé 03/2024|0|30"}));
}

// F11: in the piece column the journal's last piece moved on (emptied when it has no number); elsewhere the amount
// goes to the other side.
TEST_P(SaisieGrilleMagasin, ToucheF11) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  const struct {
    const char *Derniere, *Suivante;
  } pieces[] = {{"FA0099", "FA0100"}, {"FA12", "FA13"}, {"ABC", ""}, {"", ""}};
  for (const auto& c : pieces) {
    Sql(Format("UPDATE JOURNAL SET JNL_DER_PIECE = '%s' WHERE JNL_CODE = 'AC'", c.Derniere));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    g->AjouterNouvelleLigne();
    g->Feuille().FieldByName("LE_PIECE").SetAsString("X1");
    ASSERT_TRUE(g->ChercherPieceSuivante()) << c.Derniere;
    EXPECT_EQ(g->Feuille().FieldByName("LE_PIECE").AsString(), c.Suivante) << c.Derniere;
    g->AnnulerLigne();
  }
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AjouterNouvelleLigne();
  TMemTable& f = g->Feuille();
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(50));
  EXPECT_EQ(g->InverserDebitCreditLigne(), "LE_DEB_ORG");
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Mt(50));
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Currency());
  EXPECT_EQ(g->InverserDebitCreditLigne(), "LE_CRE_ORG");
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Mt(50));
  EXPECT_EQ(f.FieldByName("LE_DEB_ORG").AsCurrency(), Currency());
}

// The context menu: the empty row below the last entry offers no line or entry command; a validated entry keeps
// only its copies; the mouse selection needs the right "CCOR" and follows each entry's flags.
TEST_P(SaisieGrilleMagasin, MenuDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  const int32_t ecr = Ecriture("AC", 2024, 3, {{5, "606100", 10, 0}, {5, "F001", 0, 10}});
  auto g = MoisCharge("AC");
  ASSERT_NE(g, nullptr);
  using M = TSaisieEcrGrille::TMenuGrille;
  const auto commandes = [](const M& m) {
    return std::vector<bool>{m.ModifierCopier, m.CopierEcriture, m.SupprimerLigne, m.SupprimerEcriture, m.Duplication,
                             m.CopierPourDuplication, m.ToucheF11, m.InverserEcriture, m.Note, m.OutilsLigne};
  };
  EXPECT_EQ(commandes(g->MenuGrille(false, {})),
            (std::vector<bool>{true, true, true, true, true, true, true, true, true, true}));
  EXPECT_EQ(g->MenuGrille(false, {}).LibVerification, "Marquer comme vérifiée l'écriture sélectionnée");
  EXPECT_EQ(g->MenuGrille(false, {}).LibNote, "Note de la pièce...");
  // The empty new row below.
  g->Feuille().Last();
  g->AjouterNouvelleLigne();
  EXPECT_EQ(commandes(g->MenuGrille(false, {})), std::vector<bool>(10, false));
  EXPECT_FALSE(g->MenuGrille(false, {}).Verification);
  g->AnnulerLigne();

  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-04-01 00:00:00', ECR_VERIF = 'O' WHERE ECR_CODE = %d", ecr));
  auto v = MoisCharge("AC");
  ASSERT_NE(v, nullptr);
  const M m = v->MenuGrille(false, {});
  EXPECT_EQ(commandes(m), (std::vector<bool>{false, true, false, false, false, true, false, false, true, false}));
  EXPECT_EQ(m.TagVerification, 1);
  EXPECT_EQ(m.LibVerification, "Retirer la vérification de l'écriture sélectionnée");

  const M multi = v->MenuGrille(true, {"TRUE;TRUE;TRUE;TRUE", "TRUE;FALSE;FALSE;TRUE"});
  EXPECT_TRUE(multi.Ouvert);
  EXPECT_EQ(multi.LibSupprimerEcriture, "&Supprimer les écritures");
  EXPECT_TRUE(multi.ModifierCopier);
  EXPECT_FALSE(multi.RemiseCheques);
  EXPECT_FALSE(multi.SupprimerEcriture);
  EXPECT_FALSE(multi.SupprimerLigne);
  EXPECT_TRUE(multi.Verification);
  EXPECT_EQ(multi.LibVerification, "Retirer la vérification des écritures sélectionnées");
  Reglages.DroitCorrection = false;
  auto sansDroit = MoisCharge("AC");
  ASSERT_NE(sansDroit, nullptr);
  EXPECT_FALSE(sansDroit->MenuGrille(true, {}).Ouvert);
}

// The search box's kinds on the journal's lines: an exact amount, a date, a text the column begins with ("*" any
// text, "%" and "_" ordinary characters), the month alone or every line up to its end.
TEST_P(SaisieGrilleMagasin, RechercheDeLignes) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"401000", "401500"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', 'G', "
               "'Compte %s', FALSE, FALSE)",
               c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Ecriture("AC", 2024, 1, {{10, "606100", 120, 0}, {10, "F001", 0, 120}}, "J1");
  Ecriture("AC", 2024, 3, {{15, "606100", 120.5, 0}, {15, "401000", 0, 120.5}}, "10%A");
  Ecriture("AC", 2024, 3, {{16, "606100", 7, 0}, {16, "401500", 0, 7}}, "10XA");
  Ecriture("AC", 2024, 4, {{2, "606100", 120, 0}, {2, "F001", 0, 120}}, "A1");
  auto g = MoisCharge("AC");
  ASSERT_NE(g, nullptr);
  using T = TSaisieEcrGrille;
  const struct {
    T::TTypeRecherche Type;
    const char* Texte;
    bool Mois;
    int Trouvees;
  } cas[] = {{T::trSomme, "120,00", true, 0},    {T::trSomme, "120,00", false, 2},  {T::trSomme, "120,01", false, 0},
             {T::trSomme, "120.50", true, 2},    {T::trSomme, "douze", false, 0},   {T::trCompte, "401", true, 2},
             {T::trCompte, "4015", false, 1},    {T::trPiece, "10%", true, 2},     {T::trPiece, "10_A", true, 0},
             {T::trPiece, "1*A", true, 4},       {T::trPiece, "J", false, 2},      {T::trLibelle, "lib", true, 4},
             {T::trDate, "15/03/2024", true, 2}, {T::trDate, "16/3/24", true, 2},  {T::trDate, "31/02/2024", true, 0},
             {T::trDate, "15-03", true, 0}};
  for (const auto& c : cas) {
    g->LimiterAuMois = c.Mois;
    EXPECT_EQ(g->ChercherLignes(c.Type, c.Texte), c.Trouvees) << c.Texte << " " << c.Mois;
    EXPECT_EQ(static_cast<int>(g->LstRecherche.size()), c.Trouvees) << c.Texte;
  }
  // The progress is hidden at the end; the amount's column follows the current row's side.
  EXPECT_EQ(Vue.Progression.back().second, -1);
  g->Feuille().First();
  EXPECT_EQ(g->ColonneRecherche(T::trSomme), "LE_DEB_ORG");
  EXPECT_EQ(g->ColonneRecherche(T::trCompte), "CPT_CODE");
}

// The entries picked with the mouse and their flags; marking as verified the current entry, or the selected ones
// all at once (the selection then emptied); unmarking.
TEST_P(SaisieGrilleMagasin, SelectionEtVerification) {
  ASSERT_TRUE(Ouvert());
  std::vector<int32_t> ecr;
  for (int j : {3, 4, 5, 6}) ecr.push_back(Ecriture("CA", 2024, 3, {{j, "627000", 10, 0}, {j, "531000", 0, 10}}));
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-04-01 00:00:00' WHERE ECR_CODE = %d", ecr[3]));
  auto g = MoisCharge("CA");
  ASSERT_NE(g, nullptr);
  std::vector<int32_t> selection;
  g->GererMultiSelect(selection, ecr[0], true);
  g->GererMultiSelect(selection, ecr[0], false);  // the only one stays
  EXPECT_EQ(selection, std::vector<int32_t>{ecr[0]});
  EXPECT_EQ(g->MultiSelInfo, std::vector<std::string>{"TRUE;TRUE;TRUE;TRUE"});
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(ecr[3]))}, 0));
  g->GererMultiSelect(selection, ecr[3], false);
  EXPECT_EQ(g->MultiSelInfo.back(), "FALSE;TRUE;FALSE;TRUE");
  g->GererMultiSelect(selection, ecr[3], false);  // picked again: left
  EXPECT_EQ(selection, std::vector<int32_t>{ecr[0]});
  EXPECT_EQ(g->MultiSelInfo.size(), 1u);

  const std::string verifiees = "SELECT ECR_CODE FROM ECRITURE WHERE ECR_VERIF = 'O' ORDER BY ECR_CODE";
  // One selected: the current row's entry only.
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(ecr[1]))}, 0));
  g->MarquerVerification(true, selection);
  EXPECT_EQ(Lignes(verifiees), std::vector<std::string>{std::to_string(ecr[1])});
  EXPECT_EQ(selection.size(), 1u);
  // Three selected: the three, and the selection emptied; the sheet stays on its row.
  g->GererMultiSelect(selection, ecr[2], false);
  g->GererMultiSelect(selection, ecr[3], false);
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(ecr[1]))}, 0));
  g->MarquerVerification(true, selection);
  EXPECT_EQ(Lignes(verifiees), (std::vector<std::string>{std::to_string(ecr[0]), std::to_string(ecr[1]),
                                                          std::to_string(ecr[2]), std::to_string(ecr[3])}));
  EXPECT_TRUE(selection.empty());
  EXPECT_TRUE(g->MultiSelInfo.empty());
  EXPECT_EQ(g->Feuille().FieldByName("ECR_CODE").AsInteger(), ecr[1]);
  EXPECT_EQ(g->Feuille().FieldByName("ECR_VERIF").AsString(), "O");
  g->MarquerVerification(false, selection);
  EXPECT_EQ(Lignes(verifiees).size(), 3u);
}

// Ctrl+I: every line of the stored entry changes sides; the sheet comes back on the same line with the entry as
// stored now in the generator (a later change starts from the swapped amounts).
TEST_P(SaisieGrilleMagasin, InversionDeToutLEcriture) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  Ecriture("AC", 2024, 3, {{5, "606100", 10, 0}, {5, "445660", 2, 0}, {5, "F001", 0, 12}});
  auto g = MoisCharge("AC");
  ASSERT_NE(g, nullptr);
  TMemTable& f = g->Feuille();
  f.Next();
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  ASSERT_TRUE(g->InverserDebitCreditEcriture());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"606100|0|10", "445660|0|2", "F001|12|0"}));
  EXPECT_EQ(f.FieldByName("LE_CODE").AsInteger(), le);
  EXPECT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Mt(2));
  ASSERT_EQ(g->Generateur().GetNbLignes(), 3);
  EXPECT_EQ(g->Generateur().LLignes(0).LE_CRE_ORG, Mt(10));
}

// The main thread's queue of the workers' results, run until no worker is left.
class TFileDoublons {
public:
  std::function<void(std::function<void()>)> Poster() {
    return [this](std::function<void()> Appel) {
      std::lock_guard<std::mutex> garde(FVerrou);
      FAppels.push_back(std::move(Appel));
    };
  }
  // False when a worker is still running after 20 seconds.
  bool Vider(const std::function<int()>& EnCours) {
    for (int i = 0; i < 4000 && EnCours() > 0; ++i) {
      std::vector<std::function<void()>> appels;
      {
        std::lock_guard<std::mutex> garde(FVerrou);
        appels.swap(FAppels);
      }
      for (auto& a : appels) a();
      if (appels.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return EnCours() == 0;
  }

private:
  std::mutex FVerrou;
  std::vector<std::function<void()>> FAppels;
};

// Leaving the piece column checks the number in the background, on a connection of the worker's own: in a
// purchases journal only with the entry's supplier, in a sales journal on the journal; never the row's own entry
// nor another exercise. The result marks the row it was started from, and the warning says where.
TEST_P(SaisieGrilleMagasin, DoublonDePieceEnArrierePlan) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_DUP_INT, "
      "JNL_RAZ_LIB, JNL_AUTO_DUP_LIB, JNL_RAZ_NUM_CPT) VALUES ('VE', 'Ventes', 2, 'P', 'N', 'N', 'N', 'O', 'N', 'O')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('F002', 'F', "
      "'Fournisseur Deux', FALSE, FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('706000', 'G', "
      "'Ventes', FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  const int32_t achat = Ecriture("AC", 2024, 3, {{5, "606100", 50, 0}, {5, "F001", 0, 50}}, "FA50");
  Ecriture("AC", 2024, 1, {{5, "606100", 9, 0}, {5, "F002", 0, 9}}, "FA60");
  Ecriture("VE", 2024, 2, {{5, "512000", 20, 0}, {5, "706000", 0, 20}}, "V1");
  // The same number in the exercise before, and in another journal.
  Sql("UPDATE ECRITURE SET ECR_ANNEE = 2023 WHERE ECR_MOIS = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_PIECE = 'FA40' WHERE LE_PIECE = 'FA60' AND CPT_CODE = '606100'");

  struct TCas {
    const char *Jnl, *Compte, *Piece;
    bool Utilise;
    const char* Texte;
  };
  const TCas cas[] = {
      {"AC", "F001", "FA50", true, "Cette pièce est déjà présente  dans un journal d'achat pour le tiers \"F001\" !"},
      {"AC", "F002", "FA50", false, ""},  // another supplier
      {"AC", "F002", "FA60", false, ""},  // the previous exercise
      {"AC", "F001", "", false, ""},
      {"VE", "706000", "V1", true, "Cette pièce est déjà présente  dans le journal \"VE\" !"},
      {"VE", "706000", "FA50", false, ""},  // used in another journal
  };
  TFileDoublons file;
  for (const TCas& c : cas) {
    auto g = Grille();
    g->DefinirPosteurDoublon(file.Poster());
    g->SetEnTete(c.Jnl, "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete()) << c.Jnl;
    g->AjouterNouvelleLigne();
    TMemTable& f = g->Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(20);
    f.FieldByName("CPT_CODE").SetAsString(c.Compte);
    g->SortieColonne("CPT_CODE");
    f.FieldByName("LE_PIECE").SetAsString(c.Piece);
    g->SortieColonne("LE_PIECE");
    // Two workers at once; the first one's result is for numbers the row no longer holds.
    EXPECT_EQ(g->ControlesDoublonEnCours(), 2);
    Vue.Doublon.clear();
    Vue.DoublonVisible = true;
    ASSERT_TRUE(file.Vider([&] { return g->ControlesDoublonEnCours(); }));
    EXPECT_EQ(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean(), c.Utilise) << c.Jnl << " " << c.Compte << " " << c.Piece;
    EXPECT_FALSE(f.FieldByName("TMP_FACTURE_VALIDE").AsBoolean());
    EXPECT_EQ(Vue.Doublon, c.Texte) << c.Piece;
    EXPECT_EQ(Vue.DoublonVisible, c.Utilise) << c.Piece;
    f.Cancel();
    g->Generateur().Annuler();
  }

  // A journal numbering invoices checks the invoice number too, in the invoice column.
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_NUM_FACT").SetAsString("O");
  parametre.Post();
  Sql("UPDATE JOURNAL SET JNL_NUM_FACT = 'D' WHERE JNL_CODE = 'VE'");
  Sql("UPDATE LIGNE_ECRITURE SET LE_FACTURE = 'F77' WHERE LE_PIECE = 'V1'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  {
    auto v = Grille();
    v->DefinirPosteurDoublon(file.Poster());
    v->SetEnTete("VE", "03", "2024");
    ASSERT_TRUE(v->ValiderEnTete());
    ASSERT_TRUE(v->InfoJournal().NumFacture);
    v->AjouterNouvelleLigne();
    TMemTable& f = v->Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(20);
    f.FieldByName("CPT_CODE").SetAsString("706000");
    f.FieldByName("LE_PIECE").SetAsString("V9");
    f.FieldByName("LE_FACTURE").SetAsString("F77");
    v->SortieColonne("LE_FACTURE");
    ASSERT_TRUE(file.Vider([&] { return v->ControlesDoublonEnCours(); }));
    EXPECT_FALSE(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean());
    EXPECT_TRUE(f.FieldByName("TMP_FACTURE_VALIDE").AsBoolean());
    EXPECT_EQ(Vue.Doublon, "Cette facture est déjà présente  dans le journal \"VE\" !");
    f.Cancel();
    v->Generateur().Annuler();
  }

  // The stored entry opened again does not find its own piece; the row not being edited keeps its marks.
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  g->DefinirPosteurDoublon(file.Poster());
  TMemTable& f = g->Feuille();
  ASSERT_EQ(f.FieldByName("ECR_CODE").AsInteger(), achat);
  f.Edit();
  f.FieldByName("TMP_PIECE_VALIDE").SetAsBoolean(true);
  g->SortieColonne("LE_PIECE");
  ASSERT_TRUE(file.Vider([&] { return g->ControlesDoublonEnCours(); }));
  EXPECT_FALSE(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean());
  f.Cancel();
  const bool avant = f.FieldByName("TMP_PIECE_VALIDE").AsBoolean();
  g->SortieColonne("LE_PIECE");
  ASSERT_TRUE(file.Vider([&] { return g->ControlesDoublonEnCours(); }));
  EXPECT_EQ(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean(), avant);
}

// Once the entry balances, the rows lose their duplicate marks and the warning goes: the stored lines no longer
// show the piece in red; the row posted stays the current one.
TEST_P(SaisieGrilleMagasin, MarquesDeDoublonEffaceesALEquilibre) {
  ASSERT_TRUE(Ouvert());
  Ecriture("AC", 2024, 3, {{5, "606100", 50, 0}, {5, "F001", 0, 50}}, "FA50");
  TFileDoublons file;
  auto g = Grille();
  g->DefinirPosteurDoublon(file.Poster());
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  TMemTable& f = g->Feuille();
  g->AjouterNouvelleLigne();
  f.FieldByName("LE_JOUR").SetAsInteger(20);
  f.FieldByName("CPT_CODE").SetAsString("F001");
  g->SortieColonne("CPT_CODE");
  f.FieldByName("LE_PIECE").SetAsString("FA50");
  g->SortieColonne("LE_PIECE");
  ASSERT_TRUE(file.Vider([&] { return g->ControlesDoublonEnCours(); }));
  ASSERT_TRUE(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean());
  ASSERT_TRUE(Vue.DoublonVisible);
  f.FieldByName("LE_LIB").SetAsString("Facture");
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(30));
  ASSERT_TRUE(g->PosterLigne());
  // Unbalanced, the mark stays.
  ASSERT_EQ(f.FieldByName("LE_CRE_ORG").AsCurrency(), Mt(30));
  ASSERT_TRUE(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean());
  f.Last();
  ASSERT_TRUE(Taper(*g, 20, "606100", 30, 0));
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), "606100");
  EXPECT_FALSE(Vue.DoublonVisible);
  for (f.First(); !f.Eof(); f.Next()) {
    EXPECT_FALSE(f.FieldByName("TMP_PIECE_VALIDE").AsBoolean()) << f.FieldByName("CPT_CODE").AsString();
    EXPECT_FALSE(f.FieldByName("TMP_FACTURE_VALIDE").AsBoolean()) << f.FieldByName("CPT_CODE").AsString();
  }
}

// A worker whose connection cannot be opened calls nothing back and is no longer counted; each worker has an
// alias of its own.
TEST_P(SaisieGrilleMagasin, DoublonDePieceEnEchec) {
  ASSERT_TRUE(Ouvert());
  TFileDoublons file;
  TControleDoublonPiece controle(file.Poster());
  TConnexionComptaThread connexion;
  connexion.Fichier = "/nulle/part/D_COMPTA.MDB";
  connexion.TypeMoteur = TTypeMoteurKEL::SQLite();
  TDemandeDoublonPiece demande;
  demande.KbmEnEditionThread = true;
  demande.JnlNatThread = 2;
  demande.LePieceThread = "P1";
  int appels = 0;
  controle.Lancer(demande, connexion, [&](const TResultatDoublonPiece&) { ++appels; });
  controle.Lancer(demande, connexion, [&](const TResultatDoublonPiece&) { ++appels; });
  EXPECT_EQ(controle.EnCours(), 2);
  ASSERT_TRUE(file.Vider([&] { return controle.EnCours(); }));
  EXPECT_EQ(appels, 0);

  const std::string a = AliasThreadDoublon(), b = AliasThreadDoublon();
  EXPECT_NE(a, b);
  for (const std::string& alias : {a, b}) {
    ASSERT_EQ(alias.size(), 28u);
    EXPECT_EQ(alias.rfind("DB_D_THREADDOUBLON", 0), 0u);
    EXPECT_EQ(alias.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-/*_", 18),
              std::string::npos);
  }
}

// The year-end offers: every right shown when inactive; active, the journal's nature, the roots of the lines,
// one sub-entry per line with its occurrence, the date after the revision date, a loan only in credit.
TEST_P(SaisieGrilleMagasin, OffresDesAssistantsDeFinDExercice) {
  ASSERT_TRUE(Ouvert());
  const auto droit = [](const std::string& Code, bool Donne) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = '" + Code + "'");
    if (Donne) KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('" + Code + "')");
    ChargerSecuritesEnMemoire();
  };
  for (const TLigneTableORI& l : TableOffresORI()) droit(l.Droit, true);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('164000', 'G', "
      "'Emprunts', FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const auto visibles = [&] {
    std::vector<int32_t> r;
    for (int32_t i = 0; i < NbOffresORI; ++i)
      if (Vue.Offres[static_cast<size_t>(i)].Visible) r.push_back(i);
    return r;
  };

  {
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    g->AfficherORI(false);
    EXPECT_FALSE(Vue.OffresActives);
    EXPECT_EQ(visibles().size(), static_cast<size_t>(NbOffresORI));
    droit("RCHM", false);
    g->AfficherORI(false);
    EXPECT_FALSE(Vue.Offres[oriChargesMixtes].Visible);
    droit("RCHM", true);
  }

  for (const double revisionJour : {14.0, 15.0}) {
    Reglages.DateRevision = EncodeDate(2024, 3, static_cast<int>(revisionJour));
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    ASSERT_TRUE(Taper(*g, 15, "606100", 10, 0));
    ASSERT_TRUE(Taper(*g, 15, "606100", 20, 0));
    ASSERT_TRUE(Taper(*g, 15, "627000", 5, 0));
    ASSERT_TRUE(Taper(*g, 15, "606100", 30, 0));
    g->AjouterNouvelleLigne();
    g->Feuille().FieldByName("LE_JOUR").SetAsInteger(15);
    g->AfficherORI(true);
    EXPECT_TRUE(Vue.OffresActives);
    const TOffreORI& mixtes = Vue.Offres[oriChargesMixtes];
    EXPECT_TRUE(mixtes.Visible);
    EXPECT_EQ(mixtes.Tag, 1);
    EXPECT_EQ(mixtes.Hint, "606100");
    EXPECT_EQ(mixtes.Comptes, (std::vector<std::string>{"606100", "606100", "627000", "606100"}));
    EXPECT_EQ(mixtes.Occurrences, (std::vector<int32_t>{1, 2, 1, 3}));
    // Bank charges and loans are treasury offers: a purchase journal never shows them, whatever its lines.
    EXPECT_FALSE(Vue.Offres[oriAgios].Visible);
    EXPECT_FALSE(Vue.Offres[oriEmprunt].Visible);
    // An accrual is offered only for a row dated after the revision date.
    EXPECT_EQ(Vue.Offres[oriFNP].Visible, revisionJour == 14.0) << revisionJour;
    EXPECT_EQ(Vue.Offres[oriANP].Visible, revisionJour == 14.0) << revisionJour;
    // Sales offers stay hidden on a purchase journal.
    EXPECT_FALSE(Vue.Offres[oriFAE].Visible);

    EXPECT_EQ(g->ValeurORI("606", 0).Montant, Mt(10));
    const TValeurORI deuxieme = g->ValeurORI("606", 2);
    EXPECT_EQ(deuxieme.Compte, "606100");
    EXPECT_EQ(deuxieme.Montant, Mt(20));
    EXPECT_EQ(deuxieme.TypeMontant, 'D');
    EXPECT_EQ(deuxieme.Libelle, "Achat 606100");
    EXPECT_EQ(deuxieme.LibelleCompte, "Fournitures");
    EXPECT_EQ(deuxieme.Date, EncodeDate(2024, 3, 15));
    EXPECT_TRUE(g->ValeurORI("606", 4).Compte.empty());
  }

  // A loan line in the treasury journal: offered in credit with an amount, not in debit.
  for (const bool credit : {false, true}) {
    auto g = Grille();
    g->SetEnTete("CA", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    ASSERT_TRUE(Taper(*g, 15, "164000", credit ? 0 : 500, credit ? 500 : 0));
    g->AjouterNouvelleLigne();
    g->AfficherORI(true);
    EXPECT_EQ(Vue.Offres[oriEmprunt].Visible, credit) << credit;
    EXPECT_EQ(g->EmpruntAuCredit(), credit);
    EXPECT_FALSE(Vue.Offres[oriChargesMixtes].Visible);
  }
}

// The assistants' double records what the grid opens.
class TAppelORIGrille : public TAppelORI {
public:
  std::vector<std::string> Appels;
  void LancerAssistant(TCodeORI Code) override { Appels.push_back("code " + std::to_string(Code)); }
  void Immobilisations(IGenererEcriture&, int32_t Ligne) override { Noter("Immobilisations", Ligne); }
  void Emprunt(IGenererEcriture&, int32_t Ligne) override { Noter("Emprunt", Ligne); }
  void ChMixte(IGenererEcriture&, int32_t Ligne) override { Noter("ChMixte", Ligne); }
  void NonParv(const std::string& Nature, IGenererEcriture&, int32_t Ligne) override { Noter(Nature, Ligne); }
  void VMP(IGenererEcriture&, int32_t Ligne) override { Noter("VMP", Ligne); }
  void Periodique(IGenererEcriture&, int32_t Ligne, bool Saisie) override {
    Noter(Saisie ? "Periodique" : "Periodique hors saisie", Ligne);
  }

private:
  void Noter(const std::string& Quoi, int32_t Ligne) { Appels.push_back(Quoi + " " + std::to_string(Ligne)); }
};

// The double installed for a test, with every assistant's right given.
struct TAssistantsInstalles {
  std::shared_ptr<TAppelORIGrille> Appel = std::make_shared<TAppelORIGrille>();
  TAssistantsInstalles() {
    DefinirAppelORI(Appel);
    for (const TLigneTableORI& l : TableOffresORI()) {
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = '" + std::string(l.Droit) + "'");
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('" + std::string(l.Droit) + "')");
    }
    ChargerSecuritesEnMemoire();
  }
  ~TAssistantsInstalles() { DefinirAppelORI(nullptr); }
};

// A menu entry or sub-entry chosen: by code when inactive; on the entry's lines when active, the sub-entry's
// occurrence choosing the line; the periodic list grown by a confirmed account, which then leaves the offer.
TEST_P(SaisieGrilleMagasin, AssistantsOuvertsDepuisLeMenu) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  TAppelORIGrille* appel = assistants.Appel.get();
  Reglages.DateRevision = EncodeDate(2024, 3, 1);
  auto g = Grille();
  g->SetEnTete("AC", "03", "2024");
  ASSERT_TRUE(g->ValiderEnTete());
  g->AfficherORI(false);
  g->MenuItemAccederORI(oriChargesMixtes);
  EXPECT_EQ(g->OffresORI()[oriChargesMixtes].Tag, 0);
  EXPECT_EQ(Vue.Offres[oriChargesMixtes].Tag, 0);

  ASSERT_TRUE(Taper(*g, 15, "606100", 10, 0));
  ASSERT_TRUE(Taper(*g, 15, "606100", 20, 0));
  g->AjouterNouvelleLigne();
  g->Feuille().FieldByName("LE_JOUR").SetAsInteger(15);
  g->AfficherORI(true);
  EXPECT_EQ(g->OffresORI()[oriChargesMixtes].Tag, 1);
  g->ClickSousMenuORI(oriChargesMixtes, "606&100", 2);
  g->MenuItemAccederORI(oriFNP);
  g->MenuItemAccederORI(oriImmobilisations);
  EXPECT_EQ(appel->Appels, (std::vector<std::string>{"code 30", "ChMixte 1", "FAR 0", "Immobilisations -1"}));
  EXPECT_FALSE(g->AjouterORI(oriImmobilisations));
  EXPECT_TRUE(g->AjouterORI(oriChargesMixtes));
  g->ActiverOffresORI();
  EXPECT_TRUE(g->AjouterORI(oriImmobilisations));

  // Without the assistants installed nothing is followed, nothing is asked.
  g->GestionPeriodiqueORI("", false);
  EXPECT_TRUE(Messages.empty());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  g->AfficherORI(true);
  EXPECT_TRUE(g->OffresORI()[oriChargesPeriodiques].Visible);
  Reponse = mrNo;
  g->GestionPeriodiqueORI("", false);
  ASSERT_EQ(Messages, (std::vector<std::string>{
                          "Voulez-vous ajouter le compte \"606100\" à l'DAZ \"Charges périodiques\" ?"}));
  EXPECT_TRUE(g->AjouterORI(oriChargesPeriodiques));
  Reponse = mrYes;
  g->ClickSousMenuORI(oriChargesPeriodiques, "606100", 1);
  EXPECT_FALSE(g->AjouterORI(oriChargesPeriodiques));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CPT_CODE FROM CHARGE_LISTE");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(q->Fields()[0]->AsString(), "606100");
  EXPECT_FALSE(g->OffresORI()[oriChargesPeriodiques].Visible);
}

// Outside an entry, the account made current marks the assistants concerning it: periodic charges and products
// on an account they follow where the journal lets them, securities on a treasury journal's securities account
// not in the securities yet, the fees return on a fees account of a treasury journal; the other rows never.
// Inside an entry the marks are left as they are.
TEST_P(SaisieGrilleMagasin, MarquesDesAssistantsHorsEcriture) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  ComptesGeneraux({{"606200", "Energie"}, {"706000", "Prestations"}, {"503000", "Actions"}, {"508100", "Obligations"},
                   {"622600", "Honoraires"}, {"218300", "Matériel"}});
  for (const char* c : {"606100", "706000"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES ('%s')", c));
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB) VALUES ('508100', 'Obligations')");
  const std::vector<int32_t> marquables{oriChargesPeriodiques, oriVMP, oriDAS2, oriProduitsPeriodiques};
  struct TCas {
    const char *Journal, *Compte;
    std::vector<int32_t> Marques;
  };
  const TCas cas[] = {
      {"AC", "606100", {oriChargesPeriodiques}}, {"AC", "606200", {}},       {"AC", "706000", {}},
      {"CA", "606100", {oriChargesPeriodiques}}, {"CA", "706000", {oriProduitsPeriodiques}},
      {"CA", "503000", {oriVMP}},                {"CA", "508100", {}},       {"AC", "503000", {}},
      {"CA", "622600", {oriDAS2}},               {"AC", "622600", {}},       {"CA", "218300", {}},
  };
  for (const TCas& c : cas) {
    auto g = Grille();
    g->SetEnTete(c.Journal, "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    Vue.Marquages = 0;
    g->SetCompteCourant(c.Compte);
    ASSERT_EQ(Vue.Marquages, 1) << c.Journal << c.Compte;
    std::vector<int32_t> marques;
    for (int32_t i = 0; i < NbOffresORI; ++i)
      if (Vue.Marques[static_cast<size_t>(i)]) marques.push_back(i);
    EXPECT_EQ(marques, c.Marques) << c.Journal << c.Compte;
  }
  // Without the right of the periodic charges the followed account is not marked.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RCHP'");
  ChargerSecuritesEnMemoire();
  {
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    EXPECT_FALSE(g->MarquesORICompte("606100")[oriChargesPeriodiques]);
  }

  Ecriture("CA", 2024, 3, {{15, "503000", 100, 0}, {15, "512000", 0, 100}});
  auto g = MoisCharge("CA");
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->NumEcr(), -1);
  Vue.Marquages = 0;
  g->SetCompteCourant("622600");
  EXPECT_EQ(Vue.Marquages, 0);
}

// A balanced entry stored: its fixed-asset assistant opened on the whole entry before the storing, then every
// offer armed again; not once the item was chosen while typing, nor with the dossier's link turned off.
TEST_P(SaisieGrilleMagasin, AssistantsProposesAuStockage) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  TAppelORIGrille* appel = assistants.Appel.get();
  ComptesGeneraux({{"218300", "Matériel de bureau"}});
  ParametresDossier();
  const struct {
    bool Liaison, ChoisiAvant;
    std::vector<std::string> Attendus;
  } cas[] = {{false, false, {"Immobilisations -1"}},
             {false, true, {"Immobilisations -1"}},
             {true, false, {}}};
  for (const auto& c : cas) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (c.Liaison ? "TRUE" : "FALSE"));
    appel->Appels.clear();
    auto g = Grille();
    g->BoutonORIVisible = true;
    g->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    ASSERT_TRUE(Taper(*g, 12, "218300", 100, 0));
    if (c.ChoisiAvant) {
      g->AfficherORI(true);
      g->MenuItemAccederORI(oriImmobilisations);
      EXPECT_FALSE(g->AjouterORI(oriImmobilisations));
    }
    ASSERT_TRUE(Taper(*g, 12, "F001", 0, 100));
    // The one call made is the one chosen from the menu.
    EXPECT_EQ(appel->Appels, c.Attendus) << c.Liaison << c.ChoisiAvant;
    EXPECT_TRUE(g->AjouterORI(oriImmobilisations));
    EXPECT_FALSE(g->ActifORI());
  }
}

// A securities line posted in a new treasury entry opens the securities assistant on that line (the entry's
// last), each such line in turn; not a line on another account, not with the dossier's link off, not once the
// item was chosen from the menu for the line, not on a stored entry changed.
TEST_P(SaisieGrilleMagasin, TitresProposesALaLigne) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  TAppelORIGrille* appel = assistants.Appel.get();
  ComptesGeneraux({{"503000", "Actions"}, {"508100", "Obligations"}});
  ParametresDossier();
  // One line keyed as the window does: its account column left, then the row posted.
  const auto ligne = [](TSaisieEcrGrille& G, const std::string& Compte, double Debit, double Credit) {
    G.AjouterNouvelleLigne();
    TMemTable& f = G.Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(12);
    f.FieldByName("CPT_CODE").SetAsString(Compte);
    G.SortieColonne("CPT_CODE");
    f.FieldByName("LE_LIB").SetAsString("Titres");
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(Debit));
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(Mt(Credit));
    return G.PosterLigne();
  };
  for (const bool liaison : {false, true}) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (liaison ? "TRUE" : "FALSE"));
    appel->Appels.clear();
    auto g = Grille();
    g->BoutonORIVisible = true;
    g->SetEnTete("CA", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    ASSERT_TRUE(ligne(*g, "503000", 300, 0));
    ASSERT_TRUE(ligne(*g, "508100", 200, 0));
    ASSERT_TRUE(ligne(*g, "512000", 0, 500));
    const std::vector<std::string> attendus = liaison ? std::vector<std::string>() : std::vector<std::string>{"VMP 0", "VMP 1"};
    EXPECT_EQ(appel->Appels, attendus) << liaison;
    EXPECT_EQ(Lignes("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '508100'").size(), 1u) << liaison;
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
  }
  Sql("UPDATE PARAMETRE SET PAR_LIAISON_ORI = FALSE");

  // The item chosen from the menu while the line is keyed (no line of the entry on it yet: nothing opens): the
  // posting of that line does not offer it again.
  {
    appel->Appels.clear();
    auto g = Grille();
    g->BoutonORIVisible = true;
    g->SetEnTete("CA", "03", "2024");
    ASSERT_TRUE(g->ValiderEnTete());
    g->AjouterNouvelleLigne();
    TMemTable& f = g->Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(12);
    f.FieldByName("CPT_CODE").SetAsString("503000");
    g->SortieColonne("CPT_CODE");
    ASSERT_TRUE(g->OffresORI()[oriVMP].Visible);
    g->MenuItemAccederORI(oriVMP);
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(300));
    ASSERT_TRUE(g->PosterLigne());
    EXPECT_TRUE(appel->Appels.empty());
  }

  // A stored entry changed on its securities line offers nothing.
  Ecriture("CA", 2024, 3, {{12, "503000", 100, 0}, {12, "512000", 0, 100}});
  appel->Appels.clear();
  auto g = MoisCharge("CA");
  ASSERT_TRUE(g);
  g->BoutonORIVisible = true;
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("503000"))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  f.Edit();
  g->SortieColonne("CPT_CODE");
  ASSERT_TRUE(g->OffresORI()[oriVMP].Visible);
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(90));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_TRUE(appel->Appels.empty());
}

// A posted line on an account the periodic charges assistant follows opens it on that line; not a class 6 account
// it does not follow, not a product account in a purchases journal, not with the dossier's link off, nothing while
// the revision base is closed.
TEST_P(SaisieGrilleMagasin, ChargesPeriodiquesALaLigne) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  TAppelORIGrille* appel = assistants.Appel.get();
  ComptesGeneraux({{"706000", "Prestations"}});
  ParametresDossier();
  const auto saisir = [&] {
    appel->Appels.clear();
    auto g = Grille();
    g->SetEnTete("AC", "03", "2024");
    if (!g->ValiderEnTete()) return std::vector<std::string>{"non chargé"};
    for (const auto& [compte, debit, credit] :
         {std::tuple{"606100", 100, 0}, std::tuple{"627000", 20, 0}, std::tuple{"706000", 0, 5}, std::tuple{"F001", 0, 115}})
      if (!Taper(*g, 12, compte, debit, credit)) return std::vector<std::string>{std::string("refusée ") + compte};
    return appel->Appels;
  };
  EXPECT_EQ(saisir(), std::vector<std::string>{});
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  for (const char* c : {"606100", "706000"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES ('%s')", c));
  for (const bool liaison : {false, true}) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (liaison ? "TRUE" : "FALSE"));
    const std::vector<std::string> attendus = liaison ? std::vector<std::string>() : std::vector<std::string>{"Periodique 0"};
    EXPECT_EQ(saisir(), attendus) << liaison;
  }
}

// The program's offers on a line, the items' windows standing in: a securities movement and a periodic item are
// recorded under the line's code, as those windows record them.
class TAppelORIElements : public TAppelORIEcriture {
protected:
  bool OffreDisponible(TCodeORI) const override { return true; }
  void EnregistrerMouvementVMP(const TValeursVMPORI& V) override {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO LIGNE_VMP (VMP_CODE, LE_CODE, LGN_VMP_LIB, LGN_VMP_MODE, "
                                                "LGN_VMP_MONTANT) VALUES (1, %d, 'Titres', 'A', %.2f)",
                                                V.LeCode, V.Debit.EnDouble()));
  }
  void SaisirNonParv(const TValeursNonParvORI& V) override {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO FAC_ECRITURE (ECR_CODE, FAC_CPT_HT, EA_CODE_NATURE) VALUES (%d, '%s', '%s')",
                                                V.EcrCode, Trim(V.Compte).c_str(), V.Nature.c_str()));
  }
  void SaisirPeriodique(int32_t, int32_t, const TLigneEcriture& Ligne, bool) override {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, LE_CODE, CPER_COCHER, "
                                                "CPER_GENERER) VALUES (%d, '%s', %d, TRUE, FALSE)",
                                                ++FCperCode, Trim(Ligne.CPT_CODE).c_str(), Ligne.LE_CODE));
  }

private:
  int32_t FCperCode = 0;
};

// A treasury entry with a securities line and a line on a periodic account, typed on the direct and on the
// synchronised generator: the securities movement, the periodic item and the invoice to receive recorded while it
// is typed end under the codes of its stored lines and header (the synchronised generator's temporary codes
// replaced by the server's once it is sent).
TEST_P(SaisieGrilleMagasin, ElementsDesAssistantsSousLesCodesDesLignesStockees) {
  ASSERT_TRUE(Ouvert());
  TAssistantsInstalles assistants;
  DefinirAppelORI(std::make_shared<TAppelORIElements>());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  ChargerSecuritesEnMemoire();
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  ComptesGeneraux({{"503000", "Actions"}});
  ParametresDossier();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB) VALUES ('503000', 'Actions')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES ('606100')");
  const auto revision = [](const std::string& Requete) { return LignesRequete(Requete, "DB_D_REVISION"); };
  for (const bool locale : {false, true}) {
    SCOPED_TRACE(locale ? "synchronisée" : "directe");
    std::unique_ptr<IGenererEcriture> generateur;
    if (locale) generateur = std::make_unique<TGenererEcritureLocale>();
    else generateur = std::make_unique<TGenererEcriture>();
    TSaisieEcrGrille g(Vue, std::move(generateur), Reglages);
    g.BoutonORIVisible = true;
    g.SetEnTete("CA", "03", "2024");
    ASSERT_TRUE(g.ValiderEnTete());
    // The securities line keyed as the window does: its account column left, then the row posted.
    g.AjouterNouvelleLigne();
    TMemTable& f = g.Feuille();
    f.FieldByName("LE_JOUR").SetAsInteger(12);
    f.FieldByName("CPT_CODE").SetAsString("503000");
    g.SortieColonne("CPT_CODE");
    f.FieldByName("LE_LIB").SetAsString("Titres");
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(300));
    ASSERT_TRUE(g.PosterLigne());
    ASSERT_TRUE(Taper(g, 12, "606100", 100, 0));
    // The invoice to receive offered on that line, from the menu.
    g.ClickSousMenuORI(oriFNP, "606100", 0);
    if (locale) {
      // Recorded under the lines' temporary codes while the entry waits to be sent.
      const std::vector<std::string> vmp = revision("SELECT LE_CODE FROM LIGNE_VMP");
      ASSERT_EQ(vmp.size(), 1u);
      EXPECT_LT(std::stoi(vmp[0]), -1);
    }
    ASSERT_TRUE(Taper(g, 12, "512000", 0, 400));
    const auto code = [](const char* Compte) {
      const std::vector<std::string> l =
          Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = '%s'", Compte));
      return l.size() == 1 ? l[0] : std::string("lignes: ") + std::to_string(l.size());
    };
    EXPECT_EQ(revision("SELECT LE_CODE, LGN_VMP_MONTANT FROM LIGNE_VMP"),
              std::vector<std::string>{code("503000") + "|300"});
    EXPECT_EQ(revision("SELECT LE_CODE, CPT_CODE FROM CHARGE_PERIODIQUE"),
              std::vector<std::string>{code("606100") + "|606100"});
    const std::vector<std::string> entete = Lignes("SELECT ECR_CODE FROM ECRITURE");
    ASSERT_EQ(entete.size(), 1u);
    EXPECT_EQ(revision("SELECT ECR_CODE, FAC_CPT_HT FROM FAC_ECRITURE"), std::vector<std::string>{entete[0] + "|606100"});
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM FAC_ECRITURE");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM LIGNE_VMP");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CHARGE_PERIODIQUE");
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
  }
}

// The tool windows' side of the sheet: an account from the chart writes the row (none past the last row); the
// lettering refused without account, on an account that may not be lettered or has left the chart; a lettering
// done while the entry is being changed survives its posting; the journal print's period.
TEST_P(SaisieGrilleMagasin, OutilsDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  {
    auto g = MoisCharge("AC", "05");
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->Feuille().IsEmpty());
    EXPECT_FALSE(g->CompteChoisiDansPlan("606100"));
    EXPECT_TRUE(g->Feuille().IsEmpty());
    TDateTime d = 0, f = 0;
    ASSERT_TRUE(g->PeriodeEditionJournal(d, f));
    EXPECT_EQ(std::make_pair(d, f), std::make_pair(Reglages.DebutExercice, Reglages.FinExercice));
    g->AjouterNouvelleLigne();
    EXPECT_TRUE(g->CompteChoisiDansPlan("606100"));
    EXPECT_EQ(g->Feuille().FieldByName("CPT_CODE").AsString(), "606100");
    EXPECT_EQ(g->Feuille().FieldByName("LE_LIB").AsString(), "Fournitures");
    std::string compte;
    int32_t le = -1;
    g->AnnulerLigne();
    g->Feuille().Cancel();
    EXPECT_FALSE(g->PreparerLettrage(compte, le));
    EXPECT_EQ(Messages, std::vector<std::string>{"Aucun compte sélectionné !"});
  }

  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  for (const bool mois : {true, false}) {
    g->LimiterAuMois = mois;
    TDateTime d = 0, fin = 0;
    ASSERT_TRUE(g->PeriodeEditionJournal(d, fin));
    EXPECT_EQ(d, mois ? EncodeDate(2024, 3, 1) : Reglages.DebutExercice);
    EXPECT_EQ(fin, EncodeDate(2024, 3, 31));
  }
  g->LimiterAuMois = true;

  // The amount search's result goes into the row being typed, on the account's usual side for purchases.
  EXPECT_FALSE(g->AppliquerRechercheSomme("F001", Mt(-25)));
  f.Last();
  g->AjouterNouvelleLigne();
  for (const auto& [c, credit] : {std::pair<const char*, bool>{"F001", true}, {"606100", false}}) {
    ASSERT_TRUE(g->AppliquerRechercheSomme(c, Mt(-25)));
    EXPECT_EQ(f.FieldByName("CPT_CODE").AsString(), c);
    EXPECT_EQ(f.FieldByName(credit ? "LE_CRE_ORG" : "LE_DEB_ORG").AsCurrency(), Mt(25)) << c;
    EXPECT_EQ(f.FieldByName(credit ? "LE_DEB_ORG" : "LE_CRE_ORG").AsCurrency(), Currency()) << c;
  }
  g->AnnulerLigne();
  f.Cancel();

  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  const int32_t leFournisseur = f.FieldByName("LE_CODE").AsInteger();
  Messages.clear();
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = 'N' WHERE CPT_CODE = 'F001'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  std::string compte;
  int32_t le = -1;
  EXPECT_FALSE(g->PreparerLettrage(compte, le));
  EXPECT_EQ(Messages, std::vector<std::string>{"Le compte en cours n'est pas lettrable !"});
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = 'O' WHERE CPT_CODE = 'F001'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  ASSERT_TRUE(g->PreparerLettrage(compte, le));
  EXPECT_EQ(compte, "F001");
  EXPECT_EQ(le, leFournisseur);

  // The entry changed and left unbalanced, then its supplier line lettered by the window.
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("606100"))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_TRUE(ChangerDebit(*g, 90));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = 'AB', LE_LET_PARTIEL = TRUE WHERE LE_CODE = %d", leFournisseur));
  g->ApresLettrage(leFournisseur);
  ASSERT_TRUE(f.Locate("LE_CODE", {Variant(static_cast<int64_t>(leFournisseur))}, 0));
  EXPECT_EQ(f.FieldByName("LE_LET").AsString(), "AB");
  f.Last();
  ASSERT_TRUE(Taper(*g, 14, "627000", 10, 0));
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", e)), std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d AND LE_LET_PARTIEL = TRUE", leFournisseur)),
            std::vector<std::string>{"AB"});

  // A balanced entry: the sheet is read again on the line, which shows the new lettering.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = 'AC' WHERE LE_CODE = %d", leFournisseur));
  g->ApresLettrage(leFournisseur);
  EXPECT_EQ(f.FieldByName("LE_CODE").AsInteger(), leFournisseur);
  EXPECT_EQ(f.FieldByName("LE_LET").AsString(), "AC");

  Sql("DELETE FROM COMPTE WHERE CPT_CODE = 'F001'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  EXPECT_THROW(
      try { g->PreparerLettrage(compte, le); } catch (const EGestion& x) {
        EXPECT_EQ(Trim(x.what()), "Fichier incorrect");
        throw;
      },
      EGestion);
}

// The third parties by account and source, their payment mode; the fees return follows a supplier of a purchase
// entry once, by its dossier third-party code, and never one without a card.
TEST_P(SaisieGrilleMagasin, TiersEtDAS2) {
  ASSERT_TRUE(Ouvert());
  const auto inserer = [](const std::string& Alias, const std::string& Requete) {
    return KELBdd::ExecuterSQLInsert(Alias, Requete, true);
  };
  const int32_t dossier = inserer("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F001', 'Un', 'N', 0)");
  inserer("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F001', 'Un bis', 'N', 0)");
  const int32_t client =
      inserer("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_REGL, TIER_COM, BQE_CODE) VALUES ('C001', 'Client', 'C', 'N', 0)");
  const int32_t banque = inserer("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F002', 'Deux', 'N', 0)");
  inserer("DB_D_COMPTA", Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_REGL) VALUES (%d, 'Banque', 'V')", banque));
  // The firm's codes run apart from the dossier's.
  inserer("DB_C_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F000', 'Autre', 'N', 0)");
  inserer("DB_C_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F000', 'Autre', 'N', 0)");
  const int32_t commun =
      inserer("DB_C_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('F001', 'Commun', 'N', 0)");
  ASSERT_NE(dossier, commun);
  auto g = Grille();
  EXPECT_EQ(g->CodeTiers("F001", true), dossier);
  EXPECT_EQ(g->CodeTiers("F001", false), commun);
  EXPECT_EQ(g->CodeTiers("F009", true), 0);
  EXPECT_EQ(g->ModeReglementTiers("F001"), "R");
  EXPECT_EQ(g->ModeReglementTiers("F002"), "V");
  EXPECT_EQ(g->ModeReglementTiers("C001"), "C");
  EXPECT_EQ(g->ModeReglementTiers("F009"), "R");
  EXPECT_GT(client, 0);

  // The third-party items' marks by account and journal: a fees account takes a card in a treasury journal only,
  // when it has a dossier third party.
  inserer("DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_COM, BQE_CODE) VALUES ('627000', 'Banque', 'N', 0)");
  g->ChargerTiers();
  using M = TSaisieEcrGrille::TMarqueTiers;
  const struct {
    const char *Journal, *Compte;
    M Dossier, Commun;
  } marques[] = {{"AC", "F001", M::Tiers, M::Tiers},
                 {"AC", "F002", M::Tiers, M::AjouterTiers},
                 {"AC", "F009", M::AjouterTiers, M::AjouterTiers},
                 {"AC", "C001", M::Tiers, M::Aucune},
                 {"AC", "627000", M::Aucune, M::Aucune},
                 {"CA", "627000", M::Tiers, M::Aucune},
                 {"CA", "606100", M::Aucune, M::Aucune}};
  for (const auto& c : marques) {
    auto h = Grille();
    h->SetEnTete(c.Journal, "03", "2024");
    ASSERT_TRUE(h->ValiderEnTete());
    EXPECT_EQ(h->MarquerMenuTiers().Dossier, M::Aucune);
    h->SetCompteCourant(c.Compte);
    const TSaisieEcrGrille::TMarquesTiers m = h->MarquerMenuTiers();
    EXPECT_EQ(m.Dossier, c.Dossier) << c.Journal << " " << c.Compte;
    EXPECT_EQ(m.Commun, c.Commun) << c.Journal << " " << c.Compte;
  }

  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RDA2')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  ChargerSecuritesEnMemoire();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('622600', 'G', "
      "'Honoraires', FALSE, FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('F003', 'F', "
      "'Sans fiche', FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  const auto das2 = [] { return LignesRequete("SELECT TIER_CODE FROM DAS2 ORDER BY TIER_CODE", "DB_D_REVISION"); };
  for (const char* fournisseur : {"F003", "F001"}) {
    auto h = Grille();
    h->SetEnTete("AC", "03", "2024");
    ASSERT_TRUE(h->ValiderEnTete());
    ASSERT_TRUE(Taper(*h, 15, "622600", 100, 0));
    h->AjouterNouvelleLigne();
    h->Feuille().FieldByName("LE_JOUR").SetAsInteger(15);
    h->Feuille().FieldByName("CPT_CODE").SetAsString(fournisseur);
    h->SetCompteCourant(fournisseur);
    const bool fiche = std::string(fournisseur) == "F001";
    EXPECT_EQ(h->ConditionLigneORI(oriDAS2, "622600"), fiche) << fournisseur;
    Messages.clear();
    Reponse = mrNo;
    h->GestionDAS2("");
    EXPECT_EQ(Messages, std::vector<std::string>{Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"DAS2\" ?",
                                                        fournisseur)});
    EXPECT_TRUE(h->AjouterORI(oriDAS2));
    EXPECT_TRUE(das2().empty());
    Reponse = mrYes;
    h->ClickSousMenuORI(oriDAS2, "622&600", 1);
    EXPECT_FALSE(h->AjouterORI(oriDAS2));
    EXPECT_EQ(das2(), fiche ? std::vector<std::string>{std::to_string(dossier)} : std::vector<std::string>{});
    EXPECT_FALSE(h->ConditionLigneORI(oriDAS2, "622600"));
    h->AnnulerLigne();
    h->Feuille().Cancel();
  }
}

// The invoice viewer's document of the row: the entry's link in a piece journal, the line's own in a slip journal
// (not the entry's), 0 on a row without one or on an empty sheet.
TEST_P(SaisieGrilleMagasin, DocumentDeLaFactureDeLaLigne) {
  ASSERT_TRUE(Ouvert());
  const int32_t piece = Ecriture("AC", 2024, 3, {{14, "606100", 60, 0}, {14, "F001", 0, 60}});
  const int32_t bordereau = Ecriture("CA", 2024, 3, {{14, "606100", 60, 0}, {14, "531000", 0, 60}});
  Sql(Format("UPDATE ECRITURE SET ECR_GED = 'GED;7' WHERE ECR_CODE = %d", piece));
  Sql(Format("UPDATE ECRITURE SET ECR_GED = 'GED;9' WHERE ECR_CODE = %d", bordereau));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_GED = 'GED;8' WHERE ECR_CODE = %d AND CPT_CODE = '606100'", bordereau));
  const struct {
    const char *Journal, *Compte;
    int32_t Document;
  } cas[] = {{"AC", "606100", 7}, {"AC", "F001", 7}, {"CA", "606100", 8}, {"CA", "531000", 0}};
  for (const auto& c : cas) {
    auto g = MoisCharge(c.Journal);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->Feuille().Locate("CPT_CODE", {Variant(std::string(c.Compte))}, 0));
    EXPECT_EQ(g->DocumentFactureLigne(), c.Document) << c.Journal << " " << c.Compte;
  }
  auto g = MoisCharge("AC", "04");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->DocumentFactureLigne(), 0);
}

// Document links: in a piece journal a link written from any row of a three-line entry reaches every row and the
// stored entry, which keeps its invoice type; what the button is told then; in a slip journal the row's own line
// link, and the removal of an entry's link from a row without one, kept when answered No.
TEST_P(SaisieGrilleMagasin, LiensDesDocuments) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  const int32_t e = Ecriture("AC", 2024, 3, {{14, "606100", 60, 0}, {14, "627000", 40, 0}, {14, "F001", 0, 100}});
  Sql(Format("UPDATE ECRITURE SET ECR_TYPE_FACT = 2 WHERE ECR_CODE = %d", e));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  {
    auto g = MoisCharge("AC");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->NiveauGED(), 'P');
    TMemTable& f = g->Feuille();
    ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("627000"))}, 0));
    ASSERT_TRUE(g->ApresDefilement());
    int32_t daa = 0;
    EXPECT_FALSE(g->EnregistrerLienGED("document", 'P', daa));
    ASSERT_TRUE(g->EnregistrerLienGED("GED;42", 'P', daa));
    EXPECT_EQ(daa, 42);
    int n = 0;
    for (f.First(); !f.Eof(); f.Next(), ++n) EXPECT_EQ(f.FieldByName("ECR_GED").AsString(), "GED;42");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(g->Generateur().GetEcriture().ECR_GED, "GED;42");
    EXPECT_EQ(Lignes(Format("SELECT ECR_GED, ECR_TYPE_FACT FROM ECRITURE WHERE ECR_CODE = %d", e)),
              std::vector<std::string>{"GED;42|2"});
    ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("F001"))}, 0));
    ASSERT_TRUE(g->ApresDefilement());
    const TSaisieEcrGrille::TMenuGEDGrille m = g->AvantMenuGED();
    EXPECT_TRUE(m.TousMenus);
    EXPECT_TRUE(m.Lier);
    EXPECT_FALSE(m.ExerciceNP1);
    EXPECT_EQ(m.DaaId, 42);
    EXPECT_EQ(m.Compte, "F001");
    EXPECT_EQ(m.Criteres, Format("Appli=Comptabilité;Origine=Ecriture;Valeur=%d", e));
    // A row whose day makes no date tells the button nothing.
    f.Last();
    g->AjouterNouvelleLigne();
    f.FieldByName("LE_JOUR").SetAsInteger(32);
    Messages.clear();
    const TSaisieEcrGrille::TMenuGEDGrille n32 = g->AvantMenuGED();
    EXPECT_TRUE(n32.DateIncorrecte);
    EXPECT_EQ(n32.DaaId, -1);
    EXPECT_EQ(Messages, std::vector<std::string>{"Date incorrecte"});
    g->AnnulerLigne();
    f.Cancel();
  }

  const int32_t c = Ecriture("CA", 2024, 3, {{10, "606100", 0, 50}, {10, "531000", 50, 0}});
  Sql(Format("UPDATE ECRITURE SET ECR_GED = 'GED;7' WHERE ECR_CODE = %d", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  auto g = MoisCharge("CA");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->NiveauGED(), 'B');
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("CPT_CODE", {Variant(std::string("606100"))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  EXPECT_EQ(g->AvantMenuGED().DaaId, 7);
  const char niveau = g->NiveauSuppressionGED();
  EXPECT_EQ(niveau, 'P');
  int32_t daa = 7;
  Messages.clear();
  Reponse = mrNo;
  EXPECT_FALSE(g->SupprimerLienGED(niveau, daa));
  EXPECT_EQ(Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer ce lien ?"});
  EXPECT_EQ(daa, 7);
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = %d", c)), std::vector<std::string>{"GED;7"});
  Reponse = mrYes;
  EXPECT_TRUE(g->SupprimerLienGED(niveau, daa));
  EXPECT_EQ(daa, -1);
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = %d AND (ECR_GED IS NULL OR ECR_GED = '')", c)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(f.FieldByName("ECR_GED").AsString(), "");

  // The slip journal's own level: the line's link, stored.
  ASSERT_TRUE(g->EnregistrerLienGED("GED;9", 'B', daa));
  EXPECT_EQ(daa, 9);
  EXPECT_EQ(Lignes(Format("SELECT LE_GED FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = '606100'", c)),
            std::vector<std::string>{"GED;9"});
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_GED = 'GED;9'", c)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(g->AvantMenuGED().Criteres,
            Format("Appli=Comptabilité;Origine=Ligne ecriture;Valeur=%d", f.FieldByName("LE_CODE").AsInteger()));
}

// "Ecriture extournable" on a journal of nature 5: every row of the stored entry and the entry itself take the
// flag; a validated entry or a locked row keeps it; another journal does not offer it.
TEST_P(SaisieGrilleMagasin, EcritureRendueExtournable) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_QTE, JNL_DUP_INT, JNL_RAZ_LIB, "
      "JNL_AUTO_DUP_LIB, JNL_RAZ_NUM_CPT) VALUES ('EX', 'Extournes', 5, 'P', 'N', 'N', 'N', 'O', 'N', 'O')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  const int32_t e = Ecriture("EX", 2024, 3, {{14, "606100", 100, 0}, {14, "F001", 0, 100}});
  const int32_t v = Ecriture("EX", 2024, 3, {{20, "606100", 30, 0}, {20, "F001", 0, 30}}, "P2");
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = '2024-04-01 00:00:00' WHERE ECR_CODE = %d", v));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  const auto extournable = [&](int32_t Ecr) {
    return Lignes(Format("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE = %d AND ECR_EXT = TRUE", Ecr));
  };
  {
    auto a = MoisCharge("AC");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->ExtournablePossible());
  }
  auto g = MoisCharge("EX");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(e))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  ASSERT_TRUE(g->ExtournablePossible());
  ASSERT_TRUE(g->ModifierExtournable(true));
  EXPECT_EQ(extournable(e), std::vector<std::string>{"1"});
  int lignes = 0;
  for (f.First(); !f.Eof(); f.Next())
    if (f.FieldByName("ECR_CODE").AsInteger() == e) {
      ++lignes;
      EXPECT_TRUE(f.FieldByName("ECR_EXT").AsBoolean());
    }
  EXPECT_EQ(lignes, 2);

  ASSERT_TRUE(f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(v))}, 0));
  ASSERT_TRUE(g->ApresDefilement());
  Messages.clear();
  EXPECT_FALSE(g->ModifierExtournable(true));
  EXPECT_EQ(Messages, std::vector<std::string>{"Ecriture validée. Modification interdite"});
  EXPECT_EQ(extournable(v), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.FieldByName("ECR_EXT").AsBoolean());

  // March printed for good: its rows are locked.
  Reglages.DateEditionDef = EncodeDate(2024, 3, 31);
  auto h = MoisCharge("EX");
  ASSERT_TRUE(h);
  Messages.clear();
  EXPECT_FALSE(h->ModifierExtournable(false));
  EXPECT_EQ(Messages, std::vector<std::string>{"Ecriture bloquée. Modification interdite"});
  EXPECT_EQ(extournable(e), std::vector<std::string>{"1"});
}

// The simple entry's header: from a purchases journal's row being typed, nothing from a treasury journal; refused
// while an entry is unbalanced; afterwards, back in the same journal, the sheet shows what it posted.
TEST_P(SaisieGrilleMagasin, SaisieSimpleDepuisLaGrille) {
  ASSERT_TRUE(Ouvert());
  Reglages.DroitCorrection = true;
  {
    auto c = MoisCharge("CA");
    ASSERT_TRUE(c);
    c->AjouterNouvelleLigne();
    c->Feuille().FieldByName("LE_JOUR").SetAsInteger(5);
    const TSaisieEcrGrille::TEnteteSaisieSimpleGrille e = c->EnteteSaisieSimple();
    EXPECT_EQ(e.Nature, -1);
    EXPECT_EQ(e.Date, TDateTime());
    EXPECT_TRUE(e.Journal.empty());
    c->AnnulerLigne();
    c->Feuille().Cancel();
  }
  auto g = MoisCharge("AC");
  ASSERT_TRUE(g);
  TMemTable& f = g->Feuille();
  EXPECT_TRUE(g->SaisieSimplePossible());
  g->AjouterNouvelleLigne();
  f.FieldByName("LE_JOUR").SetAsInteger(12);
  f.FieldByName("CPT_CODE").SetAsString("F001");
  f.FieldByName("LE_PIECE").SetAsString("FA77");
  f.FieldByName("LE_LIB").SetAsString("Fournitures de mars");
  const TSaisieEcrGrille::TEnteteSaisieSimpleGrille e = g->EnteteSaisieSimple();
  EXPECT_EQ(e.Nature, 1);
  EXPECT_EQ(e.Date, EncodeDate(2024, 3, 12));
  EXPECT_EQ(e.Journal, "AC");
  EXPECT_EQ(e.Tiers, "F001");
  EXPECT_EQ(e.Piece, "FA77");
  EXPECT_EQ(e.Libelle, "Fournitures de mars");
  EXPECT_FALSE(g->SaisieSimplePossible());
  f.FieldByName("CPT_CODE").SetAsString("606100");
  EXPECT_TRUE(g->EnteteSaisieSimple().Tiers.empty());
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Mt(10));
  ASSERT_TRUE(g->PosterLigne());
  EXPECT_FALSE(g->SaisieSimplePossible());

  // The simple entry posted in the journal: the unbalanced entry is dropped and the sheet shows the new one.
  Ecriture("AC", 2024, 3, {{12, "606100", 50, 0}, {12, "F001", 0, 50}}, "FA77");
  EXPECT_FALSE(g->ReprendreApresSaisieSimple("VE"));
  ASSERT_TRUE(g->ReprendreApresSaisieSimple("AC"));
  EXPECT_TRUE(g->Generateur().GetNbLignes() == 0 || g->Generateur().GetSolde() == Currency());
  EXPECT_EQ(Feuille(*g).size(), 2u) << ::testing::PrintToString(Feuille(*g));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_DEB_ORG = 10"), std::vector<std::string>{"0"});
}

KEL_INSTANCIER_MAGASINS(SaisieGrilleMagasin);

}  // namespace
}  // namespace kel
