// The temporary-code mapper: what a hand-over takes out of the generator's tables and lists; then, on a real
// dossier of each store, the rows written under the server codes of their parents (new and stored entries,
// lines by decreasing code, approvals, due dates written anew), the temporary codes cleared, the shared
// tables refreshed by the creating thread's wait, a second run on the same dossier, and the failures: kept,
// reported once, raised once by a lookup, never a child under an unknown parent code.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <tuple>
#include <vector>

#include "data/engines/TKELMoteurMySQL.h"
#include "data/memtable/MemTable.h"
#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "entries/engine/tests/SynchroniserEcritureLocaleTestOutils.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// ---- Hand-over ------------------------------------------------------------------------------------------------

TEST(SynchroniserEcritureLocaleRemise, UneEcriturePrendSesLignesEtSesElementsLesBalancesToujours) {
  for (const int32_t ecrCode : {-2, 0}) {
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
    AjouterEcritureSynchro(*ecr, -1, "A");
    AjouterEcritureSynchro(*ecr, -2, "B");
    AjouterLigneSynchro(*lignes, -1, -1, "a1", 10);
    AjouterLigneSynchro(*lignes, -2, -2, "b1", 20);
    AjouterLigneSynchro(*lignes, -3, -2, "b2", 30);
    std::vector<TEcheance> echeances = {EcheanceSynchro(-1, -1, 10), EcheanceSynchro(-3, -2, 30),
                                        EcheanceSynchro(-2, -3, 20)};
    std::vector<TBAP> baps = {BAPSynchro(-1, "X"), BAPSynchro(-2, "Y")};
    std::vector<TInfoBalance> balances(3);
    std::vector<TLigneLettrage> lettrages(2);
    lettrages[0].ECR_CODE = -1;
    lettrages[1].ECR_CODE = -2;
    std::vector<TEcritureIVolte> web = {{-2, "w2"}, {-1, "w1"}};
    std::map<std::string, std::string> comptes = {{"401000", "INSERT"}};
    TSynchroniserEcritureLocale::TRemise remise;
    remise.Ecriture = ecr.get();
    remise.LigneEcriture = lignes.get();
    remise.Echeances = &echeances;
    remise.BAPsLignesEcritures = &baps;
    remise.Balance = &balances;
    remise.Lettrage = &lettrages;
    remise.EcritureIVolte = &web;
    remise.DictionnaireCompteIVolte = &comptes;
    TSynchroniserEcritureLocale s(true, ecrCode, false, remise, false);

    const size_t attendues = ecrCode == 0 ? 3 : 2;
    EXPECT_EQ(s.KbmMemTableEcriture()->RecordCount(), ecrCode == 0 ? 2 : 1) << ecrCode;
    EXPECT_EQ(static_cast<size_t>(s.KbmMemTableLigneEcriture()->RecordCount()), attendues) << ecrCode;
    EXPECT_EQ(ecr->RecordCount(), ecrCode == 0 ? 0 : 1) << ecrCode;
    EXPECT_EQ(lignes->RecordCount(), ecrCode == 0 ? 0 : 1) << ecrCode;
    // The copy keeps the generator's key.
    EXPECT_EQ(s.KbmMemTableLigneEcriture()->IndexName(), "PrimaryKey");
    EXPECT_EQ(s.ListeEcheances().size(), attendues) << ecrCode;
    EXPECT_EQ(echeances.size(), 3 - attendues) << ecrCode;
    if (ecrCode != 0) {
      // In order, the others left where they were.
      EXPECT_EQ(s.ListeEcheances()[0].ECH_CODE, -2);
      EXPECT_EQ(s.ListeEcheances()[1].ECH_CODE, -3);
      ASSERT_EQ(echeances.size(), 1u);
      EXPECT_EQ(echeances[0].ECH_CODE, -1);
      EXPECT_EQ(baps.size(), 1u);
      EXPECT_EQ(baps[0].BAP_VALIDATEUR, "X");
      EXPECT_EQ(lettrages.size(), 1u);
      EXPECT_EQ(web.size(), 1u);
      EXPECT_EQ(web[0].Requete, "w1");
    }
    EXPECT_EQ(s.ListeBalance().size(), 3u);
    EXPECT_TRUE(balances.empty());
    EXPECT_EQ(s.DictionnaireCompteIVolte().size(), 1u);
    EXPECT_TRUE(comptes.empty());
    // Nothing given: nothing held, no status list.
    EXPECT_EQ(s.KbmMemTableHistoEcriture(), nullptr);
    EXPECT_EQ(s.ListeStatutPA(), nullptr);
    // Before any run a lookup gives the code asked.
    EXPECT_EQ(s.ObtenirEcrCodeDistant(), ecrCode);
    EXPECT_EQ(s.ObtenirLeCodeDistant(-3), -3);
    EXPECT_EQ(s.ObtenirAvancementSynchro().Etat, TTypeEtatSynchro::ttesTermine);
  }
}

// ---- On a dossier --------------------------------------------------------------------------------------------

class SynchroniserEcritureLocale : public TDossierOuvertMagasinTest {
protected:
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages({});
    TSynchroniserEcritureLocale::DefinirDelaiRelecture(60000);
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static std::vector<std::string> L(const std::string& Requete) { return LignesRequete(Requete); }
  static std::string Un(const std::string& Requete) {
    const std::vector<std::string> l = L(Requete);
    return l.empty() ? std::string() : l[0];
  }
  static int32_t Entier(const std::string& Requete) { return StrToInt(Un(Requete)); }
};

TEST_P(SynchroniserEcritureLocale, EcrituresNouvellesEtModifieesSousLesCodesDuServeur) {
  // A stored entry with two lines and a due date with its approval.
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF) VALUES (50, 2024, 3, 'M', 'OD', 'old')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, LE_LIB, CPT_CODE) VALUES (500, 50, 1, 'l500', '401000')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, LE_LIB, CPT_CODE) VALUES (501, 50, 1, 'l501', '401000')");
  Sql("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_MONTANT) VALUES (70, 500, 5)");
  Sql("INSERT INTO BAP_BAE (ECH_CODE, LE_CODE, BAP_BAE_VALIDATEUR) VALUES (70, 0, 'OLD')");

  for (int passage = 0; passage < 2; ++passage) {
    // The second run, on a dossier that already holds the first one's rows, writes a new entry only.
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
    AjouterEcritureSynchro(*ecr, -1, "neuve" + std::to_string(passage));
    AjouterLigneSynchro(*lignes, -1, -1, "n1", 10);
    AjouterLigneSynchro(*lignes, -2, -1, "n2", 20);
    AjouterLigneSynchro(*lignes, -3, -1, "n3 'quote' \\ ;", 30);
    std::vector<TEcheance> echeances;
    std::vector<TBAP> baps;
    if (passage == 0) {
      AjouterEcritureSynchro(*ecr, 50, "changée");
      AjouterLigneSynchro(*lignes, 500, 50, "l500 changée", 40);
      AjouterLigneSynchro(*lignes, -4, 50, "nouvelle de 50", 50);
      // Two due dates on a new line, one twice in the list; the stored due date of line 500 written anew.
      echeances = {EcheanceSynchro(-1, -1, 4), EcheanceSynchro(-1, -2, 6), EcheanceSynchro(-1, -1, 4),
                   EcheanceSynchro(500, 70, 40)};
      std::shared_ptr<IListeBAPs> bapsEch = CreerListeBAPs();
      TBAP ech = BAPSynchro(-1, "ECH");
      ech.ECH_CODE = -2;
      bapsEch->AjouterEnregCache(ech);
      echeances[1].BAPs = bapsEch;
      baps = {BAPSynchro(-2, "V1"), BAPSynchro(-2, "V1"), BAPSynchro(-2, "V2"), BAPSynchro(-99, "hors")};
    }
    TSynchroniserEcritureLocale::TRemise remise;
    remise.Ecriture = ecr.get();
    remise.LigneEcriture = lignes.get();
    remise.Echeances = &echeances;
    remise.BAPsLignesEcritures = &baps;
    TSynchroniserEcritureLocale s(true, 0, false, remise, false);
    s.Executer();
    s.AttendreFin();
    ASSERT_FALSE(s.Erreur()) << *s.Erreur();
    const TAvancementSynchro fin = s.ObtenirAvancementSynchro();
    EXPECT_EQ(fin.Etat, TTypeEtatSynchro::ttesTermine);
    EXPECT_EQ(fin.Libelle, "Finalisation du traitement...");
    EXPECT_NE(s.ThreadIdEnCours(), 0u);

    const int32_t nouvelle = Entier("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'neuve" + std::to_string(passage) + "'");
    ASSERT_GT(nouvelle, 0);
    EXPECT_NE(nouvelle, 50);
    // Each new line under the entry's server code, the lines written from the code nearest zero down.
    const int32_t l1 = s.ObtenirLeCodeDistant(-1), l2 = s.ObtenirLeCodeDistant(-2), l3 = s.ObtenirLeCodeDistant(-3);
    EXPECT_LT(l1, l2);
    EXPECT_LT(l2, l3);
    EXPECT_EQ(L(Format("SELECT LE_LIB, ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE IN (%d, %d, %d) ORDER BY LE_CODE", l1,
                       l2, l3)),
              (std::vector<std::string>{"n1|" + std::to_string(nouvelle), "n2|" + std::to_string(nouvelle),
                                        "n3 'quote' \\ ;|" + std::to_string(nouvelle)}));
    // No row keeps a temporary code or the run's number.
    for (const char* r : {"SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE_TEMP <> 0 OR ECR_THREADID <> 0",
                          "SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE_TEMP <> 0 OR LE_THREADID <> 0",
                          "SELECT COUNT(*) FROM ECHEANCE WHERE ECH_CODE_TEMP <> 0 OR ECH_THREADID <> 0"})
      EXPECT_EQ(Un(r), "0") << r;
    // The refresh of the module's entry tables ran at the wait.
    EXPECT_TRUE(Compta().TableECRITURE()->Locate("ECR_CODE", {Variant(nouvelle)}, 0));

    if (passage == 1) {
      EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "3");
      EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "9");
      continue;
    }
    // The stored entry: updated in place, its map value the code itself; its stored line updated, the new one
    // inserted, the untouched one left.
    EXPECT_EQ(Un("SELECT ECR_REF FROM ECRITURE WHERE ECR_CODE = 50"), "changée");
    EXPECT_EQ(s.ObtenirLeCodeDistant(500), 500);
    EXPECT_EQ(Un("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE = 500"), "l500 changée");
    EXPECT_EQ(Un("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE LE_CODE = 501"), "l501");
    EXPECT_EQ(Un(Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", s.ObtenirLeCodeDistant(-4))), "50");
    // Approvals: one per validator; the unknown line skipped.
    EXPECT_EQ(L(Format("SELECT BAP_BAE_VALIDATEUR FROM BAP_BAE WHERE LE_CODE = %d ORDER BY BAP_BAE_VALIDATEUR", l2)),
              (std::vector<std::string>{"V1", "V2"}));
    EXPECT_EQ(Un("SELECT COUNT(*) FROM BAP_BAE WHERE BAP_BAE_VALIDATEUR = 'hors'"), "0");
    // Due dates: written once each, new codes, the old due date of line 500 and its approval gone.
    EXPECT_EQ(Un(Format("SELECT COUNT(*) FROM ECHEANCE WHERE LE_CODE = %d", l1)), "2");
    const int32_t e1 = s.ObtenirEchCodeDistant(-1), e2 = s.ObtenirEchCodeDistant(-2), e70 = s.ObtenirEchCodeDistant(70);
    EXPECT_GT(e1, 0);
    EXPECT_GT(e2, 0);
    EXPECT_NE(e70, 70);
    EXPECT_EQ(Un("SELECT COUNT(*) FROM ECHEANCE WHERE ECH_CODE = 70"), "0");
    EXPECT_EQ(Un(Format("SELECT LE_CODE FROM ECHEANCE WHERE ECH_CODE = %d", e70)), "500");
    EXPECT_EQ(Un("SELECT COUNT(*) FROM BAP_BAE WHERE BAP_BAE_VALIDATEUR = 'OLD'"), "0");
    EXPECT_EQ(Un(Format("SELECT BAP_BAE_VALIDATEUR FROM BAP_BAE WHERE ECH_CODE = %d", e2)), "ECH");
  }
}

TEST_P(SynchroniserEcritureLocale, HistoriqueSeulRienDansLesEcrituresCourantes) {
  // Only history rows: nothing written to ECRITURE nor LIGNE_ECRITURE; the synchronous mode.
  auto histo = std::make_unique<TMemTable>();
  for (const auto& [nom, type] : TChampsSynchro{{"HE_CODE", ftInteger}, {"HE_ANNEE", ftInteger}, {"HE_MOIS", ftInteger},
                                                {"HE_MON", ftString}, {"JNL_CODE", ftString}, {"HE_REF", ftString}})
    histo->FieldDefs().Add(nom, type, type == ftString ? 50 : 0);
  for (const char* nom : {"HE_EXT"}) histo->FieldDefs().Add(nom, ftBoolean);
  for (const char* nom : {"HE_GED", "HE_NOTE", "HE_URL", "HE_COL_VAL", "HE_COL_SAI", "HE_COL_ORG"}) histo->FieldDefs().Add(nom, ftString, 50);
  for (const char* nom : {"HE_STATUT", "HE_NUM_FEC", "HE_TYPE_FACT"}) histo->FieldDefs().Add(nom, ftInteger);
  for (const char* nom : {"HE_DATE_VAL", "HE_DATE_SAI", "HE_DATE_ORG"}) histo->FieldDefs().Add(nom, ftDateTime);
  histo->AddIndex("PrimaryKey", "HE_CODE", ixPrimary);
  histo->SetIndexName("PrimaryKey");
  histo->Open();
  histo->Append();
  histo->FieldByName("HE_CODE").SetAsInteger(-7);
  histo->FieldByName("HE_ANNEE").SetAsInteger(2023);
  histo->FieldByName("HE_MOIS").SetAsInteger(12);
  histo->FieldByName("HE_MON").SetAsString("E");
  histo->FieldByName("JNL_CODE").SetAsString("OD");
  histo->FieldByName("HE_REF").SetAsString("h");
  histo->Post();
  TSynchroniserEcritureLocale::TRemise remise;
  remise.HistoEcriture = histo.get();
  TSynchroniserEcritureLocale s(false, 0, false, remise, true);
  s.Executer();
  EXPECT_EQ(s.ObtenirAvancementSynchro().Etat, TTypeEtatSynchro::ttesTermine);
  ASSERT_FALSE(s.Erreur()) << *s.Erreur();
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "0");
  EXPECT_EQ(Un("SELECT HE_REF, HE_ANNEE FROM HISTO_ECRITURE"), "h|2023");
  // The history entry's server code is kept under its temporary code; the entry lookup of a whole hand-over is 0.
  EXPECT_EQ(s.ObtenirEcrCodeDistant(), 0);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM HISTO_ECRITURE WHERE HE_THREADID <> 0"), "0");
}

// The records hanging on lines and entries, under the server codes: analytic splits (one purge per line, the
// side by the credit amount), VAT splits (one purge per run of a line and kind), sections losing their review mark,
// statuses of new entries only, and a lettering applied by the creating thread's wait.
TEST_P(SynchroniserEcritureLocale, ElementsRattachesSousLesCodesDuServeur) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES ('401000', 'Fournisseurs', 'N', FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF) VALUES (50, 2024, 3, 'M', 'OD', 'old')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, LE_LIB, CPT_CODE) VALUES (500, 50, 1, 'l500', '401000')");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG) VALUES (500, 'VIEILLE', 1)");
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_OP, LTE_MT) VALUES (500, 'V', 1)");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LE_CODE, LTD_OP, LTD_MT) VALUES (500, 'V', 1)");
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES ('A', 'B', 'C')");
  Sql("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES ('X', 'Y', 'Z')");

  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
  AjouterEcritureSynchro(*ecr, -1, "neuve");
  AjouterEcritureSynchro(*ecr, 50, "old");
  AjouterLigneSynchro(*lignes, -1, -1, "débit", 100);
  AjouterLigneSynchro(*lignes, -2, -1, "crédit", 0);
  AjouterLigneSynchro(*lignes, 500, 50, "l500", 0);
  auto sections = std::make_unique<TMemTable>();
  for (const char* nom : {"SECR_N1", "SECR_N2", "SECR_N3"}) sections->FieldDefs().Add(nom, ftString, 20);
  sections->Open();
  sections->Append();
  sections->FieldByName("SECR_N1").SetAsString("A");
  sections->FieldByName("SECR_N2").SetAsString("B");
  sections->FieldByName("SECR_N3").SetAsString("C");
  sections->Post();

  auto split = [](int32_t LeCode, const char* N1, int64_t Deb, int64_t Cre) {
    TAnalytique a;
    a.LE_CODE = LeCode;
    a.ANA_N1 = N1;
    a.ANA_DEB = a.ANA_DEB_PIV = Currency::DepuisEntier(Deb);
    a.ANA_CRE = a.ANA_CRE_PIV = Currency::DepuisEntier(Cre);
    return a;
  };
  std::vector<TAnalytique> analytique = {split(-1, "S1", 60, 0), split(-1, "S2", 40, 0), split(-1, "S0", 0, 0),
                                         split(-2, "SC", 0, 100), split(500, "N500", 0, 7), split(-99, "HORS", 1, 0)};
  auto tva = [](int32_t LeCode, TTypeTVAEncaissDecaiss Type, const char* Op) {
    TRepartitionTVA r;
    r.LE_CODE = LeCode;
    r.OPERATION = Op;
    r.MT = Currency::DepuisEntier(5);
    r.TypeRepartition = Type;
    return r;
  };
  using enum TTypeTVAEncaissDecaiss;
  // Line 500, a stored intra-community payment: its disbursement split then its receipt twin; each replaces the
  // line's stored rows of its kind (the twin stored before was left beside the new one).
  std::vector<TRepartitionTVA> repartitions = {tva(-1, tedEncaissement, "A"), tva(-1, tedEncaissement, "B"),
                                               tva(500, tedDecaissement, "D"), tva(500, tedEncaissement, "T")};
  std::vector<TLigneStatutPA> statuts(2);
  statuts[0].ECR_CODE = -1;
  statuts[0].SP_DOC_PIC = "PIC-NEUVE";
  statuts[0].SP_STATUT = 3;
  statuts[1].ECR_CODE = 50;
  statuts[1].SP_DOC_PIC = "PIC-STOCKEE";
  std::vector<TLigneLettrage> lettrages(1);
  lettrages[0].ECR_CODE = -1;
  lettrages[0].CPT_CODE = "401000";
  lettrages[0].ListeLeCode = std::make_shared<TDictionnaireLeCodeDateLet>(
      TDictionnaireLeCodeDateLet{{-1, EncodeDate(2024, 3, 12)}, {-2, EncodeDate(2024, 3, 12)}});

  std::vector<TInfoBalance> balances(2);
  for (TInfoBalance& b : balances) {
    b.CPT_CODE = "401000";
    b.DATE_ECRITURE = EncodeDate(2024, 3, 12);
    b.IGNORER_SYNCHRO_MYSQL = true;
    b.ACTIVER_COMPTE = true;
  }
  balances[0].ECR_DEBIT = Currency::DepuisEntier(100);
  balances[1].ECR_CREDIT = Currency::DepuisEntier(30);

  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  remise.LigneEcriture = lignes.get();
  remise.SectionDerev = sections.get();
  remise.Balance = &balances;
  remise.Analytique = &analytique;
  remise.RepartTVA = &repartitions;
  remise.StatutPA = &statuts;
  remise.Lettrage = &lettrages;
  Compta().RafraichirTableauAccueil = false;
  TSynchroniserEcritureLocale s(true, 0, false, remise, false);
  s.Executer();
  // The balance step begins with a call for this thread, which waits until this thread serves it: meanwhile
  // the progress shows that step.
  TAvancementSynchro avancement;
  for (int i = 0; i < 600 && avancement.Libelle != "Génération des balances..."; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    avancement = s.ObtenirAvancementSynchro();
  }
  EXPECT_EQ(avancement.Libelle, "Génération des balances...");
  EXPECT_EQ(avancement.Etat, TTypeEtatSynchro::ttesEnCours);
  EXPECT_EQ(avancement.Max, 2);
  EXPECT_EQ(avancement.Avancement, 0);
  s.AttendreFin();
  ASSERT_FALSE(s.Erreur()) << *s.Erreur();
  const int32_t l1 = s.ObtenirLeCodeDistant(-1), l2 = s.ObtenirLeCodeDistant(-2);

  EXPECT_EQ(L(Format("SELECT ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_N1", l1)),
            (std::vector<std::string>{"S0|0|0", "S1|60|60", "S2|40|40"}));
  EXPECT_EQ(L(Format("SELECT ANA_N1, ANA_CRE_ORG, ANA_CRE_PIV FROM ANALYTIQUE WHERE LE_CODE = %d", l2)),
            (std::vector<std::string>{"SC|100|100"}));
  EXPECT_EQ(L("SELECT ANA_N1 FROM ANALYTIQUE WHERE LE_CODE = 500"), (std::vector<std::string>{"N500"}));
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ANALYTIQUE WHERE ANA_N1 = 'HORS'"), "0");

  EXPECT_EQ(L(Format("SELECT LTE_OP FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d ORDER BY LTE_OP", l1)),
            (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(L("SELECT LTE_OP FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = 500 ORDER BY LTE_OP"),
            (std::vector<std::string>{"T"}));
  EXPECT_EQ(L("SELECT LTD_OP FROM LIGNE_TVA_DECAISSEMENT WHERE LE_CODE = 500"), (std::vector<std::string>{"D"}));

  EXPECT_EQ(L("SELECT SECR_N1 FROM SECTION_ANA_REV"), (std::vector<std::string>{"X"}));

  EXPECT_EQ(Un("SELECT ECR_CODE FROM STATUT_PA WHERE SP_DOC_PIC = 'PIC-NEUVE'"),
            Un("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = 'neuve'"));
  EXPECT_EQ(Un("SELECT COUNT(*) FROM STATUT_PA WHERE SP_DOC_PIC = 'PIC-STOCKEE'"), "0");

  // The balance movements, written under the semaphore, which is given back; the account made active.
  EXPECT_EQ(Un("SELECT BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE = '401000'"), "100|30");
  EXPECT_EQ(Un("SELECT CPT_ACT FROM COMPTE WHERE CPT_CODE = '401000'"), "O");
  // The home dashboard's figures are read again.
  EXPECT_TRUE(Compta().RafraichirTableauAccueil);
  EXPECT_EQ(SemaphoreCompta().Compteur(SemaphoreMAJBalance), 0);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM SEMAPHORE"), "0");

  const std::vector<std::string> lettres =
      L(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE IN (%d, %d)", l1, l2));
  ASSERT_EQ(lettres.size(), 2u);
  EXPECT_FALSE(lettres[0].empty());
  EXPECT_EQ(lettres[0], lettres[1]);
}

// A mapper freed while its worker runs waits for it and serves the calls it queued for the creating thread.
TEST_P(SynchroniserEcritureLocale, DestructionAttendLaFinEtServLesAppelsEnAttente) {
  std::vector<TLigneStatutPA> statuts(1);
  statuts[0].ECR_CODE = -1;
  statuts[0].SP_DOC_PIC = "PIC-1";
  statuts[0].SP_STATUT = 2;
  {
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    AjouterEcritureSynchro(*ecr, -1, "seule");
    TSynchroniserEcritureLocale::TRemise remise;
    remise.Ecriture = ecr.get();
    remise.StatutPA = &statuts;
    TSynchroniserEcritureLocale s(true, -1, false, remise, false);
    s.Executer();
  }
  EXPECT_EQ(Un("SELECT ECR_CODE FROM STATUT_PA WHERE SP_DOC_PIC = 'PIC-1'"), Un("SELECT ECR_CODE FROM ECRITURE"));
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE WHERE ECR_THREADID <> 0"), "0");
}

// The pause of a caller that polls the progress ends once the run's end has been served, long before its
// limit: the run is seen finished at once.
TEST_P(SynchroniserEcritureLocale, PauseDuSuiviFinieAvecLaSynchronisation) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the same queue of calls on every store";
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  AjouterEcritureSynchro(*ecr, -1, "suivie");
  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  TSynchroniserEcritureLocale s(true, -1, false, remise, false);
  s.Executer();
  const auto debut = std::chrono::steady_clock::now();
  TSynchroniserEcritureLocale::ServirAppelsPendant(600000);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::minutes(5));
  EXPECT_EQ(s.ObtenirAvancementSynchro().Etat, TTypeEtatSynchro::ttesTermine);
  s.AttendreFin();
  EXPECT_FALSE(s.Erreur());
}

// Above 500 MB of memory in the process, a run closes and reopens its copies of the entries after each batch
// (and gives the freed memory back to the system): the run goes on to its end as below the limit.
TEST_P(SynchroniserEcritureLocale, ControleDeLaMemoireAuDelaDeLaLimite) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the same check of the process's memory on every store";
  std::vector<char> occupee(520u * 1000 * 1000, 1);
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  AjouterEcritureSynchro(*ecr, -1, "au-dela");
  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  TSynchroniserEcritureLocale s(true, -1, false, remise, true);
  s.Executer();
  s.AttendreFin();
  EXPECT_FALSE(s.Erreur());
  EXPECT_EQ(s.ObtenirAvancementSynchro().Etat, TTypeEtatSynchro::ttesTermine);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE WHERE ECR_THREADID <> 0"), "0");
  EXPECT_EQ(occupee.back(), 1);
}

// The year-end rows of the revision database that point at new lines get the lines' server codes; a code the
// run did not map is left alone. Without the year-end assistants installed for the firm (neither "RGUI" nor
// "RTVA" in the commons' functions) the step does not run: the rows keep their codes.
TEST_P(SynchroniserEcritureLocale, ChargesPeriodiquesDeLaRevisionSousLesCodesDuServeur) {
  for (const bool installee : {true, false}) {
    SCOPED_TRACE(installee ? "assistants installés" : "sans les assistants");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE IN (\"RGUI\", \"RTVA\")");
    if (installee)
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"RTVA\", \"TVA\")");
    TKELDataBase revision;
    revision.SetName("DB_TEST_REVISION_SYNCHRO");
    revision.SetDatabaseName("DB_TEST_REVISION_SYNCHRO");
    revision.CreerMoteur(TypeMoteurDossier());
    InitBDD(&revision, RepDossierCompta() + "/D_REVISION.MDB", false, "", CodeCabinetEnCours(), CodeDossierEnCours());
    KELBdd::ExecuterSQL(revision, "INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, LE_CODE, CPER_COCHER, CPER_GENERER) "
                                  "VALUES (1, -1, FALSE, FALSE)");
    KELBdd::ExecuterSQL(revision, "INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, LE_CODE, CPER_COCHER, CPER_GENERER) "
                                  "VALUES (2, -7, FALSE, FALSE)");
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
    AjouterEcritureSynchro(*ecr, -1, "charge");
    AjouterLigneSynchro(*lignes, -1, -1, "charge constatée", 12);
    std::vector<int32_t> charges = {-1, -7};
    TSynchroniserEcritureLocale::TRemise remise;
    remise.Ecriture = ecr.get();
    remise.LigneEcriture = lignes.get();
    remise.ChargePeriodique = &charges;
    TSynchroniserEcritureLocale s(true, 0, false, remise, false);
    s.Executer();
    s.AttendreFin();
    ASSERT_FALSE(s.Erreur()) << *s.Erreur();
    EXPECT_EQ(LignesRequete("SELECT LE_CODE FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE", "DB_TEST_REVISION_SYNCHRO"),
              (std::vector<std::string>{installee ? std::to_string(s.ObtenirLeCodeDistant(-1)) : "-1", "-7"}));
    KELBdd::ExecuterSQL(revision, "DELETE FROM CHARGE_PERIODIQUE");
    revision.Close();
  }
}

// A failing row ends the run: the lot's rows written before it are undone (mended: they stayed, without
// their lines), the lines are not written, no row keeps a temporary code, the failure is reported once and
// raised once by the next lookup, which then gives the temporary code back.
TEST_P(SynchroniserEcritureLocale, EchecGardeSignaleUneFoisEtLeveParLaRecherche) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&messages](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  for (const bool asynchrone : {true, false}) {
    messages.clear();
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
    AjouterEcritureSynchro(*ecr, -2, "bonne");
    AjouterEcritureSynchro(*ecr, -1, "sans mois", "");
    AjouterLigneSynchro(*lignes, -1, -2, "x", 1);
    TSynchroniserEcritureLocale::TRemise remise;
    remise.Ecriture = ecr.get();
    remise.LigneEcriture = lignes.get();
    TSynchroniserEcritureLocale tout(asynchrone, 0, false, remise, false);
    tout.Executer();
    tout.AttendreFin();
    EXPECT_EQ(tout.ObtenirAvancementSynchro().Etat, TTypeEtatSynchro::ttesTermine);
    ASSERT_TRUE(tout.Erreur()) << asynchrone;
    if (asynchrone) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].rfind("Erreur thread (" + std::to_string(tout.ThreadIdEnCours()) + ") : ", 0), 0u) << messages[0];
    }
    EXPECT_THROW(tout.ObtenirLeCodeDistant(-1), EGestion);
    EXPECT_NO_THROW(tout.ObtenirLeCodeDistant(-1));
    EXPECT_EQ(tout.ObtenirEcrCodeDistant(-2), -2);
    EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "0");
    EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
    EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE WHERE ECR_CODE_TEMP <> 0 OR ECR_THREADID <> 0"), "0");
    Sql("DELETE FROM ECRITURE");
  }
}

// A lot that fails half-way through its lines (the dossier refuses the third line written, after two lines
// and both headers): nothing of the lot stays, its codes read back are forgotten; the same lot written again
// once the dossier takes it stores it whole.
TEST_P(SynchroniserEcritureLocale, LotEnEchecNeLaisseRienDeLui) {
  if (GetParam() == TMagasin::SQLite) {
    Sql("CREATE TRIGGER TMP_REFUS_LIGNE BEFORE INSERT ON LIGNE_ECRITURE WHEN NEW.LE_LIB = 'REFUS' BEGIN "
        "SELECT RAISE(ABORT, 'Ligne refusée par le dossier'); END");
  } else if (GetParam() == TMagasin::MariaDB) {
    auto* moteur = dynamic_cast<TKELMoteurMySQL*>(Compta().DatabaseD_COMPTA().Moteur());
    ASSERT_NE(moteur, nullptr);
    moteur->MySQLDataBase().Executer(
        "CREATE TRIGGER TMP_REFUS_LIGNE BEFORE INSERT ON LIGNE_ECRITURE FOR EACH ROW BEGIN IF NEW.LE_LIB = 'REFUS' "
        "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ligne refusée par le dossier'; END IF; END");
  } else {
    GTEST_SKIP() << "déclencheur écrit pour SQLite et MariaDB";
  }
  auto lot = [](const std::string& Libelle) {
    TSynchroniserEcritureLocale::TRemise remise;
    auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
    auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
    AjouterEcritureSynchro(*ecr, -1, "premiere");
    AjouterEcritureSynchro(*ecr, -2, "seconde");
    // Written from the code nearest zero down: -1, -2, then -3, which the dossier may refuse.
    AjouterLigneSynchro(*lignes, -1, -1, "d1", 10);
    AjouterLigneSynchro(*lignes, -2, -1, "c1", 0);
    AjouterLigneSynchro(*lignes, -3, -2, Libelle, 20);
    AjouterLigneSynchro(*lignes, -4, -2, "c2", 0);
    std::vector<TEcheance> echeances = {EcheanceSynchro(-1, -1, 10)};
    remise.Ecriture = ecr.get();
    remise.LigneEcriture = lignes.get();
    remise.Echeances = &echeances;
    auto s = std::make_unique<TSynchroniserEcritureLocale>(true, 0, false, remise, false);
    s->Executer();
    s->AttendreFin();
    return s;
  };
  {
    auto s = lot("REFUS");
    ASSERT_TRUE(s->Erreur());
    EXPECT_NE(s->Erreur()->find("Ligne refusée par le dossier"), std::string::npos) << *s->Erreur();
    EXPECT_THROW(s->ObtenirEcrCodeDistant(-1), EGestion);
    EXPECT_EQ(s->ObtenirEcrCodeDistant(-1), -1);
    EXPECT_EQ(s->ObtenirLeCodeDistant(-1), -1);
    for (const char* table : {"ECRITURE", "LIGNE_ECRITURE", "ECHEANCE"})
      EXPECT_EQ(Un(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
  }
  auto s = lot("d2");
  ASSERT_FALSE(s->Erreur()) << *s->Erreur();
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "2");
  EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "4");
  EXPECT_EQ(Un(Format("SELECT COUNT(*) FROM ECHEANCE WHERE LE_CODE = %d", s->ObtenirLeCodeDistant(-1))), "1");
  if (auto* moteur = dynamic_cast<TKELMoteurMySQL*>(Compta().DatabaseD_COMPTA().Moteur()))
    moteur->MySQLDataBase().Executer("DROP TRIGGER TMP_REFUS_LIGNE");
  else
    Sql("DROP TRIGGER TMP_REFUS_LIGNE");
}

// A new row the database does not show back under its temporary code: the read-back gives up after its time-out
// and no line is written under the code 0.
TEST_P(SynchroniserEcritureLocale, RelectureBorneeEtAucuneLigneSousUnCodeInconnu) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "trigger in the SQLite dialect";
  Sql("CREATE TRIGGER TMP_EFFACE_CODE AFTER INSERT ON ECRITURE BEGIN "
      "UPDATE ECRITURE SET ECR_CODE_TEMP = 0 WHERE ECR_CODE = NEW.ECR_CODE; END");
  TSynchroniserEcritureLocale::DefinirDelaiRelecture(600);
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
  AjouterEcritureSynchro(*ecr, -1, "perdue");
  AjouterLigneSynchro(*lignes, -1, -1, "orpheline", 1);
  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  remise.LigneEcriture = lignes.get();
  TSynchroniserEcritureLocale s(true, -1, false, remise, false);
  s.Executer();
  s.AttendreFin();
  ASSERT_TRUE(s.Erreur());
  EXPECT_NE(s.Erreur()->find("n'ont pas pu être relus"), std::string::npos) << *s.Erreur();
  EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
  EXPECT_THROW(s.ObtenirEcrCodeDistant(), EGestion);
  EXPECT_EQ(s.ObtenirEcrCodeDistant(), -1);
  Sql("DROP TRIGGER TMP_EFFACE_CODE");
}

KEL_INSTANCIER_MAGASINS(SynchroniserEcritureLocale);

}  // namespace
}  // namespace kel
