// The direct entry generator on a real dossier (firm "1", dossier "D1", exercise 2024 in euros), once per
// store kind: entries built line by line are in the database at once, with their balance movements; the
// checks answer their codes through the error method; Valider orders the lines by day and balances a
// foreign-currency entry with its conversion-gap line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureHisto.h"
#include "entries/engine/ListesLigne.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

const TAppli Applis = {aCompta, aImmo, aORI};
constexpr const char* Base = "DB_D_COMPTA";

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

// The store of the dossier: the Jet files, the SQLite engine over the same files, or the MariaDB server of the
// test run (those cases run in the server tests' program), or that server behind the tests' accounting service
// over gRPC and over JSON (in the service tests' program).
class TGenererEcritureTest : public TDossierOuvertMagasinTest {
protected:
  TGenererEcritureTest() : TDossierOuvertMagasinTest(Applis) {
    if (!Ouvert()) return;
    for (const auto& [code, lib, categ, collectif] : std::vector<std::tuple<const char*, const char*, const char*, int>>{
             {"607000", "Achats", "G", 0},    {"445660", "TVA déductible", "G", 0}, {"401000", "Fournisseurs", "G", 1},
             {"401100", "Fournisseurs divers", "G", 0}, {"F001", "Fournisseur Un", "F", 0},
             {"C001", "Client Un", "C", 0},   {"411000", "Clients", "G", 0},        {"706000", "Prestations", "G", 0},
             {"512000", "Banque", "G", 0},    {"476000", "Ecart actif", "G", 0},    {"477000", "Ecart passif", "G", 0}})
      KELBdd::ExecuterSQL(Base, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', "
                                       "'%s', '%s', %s)",
                                       code, lib, categ, collectif ? "TRUE" : "FALSE"));
    for (const auto& [code, nature, type] : std::vector<std::tuple<const char*, int, const char*>>{
             {"HA", 1, "A"}, {"VT", 2, "V"}, {"BQ", 3, "B"}, {"OD", 4, "O"}})
      KELBdd::ExecuterSQL(Base, Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('%s', "
                                       "'Journal %s', %d, '%s')",
                                       code, code, nature, type));
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
  }

  ~TGenererEcritureTest() override { DefinirCopieWebListes({}); }

  // A generator whose error method records every refusal and keeps it.
  std::unique_ptr<TGenererEcriture> Generateur() {
    auto generateur = std::make_unique<TGenererEcriture>();
    generateur->SetMethodeErreurEcriture([this](TErreurEcriture& e) { Refus.push_back(e); });
    return generateur;
  }

  static TErreurEcriture Ligne(TGenererEcriture& G, uint8_t Jour, const std::string& Compte, double Debit,
                               double Credit, double Taux = 1.0) {
    return G._AjouterLigne(Jour, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", Taux, 0, 'R',
                           Currency(), "", "", "", false, Currency(), "", "");
  }

  // The rows of a statement on the dossier database, columns joined by "|".
  static std::vector<std::string> Lignes(const std::string& Requete) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Requete);
    std::vector<std::string> lignes;
    for (q->First(); !q->Eof(); q->Next()) {
      std::string ligne;
      for (int i = 0; i < q->FieldCount(); ++i) ligne += (i == 0 ? "" : "|") + q->Fields()[i]->AsString();
      lignes.push_back(ligne);
    }
    return lignes;
  }

  static Currency Solde(const std::string& Compte) {
    return KELBdd::RecupererValeurChampCurr(Base, "BALANCE", "CPT_CODE", Compte, "BAL_DEB_N") -
           KELBdd::RecupererValeurChampCurr(Base, "BALANCE", "CPT_CODE", Compte, "BAL_CRE_N");
  }

  // A connection of its own on the dossier's file (file stores), for reads one after another.
  struct TLectureBrute {
    sqlite3* Db = nullptr;
    bool Ouverte = false;
    explicit TLectureBrute(const std::string& Fichier) {
      Ouverte = sqlite3_open_v2(Fichier.c_str(), &Db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
      if (Ouverte) sqlite3_busy_timeout(Db, 5000);
    }
    ~TLectureBrute() { sqlite3_close(Db); }
    TLectureBrute(const TLectureBrute&) = delete;
    TLectureBrute& operator=(const TLectureBrute&) = delete;
    // The first column of the first row of a statement; "" when there is none.
    std::string Lire(const std::string& Requete) const {
      std::string valeur;
      if (!Ouverte) return valeur;
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(Db, Requete.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW &&
          sqlite3_column_text(q, 0) != nullptr)
        valeur = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      sqlite3_finalize(q);
      return valeur;
    }
  };
  std::string FichierDossier() const { return Chemin("dossiers/1D1/D_COMPTA.MDB"); }

  // The first column of the first row of a statement read straight from the dossier's file, by a connection
  // of its own; "" when there is none.
  std::string Brut(const std::string& Requete) { return TLectureBrute(FichierDossier()).Lire(Requete); }

  // The dossier is in files of this machine (Jet, SQLite), not on a server reached by the data layer.
  bool DossierEnFichiers() const { return GetParam() == TMagasin::Jet || GetParam() == TMagasin::SQLite; }

  std::vector<TErreurEcriture> Refus;
};

TEST_P(TGenererEcritureTest, UnGenerateurNeufNeTientAucuneEcriture) {
  TGenererEcriture g;
  EXPECT_EQ(g.GetNbLignes(), -1);
  EXPECT_EQ(g.GetSolde(), Currency());
  EXPECT_EQ(g.DerNumEcrValidee(), -1);
}

TEST_P(TGenererEcritureTest, EcritureEquilibreeStockeeEtRelue) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "REF1", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  const int32_t code = g->GetEcriture().ECR_CODE;
  ASSERT_GT(code, 0);
  // The header is stored at once, before any line.
  EXPECT_EQ(Lignes(Format("SELECT ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_STATUT FROM ECRITURE WHERE "
                          "ECR_CODE = %d",
                          code)),
            std::vector<std::string>{"2024|3|E|HA|REF1|1"});

  // Amounts enter rounded half away from zero to the cent; the account is trimmed and upper-cased.
  ASSERT_EQ(Ligne(*g, 12, " 607000 ", 100.005, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 12, "445660", 20, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 12, "f001", 0, 120.01), eeOk);
  EXPECT_EQ(g->GetNbLignes(), 3);
  EXPECT_EQ(g->GetSolde(), Currency());
  EXPECT_EQ(g->LLignes(0).LE_DEB_ORG, Euros(100.01));
  EXPECT_EQ(g->LLignes(2).CPT_CODE, "F001");
  EXPECT_GT(g->LLignes(2).LE_CODE, 0);

  // Without an operator the lines' balance movements wait for the end of the entry, summed per account.
  EXPECT_EQ(Solde("607000"), Currency());
  ASSERT_EQ(g->Valider(true), eeOk);
  EXPECT_EQ(Solde("607000"), Euros(100.01));
  EXPECT_EQ(Solde("F001"), Euros(-120.01));
  EXPECT_TRUE(Refus.empty());
  EXPECT_EQ(g->DerNumEcrValidee(), code);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_JOUR, LE_ORDRE, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV FROM "
                          "LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                          code)),
            (std::vector<std::string>{"607000|12|0|100,01|0|100,01|0", "445660|12|1|20|0|20|0",
                                      "F001|12|2|0|120,01|0|120,01"}));
  EXPECT_EQ(g->GetLigneEcartConv().LE_CODE, 0);
}

// A stored entry read back by another generator, one of its lines removed, then the entry cancelled: its
// rows and its balance movements go with it.
TEST_P(TGenererEcritureTest, EcritureRechargeeParUnAutreGenerateurPuisAnnulee) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "REF2", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 15, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 15, "445660", 20, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 15, "F001", 0, 120), eeOk);
  ASSERT_EQ(g->Valider(true), eeOk);
  const int32_t code = g->DerNumEcrValidee();
  ASSERT_GT(code, 0);

  auto h = Generateur();
  h->ChargerEcriture(code, false);
  EXPECT_EQ(h->GetEcriture().ECR_CODE, code);
  EXPECT_EQ(h->GetEcriture().ECR_REF, "REF2");
  ASSERT_EQ(h->GetNbLignes(), 3);
  EXPECT_EQ(h->LLignes(0).CPT_CODE, "607000");
  EXPECT_EQ(h->LLignes(2).LE_CRE_ORG, Euros(120));
  EXPECT_EQ(h->LLignes(2).LE_JOUR, 15);
  h->SupprimerEnregLigne(1);
  EXPECT_EQ(h->GetNbLignes(), 2);
  EXPECT_EQ(Solde("445660"), Currency());
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY CPT_CODE", code)),
            (std::vector<std::string>{"607000", "F001"}));
  h->Annuler();
  EXPECT_TRUE(Lignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)).empty());
  EXPECT_TRUE(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)).empty());
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(Solde("F001"), Currency());
}

// One table of (entry -> code the error method receives). Lines that a check refuses are not stored.
// With the balance worker, the movements reach the balance once the worker is done; the account is activated
// on the caller's side.
TEST_P(TGenererEcritureTest, MouvementsParLeThreadDeBalance) {
  {
    auto g = Generateur();
    g->SetBalanceThreadSecondaire(true);
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 4, "607000", 40, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 4, "401100", 0, 40), eeOk);
    ASSERT_NE(g->GetThreadBalanceCpt(), nullptr);
    ASSERT_EQ(g->Valider(false), eeOk);
  }  // the worker is joined with its generator
  EXPECT_EQ(Solde("607000"), Euros(40));
  EXPECT_EQ(Solde("401100"), Euros(-40));
  EXPECT_EQ(KELBdd::RecupererValeurChampStr(Base, "COMPTE", "CPT_CODE", "607000", "CPT_ACT"), "O");
}

// Without an operator the balance semaphore is held for an entry until the entry ends: Valider (also a
// refused one), the start of the next entry, or the generator's end. On the file stores and on the MariaDB
// server the entry's rows are written in one transaction, behind the accounting service in one write block;
// the semaphore is taken before either begins, with the header.
TEST_P(TGenererEcritureTest, LeSemaphoreDeLaBalanceTientLeTempsDUneEcriture) {
  const auto tenu = [] { return SemaphoreCompta().Compteur(SemaphoreMAJBalance); };
  const auto ecriture = [](TGenererEcriture& G) {
    return G.InitEcriture(2024, 5, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0);
  };
  constexpr int32_t aLEntete = 1;
  auto g = Generateur();
  ASSERT_EQ(ecriture(*g), eeOk);
  EXPECT_EQ(tenu(), aLEntete);
  ASSERT_EQ(Ligne(*g, 5, "607000", 50, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "401100", 0, 50), eeOk);
  EXPECT_EQ(tenu(), 1);
  EXPECT_EQ(Lignes("SELECT SE_CODE FROM SEMAPHORE"), std::vector<std::string>{"MAJBALANCE"});
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(tenu(), 0);
  EXPECT_TRUE(Lignes("SELECT SE_CODE FROM SEMAPHORE").empty());

  ASSERT_EQ(ecriture(*g), eeOk);
  ASSERT_EQ(Ligne(*g, 6, "607000", 10, 0), eeOk);
  EXPECT_NE(g->Valider(false), eeOk);  // unbalanced
  EXPECT_EQ(tenu(), 0);
  ASSERT_EQ(Ligne(*g, 6, "401100", 0, 10), eeOk);
  EXPECT_EQ(tenu(), 1);
  ASSERT_EQ(ecriture(*g), eeOk);
  EXPECT_EQ(tenu(), aLEntete);
  ASSERT_EQ(Ligne(*g, 7, "607000", 10, 0), eeOk);
  EXPECT_EQ(tenu(), 1);
  g.reset();
  EXPECT_EQ(tenu(), 0);
  EXPECT_TRUE(Lignes("SELECT SE_CODE FROM SEMAPHORE").empty());
  EXPECT_EQ(Solde("607000"), Euros(70));
  EXPECT_EQ(Solde("401100"), Euros(-60));

  // With an operator behind the windows an entry may stay open while someone types: each movement takes
  // the semaphore alone and gives it back.
  struct TExecuteurOperateur : IExecuteurModal {
    int Executer(IFormeModale&) override { return mrOk; }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurOperateur>());
  g = Generateur();
  ASSERT_EQ(ecriture(*g), eeOk);
  ASSERT_EQ(Ligne(*g, 8, "607000", 5, 0), eeOk);
  EXPECT_EQ(tenu(), 0);
  EXPECT_TRUE(Lignes("SELECT SE_CODE FROM SEMAPHORE").empty());
  ASSERT_EQ(Ligne(*g, 8, "401100", 0, 5), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(Solde("607000"), Euros(75));
}

TEST_P(TGenererEcritureTest, ChaqueControleRendSonCode) {
  struct TCas {
    const char* Journal;
    const char* Compte;
    double Debit, Credit;
    TErreurEcriture Attendu;
  };
  const TCas cas[] = {
      {"HA", "401000", 10, 0, eeColInterdit},        {"HA", "999999", 10, 0, eeCptCodeNonTrouve},
      {"HA", "C001", 10, 0, eeJnlACptC},             {"HA", "411000", 0, 10, eeJnlACptC},
      {"HA", "F001", 10, 0, eeJnlAFournCre0},        {"HA", "401100", 10, 0, eeOk},
      {"VT", "F001", 0, 10, eeJnlVCptF},             {"VT", "401100", 0, 10, eeJnlVCptF},
      {"VT", "C001", 0, 10, eeJnlVCltDeb0},          {"VT", "411000", 0, 10, eeOk},
      {"BQ", "C001", 10, 0, eeJnlTCltCre0},          {"BQ", "411000", 0, 10, eeOk},
      {"BQ", "F001", 0, 10, eeJnlTFournDeb0},        {"BQ", "401100", 10, 0, eeOk},
      {"OD", "C001", 10, 0, eeOk},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Journal) + " " + c.Compte);
    Refus.clear();
    auto g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 5, 'E', c.Journal, false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    EXPECT_EQ(Ligne(*g, 2, c.Compte, c.Debit, c.Credit), c.Attendu);
    EXPECT_EQ(Refus, c.Attendu == eeOk ? std::vector<TErreurEcriture>{} : std::vector<TErreurEcriture>{c.Attendu});
    EXPECT_EQ(g->GetNbLignes(), c.Attendu == eeOk ? 1 : 0);
    EXPECT_EQ(KELBdd::CompterNbEnregRequete(
                  Base, Format("SELECT * FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", g->GetEcriture().ECR_CODE)),
              c.Attendu == eeOk ? 1 : 0);
  }

  // Entry checks of Valider, and the period checks of the start of an entry.
  struct TCasEcriture {
    const char* Nom;
    int32_t Annee;
    uint8_t Mois;
    std::vector<std::tuple<const char*, double, double>> Lignes;
    TErreurEcriture Attendu;
  };
  const std::vector<TCasEcriture> ecritures = {
      {"vierge", 2024, 6, {}, eeEcritureVierge},
      {"déséquilibrée", 2024, 6, {{"607000", 100, 0}, {"F001", 0, 90}}, eeDebDifCre},
      {"TVA au-delà du HT", 2024, 6, {{"607000", 100, 0}, {"445660", 150, 0}, {"F001", 0, 250}}, eeTVASupHT},
      {"TVA dans le HT", 2024, 6, {{"607000", 100, 0}, {"445660", 30, 0}, {"F001", 0, 130}}, eeOk},
      {"avant l'exercice", 2023, 12, {}, eeInfDateDebEx},
      {"après N+1", 2026, 1, {}, eeSupNp1},
  };
  for (const TCasEcriture& c : ecritures) {
    SCOPED_TRACE(c.Nom);
    Refus.clear();
    auto g = Generateur();
    TErreurEcriture resultat = g->InitEcriture(c.Annee, c.Mois, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0);
    if (resultat == eeOk) {
      for (const auto& [compte, debit, credit] : c.Lignes) ASSERT_EQ(Ligne(*g, 1, compte, debit, credit), eeOk);
      resultat = g->Valider(false);
    }
    EXPECT_EQ(resultat, c.Attendu);
    EXPECT_EQ(Refus, c.Attendu == eeOk ? std::vector<TErreurEcriture>{} : std::vector<TErreurEcriture>{c.Attendu});
  }
}

TEST_P(TGenererEcritureTest, LaMethodeDErreurPeutAccepterLaLigne) {
  TGenererEcriture g;
  g.SetMethodeErreurEcriture([](TErreurEcriture& e) { e = eeOk; });
  ASSERT_EQ(g.InitEcriture(2024, 5, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  EXPECT_EQ(Ligne(g, 2, "C001", 10, 0), eeOk);
  EXPECT_EQ(g.GetNbLignes(), 1);
}

// After the end of N, the question is asked once, by the start of the entry; its lines pass.
TEST_P(TGenererEcritureTest, ApresNLaQuestionEstPoseeUneFois) {
  auto g = Generateur();
  EXPECT_EQ(g->InitEcriture(2025, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeSupN);
  EXPECT_EQ(Refus, std::vector<TErreurEcriture>{eeSupN});
  Refus.clear();
  g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
    Refus.push_back(e);
    e = eeOk;
  });
  ASSERT_EQ(g->InitEcriture(2025, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  EXPECT_EQ(Ligne(*g, 31, "607000", 10, 0), eeOk);
  EXPECT_EQ(Ligne(*g, 31, "401100", 0, 10), eeOk);
  EXPECT_EQ(Refus, std::vector<TErreurEcriture>{eeSupN});
}

TEST_P(TGenererEcritureTest, ControleDeDate) {
  struct TCas {
    int J, M, A;
    TErreurEcriture Attendu;
  };
  // Exercise 01/01/2024 - 31/12/2024: N+1 ends on 31/12/2025.
  for (const TCas& c : std::vector<TCas>{{29, 2, 2023, eeDateIncorrecte},
                                         {31, 4, 2024, eeDateIncorrecte},
                                         {31, 12, 2023, eeInfDateDebEx},
                                         {1, 1, 2024, eeOk},
                                         {29, 2, 2024, eeOk},
                                         {31, 12, 2025, eeSupN},
                                         {1, 1, 2026, eeSupNp1}}) {
    SCOPED_TRACE(Format("%.2d/%.2d/%d", c.J, c.M, c.A));
    EXPECT_EQ(ControlerDateEcriture(c.J, c.M, c.A, true, ""), c.Attendu);
  }
  EXPECT_EQ(ControlerDateEcritureTexte("pas une date", ""), eeDateIncorrecte);
  EXPECT_EQ(ControlerDateEcritureTexte("15/06/2024", ""), eeOk);

  // A journal blocked up to the end of the month refuses it, with the journal only.
  KELBdd::ExecuterSQL(Base, "UPDATE JOURNAL SET JNL_DATE_BLOQ = '2024-05-31 00:00:00' WHERE JNL_CODE = 'HA'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  EXPECT_EQ(ControlerDateEcriture(10, 5, 2024, true, "HA"), eeJournalBloque);
  EXPECT_EQ(ControlerDateEcriture(10, 6, 2024, true, "HA"), eeOk);
  EXPECT_EQ(ControlerDateEcriture(10, 5, 2024, true, ""), eeOk);
}

TEST_P(TGenererEcritureTest, LigneImpossibleLeveUneErreurSansRienEcrire) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 4, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const auto message = [&](uint8_t Jour, double Debit, double Credit) -> std::string {
    try {
      Ligne(*g, Jour, "607000", Debit, Credit);
    } catch (const EGestion& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(message(31, 10, 0), "Date incorrecte (31/04/2024) !");
  EXPECT_EQ(message(1, 0, 0), "Impossible d'enregistrer une ligne sans débit ni crédit !");
  EXPECT_EQ(message(1, 10, 5), "Impossible d'enregistrer une ligne avec débit et crédit !");
  EXPECT_EQ(g->GetNbLignes(), 0);
  EXPECT_EQ(KELBdd::CompterNbEnregRequete(Base, "SELECT * FROM LIGNE_ECRITURE"), 0);
  EXPECT_EQ(Solde("607000"), Currency());

  // Accepted without amounts when masked entry is on; a single line is still no entry.
  g->SaisieMasque = true;
  ASSERT_EQ(Ligne(*g, 1, "607000", 0, 0), eeOk);
  try {
    g->Valider(false);
    ADD_FAILURE() << "une ligne seule est acceptée";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "L'écriture doit être composée d'au moins deux lignes !");
  }
}

// A line refused on its way to the store, by the caller's handler or by a check of the lines' table, leaves
// nothing pending in that table (shared by every entry): the next line is stored alone, and the entry holds
// only the lines accepted.
TEST_P(TGenererEcritureTest, LigneRefuseeNeResteEnAttentePourLaSuivante) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 4, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  TKELTable& lignes = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  const TMemTable::TDataSetNotifyEvent avant = lignes.BeforePost;
  struct TRemise {
    TKELTable& T;
    TMemTable::TDataSetNotifyEvent E;
    ~TRemise() { T.BeforePost = E; }
  } remise{lignes, avant};
  const auto refuser = [](auto&&...) { throw EGestion("Ligne refusée"); };
  for (const bool parLaTable : {false, true}) {
    if (parLaTable) lignes.BeforePost = refuser;
    else g->SetSurAvantValiderLIGNE_ECRITURE(refuser);
    try {
      Ligne(*g, 2, "445660", 99, 0);
      ADD_FAILURE() << parLaTable;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Ligne refusée");
    }
    EXPECT_EQ(lignes.State(), dsBrowse) << parLaTable;
    lignes.BeforePost = avant;
    g->SetSurAvantValiderLIGNE_ECRITURE(nullptr);
  }
  ASSERT_EQ(Ligne(*g, 3, "607000", 10, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 3, "512000", 0, 10), eeOk);
  g->Valider(false);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"512000|0|10", "607000|10|0"}));
  EXPECT_EQ(Solde("445660"), Currency());
}

// Lines on days 15, 3, 3 take the orders 2, 0, 1; with a connected web copy the header and lines are copied
// there as they are stored, and the new order follows from the generator's thread.
// A line of a currency with neither rate nor parity is refused by its conversion before anything is written,
// with or without an operator: the next line is stored alone.
TEST_P(TGenererEcritureTest, LigneSansTauxNiPariteNeLaissePasDeLigneEnAttente) {
  struct TExecuteurOperateur : IExecuteurModal {
    int Executer(IFormeModale&) override { return mrOk; }
  };
  struct TSansOperateur {
    ~TSansOperateur() { KELModal::DefinirExecuteur(nullptr); }
  } sansOperateur;
  for (const bool operateur : {false, true}) {
    KELModal::DefinirExecuteur(operateur ? std::make_shared<TExecuteurOperateur>() : nullptr);
    auto g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 4, 'Z', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    const int32_t code = g->GetEcriture().ECR_CODE;
    try {
      Ligne(*g, 2, "607000", 50, 0, 0.0);
      ADD_FAILURE() << operateur;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Monnaie \"Z\" non gérée !");
    }
    EXPECT_EQ(DataModuleBDDCompta().TableLIGNE_ECRITURE()->State(), dsBrowse) << operateur;
    ASSERT_EQ(Ligne(*g, 3, "401100", 0, 10, 2.0), eeOk);
    EXPECT_EQ(g->GetNbLignes(), 1) << operateur;
    EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)),
              std::vector<std::string>{"401100|20"})
        << operateur;
  }
}

TEST_P(TGenererEcritureTest, ValiderClasseLesLignesParJour) {
  std::vector<std::string> web;
  TCopieWebListes copie;
  copie.Connecte = [] { return true; };
  copie.Executer = [&web](const std::string& r) { web.push_back(r); };
  copie.LireCodes = [](const std::string& r) {
    return r == "SELECT LAST_INSERT_ID() AS CODE" ? std::vector<int32_t>{77} : std::vector<int32_t>{};
  };
  DefinirCopieWebListes(copie);

  int32_t code = 0;
  {
    auto g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 7, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    code = g->GetEcriture().ECR_CODE;
    ASSERT_EQ(Ligne(*g, 15, "607000", 30, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 3, "401100", 0, 10), eeOk);
    ASSERT_EQ(Ligne(*g, 3, "512000", 0, 20), eeOk);
    ASSERT_EQ(g->Valider(false), eeOk);
  }  // the generator joins its web thread
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", code)),
            (std::vector<std::string>{"607000|2", "401100|0", "512000|1"}));
  // The header and its lines were copied as they were stored, each line after its account (kept by the copy
  // when it has it already), the new order last.
  ASSERT_EQ(web.size(), 8u);
  EXPECT_EQ(web[0].rfind("INSERT INTO ECRITURE (", 0), 0u) << web[0];
  EXPECT_NE(web[0].find(Format(", %d)", code)), std::string::npos) << web[0];
  const char* comptes[] = {"607000", "401100", "512000"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string& compte = web[1 + 2 * i];
    const std::string& ligne = web[2 + 2 * i];
    EXPECT_EQ(compte.rfind(std::string("INSERT IGNORE INTO COMPTE (CPT_CODE, ") + "CPT_CATEG", 0), 0u) << compte;
    EXPECT_NE(compte.find(std::string("VALUES (\"") + comptes[i] + "\", "), std::string::npos) << compte;
    EXPECT_EQ(ligne.rfind("INSERT INTO LIGNE_ECRITURE (", 0), 0u) << ligne;
    EXPECT_NE(ligne.find(", 77)"), std::string::npos) << ligne;
  }
  EXPECT_NE(web[7].find(" union all "), std::string::npos) << web[7];
  EXPECT_NE(web[7].find("LignesLedgora"), std::string::npos);
  EXPECT_NE(web[7].find(Format("(ECRITURE.ECR_CODE_MDB = %d)", code)), std::string::npos);
}

// A foreign-currency entry whose lines balance in its currency but not in euros gets a stored gap line.
TEST_P(TGenererEcritureTest, EcartDeConversionDUneEcritureEnDevise) {
  DataModuleBDDCompta().TablePARAMETRAGE()->Edit();
  DataModuleBDDCompta().TablePARAMETRAGE()->FieldByName("PAR_CPT_EURO_DEB").SetAsString("476000");
  DataModuleBDDCompta().TablePARAMETRAGE()->FieldByName("PAR_CPT_EURO_CRE").SetAsString("477000");
  DataModuleBDDCompta().TablePARAMETRAGE()->Post();

  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 8, 'D', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0, 1.10), eeOk);  // 110 EUR
  ASSERT_EQ(Ligne(*g, 9, "401100", 0, 100, 1.20), eeOk);  // 120 EUR
  ASSERT_EQ(g->Valider(false), eeOk);

  const TLigneEcartConv ecart = g->GetLigneEcartConv();
  EXPECT_GT(ecart.LE_CODE, 0);
  EXPECT_EQ(ecart.CPT_CODE, "476000");
  EXPECT_EQ(ecart.LE_DEB_PIV, Euros(10));
  EXPECT_EQ(ecart.LE_CRE_PIV, Currency());
  EXPECT_EQ(ecart.LE_JOUR, 9);
  EXPECT_EQ(ecart.LE_ORDRE, 2);
  EXPECT_EQ(g->GetNbLignes(), 2);  // not held
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_DEB_PIV, LE_CONV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                          "AND LE_CONV = TRUE",
                          g->GetEcriture().ECR_CODE)),
            std::vector<std::string>{"476000|0|10|True"});
  EXPECT_EQ(Solde("476000"), Euros(10));

  // An entry in the dossier's currency never gets one.
  ASSERT_EQ(g->InitEcriture(2024, 8, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "401100", 0, 100), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(g->GetLigneEcartConv().LE_CODE, 0);
}

// Without an operator the new lines go to the store without the lines' table: the codes held are the stored
// ones, each line's pivot balance is answered as it is stored, and a held line found again to be changed or
// removed.
TEST_P(TGenererEcritureTest, LignesTenuesRetrouveesPourEtreModifieesOuSupprimees) {
  auto g = Generateur();
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  const int32_t code = g->GetEcriture().ECR_CODE;
  // The third label holds what only the table's post writes: that line goes through the table, between the others.
  const std::vector<std::tuple<const char*, double, double, const char*>> lignes = {
      {"607000", 100, 0, "Achat"}, {"445660", 20, 0, "TVA"}, {"F001", 0, 120, "Fact\\1"}, {"512000", 5, 0, "Banque"}};
  for (const auto& [compte, debit, credit, libelle] : lignes) {
    ASSERT_EQ(g->_AjouterLigne(12, "P1", "", libelle, Euros(debit), Euros(credit), compte, "", 1.0, 0, 'R', Currency(),
                               "", "", "", false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g->ObtenirSoldePivot(), Euros(debit - credit)) << compte;
  }
  std::vector<std::string> codes;
  for (int32_t i = 0; i < g->GetNbLignes(); ++i) codes.push_back(std::to_string(g->LLignes(i).LE_CODE));
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", code)), codes);
  // The data module's lines table shows them under their header once read.
  TKELTable& table = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  EXPECT_EQ(table.RecordCount(), 4);
  // A row by position for another header than the one the table stands on is not written that way.
  TValeursChamps autre = table.RangeeNeuve();
  autre[static_cast<size_t>(table.FieldByName("ECR_CODE").Index())] = Variant(static_cast<int64_t>(code + 1));
  autre[static_cast<size_t>(table.FieldByName("CPT_CODE").Index())] = Variant("607000");
  EXPECT_FALSE(KELBdd::InsererRangee(table, autre));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"4"});

  ASSERT_EQ(g->ModifierLigne(0, 12, "P1", "Libellé", Euros(90), Currency(), "607000", "", Currency(), "", "",
                             Currency(), ""),
            eeOk);
  ASSERT_EQ(g->ModifierLigne(1, 14, "P1", "Libellé", Euros(30), Currency(), "445660", "", Currency(), "", "",
                             Currency(), ""),
            eeOk);
  g->SupprimerEnregLigne(3);
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_LIB, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = "
                          "%d ORDER BY LE_CODE",
                          code)),
            (std::vector<std::string>{"607000|Libellé|12|90|0", "445660|Libellé|14|30|0", "F001|Fact\\1|12|0|120"}));
  EXPECT_EQ(Solde("607000"), Euros(90));
  EXPECT_EQ(Solde("445660"), Euros(30));
  EXPECT_EQ(Solde("512000"), Currency());
  EXPECT_TRUE(Refus.empty());
}

TEST_P(TGenererEcritureTest, ContrepartieEtLignesSupplementaires) {
  auto g = Generateur();
  ASSERT_EQ(g->_InitEcriture(2024, 9, 'E', "HA", 0), eeOk);
  ASSERT_EQ(g->Contrepartie(4, "F12", "", "Achat", Euros(100), Currency(), "607000", "F001", "445660", "", "F12", "",
                            "TVA", Euros(20), Currency()),
            eeOk);
  ASSERT_EQ(g->GetNbLignes(), 3);
  EXPECT_EQ(g->LLignes(2).LE_CRE_ORG, Euros(120));
  EXPECT_EQ(g->NumLigneTVA(), 1);
  EXPECT_EQ(g->NumLigneTiers(), 2);
  EXPECT_EQ(g->NumLigneRacineCpt("6", 0), 0);
  EXPECT_EQ(g->NumLigneRacineCpt("6", 2), -1);
  EXPECT_EQ(g->MontantLigne(2), Euros(120));
  EXPECT_EQ(g->MontantLigne(7), Currency());

  // An inserted line goes before the others in the database too.
  TLigneEcriture ligne = g->LLignes(0);
  ligne.LE_CODE = -1;
  ligne.LE_ORDRE = 0;
  ligne.LE_LIB = "Frais \"port\"\t";
  ASSERT_EQ(g->InsererEnregLigne(0, ligne), eeOk);
  EXPECT_EQ(g->LLignes(0).LE_LIB, "Frais  port ");
  EXPECT_EQ(Lignes(Format("SELECT LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE",
                          g->GetEcriture().ECR_CODE)),
            (std::vector<std::string>{"1", "2", "3", "0"}));
}

// A program killed in the middle of an import leaves, on the file stores, only whole entries behind: each
// entry's header, lines and balance movements are committed together. A child process posts three-line
// entries until it is killed (SIGKILL); the file, read afterwards, holds no header
// without its three lines, no entry that does not balance, and a balance that matches the lines stored.
TEST_P(TGenererEcritureTest, ProgrammeTueEnCoursDEcritureNeLaisseQueDesEcrituresEntieres) {
  if (!DossierEnFichiers()) GTEST_SKIP() << "une écriture par transaction : magasins fichiers seulement";
  const auto lire = [this](const std::string& Requete) { return Brut(Requete); };
  // The child opens the dossier as another program would: this process lets go of it first.
  FermerDossierEtCommun(Applis, false);
  {
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      try {
        DataModuleBDDCommun().InitialiserCommun();
        OuvrirCommun("1", "", Applis);
        OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);
        TGenererEcriture g;
        for (uint8_t jour = 1;; jour = static_cast<uint8_t>(jour % 28 + 1)) {
          g.InitEcriture(2024, 3, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0);
          Ligne(g, jour, "607000", 100, 0);
          Ligne(g, jour, "445660", 20, 0);
          Ligne(g, jour, "F001", 0, 120);
          g.Valider(false);
        }
      } catch (...) {
      }
      ::_exit(3);
    }
    // Once some entries are stored, the child is killed a few milliseconds later. The polls share one
    // connection, let go before the kill: the file is then read afresh, as by the next program.
    int avant = 0;
    {
      const TLectureBrute sondage(FichierDossier());
      avant = std::atoi(sondage.Lire("SELECT COUNT(*) FROM ECRITURE").c_str());
      for (int i = 0; i < 6000 && std::atoi(sondage.Lire("SELECT COUNT(*) FROM ECRITURE").c_str()) < avant + 10; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
    ::kill(fils, SIGKILL);
    int statut = 0;
    ::waitpid(fils, &statut, 0);
    ASSERT_TRUE(WIFSIGNALED(statut)) << "le programme fils s'est arrêté seul";

    EXPECT_GE(std::atoi(lire("SELECT COUNT(*) FROM ECRITURE").c_str()), avant + 10);
    EXPECT_EQ(lire("SELECT COUNT(*) FROM (SELECT E.ECR_CODE FROM ECRITURE E LEFT JOIN LIGNE_ECRITURE L ON "
                   "L.ECR_CODE = E.ECR_CODE GROUP BY E.ECR_CODE HAVING COUNT(L.LE_CODE) <> 3 OR "
                   "ABS(TOTAL(L.LE_DEB_PIV) - TOTAL(L.LE_CRE_PIV)) > 0.001)"),
              "0");
    EXPECT_EQ(lire("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE NOT IN (SELECT ECR_CODE FROM ECRITURE)"), "0");
    for (const char* compte : {"607000", "445660", "F001"})
      EXPECT_EQ(lire(Format("SELECT ABS(TOTAL(BAL_DEB_N) - TOTAL(BAL_CRE_N) - (SELECT TOTAL(LE_DEB_PIV) - "
                            "TOTAL(LE_CRE_PIV) FROM LIGNE_ECRITURE WHERE CPT_CODE = '%s')) < 0.001 FROM BALANCE "
                            "WHERE CPT_CODE = '%s'",
                            compte, compte)),
                "1")
          << compte;
  }
}

// The stamps given before an entry starts are stored in its header's INSERT, kind and value as the queued
// UPDATE of the same stamps stores them afterwards: texts with quotes and empty, a date whose parts are not
// all given (NULL), the number of the entry in the audit file; for the direct and the history generator.
TEST_P(TGenererEcritureTest, InfosDEnteteStockeesCommeParLaMiseAJour) {
  if (!DossierEnFichiers()) GTEST_SKIP() << "lecture directe du fichier du dossier";
  using TInfos = TGenererEcriture::TInfosEntete;
  const TInfos cas[] = {
      {42, 2024, 3, 5, 0, 0, 0, 2024, 12, 17, "Val \"x\" l'a", "", "COL1"},
      {0, 0, 0, 0, 2023, 1, 31, 2024, 1, 2, "", "SAI", ""},
  };
  struct TTable {
    bool Histo;
    const char* Table;
    const char* Prefixe;
  };
  for (const TTable& t : {TTable{false, "ECRITURE", "ECR_"}, TTable{true, "HISTO_ECRITURE", "HE_"}}) {
    for (const TInfos& i : cas) {
      std::unique_ptr<TGenererEcriture> g;
      if (t.Histo)
        g = std::make_unique<TGenererEcritureHisto>();
      else
        g = Generateur();
      const int32_t annee = t.Histo ? 2023 : 2024;
      g->DefinirInfosEntete(i);
      ASSERT_EQ(g->InitEcriture(annee, 3, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
      const int32_t avecInsert = g->GetEcriture().ECR_CODE;
      ASSERT_EQ(g->InitEcriture(annee, 3, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
      const int32_t avecMiseAJour = g->GetEcriture().ECR_CODE;
      g->AjouterInfosEcriture(avecMiseAJour, i.NFec, i.AVa, i.MVa, i.JVa, i.ASa, i.MSa, i.JSa, i.AnneeDuJour,
                              i.MoisDuJour, i.JourDuJour, i.CollVal, i.CollSai, i.CodeCollaborateurEnCours);
      g->ValiderInfosEcriture();
      g.reset();
      std::string egaux;
      for (const char* c : {"COL_VAL", "COL_SAI", "NUM_FEC", "DATE_VAL", "DATE_SAI", "COL_ORG", "DATE_ORG"})
        egaux += Format(" AND typeof(a.%s%s) = typeof(b.%s%s) AND a.%s%s IS b.%s%s", t.Prefixe, c, t.Prefixe, c,
                        t.Prefixe, c, t.Prefixe, c);
      EXPECT_EQ(Brut(Format("SELECT COUNT(*) FROM %s a, %s b WHERE a.%sCODE = %d AND b.%sCODE = %d%s", t.Table, t.Table,
                            t.Prefixe, avecInsert, t.Prefixe, avecMiseAJour, egaux)),
                "1")
          << t.Table << " " << i.CollVal;
      EXPECT_EQ(Brut(Format("SELECT %sCOL_VAL || '|' || %sNUM_FEC FROM %s WHERE %sCODE = %d", t.Prefixe, t.Prefixe,
                            t.Table, t.Prefixe, avecInsert)),
                i.CollVal + "|" + std::to_string(i.NFec));
    }
  }
}

TEST(IncrementerNumeroPiece, ChiffresFinaux) {
  for (const auto& [piece, suivante] : std::vector<std::pair<std::string, std::string>>{
           {"FA0099", "FA0100"}, {"A9", "A10"}, {"99", "100"}, {" 12", " 12"}, {"AB", "AB"}, {"", ""},
           {"X123456789", "X123456790"}, {"X99999999", "X100000000"}, {"7 ", "7 "}, {"A0", "A1"}}) {
    EXPECT_EQ(IncrementerNumeroPiece(piece), suivante) << piece;
    EXPECT_EQ(NumeroPieceIncrementable(piece), suivante != piece) << piece;
  }
}

// Without balance maintenance (the importer's way: it rebuilds the balance at its end) a line still takes its
// account's revision marks away, through the list the rebuild clears from; an account without marks is not
// listed, and the balance's amounts wait for the rebuild.
// Without an operator the data module's entry tables keep the held entry only: the rows of an entry leave memory
// when the next one starts, the store keeping them. A key search still finds an earlier entry, another
// generator loads it whole, and the balance holds every entry's movements.
TEST_P(TGenererEcritureTest, UneEcritureTermineeQuitteLaMemoireDesTables) {
  auto g = Generateur();
  std::vector<int32_t> codes;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, Format("R%d", i), "", TStatutEcriture::tseImport, 0, 0),
              eeOk);
    ASSERT_EQ(Ligne(*g, static_cast<uint8_t>(10 + i), "607000", 100 + i, 0), eeOk);
    ASSERT_EQ(Ligne(*g, static_cast<uint8_t>(10 + i), "F001", 0, 100 + i), eeOk);
    ASSERT_EQ(g->Valider(false), eeOk);
    codes.push_back(g->DerNumEcrValidee());
  }
  TKELTable& ecritures = *DataModuleBDDCompta().TableECRITURE();
  TKELTable& lignes = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  EXPECT_EQ(ecritures.RecordCount(), 1);
  EXPECT_EQ(ecritures.FieldByName("ECR_CODE").AsInteger(), codes.back());
  EXPECT_EQ(lignes.RecordCount(), 2);
  ASSERT_TRUE(ecritures.FindKey({Variant(codes[1])}));
  EXPECT_EQ(ecritures.FieldByName("ECR_REF").AsString(), "R1");
  auto h = Generateur();
  h->ChargerEcriture(codes[2], false);
  ASSERT_EQ(h->GetNbLignes(), 2);
  EXPECT_EQ(h->LLignes(0).LE_DEB_ORG, Euros(102));
  EXPECT_EQ(Solde("607000"), Euros(510));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"10"});

  // With an operator the tables keep what was posted, as the windows show it.
  struct TExecuteurOperateur : IExecuteurModal {
    int Executer(IFormeModale&) override { return mrOk; }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurOperateur>());
  KELBdd::RafraichirTables({&ecritures, &lignes});
  const int avant = ecritures.RecordCount();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(g->InitEcriture(2024, 4, 'E', "HA", false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 2, "607000", 1, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 2, "F001", 0, 1), eeOk);
    ASSERT_EQ(g->Valider(false), eeOk);
  }
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(ecritures.RecordCount(), avant + 2);
}

TEST_P(TGenererEcritureTest, SansMajBalanceLaLigneRetireLesVisasDeSonCompte) {
  KELBdd::ExecuterSQL(Base, "INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1) VALUES ('607000', 'O', 'N')");
  KELBdd::ExecuterSQL(Base, "INSERT INTO BALANCE (CPT_CODE, BAL_REV, BAL_REV_NP1) VALUES ('401100', 'N', 'N')");
  auto g = Generateur();
  g->SetMAJBalance(false);
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 4, "607000", 40, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 4, "401100", 0, 40), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CD_N, CD_NP1 FROM COMPTE_DEREVISE"), std::vector<std::string>{"607000|True|False"});
  EXPECT_EQ(Solde("607000"), Currency());
}

// A line on an account beginning with "0" is reported at most once a day: the day of the last report is kept
// in the user's registry; a value that is no date stops the reports.
TEST_P(TGenererEcritureTest, LigneSurUnCompteZeroSignaleeUneFoisParJour) {
  KELBdd::ExecuterSQL(Base, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('000100', 'Hors "
                            "plan', 'G', FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  const std::string cle = "Software\\VELTA-ROMIS\\ZozIvedid\\Compte0";
  const std::string aujourdhui = DateToStr(std::floor(Now()));
  const std::string demain = DateToStr(std::floor(Now()) + 1);
  struct TCas {
    std::string Compte, Avant, Apres;
  };
  const TCas cas[] = {{"000100", "", aujourdhui},
                      {"000100", "01/01/2020", aujourdhui},
                      {"000100", demain, demain},
                      {"000100", "pas une date", "pas une date"},
                      {"607000", "01/01/2020", "01/01/2020"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Compte + " " + c.Avant);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "DateVerif", c.Avant);
    auto g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 4, c.Compte, 10, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 4, "512000", 0, 10), eeOk);
    ASSERT_EQ(g->Valider(false), eeOk);
    EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "DateVerif"), c.Apres);
  }
}

KEL_INSTANCIER_MAGASINS(TGenererEcritureTest);

}  // namespace
}  // namespace kel
